/*
 * Checks the trip record layout that the rows below imply: a two-byte header followed by samples
 * of TripSampleSize bytes each. tripSamplesIn turns a byte length into a sample count, and
 * checkTripRecord sorts bytes against an asked sample count into Valid, NotATrip or Short.
 */
#include <gtest/gtest.h>

#include "trip/trip_record.h"

namespace {

// Header '@' plus `second`, where the default 'I' is the header the rows count as valid. Each
// sample is filled with its own index, so the samples differ from one another.
QByteArray record(int samples, char second = 'I')
{
    QByteArray r;
    r.append('@').append(second);
    for (int k = 0; k < samples; ++k)
        r.append(QByteArray(TripSampleSize, char(k)));
    return r;
}

TEST(TripRecord, SamplesInALength)
{
    struct Row { int length; int samples; };
    // The rows imply 58-byte samples. (length − 2) / 58 is rounded half to even: 2 + 58·3 + 29 is
    // 3.5 samples and gives 4, while 2 + 58·4 + 29 is 4.5 samples and also gives 4.
    const Row rows[] = {
        {0, 0}, {2, 0}, {30, 0},                // no room for one sample
        {31, 0},                                // half a sample: to the even count
        {32, 1},                                // just over half a sample
        {60, 1}, {5802, 100}, {tripRecordLength(551), 551},
        {2 + 58 * 3 + 29, 4},                   // half way: to the even count
        {2 + 58 * 4 + 29, 4},
        {2 + 58 * 4 + 28, 4}, {2 + 58 * 4 + 30, 5},
    };
    // The length is streamed into the failure message, so a failing row names itself.
    for (const Row& r : rows)
        EXPECT_EQ(tripSamplesIn(r.length), r.samples) << r.length;
}

TEST(TripRecord, ChecksHeaderSampleCountAndLength)
{
    struct Row { const char* what; QByteArray bytes; int samples; TripRecordCheck result; };
    QByteArray wrongFirst = record(5);
    wrongFirst[0] = 'X';
    // The rows show three rules. Fewer than three samples asked is not a trip. A wrong header byte
    // or too few bytes for a header is not a trip. A whole header whose data falls short of the
    // asked count is Short, even by one byte.
    const Row rows[] = {
        {"whole", record(5), 5, TripRecordCheck::Valid},
        {"fewest samples", record(3), 3, TripRecordCheck::Valid},
        {"more bytes than asked", record(6), 5, TripRecordCheck::Valid},
        {"two samples", record(2), 2, TripRecordCheck::NotATrip},
        {"no samples asked", record(5), 0, TripRecordCheck::NotATrip},
        {"first header byte", wrongFirst, 5, TripRecordCheck::NotATrip},
        {"second header byte", record(5, 'Z'), 5, TripRecordCheck::NotATrip},
        {"empty", QByteArray(), 5, TripRecordCheck::NotATrip},
        {"one byte", QByteArray("@"), 5, TripRecordCheck::NotATrip},
        {"one byte short", record(5).chopped(1), 5, TripRecordCheck::Short},
        {"a sample short", record(4), 5, TripRecordCheck::Short},
    };
    for (const Row& r : rows)
        EXPECT_EQ(checkTripRecord(r.bytes, r.samples), r.result) << r.what;
}

}  // namespace
