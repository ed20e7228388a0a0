// The main window.
#include "main_form.h"

#include "command_icons.h"
#include "customise_button_bar_dialog.h"

#include "base/message_presenter.h"
#include "settings/language.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QSysInfo>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace kinsheet {

namespace {

// Builds the main window, runs its commands and carries it from start-up to closing. The
// constructor works with default options and creates the menus, the bars and the drawing area; the
// saved options are read when that area's first paint event queues runStartup. A triggered action
// finds its handler in m_handlers by command number, and SetCommandHandler fills that table. While
// m_busy is set, commands are dropped and closing only asks for an abort. Changes mark the chart
// modified, which makes closeEvent ask about saving before it writes the options back.
const QString kProductName = QStringLiteral("Kinsheet");
// QStringLiteral accepts only a string literal, so KINSHEET_VERSION has to be defined with its
// quotes.
const QString kFullVersion = QStringLiteral(KINSHEET_VERSION);

// Message boxes of the window's own, for when no other presenter is given.
class BoxPresenter final : public MessagePresenter
{
public:
    explicit BoxPresenter(QWidget *parent) : m_parent(parent) { }
    // Blocks until the box is answered and translates Qt's button into a Result code. The unnamed
    // number is ignored.
    int ShowHelpMessage(const QString &message, const QString &moreInformation, const QString &whatToDo,
                        int, int buttons, int kind) override
    {
        QMessageBox box(m_parent);
        box.setWindowTitle(kProductName);
        // replace works in place, so it runs on a copy of the const message.
        box.setText(QString(message).replace(QLatin1String("\r\n"), QLatin1String("\n")));
        QString more = moreInformation;
        // The blank line is put in only between two texts: "A" and "B" give "A", an empty line and
        // "B", while "B" alone stays "B".
        if (!whatToDo.isEmpty())
            more += (more.isEmpty() ? QString() : QStringLiteral("\n\n")) + whatToDo;
        box.setInformativeText(more);
        box.setIcon(kind == MsgError ? QMessageBox::Critical
                        : kind == MsgWarning ? QMessageBox::Warning
                        : kind == MsgConfirm ? QMessageBox::Question
                                             : QMessageBox::Information);
        // buttons is a set of bits, so each one is tested by itself; PromptToSave passes three at
        // once.
        QMessageBox::StandardButtons b;
        if (buttons & BtnYes)
            b |= QMessageBox::Yes;
        if (buttons & BtnNo)
            b |= QMessageBox::No;
        if (buttons & BtnOk)
            b |= QMessageBox::Ok;
        if (buttons & BtnCancel)
            b |= QMessageBox::Cancel;
        // Without a known bit the box gets an OK button, so that there is still something to
        // answer it with.
        box.setStandardButtons(b ? b : QMessageBox::Ok);
        switch (box.exec()) {
        case QMessageBox::Yes: return ResultYes;
        case QMessageBox::No: return ResultNo;
        case QMessageBox::Cancel: return ResultCancel;
        default: return ResultOk;
        }
    }

private:
    QWidget *m_parent;
};

// The window's own way to ask about grid spacing, with a check box for not being asked again.
class BoxGridQuestion final : public GridQuestion
{
public:
    explicit BoxGridQuestion(QWidget *parent) : m_parent(parent) { }
    int AskGridSpacing(const QString &question, const QString &option, bool &dontAskAgain) override
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), question,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, m_parent);
        // The check box belongs to the box on the stack and goes with it, so its state has to be
        // read before the method returns.
        auto *check = new QCheckBox(option, &box);
        box.setCheckBox(check);
        const int answer = box.exec();
        // The tick is reported whatever the answer, Cancel included; the caller decides whether it
        // counts.
        dontAskAgain = check->isChecked();
        // What is neither Yes nor No, such as leaving with Esc, becomes ResultCancel.
        return answer == QMessageBox::Yes ? ResultYes : answer == QMessageBox::No ? ResultNo : ResultCancel;
    }

private:
    QWidget *m_parent;
};

// A blank white widget that fills the centre of the window when no drawing area factory is given.
class PlaceholderArea final : public QWidget
{
public:
    explicit PlaceholderArea(QWidget *parent) : QWidget(parent)
    {
        // A plain child widget does not paint its own background; without this the white set in
        // the palette would not show.
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        setObjectName(QStringLiteral("DrawingArea"));
    }
};

// Converts to edges that lie one past the last pixel. QRect::right() is left + width - 1, so a
// screen 1920 wide starting at 0 would give 1919; the sum gives 1920.
TRect toRect(const QRect &r)
{
    return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}


} // namespace

QWidget *CreatePlaceholderDrawingArea(TMainForm &form)
{
    return new PlaceholderArea(&form);
}

// The order of the steps matters: the presenter, secret store and default options come first, then
// the actions, then the bars and handlers that look those actions up, and last the drawing area.
TMainForm::TMainForm(ProgramFolders folders, QStringList arguments, const DrawingAreaFactory &drawingArea,
                     QWidget *parent)
    : QMainWindow(parent), m_folders(std::move(folders)), m_arguments(std::move(arguments))
{
    setObjectName(QStringLiteral("MainForm"));
    m_ownPresenter = std::make_unique<BoxPresenter>(this);
    m_presenter = m_ownPresenter.get();
    m_ownSecrets = std::make_unique<KeychainSecretStore>();
    // Set before the first optionsContext() below, which hands this pointer on.
    m_secrets = m_ownSecrets.get();
    m_ownGrid = std::make_unique<BoxGridQuestion>(this);

    // Editor state: pointer tool, not busy, not modified, zoom 1, origin 0,0, nothing selected.
    m_ctx.selection = &m_selection;
    m_ctx.Layouter = &m_layouter;
    {
        const OptionsContext ctx = optionsContext();
        m_options = DefaultOptions(ctx);
    }
    // The papers and the document's settings are derived from the options, so runStartup derives
    // them again once the real options are loaded.
    m_papers = PapersOf(m_options);
    m_doc.Settings = m_options.FileSettings;
    m_previousImport = SetPrevImport(QString(), ChartKind::Descendant, m_tables);

    createMenus();
    createButtonBar();
    createStatusBar();
    connectOwnCommands();

    // The factory receives a window whose menus, bars and own handlers already exist, so it may
    // use them. An empty factory leads to the placeholder.
    m_drawingArea = drawingArea ? drawingArea(*this) : CreatePlaceholderDrawingArea(*this);
    setCentralWidget(m_drawingArea);
    // Lets eventFilter see the area's first paint event, which sets off the rest of the start-up.
    m_drawingArea->installEventFilter(this);
    setAcceptDrops(true);

    // Passing this as the context ends the connection when the window is destroyed.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { UpdateCommands(); });
    // Only the placement is read this early, because the window needs it before it is shown.
    readPlacement();
    updateCaption();
    UpdateCommands();
}

TMainForm::~TMainForm()
{
    m_closing = true;
    qApp->removeEventFilter(this);
    // Done in the body, while the document and the other members still exist.
    m_selection.DeselectAll();
}

// Null goes back to the window's own boxes. A presenter passed in is not owned and has to outlive
// its use here.
void TMainForm::SetPresenter(MessagePresenter *presenter)
{
    m_presenter = presenter ? presenter : m_ownPresenter.get();
}

// Follows the same rule as SetPresenter. The options loaded at start-up use the store set by then,
// so a replacement for them must arrive before the first paint.
void TMainForm::SetSecretStore(SecretStore *store)
{
    m_secrets = store ? store : m_ownSecrets.get();
}

// Hands out pointers into the window, valid only as long as it lives. The presenter is the one set
// at the time of the call; a later SetPresenter does not reach an environment already handed out.
ChartEnvironment TMainForm::Environment()
{
    ChartEnvironment env;
    env.ctx = &m_ctx;
    env.presenter = m_presenter;
    env.tables = &m_tables;
    env.busy = this;
    env.papers = &m_papers;
    return env;
}

ScreenMetrics TMainForm::screenMetrics() const
{
    ScreenMetrics m;
    // Falls back to the primary screen; with no screen at all the metrics keep their default
    // values.
    if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
        // virtualGeometry spans the screens that form one desktop, availableGeometry this screen
        // without panels and task bars.
        m.Desktop = toRect(screen->virtualGeometry());
        m.WorkArea = toRect(screen->availableGeometry());
    }
    return m;
}

// Made afresh for each use, so that it carries the current screen metrics and secret store.
OptionsContext TMainForm::optionsContext()
{
    return OptionsContext {m_tables, m_folders, screenMetrics(), m_secrets};
}

// --- menus, button bar, status bar ---

void TMainForm::createMenus()
{
    for (const MenuInfo &m : MenuTable()) {
        // A submenu is created without a place; addSubmenuAfter puts it into its parent menu while
        // the commands are added.
        QMenu *menu = m.Submenu ? new QMenu(QString::fromUtf8(m.Caption), this)
                                : menuBar()->addMenu(QString::fromUtf8(m.Caption));
        menu->setObjectName(QString::fromUtf8(m.Name));
        m_menus[size_t(m.Id)] = menu;
        if (!m.Submenu) {
            // Opening a menu during a long operation asks to abort it.
            connect(menu, &QMenu::aboutToShow, this, [this] {
                if (m_busy)
                    RequestAbort();
            });
        }
    }
    m_tools = new QActionGroup(this);
    // Checking one tool unchecks the one before, which ChooseTool relies on.
    m_tools->setExclusive(true);
    // Submenus go in after the command listed before them.
    auto addSubmenuAfter = [this](Command after, MenuId sub) {
        // addMenu appends at the end, so the position is right only when this is called straight
        // after the named command was added and before the next table row.
        QMenu *parent = m_menus[size_t(InfoOf(after).Menu)];
        parent->addMenu(m_menus[size_t(sub)]);
    };
    for (const CommandInfo &c : CommandTable()) {
        auto *action = new QAction(QString::fromUtf8(c.Caption), this);
        action->setObjectName(QString::fromUtf8(c.Name));
        const QString hint = QString::fromUtf8(c.Hint);
        action->setToolTip(hint);
        action->setStatusTip(hint);
        action->setCheckable(c.Checkable);
        action->setIcon(CommandIcon(c.Id));
        // A picture in the menu would take the place of the check mark.
        action->setIconVisibleInMenu(!c.Checkable);
        // Tests the first character, so a command without a key needs an empty string here, not
        // null.
        if (*c.Shortcut)
            action->setShortcut(QKeySequence(QString::fromUtf8(c.Shortcut)));
        m_actions[size_t(c.Id)] = action;
        QMenu *menu = m_menus[size_t(c.Menu)];
        if (c.SeparatorBefore)
            menu->addSeparator();
        menu->addAction(action);
        if (c.Menu == MenuId::Tools)
            m_tools->addAction(action);
        // The lambda keeps its own copy of the number instead of a reference to the loop's row.
        const Command id = c.Id;
        // triggered is sent for a click, a key or trigger(), but not for setChecked(). Code that
        // only brings a check mark up to date therefore never runs the handler. For a checkable
        // action the mark has already changed when the handler runs, so isChecked() gives the new
        // state.
        connect(action, &QAction::triggered, this, [this, id] {
            if (m_busy || !m_handlers[size_t(id)])
                return;
            // A paste still in progress is completed first, so that the command works on its
            // result.
            finishPendingPaste();
            // No exception may cross the event loop; a command that ran out of memory ends
            // with the message, and the program and the open chart go on.
            try {
                m_handlers[size_t(id)]();
            } catch (const std::bad_alloc &) {
                ShowNotEnoughMemory(*m_presenter, m_tables, QStringLiteral("finish the command"));
            }
        });
        if (c.Id == Command::SaveAs)
            addSubmenuAfter(Command::SaveAs, MenuId::Import);
        if (c.Id == Command::LinkedDatabases)
            addSubmenuAfter(Command::LinkedDatabases, MenuId::Export);
        if (c.Id == Command::Font)
            addSubmenuAfter(Command::Font, MenuId::TextAlign);
        if (c.Id == Command::LineStyle)
            addSubmenuAfter(Command::LineStyle, MenuId::Pattern);
    }
    // The second keys of the clipboard commands.
    Action(Command::Copy)->setShortcuts({QKeySequence(QStringLiteral("Ctrl+C")), QKeySequence(QStringLiteral("Ctrl+Ins"))});
    // setShortcuts replaces the keys set from the table; the first in the list is the one the menu
    // shows.
    Action(Command::Paste)->setShortcuts({QKeySequence(QStringLiteral("Ctrl+V")), QKeySequence(QStringLiteral("Shift+Ins"))});
    Action(Command::Cut)->setShortcuts({QKeySequence(QStringLiteral("Ctrl+X")), QKeySequence(QStringLiteral("Shift+Del"))});
    // The keys every desktop program answers, beside the program's own.
    auto addKeys = [this](Command c, std::initializer_list<const char *> keys) {
        // Starts from the keys already there, since setShortcuts would otherwise drop them.
        QList<QKeySequence> all = Action(c)->shortcuts();
        for (const char *k : keys)
            all << QKeySequence(QString::fromLatin1(k));
        Action(c)->setShortcuts(all);
    };
    addKeys(Command::Undo, {"Ctrl+Z"});
    addKeys(Command::Redo, {"Ctrl+Shift+Z", "Ctrl+Y"});
    addKeys(Command::Save, {"Ctrl+S"});
    addKeys(Command::Print, {"Ctrl+P"});
    addKeys(Command::Exit, {"Ctrl+Q"});
    Action(Command::ToolPointer)->setChecked(true);
    // The recent files follow a separator at the end of the File menu, hidden while there are none.
    m_recentSeparator = m_menus[size_t(MenuId::File)]->addSeparator();
    m_recentSeparator->setVisible(false);
}

void TMainForm::finishPendingPaste()
{
    if (m_hooks.FinishPasting)
        m_hooks.FinishPasting();
}

void TMainForm::createButtonBar()
{
    ButtonBarHooks hooks;
    hooks.Action = [this](Command c) { return Action(c); };
    // Without a hook for single pages the Preferences command runs instead, and the page number is
    // lost.
    hooks.PreferencesPage = [this](int page) {
        if (m_hooks.ShowPreferencesPage)
            m_hooks.ShowPreferencesPage(page);
        else
            Action(Command::Preferences)->trigger();
    };
    m_buttonBar = new TButtonBar(std::move(hooks), this);
    m_buttonBar->ApplyLayout(m_options.ButtonBar);
    // Connected after the first ApplyLayout, so later changes by the user are copied into
    // m_options, from where closing saves them.
    connect(m_buttonBar, &TButtonBar::layoutChanged, this,
            [this] { m_options.ButtonBar = m_buttonBar->Layout(); });
}

void TMainForm::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setSizeGripEnabled(true);
    // Minimum width and starting text of each panel, from left to right.
    const std::array<std::pair<int, const char *>, 5> panels = {{
        {150, " X:0  Y:0"}, {80, "Zoom:100%"}, {120, "Selected:0"}, {200, ""}, {50, ""}}};
    for (size_t i = 0; i < panels.size(); ++i) {
        auto *label = new QLabel(QString::fromUtf8(panels[i].second), bar);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        label->setMinimumWidth(panels[i].first);
        m_panels[i] = label;
        if (i == 3) {
            // The progress panel holds the abort button at its left and the bar right of it.
            m_progressPanel = label;
            auto *layout = new QHBoxLayout(label);
            layout->setContentsMargins(0, 0, 3, 0);
            layout->setSpacing(0);
            m_abortButton = new QToolButton(label);
            m_abortButton->setObjectName(QStringLiteral("AbortButton"));
            m_abortButton->setText(QStringLiteral("X"));
            m_abortButton->setToolTip(QStringLiteral("Abort"));
            // The enabled state also serves as a flag: eventFilter and keyPressEvent let Esc abort
            // only while this button is enabled.
            m_abortButton->setEnabled(false);
            const int h = std::max(bar->fontMetrics().height() + 4, 16);
            // Multiplying first keeps the ratio in whole numbers: a height of 20 gives 480 / 15 =
            // 32, whereas 24 / 15 on its own would be 1.
            m_abortButton->setFixedSize(h * 24 / 15, h);
            m_progress = new QProgressBar(label);
            m_progress->setObjectName(QStringLiteral("ProgressBar"));
            m_progress->setTextVisible(false);
            m_progress->setRange(0, 100);
            m_progress->setValue(0);
            m_progress->setMinimumWidth(1);
            layout->addWidget(m_abortButton);
            layout->addWidget(m_progress, 1);
            connect(m_abortButton, &QToolButton::clicked, this, [this] { RequestAbort(); });
            bar->addWidget(label, 0);
        } else {
            // Only the last panel stretches, so it takes the spare width and the others stay in
            // place.
            bar->addWidget(label, i == 4 ? 1 : 0);
        }
    }
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this, [this, bar](const QPoint &at) {
        QMenu menu(this);
        QAction *hide = menu.addAction(QStringLiteral("&Hide"));
        // exec returns null when the menu is dismissed. Triggering the command rather than hiding
        // the bar directly keeps its check mark and the stored option in step.
        if (menu.exec(bar->mapToGlobal(at)) == hide)
            Action(Command::StatusBar)->trigger();
    });
}

void TMainForm::connectOwnCommands()
{
    using C = Command;
    SetCommandHandler(C::New, [this] { newChart(); });
    SetCommandHandler(C::Open, [this] { openWithDialog(); });
    SetCommandHandler(C::Save, [this] { saveChart(); });
    SetCommandHandler(C::SaveAs, [this] {
        // A chart that has a file is offered its own name, a new one the start folder.
        const QString suggested = m_currentFileName.isEmpty()
            ? DialogStartFolder(m_options.Prefs.ChartFolder, m_folders.UserDocuments)
            : m_currentFileName;
        const QString path = askChartPath(suggested);
        if (!path.isEmpty())
            SaveChartAs(path);
    });
    SetCommandHandler(C::Exit, [this] { close(); });
    SetCommandHandler(C::Undo, [this] {
        // The chart counts as modified only if something was undone, but the commands are
        // refreshed either way.
        if (m_doc.Undo(&m_selection)) {
            MarkModified();
            InvalidateDrawingArea();
        }
        UpdateCommands();
    });
    SetCommandHandler(C::Redo, [this] {
        if (m_doc.Redo(&m_selection)) {
            MarkModified();
            InvalidateDrawingArea();
        }
        UpdateCommands();
    });
    for (int i = 0; i < 9; ++i) {
        // Relies on the nine tool commands following one another in Command, starting with
        // ToolPointer. Each lambda captures its own tool.
        const Command tool = Command(int(C::ToolPointer) + i);
        SetCommandHandler(tool, [this, tool] { ChooseTool(ToolNumber(tool)); });
    }
    SetCommandHandler(C::DisplayPageBreaks, [this] {
        m_options.Prefs.PageBreaks = Action(C::DisplayPageBreaks)->isChecked();
        // Pages are selected on the breaks shown.
        if (!m_options.Prefs.PageBreaks && m_currentTool == ToolNumber(C::ToolSelectPages))
            ChooseTool(ToolNumber(C::ToolPointer));
        UpdateCommands();
        InvalidateDrawingArea();
    });
    Action(C::StatusBar)->setChecked(true);
    Action(C::ButtonBar)->setChecked(true);
    SetCommandHandler(C::StatusBar, [this] {
        statusBar()->setVisible(Action(C::StatusBar)->isChecked());
        m_options.ToolWindows.StatusBarShown = statusBar()->isVisible();
    });
    SetCommandHandler(C::ButtonBar, [this] {
        m_buttonBar->setVisible(Action(C::ButtonBar)->isChecked());
        m_options.ToolWindows.ToolBarShown = m_buttonBar->isVisible();
    });
    SetCommandHandler(C::CustomiseButtonBar, [this] {
        RunCustomiseButtonBarDialog(*m_buttonBar, m_tables.UiText(6), m_hooks.ShowHelpTopic, this);
    });
    SetCommandHandler(C::About, [this] { showAbout(); });
}

// Replaces the handler set before. An empty function takes it away, and triggering the command
// then does nothing.
void TMainForm::SetCommandHandler(Command command, std::function<void()> handler)
{
    m_handlers[size_t(command)] = std::move(handler);
    applyAvailability();
}

void TMainForm::ChooseTool(int toolNumber)
{
    // Text being edited is finished before the tool changes.
    if (m_hooks.FinishEditingText)
        m_hooks.FinishEditingText(false);
    // Numbers outside 0 to 8 fall back to 0, so 9 selects tool 0.
    if (toolNumber < 0 || toolNumber > 8)
        toolNumber = 0;
    m_currentTool = toolNumber;
    // Moves the mark in the exclusive group without sending triggered, so this does not call
    // ChooseTool again.
    Action(ToolCommand(toolNumber))->setChecked(true);
    Q_EMIT toolChanged(toolNumber);
}

void TMainForm::showAbout()
{
    // kernelType and WordSize are joined without a space, as in " (LINUX64bit build)".
    const QString build = QStringLiteral(" (%1%2bit build)")
                                  .arg(QSysInfo::kernelType().toUpper())
                                  .arg(QSysInfo::WordSize);
    // Turns a caption such as "&About..." into "About". chopped(3) counts on three separate dots
    // at the end; a single ellipsis character would cost two letters of the word.
    QMessageBox::about(this, Action(Command::About)->text().remove(QLatin1Char('&')).chopped(3),
                       kProductName + QStringLiteral("\nVersion ") + kFullVersion + build);
}

// --- placement ---

void TMainForm::readPlacement()
{
    const IniFile ini(m_folders.OptionsFile);
    const MainWindowPlacement p = ReadMainWindow(ini, screenMetrics());
    m_options.Window = p;
    // Kept for ShowAsPlaced; the normal size is set all the same, so that the window has one to
    // return to.
    m_startMaximized = p.Maximized;
    // A missing or tiny saved size, say 0 by 0, becomes 200 by 150.
    resize(std::max(p.Width, 200), std::max(p.Height, 150));
    move(p.Left, p.Top);
}

void TMainForm::ShowAsPlaced()
{
    if (m_startMaximized)
        showMaximized();
    else
        show();
}

// --- start-up at the first paint ---

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_drawingArea && event->type() == QEvent::Paint && !m_startupDone) {
        // The rest of the start-up runs once the paint has returned (it may show dialogs, which
        // must not run inside a paint), and the area is drawn only after it.
        if (!m_startupQueued) {
            // Further paint events may arrive before the queued call runs; the flag keeps them
            // from queuing it again.
            m_startupQueued = true;
            QMetaObject::invokeMethod(this, &TMainForm::runStartup, Qt::QueuedConnection);
        }
        return true;
    }
    if (m_busy && m_abortButton->isEnabled()
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease
            || event->type() == QEvent::ShortcutOverride || event->type() == QEvent::Shortcut)) {
        // While an operation can be aborted every key is swallowed; Esc aborts.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            RequestAbort();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::runStartup()
{
    if (m_startupDone)
        return;
    // Set before the work starts, because the message boxes below run event loops of their own
    // through which this could be entered again.
    m_startupDone = true;
    // Options: the user's file, at a first start the shared one; the default import profile.
    {
        // The options are read with the tables of the language the run starts in.
        m_tables.LoadMessageTables(LanguageAtStart(m_folders));
        const OptionsContext ctx = optionsContext();
        // Kept beyond start-up: writeOptionsAtClose passes it to the saving and takes a null
        // pointer as a sign that nothing was read.
        m_loaded = std::make_unique<LoadedOptions>(LoadOptionsAtStart(ctx));
        m_options = m_loaded->options;
        for (const QString &notice : m_loaded->notices)
            m_presenter->ShowHelpMessage(notice, QString(), QString(), 0, BtnOk, MsgWarning);
    }
    // A choice made through SetSplashShown before start-up wins over the value just loaded.
    if (m_splashChoice)
        m_options.Prefs.Splash = *m_splashChoice;
    m_papers = PapersOf(m_options);
    m_doc.Settings = m_options.FileSettings;
    m_doc.History().SetUndoLevels(m_options.Prefs.UndoLevels);
    m_recentFiles = RecentFileList(m_options.RecentFiles);
    RefreshFileMenu();
    statusBar()->setVisible(m_options.ToolWindows.StatusBarShown);
    // setChecked runs no handler, so the bar's visibility is set separately above.
    Action(Command::StatusBar)->setChecked(m_options.ToolWindows.StatusBarShown);
    m_buttonBar->ApplyLayout(m_options.ButtonBar);
    m_buttonBar->setVisible(m_options.ToolWindows.ToolBarShown);
    Action(Command::ButtonBar)->setChecked(m_options.ToolWindows.ToolBarShown);
    Action(Command::DisplayPageBreaks)->setChecked(m_options.Prefs.PageBreaks);
    setFocus();
    applyLanguageTexts();
    MarkUnmodified();
    // Comes after the options, papers and undo levels are in place, and after MarkUnmodified,
    // which would otherwise wipe out a modified state left by the arguments.
    ProcessCommandLine(m_arguments);
    UpdateCommands();
    // Paint events were swallowed until now, so the area has to be asked to draw itself.
    if (m_drawingArea)
        m_drawingArea->update();
    Q_EMIT startupFinished();
}

// Before start-up the choice is only remembered, since loading replaces m_options; afterwards it
// is also written there at once.
void TMainForm::SetSplashShown(bool shown)
{
    m_splashChoice = shown;
    if (m_startupDone)
        m_options.Prefs.Splash = shown;
}

// --- modified state and caption ---

void TMainForm::updateCaption()
{
    setWindowTitle(kProductName + QStringLiteral(" - ")
                   + (m_currentFileName.isEmpty() ? m_tables.UiText(92) : m_currentFileName));
}

void TMainForm::MarkModified()
{
    m_modified = true;
    // A new change cancels an earlier confirmation, so closeEvent asks again.
    m_saveConfirmed = false;
    applyAvailability();
}

void TMainForm::MarkUnmodified()
{
    m_modified = false;
    updateCaption();
    applyAvailability();
}

// Returns true when the caller may drop the chart: it is unmodified, it was saved, or the user
// answered No. Cancel and a failed save return false.
bool TMainForm::PromptToSave()
{
    // Comes before the test of m_modified, because finishing the edit can itself change the chart.
    if (m_hooks.FinishEditingText)
        m_hooks.FinishEditingText(false);
    if (!m_modified)
        return true;
    const int answer = ShowMessageSlot(*m_presenter, m_tables, 2, {}, {}, BtnYes | BtnNo | BtnCancel, MsgConfirm);
    if (answer == ResultYes)
        return saveChart(); // a chart that could not be saved is not discarded
    return answer == ResultNo;
}

void TMainForm::InvalidateDrawingArea()
{
    if (m_drawingArea)
        m_drawingArea->update();
    Q_EMIT drawingInvalidated();
}

// --- keys ---

void TMainForm::keyPressEvent(QKeyEvent *event)
{
    // During an operation no key reaches the window's normal handling; Esc asks for an abort if
    // one is possible.
    if (m_busy) {
        if (event->key() == Qt::Key_Escape && m_abortButton->isEnabled())
            RequestAbort();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// --- closing ---

void TMainForm::closeEvent(QCloseEvent *event)
{
    if (m_busy) {
        // The operation still runs on this window: ask it to stop, and close afterwards.
        RequestAbort();
        event->ignore();
        return;
    }
    // Runs before m_saveConfirmed is read, since a change made by finishing the edit clears that
    // flag through MarkModified.
    if (m_hooks.FinishEditingText)
        m_hooks.FinishEditingText(false);
    if (!m_saveConfirmed && !PromptToSave()) {
        event->ignore();
        return;
    }
    m_closing = true;
    // The result is not used: if writing fails the user sees the message and the window closes all
    // the same.
    writeOptionsAtClose();
    event->accept();
}

bool TMainForm::writeOptionsAtClose()
{
    // Options that were never read are not written over the user's file.
    if (!m_loaded)
        return false;
    MainWindowPlacement &w = m_options.Window;
    w.Maximized = isMaximized();
    // A maximised or minimised window keeps the last normal placement in the options instead of
    // storing the screen-filling size. pos() includes the frame and width() does not, which
    // matches move() and resize() in readPlacement.
    if (!isMaximized() && !isMinimized()) {
        w.Left = pos().x();
        w.Top = pos().y();
        w.Width = width();
        w.Height = height();
    }
    // m_recentFiles is the working list, so it is copied back before saving.
    m_options.RecentFiles = m_recentFiles.Files();
    QString error;
    if (SaveOptionsAtClose(*m_loaded, m_options, optionsContext(), &error))
        return true;
    ShowMessageSlot(*m_presenter, m_tables, 62, {error}, {}, BtnOk, MsgError);
    return false;
}

} // namespace kinsheet
