// The dialogs' controls carry object names, by which a language file gives them their captions.
#pragma once

#include <QLabel>
#include <QLatin1String>

namespace kinsheet {

template<typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

inline QLabel *namedLabel(const QString &text, const char *name, QWidget *buddy = nullptr)
{
    auto *l = named(new QLabel(text), name);
    l->setBuddy(buddy);
    return l;
}

} // namespace kinsheet
