/*
 * Builds the font dialog's widgets from a FontChoice and reads them back into one. The widgets
 * themselves hold the state, apart from the colour, which has no field of its own and is kept in a
 * member. Each kind of widget has its own way to say "unset": empty text, no current index or a
 * partly checked box. Every edit runs updateSample, which goes through Choice, so the sample
 * follows the same reading of the widgets that the caller gets.
 */
#include "font_dialog.h"

#include "document/element_rendering.h"
#include "document/font_mapping.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kinsheet {

namespace {

// The style combinations in list order, as bold and italic bits.
constexpr quint8 kWeights[4] = {0, FontItalic, FontBold, FontBold | FontItalic};

QCheckBox *effectBox(const QString &text, const char *name, std::optional<bool> value,
                     QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    // Only a box that starts unset gets the third state, so the user can return to "keep each
    // text's own"; a box with a known value just toggles between on and off.
    box->setTristate(!value.has_value());
    box->setCheckState(!value ? Qt::PartiallyChecked : *value ? Qt::Checked : Qt::Unchecked);
    return box;
}

std::optional<bool> effectOf(const QCheckBox *box)
{
    if (box->checkState() == Qt::PartiallyChecked)
        return std::nullopt;
    return box->checkState() == Qt::Checked;
}

} // namespace

FontDialog::FontDialog(const FontChoice &start, QWidget *parent)
    : QDialog(parent)
    , m_colour(start.FontColour)
{
    setWindowTitle(QStringLiteral("Font"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;

    m_face = new QFontComboBox(this);
    m_face->setObjectName(QStringLiteral("face"));
    m_face->setEditable(true);
    // A face the system lacks is still shown by its name: the chart keeps it.
    m_face->setCurrentIndex(-1);
    m_face->setEditText(start.Face.value_or(QString()));
    form->addRow(QStringLiteral("&Font:"), m_face);

    m_style = new QComboBox(this);
    m_style->setObjectName(QStringLiteral("style"));
    m_style->addItems({QStringLiteral("Regular"), QStringLiteral("Italic"), QStringLiteral("Bold"),
                       QStringLiteral("Bold Italic")});
    // Filling an empty combo box selects its first item, so the selection is cleared again;
    // otherwise an unset style would read back as Regular.
    m_style->setCurrentIndex(-1);
    for (int i = 0; i < 4; ++i) {
        // The list index and the index into kWeights are the same, here and in Choice. A weight
        // that matches no entry leaves the style unset.
        if (start.Weight && *start.Weight == kWeights[i])
            m_style->setCurrentIndex(i);
    }
    form->addRow(QStringLiteral("Font st&yle:"), m_style);

    m_size = new QComboBox(this);
    m_size->setObjectName(QStringLiteral("size"));
    m_size->setEditable(true);
    for (int s : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        m_size->addItem(QString::number(s));
    m_size->setCurrentIndex(-1);
    // The text is set rather than an item selected, so a size outside the list, such as 13, still
    // shows.
    m_size->setEditText(start.Size ? QString::number(*start.Size) : QString());
    form->addRow(QStringLiteral("&Size:"), m_size);

    m_underline = effectBox(QStringLiteral("&Underline"), "underline", start.Underline, this);
    m_strikeOut = effectBox(QStringLiteral("Stri&keout"), "strikeout", start.StrikeOut, this);
    form->addRow(QString(), m_underline);
    form->addRow(QString(), m_strikeOut);
    m_colourButton = new QPushButton(QStringLiteral("&Colour..."), this);
    m_colourButton->setObjectName(QStringLiteral("colour"));
    // Keeps Enter from opening the colour dialog when this button has the focus.
    m_colourButton->setAutoDefault(false);
    form->addRow(QString(), m_colourButton);
    layout->addLayout(form);

    m_sample = new QLabel(QStringLiteral("AaBbYyZz"), this);
    m_sample->setObjectName(QStringLiteral("sample"));
    m_sample->setMinimumSize(200, 50);
    m_sample->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_sample);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected only after the fields have their starting values and the sample label exists,
    // because updateSample uses all of them. The call at the end then fills the sample once.
    connect(m_face, &QComboBox::editTextChanged, this, [this] { updateSample(); });
    connect(m_size, &QComboBox::editTextChanged, this, [this] { updateSample(); });
    connect(m_style, &QComboBox::currentIndexChanged, this, [this] { updateSample(); });
    connect(m_underline, &QCheckBox::stateChanged, this, [this] { updateSample(); });
    connect(m_strikeOut, &QCheckBox::stateChanged, this, [this] { updateSample(); });
    connect(m_colourButton, &QPushButton::clicked, this, [this] {
        // An unset colour starts the picker at black, but it stays unset if the picker is
        // cancelled.
        const QColor c = QColorDialog::getColor(ToQColor(m_colour.value_or(0)), this);
        if (c.isValid())
            ChooseColour(Colour(c.red()) | (Colour(c.green()) << 8) | (Colour(c.blue()) << 16));
    });
    updateSample();
}

FontChoice FontDialog::Choice() const
{
    FontChoice c;
    const QString face = m_face->currentText().trimmed();
    if (!face.isEmpty())
        c.Face = face;
    bool ok = false;
    const int size = m_size->currentText().trimmed().toInt(&ok);
    // Text that is no whole number from 1 to 1638 leaves the size unset: "12.5", "0" and an empty
    // field all keep each text's own size.
    if (ok && size > 0 && size <= 1638)
        c.Size = size;
    if (m_style->currentIndex() >= 0)
        c.Weight = kWeights[m_style->currentIndex()];
    c.Underline = effectOf(m_underline);
    c.StrikeOut = effectOf(m_strikeOut);
    c.FontColour = m_colour;
    return c;
}

void FontDialog::ChooseColour(Colour colour)
{
    m_colour = colour;
    updateSample();
}

void FontDialog::updateSample()
{
    // The choice is laid over a default FontRecord, so what is unset shows with that record's
    // values and not with those of the selected texts.
    const FontRecord f = ApplyFontChoice(FontRecord(), Choice());
    QFont font = ToQFont(f);
    // Limits only the sample, to fit the label: a chosen 72 is drawn at 48, while Choice still
    // returns 72.
    font.setPointSize(std::clamp(int(f.Size), 1, 48));
    m_sample->setFont(font);
    QPalette p = m_sample->palette();
    p.setColor(QPalette::WindowText, ToQColor(f.FontColour));
    m_sample->setPalette(p);
}

} // namespace kinsheet
