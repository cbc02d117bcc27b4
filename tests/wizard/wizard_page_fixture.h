/*
 * Builds one wired-up wizard for each page test and gives short ways to drive it. SetUp connects
 * the parameter module's clients to a blink counter and to the wizard's save result, registers the
 * wizard forms and makes the frame's shown state drive the registry. It then marks the program
 * online with polling on, checks that all eight pages exist and loads the fixture set. A test
 * calls enter or enterOn to start the flow, reaches controls through page, pair and child, and
 * reads the live working copy through copies.
 */
#pragma once
// What the wizard page tests share: the parameters and wizard modules with their pages in a
// registry over an MDI area, the converter's set loaded, and helpers to enter the wizard, reach
// a page's controls and read the working copy.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "common/frame_model.h"
#include "common/frame_names.h"
#include "common/ui/form_registry.h"
#include "pages/page_test_support.h"
#include "parameters/ui/parameters_module.h"
#include "sim_records.h"
#include "wizard/ui/wizard_module.h"
#include "wizard/ui/wizard_page.h"

// Form names used as keys for page, pair, child and shown, in the order the wizard steps through
// them.
inline const QString Page001 = FormName::Wizzard_001;
inline const QString Page001a = FormName::Wizzard_001a;
inline const QString Page002 = FormName::Wizzard_002;
inline const QString Page003 = FormName::Wizzard_003;
inline const QString Page004 = FormName::Wizzard_004;
inline const QString Page005 = FormName::Wizzard_005;
inline const QString Page006 = FormName::Wizzard_006;
inline const QString Page007 = FormName::Wizzard_007;
// The three refusal texts differ only in the blank before "!" and the pulse prefix, and the tests
// compare them exactly.
inline const QString Standard = QStringLiteral("Eingabe nicht im gültigen Zahlenbereich !");
inline const QString NoBlank = QStringLiteral("Eingabe nicht im gültigen Zahlenbereich!");
inline const QString Pulses = QStringLiteral("Imp./Umdrehung  ->  Eingabe nicht im gültigen Zahlenbereich!");

// Counts every setBlinking call whatever its argument; load resets it, so a test sees only the
// blinks it caused itself.
struct CountingBlink : ParameterBlink {
    int calls = 0;
    void setBlinking(bool) override { ++calls; }
};

// The converter's set with a few values that show the special cases.
inline QByteArray fixtureImage(int tracks, int mode)
{
    // A value of 1234 at offset 24 shows as 123,4 in the page-004 box, which exercises a decimal
    // that the bar cannot hold.
    QByteArray img = sim::defaultParameterImage();
    sim::putU16(img, 24, 1234);   // braking distance v1, not a whole cm
    img[191] = char(tracks);
    img[192] = char(mode);
    // The bytes change after the default image was built, so the check byte is computed again
    // before load asserts that the set was accepted.
    sim::fixImageCheckByte(img);
    return img;
}

// Members are built in declaration order, and each takes references to the ones above it
// (reporter, ctx, frame, parameters, area), so reordering them would hand over unbuilt objects.
struct WizardPagesTest : ::testing::Test {
    LocaleScope locale = german();
    RecordingReporter reporter;
    AppContext ctx{reporter};
    FrameModel frame;
    ParametersModule parameters{ctx, frame};
    WizardModule wizard{ctx, frame, parameters};
    QMdiArea area;
    FormRegistry forms{&area};
    CountingBlink blink;
    ProgramState& st = ctx.state;

    void SetUp() override
    {
        parameters.clients().blink = &blink;
        parameters.clients().saveResult = &wizard.saveResult();
        wizard.registerForms(forms);
        // Without this hook, frame.setShown would change only the frame's record, and the
        // registered page widgets would never show or hide.
        frame.windowChanged = [this](const QString& f) { forms.setShown(f, frame.isShown(f)); };
        frame.arrangeByServiceMode(0);
        frame.setShown(FormName::Statusanzeige, true);
        st.sw.Online = true;
        st.sw.setPollingActive(true);
        for (const QString& p : {Page001, Page001a, Page002, Page003, Page004, Page005, Page006,
                                 Page007})
            ASSERT_NE(forms.form(p), nullptr);
        // The default set has 0 encoder tracks and mode 3, the cases that the entry test checks.
        load(fixtureImage(0, 3));
    }
    void load(const QByteArray& image)
    {
        parameters.set().Parameter_einlesen(QByteArray("@P") + image);
        ASSERT_TRUE(parameters.set().lastLoadAccepted());
        blink.calls = 0;
    }
    void enter()
    {
        wizard.flow().start();
        ASSERT_TRUE(wizard.flow().running()) << reporter.boxes.size();
    }
    // The wizard entered and `page` shown as the page order would.
    void enterOn(const QString& page)
    {
        enter();
        // Jumps straight to a page through the frame without clicking the step buttons, so no
        // page's forward check runs on the way.
        frame.setShown(Page001, false);
        frame.setShown(page, true);
    }
    WizardPage* page(const QString& form) { return wizard.page(form); }
    ValuePair& pair(const QString& form, Var copy) { return page(form)->families()->pair(copy); }
    template <typename T>
    T* child(const QString& form, const char* name)
    {
        // Throws rather than returning null, so a misspelt object name fails the test as an
        // exception instead of crashing on a null pointer.
        T* w = page(form)->findChild<T*>(QString::fromUtf8(name));
        if (!w)
            throw std::logic_error(name);
        return w;
    }
    bool shown(const QString& form) const { return frame.isShown(form); }
    // A reference into the flow, so it reflects edits made after the call.
    const WizardCopies& copies() { return wizard.flow().copies(); }
};
