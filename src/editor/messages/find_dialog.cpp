// The find dialog's widgets and its Find Next button.
#include "find_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kinsheet {

// The widgets are made without a parent. They get one when their layouts are installed on the
// dialog or on the direction group, and are then deleted with it.
FindTextDialog::FindTextDialog(QWidget *parent)
    : QDialog(parent)
    , m_findWhat(new QLineEdit)
    , m_wholeWord(new QCheckBox(QStringLiteral("Match &whole word only")))
    , m_matchCase(new QCheckBox(QStringLiteral("Match &case")))
    , m_direction(new QGroupBox(QStringLiteral("Direction")))
    , m_findNext(new QPushButton(QStringLiteral("&Find Next")))
    , m_cancel(new QPushButton(QStringLiteral("Cancel")))
    , m_help(new QPushButton(QStringLiteral("&Help")))
{
    // Texts from a language file are matched by object name, so renaming the dialog or a widget
    // changes which entries apply to it.
    setObjectName(QStringLiteral("FindTextDialog"));
    setWindowTitle(QStringLiteral("Find"));
    setModal(false);
    m_findWhat->setObjectName(QStringLiteral("FindWhat"));
    m_wholeWord->setObjectName(QStringLiteral("WholeWord"));
    m_matchCase->setObjectName(QStringLiteral("MatchCase"));
    m_direction->setObjectName(QStringLiteral("Direction"));
    m_findNext->setObjectName(QStringLiteral("FindNextButton"));
    m_cancel->setObjectName(QStringLiteral("CancelButton"));
    m_help->setObjectName(QStringLiteral("help"));

    auto *label = new QLabel(QStringLiteral("Fi&nd what:"));
    // The buddy makes the label's shortcut, Alt+N, move the focus to the input field.
    label->setBuddy(m_findWhat);
    auto *up = new QRadioButton(QStringLiteral("&Up"));
    auto *down = new QRadioButton(QStringLiteral("&Down"));
    up->setObjectName(QStringLiteral("DirectionUp"));
    down->setObjectName(QStringLiteral("DirectionDown"));
    down->setChecked(true);
    auto *directionLayout = new QHBoxLayout(m_direction);
    directionLayout->addWidget(up);
    directionLayout->addWidget(down);
    // The search runs downwards over whole texts only.
    m_wholeWord->setEnabled(false);
    m_wholeWord->setVisible(false);
    m_direction->setEnabled(false);
    m_direction->setVisible(false);

    // Hidden widgets take no room in a layout, so rows 1 and 3 collapse and only the input field
    // and "Match case" show.
    auto *grid = new QGridLayout;
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_findWhat, 0, 1);
    grid->addWidget(m_wholeWord, 1, 0, 1, 2);
    grid->addWidget(m_matchCase, 2, 0, 1, 2);
    grid->addWidget(m_direction, 3, 0, 1, 2);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_findNext);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_help);
    // The stretch takes the spare height and keeps the buttons at the top.
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    // With stretch 1 against 0, extra width goes to the grid and so to the input field.
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);

    // As the default button it is pressed by Enter in the input field. It starts disabled because
    // the field starts empty, and textChanged keeps the two in step from then on.
    m_findNext->setDefault(true);
    m_findNext->setEnabled(false);
    connect(m_findWhat, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_findNext->setEnabled(!text.isEmpty()); });
    // Text and case choice are read at the click, so each press searches for what the dialog shows
    // at that moment.
    connect(m_findNext, &QPushButton::clicked, this,
            [this] { Q_EMIT FindNextRequested(FindWhat(), MatchCase()); });
    // Closing only hides the dialog, so the text and the case choice are still there when it is
    // shown again.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::close);
    // The hook is looked up at the click, so SetHelp may be called after construction.
    connect(m_help, &QPushButton::clicked, this,
            [this] { RequestHelp(m_helpHook, TopicFindText); });
}

QString FindTextDialog::FindWhat() const
{
    return m_findWhat->text();
}

void FindTextDialog::SetFindWhat(const QString &text)
{
    // setText emits textChanged when the text differs, so Find Next is enabled or disabled here as
    // it is for typing.
    m_findWhat->setText(text);
}

bool FindTextDialog::MatchCase() const
{
    return m_matchCase->isChecked();
}

} // namespace kinsheet
