// The message box as the user meets it: caption, icon and sound of each kind, the sections that
// open and close, the Help button's place, and the buttons of each bit set with their results.
#include "editor/messages/alert_sound.h"
#include "editor/messages/error_help_form.h"
#include "editor/messages/error_help_presenter.h"
#include "editor/messages/help_handler.h"
#include "editor/messages/help_viewer.h"
#include "settings/options.h"
#include "widget_helpers.h"

#include "base/message_tables.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <vector>

using namespace kinsheet;
using namespace kinsheet::test;

namespace {

// Tests the message box on the real form, whose child widgets are looked up by object name. Some
// tests prepare and show a TErrorHelpForm themselves; the others go through the presenter, whose
// call returns the result of the pressed button once the box is closed. For those, answerModal is
// given the clicks before the call, since the test cannot act while the box is open. The fixture's
// preferences are shared with the presenter, which takes the starting state from them and writes
// the user's choice back, while RecordingSound notes each sound instead of playing it.
class RecordingSound final : public AlertSound
{
public:
    std::vector<Sound> played;
    void Play(Sound sound) override { played.push_back(sound); }
};

struct MessageBoxTest : ::testing::Test
{
    // The order of these members matters: C++ initialises them as declared, and the presenter is
    // built last from the tables, the preferences and the sound. Declared earlier, it would be
    // handed objects that do not exist yet.
    MessageTables tables;
    RecordingSound sound;
    Preferences preferences;
    ErrorHelpPresenter presenter {nullptr, tables, preferences, nullptr, &sound};
};

const QString kWhy = QStringLiteral("The text was not there.");
const QString kWhat = QStringLiteral("Try another text.");

// Written out instead of read from the form, so a shifted layout fails the tests. As 25 x 2.2 is
// 55, "More information" starts at 164 + 55 = 219, below the edge of the collapsed box.
constexpr int CollapsedHeight = 164; // 25 x 2.2 above the top of "More information"
constexpr int ExpandedHeight = 385; // 25 x 2.4 below the bottom of "What you should do"

// Kinds 4 and -1 lie outside the four known ones: the box still opens, but with an empty caption,
// no icon and no sound. Information is the one known kind that is silent although it has an icon.
TEST_F(MessageBoxTest, EachKindHasItsCaptionIconAndSound)
{
    struct Case
    {
        int kind;
        const char *caption;
        bool icon;
        std::vector<AlertSound::Sound> sound;
    };
    const Case cases[] = {
        {MsgWarning, "Warning", true, {AlertSound::Warning}},
        {MsgError, "ERROR", true, {AlertSound::Error}},
        {MsgInformation, "Information", true, {}},
        {MsgConfirm, "Confirm", true, {AlertSound::Question}},
        {4, "", false, {}},
        {-1, "", false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        sound.played.clear();
        TErrorHelpForm box(tables, nullptr, &sound);
        box.Prepare(QStringLiteral("Message"), {}, {}, 0, BtnOk, c.kind);
        box.show();
        EXPECT_EQ(box.windowTitle(), QLatin1String(c.caption));
        EXPECT_EQ(!child<QLabel>(&box, "MessageIcon").pixmap().isNull(), c.icon);
        EXPECT_EQ(sound.played, c.sound);
        box.close();
    }
}

// The BeepButton starts from ErrorSound and its state is stored when the box closes. Here false
// gives a silent warning, the click turns it to true, and the second box then plays Error.
TEST_F(MessageBoxTest, BeepReleasedIsSilentAndTheStateIsKept)
{
    preferences.ErrorSound = false;
    answerModal<TErrorHelpForm>([](TErrorHelpForm &box) {
        EXPECT_FALSE(child<QToolButton>(&box, "BeepButton").isChecked());
        click(&box, "BeepButton"); // pressed again for the next box
        click(&box, "OKButton");
    });
    presenter.ShowHelpMessage(QStringLiteral("Careful"), {}, {}, 0, BtnOk, MsgWarning);
    EXPECT_TRUE(sound.played.empty());
    EXPECT_TRUE(preferences.ErrorSound);

    answerModal<TErrorHelpForm>([](TErrorHelpForm &box) { click(&box, "OKButton"); });
    presenter.ShowHelpMessage(QStringLiteral("Careful"), {}, {}, 0, BtnOk, MsgError);
    EXPECT_EQ(sound.played, std::vector {AlertSound::Error});
}

TEST_F(MessageBoxTest, WithoutDetailsThereIsNoToggleAndTheBoxStaysCollapsed)
{
    preferences.ErrorInfo = true;
    TErrorHelpForm box(tables, nullptr, nullptr);
    box.SetMoreInfo(true);
    box.Prepare(QStringLiteral("Saved."), {}, {}, 0, BtnOk, MsgInformation);
    box.show();
    EXPECT_FALSE(child<QToolButton>(&box, "MoreInfoButton").isVisible());
    EXPECT_FALSE(child<QGroupBox>(&box, "MoreInfoGroup").isVisible());
    EXPECT_FALSE(child<QGroupBox>(&box, "WhatToDoGroup").isVisible());
    EXPECT_EQ(box.size(), QSize(TErrorHelpForm::ClientWidth, CollapsedHeight));
    EXPECT_FALSE(child<QToolButton>(&box, "HelpButton").isVisible());
}

TEST_F(MessageBoxTest, MoreInfoOpensAndClosesBothSections)
{
    TErrorHelpForm box(tables, nullptr, nullptr);
    box.Prepare(QStringLiteral("' x ' not found."), kWhy, kWhat, 0, BtnOk, MsgInformation);
    box.show();
    auto &more = child<QGroupBox>(&box, "MoreInfoGroup");
    auto &what = child<QGroupBox>(&box, "WhatToDoGroup");
    auto &ok = child<QPushButton>(&box, "OKButton");
    ASSERT_TRUE(child<QToolButton>(&box, "MoreInfoButton").isVisible());
    EXPECT_FALSE(more.isVisible());
    EXPECT_EQ(box.height(), CollapsedHeight);
    // QRect::bottom() is y + height - 1, so staying below the box height keeps the whole button
    // inside: a button at y 130 and 34 high would end at row 163, the last one of a box 164 high.
    EXPECT_LT(ok.geometry().bottom(), box.height());

    click(&box, "MoreInfoButton");
    EXPECT_TRUE(more.isVisible());
    EXPECT_TRUE(what.isVisible());
    EXPECT_EQ(box.height(), ExpandedHeight);
    EXPECT_EQ(child<QPlainTextEdit>(&box, "MoreInfoMemo").toPlainText(), kWhy);
    EXPECT_EQ(child<QPlainTextEdit>(&box, "WhatToDoMemo").toPlainText(), kWhat);
    EXPECT_GT(ok.y(), what.geometry().bottom()) << "the buttons stay below the sections";
    EXPECT_LT(ok.geometry().bottom(), box.height());

    click(&box, "MoreInfoButton");
    EXPECT_FALSE(more.isVisible());
    EXPECT_EQ(box.height(), CollapsedHeight);
}

TEST_F(MessageBoxTest, TheMoreInfoStateComesFromAndGoesToThePreferences)
{
    preferences.ErrorInfo = true;
    answerModal<TErrorHelpForm>([](TErrorHelpForm &box) {
        EXPECT_TRUE(child<QGroupBox>(&box, "MoreInfoGroup").isVisible());
        click(&box, "MoreInfoButton");
        click(&box, "OKButton");
    });
    presenter.ShowHelpMessage(QStringLiteral("Message"), kWhy, kWhat, 0, BtnOk, MsgError);
    EXPECT_FALSE(preferences.ErrorInfo);

    // A box without details leaves the choice as it was.
    preferences.ErrorInfo = true;
    answerModal<TErrorHelpForm>([](TErrorHelpForm &box) { click(&box, "OKButton"); });
    presenter.ShowHelpMessage(QStringLiteral("Message"), {}, {}, 0, BtnOk, MsgError);
    // The sections are hidden in this box although the preference is true. Storing their
    // visibility regardless would turn the preference off.
    EXPECT_TRUE(preferences.ErrorInfo);
}

// Topic 13 shows the Help button, where topic 0 hides it. Its place depends on the details:
// without them it takes the toggle's rectangle, with them it sits below the toggle.
TEST_F(MessageBoxTest, HelpTopicPlacesTheHelpButtonAndAddsTheHint)
{
    {
        TErrorHelpForm box(tables, nullptr, nullptr);
        box.Prepare(QStringLiteral("Message"), {}, {}, 13, BtnOk, MsgWarning);
        box.show();
        auto &help = child<QToolButton>(&box, "HelpButton");
        auto &toggle = child<QToolButton>(&box, "MoreInfoButton");
        EXPECT_TRUE(help.isVisible());
        EXPECT_EQ(help.geometry(), toggle.geometry()) << "moved up to the toggle's place";
    }
    {
        TErrorHelpForm box(tables, nullptr, nullptr);
        box.Prepare(QStringLiteral("Message"), kWhy, kWhat, 13, BtnOk, MsgWarning);
        box.show();
        auto &help = child<QToolButton>(&box, "HelpButton");
        auto &toggle = child<QToolButton>(&box, "MoreInfoButton");
        EXPECT_GT(help.y(), toggle.geometry().bottom());
        EXPECT_EQ(child<QPlainTextEdit>(&box, "WhatToDoMemo").toPlainText(),
                  kWhat + QStringLiteral("\nClick on the Help button above for more details."));
    }
}

TEST_F(MessageBoxTest, HelpButtonOpensTheMessagesTopic)
{
    // The handler is declared before the box because the box uses a pointer to it and, destroyed
    // in reverse order, goes first. The macro is joined with "index.html" as adjacent literals, so
    // it has to end with its separator.
    HelpHandler help(QStringLiteral(KINSHEET_HELP_SOURCE "index.html"));
    TErrorHelpForm box(tables, &help, nullptr);
    box.Prepare(QStringLiteral("Invalid date"), kWhy, kWhat, TopicPreferencesDates, BtnOk,
                MsgWarning);
    box.show();
    click(&box, "HelpButton");
    ASSERT_NE(help.Viewer(), nullptr);
    EXPECT_TRUE(help.Viewer()->isVisible());
    EXPECT_EQ(help.Viewer()->CurrentPage(), QStringLiteral("preferences.html#dates"));
    help.CloseAll();
}

// One set of button bits and what the box makes of it. order, left and results run in parallel:
// entry i of each belongs to the same button.
struct ButtonCase
{
    int buttons;
    // A caption brings up the action button even without BtnAction, as in the "Retry" case;
    // BtnAction without a caption shows it too.
    QString actionCaption;
    std::vector<const char *> order; // the visible buttons from left to right
    // The buttons stand 91 apart around a middle one at 174. Three start at 174 - 91 = 83 and two
    // at 174 - 45.5 = 128.5, taken as 129; five would start at 174 - 182 = -8, so the box is
    // widened and they start at 16.
    std::vector<int> left; // their left edges
    // Takes the focus and is the default for Enter. It need not be the leftmost: with No and
    // Cancel it is Cancel, while No gets it when it stands alone.
    const char *focused;
    std::vector<int> results; // what each of them returns
};

TEST_F(MessageBoxTest, ButtonsOfTheBitSetAreCentredInOrderWithTheirDefaultAndResult)
{
    const ButtonCase cases[] = {
        {BtnOk, {}, {"OKButton"}, {174}, "OKButton", {ResultOk}},
        {BtnYes | BtnNo | BtnCancel,
         {},
         {"YesButton", "NoButton", "CancelButton"},
         {83, 174, 265},
         "YesButton",
         {ResultYes, ResultNo, ResultCancel}},
        {BtnCancel | BtnOk,
         {},
         {"OKButton", "CancelButton"},
         {129, 220},
         "OKButton",
         {ResultOk, ResultCancel}},
        {BtnNo | BtnCancel,
         {},
         {"NoButton", "CancelButton"},
         {129, 220},
         "CancelButton",
         {ResultNo, ResultCancel}},
        {BtnNo, {}, {"NoButton"}, {174}, "NoButton", {ResultNo}},
        {BtnOk | BtnYes | BtnNo | BtnCancel | BtnAction,
         {},
         {"OKButton", "YesButton", "NoButton", "CancelButton", "ActionButton"},
         {16, 107, 198, 289, 380}, // in a box widened to hold them
         "OKButton",
         {ResultOk, ResultYes, ResultNo, ResultCancel, ResultAction}},
        {BtnYes | BtnNo,
         QStringLiteral("Retry"),
         {"YesButton", "NoButton", "ActionButton"},
         {83, 174, 265},
         "YesButton",
         {ResultYes, ResultNo, ResultAction}},
        // A box must be answerable: without any button bit it offers OK.
        {0, {}, {"OKButton"}, {174}, "OKButton", {ResultOk}},
    };
    const char *all[] = {"OKButton", "YesButton", "NoButton", "CancelButton", "ActionButton"};
    for (const ButtonCase &c : cases) {
        SCOPED_TRACE(c.buttons);
        // A click ends the box, so the same box is opened once for each button: Yes, No and Cancel
        // take three rounds.
        for (size_t i = 0; i < c.order.size(); ++i) {
            SCOPED_TRACE(c.order[i]);
            answerModal<TErrorHelpForm>([&c, &all, i](TErrorHelpForm &box) {
                std::vector<const char *> shown;
                std::vector<int> left;
                for (const char *name : all) {
                    auto &button = child<QPushButton>(&box, name);
                    if (button.isVisible()) {
                        shown.push_back(name);
                        left.push_back(button.x());
                    }
                }
                EXPECT_EQ(shown, c.order);
                EXPECT_EQ(left, c.left);
                EXPECT_EQ(box.focusWidget(), &child<QPushButton>(&box, c.focused));
                EXPECT_TRUE(child<QPushButton>(&box, c.focused).isDefault());
                if (!c.actionCaption.isEmpty()) {
                    EXPECT_EQ(child<QPushButton>(&box, "ActionButton").text(), c.actionCaption);
                }
                click(&box, c.order[i]);
            });
            const int result = presenter.ShowHelpMessageAction(
                QStringLiteral("Question?"), {}, {}, 0, c.buttons, MsgConfirm, c.actionCaption);
            EXPECT_EQ(result, c.results[i]);
        }
    }
}

// The keys are sent to the box and not to a button, so the box has to turn them into an answer:
// Return into the default, here Yes, and Escape into Cancel.
TEST_F(MessageBoxTest, EnterTakesTheDefaultAndEscapeCancels)
{
    answerModal<TErrorHelpForm>([](TErrorHelpForm &box) { QTest::keyClick(&box, Qt::Key_Return); });
    EXPECT_EQ(presenter.ShowHelpMessage(QStringLiteral("Save?"), {}, {}, 0,
                                        BtnYes | BtnNo | BtnCancel, MsgConfirm),
              ResultYes);
    answerModal<TErrorHelpForm>([](TErrorHelpForm &box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(presenter.ShowHelpMessage(QStringLiteral("Save?"), {}, {}, 0,
                                        BtnYes | BtnNo | BtnCancel, MsgConfirm),
              ResultCancel);
}

TEST_F(MessageBoxTest, LongMessagesScroll)
{
    // Joined without a break at the end, so lines(8) is exactly eight lines. The limit lies
    // between the seven that fit and the eight that scroll.
    auto lines = [](int n) {
        QStringList l;
        for (int i = 1; i <= n; ++i)
            l << QStringLiteral("Line %1").arg(i);
        return l.join(QStringLiteral("\r\n"));
    };
    struct Case
    {
        QString message;
        bool scrolls;
    };
    const Case cases[] = {
        {lines(10), true},
        {lines(8), true},
        {lines(7), false},
        {QStringLiteral("short"), false},
        // One long line takes as many lines as it wraps into.
        {QStringLiteral("word ").repeated(200), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.left(20).toStdString());
        TErrorHelpForm box(tables, nullptr, nullptr);
        box.Prepare(c.message, {}, {}, 0, BtnOk, MsgInformation);
        box.show();
        auto &memo = child<QPlainTextEdit>(&box, "MessageMemo");
        EXPECT_EQ(memo.verticalScrollBar()->isVisible(), c.scrolls);
        EXPECT_FALSE(memo.toPlainText().contains(QLatin1Char('\r')));
    }
}

} // namespace
