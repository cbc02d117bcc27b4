/*
 * Holds the trip graph window's state and drives its drawing. DrawTripGraph steps the main
 * window's progress bar while the geometry functions build the scale, curves, signal lanes and
 * direction from TripData's samples. It then switches the frame's bars and arms Timer2, which
 * shows the graph form half a second later. Mouse moves store a remembered row and tooltip per
 * picture, and jumpToTable later selects that row in the table. Every text or progress setter and
 * each drawing call notify, so the registered listeners repaint.
 */
#include "trip/trip_graph.h"

#include <algorithm>

#include "common/frame_names.h"

TripGraph::TripGraph(AppContext& ctx, FrameModel& frame, TripData& data, const TripClients& clients)
    : ctx_(ctx),
      frame_(frame),
      data_(data),
      c_(clients),
      timer1_(ctx.scheduler, QStringLiteral("Fahrtaufzeichnung_Grafik_Timer1"), 500),
      timer2_(ctx.scheduler, QStringLiteral("Fahrtaufzeichnung_Grafik_Timer2"), 500)
{
    // Each handler first disables its own timer, so it runs once per enabling; clearing through
    // setLabel13 repaints only if Label13 held text.
    timer1_.setHandler([this] {
        timer1_.setEnabled(false);
        setLabel13(QString());
    });
    timer2_.setHandler([this] {
        timer2_.setEnabled(false);
        frame_.setShown(FormName::Fahrtaufzeichnung_Grafik, true);
        frame_.setVisible(Ctl::Command_eta, false);
    });
}

// Sets the main window's bar and mirrors the value here without notifying; the listeners see it
// through the single notify at the end of DrawTripGraph.
void TripGraph::bothProgress(int value)
{
    c_.mainWindow->setProgressBar1_Value(value);
    progress_ = value;
}

void TripGraph::DrawTripGraph()
{
    bothProgress(60);
    c_.mainWindow->setText_Option3(QStringLiteral("Grafik wird erstellt ........"));

    const std::vector<TripSample>& samples = data_.samples();
    const ColourPalette& colours = ctx_.state.colours;
    // The scale comes first because tripGraphCurves places every point relative to its height and
    // zero offset.
    scale_ = tripGraphScale(samples);
    curves_ = tripGraphCurves(samples, scale_, options_, colours);
    bothProgress(90);
    lanes_ = tripSignalLanes(samples, colours);
    direction_ = tripDirection(samples);

    bothProgress(99);
    c_.mainWindow->setText_Option3(QString());
    // Armed here and fired 500 ms later, when it shows the graph form and hides Command_eta.
    timer2_.setEnabled(true);
    c_.mainWindow->setProgressBar1_Visible(false);
    progressVisible_ = false;
    c_.mainWindow->setText_Option3_Visible(true);
    frame_.setShown(FormName::Statusanzeige, false);
    frame_.setVisible(Ctl::ButtonBar1, false);
    frame_.setVisible(Ctl::ButtonBar3, true);
    notify();
}

bool TripGraph::tripViewShown() const
{
    // True as soon as the main view is Trip, before Timer2 has shown the graph form itself.
    if (frame_.view() == MainView::Trip)
        return true;
    for (FormId form : {FormName::Fahrtaufzeichnung_Grafik, FormName::Fahrtaufzeichnung_Daten,
                        FormName::Fahrtaufzeichnung_Auswertung, FormName::Fahrtaufzeichnung_Export,
                        FormName::Wirkungsgradbestimmung})
        if (frame_.isShown(form))
            return true;
    return false;
}

void TripGraph::setOptions(const GraphOptions& options)
{
    options_ = options;
    // Any option change reruns the whole drawing, including the progress steps and the delayed
    // showing.
    DrawTripGraph();
}

bool TripGraph::mouseMove(TripPicture picture, double x, double y)
{
    // For example, x 3.5 rounds to sample 4, giving row 6; a row the table does not hold leaves
    // both remembered rows and tooltips as they were.
    const int row = tripRowAtX(x);
    const TripSample* s = data_.sampleAtRow(row);
    if (!s)
        return false;
    if (picture == TripPicture::Curves) {
        cursorRow_ = row;
        curveToolTip_ = curveReadOut(*s, row, options_);
    } else {
        signalCursorRow_ = row;
        stripToolTip_ = stripReadOut(*s, row, y);
    }
    return true;
}

bool TripGraph::jumpToTable(TripPicture picture)
{
    const int row = cursorRow(picture);
    if (!data_.hasSampleRow(row))
        return false;
    // The second row is ten above the selected one, never below TripFirstSampleRow.
    data_.selectRow(row, std::max(TripFirstSampleRow, row - 10));
    if (picture == TripPicture::Curves && ctx_.state.sw.ServiceMode == 1) {
        frame_.setVisible(Ctl::Command_average, true);
        frame_.setVisible(Ctl::Command_Export, true);
    }
    frame_.setShown(FormName::Fahrtaufzeichnung_Daten, true);
    frame_.setShown(FormName::Fahrtaufzeichnung_Grafik, false);
    for (Ctl hidden : {Ctl::Command_Grafik_Drucken, Ctl::Command1, Ctl::Command2, Ctl::Command14})
        frame_.setVisible(hidden, false);
    return true;
}

void TripGraph::setLabel13(const QString& text)
{
    // An unchanged text returns without notifying, so clearing an already empty Label13 causes no
    // repaint.
    if (label13_ == text)
        return;
    label13_ = text;
    notify();
}

void TripGraph::setProgress(int value)
{
    progress_ = value;
    notify();
}

void TripGraph::setProgressVisible(bool visible)
{
    progressVisible_ = visible;
    notify();
}

void TripGraph::setCaption(const QString& text)
{
    caption_ = text;
    notify();
}

void TripGraph::notify() const
{
    for (const auto& l : listeners_)
        l();
}
