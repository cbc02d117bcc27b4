/*
 * Keeps one lazily created MDI subwindow per registered form name. subWindow runs the factory on
 * first need, wraps the form in a ChildSubWindow, frames it from its window-frame row, hides it
 * and then runs the applies queued by whenCreated and the created hook. form, setOuterSize and
 * showing through setShown all go through subWindow and so can create the window; hiding never
 * does. A title-bar close is ignored by the subwindow and routed through requestClose to the
 * form's close handler or to defaultClose; the free helpers clamp a subwindow into its area and
 * grow it to its form's minimum.
 */
#include "common/ui/form_registry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "common/ui/twips_widget.h"

namespace {
class ChildSubWindow : public QMdiSubWindow {
public:
    ChildSubWindow(FormRegistry& registry, QString name)
        : registry_(registry), name_(std::move(name))
    {
        // The subwindow outlives every close, since the registry keeps pointers to it and to its
        // form.
        setAttribute(Qt::WA_DeleteOnClose, false);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Ignoring the event leaves the window as it is; the handler alone decides whether it
        // hides.
        event->ignore();
        registry_.requestClose(name_);
    }

private:
    FormRegistry& registry_;
    QString name_;
};

Qt::WindowFlags flagsFor(TitleBar titleBar)
{
    // No minimise or maximise button, ever: a child window is shown and hidden by the program.
    switch (titleBar) {
    case TitleBar::None:
        return Qt::SubWindow | Qt::FramelessWindowHint;
    case TitleBar::Caption:
        return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    case TitleBar::CaptionAndClose:
        break;
    }
    return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}

// The whole window around an inside of `inside`: the title bar and the border added.
QSize outerSizeFor(const QMdiSubWindow* sub, QSize inside)
{
    const QMargins m = sub->contentsMargins();
    return inside + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void applyFrame(QMdiSubWindow* sub, QWidget* widget, const WindowFrame& frame)
{
    sub->setWindowFlags(flagsFor(frame.titleBar));
    // Without a system menu nothing offers to minimise, maximise or shade the window.
    sub->setSystemMenu(nullptr);
    // The row, not the form, decides the size: a size the form fixed for itself is lifted so
    // the subwindow can give the form its client area, and the minimum of the form's layout
    // does not become a minimum of the main window.
    widget->setMinimumSize(1, 1);
    widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QSize outer = sub->sizeHint();
    // Only a row with both dimensions gives the size; otherwise the subwindow's size hint stands.
    if (frame.widthTwips > 0 && frame.heightTwips > 0) {
        outer = twipsSize(sub, frame.widthTwips, frame.heightTwips);
        if (frame.sizeOf == SizeOf::Inside)
            outer = outerSizeFor(sub, outer);
    }
    // A fixed border fixes even the size hint; a resizable window is resized only when its row has
    // a width.
    if (frame.fixedBorder)
        sub->setFixedSize(outer);
    else if (frame.widthTwips > 0)
        sub->resize(outer);
    // Both coordinates must be non-negative for the window to be placed.
    if (frame.leftTwips >= 0 && frame.topTwips >= 0)
        sub->move(twipsX(sub, frame.leftTwips), twipsY(sub, frame.topTwips));
}
}

void keepInsideArea(QMdiSubWindow* sub)
{
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area || !area->isVisible())
        return;
    const QSize room = area->viewport()->size();
    // Clamped right and below first, then to 0: in a room 800 wide, a 300-wide window at x 600
    // moves to 500, and a 900-wide one goes to 0.
    const int x = std::max(0, std::min(sub->x(), room.width() - sub->width()));
    const int y = std::max(0, std::min(sub->y(), room.height() - sub->height()));
    if (x != sub->x() || y != sub->y())
        sub->move(x, y);
}

void growSubWindowToHold(QWidget* form)
{
    auto* sub = form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
    // Only a form that is the subwindow's own widget is handled.
    if (!sub || sub->widget() != form)
        return;
    const QSize outer = sub->size().expandedTo(outerSizeFor(sub, form->minimumSize()));
    if (outer == sub->size())
        return;
    // Equal minimum and maximum sizes mark a fixed window, so it is fixed again at the new size.
    if (sub->minimumSize() == sub->maximumSize())
        sub->setFixedSize(outer);
    else
        sub->resize(outer);
    keepInsideArea(sub);
}

FormRegistry::FormRegistry(QMdiArea* area) : area_(area) {}

FormRegistry::~FormRegistry() = default;

void FormRegistry::registerForm(const QString& name, Factory factory, CloseHandler onClose)
{
    // Registering a name again replaces its factory but keeps an existing window and, unless a new
    // handler is given, the old close handler.
    Entry& e = entries_[name];
    e.factory = std::move(factory);
    if (onClose)
        e.onClose = std::move(onClose);
}

void FormRegistry::setCloseHandler(const QString& name, CloseHandler onClose)
{
    auto it = entries_.find(name);
    if (it != entries_.end())
        it->onClose = std::move(onClose);
}

QWidget* FormRegistry::existing(const QString& name) const
{
    auto it = entries_.constFind(name);
    return it == entries_.cend() ? nullptr : it->widget;
}

WindowFrame FormRegistry::frame(const QString& name) const
{
    const WindowFrame* row = findWindowFrame(name);
    return row ? *row : defaultWindowFrame();
}

QMdiSubWindow* FormRegistry::subWindow(const QString& name)
{
    auto it = entries_.find(name);
    if (it == entries_.end())
        return nullptr;
    if (!it->widget) {
        QWidget* w = it->factory();
        // A factory that gives nothing leaves the entry uncreated, so the next call tries again.
        if (!w)
            return nullptr;
        w->setObjectName(name);
        auto* sub = new ChildSubWindow(*this, name);
        sub->setWidget(w);
        sub->setObjectName(name + QStringLiteral("_Fenster"));
        sub->setWindowTitle(w->windowTitle());
        area_->addSubWindow(sub);
        applyFrame(sub, w, frame(name));
        sub->hide();
        it = entries_.find(name);   // the factory may have registered further windows
        it->widget = w;
        it->sub = sub;
        // The list is taken out before it runs and widget is already set, so an apply that calls
        // whenCreated for this name runs at once instead of queueing again.
        const auto waiting = std::exchange(it->waiting, {});
        for (const auto& [key, apply] : waiting)
            apply(w);
        if (created)
            created(name, w);
        // Found again because the created hook may also register windows.
        it = entries_.find(name);
    }
    return it->sub;
}

void FormRegistry::whenCreated(const QString& name, const QString& key, Apply apply)
{
    auto it = entries_.find(name);
    // An apply for an unregistered name is dropped.
    if (it == entries_.end())
        return;
    if (it->widget) {
        apply(it->widget);
        return;
    }
    auto& waiting = it->waiting;
    // Calls with keys A, B, A leave B and then A waiting.
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(),
                                 [&key](const auto& w) { return w.first == key; }),
                  waiting.end());
    waiting.emplace_back(key, std::move(apply));
}

QWidget* FormRegistry::form(const QString& name)
{
    return subWindow(name) ? entries_.value(name).widget : nullptr;
}

void FormRegistry::setOuterSize(const QString& name, QSize size)
{
    QMdiSubWindow* sub = subWindow(name);
    if (!sub)
        return;
    // The form's minimum plus the frame's margins is a floor: a smaller size is raised to it.
    if (const QWidget* w = sub->widget())
        size = size.expandedTo(outerSizeFor(sub, w->minimumSize()));
    if (frame(name).fixedBorder)
        sub->setFixedSize(size);
    else
        sub->resize(size);
}

void FormRegistry::setShown(const QString& name, bool shown)
{
    if (!shown) {
        // Hiding never creates a window that does not exist yet.
        if (existing(name)) {
            QMdiSubWindow* sub = entries_[name].sub;
            // A box of the window that keeps the focus would go on taking keys and blinking its
            // cursor while hidden: the focus leaves with the window.
            QWidget* focus = QApplication::focusWidget();
            if (focus && sub->isAncestorOf(focus))
                focus->clearFocus();
            sub->hide();
        }
        return;
    }
    QMdiSubWindow* sub = subWindow(name);
    if (!sub)
        return;
    sub->widget()->show();
    sub->show();
    sub->raise();
    keepInsideArea(sub);
}

void FormRegistry::requestClose(const QString& name)
{
    auto it = entries_.constFind(name);
    if (it != entries_.cend() && it->onClose) {
        // A copy runs, so a handler that replaces or re-registers its own entry is not destroyed
        // while it runs.
        const CloseHandler handler = it->onClose;
        handler();
        return;
    }
    // With neither a close handler nor defaultClose, the close does nothing.
    if (defaultClose)
        defaultClose(name);
}
