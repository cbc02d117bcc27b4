#pragma once
// The dialogs the event log's file and print commands open: the main window's dialog holder
// (tests give their own). The program connects them; until then the commands do nothing.
#include "common/client_slot.h"

class FileDialogs;
class PrinterDialogs;

struct EventLogClients : ClientSlots {
    Required<FileDialogs*> fileDialogs{this, "fileDialogs"};
    Required<PrinterDialogs*> printerDialogs{this, "printerDialogs"};
};
