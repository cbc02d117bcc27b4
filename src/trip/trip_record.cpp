/*
 * Derives a sample count from a record length and classifies a received trip record by its header,
 * its sample count and its length.
 */
#include "trip/trip_record.h"

int tripSamplesIn(int length)
{
    const int payload = length - TripHeaderSize;
    if (payload <= 0)
        return 0;
    // Example: length 89 gives payload 87, which is 1 whole sample with rest 29. That rest is
    // exactly half and 1 is odd, so the count is 2.
    int whole = payload / TripSampleSize;
    const int rest = payload % TripSampleSize;
    // Nearest whole sample; exactly half way goes to the even count.
    if (2 * rest > TripSampleSize || (2 * rest == TripSampleSize && whole % 2 == 1))
        ++whole;
    return whole;
}

TripRecordCheck checkTripRecord(const QByteArray& record, int samples)
{
    // The size is checked first, so record[0] and record[1] are only read once both bytes exist.
    if (record.size() < TripHeaderSize || record[0] != '@' || record[1] != 'I'
        || samples < MinTripSamples)
        return TripRecordCheck::NotATrip;
    if (record.size() < tripRecordLength(samples))
        return TripRecordCheck::Short;
    return TripRecordCheck::Valid;
}
