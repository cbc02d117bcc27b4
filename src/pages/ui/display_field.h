#pragma once
// A display field of the parameter pages: a label or a read-only box whose text (and, where
// given, visibility) is computed from the page's values. It is recomputed after every load and
// every completed edit of its page.
#include <QString>
#include <functional>

class QWidget;

class DisplayField {
public:
    using Text = std::function<QString()>;
    using Shown = std::function<bool()>;
    // `widget` is a QLabel or a QLineEdit.
    DisplayField(QWidget* widget, Text text, Shown shown = {});

    QWidget* widget() const { return widget_; }
    void refresh();

private:
    QWidget* widget_;
    Text text_;
    Shown shown_;
};
