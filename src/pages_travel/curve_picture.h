#pragma once
// What a curve picture (Form_Beschl_Kurve, Form_Verz_Kurve) draws, in the picture's own
// coordinates, from the travel-curve page's values: the axes with their arrow heads and letters,
// thin guides at the travel speed (and at the low speed on the deceleration picture), the four
// curve shapes each with its number, and the title. The picture only renders it.
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <array>
#include <vector>

#include "common/colours.h"
#include "pages_travel/curve_shapes.h"

struct CurveText {
    QPointF at;   // the start of the text's base line
    QString text;
};

struct CurveArrow {
    QLineF line;                  // from the origin to the tip
    std::array<QPointF, 3> head;  // the filled head, its first corner the tip
};

struct CurveShapeDrawing {
    BgrColour colour;
    std::vector<QPointF> points;  // the line through them, left to right
    CurveText number;             // beside the shape's first change of speed
};

struct CurveDrawing {
    QRectF plot;                       // time 0 .. span to the right, speed 0 .. 1.15 up
    std::array<CurveArrow, 2> axes;    // speed up, time to the right
    std::array<CurveText, 2> axisLetters;
    std::vector<QLineF> guides;        // travel speed; low speed on the deceleration picture
    std::array<CurveShapeDrawing, CurveShapes> shapes;
    QRectF titleBox;
    Qt::Alignment titleAlignment;
    QString title;
};

// The drawing of the `kind` picture whose drawing area (inside its frame) is `area`.
CurveDrawing curveDrawing(CurveKind kind, const CurveSettings& s, const QRectF& area);
