#pragma once
// The sample table window: one row per sample with the signal, time, distance, speed, motor and
// power columns, "lfd. Nr." as its fixed first column. It has no commands of its own: the graph
// opens it at a sample, the trip bar's commands show and hide it.
#include <QWidget>

#include "trip/ui/trip_table_model.h"

class QTableView;
class TripData;

class Form_Fahrtaufzeichnung_Daten : public QWidget {
    Q_OBJECT
public:
    explicit Form_Fahrtaufzeichnung_Daten(TripData& data, QWidget* parent = nullptr);

    QTableView* grid() const { return grid_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showCursor();
    void fitColumns();
    void holdGrid();
    int neededGridWidth() const;

    TripData& data_;
    TripTableModel model_;
    QTableView* grid_ = nullptr;
};
