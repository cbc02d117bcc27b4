/*
 * Turns a trip's samples into drawing data and tooltip text, keeping no state between calls.
 * tripGraphScale sizes the curve picture from the largest set speed, and tripGraphCurves builds
 * polylines from the CurveSpec table in that scale. tripSignalLanes folds each lane's on/off
 * states into colour runs. tripRowAtX maps a mouse x back to a table row, the sample index plus 2,
 * and the read-outs undo that offset. stripReadOut reuses the Lanes table to name the lane under
 * the mouse.
 */
#include "trip/trip_graph_geometry.h"

#include "common/number_format.h"

// Height starts at 0 so only a set speed can raise it. Example: set speeds 0, 1.5, 2.0 give
// maxSpeed 2.0, height 2.4 and zeroOffset 0.2. Negative speeds never update, and no samples or
// all-zero speeds end at the 1.0 floor.
GraphScale tripGraphScale(const std::vector<TripSample>& samples)
{
    GraphScale s;
    s.height = 0;
    for (const TripSample& sample : samples) {
        const double v = sample.setSpeed();
        if (v >= s.maxSpeed) {
            s.maxSpeed = v;
            s.height = 1.2 * v;
            s.zeroOffset = 0.1 * v;
        }
    }
    // Samples sit at x 0 to n-1; the empty check avoids size() - 1 wrapping round.
    s.width = samples.empty() ? 0 : double(samples.size() - 1);
    if (s.height < 1.0)
        s.height = 1.0;
    return s;
}

namespace {
// The member pointers pick the curve's colour and its option flag. value gives the height above
// the zero line, and drawn decides whether a sample adds a point.
struct CurveSpec {
    BgrColour ColourPalette::*colour;
    GraphPen pen;
    bool GraphOptions::*option;   // nullptr: always drawn
    double (*value)(const TripSample&);
    bool (*drawn)(const TripSample&);
};

bool always(const TripSample&) { return true; }

// The voltages are divided by 800 and the current by 200 to share the speed scale; 400 V becomes
// 0.5. DC-link points need less than 800 V, motor-voltage points less than 400 V.
const CurveSpec Curves[] = {
    {&ColourPalette::red, GraphPen::Dashed, nullptr,
     [](const TripSample& s) { return s.actualSpeed(); }, always},
    {&ColourPalette::darkBlue, GraphPen::Solid, nullptr,
     [](const TripSample& s) { return s.setSpeed(); }, always},
    {&ColourPalette::green, GraphPen::Solid, &GraphOptions::dcLink,
     [](const TripSample& s) { return s.dcLinkVoltage() / 800.0; },
     [](const TripSample& s) { return s.dcLinkVoltage() < 800; }},
    {&ColourPalette::magenta, GraphPen::Solid, &GraphOptions::motorVoltage,
     [](const TripSample& s) { return s.motorVoltage() / 800.0; },
     [](const TripSample& s) { return s.motorVoltage() < 400; }},
    {&ColourPalette::orange, GraphPen::Solid, &GraphOptions::motorCurrent,
     [](const TripSample& s) { return s.motorCurrent() / 200.0; }, always},
};
}

std::vector<GraphLine> tripGraphCurves(const std::vector<TripSample>& samples,
                                       const GraphScale& scale, const GraphOptions& options,
                                       const ColourPalette& colours)
{
    // y runs down from the top, so a value v is plotted at zeroY - v; with height 2.4 and offset
    // 0.2, a speed of 1.0 lands at y 1.2.
    const double zeroY = scale.height - scale.zeroOffset;
    std::vector<GraphLine> out;
    auto curve = [&](const CurveSpec& c) {
        GraphLine line{colours.*c.colour, c.pen, {}};
        line.points.reserve(samples.size());
        for (std::size_t k = 0; k < samples.size(); ++k)
            if (c.drawn(samples[k]))
                line.points.emplace_back(double(k), zeroY - c.value(samples[k]));
        out.push_back(std::move(line));
    };
    curve(Curves[0]);
    curve(Curves[1]);
    // The black zero line spans x 0 to width at zeroY and is skipped for an empty record.
    if (!samples.empty())
        out.push_back({colours.black, GraphPen::Solid, {{0, zeroY}, {scale.width, zeroY}}});
    // Only these three entries carry a non-null option pointer, which is why the two speed curves
    // are called directly above.
    for (const CurveSpec& c : {Curves[2], Curves[3], Curves[4]})
        if (options.*c.option)
            curve(c);
    return out;
}

namespace {
struct LaneSpec {
    double y;
    int column;
    int otherColumn;   // -1: none; the direction lane is on for "UP" or for "DN"
    BgrColour ColourPalette::*colour;
    const char16_t* label;
};

// In drawing order.
constexpr LaneSpec Lanes[] = {
    {100, TripColumn::UP, TripColumn::DN, &ColourPalette::orange, u"  ; Signal: Richtung  "},
    {80, TripColumn::v0, -1, &ColourPalette::darkBlue, u"  ; Signal: v0  "},
    {60, TripColumn::v1, -1, &ColourPalette::green, u"  ; Signal: v1  "},
    {40, TripColumn::v2, -1, &ColourPalette::green, u"  ; Signal: v2  "},
    {20, TripColumn::v3, -1, &ColourPalette::green, u"  ; Signal: v3  "},
    {120, TripColumn::vN, -1, &ColourPalette::darkBlue, u"  ; Signal: vN  "},
    {140, TripColumn::vR, -1, &ColourPalette::red, u"  ; Signal: vR  "},
    {160, TripColumn::ZP, -1, &ColourPalette::red, u"  ; Signal: Türzone  "},
    {180, TripColumn::BK, -1, &ColourPalette::red, u"  ; Signal: Verzögerungskontrolle  "},
    {200, TripColumn::BR, -1, &ColourPalette::green, u"  ; Signal: Bremse  "},
    {220, TripColumn::SC, -1, &ColourPalette::darkBlue, u"  ; Signal: Schütze  "},
};

// The direction lane reads two columns and counts as on when either UP or DN is set.
bool laneOn(const LaneSpec& lane, const TripSample& s)
{
    return s.signalOn(lane.column) || (lane.otherColumn >= 0 && s.signalOn(lane.otherColumn));
}
}

std::vector<SignalLane> tripSignalLanes(const std::vector<TripSample>& samples,
                                        const ColourPalette& colours)
{
    std::vector<SignalLane> out;
    // The run ending at sample k starts at sample k-1. For white, white, on, on, sample 0 pushes
    // {0,0,white}, sample 1 stretches it to 1, sample 2 pushes {1,2,on} and sample 3 stretches
    // that to 3. No samples give a lane with no runs.
    for (const LaneSpec& laneDef : Lanes) {
        SignalLane lane{laneDef.y, {}};
        double from = 0;
        for (std::size_t k = 0; k < samples.size(); ++k) {
            const BgrColour c = laneOn(laneDef, samples[k]) ? colours.*laneDef.colour : colours.white;
            const double to = double(k);
            if (!lane.runs.empty() && lane.runs.back().colour == c)
                lane.runs.back().x1 = to;   // one stretch while the colour stays
            else
                lane.runs.push_back({from, to, c});
            from = to;
        }
        out.push_back(std::move(lane));
    }
    return out;
}

QString tripDirection(const std::vector<TripSample>& samples)
{
    if (samples.size() < 2)
        return QString();
    // Only the second sample is read. UP is tested before DN, so a sample with both set gives
    // "UP".
    const TripSample& second = samples[1];
    if (second.signalOn(TripColumn::UP))
        return QStringLiteral("UP");
    if (second.signalOn(TripColumn::DN))
        return QStringLiteral("DN");
    return QString();
}

int tripRowAtX(double x)
{
    // Halves round to even: x 2.5 gives sample 2, row 4, and x 3.5 gives sample 4, row 6.
    return int(roundHalfEven(x)) + 2;
}

QString curveReadOut(const TripSample& s, int row, const GraphOptions& options)
{
    // row - 2 undoes tripRowAtX's offset, so the tooltip shows the sample number.
    QString t = QStringLiteral(" # ") + QString::number(row - 2) + QStringLiteral("; t: ")
                + formatPattern(s.timeS(), QStringLiteral("0.00")) + QStringLiteral(" s ")
                + QStringLiteral(";  v-IST: ") + formatPattern(s.actualSpeed(), QStringLiteral("0.00"))
                + QStringLiteral(" m/s ") + QStringLiteral(";  v-SOLL: ")
                + formatPattern(s.setSpeed(), QStringLiteral("0.00")) + QStringLiteral(" m/s ");
    // The optional values follow in the order current, motor voltage, DC link, which is not the
    // order the curves are drawn.
    if (options.motorCurrent)
        t += QStringLiteral(";  I-Mot.: ") + QString::number(s.motorCurrent()) + QStringLiteral(" A ");
    if (options.motorVoltage)
        t += QStringLiteral(";  U-Mot.: ") + QString::number(s.motorVoltage()) + QStringLiteral(" V ");
    if (options.dcLink)
        t += QStringLiteral(";  UZK: ") + QString::number(s.dcLinkVoltage()) + QStringLiteral(" V ");
    return t;
}

QString stripReadOut(const TripSample& s, int row, double y)
{
    QString t = QStringLiteral(" # ") + QString::number(row - 2) + QStringLiteral("; ")
                + QStringLiteral(" t: ") + formatPattern(s.timeS(), QStringLiteral("0.00"))
                + QStringLiteral(" s ");
    // The bands are tested from the top lane (y 20) downwards.
    for (double laneY = 20; laneY <= 220; laneY += 20) {
        // Each lane answers within 6 of its height: y 57 names v1 at 60, while y 50 lies between
        // bands and adds no label. The heights 20 to 220 each match exactly one Lanes entry.
        if (y < laneY - 6 || y > laneY + 6)
            continue;
        for (const LaneSpec& lane : Lanes)
            if (lane.y == laneY)
                return t + QString::fromUtf16(lane.label);
    }
    return t;
}
