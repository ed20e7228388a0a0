// "GEDCOM": the user-defined fields of the working database's people and families, each filled
// from the GEDCOM tag path chosen in the tag tree.
#pragma once

#include "gedcom/working_db.h"
#include "preferences_page.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kinsheet {

class GedcomPage final : public PreferencesPageBase
{
    Q_OBJECT
public:
    explicit GedcomPage(PreferencesContext &context, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    RecordKind kind() const;
    void fillTree();
    void refill(const QString &select = {});
    void fieldChosen();
    void nodeChosen();
    void updateButtons();
    // The field the controls describe; nothing when the length or node is not valid.
    std::optional<UserField> typedField() const;
    QTreeWidgetItem *findNode(const UserField &field) const;
    void report(const WdbResult &result, int slot);
    void add();
    void remove();
    void change();

    WorkingDatabase *m_db = nullptr;
    QListWidget *m_fields = nullptr;
    QLineEdit *m_name = nullptr, *m_length = nullptr;
    QRadioButton *m_person = nullptr, *m_family = nullptr;
    QLabel *m_path = nullptr;
    QTreeWidget *m_tree = nullptr;
    QPushButton *m_add = nullptr, *m_delete = nullptr, *m_change = nullptr;
    QList<UserField> m_list;
};

} // namespace kinsheet
