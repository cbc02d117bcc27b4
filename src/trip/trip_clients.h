#pragma once
// Whose windows the trip recording writes outside its own. The program connects them once
// every module exists; until then each points to a client that does nothing.
#include <QString>
#include <optional>

#include "common/client_slot.h"
#include "common/standing_note.h"
#include "trip/trip_evaluation.h"

// The main window's parts the trip build and the trip commands use: the status display's
// message line (Text_Option3) and progress bar (ProgressBar1), and the efficiency samples the
// live-state decoder collects.
class TripMainWindow {
public:
    virtual ~TripMainWindow() = default;
    virtual void setText_Option3(const QString& /*text*/) {}
    virtual void setText_Option3_Visible(bool /*visible*/) {}
    virtual void setProgressBar1_Value(int /*value*/) {}
    virtual void setProgressBar1_Visible(bool /*visible*/) {}
    // The efficiency button starts a new series of samples.
    virtual void restartEfficiencySampling() {}
    // The trip bar's progress bar (the main window's ProgressBar1); it is shown and hidden
    // through the frame model.
    virtual void setTripBarProgress(int /*value*/, int /*maximum*/) {}
    // What the message line shows whenever it is emptied, until changed (empty: nothing): the
    // trips the automatic recording could not keep, the last interruption.
    virtual void setStandingNote(StandingNote /*which*/, const QString& /*text*/) {}
};

// The dialog holder's file dialogs for trip files and the export; nothing: cancelled. Each
// save dialog asks before it replaces a file.
class TripFileDialogs {
public:
    virtual ~TripFileDialogs() = default;
    // CommonDialog_Grafik_speichern with `filter`, proposing `fileName`.
    virtual std::optional<QString> saveTripFile(const QString& /*filter*/,
                                                const QString& /*fileName*/) { return std::nullopt; }
    // CommonDialog_Grafik_lesen with `filter`.
    virtual std::optional<QString> openTripFile(const QString& /*filter*/) { return std::nullopt; }
    // CommonDialog1 with `filter`, proposing `fileName`.
    virtual std::optional<QString> saveExportFile(const QString& /*filter*/,
                                                  const QString& /*fileName*/) { return std::nullopt; }
};

// The capture of a window and its print fitted to one page of the default printer.
class TripWindowPrint {
public:
    virtual ~TripWindowPrint() = default;
    // Captures the whole window of `form` (frame and title bar included) as it is on the screen
    // now; false when there is no such window to capture.
    virtual bool GrabForm(const QString& /*form*/) { return false; }
    // Prints the last capture on one page of the default printer, as large as the page allows
    // without distortion, and ends the document. A failed print discards its job and tells why.
    virtual bool PrintPictureScaled(QString* why)
    {
        if (why)
            *why = QStringLiteral("Es ist kein Drucker angeschlossen");
        return false;
    }
};

// The lift-efficiency page's inputs: input power (kW) and car speed (m/s) of the empty run
// (Text3, Text4) or of the loaded run (Text5, Text6). Writing them computes nothing.
class EfficiencyPageInputs {
public:
    virtual ~EfficiencyPageInputs() = default;
    virtual void setRunInputs(EfficiencyRun /*run*/, const QString& /*powerKw*/,
                              const QString& /*speedMs*/) {}
};

struct TripClients : ClientSlots {
    Required<TripMainWindow> mainWindow{this, "mainWindow"};
    Required<EfficiencyPageInputs> efficiencyPage{this, "efficiencyPage"};
    Required<TripFileDialogs> dialogs{this, "dialogs"};
    Required<TripWindowPrint> windowPrint{this, "windowPrint"};
};
