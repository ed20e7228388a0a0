// The base of the preference pages: each edits the dialog's working copy through its context.
#pragma once

#include "preferences_context.h"

#include <QWidget>

class QPushButton;

namespace kinsheet {

class PreferencesPageBase : public QWidget
{
    Q_OBJECT
public:
    explicit PreferencesPageBase(PreferencesContext &context, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_ctx(context)
    {
    }
    // Checks what is still being typed before the dialog closes; false keeps it open.
    virtual bool finish() { return true; }
    // The working copy changed under the page (a profile was loaded): show it again.
    virtual void reload() { }

Q_SIGNALS:
    // A setting the window shows at once changed.
    void changedAtOnce();
    // An import option changed, so the options no longer match the loaded profile.
    void importOptionsChanged();

protected:
    Options &options() { return m_ctx.state.options; }
    PreferencesContext &m_ctx;
};

// Whether the focus went to the dialog's Cancel, which leaves without checking what was typed.
bool FocusGoesToCancel(const QWidget *to);

// A push button with an object name, for the tests to find.
QPushButton *NamedButton(const QString &caption, const QString &objectName);

} // namespace kinsheet
