/*
 * Puts one language-table row onto a live Qt object. apply asks the lookup for the window and
 * offers the row to a LanguageTextTarget first. It then finds the control by objectName with
 * findControl and writes the value through setOn, which picks the setter from the object's kind.
 * readFrom reads the same property back the same way. A window the lookup does not know yields
 * false. A missing control or an unsupported property throws AppError with a code and a German
 * message naming window.control.
 */
#include "texts/ui/text_applier.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "common/reporting.h"
#include "common/ui/language_text_target.h"

namespace {
constexpr int ControlNotFound = 730;
constexpr int PropertyNotSupported = 438;

// Depth-first search of all descendants by objectName, in children() order. A match is still
// searched below, so nested objects of the same name are all collected, parent before child. Any
// QMdiArea subtree is skipped whole.
void collect(QObject* parent, const QString& name, QList<QObject*>& found)
{
    for (QObject* child : parent->children()) {
        if (qobject_cast<QMdiArea*>(child))
            continue;   // the main window's child windows are windows of their own
        if (child->objectName() == name)
            found << child;
        collect(child, name, found);
    }
}

// A multi-line box shows line ends as LF; the tables join lines with CR LF.
QString forDisplay(const QString& text)
{
    // Example: "a\r\nb" becomes "a\nb"; a lone CR or LF is left unchanged.
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
}

QObject* TextApplier::findControl(QWidget* window, const QString& control)
{
    QList<QObject*> found;
    collect(window, control, found);
    // Any action among the matches wins, so a menu entry named like its menu gets the text on its
    // action. Otherwise the first match in search order is used.
    for (QObject* o : found)
        if (qobject_cast<QAction*>(o))
            return o;
    return found.isEmpty() ? nullptr : found.first();
}

bool TextApplier::setOn(QObject* target, bool isWindow, TextProperty property,
                        const QVariant& value)
{
    auto* widget = qobject_cast<QWidget*>(target);
    auto* action = qobject_cast<QAction*>(target);
    const QString text = value.toString();
    switch (property) {
    case TextProperty::Caption:
        // The window itself takes the caption as its title. A control is tried as action, label,
        // group box, then button, and the first kind that fits takes the text.
        if (isWindow && widget)
            widget->setWindowTitle(text);
        else if (action)
            action->setText(text);
        else if (auto* label = qobject_cast<QLabel*>(target))
            label->setText(text);
        else if (auto* frame = qobject_cast<QGroupBox*>(target))
            frame->setTitle(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(target))
            button->setText(text);
        else
            return false;
        return true;
    case TextProperty::ToolTipText:
        if (action)
            action->setToolTip(text);
        else if (widget && !isWindow)
            widget->setToolTip(text);
        else
            return false;
        return true;
    case TextProperty::Text:
        if (auto* line = qobject_cast<QLineEdit*>(target))
            line->setText(text);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(target))
            plain->setPlainText(forDisplay(text));
        else if (auto* rich = qobject_cast<QTextEdit*>(target))
            rich->setPlainText(forDisplay(text));
        else
            return false;
        return true;
    // Only checkable actions or buttons take a check mark. A non-checkable one yields false, so
    // apply throws for that row.
    case TextProperty::Checked:
        if (action && action->isCheckable())
            action->setChecked(value.toBool());
        else if (auto* button = qobject_cast<QAbstractButton*>(target); button && button->isCheckable())
            button->setChecked(value.toBool());
        else
            return false;
        return true;
    case TextProperty::Visible:
    case TextProperty::Enabled: {
        // Visible and Enabled share one path. Only controls and actions take them, never the
        // window itself.
        const bool on = value.toBool();
        const bool visible = property == TextProperty::Visible;
        if (action)
            visible ? action->setVisible(on) : action->setEnabled(on);
        else if (widget && !isWindow)
            visible ? widget->setVisible(on) : widget->setEnabled(on);
        else
            return false;
        return true;
    }
    }
    return false;
}

QVariant TextApplier::readFrom(const QObject* target, bool isWindow, TextProperty property)
{
    const auto* widget = qobject_cast<const QWidget*>(target);
    const auto* action = qobject_cast<const QAction*>(target);
    switch (property) {
    case TextProperty::Caption:
        if (isWindow && widget)
            return widget->windowTitle();
        if (action)
            return action->text();
        if (const auto* label = qobject_cast<const QLabel*>(target))
            return label->text();
        if (const auto* frame = qobject_cast<const QGroupBox*>(target))
            return frame->title();
        if (const auto* button = qobject_cast<const QAbstractButton*>(target))
            return button->text();
        return {};
    case TextProperty::ToolTipText:
        if (action)
            return action->toolTip();
        if (widget && !isWindow)
            return widget->toolTip();
        return {};
    case TextProperty::Text:
        if (const auto* line = qobject_cast<const QLineEdit*>(target))
            return line->text();
        if (const auto* plain = qobject_cast<const QPlainTextEdit*>(target))
            return plain->toPlainText();
        if (const auto* rich = qobject_cast<const QTextEdit*>(target))
            return rich->toPlainText();
        return {};
    case TextProperty::Checked:
        if (action && action->isCheckable())
            return action->isChecked();
        if (const auto* button = qobject_cast<const QAbstractButton*>(target); button && button->isCheckable())
            return button->isChecked();
        return {};
    case TextProperty::Visible:
        if (action)
            return action->isVisible();
        // isHidden rather than isVisible, so a control whose window is not shown yet still reads
        // back what setVisible stored.
        if (widget && !isWindow)
            return !widget->isHidden();
        return {};
    case TextProperty::Enabled:
        if (action)
            return action->isEnabled();
        if (widget && !isWindow)
            return widget->isEnabled();
        return {};
    }
    return {};
}

bool TextApplier::apply(const QString& window, const QString& control, TextProperty property,
                        const QVariant& value)
{
    QWidget* w = lookup_(window);
    if (!w)
        return false;
    // A window with a model of its own may take the row. If it declines, the row falls through to
    // the widget search below.
    if (auto* target = dynamic_cast<LanguageTextTarget*>(w))
        if (target->takeLanguageRow(control, property, value))
            return true;
    // An empty control name means the window itself, as in the main window's caption row.
    const bool isWindow = control.isEmpty();
    QObject* object = isWindow ? w : findControl(w, control);
    // Example message: "Steuerelement nicht gefunden: Form_Startseite.Label3" when no object of
    // that name is found under the start window.
    if (!object)
        throw AppError(ControlNotFound,
                       QStringLiteral("Steuerelement nicht gefunden: %1.%2").arg(window, control));
    if (!setOn(object, isWindow, property, value))
        throw AppError(PropertyNotSupported,
                       QStringLiteral("Objekt unterstützt diese Eigenschaft oder Methode nicht: %1.%2")
                           .arg(window, control));
    return true;
}
