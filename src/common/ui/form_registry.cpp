#include "common/ui/form_registry.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
class ChildSubWindow : public QMdiSubWindow {
public:
    ChildSubWindow(FormRegistry& registry, QString name)
        : registry_(registry), name_(std::move(name))
    {
        setAttribute(Qt::WA_DeleteOnClose, false);
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        event->ignore();
        registry_.requestClose(name_);
    }

private:
    FormRegistry& registry_;
    QString name_;
};
}

FormRegistry::FormRegistry(QMdiArea* area) : area_(area) {}

FormRegistry::~FormRegistry() = default;

void FormRegistry::registerForm(const QString& name, Factory factory, CloseHandler onClose)
{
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

QMdiSubWindow* FormRegistry::subWindow(const QString& name)
{
    auto it = entries_.find(name);
    if (it == entries_.end())
        return nullptr;
    if (!it->widget) {
        QWidget* w = it->factory();
        if (!w)
            return nullptr;
        w->setObjectName(name);
        auto* sub = new ChildSubWindow(*this, name);
        sub->setWidget(w);
        sub->setObjectName(name + QStringLiteral("_Fenster"));
        sub->setWindowTitle(w->windowTitle());
        area_->addSubWindow(sub);
        sub->hide();
        it = entries_.find(name);   // the factory may have registered further windows
        it->widget = w;
        it->sub = sub;
        if (created)
            created(name, w);
    }
    return it->sub;
}

QWidget* FormRegistry::form(const QString& name)
{
    return subWindow(name) ? entries_.value(name).widget : nullptr;
}

void FormRegistry::setShown(const QString& name, bool shown)
{
    if (!shown) {
        if (existing(name))
            entries_[name].sub->hide();
        return;
    }
    QMdiSubWindow* sub = subWindow(name);
    if (!sub)
        return;
    sub->widget()->show();
    sub->show();
    sub->raise();
}

void FormRegistry::requestClose(const QString& name)
{
    auto it = entries_.constFind(name);
    if (it != entries_.cend() && it->onClose) {
        const CloseHandler handler = it->onClose;
        handler();
        return;
    }
    if (defaultClose)
        defaultClose(name);
}
