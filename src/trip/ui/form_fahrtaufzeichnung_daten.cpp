#include "trip/ui/form_fahrtaufzeichnung_daten.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTableView>

#include "common/ui/twips_widget.h"
#include "trip/trip_data.h"

namespace {
// Standard column width of the grid; "vIst" and "vSoll" are 700 twips wide.
constexpr int StandardColumnTwips = 640;
constexpr int SpeedColumnTwips = 700;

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
    setObjectName(QStringLiteral("Form_Fahrtaufzeichnung_Daten"));
    setWindowTitle(data_.caption());
    setFixedSize(twipsSize(this, 11565, 120 + 7215));

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->setGeometry(0, twipsY(this, 120), twipsX(this, 11565), twipsY(this, 7215));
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
        if (self)
            self->model_.reload();
    });
    data_.listenToCursor([self] {
        if (self)
            self->showCursor();
    });
    data_.listenToCaption([self] {
        if (self)
            self->setWindowTitle(self->data_.caption());
    });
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
