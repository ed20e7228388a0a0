// The "Dates" page.
#include "dates_page.h"

#include "base/message_presenter.h"
#include "base/message_tables.h"
#include "preferences_widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kinsheet {

namespace {

// Turns the date options into the settings used for formatting, and lets the user edit those
// options. Pattern, separator and names are stored as they are edited and the sample follows at
// once. The two calendar dates stay mere text until focus leaves their group or finish() runs;
// then acceptCalendar parses, checks and stores them as a pair. While code fills the widgets,
// m_filling keeps the change handlers from writing back into the options.
constexpr int kSamplesUi = 7;
constexpr int kMsgSeparatorBlank = 42;
constexpr int kMsgNotExact = 44;
constexpr int kMsgJulianAfterGregorian = 45;
constexpr int kMsgGapTooLarge = 46;
// Largest accepted difference between the two day numbers: 20 passes, 21 is refused.
constexpr int kMaxCalendarGap = 20;

const char *const kUnparsedWhy
    = "The dates for the adoption of the Gregorian calendar must be entered in the format DD MMM "
      "YYYY (eg. 2 Sep 1752) irrespective of the date format settings.";

// A one-column table with a fixed number of rows. The row number later serves directly as the
// index into the matching option array, so the row count must agree with the array's size.
QTableWidget *NameGrid(const QString &objectName, const QString &heading, int rows)
{
    auto *grid = new QTableWidget(rows, 1);
    grid->setObjectName(objectName);
    grid->setHorizontalHeaderLabels({heading});
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setDefaultSectionSize(20);
    return grid;
}

// Wraps a bare day number as a complete date. Qualifier and unknown flags are set explicitly so
// that FormatDate writes day, month and year in full, without a prefix.
TGenDate ExactDate(std::int32_t dayCount)
{
    TGenDate date;
    date.DayNumber = dayCount;
    date.Qualifier = QualNone;
    date.DayUnknown = date.MonthUnknown = date.YearUnknown = false;
    return date;
}

} // namespace

// Independent of the display pattern the user picks, so the calendar dates can be read back
// whatever that pattern is. The same day appears as "02.09.1752" in German and as "2 Sep 1752"
// otherwise.
TDateFormat CalendarEntryFormat(int language)
{
    if (language == LangGerman)
        return TDateFormat {0, QLatin1Char('.'), true};
    return TDateFormat {1, QLatin1Char(' '), false};
}

// Starts from the defaults in the message tables and lays the user's choices over them. Each kind
// of override has its own test for being set, so options that were never filled in still give
// usable settings.
DateSettings DisplayDateSettings(const Options &options, const MessageTables &tables)
{
    TDateFormat format;
    format.Pattern = options.Import.DatePattern;
    format.Separator = options.Import.DateSeparator;
    format.LeadingZeros = options.Import.LeadingZeros;
    DateSettings s = DateSettingsFromTables(tables, format);
    const DateDisplay &d = options.Dates;
    // All or nothing: with eleven names filled in and one blank, the whole set from the tables
    // stays. The weekdays below follow the same rule.
    if (std::all_of(d.Months.begin(), d.Months.end(),
                    [](const QString &m) { return !m.isEmpty(); }))
        s.Months = MakeMonthTable(d.Months);
    if (std::all_of(d.Days.begin(), d.Days.end(), [](const QString &m) { return !m.isEmpty(); }))
        s.DayNames = d.Days;
    // Prefixes are taken one by one, and the test is for null, not for empty. A prefix that is
    // empty but not null therefore replaces the default and shows no text.
    for (size_t i = 0; i < d.Prefixes.size(); ++i)
        if (!d.Prefixes[i].isNull())
            s.Qualifiers[i] = d.Prefixes[i];
    // A first Gregorian day of zero or less means no choice was stored, and the change given by
    // the tables stays in force. Note the order: first Gregorian, then last Julian.
    if (d.FirstGregorian > 0)
        s.Calendar = CalendarChange {d.FirstGregorian, d.LastJulian};
    return s;
}

QString DateSampleText(const Options &options, const MessageTables &tables)
{
    const DateSettings s = DisplayDateSettings(options, tables);
    // Day 0 stands for the unknown day. The second sample has a one-digit day, so it reveals the
    // leading zeros setting: "01" or "1".
    return tables.UiText(kSamplesUi) + FormatDateParts(0, 9, 1998, true, s) + QLatin1Char('\n')
        + FormatDateParts(1, 12, 1998, true, s);
}

DatesPage::DatesPage(PreferencesContext &context, QWidget *parent)
    : PreferencesPageBase(context, parent)
{
    auto *grid = new QGridLayout(this);
    grid->addWidget(formatGroup(), 0, 0);
    grid->addWidget(calendarGroup(), 1, 0);
    grid->addWidget(namesGroup(), 0, 1, 2, 1);
    grid->setRowStretch(2, 1);
    // Listens to the whole application because leaving the calendar group can only be judged from
    // both the old and the new focus widget. Connected after calendarGroup(), since focusMoved()
    // dereferences m_calendar.
    connect(qApp, &QApplication::focusChanged, this, &DatesPage::focusMoved);
    // Fills widgets of all three groups, so it must follow their creation.
    reload();
}

QWidget *DatesPage::formatGroup()
{
    auto *group = NamedGroup(QStringLiteral("Date format"), QStringLiteral("formatGroup"));
    auto *layout = new QGridLayout(group);
    m_patterns = new QListWidget;
    m_patterns->setObjectName(QStringLiteral("datePatterns"));
    m_separator = new QLineEdit;
    m_separator->setObjectName(QStringLiteral("dateSeparator"));
    // With one character at most, at(0) is the whole separator whenever the text is not empty.
    m_separator->setMaxLength(1);
    m_separator->installEventFilter(this);
    m_zeros = NamedCheck(QStringLiteral("Leading zeros"), false, QStringLiteral("leadingZeros"));
    m_sample = new QLabel;
    m_sample->setObjectName(QStringLiteral("dateSample"));
    layout->addWidget(m_patterns, 0, 0, 3, 1);
    layout->addWidget(
        NamedLabel(QStringLiteral("Separator"), QStringLiteral("separatorLabel"), m_separator), 0,
        1);
    layout->addWidget(m_separator, 0, 2);
    layout->addWidget(m_zeros, 1, 1, 1, 2);
    layout->addWidget(m_sample, 3, 0, 1, 3);
    connect(m_patterns, &QListWidget::currentRowChanged, this, &DatesPage::patternChosen);
    connect(m_zeros, &QCheckBox::toggled, this, &DatesPage::patternChosen);
    // textEdited fires for typing only, not for setText(), so separatorEdited() needs no check of
    // m_filling.
    connect(m_separator, &QLineEdit::textEdited, this, &DatesPage::separatorEdited);
    return group;
}

QWidget *DatesPage::namesGroup()
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    m_months = NameGrid(QStringLiteral("monthNames"), QStringLiteral("Month"), 12);
    m_days = NameGrid(QStringLiteral("dayNames"), QStringLiteral("Weekday"), 7);
    m_prefixes = NameGrid(QStringLiteral("datePrefixes"), QStringLiteral("Date prefixes"), 4);
    auto *row = new QHBoxLayout;
    row->addWidget(m_months);
    auto *right = new QVBoxLayout;
    right->addWidget(m_days);
    right->addWidget(m_prefixes);
    row->addLayout(right);
    layout->addLayout(row);
    for (QTableWidget *table : {m_months, m_days, m_prefixes}) {
        table->installEventFilter(this);
        // One handler serves the three tables. The table pointer is captured by value because the
        // loop variable changes with each round.
        connect(table, &QTableWidget::cellChanged, this, [this, table](int r, int) {
            // setItem() in fillNames() also raises cellChanged; without this test, filling the
            // first cell would already write a default back as if the user had typed it.
            if (m_filling)
                return;
            // A cell may have no item at all, which counts as a blank name.
            const QString text = table->item(r, 0) ? table->item(r, 0)->text() : QString();
            DateDisplay &d = options().Dates;
            if (table == m_months)
                d.Months[size_t(r)] = text;
            else if (table == m_days)
                d.Days[size_t(r)] = text;
            else
                d.Prefixes[size_t(r)] = text;
            updateSample();
        });
    }
    auto *defaults = NamedButton(QStringLiteral("Defaults"), QStringLiteral("nameDefaults"));
    connect(defaults, &QPushButton::clicked, this, [this] {
        DateDisplay &d = options().Dates;
        // The tables count months and weekdays from 1, the options from 0: option 0 takes table
        // entry 1, option 11 takes entry 12. The prefixes are left as they are.
        for (int i = 0; i < 12; ++i)
            d.Months[size_t(i)] = m_ctx.tables.MonthNames()[size_t(i + 1)];
        for (int i = 0; i < 7; ++i)
            d.Days[size_t(i)] = m_ctx.tables.DayNames()[size_t(i + 1)];
        // The handler is silent while names are filled in, so the sample has to be refreshed
        // separately.
        fillNames();
        updateSample();
    });
    layout->addWidget(defaults, 0, Qt::AlignLeft);
    return box;
}

QWidget *DatesPage::calendarGroup()
{
    m_calendar = NamedGroup(QStringLiteral("Change to Gregorian calendar"),
                            QStringLiteral("calendarGroup"));
    auto *layout = new QGridLayout(m_calendar);
    m_lastJulian = new QLineEdit;
    m_lastJulian->setObjectName(QStringLiteral("lastJulian"));
    m_firstGregorian = new QLineEdit;
    m_firstGregorian->setObjectName(QStringLiteral("firstGregorian"));
    layout->addWidget(
        NamedLabel(QStringLiteral("Last Julian"), QStringLiteral("lastJulianLabel"), m_lastJulian),
        0, 0);
    layout->addWidget(m_lastJulian, 0, 1);
    layout->addWidget(NamedLabel(QStringLiteral("First Gregorian"),
                                 QStringLiteral("firstGregorianLabel"), m_firstGregorian),
                      1, 0);
    layout->addWidget(m_firstGregorian, 1, 1);
    auto *defaults = NamedButton(QStringLiteral("Default"), QStringLiteral("calendarDefault"));
    // Changes only the text in the boxes. The options follow when acceptCalendar() next runs, so
    // the defaults pass the same checks as typed dates.
    connect(defaults, &QPushButton::clicked, this, [this] {
        const CalendarChange c {m_ctx.tables.FirstGregorianDay(), m_ctx.tables.LastJulianDay()};
        const DateSettings s = entrySettings();
        m_lastJulian->setText(FormatDate(ExactDate(c.LastJulianDay), s));
        m_firstGregorian->setText(FormatDate(ExactDate(c.FirstGregorianDay), s));
    });
    layout->addWidget(defaults, 2, 1, Qt::AlignRight);
    return m_calendar;
}

void DatesPage::reload()
{
    // setChecked() emits toggled, which leads to patternChosen(). Without the flag that would
    // store the old list row over the pattern about to be loaded.
    m_filling = true;
    const ImportOptions &io = options().Import;
    m_separator->setText(QString(io.DateSeparator));
    m_zeros->setChecked(io.LeadingZeros);
    m_filling = false;
    // m_filling is a plain flag, not a counter: fillPatterns() and fillNames() each set it and
    // clear it again, so neither may be called in the middle of another guarded stretch.
    fillPatterns();
    fillNames();
    const DateSettings s = DisplayDateSettings(options(), m_ctx.tables);
    showCalendar(s.Calendar);
    updateSample();
}

void DatesPage::fillPatterns()
{
    // Clearing the list and selecting a row both move the current row, and patternChosen() must
    // not take that for a choice.
    m_filling = true;
    const ImportOptions &io = options().Import;
    m_patterns->clear();
    // Each entry is written with the current separator, which is why the list is rebuilt whenever
    // that changes.
    for (int i = 0; i < kDatePatternCount; ++i)
        m_patterns->addItem(DatePattern(TDateFormat {i, io.DateSeparator, false}));
    m_patterns->setCurrentRow(io.DatePattern);
    m_filling = false;
}

// Shows the names in effect, not the raw options, so a set that falls back to the tables appears
// with the tables' names. The table widget owns the new items and deletes those they replace.
void DatesPage::fillNames()
{
    m_filling = true;
    const DateSettings s = DisplayDateSettings(options(), m_ctx.tables);
    for (int i = 0; i < 12; ++i)
        m_months->setItem(i, 0, new QTableWidgetItem(s.Months[size_t(i)].Name));
    for (int i = 0; i < 7; ++i)
        m_days->setItem(i, 0, new QTableWidgetItem(s.DayNames[size_t(i)]));
    for (int i = 0; i < 4; ++i)
        m_prefixes->setItem(i, 0, new QTableWidgetItem(s.Qualifiers[size_t(i)]));
    m_filling = false;
}

void DatesPage::patternChosen()
{
    // Row -1 means that nothing is selected, and it must not reach the options as a pattern
    // number.
    if (m_filling || m_patterns->currentRow() < 0)
        return;
    ImportOptions &io = options().Import;
    io.DatePattern = m_patterns->currentRow();
    io.LeadingZeros = m_zeros->isChecked();
    // While the separator box is blank, the last stored separator stays in use.
    if (!m_separator->text().isEmpty())
        io.DateSeparator = m_separator->text().at(0);
    Q_EMIT importOptionsChanged();
    updateSample();
}

void DatesPage::separatorEdited()
{
    // A blank box is normal halfway through replacing the character, so nothing is stored or
    // reported until the box is left.
    if (m_separator->text().isEmpty())
        return;
    options().Import.DateSeparator = m_separator->text().at(0);
    fillPatterns();
    Q_EMIT importOptionsChanged();
    updateSample();
}

// Reports a separator left blank and sends the user back to it. The result tells finish() whether
// the page may be closed.
bool DatesPage::separatorLeft()
{
    if (!m_separator->text().isEmpty())
        return true;
    ShowMessageSlot(m_ctx.presenter, m_ctx.tables, kMsgSeparatorBlank, {}, {}, BtnOk, MsgWarning,
                    PreferencesPageTopic(PreferencesPage::Dates));
    // Asks for the page to be brought forward before focus is set, since the field may be on a
    // page that is not showing.
    Q_EMIT wantsFront();
    m_separator->setFocus();
    return false;
}

void DatesPage::updateSample()
{
    m_sample->setText(DateSampleText(options(), m_ctx.tables));
}

DateSettings DatesPage::entrySettings() const
{
    DateSettings s
        = DateSettingsFromTables(m_ctx.tables, CalendarEntryFormat(m_ctx.tables.Language()));
    // Both dates are read and written in one fixed calendar, so their day numbers do not depend on
    // the very change being edited. The 2nd and the 14th of September 1752 are thus 12 days apart,
    // not 1.
    s.Calendar = kAllGregorian;
    return s;
}

// Keeps the exact texts it displays. acceptCalendar() compares the boxes with them to tell whether
// the user changed anything.
void DatesPage::showCalendar(const CalendarChange &calendar)
{
    const DateSettings s = entrySettings();
    m_shownJulian = FormatDate(ExactDate(calendar.LastJulianDay), s);
    m_shownGregorian = FormatDate(ExactDate(calendar.FirstGregorianDay), s);
    m_lastJulian->setText(m_shownJulian);
    m_firstGregorian->setText(m_shownGregorian);
}

void DatesPage::focusMoved(QWidget *from, QWidget *to)
{
    // Acts only when focus moves from inside the group to a widget outside it. A null side means
    // the application gains or loses focus, and a move to Cancel must not bring up complaints
    // about dates that are being given up.
    if (!from || !to || !m_calendar->isAncestorOf(from) || m_calendar->isAncestorOf(to)
        || FocusGoesToCancel(to))
        return;
    if (window() != to->window())
        return; // a message box of the check itself
    acceptCalendar();
}

// Checks both dates as a pair and stores either both or neither. It stops at the first fault, so
// one message appears at a time, and false keeps finish() from succeeding.
bool DatesPage::acceptCalendar()
{
    // Untouched texts are accepted without storing them, so a calendar change that comes from the
    // tables is not turned into a choice of the user's.
    if (m_lastJulian->text() == m_shownJulian && m_firstGregorian->text() == m_shownGregorian)
        return true;
    const DateSettings s = entrySettings();
    const int topic = PreferencesPageTopic(PreferencesPage::Dates);
    const QString whatToDo = m_ctx.tables.MsgDo(kMsgNotExact);
    // Selects the offending text so that typing replaces it, and returns false so that callers can
    // leave with its result.
    auto fault = [this](QLineEdit *box) {
        Q_EMIT wantsFront();
        box->setFocus();
        box->selectAll();
        return false;
    };
    QLineEdit *boxes[2] = {m_lastJulian, m_firstGregorian};
    TGenDate dates[2];
    for (int i = 0; i < 2; ++i) {
        const DateResult parsed = ParseDate(dates[i], boxes[i]->text(), s, true);
        if (!parsed) {
            m_ctx.presenter.ShowHelpMessage(parsed.Message, QString::fromUtf8(kUnparsedWhy),
                                            whatToDo, topic, BtnOk, MsgWarning);
            return fault(boxes[i]);
        }
    }
    for (int i = 0; i < 2; ++i) {
        const TGenDate &d = dates[i];
        // Parsing also lets through phrases, qualified dates and dates with unknown parts. None of
        // these names one definite day, which the comparison below needs.
        if (d.IsPhrase() || d.Qualifier != QualNone || d.DayUnknown || d.MonthUnknown
            || d.YearUnknown) {
            ShowMessageSlot(m_ctx.presenter, m_ctx.tables, kMsgNotExact, {}, {}, BtnOk, MsgWarning,
                            topic);
            return fault(boxes[i]);
        }
    }
    const std::int32_t last = dates[0].DayNumber, first = dates[1].DayNumber;
    // Equal days are refused too: the Gregorian calendar has to start after the last Julian day.
    if (last >= first) {
        ShowMessageSlot(m_ctx.presenter, m_ctx.tables, kMsgJulianAfterGregorian, {}, {}, BtnOk,
                        MsgWarning, topic);
        return fault(m_lastJulian);
    }
    // Widened to 64 bits before subtracting, because two 32-bit day numbers far apart, such as
    // 2000000000 and -2000000000, would overflow. For 2 and 14 September 1752 the difference is
    // 12, which passes.
    if (qint64(first) - last > kMaxCalendarGap) {
        ShowMessageSlot(m_ctx.presenter, m_ctx.tables, kMsgGapTooLarge, {}, {}, BtnOk, MsgWarning,
                        topic);
        return fault(m_lastJulian);
    }
    options().Dates.LastJulian = last;
    options().Dates.FirstGregorian = first;
    // Rewrites the boxes in standard form and records those texts, so the next check returns
    // early.
    showCalendar(CalendarChange {first, last});
    updateSample();
    return true;
}

bool DatesPage::finish()
{
    // The order matters: if the separator is blank, the calendar check is not run, and the user
    // gets one message instead of two.
    return separatorLeft() && acceptCalendar();
}

bool DatesPage::eventFilter(QObject *watched, QEvent *event)
{
    // Reports a blank separator only while this window is still active, so switching to another
    // program brings up no message. The event itself is passed on to the base class.
    if (watched == m_separator && event->type() == QEvent::FocusOut && m_separator->text().isEmpty()
        && !FocusGoesToCancel(QApplication::focusWidget())
        && m_separator->window()->isActiveWindow()) {
        separatorLeft();
    }
    if (event->type() == QEvent::KeyPress
        && (watched == m_months || watched == m_days || watched == m_prefixes)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Returning true ends the key press here, so Enter neither acts in the table nor travels
        // up to the dialog around it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QApplication::beep();
            return true;
        }
    }
    return PreferencesPageBase::eventFilter(watched, event);
}

} // namespace kinsheet
