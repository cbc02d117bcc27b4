/*
 * Holds the on-screen terminal keyboard as a fixed table of numbered keys and turns presses into
 * text. Each press looks its key up by number; appending keys grow a buffer mirrored on the input
 * line, Enter hands the input line on to be sent, and Clear empties both and asks for the monitor
 * to be cleared. The buffer and the input line are kept apart so that the shown line can outlive
 * the buffer after Enter or a hang-up.
 */
#include "link/terminal_keyboard.h"

namespace {
using A = TerminalKeyAction;

// A typewriter key appends the same text it shows.
constexpr TerminalKey key(int number, const char16_t* caption, int row, int column)
{
    return {number, caption, A::Append, caption, row, column};
}
// Number-block keys set the last field to true; span widens a key across columns, as the 0 key
// across three.
constexpr TerminalKey pad(int number, const char16_t* caption, int row, int column, int span = 1)
{
    return {number, caption, A::Append, caption, row, column, span, true};
}

// German typewriter layout with a number block.
constexpr TerminalKey Keys[] = {
    {2, u"@", A::Append, u"AT", 0, 0},
    key(35, u"!", 0, 1), key(37, u"$", 0, 2), key(38, u"%", 0, 3), key(39, u"&", 0, 4),
    key(40, u"\\", 0, 5), key(34, u":", 0, 6), key(33, u",", 0, 7), key(25, u"=", 0, 8),
    key(55, u"?", 0, 9),
    {56, u"Clear", A::Clear, u"", 0, 10},

    key(1, u"Q", 1, 0), key(3, u"W", 1, 1), key(4, u"E", 1, 2), key(5, u"R", 1, 3),
    key(6, u"T", 1, 4), key(7, u"Z", 1, 5), key(8, u"U", 1, 6), key(9, u"I", 1, 7),
    key(10, u"O", 1, 8), key(11, u"P", 1, 9), key(12, u"Ü", 1, 10),
    {54, u"Enter", A::Enter, u"", 1, 11, 4},

    key(14, u"A", 2, 0), key(15, u"S", 2, 1), key(16, u"D", 2, 2), key(17, u"F", 2, 3),
    key(18, u"G", 2, 4), key(19, u"H", 2, 5), key(20, u"J", 2, 6), key(21, u"K", 2, 7),
    key(22, u"L", 2, 8), key(23, u"Ö", 2, 9), key(24, u"Ä", 2, 10),

    key(26, u"Y", 3, 0), key(27, u"X", 3, 1), key(28, u"C", 3, 2), key(29, u"V", 3, 3),
    key(30, u"B", 3, 4), key(31, u"N", 3, 5), key(32, u"M", 3, 6), key(41, u"+", 3, 7),
    key(42, u"-", 3, 8), key(13, u"*", 3, 9), key(43, u"/", 3, 10),

    {53, u"Leer", A::Append, u" ", 4, 2, 7},

    pad(36, u"7", 0, 0), pad(44, u"8", 0, 1), pad(45, u"9", 0, 2),
    pad(46, u"4", 1, 0), pad(47, u"5", 1, 1), pad(48, u"6", 1, 2),
    pad(49, u"1", 2, 0), pad(50, u"2", 2, 1), pad(51, u"3", 2, 2),
    pad(52, u"0", 3, 0, 3),
};
}

// The whole table, in declaration order.
std::span<const TerminalKey> terminalKeys() { return Keys; }

// Linear search returning the first key with that number, or nullptr for a number the table lacks.
const TerminalKey* terminalKey(int number)
{
    for (const TerminalKey& k : Keys)
        if (k.number == number)
            return &k;
    return nullptr;
}

void TerminalKeyBuffer::reset()
{
    buffer_.clear();
    input_.clear();
}

// An unknown number returns an empty Result and changes neither buffer nor input line.
TerminalKeyBuffer::Result TerminalKeyBuffer::press(int number)
{
    Result r;
    const TerminalKey* k = terminalKey(number);
    if (!k)
        return r;
    switch (k->action) {
    case TerminalKeyAction::Append:
        // Pressing 2 then 1 gives buffer and input line "ATQ".
        buffer_ += QString::fromUtf16(k->appends);
        input_ = buffer_;
        break;
    case TerminalKeyAction::Enter:
        // Sends input_, not buffer_: a second Enter right after sends "ATQ" again, since only the
        // buffer was emptied.
        r.send = input_;
        buffer_.clear();   // the input line keeps its text until the next key
        break;
    case TerminalKeyAction::Clear:
        buffer_.clear();
        input_.clear();
        // The only action that also asks for the monitor to be cleared.
        r.clearMonitor = true;
        break;
    }
    return r;
}

// Only the input line changes, so the next Enter sends "+++ATH", and an appending key replaces it
// with the buffer's text.
void TerminalKeyBuffer::showHangUp() { input_ = QStringLiteral("+++ATH"); }
