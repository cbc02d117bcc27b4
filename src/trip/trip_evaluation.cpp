/*
 * Each sample is tested against a fixed table of thirteen rows, and each row keeps the lowest and
 * highest value of its quantity while constant-travel values are summed for the averages. Call
 * reset() first, then addSample() for each sample in record order, then finish(), which turns the
 * kept numbers into box texts and notifies once. A row's index ties Rows to extremes_.
 * efficiencyCopy reads finished boxes back for the efficiency page.
 */
#include "trip/trip_evaluation.h"

#include "common/number_format.h"

namespace {
enum class Quantity { CarSpeed, MotorSpeed, Power, CosPhi, DcLink, Voltage, Current };
enum class Test { ConstantFast, ConstantFastMoving, ConstantAnySpeed, Accelerating, Decelerating };
enum class Shown { Plain, ThreePlaces, TwoPlaces };
enum class Collect { None, DcLink, Voltage, Current };

// One pair of window boxes: which quantity, under which test, the start values of its minimum and
// maximum, their box numbers and their formats.
struct ExtremeRow {
    Quantity quantity;
    Test test;
    double minStart;
    double maxStart;
    int minBox;
    int maxBox;
    Shown minShown;
    Shown maxShown;
    // The constant-travel tests of UZK, U and I: a range of their own, and the sum of their
    // average.
    double below = 0;
    Collect collect = Collect::None;
};

constexpr ExtremeRow Rows[] = {
    {Quantity::CarSpeed, Test::ConstantFastMoving, 400, 0, 10, 17, Shown::ThreePlaces, Shown::Plain},
    {Quantity::MotorSpeed, Test::ConstantFast, 7000, 0, 8, 15, Shown::Plain, Shown::Plain},
    {Quantity::Power, Test::ConstantFastMoving, 1000, 0, 9, 16, Shown::Plain, Shown::TwoPlaces},
    {Quantity::CosPhi, Test::ConstantFastMoving, 1, 0, 11, 18, Shown::Plain, Shown::Plain},
    {Quantity::DcLink, Test::ConstantAnySpeed, 1000, 0, 12, 19, Shown::Plain, Shown::Plain, 1000, Collect::DcLink},
    {Quantity::Voltage, Test::ConstantAnySpeed, 1000, 0, 13, 20, Shown::Plain, Shown::Plain, 600, Collect::Voltage},
    {Quantity::Current, Test::ConstantAnySpeed, 500, 0, 14, 21, Shown::Plain, Shown::Plain, 200, Collect::Current},
    {Quantity::DcLink, Test::Accelerating, 1000, 0, 24, 28, Shown::Plain, Shown::Plain},
    {Quantity::Voltage, Test::Accelerating, 1000, 0, 23, 29, Shown::Plain, Shown::Plain},
    {Quantity::Current, Test::Accelerating, 500, 0, 22, 30, Shown::Plain, Shown::Plain},
    {Quantity::DcLink, Test::Decelerating, 1000, 0, 25, 33, Shown::Plain, Shown::Plain},
    {Quantity::Voltage, Test::Decelerating, 1000, 0, 26, 32, Shown::Plain, Shown::Plain},
    {Quantity::Current, Test::Decelerating, 500, 0, 27, 31, Shown::Plain, Shown::Plain},
};
static_assert(std::size(Rows) == 13);

// The quantities of one sample, each taken once.
struct SampleValues {
    double of[7];
    double operator()(Quantity q) const { return of[int(q)]; }
};

SampleValues valuesOf(const TripSample& s)
{
    SampleValues v{};
    v.of[int(Quantity::CarSpeed)] = s.actualSpeed();
    v.of[int(Quantity::MotorSpeed)] = s.motorSpeed();
    v.of[int(Quantity::Power)] = s.powerShown();
    v.of[int(Quantity::CosPhi)] = s.cosPhi();
    v.of[int(Quantity::DcLink)] = s.dcLinkVoltage();
    v.of[int(Quantity::Voltage)] = s.motorVoltage();
    v.of[int(Quantity::Current)] = s.motorCurrent();
    return v;
}

// Both bounds are exclusive: 60 and 10000 themselves count as not turning.
bool motorTurning(const TripSample& s) { return s.motorSpeed() > 60 && s.motorSpeed() < 10000; }

// The accelerating and decelerating rows need only the sign of the set acceleration and a set
// speed above 0, while the constant rows need the acceleration to be exactly 0. Under
// ConstantAnySpeed the value must lie strictly between 0 and the row's below, so a motor current
// of 200 fails against its limit of 200.
bool passes(const ExtremeRow& row, const TripSample& s, const SampleValues& values)
{
    const double a = s.setAcceleration();
    const double v = s.actualSpeed();
    switch (row.test) {
    case Test::ConstantFast:
        return a == 0 && s.fast() && motorTurning(s);
    case Test::ConstantFastMoving:
        return a == 0 && s.fast() && v > 0.2;
    case Test::ConstantAnySpeed: {
        const double x = values(row.quantity);
        return a == 0 && (s.fast() || s.v3()) && x > 0 && x < row.below && v > 0.2
               && motorTurning(s);
    }
    case Test::Accelerating:
        return a > 0 && s.setSpeed() > 0;
    case Test::Decelerating:
        return a < 0 && s.setSpeed() > 0;
    }
    return false;
}

QString shown(double value, Shown how)
{
    switch (how) {
    case Shown::Plain: return formatDecimal(value, 6);
    case Shown::ThreePlaces: return formatPattern(value, QStringLiteral("0.000"));
    case Shown::TwoPlaces: return formatPattern(value, QStringLiteral("0.00"));
    }
    return QString();
}
}

// Only min and max are given, so the seen flags fall back to false. Clearing the boxes notifies
// the window.
void TripEvaluation::reset()
{
    for (std::size_t i = 0; i < std::size(Rows); ++i)
        extremes_[i] = {Rows[i].minStart, Rows[i].maxStart};
    averageCount_ = 0;
    sumMotorSpeed_ = sumCarSpeed_ = sumPower_ = sumCosPhi_ = 0;
    sumDcLink_ = sumVoltage_ = sumCurrent_ = {};
    boxes_.clear();
}

void TripEvaluation::addSample(const TripSample& s)
{
    const SampleValues values = valuesOf(s);
    for (std::size_t i = 0; i < std::size(Rows); ++i) {
        const ExtremeRow& row = Rows[i];
        if (!passes(row, s, values))
            continue;
        const double x = values(row.quantity);
        // The boxes show the extremes: their texts are made once, in finish().
        Extreme& e = extremes_[i];
        // Ties count: a value equal to the current extreme still sets its seen flag, so a maximum
        // of exactly 0 shows as 0.
        if (x <= e.min) {
            e.min = x;
            e.minSeen = true;
        }
        if (x >= e.max) {
            e.max = x;
            e.maxSeen = true;
        }
        switch (row.collect) {
        case Collect::None: break;
        case Collect::DcLink: sumDcLink_.add(x); break;
        case Collect::Voltage: sumVoltage_.add(x); break;
        case Collect::Current: sumCurrent_.add(x); break;
        }
    }
    const double P = values(Quantity::Power);
    // The average test is separate from the rows. It needs input power above 0 and cos φ below 1
    // instead of the car speed limit of 0.2.
    if (s.setAcceleration() == 0 && (s.fast() || s.v3()) && P > 0 && s.cosPhi() < 1
        && motorTurning(s)) {
        ++averageCount_;
        sumMotorSpeed_ += s.motorSpeed();
        sumPower_ += P;
        sumCarSpeed_ += s.actualSpeed();
        sumCosPhi_ += s.cosPhi();
    }
}

void TripEvaluation::finish()
{
    for (std::size_t i = 0; i < std::size(Rows); ++i) {
        const ExtremeRow& row = Rows[i];
        const Extreme& e = extremes_[i];
        if (e.minSeen)
            boxes_.setBox(row.minBox, shown(e.min, row.minShown));
        if (e.maxSeen)
            boxes_.setBox(row.maxBox, shown(e.max, row.maxShown));
    }
    // Boxes 1 to 4 share one count; with a count of 0 they stay as reset left them, empty.
    if (averageCount_ > 0) {
        const double n = averageCount_;
        boxes_.setBox(4, formatPattern(sumPower_ / n, QStringLiteral("0.00")));
        boxes_.setBox(3, formatPattern(sumCarSpeed_ / n, QStringLiteral("0.000")));
        boxes_.setBox(1, formatPattern(sumMotorSpeed_ / n, QStringLiteral("0")));
        boxes_.setBox(2, formatPattern(sumCosPhi_ / n, QStringLiteral("0.00")));
    }
    const struct {
        const Sum& sum;
        int box;
        const char* pattern;
    } own[] = {{sumDcLink_, 5, "0"}, {sumVoltage_, 6, "0"}, {sumCurrent_, 7, "0.0"}};
    for (const auto& a : own)
        if (a.sum.count > 0)
            boxes_.setBox(a.box, formatPattern(a.sum.sum / a.sum.count, QString::fromLatin1(a.pattern)));
    boxes_.notify();
}

namespace {
struct CopyRow {
    int button;
    EfficiencyRun run;
    int speedBox;
    int powerBox;
};
// Odd buttons fill the empty run and even buttons the loaded one. Each pair reads the same boxes:
// 1 and 2 the minimum car speed and power (10, 9), 3 and 4 the averages (3, 4), 5 and 6 the maxima
// (17, 16).
constexpr CopyRow CopyRows[] = {
    {1, EfficiencyRun::Empty, 10, 9},  {2, EfficiencyRun::Loaded, 10, 9},
    {3, EfficiencyRun::Empty, 3, 4},   {4, EfficiencyRun::Loaded, 3, 4},
    {5, EfficiencyRun::Empty, 17, 16}, {6, EfficiencyRun::Loaded, 17, 16},
};

// Text that parseDecimal rejects, such as an empty box, gives an empty string rather than 0.
QString reformatted(const QString& text, const char* pattern)
{
    double v = 0;
    return parseDecimal(text, &v) ? formatPattern(v, QString::fromLatin1(pattern)) : QString();
}
}

// The first row matching the button wins; for a number outside 1 to 6 it returns false and leaves
// out untouched.
bool efficiencyCopy(const TripEvaluationModel& boxes, int button, EfficiencyCopy* out)
{
    for (const CopyRow& r : CopyRows) {
        if (r.button != button)
            continue;
        *out = {r.run, reformatted(boxes.box(r.speedBox), "0.000"),
                reformatted(boxes.box(r.powerBox), "0.00")};
        return true;
    }
    return false;
}
