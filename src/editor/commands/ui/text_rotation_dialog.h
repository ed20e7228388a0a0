// The text rotation dialog: a dial clicked to the nearest eighth of a turn, and the degrees
// (clockwise on the screen) in a number box.
#pragma once

#include "base/help_topics.h"

#include <QDialog>

class QSpinBox;

namespace kinsheet {

// The dial: a circle whose clicks choose degrees; a double-click also confirms.
class RotationDial final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Radius = 60;
    explicit RotationDial(QWidget *parent = nullptr);
    void setDegrees(int degrees);
    int degrees() const { return m_degrees; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void chosen(int degrees);
    void confirmed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool chooseAt(QPointF pos);
    int m_degrees = 0;
};

class TextRotationDialog final : public QDialog
{
    Q_OBJECT
public:
    // degrees: 0..359 clockwise, as the dialog shows them.
    TextRotationDialog(const QString &title, int degrees, HelpHook help, QWidget *parent = nullptr);
    int Degrees() const;
    RotationDial *Dial() const { return m_dial; }
    QSpinBox *NumberBox() const { return m_number; }

private:
    HelpHook m_help;
    RotationDial *m_dial = nullptr;
    QSpinBox *m_number = nullptr;
};

} // namespace kinsheet
