// kinsheet: the family-tree chart editor.
#include "chart_window.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kinsheet"));
    QApplication::setApplicationVersion(QStringLiteral("4.3.0"));
    kinsheet::ChartWindow window;
    window.show();
    const QStringList args = QApplication::arguments();
    if (args.size() > 1)
        window.openChart(args.at(1));
    return app.exec();
}
