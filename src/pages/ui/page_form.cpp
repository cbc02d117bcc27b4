#include "pages/ui/page_form.h"

PageForm::PageForm(const PageTable& table, EditSink& sink, Reporter& reporter, QWidget* parent)
    : QWidget(parent), families_(table, sink, reporter, this)
{
    setObjectName(table.form);
    // The pages were laid out for a small sans-serif face; Arial at 8.25 pt keeps their captions
    // within the widths of their scroll bars.
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    setFont(font);
}
