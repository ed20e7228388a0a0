// The list of screenshots and how each is taken.
#include "help_shots.h"

#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "editor/mainwindow/main_form.h"
#include "editor_window.h"
#include "output/page_grid.h"
#include "output/ui/page_setup_dialog.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace kinsheet {

namespace {

// The menu command of the given object name, as the user would choose it.
std::function<void(ShotSession &)> command(const char *name)
{
    return [name](ShotSession &s) {
        if (auto *action = s.editor.Form().findChild<QAction *>(QLatin1String(name)))
            action->trigger();
    };
}

// Presses the button of the given object name.
std::function<void(QDialog &)> press(const char *name)
{
    return [name](QDialog &dialog) {
        if (auto *button = dialog.findChild<QAbstractButton *>(QLatin1String(name)))
            button->click();
    };
}

void userPaper(ShotSession &s)
{
    TMainForm &form = s.editor.Form();
    UserPaperDialog dialog(form.Tables(), form.Presenter(), LengthUnit::Millimetres, {}, &form);
    dialog.setPaper({QStringLiteral("Wall chart"), 8410, 5940});
    dialog.exec();
}

void messageBox(ShotSession &s)
{
    TMainForm &form = s.editor.Form();
    ShowMessageSlot(form.Presenter(), form.Tables(), 2, {}, {}, BtnYes | BtnNo | BtnCancel,
                    MsgConfirm);
}

} // namespace

const std::vector<HelpShot> &HelpShots()
{
    // A dialog that one of the menu commands opens needs one line here: the picture's name and
    // the command's object name.
    static const std::vector<HelpShot> shots = {
        {"main-window", {}},
        {"chart-options",
         [](ShotSession &s) { s.editor.ImportChart(s.familyFile, ChartKind::Descendant); }},
        {"gedcom-tree-question",
         [](ShotSession &s) {
             s.editor.Form().HandleDroppedFiles({QStringLiteral("/nowhere/family.ged")}, QPoint());
         }},
        {"gedcom-import",
         [](ShotSession &s) { s.editor.Form().ImportGedcom(s.gedcomFile, 0, -1, true); }},
        {"undo-history", command("Undohistory1")},
        {"find-text", command("Findtext1")},
        {"line-style", command("Linestyle1")},
        {"text-rotation", command("Textrotation1")},
        {"scale-to-fit", command("Scaletofit1")},
        {"button-bar", command("Customisebuttonbar1")},
        {"page-setup", command("Pagesetup1")},
        {"user-paper", userPaper},
        {"pdf-export", command("PDFfile1")},
        {"prepare-to-send", command("Preparetosend1")},
        {"navigator", command("Chartviewcontrol1")},
        {"message-box", messageBox, press("MoreInfoButton")},
        {"help-window", command("Contents1")},
        {"update-text", command("Updatetext1")},
        {"linked-databases", command("Linkeddatabases1")},
        {"preferences-appearance", command("Appearance1")},
        {"preferences-import-visuals", command("Importvisuals1")},
        {"preferences-import-fields", command("Importfields1")},
        {"preferences-gedcom", command("GEDCOM1")},
        {"preferences-dates", command("Dates1")},
        {"preferences-replace-text", command("Replacetext1")},
        {"preferences-file-settings", command("Filesettings1")},
        {"preferences-import-profiles", command("Importprofiles1")},
        {"preferences-general", command("General1")},
    };
    return shots;
}

namespace {

QSet<QWidget *> visibleWindows()
{
    QSet<QWidget *> windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            windows.insert(w);
    }
    return windows;
}

// The window the command opened: the modal dialog, else a window that was not shown before.
QWidget *newWindow(const QSet<QWidget *> &before)
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !before.contains(w) && !w->inherits("QMenu"))
            return w;
    }
    return nullptr;
}

void closeWindow(QWidget *window)
{
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->reject();
    else
        window->close();
}

void waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Runs the shot's command and grabs the window it opens; a null image when none opened.
QImage grabShot(ShotSession &s, const HelpShot &shot)
{
    if (!shot.open) {
        waitFor([] { return false; }, 300);
        return s.editor.Form().grab().toImage();
    }
    const QSet<QWidget *> before = visibleWindows();
    QObject guard; // ends the polling with this function
    QImage image;
    bool done = false;
    QElapsedTimer timer;
    timer.start();
    std::function<void()> poll = [&] {
        if (done)
            return;
        QPointer<QWidget> window = newWindow(before);
        if (!window) {
            if (timer.elapsed() < 5000)
                QTimer::singleShot(50, &guard, poll);
            return;
        }
        done = true;
        if (auto *dialog = qobject_cast<QDialog *>(window.data()); dialog && shot.arrange)
            shot.arrange(*dialog);
        // A moment for the window to lay itself out and draw.
        QTimer::singleShot(300, &guard, [&, window] {
            if (!window)
                return;
            image = window->grab().toImage();
            closeWindow(window);
        });
    };
    QTimer::singleShot(0, &guard, poll);
    shot.open(s);
    waitFor([&] { return !image.isNull() || (!done && timer.elapsed() >= 5000); }, 6000);
    // A window that outlived its shot (a modeless one, or one its command opened after the
    // first) is closed before the next shot.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !before.contains(w))
            closeWindow(w);
    }
    return image;
}

} // namespace

QStringList TakeHelpShots(ShotSession &session, const QString &folder, const QStringList &names,
                          int maxWidth)
{
    QStringList missing;
    // A name that is no shot is reported like a shot that could not be taken.
    for (const QString &name : names) {
        const auto &shots = HelpShots();
        if (std::none_of(shots.begin(), shots.end(), [&name](const HelpShot &shot) {
                return name == QLatin1String(shot.name);
            }))
            missing << name;
    }
    for (const HelpShot &shot : HelpShots()) {
        const QString name = QString::fromLatin1(shot.name);
        if (!names.isEmpty() && !names.contains(name))
            continue;
        QImage image = grabShot(session, shot);
        if (image.isNull()) {
            missing << name;
            continue;
        }
        if (image.width() > maxWidth)
            image = image.scaledToWidth(maxWidth, Qt::SmoothTransformation);
        // Pictures of dialogs need no more than 256 colours, which keeps the files small.
        image = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
        const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!image.save(file, "PNG", 0))
            missing << name;
        else
            std::printf("%s\n", qPrintable(file));
    }
    return missing;
}

} // namespace kinsheet
