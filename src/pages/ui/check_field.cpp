/*
 * Binds a check box to a 0/1 variable through the edit sink. load shows the stored value, and a
 * click or setTicked stores it, settles it and tells the page.
 */
#include "pages/ui/check_field.h"

#include <QCheckBox>
#include <QSignalBlocker>

#include "pages/edit_sink.h"

CheckField::CheckField(const CheckRow& row, const FieldSpec& field, EditSink& sink,
                       QWidget* parent)
    : QObject(parent), field_(field), sink_(sink)
{
    box_ = new QCheckBox(QString::fromUtf8(row.caption ? row.caption : ""), parent);
    box_->setObjectName(QString::fromUtf8(field.check));
    connect(box_, &QCheckBox::clicked, this, [this](bool ticked) { clicked(ticked); });
}

void CheckField::load()
{
    const std::int64_t v = sink_.value(field_.var);
    // Any other stored value leaves the box as it is. Nothing is stored, so that value is kept.
    if (v != 0 && v != 1)
        return;
    // The blocker keeps the box's state-change signals from reaching listeners while a load sets
    // it.
    const QSignalBlocker block(box_);
    box_->setChecked(v == 1);
}

void CheckField::setTicked(bool ticked)
{
    // Ticking an already ticked box, or clearing an empty one, stores and settles nothing.
    if (box_->isChecked() == ticked)
        return;
    {
        const QSignalBlocker block(box_);
        box_->setChecked(ticked);
    }
    // clicked is called directly because setChecked never emits QCheckBox::clicked.
    clicked(ticked);
}

void CheckField::clicked(bool ticked)
{
    sink_.store(field_.var, ticked ? 1 : 0);
    sink_.settle(field_.var);
    if (edited_)
        edited_();
}
