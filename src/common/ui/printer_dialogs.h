#pragma once
// The printer dialog of the hidden dialog holder; tests replace it.
#include "common/file_dialogs.h"

class QPrinter;

class PrinterDialogs {
public:
    virtual ~PrinterDialogs() = default;
    // Shows the printer dialog with the flags of `id`'s settings; false when cancelled.
    virtual bool showPrinter(DialogId id, QPrinter& printer) = 0;
};
