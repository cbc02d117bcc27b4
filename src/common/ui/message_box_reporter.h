#pragma once
// The program's Reporter: a modal QMessageBox.
#include "common/reporting.h"

class QWidget;

class MessageBoxReporter : public Reporter {
public:
    explicit MessageBoxReporter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    MsgResult show(const QString& text, const QString& title, MsgButtons buttons = MsgButtons::Ok,
                   MsgIcon icon = MsgIcon::None) override;

private:
    QWidget* parent_;
};
