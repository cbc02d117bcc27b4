#pragma once
// The controller-status page: a service view of the last status record (German captions).
#include <QHash>
#include <QWidget>

#include "mainwindow/status_page_model.h"

class LiveStatus;
class QLineEdit;
class QPushButton;

class Form_V25_Status : public QWidget, public StatusPageView {
    Q_OBJECT
public:
    explicit Form_V25_Status(LiveStatus& core, QWidget* parent = nullptr);
    ~Form_V25_Status() override;

    void statusPageChanged(const StatusPageModel& model) override;
    QLineEdit* box(int n) const { return boxes_.value(n); }

signals:
    // The close button: the page is hidden, the status display is to be shown.
    void closeRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    LiveStatus& core_;
    QHash<int, QLineEdit*> boxes_;
};
