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
// Finds the controls of one form by name and notes each named one it does not find.
class Controls {
public:
    explicit Controls(QWidget* form) : form_(form) {}

    template <typename T>
    T* find(const char* name)
    {
        if (!name)
            return nullptr;
        const QString objectName = QString::fromUtf8(name);
        T* control = form_->findChild<T*>(objectName);
        if (!control)
            missing_ << QStringLiteral("%1.%2 (%3)").arg(form_->objectName(), objectName,
                                                         QLatin1String(T::staticMetaObject.className()));
        return control;
    }
    QStringList missing() const { return missing_; }

private:
    QWidget* form_;
    QStringList missing_;
};
}

QStringList refreshFormFromModel(QWidget* form, const ParameterModel& model)
{
    const QString formName = form->objectName();
    Controls controls(form);
    for (const FieldTable* t : allFieldTables()) {
        for (const FieldSpec& f : t->fields) {
            if (!f.form || f.form->name() != formName)
                continue;
            if (f.kind == FieldKind::Text) {
                if (auto* e = controls.find<QLineEdit>(f.text)) {
                    const QSignalBlocker block(e);
                    e->setText(model.text(f.var));
                }
                continue;
            }
            const std::int64_t v = model.value(f.var);
            if (auto* e = controls.find<QLineEdit>(f.text)) {
                const QSignalBlocker block(e);
                e->setText(displayText(f, v));
            }
            if (auto* bar = controls.find<QScrollBar>(f.bar)) {
                const QSignalBlocker block(bar);
                bar->setValue(barPosition(f, v));
            }
            // 0 clears a box, 1 ticks it; any other stored code (byte 189) leaves it alone.
            if (auto* box = controls.find<QCheckBox>(f.check); box && (v == 0 || v == 1)) {
                const QSignalBlocker block(box);
                box->setChecked(v == 1);
            }
            // Every button of the group is looked up, so one the form lacks is noted whatever
            // the value; only the value's own button is ticked.
            for (std::size_t code = 0; code < f.options.size(); ++code) {
                auto* option = controls.find<QRadioButton>(f.options[code]);
                if (option && f.kind == FieldKind::Option && v == std::int64_t(code)) {
                    const QSignalBlocker block(option);
                    option->setChecked(true);
                }
            }
        }
    }
    return controls.missing();
}
