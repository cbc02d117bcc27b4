#pragma once
// A subsystem as the program assembles it: it owns its core objects and windows, registers its
// windows with the registry and adds its commands to the command table.
#include <QStringList>

class CommandTable;
class FormRegistry;

class Module {
public:
    virtual ~Module() = default;
    virtual void registerForms(FormRegistry& forms) = 0;
    virtual void addCommands(CommandTable& commands) = 0;
    // The required client slots of the module and of the parts it holds that are not
    // connected, each as "owner.slot" (see common/client_slot.h).
    virtual QStringList unconnectedClients() const { return {}; }
};
