/*
 * Holds box texts by number; setBox stays silent so that a batch notifies once, while clear
 * notifies by itself.
 */
#include "trip/trip_evaluation_model.h"

void TripEvaluationModel::setBox(int n, const QString& text)
{
    if (valid(n))
        boxes_[std::size_t(n)] = text;
}

void TripEvaluationModel::clear()
{
    boxes_.fill(QString());
    notify();
}

void TripEvaluationModel::notify() const
{
    for (const auto& l : listeners_)
        l();
}
