// The message box: placed by hand so that its sections, toggles and button row sit where the
// program's other windows expect them in every language.
#include "error_help_form.h"

#include "alert_sound.h"
#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "help_handler.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace kinsheet {

namespace {

// Lays out and runs a message box that can be filled again for another message. The constructor
// creates the widgets once; Prepare then sets texts, icon, toggles and buttons for one message,
// and showing the box sets the focus and plays the sound. Two methods share the button row:
// setExpanded sets the height of the box and the buttons' y, layoutButtons the width and their x,
// and neither disturbs the other's half. A click on a row button ends the dialog with that
// button's result code.
constexpr QRect IconRect(4, 8, 64, 64);
constexpr QRect MessageRect(74, 8, 320, 93);
constexpr int SmallButtonLeft = 398;
constexpr int SmallButtonTop = 8;
constexpr int SmallButtonSize = 22;
constexpr int SmallButtonStep = 26;
constexpr QRect MoreGroupRect(8, 109, 408, 106);
constexpr QRect WhatGroupRect(8, 219, 408, 106);
// Measured inside a group box, not in the dialog, because the memos are children of their groups.
constexpr QRect GroupMemoRect(8, 20, 392, 80);
// The button row keeps its distance from the bottom edge as the box grows and shrinks.
constexpr double ButtonRowFromBottom = 1.6;

QString plainLines(const QString &text)
{
    // The pair has to be replaced first; otherwise "\r\n" would become two line ends and
    // messageLineCount would count an empty line for it.
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

QPlainTextEdit *readOnlyMemo(QWidget *parent, const char *name)
{
    auto *memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    memo->setReadOnly(true);
    memo->setTabChangesFocus(true);
    return memo;
}

QToolButton *smallButton(QWidget *parent, const char *name, const QString &caption,
                         QStyle::StandardPixmap icon, bool toggle)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolTip(caption);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setCheckable(toggle);
    button->setAutoRaise(false);
    // Reached with Tab but not focused by a click, so using a toggle leaves the focus on the
    // answer button.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

struct KindLook
{
    int captionSlot; // UiText
    QStyle::StandardPixmap icon;
    int sound; // AlertSound::Sound, or -1
};

// Returns false for an unknown kind and leaves look untouched; the box then has no title, no icon
// and no sound.
bool lookOfKind(int kind, KindLook &look)
{
    switch (kind) {
    case MsgWarning:
        look = {3, QStyle::SP_MessageBoxWarning, AlertSound::Warning};
        return true;
    case MsgError:
        look = {4, QStyle::SP_MessageBoxCritical, AlertSound::Error};
        return true;
    case MsgInformation:
        look = {1, QStyle::SP_MessageBoxInformation, -1};
        return true;
    case MsgConfirm:
        look = {2, QStyle::SP_MessageBoxQuestion, AlertSound::Question};
        return true;
    default:
        return false;
    }
}

// The largest font, no larger than the box's own, that shows one line less than the scroll
// threshold in the message memo.
QFont messageFont(const QFont &base, int memoHeight, int lines)
{
    QFont font = base;
    // QFontInfo gives the size in pixels even when the base font is set in points.
    int pixels = QFontInfo(base).pixelSize();
    // Goes down one pixel at a time until the lines fit: five lines in a height of 93 need a line
    // spacing of 18 or less. The smallest size tried is 7, which is kept even if it does not fit;
    // a base of 6 or less comes back unchanged.
    for (; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).lineSpacing() * lines <= memoHeight)
            break;
    }
    return font;
}

} // namespace

// Help and sound may be null: both are tested before use, and the box then works without them.
// With an owner the box blocks that window and its parents, not the whole program.
TErrorHelpForm::TErrorHelpForm(const MessageTables &tables, HelpHandler *help, AlertSound *sound,
                               QWidget *owner)
    : QDialog(owner)
    , m_tables(tables)
    , m_help(help)
    , m_sound(sound)
{
    setObjectName(QStringLiteral("ErrorHelpForm"));
    buildWidgets();
    if (owner)
        setWindowModality(Qt::WindowModal);
}

void TErrorHelpForm::buildWidgets()
{
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("MessageIcon"));
    m_icon->setGeometry(IconRect);

    m_message = readOnlyMemo(this, "MessageMemo");
    m_message->setGeometry(MessageRect);
    m_message->setFrameShape(QFrame::NoFrame);
    // Without the margin, line count times line spacing is the height the text takes, as
    // messageFont and Prepare reckon.
    m_message->document()->setDocumentMargin(0);
    m_message->setFont(messageFont(font(), MessageRect.height(), ScrollLines - 1));
    m_message->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_message->setBackgroundVisible(false);
    QPalette transparent = m_message->palette();
    transparent.setColor(QPalette::Base, palette().color(QPalette::Window));
    m_message->setPalette(transparent);

    m_beep = smallButton(this, "BeepButton", QStringLiteral("Beep"), QStyle::SP_MediaVolume, true);
    m_beep->setChecked(true);
    m_moreInfo = smallButton(this, "MoreInfoButton", QStringLiteral("More info"),
                             QStyle::SP_ToolBarVerticalExtensionButton, true);
    // Gets no place here because its row depends on the message; Prepare sets it.
    m_helpButton = smallButton(this, "HelpButton", QStringLiteral("Help"),
                               QStyle::SP_DialogHelpButton, false);
    m_beep->setGeometry(SmallButtonLeft, SmallButtonTop, SmallButtonSize, SmallButtonSize);
    m_moreInfo->setGeometry(SmallButtonLeft, SmallButtonTop + SmallButtonStep, SmallButtonSize,
                            SmallButtonSize);
    connect(m_moreInfo, &QToolButton::toggled, this, &TErrorHelpForm::setExpanded);
    connect(m_helpButton, &QToolButton::clicked, this, [this] {
        if (m_help && m_helpTopic > 0)
            m_help->HelpContext(m_helpTopic);
    });

    m_moreGroup = new QGroupBox(QStringLiteral("More information"), this);
    m_moreGroup->setObjectName(QStringLiteral("MoreInfoGroup"));
    m_moreGroup->setGeometry(MoreGroupRect);
    m_moreMemo = readOnlyMemo(m_moreGroup, "MoreInfoMemo");
    m_moreMemo->setGeometry(GroupMemoRect);
    m_moreMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_whatGroup = new QGroupBox(QStringLiteral("What you should do"), this);
    m_whatGroup->setObjectName(QStringLiteral("WhatToDoGroup"));
    m_whatGroup->setGeometry(WhatGroupRect);
    m_whatMemo = readOnlyMemo(m_whatGroup, "WhatToDoMemo");
    m_whatMemo->setGeometry(GroupMemoRect);
    m_whatMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_ok = addButton("OKButton", QStringLiteral("OK"), ResultOk);
    m_yes = addButton("YesButton", QStringLiteral("&Yes"), ResultYes);
    m_no = addButton("NoButton", QStringLiteral("&No"), ResultNo);
    m_cancel = addButton("CancelButton", QStringLiteral("Cancel"), ResultCancel);
    m_action = addButton("ActionButton", QString(), ResultAction);
    // Comes last because it hides the groups and sets the height of the button row, so both have
    // to exist by now.
    setExpanded(false);
}

QPushButton *TErrorHelpForm::addButton(const char *name, const QString &caption, int result)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    // Enter then goes to the default button chosen in layoutButtons even when the focus has moved
    // to another one.
    button->setAutoDefault(false);
    button->resize(ButtonWidth, ButtonHeight);
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    return button;
}

// Fills the box for one message and may be called again on the same box. The beep and "More info"
// toggles keep their state between calls, except that a message without details switches the
// second one off.
void TErrorHelpForm::Prepare(const QString &message, const QString &moreInformation,
                             const QString &whatToDo, int helpTopic, int buttons, int kind,
                             const QString &actionCaption)
{
    m_kind = kind;
    m_helpTopic = helpTopic;

    KindLook look {};
    const bool known = lookOfKind(kind, look);
    setWindowTitle(known ? m_tables.UiText(look.captionSlot) : QString());
    m_icon->setPixmap(known ? style()->standardIcon(look.icon).pixmap(IconRect.size()) : QPixmap());

    const QString text = plainLines(message);
    m_message->setPlainText(text);
    // The font is chosen so that fewer lines than the threshold always fit; a scroll bar still
    // comes where a font cannot be made small enough.
    const int lines = messageLineCount(text);
    // The second test catches a font that stayed too tall at its smallest size, where even fewer
    // lines than the threshold overflow.
    const bool scrolls = lines >= ScrollLines
        || lines * QFontMetrics(m_message->font()).lineSpacing() > MessageRect.height();
    m_message->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);

    const bool withHelp = helpTopic > 0;
    m_helpButton->setVisible(withHelp);
    const bool details = !moreInformation.isEmpty() || !whatToDo.isEmpty();
    m_moreInfo->setVisible(details);
    if (details) {
        m_moreMemo->setPlainText(plainLines(moreInformation));
        QString what = plainLines(whatToDo);
        // The extra line goes in when a help topic exists, and stands alone after a line break if
        // whatToDo is empty.
        if (withHelp)
            what += QLatin1Char('\n') + m_tables.UiText(5);
        m_whatMemo->setPlainText(what);
    } else {
        m_moreMemo->clear();
        m_whatMemo->clear();
        m_moreInfo->setChecked(false);
    }
    // Help moves up into the place of the hidden "More info" button: its top is 8 + 2 * 26 = 60
    // with details and 8 + 26 = 34 without.
    const int helpRow = details ? 2 : 1;
    m_helpButton->setGeometry(SmallButtonLeft, SmallButtonTop + helpRow * SmallButtonStep,
                              SmallButtonSize, SmallButtonSize);
    // Called directly because setChecked sends no signal when the state stays the same, and the
    // groups still have to match this message.
    setExpanded(details && m_moreInfo->isChecked());

    if (!actionCaption.isEmpty()) {
        m_action->setText(actionCaption);
        buttons |= BtnAction;
    }
    layoutButtons(buttons);
}

// Shows the buttons asked for, centres them in one row and picks the default. Relies on the equal
// width that addButton gives them.
void TErrorHelpForm::layoutButtons(int buttons)
{
    // A box without any button could never be answered: it offers OK.
    if ((buttons & (BtnOk | BtnYes | BtnNo | BtnCancel | BtnAction)) == 0)
        buttons = BtnOk;
    const std::pair<QPushButton *, int> order[] = {{m_ok, BtnOk},
                                                   {m_yes, BtnYes},
                                                   {m_no, BtnNo},
                                                   {m_cancel, BtnCancel},
                                                   {m_action, BtnAction}};
    int visible = 0;
    for (const auto &[button, bit] : order) {
        button->setVisible(buttons & bit);
        visible += (buttons & bit) ? 1 : 0;
    }
    const int width = m_ok->width();
    // A row too wide for the box widens it, so that no button is cut off at the edges.
    m_clientWidth = std::max<int>(ClientWidth, visible * (width + ButtonGap) + ButtonGap);
    setFixedWidth(m_clientWidth);
    // Half of what the row leaves free; the added gap makes up for the one counted after the last
    // button. With a box of 424, three buttons of 80 and gaps of 8 this is (424 + 8 - 240 - 24) /
    // 2 = 84. In a widened box it comes to exactly one gap.
    int x = (m_clientWidth + ButtonGap - visible * width - visible * ButtonGap) / 2;
    for (const auto &[button, bit] : order) {
        if (buttons & bit) {
            button->move(x, button->y());
            x += width + ButtonGap;
        }
    }
    // The order differs from the row: where No and Cancel appear without OK and Yes, Cancel is the
    // default although No stands before it.
    m_default = (buttons & BtnOk) ? m_ok
        : (buttons & BtnYes)      ? m_yes
        : (buttons & BtnCancel)   ? m_cancel
        : (buttons & BtnNo)       ? m_no
                                  : m_action;
    // The others are reset too, since an earlier message may have made one of them the default.
    for (const auto &[button, bit] : order)
        button->setDefault(button == m_default);
}

void TErrorHelpForm::setExpanded(bool expanded)
{
    m_moreGroup->setVisible(expanded);
    m_whatGroup->setVisible(expanded);
    const double okHeight = m_ok ? m_ok->height() : ButtonHeight;
    // For buttons 25 high the box is 60 + 324 + 1 = 385 with the groups and 55 + 109 = 164
    // without. The 1 is there because QRect::bottom() is the last row inside the rectangle.
    const int height = expanded ? int(std::lround(okHeight * 2.4 + WhatGroupRect.bottom() + 1))
                                : int(std::lround(okHeight * 2.2 + MoreGroupRect.top()));
    // Uses the stored width, so that opening or closing the details keeps a box that layoutButtons
    // has widened.
    setFixedSize(m_clientWidth, height);
    const int rowTop = height - int(std::lround(okHeight * ButtonRowFromBottom));
    for (QPushButton *button : {m_ok, m_yes, m_no, m_cancel, m_action}) {
        if (button)
            button->move(button->x(), rowTop);
    }
}

int TErrorHelpForm::messageLineCount(const QString &message) const
{
    // Long lines wrap in the memo and count as the lines they take there.
    const QFontMetrics metrics(m_message->font());
    // Room for the scroll bar is taken off whether or not it shows, so the count does not depend
    // on the decision it leads to.
    const int width = MessageRect.width() - m_message->verticalScrollBar()->sizeHint().width();
    int lines = 0;
    for (const QString &line : message.split(QLatin1Char('\n'))) {
        // Empty text has no height to measure, so a blank line is counted here; an empty message
        // counts as one line.
        if (line.isEmpty()) {
            ++lines;
            continue;
        }
        const QRect r = metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, line);
        // Height divided by line spacing gives the wrapped lines, for instance 54 / 18 = 3;
        // rounding absorbs small differences between the two.
        lines += std::max(1, int(std::lround(double(r.height()) / metrics.lineSpacing())));
    }
    return lines;
}

void TErrorHelpForm::SetBeep(bool on)
{
    m_beep->setChecked(on);
}

bool TErrorHelpForm::Beep() const
{
    return m_beep->isChecked();
}

// Switching on is ignored while the toggle is hidden, so it has to follow a Prepare with details;
// switching off works at any time.
void TErrorHelpForm::SetMoreInfo(bool on)
{
    if (!m_moreInfo->isHidden() || !on)
        m_moreInfo->setChecked(on);
}

bool TErrorHelpForm::MoreInfo() const
{
    return m_moreInfo->isChecked();
}

bool TErrorHelpForm::HasDetails() const
{
    // isHidden tells what Prepare set even before the box is on screen, when isVisible would still
    // be false.
    return !m_moreInfo->isHidden();
}

void TErrorHelpForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_default)
        m_default->setFocus(Qt::OtherFocusReason);
    KindLook look {};
    // The toggle is read at this moment, so a change made while the box is open counts from the
    // next showing. Information has sound -1 and stays silent even with the beep on.
    if (m_sound && m_beep->isChecked() && lookOfKind(m_kind, look) && look.sound >= 0)
        m_sound->Play(AlertSound::Sound(look.sound));
}

} // namespace kinsheet
