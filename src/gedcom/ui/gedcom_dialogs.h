// The dialogs of a GEDCOM import: the chart-kind question for a dropped file, the import
// options, the statistics at the end, and the request for the next volume of a split file.
#pragma once

#include "base/help_topics.h"
#include "gedcom/gedcom_import.h"
#include "gedcom/gedcom_reader.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;

namespace kinsheet {

class MessageTables;

// "GEDCOM file import": which chart a dropped GEDCOM file is to become.
class GedcomTreeQuestionDialog : public QDialog
{
    Q_OBJECT
public:
    explicit GedcomTreeQuestionDialog(QWidget *parent = nullptr, HelpHook help = {});

    // 0 descendant tree, 1 ancestral tree, 2 wheel chart.
    int chartKind() const;
    void setChartKind(int kind);

private:
    std::array<QRadioButton *, 3> m_kinds {};
    HelpHook m_help;
};

// Asks for the chart kind (0, 1 or 2, as above); nothing when the user cancels.
// question: the text above the choice; empty for that of a dropped GEDCOM file.
std::optional<int> AskGedcomChartKind(QWidget *parent, HelpHook help = {},
                                      const QString &question = {});

// "Import GEDCOM file": the import options, with the file's header details and the reader's
// character-set warning for the user to judge them by.
class GedcomImportOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit GedcomImportOptionsDialog(const MessageTables &tables, QWidget *parent = nullptr,
                                       HelpHook help = {});

    // The caption names the file being imported; an empty path leaves the plain title.
    void setImportPath(const QString &path);
    void setHeaderDetails(const QStringList &lines);
    void setCharsetWarning(const QString &text);
    // The IBM code page only matters for files in IBMPC or ASCII; otherwise the list is locked.
    void setCodePageChoice(bool enabled);
    // A code page outside the list selects its first entry.
    void setSettings(const GedcomImportSettings &settings);
    GedcomImportSettings settings() const;

private:
    const MessageTables &m_tables;
    HelpHook m_help;
    QRadioButton *m_firstOccurrence = nullptr;
    QRadioButton *m_lastOccurrence = nullptr;
    QCheckBox *m_notes = nullptr;
    QCheckBox *m_errorFile = nullptr;
    QCheckBox *m_dates = nullptr;
    QCheckBox *m_spaceConc = nullptr;
    QCheckBox *m_capitals = nullptr;
    QCheckBox *m_statistics = nullptr;
    QListWidget *m_codePages = nullptr;
    QPlainTextEdit *m_headerDetails = nullptr;
    QLabel *m_charsetWarning = nullptr;
};

// The statistics texts: the three counts, each on a line of its own and each line ended, and
// one line per record type that gained records, in the order the import counts them.
QString GedcomStatisticsCounts(const GedcomImportResult &result, const MessageTables &tables);
QString GedcomStatisticsRecords(const GedcomImportResult &result, const MessageTables &tables);

// "GEDCOM import complete": the submitter lines and the statistics; "&Errors" opens the error
// log in the system's editor for text files and closes the dialog.
class GedcomStatisticsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit GedcomStatisticsDialog(const MessageTables &tables, QWidget *parent = nullptr);

    void setResult(const GedcomImportResult &result);

private:
    void openErrorLog();

    const MessageTables &m_tables;
    QString m_errorLog;
    QPlainTextEdit *m_submitters = nullptr;
    QLabel *m_counts = nullptr;
    QLabel *m_records = nullptr;
};

// "Next GEDCOM file required": the volume looked for and the folder to look in next.
class GedcomNextVolumeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit GedcomNextVolumeDialog(QWidget *parent = nullptr);

    void setFileName(const QString &fileName);
    void setFolder(const QString &folder); // native separators
    QString folder() const;
    // "...": the desktop's folder dialog from the folder typed, or from the user's documents when
    // that is empty or gone; tests replace it.
    std::function<QString(const QString &start)> askFolder;

private:
    void browseForFolder();

    QLineEdit *m_fileName = nullptr;
    QLineEdit *m_folder = nullptr;
};

// The dialogs an interactive import shows, each modal over the parent window.
class GedcomImportDialogs final : public GedcomImportUi, public GedcomVolumePrompt
{
public:
    // tables must outlive this object.
    GedcomImportDialogs(QWidget *parent, const MessageTables &tables, HelpHook help = {});

    // The file the options dialog names in its caption.
    void SetImportPath(const QString &path) { m_importPath = path; }

    // Writes the choices back only when the user continues.
    bool ConfirmOptions(const QStringList &headerDetails, const QString &charsetWarning,
                        bool codePageChoice, GedcomImportSettings &settings) override;
    void ShowStatistics(const GedcomImportResult &result) override;
    std::optional<QString> AskForVolumeFolder(const QString &fileName,
                                              const QString &folder) override;

private:
    QPointer<QWidget> m_parent;
    const MessageTables &m_tables;
    HelpHook m_help;
    QString m_importPath;
};

} // namespace kinsheet
