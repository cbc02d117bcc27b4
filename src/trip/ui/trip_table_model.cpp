/*
 * Exposes the trip samples to a Qt view without copying them; every cell and header is read from
 * TripData when asked for.
 */
#include "trip/ui/trip_table_model.h"

#include "trip/trip_data.h"

TripTableModel::TripTableModel(const TripData& data, QObject* parent)
    : QAbstractTableModel(parent), data_(data)
{
}

int TripTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : data_.sampleCount();
}

int TripTableModel::columnCount(const QModelIndex& parent) const
{
    // Table column 0, the sample number, becomes the vertical header, so the model shows one
    // column fewer: model column 0 is table column 1.
    return parent.isValid() ? 0 : TripColumn::Count - 1;
}

QVariant TripTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return data_.cellText(index.row() + TripFirstSampleRow, tableColumn(index.column()));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignCenter);
    return {};
}

QVariant TripTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return data_.cellText(section + TripFirstSampleRow, TripColumn::Number);
    const int column = tableColumn(section);
    // Data rows 0 and 1 hold the heading and the unit shown in the header.
    return data_.cellText(0, column) + QLatin1Char('\n') + data_.cellText(1, column);
}

void TripTableModel::reload()
{
    // Nothing is stored here, so an empty reset is enough to make the view read everything again.
    beginResetModel();
    endResetModel();
}
