/*
 * Shows the installation text in one hand-built monospaced box and places no value pairs or
 * options on the page. load() puts the stored box text in unchanged. When the box is left, the
 * EntryWatcher calls leaveBox, which normalises the text, writes it back to the box and the sink,
 * and settles the box. applyPendingEdits runs a pending entry through the same path.
 */
#include "pages_travel/ui/form_anlagetext.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>

#include "common/frame_names.h"
#include "common/ui/qcolour.h"
#include "common/ui/twips_widget.h"
#include "pages/edit_sink.h"
#include "pages_travel/installation_text.h"
#include "pages/ui/entry_watcher.h"
#include "pages/ui/page_widgets.h"
#include "parameters/parameter_model.h"

namespace {
const PageTable& installationTextTable()
{
    // Only the form name is set, so the table lists no fields for PageForm.
    static const PageTable t{.form = FormName::AnlageText};
    return t;
}
}

Form_AnlageText::Form_AnlageText(EditSink& sink, Reporter& reporter, QWidget* parent)
    : PageForm(installationTextTable(), sink, reporter, parent), sink_(sink)
{
    setUpPageWindow(this, QStringLiteral("Lorvex4 - Anlage Text"), 9450, 5640);
    QGroupBox* frame = pageFrame(QStringLiteral("Frame1"), QString(), this);
    frame->setFixedSize(twipsSize(frame, 9135, 5415));

    box_ = new QLineEdit(QStringLiteral("Wartung: 9.9.99"), frame);
    box_->setObjectName(QStringLiteral("Text_AnlageText"));
    box_->setMaxLength(InstallationTextLength);
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(20.25);
    font.setBold(true);
    box_->setFont(font);
    QPalette p = box_->palette();
    p.setColor(QPalette::Base, toQColor(0xFFFFFF));
    box_->setPalette(p);
    label1_ = new QLabel(QStringLiteral("maximal 16 Zeichen !"), frame);
    label1_->setObjectName(QStringLiteral("Label1"));

    auto* column = new QVBoxLayout(frame);
    column->addWidget(box_);
    column->addWidget(label1_);
    column->addStretch(1);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame, 0, Qt::AlignLeft | Qt::AlignTop);
    outer->addStretch(1);

    watcher_ = new EntryWatcher(box_, [this] { return leaveBox(); });
}

void Form_AnlageText::load()
{
    // The text as loaded, blanks and lower case included.
    box_->setText(sink_.text(Var::InstallationTextBox));
}

bool Form_AnlageText::applyPendingEdits() { return watcher_->applyPending(); }

bool Form_AnlageText::leaveBox()
{
    const QString text = normaliseInstallationText(box_->text());
    box_->setText(text);
    sink_.storeText(Var::InstallationTextBox, text);
    // The box counts as changed only if it differs from ParInstallationText. For example, "abc" is
    // stored as "ABC" followed by thirteen "_" and is compared as that.
    sink_.settleSource(box_->objectName(), text != sink_.text(Var::ParInstallationText));
    // Always accepts, so leaving the box is never refused.
    return true;
}
