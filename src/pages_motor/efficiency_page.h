#pragma once
// The lift-efficiency page as a model of its own: the values of the last qualifying trip that
// the live status writes, the empty and the loaded run taken over from them (or copied in by
// the trip evaluation, or typed), the payload and the motor efficiency, and the result. The
// page sends nothing and keeps its values only here; its window shows them.
#include <QString>
#include <array>

#include "common/client_slot.h"
#include "pages/page_ports.h"
#include "trip/trip_clients.h"

class Reporter;

enum class EfficiencyBox {
    LastPower,   // Text1, kW
    LastSpeed,   // Text2, m/s
    EmptyPower,  // Text3
    EmptySpeed,  // Text4
    LoadPower,   // Text5
    LoadSpeed,   // Text6
    Result,      // Text8, %
};

// Its client slots: the live status's efficiency samples and the page's window.
class EfficiencyPage : public EfficiencyPageFields,
                       public EfficiencyPageInputs,
                       public ClientSlots {
public:
    // The bars run from their top (where a refused entry used to put them) to their bottom.
    static constexpr int PayloadTopKg = 500;
    static constexpr int PayloadBottomKg = 0;
    static constexpr int MotorTopPercent = 100;
    static constexpr int MotorBottomPercent = 1;
    static constexpr int DesignPayloadKg = 0;
    static constexpr int DesignMotorPercent = 93;

    explicit EfficiencyPage(Reporter& reporter);

    QString text(EfficiencyBox box) const { return texts_[index(box)]; }
    // A run box typed into by the technician.
    void setText(EfficiencyBox box, const QString& text);

    int payloadKg() const { return payload_; }
    int motorEfficiencyPercent() const { return motor_; }

    // A bar moved: while its thumb is dragged only the box follows; a completed change
    // computes the result again.
    void setPayload(int kg, bool completed);
    void setMotorEfficiency(int percent, bool completed);
    // The box of a bar left with a new entry; a refused one is answered with the message and
    // keeps the value. False when refused.
    bool enterPayload(const QString& text);
    bool enterMotorEfficiency(const QString& text);

    // "Meßwert übernehmen" under the empty run: the last trip's values become the empty run,
    // the last trip's boxes empty and a new measurement starts. Computes nothing.
    void takeOverEmptyRun();
    // The same under the loaded run, then the result is computed; what keeps it from being
    // computed is reported.
    void takeOverLoadedRun();
    // "Löschen": the last trip's values are dropped and a new measurement starts.
    void clearLastTrip();

    // EfficiencyPageFields: the live status's means of the last trip.
    void setLastTripMeans(const QString& powerKw, const QString& speedMs) override;
    // EfficiencyPageInputs: the trip evaluation's copy buttons write one run's power and
    // speed; nothing is computed.
    void setRunInputs(EfficiencyRun run, const QString& powerKw, const QString& speedMs) override;

    // Starts a new series of samples in the live status.
    Required<void()> restartSampling{this, "restartSampling"};
    // After every change of a box or a bar; the page's window listens once it exists.
    Optional<void()> changed{this, "changed"};

private:
    static std::size_t index(EfficiencyBox box) { return std::size_t(box); }
    void set(EfficiencyBox box, const QString& text) { texts_[index(box)] = text; }
    void takeOver(EfficiencyBox power, EfficiencyBox speed);
    bool enter(const QString& text, int top, int bottom, int& value);
    // Computes the result; a failure leaves the result as it is and, when `report`, says why.
    void calculate(bool report);
    void notify();

    Reporter& reporter_;
    std::array<QString, 7> texts_{};
    int payload_ = DesignPayloadKg;
    int motor_ = DesignMotorPercent;
};
