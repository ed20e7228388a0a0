// The splash window shown while the program starts: the product, its version and a "Show" box
// whose choice goes into the preferences.
#pragma once

#include <QWidget>

class QCheckBox;

namespace kinsheet {

class TSplashForm final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ShowMilliseconds = 3500;
    explicit TSplashForm(bool showChecked, QWidget *parent = nullptr);
    bool showChecked() const;
    // Key "Splash" of section "Prefs" of the options file; "Y" when the file has none.
    static bool WantedBy(const QString &optionsFile);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCheckBox *m_show = nullptr;
};

} // namespace kinsheet
