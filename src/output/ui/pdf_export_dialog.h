// "Export PDF file": the File, Info, Options and Security tabs, and the PDF file command that
// shows it, exports and opens the file in the desktop's PDF viewer when asked.
#pragma once

#include "base/file_choice.h"
#include "base/help_topics.h"
#include "output/pdf_export.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kinsheet {

class BusyMonitor;
class MessagePresenter;
class MessageTables;

class PdfExportDialog : public QDialog
{
    Q_OBJECT
public:
    PdfExportDialog(const MessageTables &tables, MessagePresenter &presenter,
                    QWidget *parent = nullptr);

    void setSettings(const PdfSettings &settings);
    PdfSettings settings() const;
    // The folder a name without one is written to, and where Browse starts.
    void setFolder(const QString &folder);
    QString folder() const { return m_folder; }
    // The file to write, valid after OK.
    QString targetPath() const { return m_target; }
    void setHelp(HelpHook help) { m_help = std::move(help); }

    // Browse: the desktop's save dialog, from the folder and the name typed, with the file types
    // as filters; tests replace it.
    std::function<SaveFileChoice(const QString &start, const QStringList &filters)> askFile;

    QTabWidget *tabs() const { return m_tabs; }
    QLineEdit *fileName() const { return m_name; }
    QComboBox *fileType() const { return m_filter; }
    QLineEdit *folderField() const { return m_folderField; }
    QPushButton *browseButton() const { return m_browse; }
    QCheckBox *encrypt() const { return m_encrypt; }
    QGroupBox *securityGroup() const { return m_security; }
    QComboBox *fontsMode() const { return m_fontMode; }
    QLineEdit *ownerPassword() const { return m_owner; }
    QLineEdit *userPassword() const { return m_user; }
    QCheckBox *poster() const { return m_poster; }
    QDoubleSpinBox *posterMargin() const { return m_posterMargin; }

    void accept() override;

private:
    void browse();
    void encryptionToggled();

    const MessageTables &m_tables;
    MessagePresenter &m_presenter;
    HelpHook m_help;
    QString m_folder, m_target;

    QTabWidget *m_tabs;
    QComboBox *m_filter;
    QLineEdit *m_name, *m_folderField;
    QPushButton *m_browse;
    QLineEdit *m_title, *m_subject, *m_keywords, *m_author;
    QButtonGroup *m_compression, *m_encode;
    QComboBox *m_quality, *m_showMode, *m_fontMode;
    QCheckBox *m_thumbnails, *m_bigImages, *m_launch, *m_encrypt;
    QCheckBox *m_poster; // the whole chart on one page instead of the selected pages
    QDoubleSpinBox *m_posterMargin; // millimetres
    QGroupBox *m_security;
    QLineEdit *m_owner, *m_user;
    QCheckBox *m_bits128, *m_print, *m_copy, *m_change;
};

// The PDF file command: without a page selection the page selection message (its "Page select"
// button calls selectPages); else the dialog and the export. A poster (the whole chart on one
// page) needs no page selection: when the remembered settings ask for one the dialog opens
// straight away, and a poster above the size limit is written only when the user says so. The
// remembered settings and folder take the dialog's values when it closes.
PdfExportResult RunPdfExportDialog(QWidget *parent, const PdfExportRequest &request,
                                   PdfSettings &remembered, QString &folder, BusyMonitor &busy,
                                   MessagePresenter &presenter, const MessageTables &tables,
                                   const std::function<void()> &selectPages,
                                   const HelpHook &help = {});

} // namespace kinsheet
