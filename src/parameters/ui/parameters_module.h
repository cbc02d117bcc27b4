#pragma once
// The parameter set as a module: the image and the page variables, the write frame and its
// confirmation, parameter files, the change tracker and the byte overview, with the file
// commands. It serves ParameterSetService to the link; its clients are connected by the program.
#include <QStringList>
#include <functional>

#include "common/app_context.h"
#include "common/ui/module.h"
#include "parameters/change_tracker.h"
#include "parameters/parameter_clients.h"
#include "parameters/parameter_files.h"
#include "parameters/parameter_set.h"
#include "parameters/write_confirmation.h"

class FrameModel;
class IntervalTimer;

class ParametersModule : public Module, private ParameterPages {
public:
    ParametersModule(AppContext& ctx, FrameModel& frame);

    void registerForms(FormRegistry& forms) override;
    void addCommands(CommandTable& commands) override;
    QStringList unconnectedClients() const override
    {
        return clients_.unconnectedRequired(QStringLiteral("ParameterClients"));
    }

    // Whom the set calls; the program connects them. The module's own page refresh (every
    // change mark cleared, the parameter-page forms set from the model) comes first.
    ParameterClients& clients() { return clients_; }
    const ParameterClients& clients() const { return clients_; }
    // Adds a page (or a page module) refreshed after every decode, after those already added.
    void addPages(ParameterPages& pages) { clients_.pages.push_back(&pages); }

    // The write confirmation runs its first step on the link's TimerCheckParameter, and its
    // status requests wait while the link is busy.
    void driveConfirmation(IntervalTimer& firstTimer, std::function<bool()> linkBusy);

    ParameterSet& set() { return set_; }
    ParameterModel& model() { return set_.model(); }
    ParameterFiles& files() { return files_; }
    WriteConfirmation& confirmation() { return confirmation_; }
    ChangeTracker& changes() { return set_.changes(); }
    // The controls field rows name that their pages lacked at a refresh so far ("Form_X.Name
    // (kind)"); empty in a program whose tables and pages agree.
    const QStringList& unboundControls() const { return unboundControls_; }

private:
    // ParameterPages
    void refreshFromModel() override;

    AppContext& ctx_;
    FrameModel& frame_;
    ParameterClients clients_;
    ParameterSet set_{ctx_, clients_};
    WriteConfirmation confirmation_{ctx_, clients_, set_, set_.changes()};
    ParameterFiles files_{ctx_, set_, clients_};
    FormRegistry* forms_ = nullptr;
    QStringList unboundControls_;
};
