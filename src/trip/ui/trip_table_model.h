#pragma once
// The sample table as a Qt item model over the trip's samples: one row per sample, the columns
// "v3" .. "cosphi"; the vertical header is the "lfd. Nr." column, the horizontal header shows
// heading and unit.
#include <QAbstractTableModel>

class TripData;

class TripTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TripTableModel(const TripData& data, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The table's column (1 .. 32) of a model column, and back.
    static int tableColumn(int modelColumn) { return modelColumn + 1; }
    static int modelColumn(int tableColumn) { return tableColumn - 1; }

    // The data changed: the view reads everything again.
    void reload();

private:
    const TripData& data_;
};
