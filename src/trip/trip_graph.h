#pragma once
// The trip graph window's logic and state: the painter (DrawTripGraph) turns the samples of the
// table into the curve picture and the signal strip, which the window paints until the next
// drawing; the direction box, the message line Label13 and the progress bar; the read-out under
// the mouse and the double click that opens the table at that sample. The window shows itself
// half a second after each drawing (Timer2); Timer1 empties Label13 after a message.
#include <QString>
#include <functional>
#include <vector>

#include "common/app_context.h"
#include "common/frame_model.h"
#include "common/interval_timer.h"
#include "link/link_view.h"
#include "trip/trip_clients.h"
#include "trip/trip_data.h"
#include "trip/trip_graph_geometry.h"

enum class TripPicture { Curves, Signals };   // Picture1, Picture2

class TripGraph : public TripProgressView {
public:
    TripGraph(AppContext& ctx, FrameModel& frame, TripData& data, const TripClients& clients);

    // Draws both pictures from the table, sets the direction, switches the main window to the
    // trip bar and shows the window 500 ms later. Never fails: no samples give empty pictures.
    void DrawTripGraph();
    // The trip view is up (its bar comes with the drawing, the window half a second later), or
    // one of its windows is shown.
    bool tripViewShown() const;

    // Check8 " UZK", Check9 " U ", Check10 " I ": a click redraws.
    const GraphOptions& options() const { return options_; }
    void setOptions(const GraphOptions& options);

    // The pictures as last drawn.
    const GraphScale& scale() const { return scale_; }
    const std::vector<GraphLine>& curves() const { return curves_; }
    const std::vector<SignalLane>& lanes() const { return lanes_; }

    // Read-out: the mouse at x (and y) in the picture's scale. The row under it becomes the
    // remembered row and the picture's tooltip says its values; a row the table does not hold
    // changes nothing (false).
    bool mouseMove(TripPicture picture, double x, double y = 0);
    QString toolTip(TripPicture picture) const
    {
        return picture == TripPicture::Curves ? curveToolTip_ : stripToolTip_;
    }
    int cursorRow(TripPicture picture) const
    {
        return picture == TripPicture::Curves ? cursorRow_ : signalCursorRow_;
    }
    // Double click: the table shows the remembered row selected; this window gives way to it.
    // Nothing happens when the row is no longer in the table (false).
    bool jumpToTable(TripPicture picture);

    // Window texts and the progress bar.
    const QString& caption() const { return caption_; }
    void setCaption(const QString& text);
    const QString& label13() const { return label13_; }
    void setLabel13(const QString& text);
    const QString& direction() const { return direction_; }   // Text_Richtung
    bool progressVisible() const { return progressVisible_; }
    int progress() const { return progress_; }
    void setProgress(int value);
    void setProgressVisible(bool visible);

    // TripProgressView: the reception's progress text.
    void setFahrtaufzeichnung_Grafik_Label13(const QString& text) override { setLabel13(text); }

    IntervalTimer& timer1() { return timer1_; }   // empties Label13 (3000 ms from the start-up)
    IntervalTimer& timer2() { return timer2_; }   // shows the window after a drawing

    // The window repaints and re-reads its texts.
    void listen(std::function<void()> changed) { listeners_.push_back(std::move(changed)); }

private:
    void notify() const;
    void bothProgress(int value);

    AppContext& ctx_;
    FrameModel& frame_;
    TripData& data_;
    const TripClients& c_;
    GraphOptions options_;
    GraphScale scale_;
    std::vector<GraphLine> curves_;
    std::vector<SignalLane> lanes_;
    QString caption_ = QStringLiteral("Lorvex4 - Fahrtaufzeichnung - Grafik");
    QString label13_, direction_, curveToolTip_, stripToolTip_;
    int cursorRow_ = 0, signalCursorRow_ = 0;
    bool progressVisible_ = false;
    int progress_ = 0;
    IntervalTimer timer1_;
    IntervalTimer timer2_;
    std::vector<std::function<void()>> listeners_;
};
