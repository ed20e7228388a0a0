// The desktop's own file dialogs (native where the platform has them), answering with the filter
// the user chose as well as the name.
#pragma once

#include "base/file_choice.h"

class QWidget;

namespace kinsheet {

// filters in Qt's form, "Kinsheet charts (*.ksc)"; start: a folder or a suggested file.
SaveFileChoice AskSaveFileName(QWidget *parent, const QString &title, const QString &start,
                               const QStringList &filters);
QString AskOpenFileName(QWidget *parent, const QString &title, const QString &start,
                        const QStringList &filters);

} // namespace kinsheet
