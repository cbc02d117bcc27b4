// The labels and frames of the installation, calibration and travel-curve pages carry their
// design names, by which the language texts find them: each name is on a control of that page
// showing its design caption.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>

#include "pages/page_test_support.h"
#include "pages_travel/ui/form_anlagenparameter.h"
#include "pages_travel/ui/form_fahrparameter.h"
#include "pages_travel/ui/form_streckeneichung.h"

namespace {
// Pairs a design object name with the caption or title expected on that control.
struct Named {
    const char* name;
    const char* text;
};

// Looks each label up by object name and demands exactly one match, since a duplicate name would
// make the lookup ambiguous. Captions repeat across names, so only the name identifies a label.
void expectLabels(QWidget& page, std::initializer_list<Named> labels)
{
    for (const Named& l : labels) {
        const QList<QLabel*> found = page.findChildren<QLabel*>(QString::fromUtf8(l.name));
        // A failed ASSERT ends this helper, not the whole test. The message names the page and the
        // label.
        ASSERT_EQ(found.size(), 1) << page.objectName().toStdString() << " " << l.name;
        EXPECT_EQ(found[0]->text(), QString::fromUtf8(l.text)) << l.name;
    }
}

// Frames are looked up with findChild, so only the first control of that name is checked against
// its title.
void expectFrames(QWidget& page, std::initializer_list<Named> frames)
{
    for (const Named& f : frames) {
        auto* frame = page.findChild<QGroupBox*>(QString::fromUtf8(f.name));
        ASSERT_NE(frame, nullptr) << page.objectName().toStdString() << " " << f.name;
        EXPECT_EQ(frame->title(), QString::fromUtf8(f.text)) << f.name;
    }
}

// The pages below are built but never loaded, so every caption checked is the design one.
struct TravelPageNames : ::testing::Test {
    ParameterRig rig;
};
}

TEST_F(TravelPageNames, InstallationPage)
{
    Form_Anlagenparameter page{rig.sink, rig.reporter};
    // Captions repeat on different names: "min." on Label3, Label38 and Label39, "[mm]" on Label14
    // and Label22, and "[cm]" three times. This is why each check goes by name.
    expectLabels(page, {{"Label1", "Impulse / Umdrehung:"}, {"Label2", "[  ]"},
                        {"Label5", "Bremsweg v3:"},         {"Label6", "[cm]"},
                        {"Label9", "Bremsweg v1:"},         {"Label11", "Halteweg v0:"},
                        {"Label13", "Türzone (Korrektur):"}, {"Label14", "[mm]"},
                        {"Label15", "Freigabe Tür:"},       {"Label16", "[cm/s]"},
                        {"Label19", "Signalwechselzeit:"},  {"Label21", "Haltetoleranz:"},
                        {"Label22", "[mm]"},                {"Label27", "J Motor / Antrieb:"},
                        {"Label28", "[kgm²]"},              {"Label3", "min."},
                        {"Label38", "min."},                {"Label39", "min."},
                        {"Label4", "[cm]"},                 {"Label29", "[cm]"}});
    expectFrames(page, {{"Frame1", "Drehzahlgeber-Impulse"}, {"Frame3", "Wege im Schacht"},
                        {"Frame4", "Drehzahlgeber-Spuren"},
                        {"Frame5", "Drehmoment-Vorausberechnung"}});
}

TEST_F(TravelPageNames, CalibrationPage)
{
    Form_Streckeneichung page{rig.sink, rig.reporter};
    // Label11 and Label13 keep their inner spacing, because texts are compared exactly.
    expectLabels(page, {{"Label9", "Durchm. Treibsch.:"},   {"Label10", "[mm]"},
                        {"Label11", "ü - Getriebe:       1:ü"}, {"Label12", "[ ü ]"},
                        {"Label13", "ü - Aufhängung: 1:ü"}, {"Label14", "[ ü ]"},
                        {"Label1", "Motordrehzahl:"},       {"Label_Motordrehzahl", "[1/min.]"},
                        {"Label3", "Kabinengeschw.:"},      {"Label4", "[cm/s]"},
                        {"Label7", "Lernfahrt:"},           {"Label8", "[mm]"},
                        {"Label5", "Impulse der letzten Fahrt:"}});
    expectFrames(page, {{"Frame2", "Eichmodus 1"}, {"Frame3", "Eichmodus 2"},
                        {"Frame4", "Eichmodus 3"}});
}

TEST_F(TravelPageNames, TravelCurvePage)
{
    Form_Fahrparameter page{rig.sink, rig.reporter};
    // "Verrundung" and "[%]" each appear under two names, and so do "v3" and "v1".
    expectLabels(page, {{"Label1", "Geschw. v3"},   {"Label2", "[cm/s]"},
                        {"Label5", "Geschw. v1"},   {"Label7", "v - Start"},
                        {"Label9", "v0"},           {"Label11", "Verz. v0:"},
                        {"Label12", "[cm/s²]"},     {"Label14", "vN"},
                        {"Label16", "vR"},          {"Label18", "Beschl. v3"},
                        {"Label22", "Beschl. v1"},  {"Label24", "Startbeschl."},
                        {"Label26", "Verrundung"},  {"Label27", "[%]"},
                        {"Label28", "Verrundung"},  {"Label37", "[%]"},
                        {"Label29", "Verz. v3"},    {"Label33", "Verz. v1"},
                        {"Label35", "t - Startrampe"}, {"Label36", "[ms]"},
                        {"Label13", "v3"},          {"Label39", "v1"},
                        {"Label42", "v3"},          {"Label44", "v1"}});
    // Frame9's title carries its unit while Frame10's has none; both are checked character for
    // character.
    expectFrames(page, {{"Frame1", "Beschleunigungskurve"}, {"Frame2", "Verzögerungskurve"},
                        {"Frame9", "vorhandene Bremswege [cm]"}, {"Frame10", "Mindestbremswege"}});
}
