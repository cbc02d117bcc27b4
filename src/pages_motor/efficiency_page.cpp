/*
 * Implements the efficiency page's model. Every setter writes into the seven texts or the two bar
 * values and then raises changed, so the window can show the new state. The four run boxes and
 * both bars feed calculate, which writes only the result box. Take-overs move the last trip's
 * means into a run, blank them and ask the live status for a new series. Only the take-over of the
 * loaded run reports why no result came.
 */
#include "pages_motor/efficiency_page.h"

#include "common/reporting.h"
#include "pages_motor/efficiency_calculation.h"
#include "pages/entry_check.h"

EfficiencyPage::EfficiencyPage(Reporter& reporter) : reporter_(reporter) {}

void EfficiencyPage::notify() { changed(); }

void EfficiencyPage::setText(EfficiencyBox box, const QString& text)
{
    set(box, text);
    notify();
}

void EfficiencyPage::setPayload(int kg, bool completed)
{
    payload_ = kg;
    // Only a completed change computes. While the thumb is dragged the value is stored and shown,
    // and a failure is never reported from a bar.
    if (completed)
        calculate(false);
    notify();
}

void EfficiencyPage::setMotorEfficiency(int percent, bool completed)
{
    motor_ = percent;
    if (completed)
        calculate(false);
    notify();
}

bool EfficiencyPage::enter(const QString& text, int top, int bottom, int& value)
{
    // The checker receives the bottom before the top. An empty or out-of-range entry gives no
    // value.
    const auto v = checkWholeNumberEntry(text, bottom, top);
    if (!v) {
        reporter_.show(rangeMessageText(RangeMessage::NoBlank), rangeMessageTitle(),
                       MsgButtons::Ok, MsgIcon::Warning);
        // A refused entry keeps the value the bar had; its box shows it again.
        notify();
        return false;
    }
    // An entry equal to the current value computes nothing. A changed one recomputes silently, as
    // a completed bar move does.
    if (int(*v) != value) {
        value = int(*v);
        calculate(false);
    }
    notify();
    return true;
}

bool EfficiencyPage::enterPayload(const QString& text)
{
    return enter(text, PayloadTopKg, PayloadBottomKg, payload_);
}

bool EfficiencyPage::enterMotorEfficiency(const QString& text)
{
    return enter(text, MotorTopPercent, MotorBottomPercent, motor_);
}

void EfficiencyPage::takeOver(EfficiencyBox power, EfficiencyBox speed)
{
    set(power, text(EfficiencyBox::LastPower));
    set(speed, text(EfficiencyBox::LastSpeed));
    set(EfficiencyBox::LastPower, {});
    set(EfficiencyBox::LastSpeed, {});
    // The new series' means later arrive through setLastTripMeans and fill the two blanked boxes
    // again.
    restartSampling();
}

void EfficiencyPage::takeOverEmptyRun()
{
    takeOver(EfficiencyBox::EmptyPower, EfficiencyBox::EmptySpeed);
    notify();
}

void EfficiencyPage::takeOverLoadedRun()
{
    takeOver(EfficiencyBox::LoadPower, EfficiencyBox::LoadSpeed);
    // The only call with report set. For example, a blank loaded power box makes
    // installationEfficiency throw AppError 13, and that is shown to the technician.
    calculate(true);
    notify();
}

void EfficiencyPage::clearLastTrip()
{
    set(EfficiencyBox::LastPower, {});
    set(EfficiencyBox::LastSpeed, {});
    restartSampling();
    notify();
}

void EfficiencyPage::setLastTripMeans(const QString& powerKw, const QString& speedMs)
{
    // Identical means are dropped without raising changed, so a live status that repeats its
    // values causes no redraw.
    if (text(EfficiencyBox::LastPower) == powerKw && text(EfficiencyBox::LastSpeed) == speedMs)
        return;
    set(EfficiencyBox::LastPower, powerKw);
    set(EfficiencyBox::LastSpeed, speedMs);
    notify();
}

void EfficiencyPage::setRunInputs(EfficiencyRun run, const QString& powerKw, const QString& speedMs)
{
    const bool empty = run == EfficiencyRun::Empty;
    set(empty ? EfficiencyBox::EmptyPower : EfficiencyBox::LoadPower, powerKw);
    set(empty ? EfficiencyBox::EmptySpeed : EfficiencyBox::LoadSpeed, speedMs);
    notify();
}

void EfficiencyPage::calculate(bool report)
{
    // The boxes go in as typed text. Parsing and checking belong to installationEfficiency, which
    // throws before anything reaches the result box.
    const EfficiencyRuns runs{.emptyPowerKw = text(EfficiencyBox::EmptyPower),
                              .emptySpeedMs = text(EfficiencyBox::EmptySpeed),
                              .loadPowerKw = text(EfficiencyBox::LoadPower),
                              .loadSpeedMs = text(EfficiencyBox::LoadSpeed),
                              .payloadKg = payload_,
                              .motorEfficiencyPercent = motor_};
    try {
        set(EfficiencyBox::Result, efficiencyText(installationEfficiency(runs)));
    } catch (const AppError& e) {
        // The result keeps what it showed; moving a bar before both runs are in says nothing,
        // the take-over of the loaded run says why no result came.
        if (report)
            reporter_.show(failureText(QStringLiteral("Wirkungsgrad berechnen"), e, reporter_.english()),
                           QStringLiteral("Modul Wizard"));
    }
}
