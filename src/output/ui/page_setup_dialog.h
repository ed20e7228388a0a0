// "Page setup": paper (with the user's own papers, edited from the list's pop-up menu),
// orientation, units, margins, footer and page numbers, print order and blank pages.
#pragma once

#include "base/help_topics.h"
#include "output/page_setup.h"
#include "settings/options.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace kinsheet {

class MessagePresenter;
class MessageTables;

// "User paper size": the name and size of one user paper.
class UserPaperDialog : public QDialog
{
    Q_OBJECT
public:
    // others: the names already in the list (the edited paper's own name excluded).
    UserPaperDialog(const MessageTables &tables, MessagePresenter &presenter, LengthUnit unit,
                    const QStringList &others, QWidget *parent = nullptr);
    void setPaper(const PaperEntry &paper);
    PaperEntry paper() const { return m_paper; }
    void setHelp(HelpHook help) { m_help = std::move(help); }

    QLineEdit *nameField() const { return m_name; }
    QLineEdit *widthField() const { return m_width; }
    QLineEdit *heightField() const { return m_height; }

    void accept() override;

private:
    const MessageTables &m_tables;
    MessagePresenter &m_presenter;
    LengthUnit m_unit;
    QStringList m_others;
    PaperEntry m_paper;
    HelpHook m_help;
    QLineEdit *m_name, *m_width, *m_height;
};

class PageSetupDialog : public QDialog
{
    Q_OBJECT
public:
    PageSetupDialog(const MessageTables &tables, MessagePresenter &presenter,
                    QWidget *parent = nullptr, double screenDpiX = LogicalDpi,
                    double screenDpiY = LogicalDpi);

    void setSettings(const ChartSettings &settings, const PageOptions &page,
                     const std::vector<PaperEntry> &userPapers);
    // The accepted setup (valid after OK), its page size, and the edited lists.
    const ChartSettings &settings() const { return m_accepted.Settings; }
    PageSize pageSize() const { return m_accepted.Size; }
    PageOptions pageOptions() const;
    const std::vector<PaperEntry> &userPapers() const { return m_userPapers; }
    // What Help opens, here and in the user paper dialog.
    void setHelp(HelpHook help) { m_help = std::move(help); }

    // For tests and the pop-up menu.
    QComboBox *paperList() const { return m_paper; }
    QLineEdit *field(PageField f) const;
    QRadioButton *footerAlignment(int a) const;
    QRadioButton *numberAlignment(int a) const;
    QRadioButton *inchesButton() const { return m_inches; }
    QLineEdit *overlapField() const { return m_overlap; }
    QCheckBox *cutMarksBox() const { return m_cutMarks; }
    void addUserPaper();
    void editUserPaper();
    void deleteUserPaper();

    void accept() override;

private:
    LengthUnit unit() const;
    ChartSettings settingsFromControls() const;
    void fillPaperList(int select);
    void paperChosen();
    void unitChanged();
    void alignmentsChanged();
    void showLengths(const ChartSettings &s);
    PaperList papers() const;

    const MessageTables &m_tables;
    MessagePresenter &m_presenter;
    double m_dpiX, m_dpiY;
    HelpHook m_help;
    std::vector<PaperEntry> m_userPapers;
    ChartSettings m_base;
    PageSetupValidation m_accepted;
    LengthUnit m_shownUnit = LengthUnit::Inches;

    QComboBox *m_paper;
    QLineEdit *m_width, *m_height;
    QRadioButton *m_portrait, *m_landscape, *m_inches, *m_millimetres;
    QLineEdit *m_left, *m_top, *m_right, *m_bottom, *m_footerDistance;
    QLineEdit *m_footerText, *m_numberText;
    QCheckBox *m_revision, *m_date, *m_numbers, *m_blank;
    QLineEdit *m_overlap; // tiled sheets, in the dialog's unit
    QCheckBox *m_cutMarks;
    qint32 m_overlapValue = 0; // as accepted
    QButtonGroup *m_footerAlign, *m_numberAlign;
    QRadioButton *m_acrossThenDown, *m_downThenAcross;
};

// The Page setup command: shows the dialog; on OK the chart's setup, the page options and the
// user papers take the dialog's values. True when the chart's setup changed.
bool RunPageSetupDialog(QWidget *parent, ChartSettings &settings, PageOptions &page,
                        std::vector<PaperEntry> &userPapers, MessagePresenter &presenter,
                        const MessageTables &tables, const HelpHook &help = {});

} // namespace kinsheet
