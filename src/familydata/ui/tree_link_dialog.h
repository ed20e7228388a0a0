// "Legacy database link": the family file, record and template of one text element, with the
// pickers for the record and the fields of its table to drag into the template.
#pragma once

#include "base/help_topics.h"
#include "document/chart_types.h"
#include "familydata/field_template.h"
#include "familydata/linked_databases.h"
#include "familydata/linked_text.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kinsheet {

class MessagePresenter;
class MessageTables;

// What the link dialog asks of the program around it.
struct TreeLinkHooks
{
    FamilySourceOpener Open; // a family file as a source; null when it cannot be read
    // The family-file open dialog; the file chosen or nothing.
    std::function<QString()> BrowseFamilyFile;
    // The pickers on an open source: the chosen IDIR or IDMR, or -1.
    std::function<qint64(FamilySource &, qint64 preset)> PickPerson, PickFamily;
};

// The template box: a dropped field goes in where it is dropped, a dropped data type replaces
// the whole template.
class TemplateFormatEdit final : public QPlainTextEdit
{
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;
    static const char *const TemplateMime;

protected:
    void dropEvent(QDropEvent *event) override;
};

class TTreeLinkForm final : public QDialog
{
    Q_OBJECT
public:
    TTreeLinkForm(const TTreeLink &link, const std::vector<TDBLink> &links,
                  const TemplateSettings &templates, TreeLinkHooks hooks,
                  const MessageTables &tables, MessagePresenter &presenter,
                  QWidget *parent = nullptr);

    TreeLinkChoice Choice() const;
    void SetHelp(HelpHook help) { m_help = std::move(help); }

    // For tests and the keyboard.
    QComboBox *Databases() const { return m_database; }
    QLineEdit *CodeBox() const { return m_code; }
    QLineEdit *RecordLine() const { return m_record; }
    QPlainTextEdit *FormatBox() const { return m_format; }
    QListWidget *Fields() const { return m_fields; }
    QListWidget *DataTypes() const { return m_types; }
    void SetKind(LinkKind kind);
    LinkKind Kind() const { return m_kind; }

    void accept() override;

private:
    QPushButton *buildRecordRows(QGridLayout *layout, const std::vector<TDBLink> &links);
    void buildTemplateRows(QGridLayout *layout);
    void buildButtons(QGridLayout *layout, QPushButton *browse);
    void showLink(const TTreeLink &link);
    void databaseChosen();
    void browse();
    void pick();
    void clearLink();
    void refreshRecord();
    void refillLists();

    const TemplateSettings &m_templates;
    TreeLinkHooks m_hooks;
    const MessageTables &m_tables;
    MessagePresenter &m_presenter;
    HelpHook m_help;
    FamilySource *m_source = nullptr;
    QStringList m_added; // paths added by Browse, after the chart's entries
    int m_entries = 0;
    LinkKind m_kind = LinkKind::Person;
    QComboBox *m_database = nullptr;
    QRadioButton *m_person = nullptr, *m_family = nullptr, *m_event = nullptr;
    QLabel *m_codeLabel = nullptr;
    QLineEdit *m_code = nullptr, *m_record = nullptr;
    QPushButton *m_select = nullptr, *m_ok = nullptr;
    TemplateFormatEdit *m_format = nullptr;
    QCheckBox *m_locked = nullptr;
    QListWidget *m_types = nullptr, *m_fields = nullptr;
    QList<QWidget *> m_formatWidgets;
};

} // namespace kinsheet
