// The PDF export dialog.
#include "pdf_export_dialog.h"

#include "base/message_presenter.h"
#include "base/message_tables.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QStorageInfo>
#include <QTabWidget>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

namespace kinsheet {

namespace {

// Lets the user choose a target file and the PDF options, then hands both to the exporter. The
// dialog maps a PdfSettings value onto its controls and back, while a drive list, a folder tree
// and a file list work together on one current folder. Accepting builds the target path from that
// folder and the typed name, and asks before an existing file is replaced. The command function at
// the end checks the page selection first, fills the dialog from the remembered values, runs it,
// and exports only after OK.
constexpr int MsgDriveError = 17, MsgOverwrite = 51, MsgFileNameRequired = 52;
constexpr int UiDrive = 20, UiNotReady = 21, UiRetry = 22;
// Label and mask alternate, separated by bars, and the constructor splits them into the rows of
// the file type list. The PDF pair must stay first, because accept() tests for row 0.
const char kFilter[] = "Adobe PDF files (*.pdf)|*.pdf|All files (*.*)|*.*";

// Builds a column of radio buttons whose ids count up from firstId, so three labels with firstId 1
// get the ids 1, 2 and 3. These ids are what settings() stores, so the order of the labels
// matters. The layout makes the box the parent of the buttons; the group only tracks them, and the
// caller must place the returned box in a layout.
QWidget *radios(QButtonGroup *group, const QStringList &labels, int firstId)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    int id = firstId;
    for (const QString &l : labels) {
        auto *b = new QRadioButton(l);
        group->addButton(b, id++);
        layout->addWidget(b);
    }
    return box;
}

// The row number of an item is the value that setSettings() and settings() exchange, so inserting
// or reordering items changes what a stored setting means.
QComboBox *combo(const QStringList &items)
{
    auto *c = new QComboBox;
    c->addItems(items);
    return c;
}

// Checks the button with this id, or the fallback when the group has no such id. The fallback must
// itself be in the group, as its pointer is used without a test.
void checkId(QButtonGroup *group, int id, int fallback)
{
    QAbstractButton *b = group->button(id);
    (b ? b : group->button(fallback))->setChecked(true);
}

} // namespace

// The controls are created without a parent and get one when they are put into a layout or tab.
// The models and button groups never enter a layout, so they are given the dialog as parent here.
PdfExportDialog::PdfExportDialog(const MessageTables &tables, MessagePresenter &presenter,
                                 QWidget *parent)
    : QDialog(parent)
    , m_tables(tables)
    , m_presenter(presenter)
    , m_tabs(new QTabWidget)
    , m_drives(new QComboBox)
    , m_filter(new QComboBox)
    , m_folders(new QTreeView)
    , m_files(new QListView)
    , m_folderModel(new QFileSystemModel(this))
    , m_fileModel(new QFileSystemModel(this))
    , m_name(new QLineEdit(QStringLiteral("*.pdf")))
    , m_title(new QLineEdit)
    , m_subject(new QLineEdit)
    , m_keywords(new QLineEdit)
    , m_author(new QLineEdit)
    , m_compression(new QButtonGroup(this))
    , m_encode(new QButtonGroup(this))
    , m_quality(
          combo({QStringLiteral("No compression"), QStringLiteral("100%"), QStringLiteral("75%"),
                 QStringLiteral("50%"), QStringLiteral("25%"), QStringLiteral("10%")}))
    , m_showMode(combo({QStringLiteral("Use None"), QStringLiteral("Use Outlines"),
                        QStringLiteral("Use Thumbs"), QStringLiteral("Full Screen")}))
    , m_fontMode(
          combo({QStringLiteral("Use TrueType Fonts"), QStringLiteral("Embed TrueType Fonts"),
                 QStringLiteral("Embed only Symbol TrueType Fonts"),
                 QStringLiteral("Use 14 Base Type1 Fonts"),
                 QStringLiteral("TTF Subsets: only used codepages"),
                 QStringLiteral("TTF Subsets: only used chars")}))
    , m_thumbnails(new QCheckBox(QStringLiteral("Create &thumbnails")))
    , m_bigImages(new QCheckBox(QStringLiteral("Full si&zed images")))
    , m_launch(new QCheckBox(QStringLiteral("&Launch Acrobat Reader")))
    , m_encrypt(new QCheckBox(QStringLiteral("&Encrypt PDF File")))
    , m_security(new QGroupBox)
    , m_owner(new QLineEdit)
    , m_user(new QLineEdit)
    , m_bits128(new QCheckBox(QStringLiteral("Use &128 bit security")))
    , m_print(new QCheckBox(QStringLiteral("Enable &printing")))
    , m_copy(new QCheckBox(QStringLiteral("Enable &copying")))
    , m_change(new QCheckBox(QStringLiteral("Enable cha&nge")))
{
    setWindowTitle(QStringLiteral("Export PDF file"));
    // A new QStorageInfo is made on each call, so a retry sees the present state of the volume and
    // not an earlier one.
    driveReady = [](const QString &root) { return QStorageInfo(root).isReady(); };

    // File
    auto *file = new QWidget;
    auto *fileLayout = new QVBoxLayout(file);
    // The root path is stored as item data as well as shown; setFolder() and chooseDrive() read
    // the data.
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid())
            m_drives->addItem(volume.rootPath(), volume.rootPath());
    }
    m_folderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folderModel->setRootPath(QDir::rootPath());
    m_folders->setModel(m_folderModel);
    // Column 0 holds the name; the remaining columns of the file system model are hidden so that
    // the tree shows folder names only.
    for (int c = 1; c < m_folderModel->columnCount(); ++c)
        m_folders->hideColumn(c);
    m_folders->setHeaderHidden(true);
    m_fileModel->setFilter(QDir::Files);
    // Files that don't match the name filter are hidden; by default the model would show them
    // greyed out.
    m_fileModel->setNameFilterDisables(false);
    m_files->setModel(m_fileModel);
    const QStringList parts = QString::fromLatin1(kFilter).split(QLatin1Char('|'));
    // Takes the parts two at a time: parts 0 and 1 make the PDF row, parts 2 and 3 the row for all
    // files. The mask goes into the item data for filterChosen().
    for (int i = 0; i + 1 < parts.size(); i += 2)
        m_filter->addItem(parts[i], parts[i + 1]);
    auto *browse = new QHBoxLayout;
    browse->addWidget(m_folders, 1);
    browse->addWidget(m_files, 1);
    auto *fileForm = new QFormLayout;
    fileForm->addRow(QStringLiteral("Dri&ve"), m_drives);
    fileLayout->addLayout(fileForm);
    fileLayout->addLayout(browse);
    auto *nameForm = new QFormLayout;
    nameForm->addRow(QStringLiteral("File &name"), m_name);
    nameForm->addRow(QStringLiteral("File t&ype"), m_filter);
    fileLayout->addLayout(nameForm);
    m_tabs->addTab(file, QStringLiteral("File"));

    // Info
    auto *info = new QWidget;
    auto *infoForm = new QFormLayout(info);
    infoForm->addRow(QStringLiteral("&Title"), m_title);
    infoForm->addRow(QStringLiteral("&Subject"), m_subject);
    infoForm->addRow(QStringLiteral("&Keywords"), m_keywords);
    infoForm->addRow(QStringLiteral("&Author"), m_author);
    m_tabs->addTab(info, QStringLiteral("Info"));

    // Options
    auto *options = new QWidget;
    auto *optionsForm = new QFormLayout(options);
    optionsForm->addRow(
        QStringLiteral("Compression"),
        radios(m_compression,
               {QStringLiteral("&None"), QStringLiteral("&Run length"),
                QStringLiteral("&Deflate text"), QStringLiteral("F&ast deflate text")},
               1));
    m_quality->setToolTip(QStringLiteral("Pictures are kept lossless with \"No compression\"; the "
                                         "percentages store them as JPEG of that quality."));
    optionsForm->addRow(QStringLiteral("Image q&uality"), m_quality);
    optionsForm->addRow(
        QStringLiteral("Encode binary"),
        radios(m_encode,
               {QStringLiteral("N&o encoding"), QStringLiteral("ASC&II85"), QStringLiteral("H&ex")},
               1));
    optionsForm->addRow(QStringLiteral("&Show mode"), m_showMode);
    m_fontMode->setToolTip(
        QStringLiteral("The PDF writer always embeds the glyphs of the fonts that the chart uses "
                       "(a subset of each font). The other font modes cannot be produced; the "
                       "choice is kept with the settings but every file gets font subsets."));
    optionsForm->addRow(QStringLiteral("&Fonts mode"), m_fontMode);
    m_thumbnails->setToolTip(
        QStringLiteral("A miniature of each page, drawn like the page itself."));
    optionsForm->addRow(m_thumbnails);
    optionsForm->addRow(m_bigImages);
    m_launch->setToolTip(
        QStringLiteral("Opens the file in the desktop's PDF viewer when it is written."));
    optionsForm->addRow(m_launch);
    m_tabs->addTab(options, QStringLiteral("Options"));

    // Security
    auto *security = new QWidget;
    auto *securityLayout = new QVBoxLayout(security);
    securityLayout->addWidget(m_encrypt);
    auto *group = new QFormLayout(m_security);
    m_owner->setEchoMode(QLineEdit::Password);
    m_user->setEchoMode(QLineEdit::Password);
    group->addRow(QStringLiteral("&Owner password"), m_owner);
    group->addRow(QStringLiteral("&User password"), m_user);
    m_bits128->setToolTip(QStringLiteral("128-bit files are encrypted with AES; without it the "
                                         "file gets 40-bit RC4, which is easily broken."));
    group->addRow(m_bits128);
    group->addRow(m_print);
    group->addRow(m_copy);
    group->addRow(m_change);
    m_owner->setToolTip(QStringLiteral("Without an owner password the file gets one nobody knows, "
                                       "so that the permissions below still hold."));
    securityLayout->addWidget(m_security);
    securityLayout->addStretch(1);
    m_tabs->addTab(security, QStringLiteral("Security"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &PdfExportDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PdfExportDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);

    connect(m_encrypt, &QCheckBox::toggled, this, &PdfExportDialog::encryptionToggled);
    connect(m_filter, &QComboBox::currentIndexChanged, this, &PdfExportDialog::filterChosen);
    // activated is sent only when the user picks a row, not by setCurrentIndex(), so setFolder()
    // and chooseDrive() can move the selection without starting another drive change.
    connect(m_drives, &QComboBox::activated, this, &PdfExportDialog::chooseDrive);
    // An index belongs to the model that made it, so the tree's clicks are resolved by the folder
    // model and the list's clicks by the file model.
    connect(m_folders, &QTreeView::clicked, this,
            [this](const QModelIndex &index) { showFolder(m_folderModel->filePath(index)); });
    connect(m_files, &QListView::clicked, this,
            [this](const QModelIndex &index) { m_name->setText(m_fileModel->fileName(index)); });
    // The rows were added before the signal was connected, so the first mask has to be applied by
    // hand.
    filterChosen();
    // Checks one button in both radio groups, so settings() finds a valid id even if the caller
    // never sets any settings.
    setSettings(PdfSettings());
    setFolder(QDir::homePath());
}

void PdfExportDialog::setSettings(const PdfSettings &s)
{
    m_title->setText(s.Title);
    m_subject->setText(s.Subject);
    m_keywords->setText(s.Keywords);
    m_author->setText(s.Author);
    // Ids run from 1 to 4 here and from 1 to 3 for the encoding; any other stored value selects
    // the last compression choice or the first encoding.
    checkId(m_compression, s.Compression, 4);
    checkId(m_encode, s.Encode, 1);
    // Stored rows outside the list are pulled to its nearest end: with six quality rows, 9 becomes
    // 5 and -1 becomes 0.
    m_quality->setCurrentIndex(std::clamp(s.JpegQuality, 0, m_quality->count() - 1));
    m_showMode->setCurrentIndex(std::clamp(s.PageMode, 0, m_showMode->count() - 1));
    m_fontMode->setCurrentIndex(std::clamp(s.FontMode, 0, m_fontMode->count() - 1));
    m_thumbnails->setChecked(s.Thumbnails);
    m_bigImages->setChecked(s.BigImages);
    m_launch->setChecked(s.Launch);
    m_encrypt->setChecked(s.Encrypt);
    m_bits128->setChecked(s.Bits128);
    m_print->setChecked(s.Permission1);
    m_copy->setChecked(s.Permission2);
    m_change->setChecked(s.Permission3);
    m_owner->setText(s.OwnerPassword);
    m_user->setText(s.UserPassword);
    // toggled is sent only on a change, so when the box already had the wanted state the group
    // must be brought in line here.
    encryptionToggled();
}

// Reads the Security fields even while encryption is off, so their contents are kept when the user
// turns it off and on again.
PdfSettings PdfExportDialog::settings() const
{
    PdfSettings s;
    s.Title = m_title->text();
    s.Subject = m_subject->text();
    s.Keywords = m_keywords->text();
    s.Author = m_author->text();
    s.Compression = m_compression->checkedId();
    s.Encode = m_encode->checkedId();
    s.JpegQuality = m_quality->currentIndex();
    s.PageMode = m_showMode->currentIndex();
    s.FontMode = m_fontMode->currentIndex();
    s.Thumbnails = m_thumbnails->isChecked();
    s.BigImages = m_bigImages->isChecked();
    s.Launch = m_launch->isChecked();
    s.Encrypt = m_encrypt->isChecked();
    s.Bits128 = m_bits128->isChecked();
    s.Permission1 = m_print->isChecked();
    s.Permission2 = m_copy->isChecked();
    s.Permission3 = m_change->isChecked();
    s.OwnerPassword = m_owner->text();
    s.UserPassword = m_user->text();
    return s;
}

void PdfExportDialog::setFolder(const QString &folder)
{
    // An empty path, or one that is no longer a folder, is replaced by the home folder.
    const QString shown = QFileInfo(folder).isDir() ? folder : QDir::homePath();
    // The drive holding the folder: the mounted volume with the longest matching root.
    int best = -1;
    qsizetype length = -1;
    for (int i = 0; i < m_drives->count(); ++i) {
        const QString root = m_drives->itemData(i).toString();
        // Keeps the longest root that begins the path. For /home/ann with the roots / and /home,
        // the lengths are 1 and 5, so /home wins whatever the order of the list.
        if (shown.startsWith(root) && root.size() > length) {
            best = i;
            length = root.size();
        }
    }
    if (best >= 0) {
        m_drives->setCurrentIndex(best);
        // chooseDrive() goes back to this row when the user gives up on a drive, so it has to
        // follow the selection made here.
        m_drive = best;
    }
    showFolder(shown);
}

// Brings the tree, the file list and m_folder to the same folder; accept() builds the target from
// m_folder, so folder changes should go through here.
void PdfExportDialog::showFolder(const QString &folder)
{
    m_folder = QDir::cleanPath(folder);
    const QModelIndex index = m_folderModel->index(m_folder);
    m_folders->setCurrentIndex(index);
    m_folders->scrollTo(index);
    // setRootPath() makes the model load the folder and returns its index, which the list needs as
    // root to show the files inside it.
    m_files->setRootIndex(m_fileModel->setRootPath(m_folder));
}

void PdfExportDialog::chooseDrive(int index)
{
    const QString root = m_drives->itemData(index).toString();
    // Asks again after every Retry; the loop ends when the volume is ready or the user answers
    // otherwise.
    while (!driveReady(root)) {
        const QString drive = m_tables.UiText(UiDrive) + root + m_tables.UiText(UiNotReady);
        const int answer = m_presenter.ShowHelpMessageAction(
            FormatMessage(m_tables.MsgText(MsgDriveError), {drive}), m_tables.MsgWhy(MsgDriveError),
            m_tables.MsgDo(MsgDriveError), 0, BtnCancel, MsgError, m_tables.UiText(UiRetry));
        if (answer != ResultAction) {
            // m_drive still holds the earlier row, since it is changed only after the loop.
            m_drives->setCurrentIndex(m_drive);
            return;
        }
    }
    m_drive = index;
    // Has no effect after a pick by the user, but moves the list when the method is called from
    // code.
    m_drives->setCurrentIndex(index);
    showFolder(root);
}

void PdfExportDialog::encryptionToggled()
{
    m_security->setEnabled(m_encrypt->isChecked());
}

void PdfExportDialog::filterChosen()
{
    const QString mask = m_filter->currentData().toString();
    // The mask *.* would match only names containing a dot, so it is replaced by *, which also
    // shows a file named README.
    m_fileModel->setNameFilters(mask == QLatin1String("*.*") ? QStringList {QStringLiteral("*")}
                                                             : QStringList {mask});
}

void PdfExportDialog::accept()
{
    const QString path = PdfTargetPath(m_folder, m_name->text(), m_filter->currentIndex() == 0);
    if (path.isEmpty()) {
        ShowMessageSlot(m_presenter, m_tables, MsgFileNameRequired, {}, {}, BtnOk, MsgError);
        // OK can be pressed from any tab, so the File tab is raised before the name field gets the
        // focus.
        m_tabs->setCurrentIndex(0);
        m_name->setFocus();
        m_name->selectAll();
        return;
    }
    if (QFileInfo::exists(path)) {
        const int answer = ShowMessageSlot(m_presenter, m_tables, MsgOverwrite, {path}, {},
                                           BtnYes | BtnNo | BtnCancel, MsgConfirm);
        // Cancel closes the whole dialog, whereas No returns to it so that another name can be
        // entered.
        if (answer == ResultCancel) {
            reject();
            return;
        }
        if (answer != ResultYes)
            return;
    }
    // Set only once the path is accepted, and before the base class ends exec(), so the caller can
    // read it straight afterwards.
    m_target = path;
    QDialog::accept();
}

PdfExportResult RunPdfExportDialog(QWidget *parent, const PdfExportRequest &request,
                                   PdfSettings &remembered, QString &folder, BusyMonitor &busy,
                                   MessagePresenter &presenter, const MessageTables &tables,
                                   const std::function<void()> &selectPages)
{
    PdfExportResult result;
    // Runs before the dialog is created, so without a usable selection the user isn't asked for a
    // file name.
    switch (CheckPageSelection(request.settings, true, presenter, tables)) {
    case PageSelectionCheck::Selected:
        break;
    case PageSelectionCheck::SelectPages:
        if (selectPages)
            selectPages();
        // Opening the page selection also ends the command with NoSelection; the export isn't
        // resumed afterwards.
        [[fallthrough]];
    case PageSelectionCheck::Stop:
        result.Outcome = PdfExportResult::NoSelection;
        return result;
    }
    PdfExportDialog dialog(tables, presenter, parent);
    dialog.setSettings(remembered);
    dialog.setFolder(folder);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // The folder is kept even after Cancel, while the settings are taken over only after OK.
    folder = dialog.folder();
    if (!accepted) {
        result.Outcome = PdfExportResult::Aborted;
        return result;
    }
    remembered = dialog.settings();
    // The request is const, so a copy carries the chosen PDF settings.
    PdfExportRequest r = request;
    r.pdf = remembered;
    result = ExportPdf(r, dialog.targetPath(), busy, presenter, tables);
    // Opens the file only if it was really written, not after a failed or aborted export.
    if (result.Outcome == PdfExportResult::Written && remembered.Launch)
        QDesktopServices::openUrl(QUrl::fromLocalFile(dialog.targetPath()));
    return result;
}

} // namespace kinsheet
