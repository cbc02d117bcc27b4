#pragma once
// The text of one terminal monitor box (Text_Monitor). Bounded: once it passes MaxChars the
// oldest part is dropped, so a long session cannot grow it without end.
#include <QString>
#include <functional>

class TerminalMonitor {
public:
    static constexpr qsizetype MaxChars = 100000;

    const QString& text() const { return text_; }
    void setText(const QString& text);
    void clear() { setText(QString()); }
    void append(const QString& added);

    // The form binds these: `appended` for added text, `replaced` when the whole text changed
    // (cleared, set, or trimmed at the bound).
    std::function<void(const QString&)> appended;
    std::function<void()> replaced;

private:
    QString text_;
};
