// "Import fields": the field template of each imported data type, with the fields of its table
// dragged into the format box and the check of what was typed.
#pragma once

#include "preferences_page.h"

#include <QListWidget>
#include <QPlainTextEdit>

class QCheckBox;
class QLabel;

namespace kinsheet {

// The mime type of field names dragged from the field list; one name a line.
inline constexpr char kFieldNamesMime[] = "application/x-kinsheet-field-names";

// The field list: a drag carries the selected names.
class FieldNameList final : public QListWidget
{
    Q_OBJECT
public:
    explicit FieldNameList(QWidget *parent = nullptr);

protected:
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override;
};

// The format box: dropped field names go in at the drop position as " <name>".
class TemplateEdit final : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TemplateEdit(QWidget *parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};

class FieldsPage final : public PreferencesPageBase
{
    Q_OBJECT
public:
    explicit FieldsPage(PreferencesContext &context, QWidget *parent = nullptr);
    bool finish() override;
    void reload() override;

Q_SIGNALS:
    void wantsFront();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showDatabase();
    void typeChosen(int row);
    // Checks the format box against the type's table and takes it when it is valid.
    bool takeFormat();
    QStringList typedLines() const;

    QLabel *m_database = nullptr;
    QListWidget *m_types = nullptr;
    TemplateEdit *m_format = nullptr;
    FieldNameList *m_fields = nullptr;
    QCheckBox *m_ignoreBlank = nullptr;
    int m_type = 0;
    bool m_checking = false;
};

} // namespace kinsheet
