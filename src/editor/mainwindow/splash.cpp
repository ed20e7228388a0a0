// The splash window.
#include "splash.h"

#include "settings/ini_file.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace kinsheet {

// Shows a small fixed-size window with a painted family tree, the version and a check box.
// WantedBy is static, so the stored preference can be read before a window exists; the constructor
// takes the box's first state and showChecked gives its present one. The stretch pushes the
// widgets to the bottom, clear of the tree.
TSplashForm::TSplashForm(bool showChecked, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    setFixedSize(300, 300);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch(1);
    auto *version = new QLabel(QStringLiteral("V " KINSHEET_VERSION), this);
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(version);
    m_show = new QCheckBox(QStringLiteral("Show"), this);
    m_show->setChecked(showChecked);
    layout->addWidget(m_show, 0, Qt::AlignRight);
}

bool TSplashForm::showChecked() const
{
    return m_show->isChecked();
}

bool TSplashForm::WantedBy(const QString &optionsFile)
{
    const IniFile ini(optionsFile);
    // Upper or lower case "y" counts as yes; another text, even "yes", does not.
    return ini.value(QStringLiteral("Prefs"), QStringLiteral("Splash"), QStringLiteral("Y"))
                   .compare(QLatin1String("Y"), Qt::CaseInsensitive)
            == 0;
}

void TSplashForm::paintEvent(QPaintEvent *)
{
    // A small tree: a couple over a bar with three children.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(250, 246, 236));
    p.setPen(QPen(QColor(90, 70, 40), 2));
    p.setBrush(QColor(255, 255, 219));
    const QRect boxes[] = {{70, 40, 70, 30}, {160, 40, 70, 30}, {30, 130, 70, 30}, {115, 130, 70, 30},
                           {200, 130, 70, 30}};
    // The lines come before the boxes, whose fill then covers the line ends. Each child line falls
    // on the middle of its box: 30 + 70 / 2 = 65, then 150 and 235.
    p.drawLine(140, 55, 160, 55);
    p.drawLine(150, 55, 150, 100);
    p.drawLine(65, 100, 235, 100);
    for (int x : {65, 150, 235})
        p.drawLine(x, 100, x, 130);
    for (const QRect &r : boxes)
        p.drawRoundedRect(r, 6, 6);
    QFont f = font();
    f.setPointSize(22);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 180, 300, 50), Qt::AlignCenter, QStringLiteral("Kinsheet"));
}

} // namespace kinsheet
