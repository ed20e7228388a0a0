// The button bar's customisation dialog.
#include "customise_button_bar_dialog.h"

#include "button_bar_widget.h"
#include "button_catalogue.h"
#include "command_icons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kinsheet {

namespace {

// Lets the user move buttons between a list of available ones and a list of those on the bar, and
// choose the bar's side and button size. The list widgets track the mouse themselves and report
// drags in global coordinates; the dialog finds the list under the point and turns the drop into
// row numbers. Changes to the buttons go to m_edit, after which both lists are filled again from
// it, so the widgets only mirror it. The side and size live in the radio buttons until Result
// joins them with the edited buttons. The bar itself changes only after OK.
const char *const kPositions[] = {"top", "bottom", "left", "right"};
// Runs parallel to kPositions: the same index must mean the same side in both, and both need an
// entry for each element of m_positions.
const char *const kPositionCaptions[] = {"&Top", "&Bottom", "&Left", "&Right"};

// A name that stands for no command gets an empty icon, so the entry shows its text alone.
QIcon buttonIcon(const QString &name)
{
    const std::optional<Command> c = ButtonCommand(name);
    return c ? CommandIcon(*c) : QIcon();
}

} // namespace

// --- the lists ---

ButtonListWidget::ButtonListWidget(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The view decides when a press and move becomes a drag; the drag itself is this list's.
    setDragEnabled(true);
    // The lists take no drops through Qt's drag and drop; a drop is recognised from the mouse
    // release instead.
    setDragDropMode(QAbstractItemView::DragOnly);
    // InsertionIndexAt relies on equal heights when it measures only the first visible row.
    setUniformItemSizes(true);
    setIconSize(QSize(16, 16));
}

// Measures the point from the top of the first visible row rather than from the viewport. If that
// row starts 5 pixels above the viewport's top, a point at y 30 is handed on as 35, together with
// the row's number and height, so a scrolled list is reckoned correctly.
int ButtonListWidget::InsertionIndexAt(QPoint viewportPos) const
{
    const int rows = count();
    const QModelIndex first = indexAt(QPoint(1, 1));
    if (!first.isValid())
        return rows == 0 ? 0 : ListInsertionIndex(viewportPos.y(), 1, rows, rows);
    // The rows are all as high as the first; the first visible one may start above the top.
    const QRect firstRect = visualRect(first);
    return ListInsertionIndex(viewportPos.y() - firstRect.top(), firstRect.height(), first.row(),
                              rows);
}

void ButtonListWidget::SetMarker(int row)
{
    // A drag reports every mouse movement, and most leave the marker where it is; this saves the
    // repaint.
    if (m_marker == row)
        return;
    m_marker = row;
    viewport()->update();
}

// Goes by row from the top, so the numbers come out ascending whatever order the entries were
// selected in.
std::vector<int> ButtonListWidget::SelectedRows() const
{
    std::vector<int> rows;
    for (int r = 0; r < count(); ++r) {
        if (item(r)->isSelected())
            rows.push_back(r);
    }
    return rows;
}

// Called by the view once the mouse has moved far enough. It starts no QDrag and only sets the
// flag, so ordinary mouse events keep arriving and the handlers below carry the drag on. Without a
// selection nothing begins.
void ButtonListWidget::startDrag(Qt::DropActions)
{
    if (!selectedItems().isEmpty()) {
        m_dragging = true;
        viewport()->setCursor(Qt::DragMoveCursor);
    }
}

// Ends the drag without a drop. The signal lets the dialog remove the marker, which may be in the
// other list.
void ButtonListWidget::cancelDrag()
{
    m_dragging = false;
    viewport()->unsetCursor();
    Q_EMIT dragCancelled();
}

void ButtonListWidget::keyPressEvent(QKeyEvent *event)
{
    // Escape is used up here during a drag; passed on, it could reach the dialog and close it.
    // Without a drag it takes its usual way.
    if (m_dragging && event->key() == Qt::Key_Escape) {
        cancelDrag();
        return;
    }
    QListWidget::keyPressEvent(event);
}

void ButtonListWidget::mouseMoveEvent(QMouseEvent *event)
{
    // The button is no longer down although no release came in, so the drag has to be given up
    // here or it would stick to the pointer.
    if (m_dragging && !(event->buttons() & Qt::LeftButton)) {
        cancelDrag();
        return;
    }
    if (m_dragging) {
        // Global, because the pointer may be over the other list, whose viewport has different
        // coordinates.
        Q_EMIT dragMoved(this, viewport()->mapToGlobal(event->position().toPoint()));
        return;
    }
    QListWidget::mouseMoveEvent(event);
}

void ButtonListWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging && event->button() == Qt::LeftButton) {
        // Cleared before the signal, whose handler refills the lists and should find the drag
        // finished. The release isn't passed to the view, so it can't change the selection as a
        // click would.
        m_dragging = false;
        viewport()->unsetCursor();
        Q_EMIT dropped(this, viewport()->mapToGlobal(event->position().toPoint()));
        return;
    }
    QListWidget::mouseReleaseEvent(event);
}

void ButtonListWidget::paintEvent(QPaintEvent *event)
{
    // The entries have to be painted first, since the marker inverts what is already there.
    QListWidget::paintEvent(event);
    if (m_marker < 0)
        return;
    // Row 0 to count() - 1 puts the line at that row's top, and count() puts it below the last
    // row. With three rows of 20 pixels, unscrolled, marker 3 gives y 60 and the line covers 59
    // and 60. In an empty list y stays 0.
    int y = 0;
    if (m_marker < count())
        y = visualRect(model()->index(m_marker, 0)).top();
    else if (count() > 0)
        y = visualRect(model()->index(count() - 1, 0)).bottom() + 1;
    QPainter p(viewport());
    // Inverted, so that the line shows on any entry.
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    p.fillRect(QRect(0, y - 1, viewport()->width(), 2), Qt::black);
}

// --- the dialog ---

CustomiseButtonBarDialog::CustomiseButtonBarDialog(const ButtonBarLayout &layout,
                                                   const QString &spaceText, HelpHook help,
                                                   QWidget *parent)
    : QDialog(parent)
    , m_spaceText(spaceText)
{
    setObjectName(QStringLiteral("CustomiseForm"));
    setWindowTitle(QStringLiteral("Customize button bar"));
    m_available = new ButtonListWidget(this);
    m_available->setObjectName(QStringLiteral("AvailableList"));
    m_bar = new ButtonListWidget(this);
    m_bar->setObjectName(QStringLiteral("BarList"));
    // Both lists get the same connections; the handlers tell them apart by the list passed along.
    // The marker belongs to m_bar alone, whichever list the drag came from.
    for (ButtonListWidget *list : {m_available, m_bar}) {
        connect(list, &ButtonListWidget::dragMoved, this, &CustomiseButtonBarDialog::onDragMoved);
        connect(list, &ButtonListWidget::dropped, this, &CustomiseButtonBarDialog::onDropped);
        connect(list, &ButtonListWidget::dragCancelled, this, [this] { m_bar->SetMarker(-1); });
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, list](QListWidgetItem *item) { onDoubleClicked(list, list->row(item)); });
    }

    auto *lists = new QGridLayout;
    auto *availableLabel = new QLabel(QStringLiteral("Extra buttons &available"), this);
    availableLabel->setObjectName(QStringLiteral("AvailableLabel"));
    availableLabel->setBuddy(m_available);
    auto *barLabel = new QLabel(QStringLiteral("Buttons on the button &bar now"), this);
    barLabel->setObjectName(QStringLiteral("BarLabel"));
    barLabel->setBuddy(m_bar);
    lists->addWidget(availableLabel, 0, 0);
    lists->addWidget(barLabel, 0, 1);
    lists->addWidget(m_available, 1, 0);
    lists->addWidget(m_bar, 1, 1);

    auto *position = new QGroupBox(QStringLiteral("Position"), this);
    position->setObjectName(QStringLiteral("PositionGroup"));
    auto *positionLayout = new QVBoxLayout(position);
    const QString side = NormalisedBarPosition(layout.Position);
    for (size_t i = 0; i < m_positions.size(); ++i) {
        m_positions[i] = new QRadioButton(QString::fromUtf8(kPositionCaptions[i]), position);
        // The object name is also the value: PositionChoice and Result read the side from it, so
        // it must stay one of the kPositions words.
        m_positions[i]->setObjectName(QString::fromLatin1(kPositions[i]));
        m_positions[i]->setChecked(side == QLatin1String(kPositions[i]));
        positionLayout->addWidget(m_positions[i]);
    }
    // Radio buttons exclude one another within a parent, so the separate group boxes keep the size
    // choice independent of the position.
    auto *size = new QGroupBox(QStringLiteral("Size"), this);
    size->setObjectName(QStringLiteral("SizeGroup"));
    auto *sizeLayout = new QVBoxLayout(size);
    m_small = new QRadioButton(QStringLiteral("&Small buttons"), size);
    m_large = new QRadioButton(QStringLiteral("Lar&ge buttons"), size);
    m_small->setChecked(layout.SmallIcons);
    m_large->setChecked(!layout.SmallIcons);
    m_small->setObjectName(QStringLiteral("SmallButtons"));
    m_large->setObjectName(QStringLiteral("LargeButtons"));
    sizeLayout->addWidget(m_small);
    sizeLayout->addWidget(m_large);
    auto *choices = new QVBoxLayout;
    choices->addWidget(position);
    choices->addWidget(size);
    choices->addStretch(1);
    lists->addLayout(choices, 1, 2);

    auto *buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    // The reset role neither accepts nor rejects, so the dialog stays open and Cancel still
    // discards the reset.
    QPushButton *reset = buttons->addButton(QStringLiteral("&Reset"), QDialogButtonBox::ResetRole);
    reset->setObjectName(QStringLiteral("ResetButton"));
    buttons->button(QDialogButtonBox::Help)->setObjectName(QStringLiteral("help"));
    buttons->button(QDialogButtonBox::Help)->setText(QStringLiteral("&Help"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [help] { RequestHelp(help, TopicButtonBar); });
    connect(reset, &QPushButton::clicked, this, [this] { resetLists(); });

    auto *main = new QVBoxLayout(this);
    main->addLayout(lists, 1);
    main->addWidget(buttons);

    // Needed before fillLists, which reads the names and texts from it and also needs both list
    // widgets to exist.
    m_edit = std::make_unique<ButtonBarEdit>(layout, ButtonHint, m_spaceText);
    fillLists();
    resize(560, 420);
}

CustomiseButtonBarDialog::~CustomiseButtonBarDialog() = default;

QRadioButton *CustomiseButtonBarDialog::PositionChoice(const QString &position) const
{
    for (QRadioButton *b : m_positions) {
        if (b->objectName() == NormalisedBarPosition(position))
            return b;
    }
    // A position that matches no button falls back to the first, "top".
    return m_positions[0];
}

ButtonBarLayout CustomiseButtonBarDialog::Result() const
{
    QString position = QStringLiteral("top");
    for (QRadioButton *b : m_positions) {
        if (b->isChecked())
            position = b->objectName();
    }
    return m_edit->Result(position, !m_large->isChecked());
}

void CustomiseButtonBarDialog::fillLists()
{
    auto fill = [this](QListWidget *list, const QStringList &names) {
        // Clearing deletes the items along with the selection and the current row, so rows must be
        // read before a refill.
        list->clear();
        for (const QString &name : names) {
            const bool gap = name.isEmpty() || IsBarSeparator(name);
            auto *item = new QListWidgetItem(m_edit->TextOf(name), list);
            if (!gap)
                item->setIcon(buttonIcon(name));
            // Keeps the name itself, as the entry shows the text that m_edit gives for it.
            item->setData(Qt::UserRole, name);
        }
    };
    fill(m_available, m_edit->Available());
    fill(m_bar, m_edit->BarList());
}

// Replaces the edited state with one made from the default layout, dropping all changes to the
// lists. The position and size choices are left as they are.
void CustomiseButtonBarDialog::resetLists()
{
    m_edit = std::make_unique<ButtonBarEdit>(DefaultButtonBarLayout(), ButtonHint, m_spaceText);
    fillLists();
}

// Tests the viewports only, so a point on a scroll bar or frame belongs to neither list.
ButtonListWidget *CustomiseButtonBarDialog::listAt(QPoint globalPos) const
{
    for (ButtonListWidget *list : {m_available, m_bar}) {
        if (list->viewport()->rect().contains(list->viewport()->mapFromGlobal(globalPos)))
            return list;
    }
    return nullptr;
}

void CustomiseButtonBarDialog::onDragMoved(ButtonListWidget *, QPoint globalPos)
{
    // Only the bar list marks where the entries would go.
    if (listAt(globalPos) == m_bar)
        m_bar->SetMarker(m_bar->InsertionIndexAt(m_bar->viewport()->mapFromGlobal(globalPos)));
    else
        m_bar->SetMarker(-1);
}

void CustomiseButtonBarDialog::onDropped(ButtonListWidget *source, QPoint globalPos)
{
    m_bar->SetMarker(-1);
    ButtonListWidget *target = listAt(globalPos);
    if (!target)
        return; // anywhere else the drop is refused
    // Row numbers refer to the lists as shown, and so does the insertion index: for a move within
    // the bar it still counts the entries being moved. Both are taken before m_edit changes.
    const std::vector<int> rows = source->SelectedRows();
    const int at = target->InsertionIndexAt(target->viewport()->mapFromGlobal(globalPos));
    if (source == m_bar && target == m_available)
        m_edit->DropOnAvailable(rows);
    else if (source == m_available && target == m_bar)
        m_edit->DropOnBar(rows, at);
    else if (source == m_bar && target == m_bar)
        m_edit->MoveWithinBar(rows, at);
    else
        return;
    fillLists();
}

void CustomiseButtonBarDialog::onDoubleClicked(ButtonListWidget *list, int row)
{
    // The row is -1 when the item isn't in the list.
    if (row < 0)
        return;
    if (list == m_bar) {
        m_edit->DropOnAvailable({row});
    } else {
        // The button goes in at the bar's current row, or at the end if there is none: with five
        // entries and no current row, at index 5.
        const int current = m_bar->currentRow();
        m_edit->DropOnBar({row}, current >= 0 ? current : int(m_edit->BarList().size()));
    }
    fillLists();
}

bool RunCustomiseButtonBarDialog(TButtonBar &bar, const QString &spaceText, const HelpHook &help,
                                 QWidget *parent)
{
    CustomiseButtonBarDialog dialog(bar.Layout(), spaceText, help, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Cancel returns before this, leaving the bar untouched. OK applies the layout and returns
    // true even if nothing was changed.
    bar.ApplyLayout(dialog.Result());
    return true;
}

} // namespace kinsheet
