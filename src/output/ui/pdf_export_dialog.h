// "Export PDF file": the File, Info, Options and Security tabs, and the PDF file command that
// shows it, exports and opens the file in the desktop's PDF viewer when asked.
#pragma once

#include "output/pdf_export.h"

#include <QDialog>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLineEdit;
class QListView;
class QTabWidget;
class QTreeView;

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
    void setFolder(const QString &folder);
    QString folder() const { return m_folder; }
    // The file to write, valid after OK.
    QString targetPath() const { return m_target; }

    // Chooses a drive (mounted volume) of the drive list; one that is not ready shows "Drive
    // error: %s" with Retry and Cancel, and Cancel returns to the drive shown before.
    void chooseDrive(int index);
    // Whether a volume can be shown; tests replace it.
    std::function<bool(const QString &root)> driveReady;

    QTabWidget *tabs() const { return m_tabs; }
    QLineEdit *fileName() const { return m_name; }
    QComboBox *fileType() const { return m_filter; }
    QComboBox *drives() const { return m_drives; }
    QCheckBox *encrypt() const { return m_encrypt; }
    QGroupBox *securityGroup() const { return m_security; }
    QComboBox *fontsMode() const { return m_fontMode; }

    void accept() override;

private:
    void showFolder(const QString &folder);
    void encryptionToggled();
    void filterChosen();

    const MessageTables &m_tables;
    MessagePresenter &m_presenter;
    QString m_folder, m_target;
    int m_drive = -1;

    QTabWidget *m_tabs;
    QComboBox *m_drives, *m_filter;
    QTreeView *m_folders;
    QListView *m_files;
    QFileSystemModel *m_folderModel, *m_fileModel;
    QLineEdit *m_name;
    QLineEdit *m_title, *m_subject, *m_keywords, *m_author;
    QButtonGroup *m_compression, *m_encode;
    QComboBox *m_quality, *m_showMode, *m_fontMode;
    QCheckBox *m_thumbnails, *m_bigImages, *m_launch, *m_encrypt;
    QGroupBox *m_security;
    QLineEdit *m_owner, *m_user;
    QCheckBox *m_bits128, *m_print, *m_copy, *m_change;
};

// The PDF file command: without a page selection the page selection message (its "Page select"
// button calls selectPages); else the dialog and the export. The remembered settings and folder
// take the dialog's values when it closes.
PdfExportResult RunPdfExportDialog(QWidget *parent, const PdfExportRequest &request,
                                   PdfSettings &remembered, QString &folder, BusyMonitor &busy,
                                   MessagePresenter &presenter, const MessageTables &tables,
                                   const std::function<void()> &selectPages);

} // namespace kinsheet
