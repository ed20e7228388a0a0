// The GEDCOM import dialogs and the adapter that shows them for the import and the reader.
#include "gedcom/ui/gedcom_dialogs.h"

#include "base/file_choice.h"
#include "base/message_tables.h"
#include "gedcom/gedcom_charsets.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

namespace kinsheet {

namespace {

// Builds the dialogs of a GEDCOM import as Qt widgets, shows them modally and turns the user's
// answers into plain values. The dialogs share one pattern: the constructor creates and names the
// widgets, setters fill them, exec() waits for the user, and what is needed afterwards is read
// back from the widgets. GedcomImportDialogs follows that pattern for the import with a new dialog
// on the stack for each call, so an answer outlives the call only through the returned value or
// the settings reference. AskGedcomChartKind does the same for a dropped file and does not need
// the adapter. The small helpers up front keep button roles, object names and ownership alike
// across the dialogs.
constexpr int kCaptionSlot = 121; // "Import GEDCOM file"
constexpr int kLinesReadSlot = 122;
constexpr int kTagsProcessedSlot = 123;
constexpr int kErrorsFoundSlot = 124;
constexpr int kRecordsSlot = 125;

// The box creates and owns the button. The role decides what a click does: AcceptRole and
// RejectRole make the box emit accepted or rejected, while HelpRole and ActionRole close nothing
// by themselves, so such a button needs its own clicked connection.
QPushButton *addButton(QDialogButtonBox *box, const QString &text, const char *name,
                       QDialogButtonBox::ButtonRole role)
{
    auto *button = box->addButton(text, role);
    button->setObjectName(QLatin1String(name));
    return button;
}

// OK or Continue as the default, Cancel, and Help when a help topic is to be offered.
QDialogButtonBox *addDialogButtons(QDialog *dialog, const QString &acceptText, const HelpHook *help,
                                   int helpTopic)
{
    // The help argument is a pointer so that two cases stay apart: null leaves the Help button
    // out, while a pointer to an empty hook still shows the button, whose click then does nothing.
    auto *box = new QDialogButtonBox(dialog);
    QPushButton *accept = addButton(box, acceptText, "ok", QDialogButtonBox::AcceptRole);
    accept->setDefault(true);
    addButton(box, QStringLiteral("Cancel"), "cancel", QDialogButtonBox::RejectRole);
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    if (help) {
        QPushButton *helpButton
            = addButton(box, QStringLiteral("&Help"), "help", QDialogButtonBox::HelpRole);
        // Push buttons in a dialog are auto-default, so Enter would press Help while it has the
        // focus. With this off, Enter goes to the accept button.
        helpButton->setAutoDefault(false);
        // The hook is the dialog's own member, alive as long as the button.
        QObject::connect(helpButton, &QPushButton::clicked, dialog, [help, helpTopic] {
            if (*help)
                (*help)(helpTopic);
        });
    }
    return box;
}

// The box starts without a parent; adding it to a layout that is already installed in a widget
// hands it to that widget, which then deletes it. The callers therefore attach their layouts
// before adding boxes.
QCheckBox *addCheckBox(QLayout *layout, const QString &text, const char *name)
{
    auto *box = new QCheckBox(text);
    box->setObjectName(QLatin1String(name));
    layout->addWidget(box);
    return box;
}

// The parent the button gets from the layout also forms its group: Qt makes radio buttons with the
// same parent exclude one another. Two independent choices need separate parent widgets, such as a
// group box each.
QRadioButton *addRadioButton(QLayout *layout, const QString &text, const char *name)
{
    auto *button = new QRadioButton(text);
    button->setObjectName(QLatin1String(name));
    layout->addWidget(button);
    return button;
}

QLabel *wrappedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The chart kind of a dropped file.

GedcomTreeQuestionDialog::GedcomTreeQuestionDialog(QWidget *parent, HelpHook help)
    : QDialog(parent)
    , m_help(std::move(help))
{
    setObjectName(QStringLiteral("GedTreeForm"));
    setWindowTitle(QStringLiteral("GEDCOM file import"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(wrappedLabel(QStringLiteral("You have dropped a GEDCOM file into Kinsheet. "
                                                  "Select the type of tree that you want to "
                                                  "create."),
                                   this));
    // The index in m_kinds is the chart kind that chartKind() returns and setChartKind() takes: 0
    // for descendant, 1 for ancestral, 2 for wheel. Reordering these lines changes the meaning of
    // the number for callers.
    m_kinds[0] = addRadioButton(layout, QStringLiteral("&Descendant tree"), "descendantTree");
    m_kinds[1] = addRadioButton(layout, QStringLiteral("&Ancestral tree"), "ancestralTree");
    m_kinds[2] = addRadioButton(layout, QStringLiteral("&Wheel chart"), "wheelChart");
    m_kinds[0]->setChecked(true);
    layout->addWidget(
        addDialogButtons(this, QStringLiteral("OK"), &m_help, TopicGedcomTreeQuestion));
}

// Exclusive radio buttons leave one checked once the constructor has checked the first, so the
// loop finds the answer; the 0 at the end only gives the function a value for the case that none
// is.
int GedcomTreeQuestionDialog::chartKind() const
{
    for (int kind = 0; kind < int(m_kinds.size()); ++kind)
        if (m_kinds[size_t(kind)]->isChecked())
            return kind;
    return 0;
}

// A kind outside the array is ignored and the previous choice stays: with three buttons, -1 and 3
// change nothing.
void GedcomTreeQuestionDialog::setChartKind(int kind)
{
    if (kind >= 0 && kind < int(m_kinds.size()))
        m_kinds[size_t(kind)]->setChecked(true);
}

// Returns no value when the dialog is cancelled or closed, which keeps that apart from kind 0, the
// descendant tree. An empty question leaves the built-in wording in place.
std::optional<int> AskGedcomChartKind(QWidget *parent, HelpHook help, const QString &question)
{
    GedcomTreeQuestionDialog dialog(parent, std::move(help));
    if (!question.isEmpty()) {
        // The question label has no object name and is found as the only QLabel the constructor
        // makes. Another label in that dialog would need a name here to keep the right one being
        // replaced.
        if (auto *label = dialog.findChild<QLabel *>())
            label->setText(question);
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chartKind();
}

// ---------------------------------------------------------------------------------------------
// The import options.

GedcomImportOptionsDialog::GedcomImportOptionsDialog(const MessageTables &tables, QWidget *parent,
                                                     HelpHook help)
    : QDialog(parent)
    , m_tables(tables)
    , m_help(std::move(help))
{
    setObjectName(QStringLiteral("GedImportForm"));
    // With no path yet the title is the bare caption; ConfirmOptions sets the real path before the
    // dialog is shown.
    setImportPath(QString());
    auto *layout = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    layout->addLayout(columns);

    auto *options = new QVBoxLayout;
    columns->addLayout(options);
    // The group box is the parent of both radio buttons, which makes them a pair of their own.
    auto *duplicates = new QGroupBox(QStringLiteral("Duplicate tags"), this);
    duplicates->setObjectName(QStringLiteral("duplicatesGroup"));
    auto *duplicatesLayout = new QVBoxLayout(duplicates);
    m_firstOccurrence = addRadioButton(duplicatesLayout, QStringLiteral("Use &first occurrence"),
                                       "firstOccurrence");
    m_lastOccurrence = addRadioButton(duplicatesLayout, QStringLiteral("Use &last occurrence"),
                                      "lastOccurrence");
    options->addWidget(duplicates);
    m_notes = addCheckBox(options, QStringLiteral("Put additional data in &notes"), "notes");
    m_errorFile
        = addCheckBox(options, QStringLiteral("List additional data in &GEDERR.TXT"), "errorFile");
    m_dates = addCheckBox(options, QStringLiteral("Convert invalid &dates to text"), "dates");
    m_spaceConc
        = addCheckBox(options, QStringLiteral("Space out &CONCed data for notes"), "spaceConc");
    m_capitals = addCheckBox(options, QStringLiteral("C&apitalise surnames"), "capitals");
    m_statistics = addCheckBox(
        options, QStringLiteral("Display &submitter/statistics when finished"), "statistics");
    options->addStretch();

    auto *codePages = new QGroupBox(QStringLiteral("IBM code page"), this);
    codePages->setObjectName(QStringLiteral("codePagesGroup"));
    auto *codePagesLayout = new QVBoxLayout(codePages);
    m_codePages = new QListWidget(codePages);
    m_codePages->setObjectName(QStringLiteral("codePages"));
    // The row number, not the code page number, is what the settings store: row 1 is "850 - Latin
    // I", so CodePage is 1 for it. The order of the items must therefore stay in step with
    // whatever reads CodePage, and their number with kIbmCodePageCount, which the assertion checks
    // in debug builds only.
    m_codePages->addItems({QStringLiteral("437 - English"), QStringLiteral("850 - Latin I"),
                           QStringLiteral("860 - Portuguese"),
                           QStringLiteral("863 - Canadian-French"),
                           QStringLiteral("865 - Nordic")});
    Q_ASSERT(m_codePages->count() == kIbmCodePageCount);
    codePagesLayout->addWidget(m_codePages);
    columns->addWidget(codePages);

    auto *header = new QGroupBox(QStringLiteral("File header details"), this);
    header->setObjectName(QStringLiteral("headerGroup"));
    auto *headerLayout = new QVBoxLayout(header);
    m_headerDetails = new QPlainTextEdit(header);
    m_headerDetails->setObjectName(QStringLiteral("headerDetails"));
    m_headerDetails->setReadOnly(true);
    headerLayout->addWidget(m_headerDetails);
    layout->addWidget(header);

    m_charsetWarning = wrappedLabel(QString(), this);
    m_charsetWarning->setObjectName(QStringLiteral("charsetWarning"));
    layout->addWidget(m_charsetWarning);
    // Hides the label until there is a warning, so that it takes no room in the layout.
    setCharsetWarning(QString());

    layout->addWidget(
        addDialogButtons(this, QStringLiteral("Continue"), &m_help, TopicGedcomImport));
    // Must stay after the creation of all the option widgets, since setSettings writes to each of
    // them through its member pointer.
    setSettings(GedcomImportSettings());
}

void GedcomImportOptionsDialog::setImportPath(const QString &path)
{
    const QString &title = m_tables.UiText(kCaptionSlot);
    setWindowTitle(path.isEmpty() ? title : title + QStringLiteral(" - ") + path);
}

void GedcomImportOptionsDialog::setHeaderDetails(const QStringList &lines)
{
    m_headerDetails->setPlainText(lines.join(QLatin1Char('\n')));
}

void GedcomImportOptionsDialog::setCharsetWarning(const QString &text)
{
    m_charsetWarning->setText(text);
    m_charsetWarning->setVisible(!text.isEmpty());
}

void GedcomImportOptionsDialog::setCodePageChoice(bool enabled)
{
    // Disabling the list only stops the user from changing it. The current row remains, so
    // settings() still returns the code page that setSettings selected.
    m_codePages->setEnabled(enabled);
}

void GedcomImportOptionsDialog::setSettings(const GedcomImportSettings &settings)
{
    m_firstOccurrence->setChecked(settings.FirstOccurrence);
    // Both buttons have to be set. Qt refuses to uncheck the checked button of an exclusive group,
    // so when FirstOccurrence goes from true to false the line above has no effect, and it is
    // checking this button that clears the other.
    m_lastOccurrence->setChecked(!settings.FirstOccurrence);
    m_notes->setChecked(settings.Notes);
    m_errorFile->setChecked(settings.ErrorFile);
    m_dates->setChecked(settings.Dates);
    m_spaceConc->setChecked(settings.SpaceConc);
    m_capitals->setChecked(settings.Capitals);
    m_statistics->setChecked(settings.Statistics);
    // A stored row outside the list falls back to row 0: with five entries, 4 is kept, while -1
    // and 5 both select "437 - English".
    const bool known = settings.CodePage >= 0 && settings.CodePage < m_codePages->count();
    m_codePages->setCurrentRow(known ? settings.CodePage : 0);
}

GedcomImportSettings GedcomImportOptionsDialog::settings() const
{
    // Starts from default settings, not from those given to setSettings, so a field without a
    // widget here would come back with its default. A new option needs a line in both functions.
    GedcomImportSettings settings;
    settings.FirstOccurrence = m_firstOccurrence->isChecked();
    settings.Notes = m_notes->isChecked();
    settings.ErrorFile = m_errorFile->isChecked();
    settings.Dates = m_dates->isChecked();
    settings.SpaceConc = m_spaceConc->isChecked();
    settings.Capitals = m_capitals->isChecked();
    settings.Statistics = m_statistics->isChecked();
    // currentRow() is -1 when no row is current; that becomes 0, so the result is never negative.
    settings.CodePage = std::max(m_codePages->currentRow(), 0);
    return settings;
}

// ---------------------------------------------------------------------------------------------
// The statistics.

QString GedcomStatisticsCounts(const GedcomImportResult &result, const MessageTables &tables)
{
    // Each number is followed directly by its table text, with no blank put between them, so any
    // space must be part of the text in the slot. Each of the three lines, the last included, ends
    // with a line feed.
    return QString::number(result.LinesRead) + tables.UiText(kLinesReadSlot) + QLatin1Char('\n')
        + QString::number(result.TagsProcessed) + tables.UiText(kTagsProcessedSlot)
        + QLatin1Char('\n') + QString::number(result.ErrorsFound) + tables.UiText(kErrorsFoundSlot)
        + QLatin1Char('\n');
}

QString GedcomStatisticsRecords(const GedcomImportResult &result, const MessageTables &tables)
{
    // Tags with a count of zero are left out. For INDI with 3 and FAM with 0 the result is the
    // single line "3 INDI" followed by the text of the records slot; with no new records it is
    // empty.
    QStringList lines;
    for (const auto &[tag, count] : result.NewRecords)
        if (count > 0)
            lines << QString::number(count) + QLatin1Char(' ') + tag + tables.UiText(kRecordsSlot);
    return lines.join(QLatin1Char('\n'));
}

GedcomStatisticsDialog::GedcomStatisticsDialog(const MessageTables &tables, QWidget *parent)
    : QDialog(parent)
    , m_tables(tables)
{
    setObjectName(QStringLiteral("GedStatsForm"));
    setWindowTitle(QStringLiteral("GEDCOM import complete"));
    auto *layout = new QVBoxLayout(this);
    m_submitters = new QPlainTextEdit(this);
    m_submitters->setObjectName(QStringLiteral("submitters"));
    m_submitters->setReadOnly(true);
    layout->addWidget(m_submitters);

    auto *labels = new QHBoxLayout;
    layout->addLayout(labels);
    m_counts = new QLabel(this);
    m_counts->setObjectName(QStringLiteral("counts"));
    m_counts->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labels->addWidget(m_counts);
    m_records = new QLabel(this);
    m_records->setObjectName(QStringLiteral("records"));
    m_records->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labels->addWidget(m_records);

    auto *box = new QDialogButtonBox(this);
    QPushButton *ok = addButton(box, QStringLiteral("OK"), "ok", QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    // ActionRole keeps the box from accepting the dialog on this click; openErrorLog closes it
    // after handing over the log. Without auto-default, Enter stays with OK.
    QPushButton *errors
        = addButton(box, QStringLiteral("&Errors"), "errors", QDialogButtonBox::ActionRole);
    errors->setAutoDefault(false);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(errors, &QPushButton::clicked, this, &GedcomStatisticsDialog::openErrorLog);
    layout->addWidget(box);
}

void GedcomStatisticsDialog::setResult(const GedcomImportResult &result)
{
    m_submitters->setPlainText(result.SubmitterLines.join(QLatin1Char('\n')));
    m_counts->setText(GedcomStatisticsCounts(result, m_tables));
    m_records->setText(GedcomStatisticsRecords(result, m_tables));
    // Kept because openErrorLog runs later, from a click, when the result is no longer at hand.
    m_errorLog = result.ErrorLog;
}

void GedcomStatisticsDialog::openErrorLog()
{
    // Without a log path there is nothing to open, and the button just closes the dialog.
    // fromLocalFile is needed because a plain QUrl would read the drive letter of a Windows path
    // as a scheme.
    if (!m_errorLog.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(m_errorLog));
    accept();
}

// ---------------------------------------------------------------------------------------------
// The next volume.

GedcomNextVolumeDialog::GedcomNextVolumeDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("NextGedForm"));
    setWindowTitle(QStringLiteral("Next GEDCOM file required"));
    auto *layout = new QVBoxLayout(this);
    m_fileName = new QLineEdit(this);
    m_fileName->setObjectName(QStringLiteral("fileName"));
    m_fileName->setReadOnly(true);
    layout->addWidget(m_fileName);
    auto *notFound
        = wrappedLabel(QStringLiteral("Unable to find this file in current drive/folder."), this);
    notFound->setObjectName(QStringLiteral("notFoundLabel"));
    layout->addWidget(notFound);
    auto *where = wrappedLabel(QStringLiteral("Please insert the next disk in the drive or enter "
                                              "the drive/folder where this file can be found."),
                               this);
    where->setObjectName(QStringLiteral("whereLabel"));
    layout->addWidget(where);

    auto *folderRow = new QHBoxLayout;
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("folder"));
    folderRow->addWidget(m_folder);
    auto *browse = new QToolButton(this);
    browse->setObjectName(QStringLiteral("browse"));
    browse->setText(QStringLiteral("..."));
    connect(browse, &QToolButton::clicked, this, &GedcomNextVolumeDialog::browseForFolder);
    folderRow->addWidget(browse);
    layout->addLayout(folderRow);

    // The null hook leaves out the Help button, so the topic number 0 is never used.
    layout->addWidget(addDialogButtons(this, QStringLiteral("OK"), nullptr, 0));
    // browseForFolder calls the folder chooser through this member, so assigning another function
    // replaces the system dialog without touching the rest.
    askFolder = [this](const QString &start) {
        return QFileDialog::getExistingDirectory(this, QString(), start);
    };
}

void GedcomNextVolumeDialog::setFileName(const QString &fileName)
{
    m_fileName->setText(fileName);
}

void GedcomNextVolumeDialog::setFolder(const QString &folder)
{
    m_folder->setText(folder);
}

QString GedcomNextVolumeDialog::folder() const
{
    // Returns the text as it stands in the field, neither trimmed nor with its separators
    // converted, unlike the copy that browseForFolder works on.
    return m_folder->text();
}

void GedcomNextVolumeDialog::browseForFolder()
{
    // Qt works with forward slashes while the field shows native ones, so the text is converted on
    // the way in and back on the way out. On Windows, "D:\ged " becomes "D:/ged" before the start
    // folder is chosen.
    const QString chosen
        = askFolder(DialogStartFolder(QDir::fromNativeSeparators(m_folder->text().trimmed())));
    // An empty answer means the chooser was cancelled; what the user had typed is kept.
    if (!chosen.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(chosen));
}

// ---------------------------------------------------------------------------------------------
// The import's dialogs.

GedcomImportDialogs::GedcomImportDialogs(QWidget *parent, const MessageTables &tables,
                                         HelpHook help)
    : m_parent(parent)
    , m_tables(tables)
    , m_help(std::move(help))
{
}

bool GedcomImportDialogs::ConfirmOptions(const QStringList &headerDetails,
                                         const QString &charsetWarning, bool codePageChoice,
                                         GedcomImportSettings &settings)
{
    // The help hook is copied, not moved, so that it is still there the next time the options are
    // shown.
    GedcomImportOptionsDialog dialog(m_tables, m_parent, m_help);
    dialog.setImportPath(m_importPath);
    dialog.setHeaderDetails(headerDetails);
    dialog.setCharsetWarning(charsetWarning);
    dialog.setCodePageChoice(codePageChoice);
    dialog.setSettings(settings);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The caller's settings are written only after Continue; on Cancel they keep their values and
    // the function returns false.
    settings = dialog.settings();
    return true;
}

void GedcomImportDialogs::ShowStatistics(const GedcomImportResult &result)
{
    GedcomStatisticsDialog dialog(m_tables, m_parent);
    dialog.setResult(result);
    // The return value is not needed: OK, Errors and Escape all just end the report.
    dialog.exec();
}

std::optional<QString> GedcomImportDialogs::AskForVolumeFolder(const QString &fileName,
                                                               const QString &folder)
{
    QApplication::beep();
    GedcomNextVolumeDialog dialog(m_parent);
    dialog.setFileName(fileName);
    dialog.setFolder(folder);
    // No value means the user gave up, whereas OK with an empty field returns an empty string;
    // callers have to tell the two apart.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.folder();
}

} // namespace kinsheet
