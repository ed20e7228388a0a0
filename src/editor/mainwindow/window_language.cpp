/*
 * Puts the texts of a language file on existing widgets by matching their object names.
 * ApplyLanguageFile handles one window: its title, its named children, the lists and the tabs,
 * with applyCaption and applyHint choosing the setter that fits an object's class. DialogLanguage
 * watches the application's show events and calls ApplyLanguageFile for dialogs of its owner,
 * using the file last given to SetFile.
 */
#include "window_language.h"

#include "settings/language_file.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QWidget>

namespace kinsheet {

namespace {

// The classes are tried in turn, and an object of none of them keeps its text.
void applyCaption(QObject *o, const QString &text)
{
    if (auto *action = qobject_cast<QAction *>(o))
        action->setText(text);
    else if (auto *menu = qobject_cast<QMenu *>(o))
        menu->setTitle(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(o))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(o))
        label->setText(text);
    else if (auto *group = qobject_cast<QGroupBox *>(o))
        group->setTitle(text);
}

void applyHint(QObject *o, const QString &text)
{
    // An action is not a widget, so it needs its own branch; it also has a status tip to fill.
    if (auto *action = qobject_cast<QAction *>(o)) {
        action->setToolTip(text);
        action->setStatusTip(text);
    } else if (auto *widget = qobject_cast<QWidget *>(o)) {
        widget->setToolTip(text);
    }
}

} // namespace

void ApplyLanguageFile(QWidget &window, const LanguageFile &file)
{
    // The object name is the key to the section, so a window without one is left as it is, lists
    // included.
    const QString section = window.objectName();
    if (section.isEmpty())
        return;
    if (const std::optional<QString> caption = file.FormCaption(section))
        window.setWindowTitle(*caption);
    // The search is recursive, so objects nested in panels and groups are reached as well.
    for (QObject *o : window.findChildren<QObject *>()) {
        const QString name = o->objectName();
        if (name.isEmpty())
            continue;
        if (const std::optional<QString> caption = file.Caption(section, name))
            applyCaption(o, *caption);
        if (const std::optional<QString> hint = file.Hint(section, name))
            applyHint(o, *hint);
    }
    // The lists a language file fills, found by their names: the items change, the choice keeps
    // its place.
    for (const QString &list : LanguageFileLists()) {
        const std::optional<QStringList> items = file.Items(list);
        if (!items)
            continue;
        for (QComboBox *box : window.findChildren<QComboBox *>(list)) {
            // Read before clear(), which resets the index to -1. With index 4 and three new items
            // the choice becomes min(4, 2) = 2; no choice (-1) stays -1.
            const int current = box->currentIndex();
            box->clear();
            box->addItems(*items);
            box->setCurrentIndex(std::min(current, int(box->count()) - 1));
        }
        for (QListWidget *view : window.findChildren<QListWidget *>(list)) {
            const int current = view->currentRow();
            view->clear();
            view->addItems(*items);
            view->setCurrentRow(std::min(current, int(view->count()) - 1));
        }
    }
    // Tab pages are named; their captions are the tabs'.
    for (QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
        // The tab's text belongs to the tab widget and not to the page, so applyCaption cannot set
        // it through the page object.
        for (int i = 0; i < tabs->count(); ++i) {
            const QString name = tabs->widget(i)->objectName();
            if (name.isEmpty())
                continue;
            if (const std::optional<QString> caption = file.Caption(section, name))
                tabs->setTabText(i, *caption);
        }
    }
}

DialogLanguage::DialogLanguage(QWidget &owner)
    : m_owner(&owner)
{
    // On the application object the filter sees the events of all its widgets, which is why
    // eventFilter narrows them down. The application must exist from here until the destructor has
    // run.
    qApp->installEventFilter(this);
}

DialogLanguage::~DialogLanguage()
{
    qApp->removeEventFilter(this);
}

bool DialogLanguage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show || !m_file || !watched->isWidgetType())
        return false;
    // The isWidgetType test above makes this cast valid. The owner test below goes through
    // window(), so a dialog whose parent is a widget inside the owner counts too.
    auto *window = static_cast<QWidget *>(watched);
    // Only the owner's own windows: another main window keeps its language.
    if (!window->isWindow() || !window->parentWidget() || !m_owner
        || window->parentWidget()->window() != m_owner.data())
        return false;
    if (LanguageFileWindows().contains(window->objectName()))
        ApplyLanguageFile(*window, *m_file);
    // False on each path lets the show event go on to the window.
    return false;
}

} // namespace kinsheet
