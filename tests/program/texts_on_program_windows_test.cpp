// The language tables against the program's own windows: every row finds its control and
// property, each table shows on the real widgets (also where a window draws from a model), the
// captions of the parameter pages' rows and the main window's buttons and menus have their rows,
// and the three sources of the language: settings byte 9 at start, image byte 193 at every decode,
// the language menu.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

#include "common/frame_names.h"
#include "pages/ui/page_form.h"
#include "built_program.h"
#include "program/ui/program.h"
#include "sim_records.h"
#include "support/recording_reporter.h"
#include "support/sim_fixture.h"
#include "texts/language_table.h"

namespace {

using sim::defaultParameterImage;
using sim::fixImageCheckByte;
using sim::paramReadReply;

QString str(const char16_t* s) { return QString::fromUtf16(s); }

void collect(QObject* parent, const QString& name, QList<QObject*>& found)
{
    for (QObject* child : parent->children()) {
        if (qobject_cast<QMdiArea*>(child))
            continue;
        if (child->objectName() == name)
            found << child;
        collect(child, name, found);
    }
}

// Every object of the window with that name; a menu and its own action count once.
int candidates(QWidget* window, const QString& name)
{
    QList<QObject*> found;
    collect(window, name, found);
    int n = 0;
    for (QObject* o : found) {
        auto* menu = qobject_cast<QMenu*>(o);
        if (menu && found.contains(menu->menuAction()))
            continue;
        ++n;
    }
    return n;
}

QByteArray settingsWithLanguage(std::uint8_t language)
{
    QByteArray bytes(255, '\0');
    bytes.replace(0, 9, "41QMT4001");
    bytes[9] = char(language);
    return bytes;
}

class ProgramTexts : public BuiltProgram {
protected:
    void SetUp() override { makeProgram(0); }

    void makeProgram(std::uint8_t language)
    {
        program.reset();
        ASSERT_TRUE(dir.isValid());
        QFile f(settingsPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(settingsWithLanguage(language));
        f.close();
        buildProgram();
    }

    QWidget* window(const TextRow& r) { return program->texts().window(str(r.window)); }
    QVariant shown(const TextRow& r)
    {
        QWidget* w = window(r);
        const QString control = str(r.control);
        QObject* o = control.isEmpty() ? w : TextApplier::findControl(w, control);
        return o ? TextApplier::readFrom(o, control.isEmpty(), r.property) : QVariant();
    }
    // Every row of the table whose window the program has shows the value that stands.
    void expectShowing(Language language)
    {
        const ParameterModel& model = program->parameters().model();
        QHash<const TextRow*, QVariant> standing;
        for (const AppliedRow& r : languageTable(language))
            standing.insert(r.row, rowValue(*r.value, language, model));
        for (auto it = standing.cbegin(); it != standing.cend(); ++it) {
            if (!window(*it.key()))
                continue;
            QVariant expected = it.value();
            if (it.key()->property == TextProperty::Text)
                expected = expected.toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            EXPECT_EQ(shown(*it.key()).toString().toStdString(), expected.toString().toStdString())
                << str(it.key()->window).toStdString() << "." << str(it.key()->control).toStdString();
        }
    }
    QString menuText(const char* name)
    {
        auto* a = program->mainWindow().window().findChild<QAction*>(QString::fromUtf8(name));
        return a ? a->text() : QStringLiteral("<none>");
    }
    QString statusCaption()
    {
        QWidget* w = program->forms().existing(FormName::Statusanzeige);
        return w ? w->windowTitle() : QStringLiteral("<none>");
    }
};

TEST_F(ProgramTexts, EveryRowFindsOneControlThatCarriesItsProperty)
{
    for (const QString& name : program->forms().names())
        program->forms().form(name);
    QStringList passedOver;
    for (Language language : {Language::German, Language::English}) {
        for (const AppliedRow& r : languageTable(language)) {
            const QString control = str(r.row->control);
            const std::string where = str(r.row->window).toStdString() + "." + control.toStdString();
            QWidget* w = window(*r.row);
            if (!w) {
                if (!passedOver.contains(str(r.row->window)))
                    passedOver << str(r.row->window);
                continue;
            }
            if (control.isEmpty()) {
                EXPECT_TRUE(TextApplier::readFrom(w, true, r.row->property).isValid()) << where;
                continue;
            }
            EXPECT_EQ(candidates(w, control), 1) << where;
            QObject* o = TextApplier::findControl(w, control);
            ASSERT_NE(o, nullptr) << where;
            EXPECT_TRUE(TextApplier::readFrom(o, false, r.row->property).isValid()) << where;
        }
    }
    // The windows of these tables that this program has, and those it does not have yet.
    for (const char* own : {"Form_Hauptfenster", "Form_Startseite", "Form_Statusanzeige",
                            "Form_Ereignislog", "Form_Geräteparameter", "Form_Paßwort",
                            "Form_Hilfe", "Form_Modemeinstellungen",
                            "Form_Fahrtaufzeichnung_Grafik", "Form_Fahrtaufzeichnung_Daten",
                            "Form_Fahrtaufzeichnung_Auswertung", "Form_Schnittstelle",
                            "Form_Terminal_Emulation", "Form_Parameterübersicht",
                            "Form_Terminalfenster_minimiert", "Form_Anlagenparameter",
                            "Form_Streckeneichung", "Form_Fahrparameter", "Form_Störstop",
                            "Form_AnlageText", "Form_KSM_Stromregler", "Form_KSM_Sonstiges",
                            "Form_Motorparameter", "Form_Drehzahlregler",
                            "Form_Wirkungsgradbestimmung", "Form_Fahrtaufzeichnung_Einstellungen"})
        EXPECT_FALSE(passedOver.contains(QString::fromUtf8(own))) << own;
    RecordProperty("windows_not_in_this_program", passedOver.join(QLatin1Char(' ')).toStdString());
    std::cout << "windows not in this program: " << passedOver.join(QLatin1Char(' ')).toStdString()
              << "\n";
}

TEST_F(ProgramTexts, EachTableShowsOnTheRealWindowsBackAndForth)
{
    program->texts().Konfig_Englisch();
    expectShowing(Language::English);
    program->texts().Konfig_Deutsch();
    expectShowing(Language::German);
    program->texts().Konfig_Englisch();
    expectShowing(Language::English);
    EXPECT_TRUE(reporter.boxes.isEmpty());

    // The main window draws its check marks, its wizard button and its field tooltips from its
    // model: they stay as the table set them when the model redraws the control.
    FrameModel& frame = program->frame();
    EXPECT_FALSE(frame.control(Ctl::Command_Wizard).enabled);
    EXPECT_TRUE(frame.control(Ctl::Menü_Parameter_Sprache_Englisch).checked);
    EXPECT_FALSE(frame.control(Ctl::Menü_Parameter_Sprache_Deutsch).checked);
    EXPECT_EQ(frame.field(Fld::Text_Blinklicht).toolTip, QStringLiteral(" Serial Port "));
    frame.setVisible(Ctl::Command_Wizard, false);
    frame.setVisible(Ctl::Command_Wizard, true);
    auto* wizard = program->mainWindow().window().findChild<QToolButton*>(QStringLiteral("Command_Wizard"));
    ASSERT_NE(wizard, nullptr);
    EXPECT_FALSE(wizard->isEnabled());
    // A child window's frame shows the window's caption.
    for (const char* name : {"Form_Statusanzeige", "Form_Schnittstelle", "Form_Hilfe"}) {
        QMdiSubWindow* sub = program->forms().subWindow(QString::fromUtf8(name));
        EXPECT_EQ(sub->windowTitle(), sub->widget()->windowTitle()) << name;
    }
    EXPECT_EQ(statusCaption(), QStringLiteral("Lorvex4 - Status Panel"));
    // The trip graph draws its caption from the graph: a curve ticked redraws the window and
    // the table's caption stays.
    QWidget* graph = program->forms().existing(FormName::Fahrtaufzeichnung_Grafik);
    ASSERT_NE(graph, nullptr);
    graph->findChild<QAbstractButton*>(QStringLiteral("Check8"))->click();
    EXPECT_EQ(graph->windowTitle().toStdString(), "Lorvex4 - Drive Record - Image");
}

// Every window created first, then both directions: no row fails, and the service page's
// German-only tooltips are empty after the first English table and German after a switch.
TEST_F(ProgramTexts, BothDirectionsWithEveryWindowCreatedAndTheGermanOnlyTooltips)
{
    for (const QString& name : program->forms().names())
        program->forms().form(name);
    std::vector<const TextRow*> germanOnly;
    for (const AppliedRow& r : languageTable(Language::German))
        if (r.row->english.kind == TextValue::Kind::None
            && str(r.row->window) == QStringLiteral("Form_KSM_Sonstiges"))
            germanOnly.push_back(r.row);
    ASSERT_FALSE(germanOnly.empty());

    program->texts().Konfig_Englisch();
    expectShowing(Language::English);
    for (const TextRow* r : germanOnly)
        EXPECT_EQ(shown(*r).toString(), QString()) << str(r->control).toStdString();
    program->texts().Konfig_Deutsch();
    expectShowing(Language::German);
    program->texts().Konfig_Englisch();
    expectShowing(Language::English);
    for (const TextRow* r : germanOnly)
        EXPECT_EQ(shown(*r).toString(), str(r->german.text)) << str(r->control).toStdString();
    // The efficiency page keeps its design caption under either table.
    QWidget* efficiency = program->forms().existing(QStringLiteral("Form_Wirkungsgradbestimmung"));
    ASSERT_NE(efficiency, nullptr);
    EXPECT_EQ(efficiency->windowTitle().toStdString(), "Lorvex4  -  Wirkungsgradbestimmung");
    program->texts().Konfig_Deutsch();
    EXPECT_EQ(efficiency->windowTitle().toStdString(), "Lorvex4  -  Wirkungsgradbestimmung");
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

// The password page's own box that shows the masked passwords speaks the language shown, as the
// page's labels beside it do.
TEST_F(ProgramTexts, ThePasswordPagesShowBoxFollowsTheLanguage)
{
    QWidget* page = program->forms().form(QStringLiteral("Form_Paßwort"));
    ASSERT_NE(page, nullptr);
    auto* box = page->findChild<QAbstractButton*>(QStringLiteral("Check_Paßwort_anzeigen"));
    auto* label = page->findChild<QLabel*>(QStringLiteral("Label2"));
    ASSERT_TRUE(box && label);
    const struct {
        void (TextsModule::*apply)();
        const char* label;
        const char* box;
    } cases[] = {
        {&TextsModule::Konfig_Englisch, "new Password", "show Password"},
        {&TextsModule::Konfig_Deutsch, "neues Paßwort", "Paßwort anzeigen"},
        {&TextsModule::Konfig_Englisch, "new Password", "show Password"},
    };
    for (const auto& c : cases) {
        (program->texts().*c.apply)();
        EXPECT_EQ(label->text().toStdString(), c.label);
        EXPECT_EQ(box->text().toStdString(), c.box);
    }
}

TEST_F(ProgramTexts, ATableNeverShowsAWindow)
{
    program->texts().Konfig_Englisch();
    for (const QString& name : program->forms().names()) {
        if (program->forms().existing(name)) {
            EXPECT_TRUE(program->forms().subWindow(name)->isHidden()) << name.toStdString();
        }
    }
    EXPECT_FALSE(program->mainWindow().window().isVisible());
}

// Each parameter page's rows name their captions: the caption label of a value pair, the check
// box, each option button. A caption without its row in a table stays in the design's German
// when the other language is shown, and nothing else would notice.
TEST_F(ProgramTexts, EveryParameterPageRowHasItsCaptionInBothTables)
{
    // Symbols the pages show alike in either language; digits alone need no row either.
    const QSet<QString> alike = {
        QStringLiteral("Form_Drehzahlregler.Label1"),     // Kp
        QStringLiteral("Form_Drehzahlregler.Label3"),     // Ki
        QStringLiteral("Form_Drehzahlregler.Label5"),     // Kd
        QStringLiteral("Form_Drehzahlregler.Label25"),    // Kd
        QStringLiteral("Form_Drehzahlregler.Label31"),    // Kv
        QStringLiteral("Form_KSM_Stromregler.Label1"),    // Id - Kp
        QStringLiteral("Form_KSM_Stromregler.Label3"),    // Id - Ki
        QStringLiteral("Form_KSM_Stromregler.Label5"),    // Iq - Kp
        QStringLiteral("Form_KSM_Stromregler.Label7"),    // Iq - Ki
        QStringLiteral("Form_KSM_Stromregler.Label9"),    // i - Limit
        QStringLiteral("Form_KSM_Sonstiges.Label9"),      // SF1 (F50) .. SF7
        QStringLiteral("Form_KSM_Sonstiges.Label11"),
        QStringLiteral("Form_KSM_Sonstiges.Label13"),
        QStringLiteral("Form_KSM_Sonstiges.Label15"),
        QStringLiteral("Form_KSM_Sonstiges.Label17"),
        QStringLiteral("Form_KSM_Sonstiges.Label19"),
        QStringLiteral("Form_KSM_Sonstiges.Label21"),
    };
    int checked = 0;
    for (Language language : {Language::German, Language::English}) {
        SCOPED_TRACE(language == Language::English ? "English" : "German");
        QSet<QString> captions;
        for (const AppliedRow& r : languageTable(language))
            if (r.row->property == TextProperty::Caption)
                captions << str(r.row->window) + u'.' + str(r.row->control);
        for (const QString& name : program->forms().names()) {
            auto* page = dynamic_cast<PageForm*>(program->forms().form(name));
            if (!page)
                continue;
            const PageTable& table = page->families().table();
            auto expectRow = [&](const char* control, const char* caption, Var var) {
                const QString key = name + u'.' + QString::fromUtf8(control);
                if (!caption || !QString::fromUtf8(caption).contains(QRegularExpression(QStringLiteral("[^0-9 ]")))
                    || alike.contains(key))
                    return;
                EXPECT_TRUE(captions.contains(key)) << key.toStdString() << " of " << varName(var);
                ++checked;
            };
            for (const PairRow& r : table.pairs)
                if (r.captionLabel)
                    expectRow(r.captionLabel, r.caption, r.var);
            for (const CheckRow& r : table.checks)
                expectRow(pageField(table, r.var).check, r.caption, r.var);
            for (const OptionRow& r : table.options) {
                const FieldSpec& f = pageField(table, r.var);
                for (std::size_t i = 0; i < r.captions.size(); ++i)
                    if (f.options[i])
                        expectRow(f.options[i], r.captions[i], r.var);
            }
        }
    }
    EXPECT_GT(checked, 0);
}

// Each button of the main window's bars has its tooltip in both tables, each menu and menu item
// its caption: without its row it keeps its German design text in English.
TEST_F(ProgramTexts, EveryButtonAndMenuOfTheMainWindowHasItsTextInBothTables)
{
    // "Pause" and "&?", "&Info" read alike in either language; RESET has no tooltip.
    const QSet<QString> alike = {QStringLiteral("Command_Pause"), QStringLiteral("Command_Reset"),
                                 QStringLiteral("Menü_Fragezeichen"), QStringLiteral("Menü_Info")};
    for (Language language : {Language::German, Language::English}) {
        SCOPED_TRACE(language == Language::English ? "English" : "German");
        QSet<QString> rows;
        for (const AppliedRow& r : languageTable(language))
            if (str(r.row->window) == QStringLiteral("Form_Hauptfenster"))
                rows << str(r.row->control) + u'/' + QString::number(int(r.row->property));
        int checked = 0;
        for (Ctl c : AllControls) {
            const CtlKind kind = ctlKind(c);
            const bool button = kind == CtlKind::Button;
            if ((!button && kind != CtlKind::Menu && kind != CtlKind::MenuItem)
                || alike.contains(ctlName(c)))
                continue;
            const TextProperty property = button ? TextProperty::ToolTipText : TextProperty::Caption;
            EXPECT_TRUE(rows.contains(ctlName(c) + u'/' + QString::number(int(property))))
                << ctlName(c).toStdString() << (button ? ": no tooltip row" : ": no caption row");
            ++checked;
        }
        EXPECT_GT(checked, 0);
    }
}

struct ImageCase {
    std::uint8_t byte193;
    bool english;
};

TEST_F(ProgramTexts, EveryDecodedSetAppliesItsByte193)
{
    const QLocale savedLocale;
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    const ImageCase cases[] = {{0, false}, {1, true}, {2, false}, {255, false}};
    for (const ImageCase& c : cases) {
        SCOPED_TRACE(int(c.byte193));
        // Start from the other language.
        if (c.english)
            program->texts().Konfig_Deutsch();
        else
            program->texts().Konfig_Englisch();
        QByteArray image = defaultParameterImage();
        image[193] = char(c.byte193);
        image[68] = 11;   // the trip-recording interval in ms, low byte first
        image[69] = 0;
        fixImageCheckByte(image);
        program->parameters().set().Parameter_einlesen(paramReadReply(image));
        EXPECT_EQ(program->state().sw.LanguageCode, c.byte193);
        expectShowing(c.english ? Language::English : Language::German);
        EXPECT_EQ(menuText("Menü_Datei"), c.english ? QStringLiteral("&File    ") : QStringLiteral("&Datei"));
        // The computed row: 11 ms x 400 samples, in the locale's number format.
        auto* label11 = program->texts().window(QStringLiteral("Form_Geräteparameter"))
                            ->findChild<QLabel*>(QStringLiteral("Label11"));
        ASSERT_NE(label11, nullptr);
        EXPECT_EQ(label11->text(), c.english ? QStringLiteral("max. recording time: 4,4 s")
                                             : QStringLiteral("max. Aufzeichnungszeit: 4,4 s"));
        // The restore from the stored image applies it the same way.
        program->texts().Konfig_Englisch();
        program->parameters().set().Parameter_wiederherstellen();
        EXPECT_EQ(program->state().sw.LanguageCode, c.byte193);
        EXPECT_EQ(statusCaption(), c.english ? QStringLiteral("Lorvex4 - Status Panel")
                                             : QStringLiteral("Lorvex4 - Statusanzeige"));
    }
    QLocale::setDefault(savedLocale);
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(ProgramTexts, TheLanguageMenuSwitchesWritesTheSettingAndAsksForTheSet)
{
    QAction* english = program->mainWindow().window().findChild<QAction*>(
        QStringLiteral("Menü_Parameter_Sprache_Englisch"));
    QAction* german = program->mainWindow().window().findChild<QAction*>(
        QStringLiteral("Menü_Parameter_Sprache_Deutsch"));
    ASSERT_TRUE(english && german);
    ProgramState& st = program->state();

    // No set loaded: a read is asked for.
    english->trigger();
    EXPECT_EQ(st.sw.LanguageCode, 1);
    EXPECT_TRUE(english->isChecked());
    EXPECT_FALSE(german->isChecked());
    expectShowing(Language::English);
    EXPECT_TRUE(st.sw.ParamSetChanged);
    EXPECT_TRUE(st.req.ReadParamsRequest);
    EXPECT_FALSE(st.req.WriteParamsRequest);
    QFile f(settingsPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(std::uint8_t(f.readAll().at(9)), 1);
    f.close();

    // A set loaded (German in its byte 193): the switch asks for a write that carries it.
    QByteArray image = defaultParameterImage();
    image[193] = 0;
    fixImageCheckByte(image);
    program->parameters().set().Parameter_einlesen(paramReadReply(image));
    ASSERT_TRUE(st.sw.ParamsLoaded);
    expectShowing(Language::German);
    st.req = {};
    english->trigger();
    EXPECT_TRUE(st.req.WriteParamsRequest);
    EXPECT_FALSE(st.req.ReadParamsRequest);
    expectShowing(Language::English);
    german->trigger();
    expectShowing(Language::German);
    EXPECT_EQ(st.sw.LanguageCode, 0);
    EXPECT_TRUE(german->isChecked());
    EXPECT_FALSE(english->isChecked());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(std::uint8_t(f.readAll().at(9)), 0);
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

// The start procedure applies the language of settings byte 9 before its first transfer.
class ProgramStartLanguage : public SimFixture {
protected:
    RecordingReporter reporter;
    QTemporaryDir dir;
    std::unique_ptr<Program> program;

    void start(std::uint8_t language)
    {
        ASSERT_TRUE(dir.isValid());
        QFile f(dir.filePath(QStringLiteral("korqmt4.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(settingsWithLanguage(language));
        f.close();
        program = std::make_unique<Program>(reporter, f.fileName());
        program->onEnd = [] {};
        program->start();
    }
    void TearDown() override
    {
        program.reset();
        SimFixture::TearDown();
    }
    QString mainCaption() { return program->mainWindow().window().windowTitle(); }
    QString menuText(const char* name)
    {
        return program->mainWindow().window().findChild<QAction*>(QString::fromUtf8(name))->text();
    }
    // The terminal's answer button, its window created if need be.
    QString answerButton()
    {
        QWidget* terminal = program->forms().form(QStringLiteral("Form_Terminal_Emulation"));
        auto* b = terminal ? terminal->findChild<QAbstractButton*>(QStringLiteral("Command_Abheben"))
                           : nullptr;
        return b ? b->text() : QStringLiteral("<none>");
    }
};

TEST_F(ProgramStartLanguage, SettingsByteZeroAppliesGerman)
{
    start(0);
    EXPECT_EQ(program->state().sw.LanguageCode, 0);
    EXPECT_EQ(mainCaption(), QStringLiteral("Lorvex4"));
    EXPECT_EQ(menuText("Menü_Grafik_Grafik_laden"), QStringLiteral("Grafik &laden"));
    EXPECT_TRUE(program->frame().control(Ctl::Command_Wizard).enabled);
    // The German table's caption, not the design's "Rufannahme".
    EXPECT_EQ(answerButton(), QStringLiteral("Abheben"));
}

TEST_F(ProgramStartLanguage, SettingsByteOneAppliesEnglish)
{
    start(1);
    EXPECT_EQ(program->state().sw.LanguageCode, 1);
    EXPECT_EQ(mainCaption(), QStringLiteral("Lorvex4"));
    EXPECT_EQ(menuText("Menü_Grafik_Grafik_laden"), QStringLiteral("&Load Image"));
    EXPECT_FALSE(program->frame().control(Ctl::Command_Wizard).enabled);
    EXPECT_TRUE(program->frame().control(Ctl::Menü_Parameter_Sprache_Englisch).checked);
}

TEST_F(ProgramStartLanguage, SettingsByteTwoAppliesGermanAndKeepsTheCode)
{
    // Any code but 1 shows German; the code itself stays as the settings file holds it.
    start(2);
    EXPECT_EQ(program->state().sw.LanguageCode, 2);
    EXPECT_EQ(mainCaption(), QStringLiteral("Lorvex4"));
    EXPECT_EQ(menuText("Menü_Grafik_Grafik_laden"), QStringLiteral("Grafik &laden"));
    EXPECT_EQ(answerButton(), QStringLiteral("Abheben"));
    EXPECT_TRUE(program->frame().control(Ctl::Menü_Parameter_Sprache_Deutsch).checked);
    // The menu itself shows the tick on German, none on English.
    auto* german = program->mainWindow().window().findChild<QAction*>(
        QStringLiteral("Menü_Parameter_Sprache_Deutsch"));
    auto* english = program->mainWindow().window().findChild<QAction*>(
        QStringLiteral("Menü_Parameter_Sprache_Englisch"));
    ASSERT_TRUE(german && english);
    EXPECT_TRUE(german->isChecked());
    EXPECT_FALSE(english->isChecked());
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

}
