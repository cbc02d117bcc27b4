#pragma once
// Sets one row of a language table on the live widgets: the row's window (created on first use
// through the lookup), its control found by objectName, and the property mapped onto the
// widget's kind. A window that takes rows into a model of its own (LanguageTextTarget) is
// offered the row first.
#include <QString>
#include <QVariant>
#include <functional>

#include "common/text_property.h"

class QObject;
class QWidget;

class TextApplier {
public:
    // The window of a name, created if need be; nullptr for a window this program does not
    // have. Throws AppError when the window exists but cannot be created.
    using WindowLookup = std::function<QWidget*(const QString& window)>;

    explicit TextApplier(WindowLookup lookup) : lookup_(std::move(lookup)) {}

    // Sets the row; false when its window is not part of this program (nothing set). Throws
    // AppError when the control is missing or does not carry the property.
    bool apply(const QString& window, const QString& control, TextProperty property,
               const QVariant& value);

    // The control of a window by objectName: a menu entry's action before its menu, and never
    // a control of another window inside this one (the main window's child windows).
    static QObject* findControl(QWidget* window, const QString& control);
    // Sets the property on the object; false when its kind does not carry it.
    static bool setOn(QObject* target, bool isWindow, TextProperty property, const QVariant& value);
    // Reads it back (tests and the check of a table against the windows); an invalid
    // QVariant when the kind does not carry it.
    static QVariant readFrom(const QObject* target, bool isWindow, TextProperty property);

private:
    WindowLookup lookup_;
};
