// The font dialog: face, style, size, effects and colour. Values the selection does not share
// start unset, and what stays unset keeps each text's own value.
#pragma once

#include "editor/commands/format.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QPushButton;

namespace kinsheet {

class FontDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit FontDialog(const FontChoice &start, QWidget *parent = nullptr);
    FontChoice Choice() const;

    QFontComboBox *FaceBox() const { return m_face; }
    QComboBox *StyleBox() const { return m_style; }
    QComboBox *SizeBox() const { return m_size; }
    QCheckBox *UnderlineBox() const { return m_underline; }
    QCheckBox *StrikeOutBox() const { return m_strikeOut; }
    void ChooseColour(Colour colour);

private:
    void updateSample();

    QFontComboBox *m_face = nullptr;
    QComboBox *m_style = nullptr;
    QComboBox *m_size = nullptr;
    QCheckBox *m_underline = nullptr;
    QCheckBox *m_strikeOut = nullptr;
    QPushButton *m_colourButton = nullptr;
    QLabel *m_sample = nullptr;
    std::optional<Colour> m_colour;
};

} // namespace kinsheet
