#pragma once
// The trip graph as numbers: the curve picture's scale, its curves as point lists in that scale
// (x the sample number, y measured from the top), the signal strip's lanes, the sample under a
// mouse position and the read-out texts. The graph window paints and reads from these.
#include <QPointF>
#include <QString>
#include <vector>

#include "common/colours.h"
#include "trip/trip_sample.h"

// The curve picture's user scale.
struct GraphScale {
    double maxSpeed = 0;     // the largest set speed, m/s
    double height = 1.0;     // scale height: 1.2 x the largest set speed, at least 1
    double zeroOffset = 0;   // the zero line's height above the bottom edge: 0.1 x that speed
    double width = 0;        // scale width: the number of samples - 1
};
GraphScale tripGraphScale(const std::vector<TripSample>& samples);

// Which of the optional curves are drawn (Check8, Check9, Check10 of the graph window).
struct GraphOptions {
    bool dcLink = false;         // Check8 " UZK"
    bool motorVoltage = false;   // Check9 " U "
    bool motorCurrent = true;    // Check10 " I "
};

enum class GraphPen { Solid, Dashed };

// One polyline: a line from each point to the next; a single point is drawn as a point.
struct GraphLine {
    BgrColour colour = 0;
    GraphPen pen = GraphPen::Solid;
    std::vector<QPointF> points;
};

// The curves in drawing order: actual speed, set speed, the zero line, then DC-link voltage,
// motor voltage and motor current as the options ask. A sample whose value fails its curve's
// condition adds no point, so the line runs straight past it.
std::vector<GraphLine> tripGraphCurves(const std::vector<TripSample>& samples,
                                       const GraphScale& scale, const GraphOptions& options,
                                       const ColourPalette& colours);

// The signal strip: scale height 240, lanes at fixed heights from the top.
constexpr double SignalStripHeight = 240;

// One stretch of a lane in one colour, from x0 to x1 (sample numbers).
struct LaneRun {
    double x0 = 0;
    double x1 = 0;
    BgrColour colour = 0;
};
struct SignalLane {
    double y = 0;
    std::vector<LaneRun> runs;
};
// The eleven lanes in drawing order. The stretch that ends at a sample shows that sample's
// signal: in the lane's colour when on, in white (the background) when off.
std::vector<SignalLane> tripSignalLanes(const std::vector<TripSample>& samples,
                                        const ColourPalette& colours);

// The travel direction the second sample shows: "UP", "DN", or empty when it shows neither
// (or the record has fewer than two samples).
QString tripDirection(const std::vector<TripSample>& samples);

// The table row under the mouse at x (in the picture's scale): the nearest sample number
// (halves to even) + 2.
int tripRowAtX(double x);

// The curve picture's tooltip for the sample of table row `row`.
QString curveReadOut(const TripSample& s, int row, const GraphOptions& options);
// The signal strip's tooltip for the sample of table row `row` with the mouse at height y
// (in the strip's scale, from the top).
QString stripReadOut(const TripSample& s, int row, double y);
