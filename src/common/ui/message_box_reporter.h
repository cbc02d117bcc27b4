#pragma once
// The program's Reporter: a QMessageBox, modal when it waits for its answer, otherwise shown
// beside the windows without taking the keyboard from them.
#include "common/reporting.h"

class QMessageBox;
class QWidget;

class MessageBoxReporter : public Reporter {
public:
    explicit MessageBoxReporter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

protected:
    MsgResult ask(const ReportBox& box) override;
    void openNotice(const ReportBox& box) override;

private:
    void setUp(QMessageBox& msg, const ReportBox& box) const;

    QWidget* parent_;
};
