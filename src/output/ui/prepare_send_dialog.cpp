// The Prepare to send dialog and command.
#include "prepare_send_dialog.h"

#include "base/message_presenter.h"
#include "base/message_tables.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kinsheet {

namespace {

// Gathers a chart's linked picture files in a folder for sending, optionally with a copy of the
// chart and a zip file. RunPrepareSendDialog loads the preferences into the dialog, waits for OK,
// stores them back and turns the choices into a request for PrepareToSend. The dialog changes no
// files itself; accept checks the folder and asks before one that holds files is to be cleared.
// m_warnClear carries the wish not to be asked again from that question to the preferences.
constexpr int kChartNameRequiredUi = 169;
constexpr int kEnterChartNameUi = 170;
constexpr int kFilesAboutToBeDeletedUi = 180;
constexpr int kDontWarnAgainUi = 181;

// Strips separators of both kinds but leaves at least one character: /out// becomes /out, and a
// lone / stays.
QString withoutTrailingSeparator(QString folder)
{
    while (folder.size() > 1 && (folder.endsWith(u'\\') || folder.endsWith(u'/')))
        folder.chop(1);
    return folder;
}

// Hidden and system files count, subfolders do not. A folder that does not exist lists nothing, so
// accept asks no question about it.
bool folderHasFiles(const QString &folder)
{
    return !QDir(folder)
                .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                .isEmpty();
}

// The file name part of the chart copy; ".ksc" added to a name without an extension.
QString chartCopyName(const QString &name)
{
    // Only the last part of a path is kept: charts/rose becomes rose.ksc, while rose.v2 stays as
    // it is because v2 counts as an extension. An empty name stays empty, which makes the caller
    // stop.
    QString file = QFileInfo(name).fileName();
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".ksc");
    return file;
}

} // namespace

// Returns true only for OK. dontWarnAgain may be null; otherwise it is written for either answer,
// and a tick followed by Cancel gives false, so the question is not silenced by a cancelled run.
bool ConfirmClearFolder(QWidget *parent, const MessageTables &tables, const QString &folder,
                        bool *dontWarnAgain)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Kinsheet"),
                    FormatMessage(tables.UiText(kFilesAboutToBeDeletedUi), {folder}),
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setObjectName(QStringLiteral("confirmClear"));
    auto *dontWarn = new QCheckBox(tables.UiText(kDontWarnAgainUi));
    box.setCheckBox(dontWarn);
    const bool go = box.exec() == QMessageBox::Ok;
    if (dontWarnAgain)
        *dontWarnAgain = go && dontWarn->isChecked();
    return go;
}

PrepareSendDialog::PrepareSendDialog(int linkedPictures, const MessageTables &tables,
                                     QWidget *parent)
    : QDialog(parent)
    , m_tables(tables)
    , m_count(new QLabel)
    , m_folder(new QLineEdit)
    , m_copyChart(new QCheckBox(QStringLiteral("Make a copy of the &chart (.KSC) file here too")))
    , m_clear(new QCheckBox(QStringLiteral("Cl&ear folder first")))
    , m_zip(new QCheckBox(QStringLiteral("Also make a single .&zip file of the folder")))
{
    setObjectName(QStringLiteral("PrepareForm"));
    setWindowTitle(QStringLiteral("Prepare chart for sending"));
    m_count->setObjectName(QStringLiteral("count"));
    m_folder->setObjectName(QStringLiteral("folder"));
    m_copyChart->setObjectName(QStringLiteral("copyChart"));
    m_clear->setObjectName(QStringLiteral("clear"));
    m_zip->setObjectName(QStringLiteral("zip"));
    m_count->setText(linkedPictures > 0
                         ? QStringLiteral("This chart has %1 images attached to full-sized files.")
                               .arg(linkedPictures)
                         : QStringLiteral("You do not need to prepare this chart."));
    // A starting value that setPreferences replaces. The zip choice is not among the preferences
    // and starts unticked in each new dialog.
    m_clear->setChecked(true);
    auto *folderLabel = new QLabel(QStringLiteral("&Folder to copy the required image files to"));
    folderLabel->setObjectName(QStringLiteral("folderLabel"));
    folderLabel->setBuddy(m_folder);
    auto *browse = new QPushButton(QStringLiteral("&Browse"));
    browse->setObjectName(QStringLiteral("browse"));
    connect(browse, &QPushButton::clicked, this, &PrepareSendDialog::browse);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(browse);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                         | QDialogButtonBox::Help);
    buttons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("help"));
    buttons->button(QDialogButtonBox::Help)->setText(QStringLiteral("&Help"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &PrepareSendDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { RequestHelp(m_help, TopicPrepareToSend); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_count);
    layout->addWidget(folderLabel);
    layout->addLayout(folderRow);
    layout->addWidget(m_copyChart);
    layout->addWidget(m_clear);
    layout->addWidget(m_zip);
    layout->addWidget(buttons);
}

void PrepareSendDialog::setPreferences(const Preferences &prefs)
{
    m_folder->setText(prefs.PrepareFolder);
    m_copyChart->setChecked(prefs.PrepareCopy);
    m_clear->setChecked(prefs.PrepareClear);
    m_warnClear = prefs.ClearPrepare;
}

void PrepareSendDialog::takePreferences(Preferences &prefs) const
{
    prefs.PrepareFolder = folder();
    prefs.PrepareCopy = copyChart();
    prefs.PrepareClear = clearFirst();
    prefs.ClearPrepare = m_warnClear;
}

// Other methods read the folder through here, so the empty test, the question, the request and the
// stored preference all see the same trimmed text.
QString PrepareSendDialog::folder() const
{
    return withoutTrailingSeparator(m_folder->text().trimmed());
}

bool PrepareSendDialog::copyChart() const
{
    return m_copyChart->isChecked();
}

bool PrepareSendDialog::clearFirst() const
{
    return m_clear->isChecked();
}

bool PrepareSendDialog::makeZip() const
{
    return m_zip->isChecked();
}

// Puts the archive beside the folder, not inside it: /out/rose gives /out/rose.zip. Cleaning the
// path drops a trailing separator, which would otherwise lead to /out/rose/.zip.
QString PrepareSendDialog::ZipPathFor(const QString &folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) + QStringLiteral(".zip");
}

void PrepareSendDialog::browse()
{
    // A picker set by the caller takes the place of the desktop's dialog. An empty answer from
    // either leaves the field alone.
    const QString picked = m_pickFolder
        ? m_pickFolder(folder())
        : QFileDialog::getExistingDirectory(this, QString(), folder());
    if (!picked.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(picked));
}

void PrepareSendDialog::accept()
{
    // Without a folder the dialog stays open and just moves the focus to the field, with no
    // message.
    if (folder().isEmpty()) {
        m_folder->setFocus();
        return;
    }
    // Only a folder with files in it has anything to lose.
    if (clearFirst() && m_warnClear && folderHasFiles(folder())) {
        bool dontWarn = false;
        if (!ConfirmClearFolder(this, m_tables, folder(), &dontWarn))
            return; // the dialog stays open
        if (dontWarn)
            m_warnClear = false;
    }
    QDialog::accept();
}

// Returns false when the dialog is cancelled, when a chart copy is wanted but gets no name, or
// when PrepareToSend does not report Ok.
bool RunPrepareSendDialog(QWidget *parent, const ChartDocument &doc, const QString &currentFile,
                          Preferences &prefs, ChartEnvironment env, const HelpHook &help,
                          const PrepareSendHooks &hooks)
{
    const MessageTables &tables = EnvironmentTables(env);
    PrepareSendDialog dialog(CountLinkedPictures(doc.Elements()), tables, parent);
    dialog.setHelp(help);
    dialog.setPreferences(prefs);
    if (hooks.PickFolder)
        dialog.setFolderPicker(hooks.PickFolder);
    // exec blocks, so the hook is queued and runs once the dialog's event loop has started; the
    // captured references outlive that loop.
    if (hooks.Opened)
        QTimer::singleShot(0, &dialog, [&dialog, &hooks] { hooks.Opened(dialog); });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Done before the chart name is asked for, so the choices are kept even if that prompt is
    // cancelled.
    dialog.takePreferences(prefs);

    PrepareSendRequest request;
    request.Folder = dialog.folder();
    request.ClearFirst = dialog.clearFirst();
    request.CopyChart = dialog.copyChart();
    request.CurrentFile = currentFile;
    if (dialog.makeZip())
        request.ZipPath = PrepareSendDialog::ZipPathFor(request.Folder);
    if (request.CopyChart) {
        QString name = currentFile;
        // A chart with no file yet has no name for its copy. Cancelling the prompt gives an empty
        // text, and the command ends before any file is copied.
        if (name.isEmpty()) {
            name = hooks.AskChartName
                ? hooks.AskChartName()
                : QInputDialog::getText(parent, tables.UiText(kChartNameRequiredUi),
                                        tables.UiText(kEnterChartNameUi));
        }
        request.ChartFileName = chartCopyName(name.trimmed());
        if (request.ChartFileName.isEmpty())
            return false;
    }
    const PrepareSendResult result = PrepareToSend(doc, request, env);
    // Missing pictures do not count as failure: they are listed for the user, if there is a
    // presenter, and the result is still true.
    if (result.Ok && !result.Missing.isEmpty() && env.presenter)
        env.presenter->ShowHelpMessage(
            QStringLiteral("Some of the chart's picture files were not found."),
            QStringLiteral("These files were not copied; the chart prints them from the smaller "
                           "pictures it holds itself:\r\n")
                + result.Missing.join(QStringLiteral("\r\n")),
            QString(), TopicPrepareToSend, BtnOk, MsgInformation);
    return result.Ok;
}

} // namespace kinsheet
