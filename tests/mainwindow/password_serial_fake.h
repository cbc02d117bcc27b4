#pragma once
// A recording stand-in for the parameter model and the indicator, on a real ProgramState. It
// loads sets and packs writes for the password and serial-number fields only, as the model's
// loader and packer do.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "common/program_state.h"
#include "common/win1252.h"
#include "mainwindow/parameter_set_access.h"
#include "mainwindow/serial_number_page.h"
#include "parameters/change_tracker.h"
#include "parameters/parameter_clients.h"
#include "parameters/parameter_set.h"

class FakeParameterSet : public ProgramStateAccess {
public:
    explicit FakeParameterSet(ProgramState& state) : ProgramStateAccess(state) {}

    // The model's variables.
    QString loadedPw, pw, serialRead, serialText, serialEdit;
    QStringList calls;

    // The real change tracker over a recorded blinking.
    struct Blink : ParameterBlink {
        bool on = false;
        void setBlinking(bool b) override { on = b; }
        bool isBlinking() const override { return on; }
    } blink;
    ParameterClients clients = [this] {
        ParameterClients c;
        c.blink = &blink;
        return c;
    }();
    ChangeTracker tracker{state_, clients};

    QString loadedPassword() const override { return loadedPw; }
    QString password() const override { return pw; }
    void setPassword(const QString& p) override { calls << "setPassword " + p; pw = p; }
    QString serialNumberRead() const override { return serialRead; }
    QString serialNumberText() const override { return serialText; }
    void setSerialNumberText(const QString& t) override { calls << "setSerialNumberText " + t; serialText = t; }
    QString serialNumberEdit() const override { return serialEdit; }
    void setSerialNumberEdit(const QString& s) override { calls << "setSerialNumberEdit " + s; serialEdit = s; }
    ChangeTracker& changes() override { return tracker; }

    bool marked(EditedTextField f) const { return tracker.isPending(changeSource(f)); }
    bool blinking() const { return blink.on; }
    bool otherPageEdit() const { return tracker.isPending(OtherPage); }

    // An edit on another page: its variable changes, the set is changed, the indicator blinks.
    void editOtherPage() { tracker.markChanged(OtherPage); }
    static inline const QString OtherPage = QStringLiteral("Text_Anlagenparameter");

    // What the loader does with these two fields before it calls the pages.
    void decode(const QString& password4, const QString& serial8)
    {
        loadedPw = pw = password4;
        serialRead = serial8;
        tracker.clearMarks();
        state_.sw.ParamsLoaded = true;
    }

    // The polling loop serving a write request: returns the 516-byte frame, or an empty one
    // when no write is requested. Fills only the bytes these pages own.
    QByteArray serveWriteRequest()
    {
        if (!state_.req.WriteParamsRequest)
            return {};
        ChangeTracker::packing(state_.sw);
        QByteArray frame(516, '\0');
        frame[0] = 'A';
        frame[1] = 'p';
        frame[2] = char(state_.confirm.NextSequenceNumber);
        frame[3] = char(takeWriteFrameMarker(state_.confirm));
        serialRead = serialText;
        const QByteArray serial = Win1252::encode(serialText.leftJustified(8, ' ', true));
        const QByteArray password = Win1252::encode(pw.leftJustified(4, ' ', true));
        frame.replace(4 + 212, 8, serial);
        frame.replace(4 + 220, 4, password);
        state_.req.withdraw(Request::WriteParams);
        return frame;
    }
};
