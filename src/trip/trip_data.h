#pragma once
// The one store of the shown trip: its samples as numbers, the record they came from and the
// table's cursor. The sample table, the evaluation, the graph, its read-out and the export
// render their texts from here.
#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

#include "trip/trip_sample.h"

// The sample table's rows as the original grid numbers them: row 0 the headings, row 1 the
// units, row 2 + k sample k.
constexpr int TripFirstSampleRow = 2;

class TripData {
public:
    const std::vector<TripSample>& samples() const { return samples_; }
    int sampleCount() const { return int(samples_.size()); }
    bool empty() const { return samples_.empty(); }
    // The record the samples were decoded from (header and samples, nothing more).
    const QByteArray& record() const { return record_; }
    // A sample of the table by its row; nullptr when the table holds no such row.
    const TripSample* sampleAtRow(int row) const;
    bool hasSampleRow(int row) const { return sampleAtRow(row) != nullptr; }

    // The text of a table cell by row (0 headings, 1 units, 2.. samples) and column.
    QString cellText(int row, int column) const;

    // Empties the table (ResetTripTable); the cursor goes back to the first sample row.
    void clear();
    // The table of a new record.
    void setTrip(std::vector<TripSample> samples, QByteArray record);

    // The current row of the table and its top row (the first sample row shown).
    int currentRow() const { return currentRow_; }
    int topRow() const { return topRow_; }
    void selectRow(int row, int topRow);

    // The table window's caption (it names the file the trip was saved to or loaded from).
    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption);

    // Listeners: the table changed; the cursor moved; the caption changed. They live as long
    // as the model.
    void listen(std::function<void()> changed) { listeners_.push_back(std::move(changed)); }
    void listenToCursor(std::function<void()> moved) { cursorListeners_.push_back(std::move(moved)); }
    void listenToCaption(std::function<void()> changed) { captionListeners_.push_back(std::move(changed)); }

private:
    void notify() const;

    std::vector<TripSample> samples_;
    QByteArray record_;
    int currentRow_ = TripFirstSampleRow;
    int topRow_ = TripFirstSampleRow;
    QString caption_ = QStringLiteral("Lorvex4 - Fahrtaufzeichnung - Daten");
    std::vector<std::function<void()>> listeners_;
    std::vector<std::function<void()>> cursorListeners_;
    std::vector<std::function<void()>> captionListeners_;
};
