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
    QString text(const QString& box) const
    {
        bool ok = false;
        const int n = box.startsWith(QLatin1String("Text")) ? box.mid(4).toInt(&ok) : 0;
        return ok && box == StatusPageModel::box(n) ? texts_.value(n) : QString();
    }
    // By number: the page is refreshed with every status reply, without building a name.
    QString text(int n) const { return texts_.value(n); }
    void setText(int n, const QString& text) { texts_.insert(n, text); }
    static QString box(int n) { return QStringLiteral("Text%1").arg(n); }

    void setView(StatusPageView* v) { view_ = v; }
    void changed() const
    {
        if (view_)
            view_->statusPageChanged(*this);
    }

private:
    QHash<int, QString> texts_;   // by box number
    StatusPageView* view_ = nullptr;
};
