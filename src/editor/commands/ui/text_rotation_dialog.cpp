/*
 * Lets the user set an angle by clicking a dial or typing a number, and keeps the two in step. A
 * click goes through chooseAt, which turns the dial and emits chosen; the number box takes the
 * value, and its valueChanged sets the dial again. The loop ends there because setDegrees emits
 * nothing. The number box holds the value that Degrees returns.
 */
#include "text_rotation_dialog.h"

#include "editor/commands/format.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

namespace kinsheet {

RotationDial::RotationDial(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dial"));
    setFixedSize(sizeHint());
}

QSize RotationDial::sizeHint() const
{
    // The diameter of 120 plus 6 pixels on each side, 132 in all, leaves room for the outline's
    // pen.
    return {2 * Radius + 12, 2 * Radius + 12};
}

void RotationDial::setDegrees(int degrees)
{
    // The remainder keeps the sign of a negative number, so a turn is added before the second one.
    // -90 gives -90, then 270; 725 gives 5, then 365, then 5.
    m_degrees = ((degrees % 360) + 360) % 360;
    update();
}

// Works from the offset to the dial's centre. Where that offset yields no angle, the dial stays as
// it is, nothing is emitted and the result is false.
bool RotationDial::chooseAt(QPointF pos)
{
    const QPointF centre = QRectF(rect()).center();
    const std::optional<int> d = DialDegreesAt(pos.x() - centre.x(), pos.y() - centre.y(), Radius);
    if (!d)
        return false;
    setDegrees(*d);
    Q_EMIT chosen(*d);
    return true;
}

void RotationDial::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        chooseAt(event->position());
}

void RotationDial::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The angle is chosen before confirmed goes out, so the number box is already up to date when
    // the dialog accepts. A double-click that yields no angle does not close the dialog.
    if (event->button() == Qt::LeftButton && chooseAt(event->position()))
        Q_EMIT confirmed();
}

void RotationDial::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    p.setPen(palette().color(QPalette::WindowText));
    p.setBrush(palette().color(QPalette::Base));
    p.drawEllipse(c, Radius, Radius);
    // Ticks at every eighth of a turn, and the hand at the chosen angle.
    for (int step = 0; step < 8; ++step) {
        const double a = step * 45.0 * std::numbers::pi / 180.0;
        // Widget y grows downwards, so angles run clockwise from the right: step 1 points down and
        // right, step 2 straight down.
        const QPointF dir(std::cos(a), std::sin(a));
        p.drawLine(c + dir * (Radius - 6), c + dir * Radius);
    }
    const double a = m_degrees * std::numbers::pi / 180.0;
    p.setPen(QPen(palette().color(QPalette::Highlight), 3));
    // The hand is 52 pixels long and ends just short of the ticks, which run from 54 to 60.
    p.drawLine(c, c + QPointF(std::cos(a), std::sin(a)) * (Radius - 8));
}

TextRotationDialog::TextRotationDialog(const QString &title, int degrees, HelpHook help,
                                       QWidget *parent)
    : QDialog(parent)
    , m_help(std::move(help))
{
    setObjectName(QStringLiteral("RotationForm"));
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    m_dial = new RotationDial(this);
    m_number = new QSpinBox(this);
    m_number->setObjectName(QStringLiteral("degrees"));
    m_number->setRange(0, 359);
    m_number->setSuffix(QStringLiteral("°"));
    row->addWidget(m_dial);
    row->addWidget(m_number, 0, Qt::AlignVCenter);
    layout->addLayout(row);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *helpButton
        = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    helpButton->setObjectName(QStringLiteral("help"));
    // Leaves Enter to the OK button, which is made the default below.
    helpButton->setAutoDefault(false);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { RequestHelp(m_help, TopicTextRotation); });
    connect(m_dial, &RotationDial::chosen, m_number, &QSpinBox::setValue);
    connect(m_dial, &RotationDial::confirmed, this, &QDialog::accept);
    connect(m_number, &QSpinBox::valueChanged, m_dial, &RotationDial::setDegrees);

    // Clamped rather than wrapped, so 360 opens as 359 and not as 0.
    m_number->setValue(std::clamp(degrees, 0, 359));
    // The box emits nothing when its value doesn't change, as with 0 here, so the dial is set
    // directly as well.
    m_dial->setDegrees(m_number->value());
    // The number is selected and focused so that typing replaces it at once.
    m_number->selectAll();
    m_number->setFocus();
}

int TextRotationDialog::Degrees() const
{
    return m_number->value();
}

} // namespace kinsheet
