#pragma once
// The trip record the converter sends on "AZA": "@", "I", then one 58-byte sample per stored
// sample, each in the layout of the live-state record.
#include <QByteArray>

constexpr int TripSampleSize = 58;
constexpr int TripHeaderSize = 2;
// A record with fewer samples than this holds no trip worth showing.
constexpr int MinTripSamples = 3;

// Bytes of a record of `samples` samples.
constexpr int tripRecordLength(int samples) { return samples * TripSampleSize + TripHeaderSize; }

// Samples in a record of `length` bytes, to the nearest whole sample (halves to even); 0 for a
// length without room for one.
int tripSamplesIn(int length);

enum class TripRecordCheck {
    Valid,      // "@" "I", at least MinTripSamples samples, every byte of them there
    NotATrip,   // another header, or fewer than MinTripSamples samples
    Short,      // the header is right but bytes of the samples are missing
};

// Checks `record` as a record of `samples` samples.
TripRecordCheck checkTripRecord(const QByteArray& record, int samples);
