/*
 * Lets the user pick a line style, a width and a colour, and draws the resulting line as they
 * change. The constructor builds the widgets and connects them; a change to the list, the width or
 * the colour ends in updateSample, which enables OK only while a style is marked and asks for a
 * repaint. The sample keeps no pen of its own but calls back into the dialog each time it paints.
 * List rows and sample both go through drawSample. The results are read back through Style, Width
 * and ChosenColour.
 */
#include "line_style_dialog.h"

#include "document/element_rendering.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace kinsheet {

namespace {

constexpr int kStyleRole = Qt::UserRole;

// Packs red into the lowest byte, green into the next and blue into the third, and drops the
// alpha. Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023.
Colour fromQColor(const QColor &c)
{
    return Colour(c.red()) | (Colour(c.green()) << 8) | (Colour(c.blue()) << 16);
}

// The width a style's sample is drawn with: the marks and the double line need room to show.
qint32 sampleWidth(quint8 style)
{
    return style == PenDouble || style == PenBullet || style == PenSquare ? 4 : 1;
}

void drawSample(QPainter &p, const QRect &r, const PenRecord &pen)
{
    // The delegate writes the style's name with the same painter afterwards, so its state is put
    // back at the end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    const int y = r.center().y();
    // The line stops 4 pixels short of each edge: a rectangle 160 wide from x 0 has its right edge
    // at 159, so the line runs from 4 to 155.
    DrawStyledLine(p, QPoint(r.left() + 4, y), QPoint(r.right() - 4, y), pen, 1.0, true);
    p.restore();
}

// Each style as a line sample with its name after it.
class StyleSampleDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *p, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QString name = o.text;
        // The name is taken out so that the widget style draws only the row itself, with its
        // selection; it is written further down, beside the sample.
        o.text.clear();
        o.widget->style()->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        const bool selected = o.state & QStyle::State_Selected;
        // Sample and name take the highlighted text colour on a selected row, so both stay
        // readable against the selection.
        const QColor ink = o.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        const quint8 style = quint8(index.data(kStyleRole).toInt());
        // The sample gets the left two thirds, rounded down, and the name starts where it ends: in
        // a row 200 wide the sample takes 133 pixels and the name 67.
        const QRect line(o.rect.left(), o.rect.top(), o.rect.width() * 2 / 3, o.rect.height());
        PenRecord pen {style, sampleWidth(style), fromQColor(ink)};
        drawSample(*p, line, pen);
        p->setPen(ink);
        p->drawText(o.rect.adjusted(line.width(), 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, name);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // Makes room for the sample next to the text. A row that would need 60 by 15 asks for 180
        // by 18.
        return {s.width() + 120, std::max(s.height(), 18)};
    }
};

// Fetches the pen through its callback at each paint, so it can't show an outdated one, but its
// owner has to call update() when the values change. Whatever the callback captures must live as
// long as the view can paint.
class SampleView final : public QWidget
{
public:
    explicit SampleView(std::function<PenRecord()> pen, QWidget *parent)
        : QWidget(parent)
        , m_pen(std::move(pen))
    {
        setMinimumSize(160, 40);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        drawSample(p, rect(), m_pen());
    }

private:
    std::function<PenRecord()> m_pen;
};

} // namespace

// The table is built on the first call and the reference stays good afterwards. Each list item
// carries its style value, so the order here decides only the rows, not what Style returns.
const std::array<LineStyleEntry, 8> &LineStyleEntries()
{
    static const std::array<LineStyleEntry, 8> entries {{{"Dot", PenDot},
                                                         {"Dash", PenDash},
                                                         {"DashDot", PenDashDot},
                                                         {"DashDotDot", PenDashDotDot},
                                                         {"Solid", PenSolid},
                                                         {"Double", PenDouble},
                                                         {"Bullet", PenBullet},
                                                         {"Square", PenSquare}}};
    return entries;
}

LineStyleDialog::LineStyleDialog(const QString &title, std::optional<quint8> style, qint32 width,
                                 Colour colour, HelpHook help, QWidget *parent)
    : QDialog(parent)
    , m_help(std::move(help))
    , m_colour(colour)
    , m_initial(colour)
{
    setObjectName(QStringLiteral("LineStyleForm"));
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("styles"));
    // The view does not take ownership of a delegate, so the list is made its parent to have it
    // deleted along with it.
    m_list->setItemDelegate(new StyleSampleDelegate(m_list));
    for (const LineStyleEntry &e : LineStyleEntries()) {
        auto *item = new QListWidgetItem(QString::fromLatin1(e.Name), m_list);
        item->setData(kStyleRole, int(e.Style));
        if (style && *style == e.Style)
            m_list->setCurrentItem(item);
    }
    // With no style to mark, the current row is cleared explicitly. Style then returns nothing,
    // and OK stays disabled until the user picks a row.
    if (!style)
        m_list->setCurrentRow(-1);
    layout->addWidget(m_list);

    auto *form = new QFormLayout;
    m_width = new QSpinBox(this);
    m_width->setObjectName(QStringLiteral("width"));
    m_width->setRange(0, 1000); // at most four digits
    // A width outside the range opens at the nearer end: 1500 as 1000, -3 as 0.
    m_width->setValue(std::clamp(width, 0, 1000));
    auto *widthLabel = new QLabel(QStringLiteral("&Width:"), this);
    widthLabel->setObjectName(QStringLiteral("WidthLabel"));
    widthLabel->setBuddy(m_width);
    form->addRow(widthLabel, m_width);
    m_colourButton = new QPushButton(QStringLiteral("&Colour..."), this);
    m_colourButton->setObjectName(QStringLiteral("colour"));
    // Keeps Enter from opening the colour dialog in place of pressing OK.
    m_colourButton->setAutoDefault(false);
    form->addRow(QString(), m_colourButton);
    layout->addLayout(form);
    m_sample = new SampleView(
        [this] {
            // With no style marked the sample is drawn solid. It uses the width from the box,
            // unlike the list rows, which have fixed sample widths.
            return PenRecord {Style().value_or(PenSolid), Width(), m_colour};
        },
        this);
    layout->addWidget(m_sample);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_ok->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    QPushButton *helpButton
        = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    helpButton->setObjectName(QStringLiteral("help"));
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [this] { RequestHelp(m_help, TopicLineStyle); });
    // Connected only after the list and the width are filled, because updateSample uses m_ok and
    // m_sample, which don't exist while those are being set. The call at the end of the
    // constructor makes up for the changes not heard.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { updateSample(); });
    connect(m_width, &QSpinBox::valueChanged, this, [this] { updateSample(); });
    connect(m_colourButton, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(ToQColor(m_colour), this);
        // A cancelled colour dialog returns an invalid colour, which leaves the current one as it
        // was.
        if (c.isValid())
            ChooseColour(fromQColor(c));
    });
    updateSample();
}

std::optional<quint8> LineStyleDialog::Style() const
{
    const QListWidgetItem *item = m_list->currentItem();
    if (!item || m_list->currentRow() < 0)
        return std::nullopt;
    return quint8(item->data(kStyleRole).toInt());
}

qint32 LineStyleDialog::Width() const
{
    return m_width->value();
}

void LineStyleDialog::ChooseColour(Colour colour)
{
    m_colour = colour;
    // Compared with the opening colour, not the previous one. Opened with 255, choosing 0 reports
    // 0, and going back to 255 reports no choice again.
    m_chosen = colour != m_initial ? std::optional<Colour>(colour) : std::nullopt;
    updateSample();
}

// Has to run after each change of style, width or colour. The repaint is only scheduled here; the
// pen is read when it happens.
void LineStyleDialog::updateSample()
{
    // A style has to be marked: the pens of a selection that differ give none to keep.
    m_ok->setEnabled(Style().has_value());
    m_sample->update();
}

} // namespace kinsheet
