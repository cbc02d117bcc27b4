// Pictures of the program online against the simulator: the main window with its children,
// the status display, the controller-status window, the wizard pages and the printer dialog, at
// standstill and during and after a trip, the start window, every child window of the program
// one by one, the four button bars, a box from the polling standing beside the live windows and
// boxes with long titles over the start window and the main window, saved under the build
// folder's "screenshots" (or the folder in LORVEX4_SCREENSHOTS). tools/screenshots.sh runs this
// on a virtual X server, with and without a window manager, where the pictures are of the whole
// screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "common/ui/message_box_reporter.h"
#include "mainwindow/ui/form_statusanzeige.h"
#include "mainwindow/ui/form_v25_status.h"
#include "wizard/ui/wizard_page.h"
#include "fake_print_system.h"
#include "pages_motor/efficiency_page.h"
#include "pages/page_test_support.h"
#include "program_fixture.h"
#include "sim_rides.h"
#include "pages/page_test_support.h"
#include "support/qt_print.h"
#include "trip/ui/trip_picture.h"
#include "support/modal_watch.h"

namespace {

QString shotPath(const QString& name)
{
    QString folder = qEnvironmentVariable("LORVEX4_SCREENSHOTS");
    if (folder.isEmpty())
        folder = QStringLiteral(LORVEX_BINARY_DIR "/screenshots");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

void save(QWidget* w, const QString& name)
{
    ASSERT_NE(w, nullptr) << name.toStdString();
    const PaintGate::Open painting;
    const QPixmap shot = w->grab();
    ASSERT_FALSE(shot.isNull()) << name.toStdString();
    EXPECT_TRUE(shot.save(shotPath(name))) << shotPath(name).toStdString();
}

// The whole screen where there is one (a window manager's frames included); offscreen, the
// main window.
void saveScreen(QWidget* mainWindow, const QString& name)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    QPixmap shot = screen ? screen->grabWindow(0) : QPixmap();
    if (shot.isNull() || QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        const PaintGate::Open painting;
        shot = mainWindow->grab();
    }
    ASSERT_FALSE(shot.isNull()) << name.toStdString();
    EXPECT_TRUE(shot.save(shotPath(name))) << shotPath(name).toStdString();
}

// Every named control of a window lies within each widget that holds it and within the window:
// nothing is clipped.
void expectInside(QWidget* form, const char* file)
{
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(form) || w->objectName().isEmpty())
            continue;
        const QRect r(w->mapTo(form, QPoint(0, 0)), w->size());
        bool inside = form->rect().contains(r);
        for (QWidget* a = w->parentWidget(); a && a != form; a = a->parentWidget())
            inside = inside && QRect(a->mapTo(form, QPoint(0, 0)), a->size()).contains(r);
        EXPECT_TRUE(inside)
            << file << ": " << w->objectName().toStdString() << " at " << r.x() << "," << r.y()
            << " " << r.width() << "x" << r.height();
    }
}

TEST_F(ProgramE2E, ScreenshotsOfTheOnlineProgramShowFilledStatusFields)
{
    useVirtualTime();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    // A few status polls, so both records have been decoded.
    ASSERT_TRUE(runUntil([&] { return sim.commands().count("AY?") >= 2; }, 6000));
    runFor(300);

    // The main window's fields.
    for (Fld field : {Fld::Text_Online, Fld::Text_Option1, Fld::Text_Blinklicht, Fld::Text_Anzeige})
        EXPECT_FALSE(p->frame.field(field).text.isEmpty()) << field;

    // The status display: every box the live-state record fills.
    QWidget* status = p->mainWindow.registry().existing(FormName::Statusanzeige);
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisible());
    for (const char* box : {"Text_Seriennummer", "Text_Version", "Text_Zeit", "Text_Strecke",
                            "Text_vIst", "Text_vSoll", "Text_Drehzahl", "Text_UNenn",
                            "Text_INenn", "Text_fDrehfeld", "Text_UZK", "Text_fTakt",
                            "Text_cosphi", "Text_Zustand", "Text_Störung"})
        EXPECT_FALSE(statusBox(QString::fromUtf8(box)).isEmpty()) << box;
    save(&p->mainWindow, QStringLiteral("main_window.png"));
    save(p->mainWindow.registry().subWindow(FormName::Statusanzeige),
         QStringLiteral("status_display.png"));

    // The controller-status window, filled from the next status record.
    p->frame.setShown(FormName::V25_Status, true);
    auto* v25 = qobject_cast<Form_V25_Status*>(p->mainWindow.registry().existing(FormName::V25_Status));
    ASSERT_NE(v25, nullptr);
    const int statusPolls = sim.commands().count("AY?");
    ASSERT_TRUE(runUntil([&] { return sim.commands().count("AY?") > statusPolls; }, 4000));
    runFor(200);
    int filled = 0;
    for (QLineEdit* e : v25->findChildren<QLineEdit*>())
        filled += !e->text().isEmpty();
    EXPECT_GE(filled, 5);
    save(p->mainWindow.registry().subWindow(FormName::V25_Status),
         QStringLiteral("controller_status.png"));
    save(&p->mainWindow, QStringLiteral("main_window_with_controller_status.png"));
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

TEST_F(ProgramE2E, ScreenshotsDuringAndAfterATrip)
{
    useVirtualTime();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    auto* status = static_cast<Form_Statusanzeige*>(
        p->mainWindow.registry().existing(FormName::Statusanzeige));
    ASSERT_NE(status, nullptr);
    emit status->shaftRequested();

    // The travel phase at full speed.
    constexpr qint64 TripMs = 8000;
    sim.startScriptedTrip(TripMs, 60);
    const int ride = sim.nextRide();
    ASSERT_TRUE(runUntil([&] {
        return p->frame.field(Fld::Text_Anzeige).text == QStringLiteral("Fahrt")
               && statusBox("Text_vIst") == QStringLiteral("1");
    }, TripMs)) << p->frame.field(Fld::Text_Anzeige).text.toStdString();
    for (const char* box : {"Text_vIst", "Text_vSoll", "Text_Drehzahl", "Text_UNenn", "Text_INenn",
                            "Text_fDrehfeld", "Text_Strecke", "Text_PMotor", "Text_cosphi"}) {
        EXPECT_FALSE(statusBox(QString::fromUtf8(box)).isEmpty()) << box;
        EXPECT_NE(statusBox(QString::fromUtf8(box)), QStringLiteral("0")) << box;
    }
    save(p->mainWindow.registry().subWindow(FormName::Statusanzeige),
         QStringLiteral("status_display_travel.png"));
    save(&p->mainWindow, QStringLiteral("main_window_travel.png"));

    // After the trip: the controller-status window with the trip's outcome.
    ASSERT_TRUE(runUntil([&] {
        return p->frame.field(Fld::Text_Anzeige).text == QStringLiteral("KORBELMATIK");
    }, TripMs + 3000));
    p->frame.setShown(FormName::V25_Status, true);
    QWidget* v25 = p->mainWindow.registry().existing(FormName::V25_Status);
    ASSERT_NE(v25, nullptr);
    auto box = [&](const char* name) {
        auto* e = v25->findChild<QLineEdit*>(QString::fromUtf8(name));
        return e ? e->text() : QString();
    };
    ASSERT_TRUE(runUntil([&] { return box("Text29") == QStringLiteral("60"); }, 4000));
    runFor(200);
    EXPECT_EQ(box("Text1"), QStringLiteral("Fahrt mit v2"));
    EXPECT_EQ(box("Text20"), QString::number(sim::ridePulses(TripMs, ride)));
    int filled = 0;
    for (QLineEdit* e : v25->findChildren<QLineEdit*>())
        filled += !e->text().isEmpty();
    EXPECT_GE(filled, 20);
    save(p->mainWindow.registry().subWindow(FormName::V25_Status),
         QStringLiteral("controller_status_after_trip.png"));
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

// Every parameter page opened from its page button: each control lies within the page's
// window, so nothing is clipped.
// No label's text runs into another's: where a caption reaches over its box, the unit label
// beside it must leave it room.
void expectLabelsApart(QWidget* form, const char* file)
{
    struct Text {
        QLabel* label;
        QRect rect;
    };
    QList<Text> texts;
    for (QLabel* l : form->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(form) || l->text().trimmed().isEmpty() || l->wordWrap()
            || !l->pixmap().isNull())
            continue;
        const QSize size(l->fontMetrics().horizontalAdvance(l->text()), l->fontMetrics().height());
        const QRect inLabel = QStyle::alignedRect(l->layoutDirection(), l->alignment(), size,
                                                  l->contentsRect());
        texts.append({l, QRect(l->mapTo(form, inLabel.topLeft()), inLabel.size())});
    }
    for (qsizetype i = 0; i < texts.size(); ++i)
        for (qsizetype j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(texts[i].rect.intersects(texts[j].rect))
                << file << ": \"" << texts[i].label->text().toStdString() << "\" and \""
                << texts[j].label->text().toStdString() << "\"";
}

// Every parameter page, the service pages included, then the same pages in English.
TEST_F(ProgramE2E, ScreenshotsOfTheParameterPages)
{
    useVirtualTime();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    enterServiceMode();
    auto shootPages = [&](const QString& suffix) {
        ASSERT_TRUE(p->mainWindow.runCommand(Ctl::Command4));
        const struct {
            const char* button;
            const QString& form;
            const char* file;
        } pages[] = {
            {"Command_FP", FormName::Fahrparameter, "page_travel_curve"},
            {"Command_GP", FormName::Geräteparameter, "page_device"},
            {"Command_STS", FormName::Störstop, "page_fault_stop"},
            {"Command_AnlTXT", FormName::AnlageText, "page_installation_text"},
            {"Command_Stromregler", FormName::KSM_Stromregler, "page_current_controller"},
            {"Command_Sonstiges", FormName::KSM_Sonstiges, "page_miscellaneous"},
            {"Command_MP", FormName::Motorparameter, "page_motor"},
            {"Command_DR", FormName::Drehzahlregler, "page_speed_controller"},
        };
        for (const auto& page : pages) {
            const QString file = QString::fromUtf8(page.file) + suffix + QStringLiteral(".png");
            auto* button = p->mainWindow.findChild<QToolButton*>(QString::fromUtf8(page.button));
            ASSERT_NE(button, nullptr) << page.button;
            button->click();
            runFor(200);
            QWidget* form = p->mainWindow.registry().existing(page.form);
            ASSERT_NE(form, nullptr) << page.button;
            ASSERT_TRUE(form->isVisible()) << page.button;
            expectInside(form, file.toUtf8().constData());
            expectLabelsApart(form, file.toUtf8().constData());
            save(p->mainWindow.registry().subWindow(page.form), file);
        }
        save(&p->mainWindow, QStringLiteral("main_window_with_page") + suffix + QStringLiteral(".png"));

        // The installation page and, in its place, the calibration page.
        auto* ap = p->mainWindow.findChild<QToolButton*>(QStringLiteral("Command_AP"));
        ASSERT_NE(ap, nullptr);
        ap->click();
        runFor(200);
        QWidget* installation = p->mainWindow.registry().existing(FormName::Anlagenparameter);
        ASSERT_NE(installation, nullptr);
        ASSERT_TRUE(installation->isVisible());
        const QString installationFile = QStringLiteral("page_installation") + suffix + QStringLiteral(".png");
        expectInside(installation, installationFile.toUtf8().constData());
        expectLabelsApart(installation, installationFile.toUtf8().constData());
        save(p->mainWindow.registry().subWindow(FormName::Anlagenparameter), installationFile);
        auto* calibrate = installation->findChild<QPushButton*>(QStringLiteral("Command_Streckeneichung"));
        ASSERT_NE(calibrate, nullptr);
        calibrate->click();
        runFor(200);
        QWidget* calibration = p->mainWindow.registry().existing(FormName::Streckeneichung);
        ASSERT_NE(calibration, nullptr);
        ASSERT_TRUE(calibration->isVisible());
        const QString calibrationFile = QStringLiteral("page_calibration") + suffix + QStringLiteral(".png");
        expectInside(calibration, calibrationFile.toUtf8().constData());
        expectLabelsApart(calibration, calibrationFile.toUtf8().constData());
        save(p->mainWindow.registry().subWindow(FormName::Streckeneichung), calibrationFile);
        // The close brings the installation page back, a second one ends the page view.
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(p->mainWindow.runCommand(Ctl::Command_Schließen));
            runFor(200);
        }
        ASSERT_FALSE(installation->isVisible());
    };
    shootPages(QString());
    ASSERT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();

    // English from the menu: the set goes to the converter with its new language byte.
    p->mainWindow.findChild<QAction*>(QStringLiteral("Menü_Parameter_Sprache_Englisch"))->trigger();
    // The write is confirmed in English.
    ASSERT_TRUE(runUntil([&] { return !reporter.boxes.isEmpty(); }, 8000));
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_TRUE(reporter.boxes[0].text.contains(QStringLiteral("Parameter correct received")))
        << boxTexts().toStdString();
    reporter.boxes.clear();
    runFor(300);
    ASSERT_EQ(p->st.sw.LanguageCode, 1);
    shootPages(QStringLiteral("_english"));
    auto* installation = p->mainWindow.registry().existing(FormName::Anlagenparameter);
    ASSERT_NE(installation, nullptr);
    EXPECT_EQ(installation->windowTitle(), QStringLiteral("Lorvex4 - general settings"));
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

// The curve pictures, opened by a right click on a curve-shape option of the travel-curve page.
TEST_F(ProgramE2E, ScreenshotsOfTheCurvePictures)
{
    useVirtualTime();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    ASSERT_TRUE(p->mainWindow.runCommand(Ctl::Menü_Parameter_Fahrparameter));
    runFor(200);
    QWidget* page = p->mainWindow.registry().existing(FormName::Fahrparameter);
    ASSERT_NE(page, nullptr);
    const struct {
        const char* option;
        const QString& form;
        const char* file;
    } pictures[] = {
        {"Option_Beschleunigungskurve1", FormName::Beschl_Kurve, "curve_acceleration.png"},
        {"Option_Verzögerungskurve3", FormName::Verz_Kurve, "curve_deceleration.png"},
    };
    for (const auto& picture : pictures) {
        auto* option = page->findChild<QRadioButton*>(QString::fromUtf8(picture.option));
        ASSERT_NE(option, nullptr) << picture.option;
        pressButton(option, Qt::RightButton);
        runFor(200);
        QWidget* form = p->mainWindow.registry().existing(picture.form);
        ASSERT_NE(form, nullptr) << picture.option;
        ASSERT_TRUE(form->isVisible()) << picture.option;
        save(p->mainWindow.registry().subWindow(picture.form), QString::fromUtf8(picture.file));
    }
    save(&p->mainWindow, QStringLiteral("main_window_with_curves.png"));
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

TEST_F(ProgramE2E, ScreenshotsOfTheStartWindowEveryChildWindowAndTheBars)
{
    useVirtualTime();
    program->start();
    ASSERT_TRUE(runUntil([&] { return p->startWindow.isVisible(); }, 3000));
    runFor(300);
    saveScreen(&p->startWindow, QStringLiteral("start_window.png"));
    ASSERT_TRUE(runUntil([&] { return p->st.sw.Online && p->st.sw.ParamsLoaded; }, 5000))
        << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    runFor(500);
    saveScreen(&p->mainWindow, QStringLiteral("home.png"));

    // Every window alone, as its command shows it: the status display hidden but for the
    // windows shown beside it.
    QStringList names = program->forms().names();
    names.sort();
    for (const QString& name : names) {
        for (const QString& shown : p->frame.shownWindows())
            p->frame.setShown(shown, false);
        const bool besideHome = name == FormName::Schacht || name == FormName::Hilfe
                                || name == FormName::Programminfo;
        if (besideHome)
            p->frame.setShown(FormName::Statusanzeige, true);
        p->frame.setShown(name, true);
        if (name == FormName::Schacht) {
            auto* status = static_cast<Form_Statusanzeige*>(
                p->mainWindow.registry().existing(FormName::Statusanzeige));
            emit status->shaftRequested();
        }
        runFor(300);
        saveScreen(&p->mainWindow, QStringLiteral("window_") + name + QStringLiteral(".png"));
    }
    for (const QString& shown : p->frame.shownWindows())
        p->frame.setShown(shown, false);
    p->frame.setShown(FormName::Statusanzeige, true);

    // The four button bars at once.
    for (Ctl bar : {Ctl::ButtonBar2, Ctl::ButtonBar3, Ctl::ButtonBar4})
        p->frame.setVisible(bar, true);
    for (Ctl hidden : {Ctl::Command_average, Ctl::Command_Export, Ctl::Command_eta,
                       Ctl::Command_NeuanfordernAlle, Ctl::ProgressBar1})
        p->frame.setVisible(hidden, true);
    runFor(300);
    saveScreen(&p->mainWindow, QStringLiteral("bars.png"));
}

// The wizard pages 001 to 007 walked with "weiter": each control lies within its page, so
// nothing is clipped.
TEST_F(ProgramE2E, ScreenshotsOfTheWizardPages)
{
    useVirtualTime();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    ASSERT_TRUE(runUntil([&] { return p->frame.statusDisplayShown(); }, 3000));
    ASSERT_TRUE(p->mainWindow.runCommand(Ctl::Command_Wizard));
    const struct {
        const QString& form;
        const char* file;
        std::vector<const char*> before;   // clicked before the picture and "weiter"
    } pages[] = {
        {FormName::Wizzard_001, "wizard_001_welcome.png", {}},
        {FormName::Wizzard_001a, "wizard_001a_save.png", {"Command2"}},
        {FormName::Wizzard_002, "wizard_002_encoder.png", {"Check1", "Check2"}},
        {FormName::Wizzard_003, "wizard_003_calibration.png", {}},
        {FormName::Wizzard_004, "wizard_004_shaft.png", {"Check1", "Check2"}},
        {FormName::Wizzard_005, "wizard_005_motor.png", {}},
        {FormName::Wizzard_006, "wizard_006_speeds.png", {}},
        {FormName::Wizzard_007, "wizard_007_controller.png", {}},
    };
    for (const auto& page : pages) {
        runFor(200);
        auto* form = static_cast<WizardPage*>(p->mainWindow.registry().existing(page.form));
        ASSERT_NE(form, nullptr) << page.file;
        ASSERT_TRUE(form->isVisible()) << page.file;
        for (const char* name : page.before) {
            auto* b = form->findChild<QAbstractButton*>(QString::fromUtf8(name));
            ASSERT_NE(b, nullptr) << name;
            b->click();
        }
        runFor(100);
        const QRect inside = form->rect();
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(form) || w->objectName().isEmpty())
                continue;
            const QRect r(w->mapTo(form, QPoint(0, 0)), w->size());
            EXPECT_TRUE(inside.contains(r)) << page.file << ": " << w->objectName().toStdString()
                                            << " at " << r.x() << "," << r.y() << " "
                                            << r.width() << "x" << r.height();
            // A label wide enough for its text.
            if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && !l->text().isEmpty()) {
                EXPECT_GE(l->width(), l->sizeHint().width()) << page.file << ": "
                                                             << l->objectName().toStdString();
            }
        }
        save(p->mainWindow.registry().subWindow(page.form), QString::fromUtf8(page.file));
        if (page.form == FormName::Wizzard_004)
            saveScreen(&p->mainWindow, QStringLiteral("main_window_wizard.png"));
        if (page.form != FormName::Wizzard_007)
            form->forwardButton()->click();
    }
    static_cast<WizardPage*>(p->mainWindow.registry().existing(FormName::Wizzard_007))
        ->cancelButton()->click();
    EXPECT_TRUE(p->frame.statusDisplayShown());
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

TEST_F(ProgramE2E, ScreenshotOfTheEventLog)
{
    useVirtualTime();
    sim.setEventCount(12);
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    ASSERT_TRUE(runUntil([&] { return p->frame.statusDisplayShown(); }, 3000));
    ASSERT_TRUE(p->commands.run(Ctl::Command3));
    EventLogModel& log = program->eventLog().model();
    ASSERT_TRUE(runUntil([&] { return log.richTextVisible && !log.richText.isEmpty(); }, 6000))
        << log.label1.toStdString();
    runFor(200);
    save(p->mainWindow.registry().subWindow(FormName::Ereignislog), QStringLiteral("event_log.png"));
    save(&p->mainWindow, QStringLiteral("main_window_event_log.png"));
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

// The motor page with the picture of the stator-resistance measurement in front of it, and the
// efficiency page with two runs taken over and its result.
TEST_F(ProgramE2E, ScreenshotsOfTheStatorPictureAndTheEfficiencyPage)
{
    useVirtualTime();
    const LocaleScope locale = german();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    ASSERT_TRUE(p->mainWindow.runCommand(Ctl::Menü_Parameter_Motorparameter));
    runFor(200);
    QWidget* motor = p->mainWindow.registry().existing(FormName::Motorparameter);
    ASSERT_NE(motor, nullptr);
    auto* pictureButton = motor->findChild<QPushButton*>(QStringLiteral("Command_RS_Bild"));
    ASSERT_NE(pictureButton, nullptr);
    pictureButton->click();
    runFor(200);
    QWidget* picture = p->mainWindow.registry().existing(FormName::Statorwiderstand);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isVisible());
    save(p->mainWindow.registry().subWindow(FormName::Statorwiderstand),
         QStringLiteral("stator_resistance_picture.png"));
    save(&p->mainWindow, QStringLiteral("main_window_with_stator_picture.png"));
    ASSERT_TRUE(p->mainWindow.runCommand(Ctl::Command_Schließen));
    runFor(100);
    EXPECT_FALSE(picture->isVisible());

    EfficiencyPage& efficiency = program->pagesMotor().efficiency();
    efficiency.setLastTripMeans(QStringLiteral("7,2"), QStringLiteral("1"));
    efficiency.takeOverEmptyRun();
    efficiency.setPayload(400, true);
    efficiency.setLastTripMeans(QStringLiteral("1,5"), QStringLiteral("0,98"));
    efficiency.takeOverLoadedRun();
    efficiency.setLastTripMeans(QStringLiteral("5,9"), QStringLiteral("0,99"));
    p->frame.setShown(FormName::Statusanzeige, false);
    p->frame.setShown(FormName::Wirkungsgradbestimmung, true);
    runFor(200);
    QWidget* page = p->mainWindow.registry().existing(FormName::Wirkungsgradbestimmung);
    ASSERT_NE(page, nullptr);
    auto* result = page->findChild<QLineEdit*>(QStringLiteral("Text8"));
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->text().isEmpty());
    const QRect inside = page->rect();
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(page) || w->objectName().isEmpty())
            continue;
        const QRect r(w->mapTo(page, QPoint(0, 0)), w->size());
        EXPECT_TRUE(inside.contains(r)) << w->objectName().toStdString();
    }
    save(p->mainWindow.registry().subWindow(FormName::Wirkungsgradbestimmung),
         QStringLiteral("page_efficiency.png"));

    // In English: frames, labels and buttons follow, the window caption stays.
    const QString caption = page->windowTitle();
    program->texts().Konfig_Englisch();
    runFor(200);
    EXPECT_EQ(page->windowTitle().toStdString(), "Lorvex4  -  Wirkungsgradbestimmung");
    EXPECT_EQ(page->windowTitle(), caption);
    auto* copy = page->findChild<QPushButton*>(QStringLiteral("Command1"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), QStringLiteral("copy value"));
    expectInside(page, "page_efficiency_english.png");
    expectLabelsApart(page, "page_efficiency_english.png");
    save(p->mainWindow.registry().subWindow(FormName::Wirkungsgradbestimmung),
         QStringLiteral("page_efficiency_english.png"));
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

TEST_F(ProgramE2E, ScreenshotOfThePrinterDialog)
{
    useVirtualTime();
    FakePrintSystem printSystem;
    p->program.printouts().setPrintSystem(printSystem, printSystem);
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    ASSERT_TRUE(p->commands.run(Ctl::Menü_Datei_Drucker_einrichten));
    QWidget* form = p->mainWindow.registry().existing(FormName::Drucker);
    ASSERT_NE(form, nullptr);
    auto* list = form->findChild<QListWidget*>(QStringLiteral("List1"));
    ASSERT_NE(list, nullptr);
    list->setCurrentRow(1);
    runFor(300);
    EXPECT_TRUE(form->isVisible());
    save(p->mainWindow.registry().subWindow(FormName::Drucker), QStringLiteral("printer_dialog.png"));
    save(&p->mainWindow, QStringLiteral("main_window_with_printer_dialog.png"));
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

TEST_F(ProgramE2E, ScreenshotsOfTheTripGraphTableAndEvaluation)
{
    useVirtualTime();
    constexpr int Samples = 150;
    sim.setTripSamples(sim::scriptedTripSamples(Samples, 8000));
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    enterServiceMode();
    ASSERT_TRUE(runUntil([&] { return p->st.sw.TripSamplesAvailable == Samples; }, 4000));
    auto press = [&](const char* name) {
        auto* b = p->mainWindow.findChild<QToolButton*>(QString::fromUtf8(name));
        ASSERT_NE(b, nullptr) << name;
        b->click();
    };
    auto visible = [&](const QString& form) {
        QWidget* w = p->mainWindow.registry().existing(form);
        return w && w->isVisible();
    };

    press("Command5");
    ASSERT_TRUE(runUntil([&] { return visible(FormName::Fahrtaufzeichnung_Grafik); }, 15000))
        << boxTexts().toStdString();
    // The DC-link and motor-voltage curves too, and the read-out at the top speed.
    QWidget* graph = p->mainWindow.registry().existing(FormName::Fahrtaufzeichnung_Grafik);
    for (const char* box : {"Check8", "Check9"})
        graph->findChild<QAbstractButton*>(QString::fromUtf8(box))->click();
    ASSERT_TRUE(runUntil([&] { return visible(FormName::Fahrtaufzeichnung_Grafik); }, 2000));
    runFor(600);
    auto* curves = graph->findChild<TripPictureBox*>(QStringLiteral("Picture1"));
    ASSERT_NE(curves, nullptr);
    const QPointF at = curves->toPixels(Samples / 2, 0.5);
    QMouseEvent move(QEvent::MouseMove, at, curves->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(curves, &move);
    EXPECT_TRUE(curves->toolTip().contains(QStringLiteral("UZK:")));
    save(p->mainWindow.registry().subWindow(FormName::Fahrtaufzeichnung_Grafik),
         QStringLiteral("trip_graph.png"));
    save(&p->mainWindow, QStringLiteral("main_window_trip_graph.png"));

    QMouseEvent twice(QEvent::MouseButtonDblClick, at, curves->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(curves, &twice);
    ASSERT_TRUE(runUntil([&] { return visible(FormName::Fahrtaufzeichnung_Daten); }, 1000));
    runFor(200);
    save(p->mainWindow.registry().subWindow(FormName::Fahrtaufzeichnung_Daten),
         QStringLiteral("trip_table.png"));
    save(&p->mainWindow, QStringLiteral("main_window_trip_table.png"));

    press("Command_average");
    ASSERT_TRUE(runUntil([&] { return visible(FormName::Fahrtaufzeichnung_Auswertung); }, 1000));
    runFor(200);
    save(p->mainWindow.registry().subWindow(FormName::Fahrtaufzeichnung_Auswertung),
         QStringLiteral("trip_evaluation.png"));
    save(&p->mainWindow, QStringLiteral("main_window_trip_evaluation.png"));

    // The same windows in English. The menu sends the set with its new language byte; its
    // confirmation comes after the converter's next status record, and says so in English.
    ASSERT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
    p->mainWindow.findChild<QAction*>(QStringLiteral("Menü_Parameter_Sprache_Englisch"))->trigger();
    ASSERT_TRUE(runUntil([&] { return !reporter.boxes.isEmpty(); }, 8000));
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_TRUE(reporter.boxes[0].text.contains(QStringLiteral("Parameter correct received")))
        << boxTexts().toStdString();
    reporter.boxes.clear();
    runFor(300);
    save(p->mainWindow.registry().subWindow(FormName::Fahrtaufzeichnung_Auswertung),
         QStringLiteral("trip_evaluation_english.png"));
    save(p->mainWindow.registry().subWindow(FormName::Fahrtaufzeichnung_Grafik),
         QStringLiteral("trip_graph_english.png"));

    // The export of the table, then the recording settings from the home view.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(p->commands.run(Ctl::Command_Grafik_schliessen));
    ASSERT_TRUE(p->commands.invoke(Ctl::Command_Export));
    ASSERT_TRUE(runUntil([&] { return visible(FormName::Fahrtaufzeichnung_Export); }, 1000));
    runFor(200);
    save(p->mainWindow.registry().subWindow(FormName::Fahrtaufzeichnung_Export),
         QStringLiteral("trip_export.png"));
    save(&p->mainWindow, QStringLiteral("main_window_trip_export.png"));
    ASSERT_TRUE(p->commands.run(Ctl::Command_Grafik_schliessen));
    ASSERT_TRUE(p->commands.run(Ctl::Command_Grafik_schliessen));
    p->program.trip().settings().setCheck1(true);
    ASSERT_TRUE(p->commands.run(Ctl::Menü_Fahrtaufzeichnung));
    ASSERT_TRUE(runUntil([&] { return visible(FormName::Fahrtaufzeichnung_Einstellungen); }, 1000));
    runFor(200);
    save(p->mainWindow.registry().subWindow(FormName::Fahrtaufzeichnung_Einstellungen),
         QStringLiteral("trip_recording_settings.png"));
    save(&p->mainWindow, QStringLiteral("main_window_trip_recording_settings.png"));
    EXPECT_TRUE(reporter.boxes.isEmpty()) << boxTexts().toStdString();
}

TEST_F(ProgramE2E, ScreenshotsOfTheMainWindowInBothLanguages)
{
    useVirtualTime();
    program->start();
    ASSERT_TRUE(runUntil([&] { return p->st.sw.Online && p->st.sw.ParamsLoaded; }, 5000))
        << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    runFor(300);
    save(&p->mainWindow, QStringLiteral("main_window_german.png"));

    // English from the menu; the menus opened so their entries show.
    auto* english = p->mainWindow.findChild<QAction*>(QStringLiteral("Menü_Parameter_Sprache_Englisch"));
    ASSERT_NE(english, nullptr);
    english->trigger();
    runFor(300);
    EXPECT_EQ(p->mainWindow.findChild<QAction*>(QStringLiteral("Menü_Datei"))->text(),
              QStringLiteral("&File    "));
    save(&p->mainWindow, QStringLiteral("main_window_english.png"));
    auto* options = p->mainWindow.findChild<QMenu*>(QStringLiteral("Menü_Optionen"));
    ASSERT_NE(options, nullptr);
    options->popup(p->mainWindow.mapToGlobal(QPoint(200, 20)));
    runFor(300);
    save(options, QStringLiteral("menu_options_english.png"));
    options->hide();
}

// The program as the technician has it, with its real boxes.
class ProgramWithRealBoxes : public ProgramE2E {
protected:
    Reporter& programReporter() override { return realBoxes; }
    MessageBoxReporter realBoxes;
};

TEST_F(ProgramWithRealBoxes, ScreenshotOfABoxFromThePollingBesideTheLiveWindows)
{
    useVirtualTime();
    realBoxes.setParent(&p->mainWindow);
    // The converter under a stable device name, as a USB adapter's: a pty made again after the
    // unplug may get another number.
    const QString device = dir.filePath(QStringLiteral("ttyUSB0"));
    sim.unplug();
    sim.setDeviceLink(device);
    sim.replug();
    comEnv.reset();
    comEnv.emplace(1, device);
    ASSERT_TRUE(startAndWaitOnline());
    ASSERT_TRUE(waitForMainWindow());

    // The cable is pulled for a moment: the failed poll says so in a box, which nobody clicks.
    sim.unplug();
    ASSERT_TRUE(runUntil([&] { return !realBoxes.onScreen().isEmpty(); }, 7000));
    runFor(300);

    // The box stands beside the windows, holding nothing, while the link tries again under it.
    ASSERT_EQ(realBoxes.onScreen().size(), 1);
    EXPECT_EQ(realBoxes.onScreen()[0].title, QStringLiteral("COM1"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    saveScreen(&p->mainWindow, QStringLiteral("box_beside_the_live_windows.png"));
    const QPointer<QMessageBox> box = p->mainWindow.findChild<QMessageBox*>(QStringLiteral("notice"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());
    save(box, QStringLiteral("box_from_the_polling.png"));

    // Put back: the converter answers and is polled again, and the box that said the device
    // gone has closed.
    sim.replug();
    const int polls = int(sim.commands().count(QStringLiteral("AZ?")));
    ASSERT_TRUE(runUntil([&] {
        return p->st.sw.Online && sim.commands().count(QStringLiteral("AZ?")) >= polls + 4;
    }, 14000));
    EXPECT_TRUE(realBoxes.onScreen().isEmpty());
    EXPECT_TRUE(box.isNull() || !box->isVisible());
}

// Looks at the next box that waits for its answer: a picture of the screen, its frame, then
// its first button.
void shootNextBox(const QString& file, QRect* frame)
{
    whenModalOpen<QMessageBox>([file, frame](QMessageBox* box) {
        // Time for a window manager to frame it (none frames it offscreen).
        const int frameMs = QGuiApplication::platformName() == QLatin1String("offscreen") ? 0 : 400;
        QTimer::singleShot(frameMs, box, [box, file, frame] {
            *frame = box->frameGeometry();
            saveScreen(box, file);
            box->buttons().first()->click();
        });
    }, 20);
}

// Boxes with long titles, at start over the start window and later over the main window: the
// whole title fits the box, which stands centred over its window.
TEST_F(ProgramWithRealBoxes, ScreenshotsOfBoxesWithLongTitlesAtStartAndLater)
{
    useVirtualTime();
    realBoxes.setParent(&p->mainWindow);
    realBoxes.setStartWindow(&p->startWindow);
    program->start();
    ASSERT_TRUE(runUntil([&] { return p->startWindow.isVisible(); }, 2000));
    runFor(300);
    const struct {
        const char* title;
        const char* file;
        QWidget* over;
    } boxes[] = {
        {"Modul Start", "box_at_start.png", &p->startWindow},
        {"Modul Parameter aktualisieren", "box_long_title.png", &p->mainWindow},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.title);
        if (b.over == &p->mainWindow) {
            ASSERT_TRUE(waitForMainWindow());
        }
        QRect frame;
        shootNextBox(QString::fromUtf8(b.file), &frame);
        realBoxes.show(QStringLiteral("Parametersatz senden\r\n8012\r\nx"), QString::fromUtf8(b.title),
                       MsgButtons::OkCancel);
        EXPECT_GE(frame.width(), boxWidthForTitle(QString::fromUtf8(b.title)));
        // Frames of a window manager may differ by a few pixels.
        const QPoint off = frame.center() - b.over->frameGeometry().center();
        EXPECT_LE(off.manhattanLength(), 12) << off.x() << "," << off.y();
    }
}

}

namespace {

// The notes of the automatic recording: the pause's on the status display's message line, with
// the count of trips not kept and the last interruption beside it, and the modem window's
// caption while it keeps trips from being recorded.
TEST_F(ProgramE2E, ScreenshotsOfTheRecordingsNotes)
{
    setAutomaticRecording(1, 1);
    useVirtualTime();
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(runUntil([&] { return p->frame.statusDisplayShown() && !p->st.sw.StartupInProgress; }, 8000));
    ASSERT_TRUE(p->commands.run(Ctl::Command_Pause));
    runFor(1000);
    QWidget* status = p->mainWindow.registry().subWindow(FormName::Statusanzeige);
    save(status, QStringLiteral("status_display_paused.png"));

    p->program.trip().notKept().notKept(tripSuperseded());
    // The gap a span left, as the recording notes it once the span's last trip is kept.
    const QDateTime now = p->ctx.clock.now();
    p->program.trip().clients().mainWindow->setStandingNote(
        StandingNote::Interruption, QStringLiteral("Aufzeichnungslücke %1 - %2")
                                        .arg(now.addSecs(-12).toString(QStringLiteral("HH:mm:ss")),
                                             now.toString(QStringLiteral("HH:mm:ss"))));
    runFor(1000);
    save(status, QStringLiteral("status_display_three_notes.png"));
    saveScreen(&p->mainWindow, QStringLiteral("main_window_three_notes.png"));
    // The pause over, the count of trips not kept; once a trip is kept, the gap in the recording.
    ASSERT_TRUE(p->commands.run(Ctl::Command_Pause));
    runFor(1000);
    save(status, QStringLiteral("status_display_trip_not_kept.png"));
    p->program.trip().notKept().kept();
    runFor(1000);
    save(status, QStringLiteral("status_display_recording_gap.png"));

    ASSERT_TRUE(p->commands.run(Ctl::Command8));
    runFor(1000);
    QWidget* modem = p->mainWindow.registry().subWindow(FormName::Terminalfenster_minimiert);
    EXPECT_TRUE(modem->windowTitle().endsWith(QStringLiteral("Fahrten werden nicht aufgezeichnet !")))
        << modem->windowTitle().toStdString();
    save(modem, QStringLiteral("modem_window_not_recording.png"));
    saveScreen(&p->mainWindow, QStringLiteral("main_window_modem_not_recording.png"));
    p->modem.closeOpenWindow();
    runFor(2000);
}

}  // namespace
