// The find dialog: modeless, searching downwards only; of the usual choices only "Match case" is
// offered, whole words and direction are hidden and disabled.
#pragma once

#include "base/help_topics.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kinsheet {

class FindTextDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit FindTextDialog(QWidget *parent = nullptr);

    QString FindWhat() const;
    void SetFindWhat(const QString &text);
    bool MatchCase() const;
    void SetHelp(HelpHook help) { m_helpHook = std::move(help); }

Q_SIGNALS:
    void FindNextRequested(const QString &text, bool matchCase);

private:
    QLineEdit *m_findWhat;
    QCheckBox *m_wholeWord;
    QCheckBox *m_matchCase;
    QGroupBox *m_direction;
    QPushButton *m_findNext;
    QPushButton *m_cancel;
    QPushButton *m_help;
    HelpHook m_helpHook;
};

} // namespace kinsheet
