#include "parameters/ui/field_binding.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWidget>

#include "parameters/field_table.h"
#include "parameters/parameter_model.h"

namespace {
template <typename T>
T* child(QWidget* form, const char* name)
{
    return name ? form->findChild<T*>(QString::fromUtf8(name)) : nullptr;
}
}

void refreshFormFromModel(QWidget* form, const ParameterModel& model)
{
    const QString formName = form->objectName();
    for (const FieldTable* t : allFieldTables()) {
        for (const FieldSpec& f : t->fields) {
            if (!f.form || f.form->name() != formName)
                continue;
            if (f.kind == FieldKind::Text) {
                if (auto* e = child<QLineEdit>(form, f.text)) {
                    const QSignalBlocker block(e);
                    e->setText(model.text(f.var));
                }
                continue;
            }
            const std::int64_t v = model.value(f.var);
            if (auto* e = child<QLineEdit>(form, f.text)) {
                const QSignalBlocker block(e);
                e->setText(displayText(f, v));
            }
            if (auto* bar = child<QScrollBar>(form, f.bar)) {
                const QSignalBlocker block(bar);
                bar->setValue(barPosition(f, v));
            }
            // 0 clears a box, 1 ticks it; any other stored code (byte 189) leaves it alone.
            if (auto* box = child<QCheckBox>(form, f.check); box && (v == 0 || v == 1)) {
                const QSignalBlocker block(box);
                box->setChecked(v == 1);
            }
            if (f.kind == FieldKind::Option && v >= 0 && v < int(f.options.size())) {
                if (auto* option = child<QRadioButton>(form, f.options[std::size_t(v)])) {
                    const QSignalBlocker block(option);
                    option->setChecked(true);
                }
            }
        }
    }
}
