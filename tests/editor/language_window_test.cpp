// The message box in the language of the window: its buttons and groups from the language file,
// its caption and texts from the tables; and the box's own texts are the English caption table.
#include "editor/mainwindow/window_captions.h"
#include "editor/messages/error_help_form.h"
#include "editor_window.h"

#include "base/languages.h"
#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "editor/editor_test_support.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace kinsheet;

namespace {

// Finds a part of the box by object name and returns what the user reads on it: a button's text or
// a group's title. A name that is absent or belongs to another kind of object gives "<missing>",
// so the comparison fails with a readable value and no null is used.
QString captionOf(QWidget &box, const QString &component)
{
    QObject *o = box.findChild<QObject *>(component);
    if (auto *button = qobject_cast<QAbstractButton *>(o))
        return button->text();
    if (auto *group = qobject_cast<QGroupBox *>(o))
        return group->title();
    return QStringLiteral("<missing>");
}

} // namespace

TEST(MessageBoxLanguage, TheBoxsOwnTextsAreTheEnglishCaptionTable)
{
    const MessageTables tables;
    TErrorHelpForm box(tables, nullptr, nullptr, nullptr);
    // The table is picked by the object name of the box, so renaming the form without its table
    // ends in the failure after the loop.
    for (const WindowCaptions &w : CaptionTables(false)) {
        if (w.Window != box.objectName())
            continue;
        for (const CaptionText &c : w.Captions)
            EXPECT_EQ(captionOf(box, c.Component), c.Text) << c.Component.toStdString();
        // With an empty table the inner loop would check nothing and the test would pass
        // unnoticed.
        ASSERT_FALSE(w.Captions.empty());
        // Leaving here means that the failure below is reached only when no table matched.
        return;
    }
    ADD_FAILURE() << "no caption table for the message box";
}

TEST(MessageBoxLanguage, AGermanWindowAsksInAGermanBox)
{
    QTemporaryDir dir;
    EditorWindow editor(test::FoldersIn(dir), {});
    TMainForm &form = editor.Form();
    ASSERT_TRUE(test::ShowAndStart(form, QSize(800, 600)));
    form.ChangeLanguage(LangGerman);
    // New asks its question only when there are changes to lose, so the chart is marked without a
    // real edit.
    form.MarkModified();

    struct Seen
    {
        QString title, message, yes, no, cancel, group;
    };
    // Triggers New, copies out the texts while the box still exists and answers Cancel. Cancelling
    // keeps the chart modified, so the same question can be asked again in the next language.
    auto ask = [&form] {
        Seen seen;
        const bool answered = test::AnswerDialog<TErrorHelpForm>(
            [&form] { form.Action(Command::New)->trigger(); },
            [&seen](TErrorHelpForm &box) {
                seen.title = box.windowTitle();
                seen.message
                    = box.findChild<QPlainTextEdit *>(QStringLiteral("MessageMemo"))->toPlainText();
                seen.yes = captionOf(box, QStringLiteral("YesButton"));
                seen.no = captionOf(box, QStringLiteral("NoButton"));
                seen.cancel = captionOf(box, QStringLiteral("CancelButton"));
                seen.group = captionOf(box, QStringLiteral("WhatToDoGroup"));
                QTest::mouseClick(box.findChild<QPushButton *>(QStringLiteral("CancelButton")),
                                  Qt::LeftButton);
            });
        EXPECT_TRUE(answered);
        return seen;
    };
    Seen german = ask();
    EXPECT_EQ(german.title, QStringLiteral("Bestätigen"));
    EXPECT_TRUE(
        german.message.startsWith(QStringLiteral("Die aktuelle Kinsheet-Tafel wurde geändert.")))
        << german.message.toStdString();
    EXPECT_EQ(german.yes, QStringLiteral("&Ja"));
    EXPECT_EQ(german.no, QStringLiteral("&Nein"));
    EXPECT_EQ(german.cancel, QStringLiteral("Abbrechen"));
    EXPECT_EQ(german.group, QStringLiteral("Was Sie tun sollten"));
    EXPECT_TRUE(form.Modified()); // cancelled

    // The same window is switched back, so the captions must follow a change in either direction
    // and not just the language at the start.
    form.ChangeLanguage(LangEnglish);
    Seen english = ask();
    EXPECT_EQ(english.title, QStringLiteral("Confirm"));
    EXPECT_EQ(english.yes, QStringLiteral("&Yes"));
    EXPECT_EQ(english.group, QStringLiteral("What you should do"));
    // Leaves no unsaved changes behind for the window's closing to ask about.
    form.MarkUnmodified();
}
