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
    QStringList calls;
    bool enabled = true;
    const RecordingReporter* reporter = nullptr;
    QList<qsizetype> boxesAtReset;
    void WatchdogReset() override
    {
        calls << QStringLiteral("reset");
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
    bool noPrinter = false;
    std::unique_ptr<PrintSurface> open(const QString& title) override
    {
        if (noPrinter)
            throw AppError(PrintErrorNumber::NoPrinter, QStringLiteral("Es ist kein Standard-Drucker eingerichtet"));
        titles << title;
        return std::make_unique<Forward>(page);
    }
};

inline void fillPrintoutModel(ParameterModel& m)
{
    const std::pair<const char*, std::int64_t> values[] = {
        {"ParEncoderPulsesPerRev", 60}, {"ParDoorReleaseSpeed", 125}, {"ParEncoderTracks", 2},
        {"ParSignalDelay", 5}, {"ParBrakingDistanceV3", 1500}, {"ParSignalChangeTime", 20},
        {"ParBrakingDistanceV2", 905}, {"ParStopTolerance", 3}, {"ParBrakingDistanceV1", 455},
        {"ParRatedLoad", 630}, {"ParStoppingDistanceV0", 1234}, {"ParCarWeight", 800},
        {"ParDoorZoneCorrection", 7}, {"ParDriveInertia", 250},
        {"ParCalibrationMode", 2}, {"ParSheaveDiameter", 450}, {"ParCalibrationCarSpeed", 1005},
        {"ParGearRatio", 425}, {"ParCalibrationMotorSpeed", 960}, {"ParSuspensionRatio", 2},
        {"ParLearningTripDistance", 12345}, {"ParCalibrationPulses", 123456789},
        {"ParRatedPower", 550}, {"ParSyncSpeed", 1500}, {"ParRatedVoltage", 400},
        {"ParStatorResistance", 1250}, {"ParRatedCurrent", 125}, {"ParComputeEquivalentData", 1},
        {"ParRatedPowerFactor", 82}, {"ParRotorResistance", 980}, {"ParRatedFrequency", 50},
        {"ParMainInductance", 1234}, {"ParRatedSpeed", 1440}, {"ParStatorInductance", 95},
        {"ParPolePairs", 2}, {"ParRotorInductance", 1300}, {"ParExcitationFlux", 650},
        {"ParOverspeedLimit", 1150}, {"ParMaxSpeedDeviation", 250}, {"ParDecelControlSpeed", 85},
        {"ParBrakeReleaseOffsetSigned", -500}, {"ParBrakeApplyOffsetSigned", 120},
        {"ParMaxSwitchingFreq", 16000}, {"ParSwitchingFreqAtRatedCurrent", 8000},
        {"ParTripRecordInterval", 10}, {"ParTripRecordMode", 3}, {"ParInvertDoorRelay", 1},
        {"ParInvertTachoDirection", 0}, {"ParInvertMotorDirection", 1},
        {"ParInvertCorrectionSignal", 0},
        {"ParSpeedV3", 1000}, {"ParSpeedV2", 630}, {"ParAccelerationV3", 805},
        {"ParAccelerationV2", 700}, {"ParDecelerationV3", 1234}, {"ParDecelerationV2", 1235},
        {"ParSpeedV1", 250}, {"ParStartSpeed", 15}, {"ParAccelerationV1", 500},
        {"ParStartAcceleration", 200}, {"ParDecelerationV1", 1236}, {"ParStartRampTime", 300},
        {"ParSpeedV0", 45}, {"ParDecelerationV0", 333}, {"ParSpeedVN", 3}, {"ParSpeedVR", 120},
        {"ParAccelCurveShape", 2}, {"ParAccelRounding", 40}, {"ParDecelCurveShape", 1},
        {"ParDecelRounding", 35},
        {"ParSpeedCtrlKp", 20}, {"ParSpeedCtrlKi", 80}, {"ParSpeedCtrlKd", 5},
        {"ParSpeedCtrlJerk", 10}, {"ParSpeedCtrlFriction", 3}, {"ParSpeedCtrlILimit", 150},
        {"ParStartKp", 25}, {"ParStartKi", 200}, {"ParStartTorqueUpSigned", -30},
        {"ParStartTorqueDownSigned", 15}, {"ParFluxBoostF0", 10}, {"ParSensorlessKv", 30},
        {"ParSensorlessKd", 2}, {"ParSensorlessJerk", 12}, {"ParSensorlessFluxBoost", 20},
        {"ParStopOnAnyFault", 1}, {"ParStopTooSlow", 0}, {"ParStopTooFast", 1},
        {"ParStopDecelControl", 0}, {"ParStopStartTimeExceeded", 1}, {"ParStopOverspeed", 1},
        {"ParCurrentCtrlIdKp", 50}, {"ParCurrentCtrlIdKi", 1000}, {"ParCurrentCtrlIqKp", 60},
        {"ParCurrentCtrlIqKi", 2000}, {"ParCurrentCtrlILimit", 180},
        {"ParBitmaskSigned", -1}, {"ParDeadTimeCompensation", 40}, {"ParMaxSlipFrequency", 8},
        {"ParGeneratorSlipFactor", 90}, {"ParSlipDeviation", 5}, {"ParStartTorqueRaise", 12},
        {"ParMagnetisingDelay", 300}, {"ParDemagnetisingDelay", 250}, {"ParSpeedCtrlKt", 16},
        {"ParSpecialSF1", 1}, {"ParSpecialSF2", 22}, {"ParSpecialSF3", 333},
        {"ParSpecialSF4", 4444}, {"ParSpecialSF5", 12345}, {"ParSpecialSF6", 32767},
        {"ParSpecialSF7", 0},
    };
    for (const auto& [name, v] : values)
        m.setValue(name, v);
    m.setText(ModelVar::SerialNumberRead, QStringLiteral("12345678"));
    m.setText(ModelVar::ParInstallationText, QStringLiteral("Aufzug Haus 3   "));
    m.setText("ParModemInitString", QStringLiteral("AT&F&D0S0=1     "));
    m.setText("ParModemDialString", QStringLiteral("ATDT            "));
    m.setText("ParModemPhoneNumber", QStringLiteral("0049301234567   "));
}

struct PrintoutTest : ::testing::Test {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    ParameterModel model;
    RecordingWatchdog watchdog;
    RecordingJobs jobs;
    ParameterPrintout printout{ctx, model, watchdog, jobs};

    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        fillPrintoutModel(model);
        ctx.clock.setManual(QDateTime(QDate(2026, 3, 7), QTime(9, 30)));
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // The lines of the recorded pages that hold `text`.
    QStringList linesWith(const QString& text) const
    {
        QStringList out;
        for (const QString& line : jobs.page.render().split(QLatin1Char('\n')))
            if (line.contains(text))
                out << line;
        return out;
    }
};
