/*
 * Provides test doubles and a fixture for the parameter print-out. RecordingWatchdog logs each
 * switch of the watchdog. RecordingJobs gives every opened job a Forward surface that passes each
 * call on to one shared RecordingPrintSurface, so all jobs draw on the same recorded page.
 * fillPrintoutModel loads the model with values and padded texts. PrintoutTest wires the reporter,
 * context, model, watchdog and jobs into a ParameterPrintout, fixes the locale and the clock in
 * SetUp, and lets a test search the rendered page line by line with linesWith.
 */
#pragma once
// The parameter print-out on a recording page: a parameter model filled with values that show
// the patterns' edge cases, the watchdog calls recorded, print jobs handed to a recording page.
#include <gtest/gtest.h>

#include <QLocale>
#include <memory>

#include "eventlog_print/parameter_printout.h"
#include "parameters/parameter_model.h"
#include "parameters/parameter_views.h"
#include "recording_print_surface.h"
#include "support/recording_reporter.h"

// The watchdog as the print-out and its commands switch it; with a reporter, each re-arm also
// notes how many boxes had been shown by then.
struct RecordingWatchdog : FileCommandTimers {
    // Holds "reset", "on" and "off" in call order, so a test can check the exact sequence in which
    // the print-out switched the watchdog.
    QStringList calls;
    bool enabled = true;
    // Stays null unless a test sets it; while it is null, boxesAtReset stays empty and resets
    // record only their call.
    const RecordingReporter* reporter = nullptr;
    QList<qsizetype> boxesAtReset;
    void WatchdogReset() override
    {
        calls << QStringLiteral("reset");
        // A reset also turns the watchdog on, so after a reset enabled is true even if
        // setWatchdogEnabled(false) came before.
        enabled = true;
        if (reporter)
            boxesAtReset << reporter->boxes.size();
    }
    void setWatchdogEnabled(bool on) override
    {
        calls << (on ? QStringLiteral("on") : QStringLiteral("off"));
        enabled = on;
    }
};

// Print jobs on one recording page; each job's title is kept.
struct RecordingJobs : PrintJobs {
    // Forward holds only a reference and owns nothing. When the print-out destroys the unique_ptr
    // from open, only the Forward goes and the page lives on in RecordingJobs, so the page keeps
    // what every job drew.
    struct Forward : PrintSurface {
        explicit Forward(PrintSurface& to) : to(to) {}
        void beginDocument() override { to.beginDocument(); }
        double averageCharWidth(const PrintFont& f) override { return to.averageCharWidth(f); }
        double lineHeight(const PrintFont& f) override { return to.lineHeight(f); }
        double textWidth(const QString& t, const PrintFont& f) override { return to.textWidth(t, f); }
        double pageHeight() override { return to.pageHeight(); }
        void drawText(double x, double y, const QString& t, const PrintFont& f) override { to.drawText(x, y, t, f); }
        void newPage() override { to.newPage(); }
        void endDocument() override { to.endDocument(); }
        void abortDocument() override { to.abortDocument(); }
        PrintSurface& to;
    };
    RecordingPrintSurface page;
    QStringList titles;
    // When set, open throws AppError before it notes the title, so titles lists only jobs that
    // were actually opened.
    bool noPrinter = false;
    std::unique_ptr<PrintSurface> open(const QString& title) override
    {
        if (noPrinter)
            throw AppError(PrintErrorNumber::NoPrinter, QStringLiteral("Es ist kein Standard-Drucker eingerichtet"));
        titles << title;
        // Every job gets a new Forward onto the same page, so a second job's output follows the
        // first in one recording.
        return std::make_unique<Forward>(page);
    }
};

inline void fillPrintoutModel(ParameterModel& m)
{
    // Negative values go to the Signed variables, and the list also has zeros, ones, and values
    // from one digit up to nine, so each output pattern sees short, long and signed numbers.
    const std::pair<Var, std::int64_t> values[] = {
        {Var::ParEncoderPulsesPerRev, 60}, {Var::ParDoorReleaseSpeed, 125}, {Var::ParEncoderTracks, 2},
        {Var::ParSignalDelay, 5}, {Var::ParBrakingDistanceV3, 1500}, {Var::ParSignalChangeTime, 20},
        {Var::ParBrakingDistanceV2, 905}, {Var::ParStopTolerance, 3}, {Var::ParBrakingDistanceV1, 455},
        {Var::ParRatedLoad, 630}, {Var::ParStoppingDistanceV0, 1234}, {Var::ParCarWeight, 800},
        {Var::ParDoorZoneCorrection, 7}, {Var::ParDriveInertia, 250},
        {Var::ParCalibrationMode, 2}, {Var::ParSheaveDiameter, 450}, {Var::ParCalibrationCarSpeed, 1005},
        {Var::ParGearRatio, 425}, {Var::ParCalibrationMotorSpeed, 960}, {Var::ParSuspensionRatio, 2},
        {Var::ParLearningTripDistance, 12345}, {Var::ParCalibrationPulses, 123456789},
        {Var::ParRatedPower, 550}, {Var::ParSyncSpeed, 1500}, {Var::ParRatedVoltage, 400},
        {Var::ParStatorResistance, 1250}, {Var::ParRatedCurrent, 125}, {Var::ParComputeEquivalentData, 1},
        {Var::ParRatedPowerFactor, 82}, {Var::ParRotorResistance, 980}, {Var::ParRatedFrequency, 50},
        {Var::ParMainInductance, 1234}, {Var::ParRatedSpeed, 1440}, {Var::ParStatorInductance, 95},
        {Var::ParPolePairs, 2}, {Var::ParRotorInductance, 1300}, {Var::ParExcitationFlux, 650},
        {Var::ParOverspeedLimit, 1150}, {Var::ParMaxSpeedDeviation, 250}, {Var::ParDecelControlSpeed, 85},
        {Var::ParBrakeReleaseOffsetSigned, -500}, {Var::ParBrakeApplyOffsetSigned, 120},
        {Var::ParMaxSwitchingFreq, 16000}, {Var::ParSwitchingFreqAtRatedCurrent, 8000},
        {Var::ParTripRecordInterval, 10}, {Var::ParTripRecordMode, 3}, {Var::ParInvertDoorRelay, 1},
        {Var::ParInvertTachoDirection, 0}, {Var::ParInvertMotorDirection, 1},
        {Var::ParInvertCorrectionSignal, 0},
        {Var::ParSpeedV3, 1000}, {Var::ParSpeedV2, 630}, {Var::ParAccelerationV3, 805},
        {Var::ParAccelerationV2, 700}, {Var::ParDecelerationV3, 1234}, {Var::ParDecelerationV2, 1235},
        {Var::ParSpeedV1, 250}, {Var::ParStartSpeed, 15}, {Var::ParAccelerationV1, 500},
        {Var::ParStartAcceleration, 200}, {Var::ParDecelerationV1, 1236}, {Var::ParStartRampTime, 300},
        {Var::ParSpeedV0, 45}, {Var::ParDecelerationV0, 333}, {Var::ParSpeedVN, 3}, {Var::ParSpeedVR, 120},
        {Var::ParAccelCurveShape, 2}, {Var::ParAccelRounding, 40}, {Var::ParDecelCurveShape, 1},
        {Var::ParDecelRounding, 35},
        {Var::ParSpeedCtrlKp, 20}, {Var::ParSpeedCtrlKi, 80}, {Var::ParSpeedCtrlKd, 5},
        {Var::ParSpeedCtrlJerk, 10}, {Var::ParSpeedCtrlFriction, 3}, {Var::ParSpeedCtrlILimit, 150},
        {Var::ParStartKp, 25}, {Var::ParStartKi, 200}, {Var::ParStartTorqueUpSigned, -30},
        {Var::ParStartTorqueDownSigned, 15}, {Var::ParFluxBoostF0, 10}, {Var::ParSensorlessKv, 30},
        {Var::ParSensorlessKd, 2}, {Var::ParSensorlessJerk, 12}, {Var::ParSensorlessFluxBoost, 20},
        {Var::ParStopOnAnyFault, 1}, {Var::ParStopTooSlow, 0}, {Var::ParStopTooFast, 1},
        {Var::ParStopDecelControl, 0}, {Var::ParStopStartTimeExceeded, 1}, {Var::ParStopOverspeed, 1},
        {Var::ParCurrentCtrlIdKp, 50}, {Var::ParCurrentCtrlIdKi, 1000}, {Var::ParCurrentCtrlIqKp, 60},
        {Var::ParCurrentCtrlIqKi, 2000}, {Var::ParCurrentCtrlILimit, 180},
        {Var::ParBitmaskSigned, -1}, {Var::ParDeadTimeCompensation, 40}, {Var::ParMaxSlipFrequency, 8},
        {Var::ParGeneratorSlipFactor, 90}, {Var::ParSlipDeviation, 5}, {Var::ParStartTorqueRaise, 12},
        {Var::ParMagnetisingDelay, 300}, {Var::ParDemagnetisingDelay, 250}, {Var::ParSpeedCtrlKt, 16},
        {Var::ParSpecialSF1, 1}, {Var::ParSpecialSF2, 22}, {Var::ParSpecialSF3, 333},
        {Var::ParSpecialSF4, 4444}, {Var::ParSpecialSF5, 12345}, {Var::ParSpecialSF6, 32767},
        {Var::ParSpecialSF7, 0},
    };
    // Every value is set through the model's own setValue, the same path the print-out reads back
    // from.
    for (const auto& [name, v] : values)
        m.setValue(name, v);
    m.setText(Var::SerialNumberRead, QStringLiteral("12345678"));
    // The texts carry trailing blanks, so the tests can see what the print-out does with blank
    // padding.
    m.setText(Var::ParInstallationText, QStringLiteral("Aufzug Haus 3   "));
    m.setText(Var::ParModemInitString, QStringLiteral("AT&F&D0S0=1     "));
    m.setText(Var::ParModemDialString, QStringLiteral("ATDT            "));
    m.setText(Var::ParModemPhoneNumber, QStringLiteral("0049301234567   "));
}

// Members are built in declaration order: reporter before ctx, and model, watchdog and jobs before
// printout, which takes references to all four. Moving printout above any of them would hand it an
// unconstructed object.
struct PrintoutTest : ::testing::Test {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    ParameterModel model;
    RecordingWatchdog watchdog;
    RecordingJobs jobs;
    ParameterPrintout printout{ctx, model, watchdog, jobs};

    void SetUp() override
    {
        // The C locale keeps number formatting the same on every host. TearDown sets it again so a
        // test that changed the locale cannot affect the next one.
        QLocale::setDefault(QLocale::c());
        fillPrintoutModel(model);
        // A manual clock fixes the time the print-out reads, so any date or time it prints is the
        // same on every run.
        ctx.clock.setManual(QDateTime(QDate(2026, 3, 7), QTime(9, 30)));
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // The lines of the recorded pages that hold `text`.
    QStringList linesWith(const QString& text) const
    {
        // Splits the rendered page on newlines and keeps, in order, each line that contains text;
        // the result is empty when no line matches.
        QStringList out;
        for (const QString& line : jobs.page.render().split(QLatin1Char('\n')))
            if (line.contains(text))
                out << line;
        return out;
    }
};
