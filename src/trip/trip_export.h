#pragma once
// The trip export: the whole sample table as text, one line a row (headings, units, samples),
// every cell followed by ";", every line ended by CR LF; shown in the export window and saved
// as a Windows-1252 text file.
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

#include "common/app_context.h"
#include "common/frame_model.h"
#include "parameters/parameter_views.h"
#include "trip/trip_clients.h"
#include "trip/trip_data.h"

inline const QString TripExportFilter = QStringLiteral("(*.txt) |*.txt|");

// The text of the table's rows 0 .. M + 1 (M samples); `rowDone` is called after each line.
QString tripExportText(const TripData& data, const std::function<void()>& rowDone = {});
// "Kurve-" + serial number (only 0-9, A-Z, a-z, "_", "-") + "-" + yyyy-MM-dd-HH-mm-ss; no
// extension.
QString tripExportFileName(const QString& serialNumberRead, const QDateTime& now);

class TripExport {
public:
    TripExport(AppContext& ctx, FrameModel& frame, TripData& data, const TripClients& clients,
               FileCommandTimers& timers);

    void setSerialNumber(std::function<QString()> serial) { serialNumber_ = std::move(serial); }

    // RichTextBox1 of the export window.
    const QString& text() const { return text_; }
    void clear();
    // BuildExportText: appends the table's text, the trip bar's progress bar running from 0 to
    // M + 2 meanwhile.
    void BuildExportText();
    // The save of the export window's text under a name from the save dialog. Cancel writes
    // nothing and says nothing; a failed write is reported and leaves no partial file.
    void save();

    void listen(std::function<void()> changed) { listeners_.push_back(std::move(changed)); }

private:
    void notify() const;

    AppContext& ctx_;
    FrameModel& frame_;
    TripData& data_;
    const TripClients& c_;
    FileCommandTimers& timers_;
    std::function<QString()> serialNumber_;
    QString text_;
    std::vector<std::function<void()>> listeners_;
};
