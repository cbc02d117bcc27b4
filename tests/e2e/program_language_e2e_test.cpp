// The language against the simulator: started with English in the settings file and in the
// converter's set, the windows (the trip windows among them) show English; the language menu
// switches back and forth, and each switch reaches the converter in byte 193 of a confirmed
// write.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QToolButton>

#include "program_fixture.h"
#include "sim_records.h"
#include "texts/ui/text_applier.h"

namespace {

// Offset of the language code in the converter's parameter image. The write frame is checked 4
// bytes further in, so there the code sits at 4 + 193 = 197.
constexpr int LanguageByte = 193;

// Rebuilds the program over a settings file it has just written, and reads the language back from
// three places: the settings file, the simulator's image and the texts the windows show.
class ProgramLanguageE2E : public ProgramE2E {
protected:
    // The program made again with `language` in settings byte 9.
    void remakeWithSettingsLanguage(std::uint8_t language)
    {
        // p is built from *program, so it is dropped before the program it was made from.
        p.reset();
        program.reset();
        // A 255-byte file: the 9-character header fills bytes 0 to 8, byte 9 holds the language,
        // and every other byte stays zero.
        QByteArray bytes(255, '\0');
        bytes.replace(0, 9, "41QMT4001");
        bytes[9] = char(language);
        QFile f(settingsPath());
        // A failed ASSERT in this void helper returns only from the helper, so the test carries on
        // and the failure surfaces again in its later checks.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        program = std::make_unique<Program>(reporter, settingsPath());
        p = std::make_unique<ProgramParts>(*program);
        // The end hook is set again on the new program object, so ended keeps counting its ends.
        program->onEnd = [this] { ++ended; };
    }
    void converterLanguage(std::uint8_t language)
    {
        QByteArray image = sim.image();
        image[LanguageByte] = char(language);
        // The check byte is recomputed after the language byte changes, so the simulator still
        // holds a consistent image.
        sim::fixImageCheckByte(image);
        sim.setImage(image);
    }
    QString settingsPath() const { return dir.filePath(QStringLiteral("korqmt4.ini")); }
    std::uint8_t settingsLanguage() const
    {
        QFile f(settingsPath());
        // 0xFF stands for an unreadable file; the tests only expect 0, 1 or 2, so a missing file
        // fails every comparison.
        return f.open(QIODevice::ReadOnly) ? std::uint8_t(f.readAll().at(9)) : 0xFF;
    }
    QAction* action(const char* name)
    {
        return p->mainWindow.findChild<QAction*>(QString::fromUtf8(name));
    }
    QString tip(const char* name)
    {
        // The main window's own control, not one of a child window's.
        auto* w = qobject_cast<QWidget*>(TextApplier::findControl(&p->mainWindow, QString::fromUtf8(name)));
        return w ? w->toolTip() : QStringLiteral("<none>");
    }
    QString statusFrame(const char* name)
    {
        // existing() only finds a status window that is already there, whereas caption and
        // frameTitle go through form(), which may create the window on first use.
        QWidget* status = p->mainWindow.registry().existing(FormName::Statusanzeige);
        auto* f = status ? status->findChild<QGroupBox*>(QString::fromUtf8(name)) : nullptr;
        return f ? f->title() : QStringLiteral("<none>");
    }
    // A child window's caption and a frame's caption; a window created on first use takes the
    // texts of the language applied last.
    QString caption(const QString& form)
    {
        QWidget* w = p->mainWindow.registry().form(form);
        return w ? w->windowTitle() : QStringLiteral("<none>");
    }
    QString frameTitle(const QString& form, const char* name)
    {
        QWidget* w = p->mainWindow.registry().form(form);
        auto* f = w ? w->findChild<QGroupBox*>(QString::fromUtf8(name)) : nullptr;
        return f ? f->title() : QStringLiteral("<none>");
    }
    QString statusCaption()
    {
        // The status caption is read from the MDI sub-window that frames the status form, not from
        // the form itself.
        QMdiSubWindow* sub = p->mainWindow.registry().subWindow(FormName::Statusanzeige);
        return sub ? sub->windowTitle() : QStringLiteral("<none>");
    }
    int boxesWith(const QString& text) const
    {
        // Counts every reported box with exactly this text. Counts taken before and after a switch
        // keep an earlier identical confirmation from satisfying the wait.
        int n = 0;
        for (const ReportedBox& b : reporter.boxes)
            n += b.text == text;
        return n;
    }
    // A switch through the menu: the write goes out with the new byte 193 and is confirmed.
    void switchAndExpectWrite(const char* menuEntry, std::uint8_t language, const QString& confirmation)
    {
        // Baselines taken before the trigger: stored writes, confirmation boxes and "AP?" reads.
        // Each wait below then looks only for new ones.
        const int stored = sim.storedWriteCount();
        const int confirmed = boxesWith(confirmation);
        const int reads = sim.commands().count("AP?");
        action(menuEntry)->trigger();
        // Checked right after trigger(), before any event loop runs: the code, the changed flag
        // and the settings file's byte 9 are all updated by the menu action itself.
        EXPECT_EQ(p->st.sw.LanguageCode, language);
        EXPECT_TRUE(p->st.sw.ParamSetChanged);
        EXPECT_EQ(settingsLanguage(), language);
        // Waits up to 10 s for the simulator to store a new write; on timeout the command trace
        // and the box texts are printed.
        ASSERT_TRUE(runUntil([&] { return sim.storedWriteCount() > stored; }, 10000))
            << sim.commands().join(' ').toStdString() << boxTexts().toStdString();
        // The language is checked both in the image the simulator stored and in the raw frame of
        // the last write.
        EXPECT_EQ(std::uint8_t(sim.image().at(LanguageByte)), language);
        EXPECT_EQ(std::uint8_t(sim.lastWriteFrame().at(4 + LanguageByte)), language);
        ASSERT_TRUE(runUntil([&] { return boxesWith(confirmation) > confirmed; }, 10000))
            << boxTexts().toStdString();
        // The set read back after the confirmation keeps the language.
        ASSERT_TRUE(runUntil([&] { return sim.commands().count("AP?") > reads && !p->st.req.ReadParamsRequest; }, 10000));
        // Gives the program 200 ms after the read-back before the code is checked once more.
        runFor(200);
        EXPECT_EQ(p->st.sw.LanguageCode, language);
    }
    void expectEnglish()
    {
        EXPECT_EQ(p->mainWindow.windowTitle(), QStringLiteral("Lorvex4"));
        // The trailing spaces are part of the expected English menu text.
        EXPECT_EQ(action("Menü_Datei")->text(), QStringLiteral("&File    "));
        EXPECT_EQ(action("Menü_Optionen_Modemverbindung")->text(), QStringLiteral("MODEM"));
        EXPECT_EQ(action("Menü_Hilfe")->text(), QStringLiteral("&Help"));
        EXPECT_TRUE(action("Menü_Parameter_Sprache_Englisch")->isChecked());
        EXPECT_FALSE(action("Menü_Parameter_Sprache_Deutsch")->isChecked());
        EXPECT_EQ(tip("Command_EXIT"), QStringLiteral(" End Programm "));
        EXPECT_EQ(tip("Command_AP"), QStringLiteral(" general settings "));
        EXPECT_EQ(tip("Command14"), QStringLiteral(" Open Drive-Image  "));
        EXPECT_EQ(tip("Command13"), QStringLiteral(" close "));
        EXPECT_EQ(tip("Text_Blinklicht"), QStringLiteral(" Serial Port "));
        // The Wizard button is disabled while English is shown and enabled under German.
        EXPECT_FALSE(p->mainWindow.findChild<QToolButton*>(QStringLiteral("Command_Wizard"))->isEnabled());
        EXPECT_EQ(statusCaption(), QStringLiteral("Lorvex4 - Status Panel"));
        EXPECT_EQ(statusFrame("Frame24"), QStringLiteral("Serial Number"));
        EXPECT_EQ(statusFrame("Frame12"), QStringLiteral("System Condition:"));
        EXPECT_EQ(caption(FormName::Fahrtaufzeichnung_Grafik), QStringLiteral("Lorvex4 - Drive Record - Image"));
        EXPECT_EQ(caption(FormName::Fahrtaufzeichnung_Daten), QStringLiteral("Lorvex4 - drive record - data"));
        EXPECT_EQ(frameTitle(FormName::Fahrtaufzeichnung_Auswertung, "Frame1"),
                  QStringLiteral("Average Values during constant Drive:"));
        EXPECT_EQ(caption(FormName::Schnittstelle), QStringLiteral("Lorvex4 - serial port"));
    }
    void expectGerman()
    {
        EXPECT_EQ(action("Menü_Datei")->text(), QStringLiteral("&Datei"));
        EXPECT_EQ(action("Menü_Optionen_Modemverbindung")->text(), QStringLiteral("&Modemverbindung"));
        EXPECT_TRUE(action("Menü_Parameter_Sprache_Deutsch")->isChecked());
        EXPECT_FALSE(action("Menü_Parameter_Sprache_Englisch")->isChecked());
        EXPECT_EQ(tip("Command_EXIT"), QStringLiteral(" Programm beenden "));
        EXPECT_EQ(tip("Command14"), QStringLiteral(" gespeicherte Grafik anzeigen "));
        EXPECT_EQ(tip("Text_Blinklicht"), QStringLiteral(" Serielle Schnittstelle "));
        EXPECT_TRUE(p->mainWindow.findChild<QToolButton*>(QStringLiteral("Command_Wizard"))->isEnabled());
        EXPECT_EQ(statusCaption(), QStringLiteral("Lorvex4 - Statusanzeige"));
        EXPECT_EQ(statusFrame("Frame24"), QStringLiteral("Seriennummer"));
        EXPECT_EQ(caption(FormName::Fahrtaufzeichnung_Grafik), QStringLiteral("Lorvex4 - Fahrtaufzeichnung - Grafik"));
        EXPECT_EQ(frameTitle(FormName::Fahrtaufzeichnung_Auswertung, "Frame1"),
                  QStringLiteral("Durchschnittswerte bei Konstantfahrt:"));
    }
};

TEST_F(ProgramLanguageE2E, StartedInEnglishTheMenuSwitchesAndTheConverterReceivesTheLanguage)
{
    // The settings file and the converter both say 1, so neither source contradicts English.
    remakeWithSettingsLanguage(1);
    useVirtualTime();
    converterLanguage(1);
    ASSERT_TRUE(startAndWaitOnline()) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    // Waits for at least one "AY?" command and then 300 ms more, so the texts are checked only
    // after this traffic.
    ASSERT_TRUE(runUntil([&] { return sim.commands().count("AY?") >= 1; }, 4000));
    runFor(300);
    EXPECT_EQ(p->st.sw.LanguageCode, 1);
    expectEnglish();
    // The run-time texts follow: the parameter field's text.
    EXPECT_EQ(p->frame.field(Fld::Text_Option1).text, QStringLiteral("parameter"));

    // The confirmation box text is in the language just chosen: German after this switch, English
    // after the next.
    switchAndExpectWrite("Menü_Parameter_Sprache_Deutsch", 0,
                         QStringLiteral("Parametersatz erfolgreich übertragen !"));
    expectGerman();
    EXPECT_EQ(p->frame.field(Fld::Text_Option1).text, QStringLiteral("Parameter"));

    switchAndExpectWrite("Menü_Parameter_Sprache_Englisch", 1,
                         QStringLiteral("Parameter correct received !"));
    expectEnglish();
    // Neither switch raised a box titled "Modul Sprache".
    for (const ReportedBox& b : reporter.boxes)
        EXPECT_NE(b.title, QStringLiteral("Modul Sprache")) << b.text.toStdString();
}

// The settings file says 1 and the converter says 0, so the shown language tells which source was
// used at each moment.
TEST_F(ProgramLanguageE2E, TheConvertersLanguageWinsOverTheSettingsFileWhenTheSetArrives)
{
    remakeWithSettingsLanguage(1);
    useVirtualTime();
    converterLanguage(0);
    // start() is used instead of startAndWaitOnline, so the texts can be checked before the
    // converter's set is read.
    program->start();
    // Before the set arrives: the language of the settings file.
    EXPECT_EQ(p->st.sw.LanguageCode, 1);
    EXPECT_EQ(action("Menü_Datei")->text(), QStringLiteral("&File    "));
    ASSERT_TRUE(runUntil([&] { return p->st.sw.ParamsLoaded; }, 5000)) << boxTexts().toStdString();
    // Once the set is loaded, the converter's 0 replaces the 1 from the settings file and the menu
    // turns German.
    EXPECT_EQ(p->st.sw.LanguageCode, 0);
    EXPECT_EQ(action("Menü_Datei")->text(), QStringLiteral("&Datei"));
    // The settings file keeps its choice.
    EXPECT_EQ(settingsLanguage(), 1);
}

// A language code other than 0 or 1, in the settings file and in the converter's set: German
// everywhere, the tick on "Deutsch" and none on "Englisch", before the set arrives and after;
// the code itself is kept.
TEST_F(ProgramLanguageE2E, AnUnknownLanguageCodeShowsGermanAndTicksDeutsch)
{
    // Codes 2 and 7 differ, so the kept code shows its source: 2 before the set arrives, 7 after.
    remakeWithSettingsLanguage(2);
    converterLanguage(7);
    useVirtualTime();
    program->start();
    // The unknown code is stored as it is, while the menu ticks Deutsch.
    EXPECT_EQ(p->st.sw.LanguageCode, 2);
    EXPECT_TRUE(action("Menü_Parameter_Sprache_Deutsch")->isChecked());
    EXPECT_FALSE(action("Menü_Parameter_Sprache_Englisch")->isChecked());
    ASSERT_TRUE(runUntil([&] { return p->st.sw.ParamsLoaded; }, 5000)) << boxTexts().toStdString();
    ASSERT_TRUE(waitForMainWindow());
    runFor(300);
    // The converter's 7 replaces the settings file's 2 once the set is loaded, and the windows
    // still show German.
    EXPECT_EQ(p->st.sw.LanguageCode, 7);
    expectGerman();
    // The settings file keeps 2 even after the converter's 7 arrives.
    EXPECT_EQ(settingsLanguage(), 2);
}

}
