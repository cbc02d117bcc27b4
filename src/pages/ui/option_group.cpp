/*
 * Binds up to four radio buttons to one variable. The field-table row names a button for each
 * code, and a button group turns a click into its code. load shows the stored code without
 * signals. A chosen code is stored, settled and reported to the page.
 */
#include "pages/ui/option_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QSignalBlocker>

#include "pages/edit_sink.h"

OptionGroup::OptionGroup(const OptionRow& row, const FieldSpec& field, EditSink& sink,
                         QWidget* parent)
    : QObject(parent), field_(field), sink_(sink)
{
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    for (std::size_t code = 0; code < buttons_.size(); ++code) {
        // A code whose field row names no option gets no button, and its slot in buttons_ stays
        // null.
        if (!field.options[code])
            continue;
        auto* b = new QRadioButton(QString::fromUtf8(row.captions[code] ? row.captions[code] : ""),
                                   parent);
        b->setObjectName(QString::fromUtf8(field.options[code]));
        // The button's id is its code, so idClicked delivers the code directly.
        group_->addButton(b, int(code));
        buttons_[code] = b;
    }
    // load sets buttons with setChecked, which does not emit idClicked, so loading stores nothing.
    connect(group_, &QButtonGroup::idClicked, this, [this](int code) { chosen(code); });
}

QRadioButton* OptionGroup::button(int code) const
{
    // A code outside 0..3, for example -1 or 4, gets nullptr.
    return code >= 0 && code < int(buttons_.size()) ? buttons_[std::size_t(code)] : nullptr;
}

int OptionGroup::count() const { return int(group_->buttons().size()); }

void OptionGroup::load()
{
    // A code without a button (a mode the page has no option for) shows no option chosen.
    QRadioButton* chosen = button(int(sink_.value(field_.var)));
    // An exclusive group cannot show every button unchecked. Exclusivity is lifted here so that a
    // code without a button shows none chosen, and it is restored afterwards.
    group_->setExclusive(false);
    for (QRadioButton* b : buttons_) {
        if (!b)
            continue;
        const QSignalBlocker block(b);
        b->setChecked(b == chosen);
    }
    group_->setExclusive(true);
}

void OptionGroup::chosen(int code)
{
    sink_.store(field_.var, code);
    sink_.settle(field_.var);
    if (edited_)
        edited_();
}
