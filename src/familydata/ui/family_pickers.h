// The person and family pickers: a person or a marriage of the open family source chosen by its
// RIN or from a list sorted by a column, with a quick search on the sort column's field.
#pragma once

#include "base/help_topics.h"
#include "familydata/family_source.h"
#include "familydata/field_template.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QTableView;

namespace kinsheet {

class MessagePresenter;
class MessageTables;
// What a picker lists: the rows of one kind in the order of a sort column.
class PickerListModel;

// The list cells the pickers show.
// A husband's or wife's name: the surname, ", " when both parts are there, the given name.
QString PickerNameCell(const QString &surname, const QString &givenName);
// A marriage date in the list's short form (the long display patterns shown short).
QString PickerMarriageDateCell(const FamilyListRow &row, const TemplateSettings &settings);

class TRecordPicker : public QDialog
{
    Q_OBJECT
public:
    enum Kind { Person, Family };
    TRecordPicker(Kind kind, FamilySource &source, const TemplateSettings &templates,
                  const MessageTables &tables, MessagePresenter &presenter,
                  QWidget *parent = nullptr);
    ~TRecordPicker() override;

    // The code the picker opens at (below 0: none, the list opens at its first row).
    void SetPresetCode(qint64 code);
    // The chosen IDIR or IDMR after OK.
    qint64 Chosen() const { return m_chosen; }
    void SetHelp(HelpHook help) { m_help = std::move(help); }

    // The sort column, as a click on its header chooses it.
    void SortBy(int column);
    int SortColumn() const { return m_sort; }
    QLineEdit *CodeBox() const { return m_code; }
    QLineEdit *QuickSearch() const { return m_search; }
    QTableView *List() const { return m_list; }
    // The key of the row the list is on; -1 when none.
    qint64 CurrentKey() const;

    void accept() override;

private:
    void showRowOfCode();
    void searchText(const QString &text);
    void moveTo(int row);

    Kind m_kind;
    const MessageTables &m_tables;
    MessagePresenter &m_presenter;
    HelpHook m_help;
    qint64 m_chosen = -1;
    int m_sort = 1;
    PickerListModel *m_model = nullptr;
    QTableView *m_list = nullptr;
    QLineEdit *m_code = nullptr, *m_search = nullptr;
    QLabel *m_searchLabel = nullptr;
};

// "Select person" and "Select family": the chosen IDIR or IDMR, or -1 when cancelled.
qint64 PickPerson(QWidget *parent, FamilySource &source, const TemplateSettings &templates,
                  qint64 preset, const MessageTables &tables, MessagePresenter &presenter,
                  const HelpHook &help = {});
qint64 PickFamily(QWidget *parent, FamilySource &source, const TemplateSettings &templates,
                  qint64 preset, const MessageTables &tables, MessagePresenter &presenter,
                  const HelpHook &help = {});

} // namespace kinsheet
