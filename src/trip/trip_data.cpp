/*
 * Holds the shown trip's samples and record, maps grid rows to cells and keeps the cursor and
 * caption. Rows 0 and 1 are heading and unit; samples follow from TripFirstSampleRow. Each change
 * tells its own listeners: table, cursor or caption.
 */
#include "trip/trip_data.h"

const TripSample* TripData::sampleAtRow(int row) const
{
    const int k = row - TripFirstSampleRow;
    // A row outside the samples gives null, so cellText shows an empty cell.
    return k >= 0 && k < sampleCount() ? &samples_[std::size_t(k)] : nullptr;
}

QString TripData::cellText(int row, int column) const
{
    if (row == 0)
        return tripColumnHeading(column);
    if (row == 1)
        return tripColumnUnit(column);
    const TripSample* s = sampleAtRow(row);
    return s ? s->cellText(column, row - TripFirstSampleRow) : QString();
}

void TripData::clear()
{
    samples_.clear();
    record_.clear();
    currentRow_ = topRow_ = TripFirstSampleRow;
    notify();
}

void TripData::setTrip(std::vector<TripSample> samples, QByteArray record)
{
    samples_ = std::move(samples);
    record_ = std::move(record);
    currentRow_ = topRow_ = TripFirstSampleRow;
    notify();
}

void TripData::selectRow(int row, int topRow)
{
    // Only the cursor listeners are told; the table itself is unchanged.
    currentRow_ = row;
    topRow_ = topRow;
    for (const auto& l : cursorListeners_)
        l();
}

void TripData::setCaption(const QString& caption)
{
    caption_ = caption;
    for (const auto& l : captionListeners_)
        l();
}

void TripData::notify() const
{
    for (const auto& l : listeners_)
        l();
}
