/*
 * Shows the exporter's text in a read-only, unwrapped fixed-width box that fills the window, and
 * rewrites it whenever the exporter reports a change, with each CR LF turned into a plain newline
 * first.
 */
#include "trip/ui/form_fahrtaufzeichnung_export.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "common/frame_names.h"
#include "common/ui/twips_widget.h"
#include "trip/trip_export.h"

Form_Fahrtaufzeichnung_Export::Form_Fahrtaufzeichnung_Export(TripExport& exporter, QWidget* parent)
    : QWidget(parent), export_(exporter)
{
    setObjectName(FormName::Fahrtaufzeichnung_Export);
    setWindowTitle(QStringLiteral("Lorvex4 - Export"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(twipsX(this, 120), twipsY(this, 120), twipsX(this, 120), twipsY(this, 120));
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("RichTextBox1"));
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(text_);

    QPointer<Form_Fahrtaufzeichnung_Export> self(this);
    // Runs once now and again on every change; once the window is gone the guarded pointer is null
    // and the listener does nothing.
    const auto show = [self] {
        if (self)
            self->text_->setPlainText(QString(self->export_.text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    };
    export_.listen(show);
    show();
}
