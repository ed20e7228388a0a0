// The PDF export dialog.
#include "pdf_export_dialog.h"
#include "named_controls.h"

#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "output/poster_pdf.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace kinsheet {

namespace {

// Lets the user choose a target file and PDF options, then writes the chart as its selected pages
// or as one poster page. RunPdfExportDialog drives it: it checks the page selection, loads the
// dialog with setSettings and setFolder, runs it, and passes the values read back to ExportPdf or
// ExportPosterPdf. Inside the dialog, browse and accept share m_folder and the name field, and
// accept leaves the final path in m_target. Choices travel as button ids or list indexes, so the
// order of the labels is part of what PdfSettings stores.
constexpr int MsgOverwrite = 51, MsgFileNameRequired = 52;
// The order matters: accept treats index 0 as the PDF type, and browse looks up the desktop's
// answer here by its exact text.
const QStringList kFilters {QStringLiteral("Adobe PDF files (*.pdf)"),
                            QStringLiteral("All files (*)")};

// The desktop's save dialog; OK of the export dialog asks about an existing file itself.
SaveFileChoice askSaveFile(QWidget *parent, const QString &start, const QStringList &filters,
                           const QString &filter)
{
    QString chosen = filter;
    const QString name
        = QFileDialog::getSaveFileName(parent, QString(), start, filters.join(QStringLiteral(";;")),
                                       &chosen, QFileDialog::DontConfirmOverwrite);
    return {name, chosen};
}


// Stacks one radio button per label and numbers them upwards from firstId, so four labels with
// firstId 1 get the ids 1 to 4, which settings later reads with checkedId. Names match labels by
// position. The returned box has no parent until the caller puts it in a layout.
QWidget *radios(QButtonGroup *group, const QStringList &labels, const QStringList &names,
                int firstId)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    int id = firstId;
    for (const QString &l : labels) {
        auto *b = new QRadioButton(l);
        b->setObjectName(names.value(id - firstId));
        group->addButton(b, id++);
        layout->addWidget(b);
    }
    return box;
}

// An item's position is its stored value, since settings saves currentIndex; inserting or
// reordering items changes what remembered settings mean.
QComboBox *combo(const QStringList &items)
{
    auto *c = new QComboBox;
    c->addItems(items);
    return c;
}

// Checks the button with this id, or the fallback's when a stored value matches no button:
// compression has the ids 1 to 4, so a stored 9 selects 4. The fallback must be an id in the
// group, because its button is used without a null test.
void checkId(QButtonGroup *group, int id, int fallback)
{
    QAbstractButton *b = group->button(id);
    (b ? b : group->button(fallback))->setChecked(true);
}

} // namespace

// Builds the tabs, connects the signals and then loads default settings, so the dialog is
// consistent before the caller supplies its own. The widgets get their parents when a layout or
// tab takes them; the button groups are not widgets, so they are given the dialog as parent and
// are deleted with it.
PdfExportDialog::PdfExportDialog(const MessageTables &tables, MessagePresenter &presenter,
                                 QWidget *parent)
    : QDialog(parent)
    , m_tables(tables)
    , m_presenter(presenter)
    , m_tabs(new QTabWidget)
    , m_filter(new QComboBox)
    , m_name(new QLineEdit(QStringLiteral("*.pdf")))
    , m_folderField(new QLineEdit)
    , m_browse(new QPushButton(QStringLiteral("&Browse...")))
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
    , m_thumbnails(named(new QCheckBox(QStringLiteral("Create &thumbnails")), "ThumbnailsCheck"))
    , m_bigImages(named(new QCheckBox(QStringLiteral("Full si&zed images")), "BigImagesCheck"))
    , m_launch(named(new QCheckBox(QStringLiteral("&Launch Acrobat Reader")), "LaunchCheck"))
    , m_encrypt(named(new QCheckBox(QStringLiteral("&Encrypt PDF File")), "EncryptCheck"))
    , m_poster(
          named(new QCheckBox(QStringLiteral("Whole chart on one &page (poster)")), "PosterCheck"))
    , m_posterMargin(new QDoubleSpinBox)
    , m_security(new QGroupBox)
    , m_owner(named(new QLineEdit, "OwnerEdit"))
    , m_user(new QLineEdit)
    , m_bits128(named(new QCheckBox(QStringLiteral("Use &128 bit security")), "Bits128Check"))
    , m_print(named(new QCheckBox(QStringLiteral("Enable &printing")), "PrintCheck"))
    , m_copy(named(new QCheckBox(QStringLiteral("Enable &copying")), "CopyCheck"))
    , m_change(named(new QCheckBox(QStringLiteral("Enable cha&nge")), "ChangeCheck"))
{
    setObjectName(QStringLiteral("PDFForm"));
    setWindowTitle(QStringLiteral("Export PDF file"));
    // The filter is read when Browse is pressed, so the desktop's dialog opens on the type shown
    // at that moment.
    askFile = [this](const QString &start, const QStringList &filters) {
        return askSaveFile(this, start, filters, m_filter->currentText());
    };

    // File: the name, the folder it goes to, and the desktop's own dialog to choose both.
    auto *file = named(new QWidget, "FileSheet");
    auto *fileLayout = new QVBoxLayout(file);
    m_filter->addItems(kFilters);
    m_folderField->setReadOnly(true);
    m_browse->setObjectName(QStringLiteral("browse"));
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folderField, 1);
    folderRow->addWidget(m_browse);
    auto *nameForm = new QFormLayout;
    nameForm->addRow(namedLabel(QStringLiteral("File &name"), "NameLabel", m_name), m_name);
    nameForm->addRow(namedLabel(QStringLiteral("Folder"), "FolderLabel"), folderRow);
    nameForm->addRow(namedLabel(QStringLiteral("File t&ype"), "TypeLabel", m_filter), m_filter);
    fileLayout->addLayout(nameForm);
    // A poster for a print shop or a plotter: one page the chart's own size, whatever the
    // selected pages.
    m_poster->setToolTip(QStringLiteral(
        "One page as large as the chart, at its own scale, with the margin below on every "
        "side; pages larger than 200 inches are written with a PDF user unit."));
    // The box works in millimetres and the settings in tenths; one decimal is enough to show each
    // stored value, such as 125 as 12.5 mm.
    m_posterMargin->setRange(0, MaxPosterMargin / 10.0);
    m_posterMargin->setDecimals(1);
    m_posterMargin->setSuffix(QStringLiteral(" mm"));
    auto *posterForm = new QFormLayout;
    posterForm->addRow(m_poster);
    posterForm->addRow(namedLabel(QStringLiteral("Poster &margin"), "PosterMarginLabel", m_posterMargin),
                       m_posterMargin);
    fileLayout->addLayout(posterForm);
    fileLayout->addStretch(1);
    m_tabs->addTab(file, QStringLiteral("File"));

    // Info
    auto *info = named(new QWidget, "InfoSheet");
    auto *infoForm = new QFormLayout(info);
    infoForm->addRow(namedLabel(QStringLiteral("&Title"), "TitleLabel", m_title), m_title);
    infoForm->addRow(namedLabel(QStringLiteral("&Subject"), "SubjectLabel", m_subject), m_subject);
    infoForm->addRow(namedLabel(QStringLiteral("&Keywords"), "KeywordsLabel", m_keywords), m_keywords);
    infoForm->addRow(namedLabel(QStringLiteral("&Author"), "AuthorLabel", m_author), m_author);
    m_tabs->addTab(info, QStringLiteral("Info"));

    // Options
    auto *options = named(new QWidget, "OptionsSheet");
    auto *optionsForm = new QFormLayout(options);
    optionsForm->addRow(
        namedLabel(QStringLiteral("Compression"), "CompressionLabel"),
        radios(m_compression,
               {QStringLiteral("&None"), QStringLiteral("&Run length"),
                QStringLiteral("&Deflate text"), QStringLiteral("F&ast deflate text")},
               {QStringLiteral("CompressNone"), QStringLiteral("CompressRunLength"),
                QStringLiteral("CompressDeflate"), QStringLiteral("CompressFast")},
               1));
    // Index 0 stands apart; from 1 to 5 the percentages fall from 100% to 10%, so a higher stored
    // number means a stronger loss.
    m_quality->setToolTip(QStringLiteral("Pictures are kept lossless with \"No compression\"; the "
                                         "percentages store them as JPEG of that quality."));
    m_quality->setObjectName(QStringLiteral("QualityCombo"));
    optionsForm->addRow(namedLabel(QStringLiteral("Image q&uality"), "QualityLabel", m_quality),
                        m_quality);
    optionsForm->addRow(
        namedLabel(QStringLiteral("Encode binary"), "EncodeLabel"),
        radios(m_encode,
               {QStringLiteral("N&o encoding"), QStringLiteral("ASC&II85"), QStringLiteral("H&ex")},
               {QStringLiteral("EncodeNone"), QStringLiteral("EncodeAscii85"),
                QStringLiteral("EncodeHex")},
               1));
    optionsForm->addRow(namedLabel(QStringLiteral("&Show mode"), "ShowModeLabel", m_showMode),
                        m_showMode);
    m_fontMode->setToolTip(
        QStringLiteral("The PDF writer always embeds the glyphs of the fonts that the chart uses "
                       "(a subset of each font). The other font modes cannot be produced; the "
                       "choice is kept with the settings but every file gets font subsets."));
    m_fontMode->setObjectName(QStringLiteral("FontModeCombo"));
    optionsForm->addRow(namedLabel(QStringLiteral("&Fonts mode"), "FontModeLabel", m_fontMode),
                        m_fontMode);
    m_thumbnails->setToolTip(
        QStringLiteral("A miniature of each page, drawn like the page itself."));
    optionsForm->addRow(m_thumbnails);
    optionsForm->addRow(m_bigImages);
    m_launch->setToolTip(
        QStringLiteral("Opens the file in the desktop's PDF viewer when it is written."));
    optionsForm->addRow(m_launch);
    m_tabs->addTab(options, QStringLiteral("Options"));

    // Security
    auto *security = named(new QWidget, "SecuritySheet");
    auto *securityLayout = new QVBoxLayout(security);
    securityLayout->addWidget(m_encrypt);
    // The form sits inside the group box, so disabling m_security disables all its rows at once,
    // while m_encrypt stays outside and can still be ticked.
    auto *group = new QFormLayout(m_security);
    m_owner->setEchoMode(QLineEdit::Password);
    m_user->setEchoMode(QLineEdit::Password);
    group->addRow(namedLabel(QStringLiteral("&Owner password"), "OwnerLabel", m_owner), m_owner);
    group->addRow(namedLabel(QStringLiteral("&User password"), "UserLabel", m_user), m_user);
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

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                         | QDialogButtonBox::Help);
    buttons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("help"));
    buttons->button(QDialogButtonBox::Help)->setText(QStringLiteral("&Help"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &PdfExportDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PdfExportDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { RequestHelp(m_help, TopicPdfExport); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);

    connect(m_encrypt, &QCheckBox::toggled, this, &PdfExportDialog::encryptionToggled);
    connect(m_poster, &QCheckBox::toggled, m_posterMargin, &QWidget::setEnabled);
    connect(m_browse, &QPushButton::clicked, this, &PdfExportDialog::browse);
    setSettings(PdfSettings());
    setFolder(DialogStartFolder(QString()));
    // The name starts as the pattern *.pdf; with it selected, the first character typed replaces
    // it.
    m_name->selectAll();
}

// Loads the controls, moving a list value that is out of range to the nearest end: with six
// quality entries, 9 selects index 5 and -1 selects 0. The button groups use a fixed fallback
// instead. File name, type and folder are left as they are.
void PdfExportDialog::setSettings(const PdfSettings &s)
{
    m_title->setText(s.Title);
    m_subject->setText(s.Subject);
    m_keywords->setText(s.Keywords);
    m_author->setText(s.Author);
    checkId(m_compression, s.Compression, 4);
    checkId(m_encode, s.Encode, 1);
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
    m_poster->setChecked(s.Poster);
    m_posterMargin->setValue(std::clamp(s.PosterMargin, 0, MaxPosterMargin) / 10.0);
    // Set directly because setChecked emits toggled only on a change: loading an unticked poster
    // into an unticked box would leave the margin enabled. The call to encryptionToggled below is
    // there for the same reason.
    m_posterMargin->setEnabled(s.Poster);
    encryptionToggled();
}

// The reverse of setSettings. A value that was out of range when loaded comes back as the entry
// shown for it. Passwords and permissions are read even when Encrypt is unticked, so they are not
// lost from the settings.
PdfSettings PdfExportDialog::settings() const
{
    PdfSettings s;
    s.Title = m_title->text();
    s.Subject = m_subject->text();
    s.Keywords = m_keywords->text();
    s.Author = m_author->text();
    // With no button checked this would be -1; the constructor's setSettings call rules that out
    // by checking one in each group.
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
    s.Poster = m_poster->isChecked();
    // Rounded, not truncated, so a product just under a whole number does not lose a tenth: 12.7
    // mm gives 127.
    s.PosterMargin = int(std::lround(m_posterMargin->value() * 10));
    return s;
}

// Changes m_folder and its read-only display together so that they cannot drift apart. Paths are
// built from m_folder, not from the field, whose text has the platform's separators.
void PdfExportDialog::setFolder(const QString &folder)
{
    m_folder = DialogStartFolder(folder);
    m_folderField->setText(QDir::toNativeSeparators(m_folder));
}

void PdfExportDialog::browse()
{
    // A folder typed with the name is dropped for the start position: with m_folder /charts,
    // old/rose.pdf starts at /charts/rose.pdf. An empty name or a pattern such as the initial
    // *.pdf starts at the folder alone.
    const QString typed = QFileInfo(m_name->text().trimmed()).fileName();
    const QString start = typed.isEmpty() || typed.contains(QLatin1Char('*'))
        ? m_folder
        : QDir(m_folder).filePath(typed);
    const SaveFileChoice choice = askFile(start, kFilters);
    // An empty name means the save dialog was cancelled, and folder, name and type stay as they
    // were.
    if (choice.Name.trimmed().isEmpty())
        return;
    setFolder(FolderOfFile(choice.Name));
    m_name->setText(QFileInfo(choice.Name).fileName());
    // A returned filter that is not in kFilters gives -1, and the type shown is kept.
    const int filter = int(kFilters.indexOf(choice.Filter));
    if (filter >= 0)
        m_filter->setCurrentIndex(filter);
}

// Disabling the group box keeps the values inside it, so ticking Encrypt again brings back the
// same passwords and permissions.
void PdfExportDialog::encryptionToggled()
{
    m_security->setEnabled(m_encrypt->isChecked());
}

// Closes the dialog with OK only once there is a path and the user agrees to replace an existing
// file. To that question Yes goes on, No returns to the open dialog for another name, and Cancel
// closes the whole dialog as rejected.
void PdfExportDialog::accept()
{
    const QString path = PdfTargetPath(m_folder, m_name->text(), m_filter->currentIndex() == 0);
    if (path.isEmpty()) {
        ShowMessageSlot(m_presenter, m_tables, MsgFileNameRequired, {}, {}, BtnOk, MsgError);
        // OK can be pressed from another tab, so the File tab is shown before its name field gets
        // the focus.
        m_tabs->setCurrentIndex(0);
        m_name->setFocus();
        m_name->selectAll();
        return;
    }
    if (QFileInfo::exists(path)) {
        const int answer = ShowMessageSlot(m_presenter, m_tables, MsgOverwrite, {path}, {},
                                           BtnYes | BtnNo | BtnCancel, MsgConfirm);
        if (answer == ResultCancel) {
            reject();
            return;
        }
        if (answer != ResultYes)
            return;
    }
    // Stored after both checks, so a refused overwrite leaves m_target unchanged. The folder is
    // then taken from the final path, which is what the caller reads back and remembers.
    m_target = path;
    setFolder(FolderOfFile(path));
    QDialog::accept();
}

namespace {

// The page selection message when no pages are selected; false when the export stops there.
bool pagesSelected(const PdfExportRequest &request, MessagePresenter &presenter,
                   const MessageTables &tables, const std::function<void()> &selectPages)
{
    // SelectPages runs the callback, if there is one, and still ends in false: a selection made
    // there is not picked up by this run, so the command has to be started again.
    switch (CheckPageSelection(request.settings, true, presenter, tables)) {
    case PageSelectionCheck::Selected:
        return true;
    case PageSelectionCheck::SelectPages:
        if (selectPages)
            selectPages();
        [[fallthrough]];
    case PageSelectionCheck::Stop:
        return false;
    }
    return false;
}

} // namespace

// The outcome shows how far the command came: NoSelection when a page check stops it, Aborted when
// the dialog closes without OK, otherwise what the export returns. The remembered settings change
// only after OK.
PdfExportResult RunPdfExportDialog(QWidget *parent, const PdfExportRequest &request,
                                   PdfSettings &remembered, QString &folder, BusyMonitor &busy,
                                   MessagePresenter &presenter, const MessageTables &tables,
                                   const std::function<void()> &selectPages, const HelpHook &help)
{
    PdfExportResult result;
    result.Outcome = PdfExportResult::NoSelection;
    // Asked before the dialog opens so that nobody fills it in for nothing; a remembered poster
    // needs no pages and skips this.
    if (!remembered.Poster && !pagesSelected(request, presenter, tables, selectPages))
        return result;
    PdfExportDialog dialog(tables, presenter, parent);
    dialog.setHelp(help);
    dialog.setSettings(remembered);
    dialog.setFolder(folder);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Read before the test for Cancel, so a folder picked with Browse is kept even when the other
    // choices are dropped.
    folder = dialog.folder();
    if (!accepted) {
        result.Outcome = PdfExportResult::Aborted;
        return result;
    }
    remembered = dialog.settings();
    PdfExportRequest r = request;
    r.pdf = remembered;
    if (remembered.Poster) {
        result = ExportPosterPdf(r, remembered.PosterMargin, dialog.targetPath(),
                                 OversizePoster::Ask, busy, presenter, tables);
    } else {
        // Needed here because Poster may have been unticked in the dialog, in which case the first
        // check was skipped. If it stops now, the result is still NoSelection, but the accepted
        // settings stay remembered.
        if (!pagesSelected(request, presenter, tables, selectPages))
            return result;
        result = ExportPdf(r, dialog.targetPath(), busy, presenter, tables);
    }
    // Tied to Written so that the viewer is not sent to a file this run did not finish.
    if (result.Outcome == PdfExportResult::Written && remembered.Launch)
        QDesktopServices::openUrl(QUrl::fromLocalFile(dialog.targetPath()));
    return result;
}

} // namespace kinsheet
