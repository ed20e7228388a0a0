// The chart options dialog: the person list of the family source with its sort columns, the
// code box and quick search, and the chart options the builders obey.
#pragma once

#include "base/help_topics.h"
#include "charts/chart_build.h"
#include "familydata/family_source.h"
#include "settings/options.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QLineEdit;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace kinsheet {

class MessagePresenter;
class PersonListModel;

class TRootSelForm final : public QDialog
{
    Q_OBJECT
public:
    TRootSelForm(FamilySource &source, const TemplateSettings &templates, ChartKind kind,
                 const QString &familyFile, ChartOptions options, const MessageTables &tables,
                 MessagePresenter &presenter, QWidget *parent = nullptr);
    ~TRootSelForm() override;

    // The root hint written into the code box (below 0: none).
    void SetRootHint(qint64 root);
    qint64 Root() const { return m_root; }
    const ChartOptions &Options() const { return m_options; }
    void SetHelp(HelpHook help) { m_help = std::move(help); }

    // For tests and the keyboard: the sort column (0 RIN ... 4 birth place) and the boxes.
    void SortBy(int column);
    QLineEdit *CodeBox() const { return m_code; }
    QLineEdit *QuickSearch() const { return m_search; }
    QTableView *List() const { return m_list; }

    void accept() override;

private:
    void readOptions();
    void writeOptions();
    void showRowOfCode();
    void searchText(const QString &text);
    void updateEnabled();

    FamilySource &m_source;
    const TemplateSettings &m_templates;
    ChartKind m_kind;
    ChartOptions m_options;
    const MessageTables &m_tables;
    MessagePresenter &m_presenter;
    HelpHook m_help;
    qint64 m_root = -1;
    int m_sort = 1;
    PersonListModel *m_model = nullptr;
    QTableView *m_list = nullptr;
    QLineEdit *m_code = nullptr, *m_search = nullptr;
    QLabel *m_searchLabel = nullptr;
    QCheckBox *m_person, *m_marriage, *m_events, *m_privateRec, *m_marrLine, *m_keepPrivate, *m_group,
            *m_stats, *m_dups, *m_box, *m_join, *m_all, *m_pics, *m_printFlag, *m_fullSize;
    QSpinBox *m_gens, *m_extraWidth, *m_picMax;
    QRadioButton *m_vertical, *m_horizontal, *m_left, *m_centre;
};

// The chart options step of a build: the dialog over the source; the chosen root, or nothing
// when cancelled. The chart options take the dialog's values on OK.
std::optional<qint64> ChooseChartRoot(QWidget *parent, FamilySource &source,
                                      const TemplateSettings &templates, ChartKind kind,
                                      const QString &familyFile, qint64 suggested,
                                      ChartOptions &options, const MessageTables &tables,
                                      MessagePresenter &presenter, const HelpHook &help = {});

} // namespace kinsheet
