// "Replace text": the ordered rules that replace text in imported and updated chart text.
#pragma once

#include "preferences_page.h"

class QCheckBox;
class QLineEdit;
class QListWidget;

namespace kinsheet {

class ReplacePage final : public PreferencesPageBase
{
    Q_OBJECT
public:
    explicit ReplacePage(PreferencesContext &context, QWidget *parent = nullptr);

private:
    std::vector<ReplacementRule> &rules() { return options().Replace.Rules; }
    void fillList(int select);
    void selectionChanged();
    void findEdited();
    void ruleEdited();
    void add();
    void remove();
    void move(int by);
    void updateButtons();

    QLineEdit *m_find = nullptr, *m_with = nullptr;
    QCheckBox *m_case = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_add = nullptr, *m_delete = nullptr, *m_up = nullptr, *m_down = nullptr;
    bool m_showing = false;
};

// A rule as the list and the Delete hint show it: the find text and the replacement in double
// quotation marks, joined by " = ".
QString ReplacementRuleText(const ReplacementRule &rule);

} // namespace kinsheet
