/*
 * Shows the last parameter reply as a read-only grid, one cell per overview number, and copies the
 * selected cell's text into a line above the grid. The constructor builds the text box, the grid
 * and two buttons. "Bytes einlesen" runs fillTable, which reads ParamReadReplyBuffer from the
 * shared program state at the moment of the click. "Schließen" calls the close callback and then
 * hides the form.
 */
#include "parameters/ui/form_parameteruebersicht.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "common/app_context.h"
#include "common/frame_names.h"
#include "common/ui/twips_widget.h"
#include "parameters/parameter_overview.h"

Form_Parameterübersicht::Form_Parameterübersicht(AppContext& ctx, QWidget* parent)
    : QWidget(parent), ctx_(ctx)
{
    setObjectName(FormName::Parameterübersicht);
    setWindowTitle(QStringLiteral("Parameterübersicht"));

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setMaximumHeight(twipsY(this, 500));

    grid_ = new QTableWidget(OverviewRows, OverviewColumns, this);
    grid_->setObjectName(QStringLiteral("Grid1"));
    // Cells are for display only; the text box above is where a cell's text can be read or copied.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    read_ = new QPushButton(QStringLiteral("Bytes einlesen"), this);
    read_->setObjectName(QStringLiteral("Command_In_Tabelle"));
    close_ = new QPushButton(QStringLiteral("Schließen"), this);
    close_->setObjectName(QStringLiteral("Command_Esc"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(read_);
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);

    connect(read_, &QPushButton::clicked, this, &Form_Parameterübersicht::fillTable);
    // The form hides even when no close callback has been set.
    connect(close_, &QPushButton::clicked, this, [this] {
        if (onClose_)
            onClose_();
        hide();
    });
    // A cell that has no item yet gives an empty text, so the handler also works before the first
    // fill.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        const QTableWidgetItem* item = grid_->item(row, column);
        text_->setPlainText(item ? item->text() : QString());
    });
}

void Form_Parameterübersicht::fillTable()
{
    const QByteArray& reply = ctx_.state.buf.ParamReadReplyBuffer;
    // The selection handler runs here only if the current cell changes. It then shows the first
    // cell's text from before this fill.
    grid_->setCurrentCell(0, 0);
    for (int column = 0; column < OverviewColumns; ++column) {
        grid_->setColumnWidth(column, twipsX(this, 800));
        for (int row = 0; row < OverviewRows; ++row) {
            const QString t = overviewCellText(overviewCellNumber(row, column), reply);
            QTableWidgetItem* item = grid_->item(row, column);
            // Items are created on the first fill and rewritten in place on later ones.
            if (!item) {
                item = new QTableWidgetItem;
                grid_->setItem(row, column, item);
            }
            item->setText(t);
        }
    }
}
