#pragma once
// The trip graph window: the curve picture with its message line Label13, the signal strip, the
// check boxes of the optional curves, the direction box and the progress bar. Everything it
// shows comes from the graph's state; it has no buttons of its own (the trip bar has them).
#include <QWidget>

#include "common/ui/language_text_target.h"
#include "trip/trip_graph.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class TripPictureBox;

class Form_Fahrtaufzeichnung_Grafik : public QWidget, public LanguageTextTarget {
    Q_OBJECT
public:
    explicit Form_Fahrtaufzeichnung_Grafik(TripGraph& graph, QWidget* parent = nullptr);

    TripPictureBox* curves() const { return picture1_; }
    TripPictureBox* signalStrip() const { return picture2_; }

    // The window caption is the graph's: the language texts set it there, so a redraw keeps it.
    bool takeLanguageRow(const QString& control, TextProperty property,
                         const QVariant& value) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeControls();
    void refresh();
    void optionClicked();

    TripGraph& graph_;
    TripPictureBox* picture1_ = nullptr;
    TripPictureBox* picture2_ = nullptr;
    QLabel* label13_ = nullptr;
    QLabel* directionLabel_ = nullptr;
    QCheckBox* check8_ = nullptr;
    QCheckBox* check9_ = nullptr;
    QCheckBox* check10_ = nullptr;
    QLineEdit* direction_ = nullptr;
    QProgressBar* progress_ = nullptr;
};
