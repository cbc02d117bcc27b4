#pragma once
// A window whose controls are partly drawn from a model (the main window's fields, check marks
// and button states; the status display's voltage frame). The language texts offer it each row
// first; it takes the rows whose value has to go into its model, so the next redraw keeps them.
// A row it does not take is set on the widget itself.
#include <QString>
#include <QVariant>

#include "common/text_property.h"

class LanguageTextTarget {
public:
    virtual ~LanguageTextTarget() = default;
    // `value` is a QString for the texts, a bool for check mark, visible and enabled.
    virtual bool takeLanguageRow(const QString& control, TextProperty property,
                                 const QVariant& value) = 0;
};
