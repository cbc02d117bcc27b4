#pragma once
// Rides: a scripted trip's measured values and its status outcome differ a little from ride to
// ride, as a real drive's do from trip to trip. The variation is seeded by the ride number alone,
// so a ride's bytes are always the same; ProfileRide is the profile itself.
#include "sim_records.h"

namespace sim {

// Sample `index` of ride `ride`: the profile's state at that sample with its measured values
// (speeds, voltages, currents, frequencies, power, cos phi, distance, DC link) a little off. The
// travel phase, the signals, the set values, the fault code and the time stay the profile's; a
// zero stays zero and every value stays within its field. The DC link voltage is off by the same
// 2 to 5 V in every sample of a ride, odd for odd rides and even for even ones, so no ride
// stores the profile's record and two rides in a row never store the same.
LiveState rideSample(const LiveState& profile, int ride, int index);

// The encoder pulses ride `ride` of a scripted trip of `lengthMs` counts: 4 a ms for the
// profile, up to 16 more or less for any other ride; odd where the ride before's were even.
std::uint32_t ridePulses(qint64 lengthMs, int ride);

// The status a scripted trip of `lengthMs` leaves when it ends as ride `ride`: `before` with the
// last trip's type and the ride's encoder pulses. Any other ride than the profile's also stops a
// few mm off `before`'s stop and brake vane positions, its stop position odd where the ride
// before's was even; so two rides in a row never report the same outcome.
StatusInfo rideOutcome(const StatusInfo& before, qint64 lengthMs, int ride);

}  // namespace sim
