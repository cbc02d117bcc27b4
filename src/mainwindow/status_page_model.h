#pragma once
// What the controller-status page shows: the text of its boxes Text1 .. Text40, by objectName.
#include <QHash>
#include <QString>

class StatusPageModel;

class StatusPageView {
public:
    virtual ~StatusPageView() = default;
    virtual void statusPageChanged(const StatusPageModel& model) = 0;
};

class StatusPageModel {
public:
    QString text(const QString& box) const { return texts_.value(box); }
    QString text(int n) const { return texts_.value(box(n)); }
    void setText(int n, const QString& text) { texts_.insert(box(n), text); }
    static QString box(int n) { return QStringLiteral("Text%1").arg(n); }

    void setView(StatusPageView* v) { view_ = v; }
    void changed() const
    {
        if (view_)
            view_->statusPageChanged(*this);
    }

private:
    QHash<QString, QString> texts_;
    StatusPageView* view_ = nullptr;
};
