/*
 * Wires the event-log parts to one shared model and to the link's timers and line. It also
 * registers the event-log form and the open, save and print commands next to the commands' own.
 */
#include "eventlog_print/ui/eventlog_module.h"

#include "common/command_table.h"
#include "common/frame_names.h"
#include "common/ui/form_registry.h"
#include "eventlog_print/ui/form_ereignislog.h"
#include "link/ui/link_module.h"
#include "parameters/parameter_model.h"
#include "parameters/ui/parameters_module.h"

// The decoder and file commands get the serial number through a lambda that reads the parameters
// model each time it is called. They therefore see the current value, not the one at construction.
EventLogModule::EventLogModule(AppContext& ctx, FrameModel& frame, LinkModule& link,
                               ParametersModule& parameters)
    : commands_(ctx, frame, link.line(), model_),
      decoder_(ctx, model_, link.timers(),
               [&parameters] { return parameters.model().text(Var::SerialNumberRead); }),
      files_(ctx, clients_, model_, link.timers(), link.line(),
             [&parameters] { return parameters.model().text(Var::SerialNumberRead); }),
      print_(ctx, clients_, model_, link.timers())
{
    // Each request the commands make is passed on to the decoder through requestMade.
    commands_.requested = [this] { decoder_.requestMade(); };
}

void EventLogModule::registerForms(FormRegistry& forms)
{
    forms.registerForm(FormName::Ereignislog, [this] { return new Form_Ereignislog(model_); });
}

void EventLogModule::addCommands(CommandTable& commands)
{
    commands_.addCommands(commands);
    commands.add(Ctl::Command_LogOpen, [this] { files_.open(); });
    commands.add(Ctl::Command_Speichern, [this] { files_.save(); });
    commands.add(Ctl::Command_Drucken, [this] { print_.print(); });
}
