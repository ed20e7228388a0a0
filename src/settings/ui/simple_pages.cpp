// The "General" and "File settings" pages.
#include "simple_pages.h"

#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "preferences_widgets.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kinsheet {

namespace {

// Builds two pages whose controls write straight into the settings they show, so nothing has to be
// gathered later. One edits the program preferences; the other edits the settings of the chart
// held in m_ctx.state and copies them into the options only after its save command succeeds. Bind
// keeps the check boxes and the number box in step, while the language, folder and selected pages
// are plain labels that must be rewritten after a change. For the language and the folder, a hook
// given by the window takes the place of Qt's dialog.
constexpr int kMsgFileSettingsSaved = 57;

} // namespace

GeneralPage::GeneralPage(PreferencesContext &context, QWidget *parent)
    : PreferencesPageBase(context, parent)
{
    Preferences &p = options().Prefs;
    auto nothing = [] {};
    auto *form = new QFormLayout(this);
    // The reference member lets one loop bind different preferences: a row refers to the bool
    // itself, not to a copy of its value.
    struct CheckRow
    {
        const char *caption, *name;
        bool &setting;
    };
    const CheckRow rows[] = {
        {"Show hints", "hints", p.Hints},
        {"Check for program updates automatically", "updates", p.Updates},
        {"Query grid spacing on import", "adjustGrid", p.AdjustGrid},
        {"Warn of clearing folder in \"Prepare to send\"", "clearPrepare", p.ClearPrepare},
        {"Show splash logo", "splash", p.Splash},
        {"Snap handles to cursor", "handleSnap", p.HandleSnap},
    };
    for (const CheckRow &row : rows) {
        auto *check = NamedCheck(QString::fromUtf8(row.caption), row.setting,
                                 QString::fromLatin1(row.name));
        // Bind captures the preference behind the reference, so the check box keeps working after
        // rows has gone out of scope.
        Bind(check, row.setting, nothing);
        form->addRow(check);
    }
    auto *undo = BoundedSpin(0, 9999, p.UndoLevels, QStringLiteral("undoLevels"));
    Bind(undo, p.UndoLevels, nothing);
    form->addRow(NamedLabel(QStringLiteral("Undo levels"), QStringLiteral("undoLevelsLabel"), undo),
                 undo);
    auto *clearUndo = NamedCheck(QStringLiteral("Save clears undo history"), p.ClearUndo,
                                 QStringLiteral("clearUndo"));
    Bind(clearUndo, p.ClearUndo, nothing);
    form->addRow(clearUndo);

    auto *languageRow = new QHBoxLayout;
    auto *language = NamedButton(QStringLiteral("&Language..."), QStringLiteral("language"));
    m_language = new QLabel;
    m_language->setObjectName(QStringLiteral("languageName"));
    languageRow->addWidget(language);
    languageRow->addWidget(m_language, 1);
    form->addRow(languageRow);
    connect(language, &QPushButton::clicked, this, &GeneralPage::chooseLanguage);
    showLanguage();
}

// A language code that is in none of the pairs leaves the label blank.
void GeneralPage::showLanguage()
{
    const int code = options().Prefs.Language;
    QString name;
    for (const auto &[c, n] : m_ctx.hooks.language.languages)
        if (c == code)
            name = n;
    m_language->setText(name);
}

// The window's own chooser comes first; otherwise Qt's dialog offers the names. While chosen is
// unset, as after Cancel in Qt's dialog, neither the preference nor the label changes.
void GeneralPage::chooseLanguage()
{
    const LanguageChoice &choice = m_ctx.hooks.language;
    const int current = options().Prefs.Language;
    std::optional<int> chosen;
    if (choice.choose) {
        chosen = choice.choose(this, current);
    } else {
        QStringList names;
        // The row to preselect. A current code that isn't in the list leaves it at 0, the first
        // name.
        int at = 0;
        for (const auto &[code, name] : choice.languages) {
            if (code == current)
                at = int(names.size());
            names << name;
        }
        if (names.isEmpty())
            return;
        bool ok = false;
        const QString name = QInputDialog::getItem(
            this, QStringLiteral("Language"), QStringLiteral("Language"), names, at, false, &ok);
        // names was filled in the order of choice.languages, so a position in one is a position in
        // the other. The dialog's list isn't editable, so the answer is one of the names: picking
        // the third gives index 2 and the code in languages[2].
        if (ok)
            chosen = choice.languages[size_t(names.indexOf(name))].first;
    }
    if (chosen) {
        options().Prefs.Language = *chosen;
        showLanguage();
    }
}

FileSettingsPage::FileSettingsPage(PreferencesContext &context, QWidget *parent)
    : PreferencesPageBase(context, parent)
{
    ChartSettings &chart = m_ctx.state.chart;
    auto *column = new QVBoxLayout(this);
    auto *about = NamedLabel(
        QStringLiteral(
            "These settings are stored in each chart file: the page setup and footer, the paper, "
            "the grid spacing, the full-sized image folder, automatic update of linked text and "
            "the selected pages. \"Save settings\" makes the settings of the chart open now the "
            "defaults for new charts."),
        QStringLiteral("fileSettingsNote"));
    about->setWordWrap(true);
    column->addWidget(about);
    auto *update = NamedCheck(QStringLiteral("&Auto-update text"), chart.AutoUpdateText,
                              QStringLiteral("autoUpdate"));
    // This changes the open chart's settings at once; the save button below concerns the defaults
    // for new charts.
    Bind(update, chart.AutoUpdateText, [] {});
    column->addWidget(update);

    auto *images
        = NamedGroup(QStringLiteral("Full-sized image folder"), QStringLiteral("imagesGroup"));
    auto *imageRow = new QHBoxLayout(images);
    m_folder = new QLabel(chart.ImageFolder);
    m_folder->setObjectName(QStringLiteral("imageFolder"));
    auto *browse = NamedButton(QStringLiteral("&Browse..."), QStringLiteral("browseImages"));
    connect(browse, &QPushButton::clicked, this, [this] {
        // Fetched again at each click, because the constructor's local reference is gone by then
        // and the lambda captures only the page.
        ChartSettings &chart = m_ctx.state.chart;
        const QString folder = m_ctx.hooks.chooseFolder
            ? m_ctx.hooks.chooseFolder(this, chart.ImageFolder)
            : QFileDialog::getExistingDirectory(this, QString(), chart.ImageFolder);
        // An empty result, as from a cancelled Qt dialog, keeps the folder in use.
        if (!folder.isEmpty()) {
            chart.ImageFolder = folder;
            m_folder->setText(folder);
        }
    });
    imageRow->addWidget(m_folder, 1);
    imageRow->addWidget(browse);
    column->addWidget(images);

    auto *pages = NamedGroup(QStringLiteral("Selected pages"), QStringLiteral("pagesGroup"));
    auto *pageRow = new QHBoxLayout(pages);
    m_pages = new QLabel;
    m_pages->setObjectName(QStringLiteral("selectedPages"));
    auto *clear = NamedButton(QStringLiteral("C&lear"), QStringLiteral("clearPages"));
    connect(clear, &QPushButton::clicked, this, [this] {
        ChartSettings &chart = m_ctx.state.chart;
        // All four bounds go to -1 together, though showPages tests only the left one to see that
        // no pages are selected.
        chart.SelPageLeft = chart.SelPageTop = chart.SelPageRight = chart.SelPageBottom = -1;
        showPages();
    });
    pageRow->addWidget(m_pages, 1);
    pageRow->addWidget(clear);
    column->addWidget(pages);
    showPages();

    auto *save = NamedButton(QStringLiteral("&Save settings"), QStringLiteral("saveFileSettings"));
    // The click handler calls this hook without testing it, so the button must stay off when there
    // is none.
    save->setEnabled(bool(m_ctx.hooks.saveDefaultFileSettings));
    connect(save, &QPushButton::clicked, this, [this] {
        if (m_ctx.hooks.saveDefaultFileSettings(m_ctx.state.chart)) {
            // The options take over the chart's settings only after the hook reports success; when
            // it fails they stay as they were and no message appears.
            options().FileSettings = m_ctx.state.chart;
            ShowMessageSlot(m_ctx.presenter, m_ctx.tables, kMsgFileSettingsSaved, {}, {}, BtnOk,
                            MsgInformation, PreferencesPageTopic(PreferencesPage::FileSettings));
        }
    });
    column->addWidget(save, 0, Qt::AlignLeft);
    column->addStretch(1);
}

void FileSettingsPage::showPages()
{
    const ChartSettings &c = m_ctx.state.chart;
    constexpr int kNoPagesUi = 205, kPagesUi = 206;
    // Pages count from 0 in the settings and from 1 on screen: left 0, top 0, right 1, bottom 2
    // appear as 1, 1, 2 and 3. A negative left page means no selection.
    m_pages->setText(c.SelPageLeft < 0 ? m_ctx.tables.UiText(kNoPagesUi)
                                       : FormatMessage(m_ctx.tables.UiText(kPagesUi),
                                                       {QString::number(c.SelPageLeft + 1),
                                                        QString::number(c.SelPageTop + 1),
                                                        QString::number(c.SelPageRight + 1),
                                                        QString::number(c.SelPageBottom + 1)}));
}

} // namespace kinsheet
