/*
 * Stores the minimum distances and the too-short marks by speed index and ignores any index out of
 * range.
 */
#include "pages_travel/braking_distance_marks.h"

namespace {
// Both ranges end at 3. The minimum starts at 1, so minimum_[0] is never written.
bool inRange(int n, int first) { return n >= first && n <= 3; }
}

void BrakingDistanceMarks::setMinBrakingDistance(int n, const QString& textCm)
{
    if (inRange(n, 1))
        minimum_[std::size_t(n)] = textCm;
}

void BrakingDistanceMarks::setBrakingDistanceTooShort(int n, bool tooShort)
{
    if (inRange(n, 0))
        tooShort_[std::size_t(n)] = tooShort;
}

QString BrakingDistanceMarks::minimumText(int n) const
{
    return inRange(n, 1) ? minimum_[std::size_t(n)] : QString();
}

bool BrakingDistanceMarks::tooShort(int n) const
{
    return inRange(n, 0) && tooShort_[std::size_t(n)];
}
