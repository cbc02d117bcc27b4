#pragma once
// The trip evaluation: every tabulated sample is sorted into constant travel, accelerating and
// decelerating; per class the extremes of motor speed, car speed, input power, cos φ, DC-link
// voltage, motor voltage and motor current are kept, and at the end the averages over constant
// travel are formed. The boxes get their texts at the end, the extremes those of the last sample
// that reached them (the window is told at the start and at the end). Each average divides its own sum by its own
// count, and the speed extremes test the sample's own set acceleration.
#include <array>

#include "trip/trip_evaluation_model.h"
#include "trip/trip_sample.h"

class TripEvaluation {
public:
    explicit TripEvaluation(TripEvaluationModel& boxes) : boxes_(boxes) {}

    // The start of a build: working values to their start values, every box emptied.
    void reset();
    // One tabulated sample, in record order.
    void addSample(const TripSample& s);
    // After the last sample: the averages, each written only when its count is not 0.
    void finish();

    int averageCount() const { return averageCount_; }

private:
    struct Extreme {
        double min = 0;
        double max = 0;
        bool minSeen = false;   // a sample reached the minimum's start value or went below
        bool maxSeen = false;
    };
    struct Sum {
        double sum = 0;
        int count = 0;
        void add(double v)
        {
            sum += v;
            ++count;
        }
    };

    TripEvaluationModel& boxes_;
    std::array<Extreme, 13> extremes_{};
    int averageCount_ = 0;
    double sumMotorSpeed_ = 0, sumCarSpeed_ = 0, sumPower_ = 0, sumCosPhi_ = 0;
    Sum sumDcLink_, sumVoltage_, sumCurrent_;
};

// The efficiency page's two runs, as the copy buttons fill them.
enum class EfficiencyRun { Empty, Loaded };

// What a copy button writes: the speed box's number as "0.000", the power box's as "0.00"
// (empty when its box holds no number), into the run of the button.
struct EfficiencyCopy {
    EfficiencyRun run;
    QString speed;   // m/s
    QString power;   // kW
};
// Command1 .. Command6 of the evaluation window; nothing for another number.
bool efficiencyCopy(const TripEvaluationModel& boxes, int button, EfficiencyCopy* out);
