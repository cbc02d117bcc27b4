// The three trip windows offscreen: the graph's pictures pixel by pixel, its check boxes and
// read-out; the table at the sample the graph chose; the evaluation's boxes and copy buttons.
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include "common/ui/qcolour.h"
#include "trip/ui/form_fahrtaufzeichnung_auswertung.h"
#include "trip/ui/form_fahrtaufzeichnung_daten.h"
#include "trip/ui/form_fahrtaufzeichnung_grafik.h"
#include "trip/ui/trip_picture.h"
#include "trip_fixture.h"

namespace {

struct TripWindows : TripRig {
    // 21 samples: the set speed ramps to 1 m/s and back, the current is 100 A throughout, v2
    // is on for the first half.
    QByteArray ramp()
    {
        std::vector<Sample> list;
        for (int k = 0; k <= 20; ++k) {
            const int v = 100 * (k <= 10 ? k : 20 - k);
            list.push_back(Sample().vSoll(v).vIst(v).I(100).U(200).UZK(600).s0(k < 10 ? 0x42 : 0x40));
        }
        return tripRecord(list);
    }
};

QColor pixel(const QImage& image, QPointF at)
{
    return image.pixelColor(int(std::lround(at.x())), int(std::lround(at.y())));
}

// A one-pixel line at `at` in `colour`: Qt puts it on the pixel row nearest to it, give or
// take one.
bool lineAt(const QImage& image, QPointF at, const QColor& colour)
{
    const int x = int(std::lround(at.x())), y = int(std::lround(at.y()));
    for (int dy = -1; dy <= 1; ++dy)
        if (y + dy >= 0 && y + dy < image.height() && image.pixelColor(x, y + dy) == colour)
            return true;
    return false;
}

// Pixels of `colour` in the column x, from top to bottom.
QList<int> rowsOf(const QImage& image, int x, const QColor& colour)
{
    QList<int> out;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(x, y) == colour)
            out << y;
    return out;
}

bool allWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != Qt::white)
                return false;
    return true;
}

TEST_F(TripWindows, TheGraphPaintsItsCurvesAndLanesWhereTheScaleSays)
{
    build(ramp());
    Form_Fahrtaufzeichnung_Grafik form(graph);
    TripPictureBox* curves = form.curves();
    ASSERT_GT(curves->width(), 100);
    const QImage image = curves->grab().toImage();
    ASSERT_EQ(image.width(), curves->width());
    const double zero = graph.scale().height - graph.scale().zeroOffset;

    EXPECT_EQ(pixel(image, curves->toPixels(3, 0.02)), Qt::white);   // background
    // The zero line crosses the whole picture in black.
    const QColor black = toQColor(st.colours.black);
    for (double x : {0.5, 7.0, 19.5})
        EXPECT_TRUE(lineAt(image, curves->toPixels(x, zero), black)) << x;
    // The set speed at its top (sample 10) in dark blue, 0.1 x 1 m/s below the top edge.
    const QColor blue = toQColor(st.colours.darkBlue);
    const QPointF top = curves->toPixels(10, zero - 1.0);
    EXPECT_TRUE(lineAt(image, top, blue));
    EXPECT_FALSE(lineAt(image, curves->toPixels(10, zero - 0.5), blue));
    EXPECT_NEAR(top.y(), 0.1 / 1.2 * (curves->height() - 1), 1.0);
    // The motor current, 100 A of 200, half way up from the zero line, in orange over the
    // whole trip.
    const QColor orange = toQColor(st.colours.orange);
    for (double x : {1.0, 10.0, 19.0}) {
        const int column = int(std::lround(curves->toPixels(x, 0).x()));
        const QList<int> rows = rowsOf(image, column, orange);
        ASSERT_FALSE(rows.isEmpty()) << x;
        EXPECT_NEAR(rows.first(), curves->toPixels(x, zero - 0.5).y(), 1.0) << x;
    }
    // DC-link and motor voltage are not ticked.
    const QColor green = toQColor(st.colours.green), magenta = toQColor(st.colours.magenta);
    EXPECT_TRUE(rowsOf(image, int(curves->toPixels(5, 0).x()), green).isEmpty());
    EXPECT_TRUE(rowsOf(image, int(curves->toPixels(5, 0).x()), magenta).isEmpty());

    // The strip: the v2 lane green while v2 is on, white after; the direction lane orange.
    TripPictureBox* strip = form.signalStrip();
    const QImage lanes = strip->grab().toImage();
    EXPECT_EQ(pixel(lanes, strip->toPixels(5, 40)), green);
    EXPECT_EQ(pixel(lanes, strip->toPixels(15, 40)), Qt::white);
    EXPECT_EQ(pixel(lanes, strip->toPixels(15, 100)), orange);
    EXPECT_EQ(pixel(lanes, strip->toPixels(15, 60)), Qt::white);   // v1 never on
    EXPECT_EQ(pixel(lanes, strip->toPixels(5, 30)), Qt::white);    // between the lanes
    EXPECT_EQ(form.findChild<QLineEdit*>("Text_Richtung")->text(), "UP");

    // Ticking " UZK" redraws with the DC-link curve, 600 V of 800.
    auto* uzk = form.findChild<QCheckBox*>("Check8");
    ASSERT_NE(uzk, nullptr);
    uzk->click();
    EXPECT_TRUE(graph.options().dcLink);
    const QImage withDcLink = curves->grab().toImage();
    const QList<int> rows = rowsOf(withDcLink, int(std::lround(curves->toPixels(10, 0).x())), green);
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_NEAR(rows.first(), curves->toPixels(10, zero - 0.75).y(), 1.0);
}

TEST_F(TripWindows, TheGraphNeverFailsOnAnEmptyOrSingleSampleTable)
{
    Form_Fahrtaufzeichnung_Grafik form(graph);
    graph.DrawTripGraph();   // nothing fetched yet
    EXPECT_TRUE(allWhite(form.curves()->grab().toImage()));
    EXPECT_TRUE(allWhite(form.signalStrip()->grab().toImage()));

    builder.Fahrdaten_auswerten_2(tripRecord({Sample().vSoll(500).vIst(500).I(50)}),
                                  tripRecordLength(1), TripOrigin::ManualFetch);   // refused: too few
    data.setTrip({TripSample(*decodeStateRecord(Sample().vSoll(500).vIst(500).I(50).s0(0x40).b))},
                 QByteArray());
    graph.DrawTripGraph();
    EXPECT_DOUBLE_EQ(graph.scale().width, 0);
    const QImage one = form.curves()->grab().toImage();
    EXPECT_FALSE(one.isNull());
    // The read-out still works on the one sample.
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 40), QPointF(40, 40), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(form.curves(), &move);
    EXPECT_TRUE(form.curves()->toolTip().startsWith(" # 0;")) << form.curves()->toolTip().toStdString();
}

TEST_F(TripWindows, MouseOverThePicturesShowsTheSampleAndADoubleClickOpensTheTable)
{
    build(ramp());
    letGraphAppear();
    Form_Fahrtaufzeichnung_Grafik form(graph);
    Form_Fahrtaufzeichnung_Daten table(data);
    TripPictureBox* curves = form.curves();
    const QPointF at = curves->toPixels(14, 0.5);
    QMouseEvent move(QEvent::MouseMove, at, curves->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(curves, &move);
    EXPECT_TRUE(curves->toolTip().startsWith(" # 14;")) << curves->toolTip().toStdString();
    EXPECT_TRUE(curves->toolTip().endsWith(";  I-Mot.: 100 A "));

    TripPictureBox* strip = form.signalStrip();
    const QPointF lane = strip->toPixels(3, 40);
    QMouseEvent overLane(QEvent::MouseMove, lane, strip->mapToGlobal(lane), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(strip, &overLane);
    EXPECT_TRUE(strip->toolTip().endsWith("  ; Signal: v2  ")) << strip->toolTip().toStdString();

    QMouseEvent twice(QEvent::MouseButtonDblClick, at, curves->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(curves, &twice);
    EXPECT_TRUE(shown(FormName::Fahrtaufzeichnung_Daten));
    EXPECT_FALSE(shown(FormName::Fahrtaufzeichnung_Grafik));
    QTableView* grid = table.grid();
    ASSERT_EQ(grid->model()->rowCount(), 21);
    const QModelIndexList selected = grid->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].row(), 14);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 4);   // ten rows above the sample
    EXPECT_EQ(grid->model()->headerData(14, Qt::Vertical).toString(), "14");
}

TEST_F(TripWindows, TheTableShowsEveryColumnWithHeadingAndUnit)
{
    LocaleGuard c(QLocale::c());
    build(ramp());
    Form_Fahrtaufzeichnung_Daten table(data);
    QAbstractItemModel* model = table.grid()->model();
    ASSERT_EQ(model->columnCount(), TripColumn::Count - 1);
    EXPECT_EQ(model->headerData(TripColumn::vIst - 1, Qt::Horizontal).toString(), "vIst\nm/s");
    EXPECT_EQ(model->headerData(TripColumn::aSoll - 1, Qt::Horizontal).toString(), "a_Soll\ncm/s²");
    EXPECT_EQ(model->data(model->index(10, TripColumn::vSoll - 1)).toString(), "1");
    EXPECT_EQ(model->data(model->index(3, TripColumn::v2 - 1)).toString(), "v2");
    EXPECT_EQ(model->data(model->index(12, TripColumn::v2 - 1)).toString(), QString());
    EXPECT_EQ(model->data(model->index(3, TripColumn::IGBT - 1)).toString(), "ZS");
    // vIst and vSoll are wider than the others.
    QHeaderView* h = table.grid()->horizontalHeader();
    EXPECT_GT(h->sectionSize(TripColumn::vIst - 1), h->sectionSize(TripColumn::Time - 1));
    EXPECT_EQ(h->sectionSize(TripColumn::vIst - 1), h->sectionSize(TripColumn::vSoll - 1));
    // A new fetch empties it.
    data.clear();
    EXPECT_EQ(model->rowCount(), 0);
}

// Every column is as wide as its heading, unit and widest cell: the table needs no sideways
// scrolling, and the window is never narrower than its design width.
TEST_F(TripWindows, TheTableColumnsFitTheirContentsWithoutSidewaysScrolling)
{
    std::vector<Sample> list;
    for (int k = 0; k < 12; ++k)
        list.push_back(Sample()
                           .timeMs(quint32(123456 + 987 * k))
                           .distanceMm(65535 - k)
                           .vIst(65536 - 32768 + k)
                           .vSoll(1234 + k)
                           .nMot(65535)
                           .aSoll(65536 - 1234)
                           .U(400)
                           .I(65535)
                           .fD(50)
                           .fs(65536 - 15)
                           .UZK(565)
                           .fClk(16000)
                           .cosPhi(65536 - 75)
                           .s0(0xFF)
                           .s1(0xFF)
                           .s2(0xFF)
                           .phase(230));
    build(tripRecord(list));
    Form_Fahrtaufzeichnung_Daten table(data);
    table.show();
    QApplication::processEvents();

    QTableView* grid = table.grid();
    QHeaderView* h = grid->horizontalHeader();
    ASSERT_EQ(grid->model()->rowCount(), 12);
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        EXPECT_GE(h->sectionSize(c), static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(c)) << c;
        EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c)) << c;
    }
    EXPECT_LE(h->length(), grid->viewport()->width());
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
    EXPECT_GE(table.width(), int(std::lround(11565.0 * table.logicalDpiX() / 1440)) - 1);
    EXPECT_GE(table.width(), grid->geometry().right() + 1);
}

TEST_F(TripWindows, TheEvaluationShowsItsBoxesAndCopiesInServiceModeOnly)
{
    QList<int> pressed;
    Form_Fahrtaufzeichnung_Auswertung window(boxes, [&](int n) { pressed << n; });
    build(ramp());
    for (int n = 1; n <= EvaluationBoxCount; ++n) {
        ASSERT_NE(window.box(n), nullptr) << n;
        EXPECT_EQ(window.box(n)->text(), boxes.box(n)) << n;
    }
    EXPECT_FALSE(window.box(17)->text().isEmpty());
    EXPECT_EQ(window.box(17)->objectName(), "Text17");
    for (int n = 1; n <= 6; ++n) {
        ASSERT_NE(window.copyButton(n), nullptr);
        EXPECT_EQ(window.copyButton(n)->objectName(), QStringLiteral("Command%1").arg(n));
        EXPECT_EQ(window.copyButton(n)->text(), n % 2 ? "Leerfahrt" : "Lastfahrt");
    }
    boxes.copyButtonsVisible = false;
    boxes.notify();
    EXPECT_TRUE(window.copyButton(3)->isHidden());
    boxes.copyButtonsVisible = true;
    boxes.notify();
    EXPECT_FALSE(window.copyButton(3)->isHidden());
    window.copyButton(4)->click();
    window.copyButton(5)->click();
    EXPECT_EQ(pressed, (QList<int>{4, 5}));
    // The next trip's evaluation empties what it does not write.
    build(tripRecord(std::vector<Sample>(3, Sample())));
    EXPECT_EQ(window.box(17)->text(), QString());
}

}  // namespace
