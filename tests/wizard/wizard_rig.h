#pragma once
// What the wizard's core tests share: the program state, the main window's logical frame, a
// parameter set with its files and recording clients, and the wizard's run over them.
#include <QStringList>
#include <deque>

#include "common/app_context.h"
#include "common/frame_model.h"
#include "common/frame_names.h"
#include "parameters/parameter_files.h"
#include "parameters/parameter_set.h"
#include "sim_records.h"
#include "support/recording_reporter.h"
#include "wizard/wizard_flow.h"

// The parameter pages: what the model held each time they were asked to show it.
struct RecordingParameterPages : ParameterPages {
    const ParameterModel* model = nullptr;
    std::vector<ParameterModel> shown;
    int encoderInputs = 0;
    void refreshFromModel() override { shown.push_back(*model); }
    void setEncoderInputs(const EncoderInputs&) override { ++encoderInputs; }
};

struct RecordingBlink : ParameterBlink {
    int calls = 0;
    void setBlinking(bool) override { ++calls; }
};

// The save dialog answers from a queue (an empty path: Cancel).
struct SaveDialogs : ParameterFileDialogs {
    std::deque<QString> answers;
    int shown = 0;
    QString saveParameterFile(const QString&, const QString&) override
    {
        ++shown;
        QString r = answers.empty() ? QString() : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return r;
    }
};

// The wizard pages as the run sees them.
struct RecordingPagesView : WizardPagesView {
    QStringList calls;
    bool refuseEntry = false;
    void showWorkingCopy() override { calls << QStringLiteral("show"); }
    void resetForEntry() override { calls << QStringLiteral("reset"); }
    bool applyPendingEntry(const QString& page) override
    {
        calls << QStringLiteral("apply ") + page;
        return !refuseEntry;
    }
    void dropPendingEntry(const QString& page) override { calls << QStringLiteral("drop ") + page; }
    QStringList missing;   // pages the program does not have
    bool hasPage(const QString& page) const override { return !missing.contains(page); }
};

struct WizardRig {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    ProgramState& st = ctx.state;
    FrameModel frame;
    RecordingParameterPages parameterPages;
    RecordingBlink blink;
    SaveDialogs dialogs;
    ParameterClients clients;
    ParameterSet set{ctx, clients};
    ParameterFiles files{ctx, set, clients};
    WizardFlow flow{ctx, frame, set, files};
    RecordingPagesView pages;

    WizardRig()
    {
        parameterPages.model = &set.model();
        clients.pages.push_back(&parameterPages);
        clients.blink = &blink;
        clients.dialogs = &dialogs;
        clients.saveResult = &flow.savePage();
        flow.setPages(pages);
        st.colours.setStandard();
        frame.arrangeByServiceMode(0);
        frame.setShown(FormName::Statusanzeige, true);
        st.sw.setPollingActive(true);
        st.sw.Online = true;
    }

    // The converter's set read: accepted, decoded, nothing unsent.
    void acceptSet(QByteArray image = sim::defaultParameterImage())
    {
        sim::fixImageCheckByte(image);
        set.Parameter_einlesen(QByteArray("@P") + image);
        parameterPages.shown.clear();
        parameterPages.encoderInputs = 0;
        blink.calls = 0;
    }

    QStringList shownWizardPages() const
    {
        QStringList l;
        for (FormId page : wizardPages())
            if (frame.isShown(page))
                l << page.name();
        return l;
    }
};
