#pragma once
// The terminal window's on-screen keyboard: one table of the 56 keys (button number, caption,
// what the key appends, where it sits), and the key buffer the keys extend.
#include <QString>
#include <optional>
#include <span>

enum class TerminalKeyAction { Append, Enter, Clear };

struct TerminalKey {
    int number;               // Command<number>
    const char16_t* caption;
    TerminalKeyAction action;
    const char16_t* appends;  // for Append
    int row;                  // 0..4 main block, 0..3 number block (numberBlock set)
    int column;
    int span = 1;             // columns (wide keys) or, for Enter, rows
    bool numberBlock = false;
};

std::span<const TerminalKey> terminalKeys();
const TerminalKey* terminalKey(int number);

// The key buffer and the input line of the terminal window.
class TerminalKeyBuffer {
public:
    struct Result {
        std::optional<QString> send;   // Enter: the text to send (without the carriage return)
        bool clearMonitor = false;     // Clear: the terminal window's monitor is emptied
    };

    // Load of the window: both empty.
    void reset();
    // The technician typed into the input line directly.
    void setInputText(const QString& text) { input_ = text; }
    // A key of the on-screen keyboard; unknown numbers do nothing.
    Result press(int number);
    // The hang-up button puts its command into the input line; the buffer stays.
    void showHangUp();

    const QString& keyBuffer() const { return buffer_; }
    const QString& inputText() const { return input_; }

private:
    QString buffer_;
    QString input_;
};
