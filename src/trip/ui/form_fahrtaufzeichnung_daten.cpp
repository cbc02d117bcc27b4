#include "trip/ui/form_fahrtaufzeichnung_daten.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>
#include <algorithm>

#include "common/frame_names.h"
#include "common/ui/form_registry.h"
#include "common/ui/twips_widget.h"
#include "trip/trip_data.h"

namespace {
// Standard column width of the grid; "vIst" and "vSoll" are at least 700 twips wide. The grid
// is 11565 twips wide at design; the window widens where its columns need more.
constexpr int StandardColumnTwips = 640;
constexpr int SpeedColumnTwips = 700;
constexpr int GridTwips = 11565;

// The corner over the "lfd. Nr." column carries that column's heading, as a header section.
class CornerHeading : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* corner = static_cast<QWidget*>(watched);
        QPainter p(corner);
        QStyleOptionHeader opt;
        opt.initFrom(corner);
        opt.rect = corner->rect();
        opt.text = tripColumnHeading(TripColumn::Number) + QLatin1Char('\n')
                   + tripColumnUnit(TripColumn::Number);
        opt.textAlignment = Qt::AlignCenter;
        opt.position = QStyleOptionHeader::OnlyOneSection;
        corner->style()->drawControl(QStyle::CE_Header, &opt, &p, corner);
        return true;
    }
};
}

Form_Fahrtaufzeichnung_Daten::Form_Fahrtaufzeichnung_Daten(TripData& data, QWidget* parent)
    : QWidget(parent), data_(data), model_(data)
{
    setObjectName(FormName::Fahrtaufzeichnung_Daten);
    setWindowTitle(data_.caption());
    setFixedSize(twipsSize(this, GridTwips, 120 + 7215));

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->setGeometry(0, twipsY(this, 120), twipsX(this, GridTwips), twipsY(this, 7215));
    grid_->setModel(&model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid_->setWordWrap(false);
    QHeaderView* h = grid_->horizontalHeader();
    h->setSectionResizeMode(QHeaderView::Fixed);
    h->setDefaultSectionSize(twipsX(this, StandardColumnTwips));
    h->setMinimumSectionSize(1);
    h->setDefaultAlignment(Qt::AlignCenter);
    for (int column : {int(TripColumn::vIst), int(TripColumn::vSoll)})
        h->resizeSection(TripTableModel::modelColumn(column), twipsX(this, SpeedColumnTwips));
    QHeaderView* v = grid_->verticalHeader();
    v->setSectionResizeMode(QHeaderView::Fixed);
    v->setDefaultAlignment(Qt::AlignCenter);
    v->setDefaultSectionSize(grid_->fontMetrics().height() + 4);
    v->setMinimumWidth(twipsX(this, StandardColumnTwips));
    if (auto* corner = grid_->findChild<QAbstractButton*>())
        corner->installEventFilter(new CornerHeading(grid_));

    // The model lives longer than this window: its listeners look whether it is still there.
    QPointer<Form_Fahrtaufzeichnung_Daten> self(this);
    data_.listen([self] {
        if (self) {
            self->model_.reload();
            self->fitColumns();
        }
    });
    data_.listenToCursor([self] {
        if (self)
            self->showCursor();
    });
    data_.listenToCaption([self] {
        if (self)
            self->setWindowTitle(self->data_.caption());
    });
    fitColumns();
}

int Form_Fahrtaufzeichnung_Daten::neededGridWidth() const
{
    const QHeaderView* h = grid_->horizontalHeader();
    // The view gives its row header the larger of its minimum and its size hint.
    const QHeaderView* v = grid_->verticalHeader();
    return std::max(v->minimumWidth(), v->sizeHint().width()) + h->length() + 2 * grid_->frameWidth()
           + grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid_);
}

// Every column as wide as its heading, unit and cells need, so no sample needs sideways
// scrolling; where the design width cannot hold them, the window grows to.
void Form_Fahrtaufzeichnung_Daten::fitColumns()
{
    QHeaderView* h = grid_->horizontalHeader();
    grid_->verticalHeader()->setMinimumWidth(std::max(
        twipsX(this, StandardColumnTwips), grid_->verticalHeader()->sizeHint().width()));
    const QAbstractItemView* view = grid_;   // the cells' widths, over every row
    for (int column = 0; column < model_.columnCount(); ++column)
        h->resizeSection(column,
                         std::max(view->sizeHintForColumn(column), h->sectionSizeHint(column)));
    for (int column : {int(TripColumn::vIst), int(TripColumn::vSoll)}) {
        const int section = TripTableModel::modelColumn(column);
        h->resizeSection(section, std::max(h->sectionSize(section), twipsX(this, SpeedColumnTwips)));
    }
    const int width = std::max(twipsX(this, GridTwips), neededGridWidth());
    grid_->resize(width, grid_->height());
    holdGrid();
}

// The window keeps at least the grid's width, inside its subwindow too.
void Form_Fahrtaufzeichnung_Daten::holdGrid()
{
    const int width = grid_->width();
    setMaximumWidth(std::max(maximumWidth(), width));
    setMinimumWidth(width);
    growSubWindowToHold(this);
}

void Form_Fahrtaufzeichnung_Daten::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window's frame may have been set to the design size since the columns were fitted.
    holdGrid();
}

void Form_Fahrtaufzeichnung_Daten::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    grid_->resize(std::max(width(), grid_->width()), grid_->height());
}

void Form_Fahrtaufzeichnung_Daten::showCursor()
{
    const int row = data_.currentRow() - TripFirstSampleRow;
    if (row < 0 || row >= model_.rowCount())
        return;
    grid_->clearSelection();
    grid_->selectRow(row);
    grid_->setCurrentIndex(model_.index(row, 0));
    grid_->verticalScrollBar()->setValue(data_.topRow() - TripFirstSampleRow);
}
