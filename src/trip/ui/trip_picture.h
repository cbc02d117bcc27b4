#pragma once
// The two pictures of the trip graph window: Picture1, the curves over the sample number, and
// Picture2, the signal strip. Each paints the drawing the graph last made, in the picture's own
// scale stretched over the widget, with cosmetic pens; moving the mouse shows the sample's
// values as a tooltip, a double click opens the table at that sample.
#include <QPointF>
#include <QWidget>

#include "trip/trip_graph.h"

class TripPictureBox : public QWidget {
    Q_OBJECT
public:
    TripPictureBox(TripGraph& graph, TripPicture which, QWidget* parent = nullptr);

    // The picture's scale: width the sample numbers, height the curve scale or the strip's 240.
    double scaleWidth() const;
    double scaleHeight() const;
    // A point of the scale in pixels of this widget, and a pixel position in the scale.
    QPointF toPixels(double x, double y) const;
    QPointF toScale(QPointF pixel) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void paintCurves(QPainter& p) const;
    void paintLanes(QPainter& p) const;
    bool readOut(QPointF pixel, QPoint global);

    TripGraph& graph_;
    TripPicture which_;
};
