#pragma once
// What the status decoders write on the parameter pages: the efficiency page's means of the last
// trip, the braking-distance boxes of the installation and travel-curve pages and the pulses of
// the last trip for the distance calibration. The pages implement these; the main window's
// decoders call them. Every body here is empty, so an unconnected one does nothing.
#include <QString>
#include <cstdint>

// The efficiency page's "values of the last trip" (Text1 in kW, Text2 in m/s).
class EfficiencyPageFields {
public:
    virtual ~EfficiencyPageFields() = default;
    virtual void setLastTripMeans(const QString& /*powerKw*/, const QString& /*speedMs*/) {}
};

// Minimum braking distances and too-short marks on the installation and travel-curve pages.
class BrakingDistancePages {
public:
    virtual ~BrakingDistancePages() = default;
    // n = 1..3: Text_Bremsweg_vn_SOLL on both pages.
    virtual void setMinBrakingDistance(int /*n*/, const QString& /*textCm*/) {}
    // n = 0..3: red (0x0000FF) while too short, the window background otherwise. v0 marks
    // Text_Haltewegv0 of the installation page; v1..v3 Text_Bremswegvn there and
    // Text_Bremsweg_vn_IST on the travel-curve page.
    virtual void setBrakingDistanceTooShort(int /*n*/, bool /*tooShort*/) {}
};

// The distance-calibration page's take-over: the encoder pulses of the last trip from each
// valid status record (at most 4278190080).
class LastTripPulsesView {
public:
    virtual ~LastTripPulsesView() = default;
    virtual void setLastTripPulses(std::uint32_t /*pulses*/) {}
};
