// Prepare to send and the two ways a picture enters the chart besides a drop.
#include "picture_binder.h"

#include "main_form.h"

#include "base/message_presenter.h"
#include "base/undo_words.h"
#include "document/chart_image.h"
#include "document/picture_loader.h"
#include "editor/mainwindow/file_dialogs.h"
#include "output/ui/prepare_send_dialog.h"
#include "scanning/ui/scan_dialog.h"

#include <QApplication>
#include <QFileInfo>

namespace kinsheet {

namespace {

constexpr int kImageFileUnreadableSlot = 59;

// The picture formats the picture loader reads, as the open dialog offers them.
const QStringList &pictureFilters()
{
    // The patterns in brackets are what the dialog filters by. A new format needs its own entry
    // and also its patterns in the first one, or it is missing from the combined choice.
    static const QStringList filters {
        QStringLiteral("All supported types (*.bmp *.gif *.jpg *.jif *.jpeg *.jpe *.pcd *.pcx "
                       "*.png *.psd *.tga *.targa *.tif *.tiff)"),
        QStringLiteral("Windows Bitmap (*.bmp)"),
        QStringLiteral("Graphics Interchange Format (*.gif)"),
        QStringLiteral("JPEG (*.jpg *.jif *.jpeg *.jpe)"),
        QStringLiteral("Kodak Photo CD (*.pcd)"),
        QStringLiteral("Paintbrush (*.pcx)"),
        QStringLiteral("Portable Network Graphics (*.png)"),
        QStringLiteral("Photoshop (*.psd)"),
        QStringLiteral("Truevision Targa (*.tga *.targa)"),
        QStringLiteral("Tagged Image File (*.tif *.tiff)"),
    };
    return filters;
}

// What the commands remember while the program runs: the folder of the last picture file and
// the scanner chosen last. Owned by the window.
class PictureCommandState final : public QObject
{
public:
    using QObject::QObject;
    QString PictureFolder;
    QString Scanner;
};

void imageFromFile(TMainForm &form, PictureCommandState &state)
{
    const QString folder = DialogStartFolder(state.PictureFolder, form.Folders().UserDocuments);
    const QString path = form.Hooks().AskPictureFile
        ? form.Hooks().AskPictureFile(folder)
        : AskOpenFileName(&form, QString(), folder, pictureFilters());
    if (path.isEmpty())
        return;
    // Remembered before loading, so the next dialog starts in this folder even when the picture
    // cannot be read.
    state.PictureFolder = FolderOfFile(path);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QImage picture = LoadPicture(path);
    // The normal cursor returns before the result is examined, so the message does not appear
    // under a waiting cursor.
    QApplication::restoreOverrideCursor();
    if (picture.isNull()) {
        ShowMessageSlot(form.Presenter(), form.Tables(), kImageFileUnreadableSlot, {path}, {},
                        BtnOk, MsgError);
        return;
    }
    PlaceNewPicture(form, picture, QStringLiteral("< ") + QFileInfo(path).fileName());
}

void imageFromScanner(TMainForm &form, PictureCommandState &state)
{
    const std::optional<ScannedPicture> scanned
        = ScanPicture(&form, form, form.Presenter(), form.Tables(), state.Scanner);
    // An empty result, as after a cancelled scan, leaves the chart untouched.
    if (scanned)
        PlaceNewPicture(form, scanned->Image, QStringLiteral("< ") + scanned->SourceName);
}

} // namespace

void PlaceNewPicture(TMainForm &form, const QImage &picture, const QString &details)
{
    // A paste still in progress is ended first, so that its element does not get mixed up with the
    // new one.
    if (form.Hooks().FinishPasting)
        form.Hooks().FinishPasting();
    auto image = std::make_unique<TChartImage>(-1);
    image->setPictureImage(picture);
    // One pixel of the picture becomes one logical unit of the chart.
    image->Width = picture.width();
    image->Height = picture.height();
    // It starts in the middle of what the window shows, and follows the mouse from there.
    const QWidget *area = form.DrawingArea();
    const ViewTransform &view = form.Context().View;
    const QSize size = area ? area->size() : QSize();
    // The middle of the window is converted to chart coordinates, then half the picture is taken
    // off. With a window 800 wide whose pixel 400 lies at 400 in the chart, a picture 200 wide
    // gets Left 300. Without a drawing area the invalid size of -1 halves to 0, so the picture is
    // centred on the view's pixel 0, 0.
    image->Left = view.ToLogicalX(size.width() / 2) - picture.width() / 2;
    image->Top = view.ToLogicalY(size.height() / 2) - picture.height() / 2;
    form.SelectionState().DeselectAll();
    // The snapshot comes before the element is added, so undoing takes the picture away again.
    form.Document().TakeSnapshot(form.Tables(), UndoImportImage, details);
    TChartElement *placed = form.Document().AddElement(std::move(image));
    // Ownership has passed to the document, so from here on the element is reached through the
    // returned pointer.
    placed->Select(form.Context(), false);
    form.MarkModified();
    form.UpdateCommands();
    form.InvalidateDrawingArea();
    // Without this hook the picture simply stays in the middle, selected.
    if (form.Hooks().BeginPasting)
        form.Hooks().BeginPasting({placed});
}

void BindPictureCommands(TMainForm &form, const HelpHook &help)
{
    // The window is the parent and deletes this object, so the handlers below can keep the plain
    // pointer.
    auto *state = new PictureCommandState(&form);
    // Document, file name and preferences are read when the command runs, not when it is bound.
    form.SetCommandHandler(Command::PrepareToSend, [&form, help] {
        RunPrepareSendDialog(&form, form.Document(), form.CurrentFileName(),
                             form.CurrentOptions().Prefs, form.Environment(), help);
    });
    form.SetCommandHandler(Command::ImageFromFile, [&form, state] { imageFromFile(form, *state); });
    form.SetCommandHandler(Command::ImageFromScanner,
                           [&form, state] { imageFromScanner(form, *state); });
}

} // namespace kinsheet
