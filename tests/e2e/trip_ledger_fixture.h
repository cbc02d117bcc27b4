#pragma once
// The whole program recording every trip, for what the recording knows of the converter's last
// trip: the story of a test on the program's clock (the fetches going out, the records coming
// in, the boxes, the status line's texts and the files kept), the converter's trips by their
// records, and the technician's acts that keep the live state unseen (the modem window, the
// pause, a port chosen again, the whole event log).
#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>
#include <string>

#include "blind_moments_fixture.h"
#include "link/ui/terminal_forms.h"

namespace ledger {

inline const QString GapNote = QStringLiteral("Aufzeichnungslücke ");
inline const QString NotSaved = QStringLiteral("nicht gespeichert");
inline const QString Superseded = QStringLiteral("Fahrtaufzeichnung anfordern\r\nneue Fahrt vor dem Abholen");

class LedgerE2E : public blind::BlindMoments {
protected:
    void SetUp() override
    {
        BlindMoments::SetUp();
        converterBehindADeviceLink();   // the port can be chosen again
    }

    // ---- what happened, on the program's clock

    // Looks at the line, the boxes, the status line and the trip folder, and writes what is new
    // into the story: the fetches going out, the records coming in, the boxes, the status line's
    // texts and the files kept, each with its time in seconds since the story began.
    void look()
    {
        const QString at = storyTime();
        const QStringList cmds = sim.commands();
        for (qsizetype i = std::min(commandsSeen_, cmds.size()); i < cmds.size(); ++i)
            if (QStringList{QStringLiteral("AZA"), QStringLiteral("AV?"), QStringLiteral("AEA")}.contains(cmds[i]))
                tell(at + cmds[i]);
        commandsSeen_ = cmds.size();
        const bool receiving = receivingTrip();
        if (receiving_ && !receiving) {
            tell(at + QStringLiteral("record in"));
            recordInAt_ = cmds.size();
        }
        receiving_ = receiving;
        for (qsizetype i = boxesSeen_; i < reporter.boxes.size(); ++i) {
            boxTimes_ << nowMs();
            QString text = reporter.boxes[i].text;
            text.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
            tell(at + QStringLiteral("box \"") + text + QLatin1Char('"'));
        }
        boxesSeen_ = reporter.boxes.size();
        const QString line = status();
        if (line != statusSeen_ && !line.startsWith(QStringLiteral("Datensätze werden gelesen"))) {
            tell(at + QStringLiteral("status \"") + line + QLatin1Char('"'));
            statusSeen_ = line;
            statusTexts_ << line;
        }
        const QStringList files = tripFiles();
        for (const QString& f : files)
            if (!filesSeen_.contains(f)) {
                const qint64 size = QFileInfo(QDir(tripFolder()).filePath(f)).size();
                tell(at + QStringLiteral("file of %1 samples").arg((size - 2) / 58));
            }
        filesSeen_ = files;
    }
    void tell(const QString& what) { story_ << what; }
    QString storyTime() const
    {
        return QString::number(double(nowMs() - storyFrom_) / 1000.0, 'f', 1) + QStringLiteral(" s ");
    }
    // The test's own acts in the story.
    void act(const QString& what)
    {
        look();
        tell(storyTime() + QLatin1Char('[') + what + QLatin1Char(']'));
    }
    void beginStory()
    {
        storyFrom_ = nowMs();
        commandsSeen_ = sim.commands().size();
        boxesSeen_ = reporter.boxes.size();
        statusSeen_ = status();
        filesSeen_ = tripFiles();
        story_.clear();
        statusTexts_.clear();
        boxTimes_.clear();
    }
    bool untilLooking(const std::function<bool()>& done, int ms)
    {
        return runUntil([&] {
            look();
            return done();
        }, ms);
    }
    void runLooking(int ms) { untilLooking([] { return false; }, ms); }
    std::string why()
    {
        return BlindMoments::why() + " || story: " + story_.join(QStringLiteral("; ")).toStdString();
    }
    bool statusSaid(const QString& part) const
    {
        return std::any_of(statusTexts_.begin(), statusTexts_.end(),
                           [&](const QString& t) { return t.contains(part); });
    }

    // ---- the converter's trips

    // The record the converter holds now (its trips run on to the present first).
    QByteArray convertersRecord() { return sim.replyFor("AZA"); }
    // A trip of `samples` runs `ms` from now and ends; returns its record as the converter
    // holds it.
    QByteArray rideOut(const QString& name, int samples, int ms)
    {
        act(name + QStringLiteral(" begins"));
        sim.startScriptedTrip(ms, samples);
        runLooking(ms + 100);
        act(name + QStringLiteral(" has ended"));
        return convertersRecord();
    }
    // A trip recorded and kept; returns its record.
    QByteArray keptTrip(const QString& name, int samples, int ms)
    {
        const qsizetype before = tripFiles().size();
        const QByteArray record = rideOut(name, samples, ms);
        EXPECT_TRUE(untilLooking([&] { return quiet() && tripFiles().size() == before + 1; }, 15000)) << why();
        return record;
    }
    // Everything the recording had to fetch fetched, the line quiet, and 3 s more for a second
    // fetch of any trip.
    void settle(int ms = 30000)
    {
        EXPECT_TRUE(untilLooking([&] { return quiet(); }, ms)) << why();
        runLooking(3000);
    }

    // ---- what the technician does

    void openModemWindow()
    {
        act(QStringLiteral("modem window opened"));
        ASSERT_TRUE(p->commands.run(Ctl::Command8));
        ASSERT_TRUE(p->frame.isShown(FormName::Terminalfenster_minimiert));
    }
    void closeModemWindow()
    {
        act(QStringLiteral("modem window closed"));
        auto* w = static_cast<Form_Terminalfenster_minimiert*>(
            p->mainWindow.registry().existing(FormName::Terminalfenster_minimiert));
        ASSERT_NE(w, nullptr);
        w->button(QStringLiteral("Command_schließen"))->click();
    }
    void pressPause(const char* what)
    {
        act(QString::fromLatin1(what));
        ASSERT_TRUE(p->commands.run(Ctl::Command_Pause));
    }
    // The port page opened and COM1 chosen again; the page closed if it stays.
    void choosePortAgain()
    {
        act(QStringLiteral("port chosen"));
        ASSERT_TRUE(p->commands.run(Ctl::Command7));
        clickCom1OnThePortPage();
        runLooking(300);
        closeThePortPageIfShown();
    }
    // The whole event log asked for in service mode (255 records, about 4 s on the line).
    void askWholeLog()
    {
        act(QStringLiteral("whole event log asked"));
        ASSERT_TRUE(p->commands.run(Ctl::Menü_KSM_Ereignis_alle));
        ASSERT_TRUE(untilLooking([&] { return line().reception().has_value(); }, 3000)) << why();
    }
    void wholeLogIn()
    {
        ASSERT_TRUE(untilLooking([&] { return !line().reception(); }, 10000)) << why();
        act(QStringLiteral("event log in"));
    }
    // Started recording every trip, in service mode with a full event log, for the whole log.
    void startRecordingAllWithAWholeLog()
    {
        sim.setEventCount(255);
        startRecordingAll();
        enterServiceMode();
    }

    QStringList story_;
    QStringList statusTexts_;    // every text the status line showed since the story began
    QList<qint64> boxTimes_;     // when each box since the story began came
    qint64 storyFrom_ = 0;
    qsizetype commandsSeen_ = 0;
    qsizetype boxesSeen_ = 0;
    bool receiving_ = false;
    qsizetype recordInAt_ = 0;   // the commands sent before the last record came in
    QString statusSeen_;
    QStringList filesSeen_;
};

}  // namespace ledger
