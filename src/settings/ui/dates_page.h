// "Dates": the display pattern with its sample, month and weekday names, the display prefixes
// and the change to the Gregorian calendar.
#pragma once

#include "gedcom/dates.h"
#include "preferences_page.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTableWidget;

namespace kinsheet {

// The format the calendar-change dates are typed and shown in: "DD MMM YYYY" with blanks, in
// German "DD.MM.YYYY" with leading zeros.
TDateFormat CalendarEntryFormat(int language);

// The display settings the options give, as the templates use them.
DateSettings DisplayDateSettings(const Options &options, const MessageTables &tables);

// "Samples: " then September 1998 with an unknown day, a line break and 1 December 1998.
QString DateSampleText(const Options &options, const MessageTables &tables);

class DatesPage final : public PreferencesPageBase
{
    Q_OBJECT
public:
    explicit DatesPage(PreferencesContext &context, QWidget *parent = nullptr);
    bool finish() override;
    void reload() override;

Q_SIGNALS:
    void wantsFront();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *formatGroup();
    QWidget *namesGroup();
    QWidget *calendarGroup();
    void fillPatterns();
    void fillNames();
    void patternChosen();
    void separatorEdited();
    bool separatorLeft();
    void updateSample();
    void showCalendar(const CalendarChange &calendar);
    void focusMoved(QWidget *from, QWidget *to);
    // Takes the two typed dates when they pass the checks; otherwise shows what is wrong.
    bool acceptCalendar();
    DateSettings entrySettings() const;

    QListWidget *m_patterns = nullptr;
    QLineEdit *m_separator = nullptr;
    QCheckBox *m_zeros = nullptr;
    QLabel *m_sample = nullptr;
    QTableWidget *m_months = nullptr, *m_days = nullptr, *m_prefixes = nullptr;
    QGroupBox *m_calendar = nullptr;
    QLineEdit *m_lastJulian = nullptr, *m_firstGregorian = nullptr;
    QString m_shownJulian, m_shownGregorian; // the texts of the calendar change in force
    bool m_filling = false;
};

} // namespace kinsheet
