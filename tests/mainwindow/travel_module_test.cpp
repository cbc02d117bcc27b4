// The travel pages' module with the real parameter set and the real status decoders: a status
// record marks the braking distances on both pages, the installation page's braking distances
// show on the travel-curve page, the calibration page takes the installation page's place and
// takes over the pulses of the last trip for the next write, and the curve pictures open on a
// right click and close on a click.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>

#include "common/frame_names.h"
#include "common/ui/form_registry.h"
#include "mainwindow/live_status.h"
#include "status_test_support.h"
#include "pages/page_test_support.h"
#include "pages_travel/ui/form_anlagenparameter.h"
#include "pages_travel/ui/form_fahrparameter.h"
#include "pages_travel/ui/form_kurve.h"
#include "pages_travel/ui/form_streckeneichung.h"
#include "pages_travel/ui/pages_travel_module.h"
#include "parameters/ui/parameters_module.h"
#include "support/control_print.h"

namespace {
// red() compares a box's base colour with this colour, which is how the pages mark a too-short
// distance.
const QColor Red(255, 0, 0);

// Builds a parameter image with the given byte 192; the check byte is set after every other write.
ParameterImage moduleImage(int calibrationMode)
{
    ParameterImage img;
    setU16(img, 16, 1024);
    setU16(img, 20, 1900);   // braking distances v3, v2, v1 and stopping distance v0, mm
    setU16(img, 22, 1300);
    setU16(img, 24, 800);
    setU16(img, 26, 120);
    setU16(img, 50, 300);
    img.set(191, 2);
    setU16(img, 86, 100);
    setU16(img, 96, 3000);
    setU16(img, 108, 520);
    setU16(img, 110, 350);
    setU16(img, 112, 1);
    setU16(img, 114, 1000);
    setU16(img, 116, 1450);
    img.set(192, std::uint8_t(calibrationMode));
    img.set(92, 7);          // pulses as the converter last stored them
    img.setCheckByte();
    return img;
}

// The parameter set's side of the status decoder, as the main window serves it.
struct PulseBytesToSet : StatusPulseBytesSink {
    ParameterSet& set;
    explicit PulseBytesToSet(ParameterSet& s) : set(s) {}
    void setStatusPulseBytes(const std::array<std::uint8_t, 4>& b) override
    {
        // The four bytes go to offsets 18 to 21 of an otherwise zero 22-byte record, the same
        // offsets at which the status record below carries its u32 of pulses.
        QByteArray record(22, '\0');
        for (int i = 0; i < 4; ++i)
            record[18 + i] = char(b[std::size_t(i)]);
        set.takeStatusPulses(record);
    }
};

struct EncoderInputsRecorder : ParameterPages {
    QList<EncoderInputs> seen;
    void setEncoderInputs(const EncoderInputs& i) override { seen << i; }
};

// Members depend on those above them: forms on area, module on parameters, pulseBytes on the
// parameter set and live on ctx's state, so this order must stay.
struct TravelModuleTest : ::testing::Test {
    LocaleScope locale = german();
    RecordingReporter reporter;
    AppContext ctx{reporter};
    FrameModel frame;
    QMdiArea area;
    FormRegistry forms{&area};
    ParametersModule parameters{ctx, frame};
    PagesTravelModule module{ctx, frame, parameters};
    FakeBlink blink;
    EncoderInputsRecorder encoder;
    PulseBytesToSet pulseBytes{parameters.set()};
    LiveStatus live{ctx.state};

    void SetUp() override
    {
        // Shows and hides the registry's forms as the frame model shows and hides windows; this is
        // how frame.setShown opens a page in these tests.
        frame.windowChanged = [this](const QString& f) { forms.setShown(f, frame.isShown(f)); };
        parameters.clients().blink = &blink;
        parameters.addPages(module);
        parameters.addPages(encoder);
        parameters.registerForms(forms);
        module.registerForms(forms);
        live.ports().brakingPages = &module;
        live.ports().lastTripPulses = &module;
        live.ports().pulseBytes = &pulseBytes;
    }
    // forms is destroyed before frame, so the callback that reaches into forms is cleared first.
    void TearDown() override { frame.windowChanged = nullptr; }

    void readSet(const ParameterImage& image)
    {
        // The image bytes are preceded by the '@P' header; an ASSERT failure here ends only this
        // helper, not the test.
        parameters.set().Parameter_einlesen(QByteArray("@P") + image.toByteArray());
        ASSERT_TRUE(parameters.set().lastLoadAccepted());
    }
    void status(const QByteArray& record)
    {
        // Stores the record where the poll leaves it, then hands it to the decoder.
        ctx.state.buf.StatusRecordBuffer = record;
        live.V25_Status_aktualisieren(record);
    }
    template <typename Form>
    Form* form(const QString& name)
    {
        return static_cast<Form*>(forms.form(name));
    }
    QLineEdit* box(QWidget* page, const char* name)
    {
        return page->findChild<QLineEdit*>(QString::fromUtf8(name));
    }
    bool red(QWidget* page, const char* name)
    {
        return box(page, name)->palette().color(QPalette::Base) == Red;
    }
};
}

TEST_F(TravelModuleTest, AStatusRecordMarksTheTooShortDistancesOnBothPages)
{
    readSet(moduleImage(1));
    auto* installation = form<Form_Anlagenparameter>(FormName::Anlagenparameter);
    auto* travel = form<Form_Fahrparameter>(FormName::Fahrparameter);

    // Bits 1 and 3 too short, v3 at least 1500 mm.
    const QByteArray record =
        StatusBytes().u16(22, 120).u16(24, 825).u16(26, 1300).u16(28, 1500).byte(30, 0x0A).sealed();
    // Traced: 1500 at 28, 1300 at 26 and 825 at 24 show as 150, 130 and 82,5; 0x0A sets bits 1 and
    // 3, which mark v1 and v3, while v2 and the v0 stopping distance stay unmarked.
    status(record);
    for (QWidget* page : {static_cast<QWidget*>(installation), static_cast<QWidget*>(travel)}) {
        EXPECT_EQ(box(page, "Text_Bremsweg_v3_SOLL")->text(), QStringLiteral("150"));
        EXPECT_EQ(box(page, "Text_Bremsweg_v2_SOLL")->text(), QStringLiteral("130"));
        EXPECT_EQ(box(page, "Text_Bremsweg_v1_SOLL")->text(), QStringLiteral("82,5"));
    }
    EXPECT_TRUE(red(installation, "Text_Bremswegv1"));
    EXPECT_TRUE(red(installation, "Text_Bremswegv3"));
    EXPECT_FALSE(red(installation, "Text_Bremswegv2"));
    EXPECT_FALSE(red(installation, "Text_Haltewegv0"));
    EXPECT_TRUE(red(travel, "Text_Bremsweg_v1_IST"));
    EXPECT_TRUE(red(travel, "Text_Bremsweg_v3_IST"));
    EXPECT_FALSE(red(travel, "Text_Bremsweg_v2_IST"));

    // A record with a wrong sum changes nothing.
    QByteArray bad = StatusBytes().u16(28, 900).byte(30, 0x01).sealed();
    // Adding one to byte 20 breaks the zero sum, so the record is dropped and the earlier texts
    // and marks stand.
    bad[20] = char(bad[20] + 1);
    status(bad);
    EXPECT_EQ(box(travel, "Text_Bremsweg_v3_SOLL")->text(), QStringLiteral("150"));
    EXPECT_TRUE(red(installation, "Text_Bremswegv3"));
    EXPECT_FALSE(red(installation, "Text_Haltewegv0"));

    // The next valid record clears what it no longer reports.
    status(StatusBytes().u16(28, 1500).byte(30, 0x01).sealed());
    // Bit 0 marks the v0 stopping distance, and the v3 mark from the first record is gone.
    EXPECT_TRUE(red(installation, "Text_Haltewegv0"));
    EXPECT_FALSE(red(installation, "Text_Bremswegv3"));
    EXPECT_FALSE(red(travel, "Text_Bremsweg_v3_IST"));
}

TEST_F(TravelModuleTest, APageCreatedAfterTheRecordShowsItsMarks)
{
    // The record arrives before any set is read; the travel page looked up afterwards still shows
    // 140 with the red mark, beside the set's own 130.
    status(StatusBytes().u16(26, 1400).byte(30, 0x04).sealed());
    readSet(moduleImage(1));
    auto* travel = form<Form_Fahrparameter>(FormName::Fahrparameter);
    EXPECT_EQ(box(travel, "Text_Bremsweg_v2_SOLL")->text(), QStringLiteral("140"));
    EXPECT_TRUE(red(travel, "Text_Bremsweg_v2_IST"));
    EXPECT_EQ(box(travel, "Text_Bremsweg_v2_IST")->text(), QStringLiteral("130"));
}

TEST_F(TravelModuleTest, TheInstallationPagesBrakingDistancesShowOnTheTravelCurvePage)
{
    readSet(moduleImage(1));
    auto* installation = form<Form_Anlagenparameter>(FormName::Anlagenparameter);
    auto* travel = form<Form_Fahrparameter>(FormName::Fahrparameter);
    ASSERT_EQ(box(travel, "Text_Bremsweg_v2_IST")->text(), QStringLiteral("130"));

    QLineEdit* v2 = box(installation, "Text_Bremswegv2");
    // Typing 350 and leaving the box stores 3500 in the model and shows 350 on the travel-curve
    // page.
    typeInto(v2, QStringLiteral("350"));
    leave(v2);
    EXPECT_EQ(parameters.model().value(Var::ParBrakingDistanceV2), 3500);
    EXPECT_EQ(box(travel, "Text_Bremsweg_v2_IST")->text(), QStringLiteral("350"));

    // Dragging the thumb shows on the travel-curve page only once the thumb is released.
    QScrollBar* bar = installation->families().pair(Var::ParBrakingDistanceV2).bar();
    bar->setSliderDown(true);
    bar->setSliderPosition(400);
    // While the thumb is held, the installation box follows it but the other page keeps 350.
    EXPECT_EQ(v2->text(), QStringLiteral("400"));
    EXPECT_EQ(box(travel, "Text_Bremsweg_v2_IST")->text(), QStringLiteral("350"));
    bar->setSliderDown(false);
    EXPECT_EQ(box(travel, "Text_Bremsweg_v2_IST")->text(), QStringLiteral("400"));
}

TEST_F(TravelModuleTest, TakingOverTheLastTripsPulsesRaisesTheWriteWithThemInBytes92To95)
{
    readSet(moduleImage(3));
    auto* calibration = form<Form_Streckeneichung>(FormName::Streckeneichung);
    // The page shows the 7 written at byte 92 of the image.
    EXPECT_EQ(calibration->Text_EichungImpulse()->text(), QStringLiteral("7"));
    // No valid status record yet: nothing to take over.
    EXPECT_FALSE(calibration->Command_Impulse_übernehmen()->isEnabled());
    QByteArray bad = StatusBytes().u32(18, 65536).sealed();
    // Changing byte 3 breaks the sum, so this record is not valid and the button stays disabled.
    bad[3] = char(bad[3] + 1);
    status(bad);
    EXPECT_FALSE(calibration->Command_Impulse_übernehmen()->isEnabled());

    status(StatusBytes().u32(18, 65536).sealed());
    ASSERT_TRUE(calibration->Command_Impulse_übernehmen()->isEnabled());
    ctx.state.sw.setPollingActive(false);   // a page is open
    // The take-over turns back on the polling that the open page had paused.
    calibration->Command_Impulse_übernehmen()->click();
    EXPECT_EQ(calibration->Text_EichungImpulse()->text(), QStringLiteral("65536"));
    EXPECT_TRUE(ctx.state.req.WriteParamsRequest);
    EXPECT_TRUE(ctx.state.sw.PollingActive);
    EXPECT_TRUE(ctx.state.sw.ParamSetChanged);
    EXPECT_TRUE(blink.on);

    // The write the request raises carries the status record's pulse bytes.
    const std::optional<QByteArray> frame = parameters.set().Parameter_übernehmen();
    ASSERT_TRUE(frame);
    const QByteArray frameBytes = *frame;
    // 65536 is 0x00010000, written low byte first as 00 00 01 00, 92 bytes past the frame's first
    // four.
    EXPECT_EQ(frameBytes.mid(4 + 92, 4), QByteArray("\x00\x00\x01\x00", 4));
}

TEST_F(TravelModuleTest, TheCalibrationPageTakesTheInstallationPagesPlace)
{
    readSet(moduleImage(1));
    frame.setShown(FormName::Anlagenparameter, true);
    auto* installation = form<Form_Anlagenparameter>(FormName::Anlagenparameter);
    // An edit on the installation page stays unsent across the swap.
    QLineEdit* door = box(installation, "Text_FreigabeTür");
    typeInto(door, QStringLiteral("45"));
    // The digits typed without leaving Text_FreigabeTür are committed by the swap: 45 becomes 450
    // in the model, the set counts as changed and the blinking starts.
    installation->Command_Streckeneichung()->click();
    EXPECT_FALSE(frame.isShown(FormName::Anlagenparameter));
    EXPECT_TRUE(frame.isShown(FormName::Streckeneichung));
    // While the calibration page stands in, every parameter page button of the frame is disabled.
    for (const ParameterPage& p : parameterPages())
        EXPECT_FALSE(frame.control(p.button).enabled) << p.button;
    EXPECT_EQ(parameters.model().value(Var::ParDoorReleaseSpeed), 450);
    EXPECT_TRUE(ctx.state.sw.ParamSetChanged);
    EXPECT_TRUE(blink.on);
    EXPECT_TRUE(forms.existing(FormName::Streckeneichung)->isVisibleTo(&area));
}

TEST_F(TravelModuleTest, TheEncoderChoiceDecidesTheSpeedControllerInputs)
{
    readSet(moduleImage(1));
    auto* installation = form<Form_Anlagenparameter>(FormName::Anlagenparameter);
    encoder.seen.clear();
    installation->findChild<QRadioButton*>(QStringLiteral("Option_ohneGeber"))->click();
    ASSERT_FALSE(encoder.seen.isEmpty());
    // Option_ohneGeber gives Drehgeber_Anzeige(0, ParSensorlessKv); Option_einspurig gives
    // Drehgeber_Anzeige(1, 0), which is closed loop.
    EXPECT_EQ(encoder.seen.last(), Drehgeber_Anzeige(0, parameters.model().value(Var::ParSensorlessKv)));
    installation->findChild<QRadioButton*>(QStringLiteral("Option_einspurig"))->click();
    EXPECT_EQ(encoder.seen.last(), Drehgeber_Anzeige(1, 0));
    EXPECT_TRUE(encoder.seen.last().closedLoop);
}

TEST_F(TravelModuleTest, CurvePicturesOpenOnARightClickAndCloseOnAClick)
{
    readSet(moduleImage(1));
    frame.setShown(FormName::Fahrparameter, true);
    auto* travel = form<Form_Fahrparameter>(FormName::Fahrparameter);
    auto* option = travel->findChild<QRadioButton*>(QStringLiteral("Option_Beschleunigungskurve1"));
    // A right press opens Beschl_Kurve only, in a frameless subwindow.
    pressButton(option, Qt::RightButton);
    EXPECT_TRUE(frame.isShown(FormName::Beschl_Kurve));
    EXPECT_FALSE(frame.isShown(FormName::Verz_Kurve));
    auto* picture = form<Form_Beschl_Kurve>(FormName::Beschl_Kurve);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Image1()->objectName(), QStringLiteral("Image1"));
    EXPECT_TRUE(forms.subWindow(FormName::Beschl_Kurve)->windowFlags() & Qt::FramelessWindowHint);

    // Another window in front; the next right click brings the picture back in front.
    frame.setShown(FormName::Verz_Kurve, true);
    // A second right press on the already open picture raises it to the top of the MDI stacking
    // order.
    pressButton(option, Qt::RightButton);
    EXPECT_TRUE(frame.isShown(FormName::Beschl_Kurve));
    const QList<QMdiSubWindow*> order = area.subWindowList(QMdiArea::StackingOrder);
    EXPECT_EQ(order.last(), forms.subWindow(FormName::Beschl_Kurve));

    // Closing the page leaves it open; a click on the picture hides it.
    frame.setShown(FormName::Fahrparameter, false);
    EXPECT_TRUE(frame.isShown(FormName::Beschl_Kurve));
    // The picture outlives the travel page, and a left press on Image1 hides only the picture.
    pressButton(picture->Image1(), Qt::LeftButton);
    EXPECT_FALSE(frame.isShown(FormName::Beschl_Kurve));
    EXPECT_TRUE(frame.isShown(FormName::Verz_Kurve));
    // The right presses left ParAccelCurveShape at 0.
    EXPECT_EQ(parameters.model().value(Var::ParAccelCurveShape), 0);
}
