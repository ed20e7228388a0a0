// The line style dialog: the styles as drawn samples, the width, the colour and a sample of the
// line as it will look.
#pragma once

#include "base/help_topics.h"
#include "document/chart_types.h"

#include <QDialog>

#include <array>
#include <optional>

class QListWidget;
class QPushButton;
class QSpinBox;

namespace kinsheet {

struct LineStyleEntry
{
    const char *Name;
    quint8 Style;
};
// The styles in list order.
const std::array<LineStyleEntry, 8> &LineStyleEntries();

class LineStyleDialog final : public QDialog
{
    Q_OBJECT
public:
    // style: the style to mark, none when the selection's pens differ.
    LineStyleDialog(const QString &title, std::optional<quint8> style, qint32 width, Colour colour,
                    HelpHook help, QWidget *parent = nullptr);

    std::optional<quint8> Style() const;
    qint32 Width() const;
    // The colour, when the user chose one.
    std::optional<Colour> ChosenColour() const { return m_chosen; }
    void ChooseColour(Colour colour); // as the colour button does after its dialog

    QListWidget *StyleList() const { return m_list; }
    QSpinBox *WidthBox() const { return m_width; }

private:
    void updateSample();

    HelpHook m_help;
    QListWidget *m_list = nullptr;
    QSpinBox *m_width = nullptr;
    QPushButton *m_colourButton = nullptr;
    QPushButton *m_ok = nullptr;
    QWidget *m_sample = nullptr;
    Colour m_colour = 0;
    Colour m_initial = 0;
    std::optional<Colour> m_chosen;
};

} // namespace kinsheet
