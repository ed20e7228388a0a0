// The file dialogs through QFileDialog's static functions, which use the platform's dialog.
#include "file_dialogs.h"

#include <QFileDialog>

namespace kinsheet {

// Asks for a file name to save or to open; an empty name means that the user cancelled.
SaveFileChoice AskSaveFileName(QWidget *parent, const QString &title, const QString &start,
                               const QStringList &filters)
{
    // value(0) gives an empty string for an empty list, where at(0) would assert.
    QString filter = filters.value(0);
    // The last argument preselects the first filter and comes back holding the chosen one.
    const QString name = QFileDialog::getSaveFileName(parent, title, start,
                                                      filters.join(QStringLiteral(";;")), &filter);
    return {name, filter};
}

QString AskOpenFileName(QWidget *parent, const QString &title, const QString &start,
                        const QStringList &filters)
{
    return QFileDialog::getOpenFileName(parent, title, start, filters.join(QStringLiteral(";;")));
}

} // namespace kinsheet
