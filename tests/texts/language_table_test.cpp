// The two language tables as data: declared windows, header rows, block order, the same rows in
// both tables, texts kept byte for byte, and the computed rows.
#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <optional>

#include "common/frame_names.h"
#include "common/reporting.h"
#include "parameters/parameter_model.h"
#include "parameters/recording_time_text.h"
#include "texts/language_table.h"

namespace {

// Table fields hold UTF-16 literals; this turns one into a QString so it can be compared.
QString str(const char16_t* s) { return QString::fromUtf16(s); }

// The value a table gives (window, control, property); the later row where a table sets the
// same property twice.
std::optional<QVariant> lookup(Language language, const QString& window, const QString& control,
                               TextProperty property)
{
    // Built once and shared by every call; each matching row's value is resolved through rowValue
    // with the language and this model.
    static const ParameterModel model;
    std::optional<QVariant> found;
    // Scans the whole table and overwrites found on each match, so the last matching row wins;
    // with no match it stays empty, which the tests use to assert that a row is absent.
    for (const AppliedRow& r : languageTable(language))
        if (str(r.row->window) == window && str(r.row->control) == control
            && r.row->property == property)
            found = rowValue(*r.value, language, model);
    return found;
}

// One expected header row: its control and property, and the boolean it must hold in each
// language.
struct HeaderCase {
    const char* control;
    TextProperty property;
    bool german;
    bool english;
};

// Reads rows 0 to 5 of each table by index, so a row inserted before or among the header rows
// breaks this test even when all its values are right.
TEST(LanguageTable, BothTablesBeginWithTheHeaderRows)
{
    // The first four rows of each table, in this order, all on Form_Hauptfenster.
    const HeaderCase flags[] = {
        {"Menü_Parameter_Sprache_Deutsch", TextProperty::Checked, true, false},
        {"Menü_Parameter_Sprache_Englisch", TextProperty::Checked, false, true},
        {"Command_Wizard", TextProperty::Visible, true, true},
        {"Command_Wizard", TextProperty::Enabled, true, false},
    };
    for (Language language : {Language::German, Language::English}) {
        const std::vector<AppliedRow> table = languageTable(language);
        // Rows 0 to 5 are read below; ASSERT ends the test before an out-of-range read.
        ASSERT_GE(table.size(), 6u);
        const ParameterModel model;
        for (std::size_t i = 0; i < std::size(flags); ++i) {
            const TextRow& r = *table[i].row;
            SCOPED_TRACE(flags[i].control);
            EXPECT_EQ(str(r.window), QStringLiteral("Form_Hauptfenster"));
            EXPECT_EQ(str(r.control), QString::fromUtf8(flags[i].control));
            EXPECT_EQ(r.property, flags[i].property);
            // Each flag is resolved in the table's own language, so Menü_Parameter_Sprache_Deutsch
            // must read true in German and false in English, and the Enabled row of Command_Wizard
            // true only in German.
            EXPECT_EQ(rowValue(*table[i].value, language, model).toBool(),
                      language == Language::English ? flags[i].english : flags[i].german);
        }
        // The start window's maker label, the same in both languages, then the main caption.
        EXPECT_EQ(str(table[4].row->window), QStringLiteral("Form_Startseite"));
        EXPECT_EQ(str(table[4].row->control), QStringLiteral("Label3"));
        EXPECT_FALSE(rowValue(*table[4].value, language, model).toString().isEmpty());
        EXPECT_EQ(str(table[5].row->window), QStringLiteral("Form_Hauptfenster"));
        // An empty control is the window's own row, the same form the exact-text cases below use
        // for window captions.
        EXPECT_TRUE(str(table[5].row->control).isEmpty());
        // The sixth row resolves to the same fixed text in both languages.
        EXPECT_EQ(rowValue(*table[5].value, language, model).toString(), QStringLiteral("Lorvex4"));
    }
    // Compares across the two tables what the loop only checked for non-emptiness: the Label3
    // caption must be identical in both.
    EXPECT_EQ(lookup(Language::German, "Form_Startseite", "Label3", TextProperty::Caption),
              lookup(Language::English, "Form_Startseite", "Label3", TextProperty::Caption));
}

bool isTopWindow(const QString& w)
{
    // Windows of the header rows; the block-order checks skip every row of these two, wherever it
    // stands.
    return w == QStringLiteral("Form_Hauptfenster") || w == QStringLiteral("Form_Startseite");
}

// The English table sets the travel-curve page's three existing braking distances at the end of
// the installation page's block, the German table in the travel-curve page's own block.
bool isEarlyTravelCurveRow(const TextRow& r)
{
    // True for Form_Fahrparameter controls that start with Text_Bremsweg_v and end with _IST, such
    // as Text_Bremsweg_v2_IST from the exact-text cases.
    return str(r.window) == QStringLiteral("Form_Fahrparameter")
           && str(r.control).startsWith(QStringLiteral("Text_Bremsweg_v"))
           && str(r.control).endsWith(QStringLiteral("_IST"));
}

// A row's window is one the program declares: a misspelt one would be passed over as a window
// the program does not have.
TEST(LanguageTable, EveryRowNamesADeclaredWindow)
{
    for (Language language : {Language::German, Language::English}) {
        // Unknown windows are gathered in a set per language, so a failure lists each bad name
        // once, joined by blanks.
        QSet<QString> unknown;
        for (const AppliedRow& r : languageTable(language))
            if (!formByName(str(r.row->window)))
                unknown << str(r.row->window);
        EXPECT_TRUE(unknown.isEmpty()) << QStringList(unknown.values()).join(u' ').toStdString();
    }
}

// Checks two orders: blocks that never reopen, and the order in which windows are first touched,
// which differs between the tables only by the three early rows.
TEST(LanguageTable, WindowsComeInBlockOrder)
{
    // The order in which the tables first touch each window after the header.
    const QStringList german = {
        "Form_Statusanzeige", "Form_Ereignislog", "Form_Anlagenparameter", "Form_Streckeneichung",
        "Form_Motorparameter", "Form_Geräteparameter", "Form_Fahrparameter", "Form_Drehzahlregler",
        "Form_Störstop", "Form_Paßwort", "Form_AnlageText", "Form_Modemeinstellungen",
        "Form_Fahrtaufzeichnung_Grafik", "Form_Fahrtaufzeichnung_Einstellungen",
        "Form_Fahrtaufzeichnung_Daten", "Form_Fahrtaufzeichnung_Auswertung", "Form_Schnittstelle",
        "Form_Terminal_Emulation", "Form_Hilfe", "Form_KSM_Stromregler", "Form_KSM_Sonstiges",
        "Form_Parameterübersicht", "Form_Terminalfenster_minimiert",
        "Form_Wirkungsgradbestimmung"};
    // In English the travel-curve page is first touched inside the installation page's block.
    QStringList english = german;
    // QList::move(from, to): Form_Fahrparameter is at index 6 and Form_Anlagenparameter at 2, so
    // it moves to index 3, and Form_Streckeneichung, Form_Motorparameter and Form_Geräteparameter
    // each shift one place later.
    english.move(english.indexOf("Form_Fahrparameter"), english.indexOf("Form_Anlagenparameter") + 1);
    for (Language language : {Language::German, Language::English}) {
        SCOPED_TRACE(language == Language::English ? "English" : "German");
        QStringList order;
        QString last;
        for (const AppliedRow& r : languageTable(language)) {
            const QString w = str(r.row->window);
            // Header rows and the three early rows are left out here, so the English table's early
            // rows do not count as a second block of Form_Fahrparameter.
            if (isTopWindow(w) || isEarlyTravelCurveRow(*r.row))
                continue;
            // Consecutive rows of one window count once; only a change of window appends to order.
            if (w == last)
                continue;
            last = w;
            // A window's rows stand together: it never comes back after another one.
            EXPECT_FALSE(order.contains(w)) << w.toStdString();
            order << w;
        }
        QStringList firstTouch;
        // This pass keeps the early rows, so in English Form_Fahrparameter is first touched right
        // after Form_Anlagenparameter, as the moved list expects.
        for (const AppliedRow& r : languageTable(language)) {
            const QString w = str(r.row->window);
            if (!isTopWindow(w) && !firstTouch.contains(w))
                firstTouch << w;
        }
        EXPECT_EQ(firstTouch, language == Language::English ? english : german);
    }
    // The three early rows stand right after the installation page's last row.
    const std::vector<AppliedRow> table = languageTable(Language::English);
    // Ends as the index of the last Form_Anlagenparameter row; with no such row it stays 0, and
    // the checks below then look at header rows and fail.
    std::size_t lastInstallation = 0;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (str(table[i].row->window) == QStringLiteral("Form_Anlagenparameter"))
            lastInstallation = i;
    // Rows up to lastInstallation + 4 are read below; this keeps that index inside the table.
    ASSERT_LT(lastInstallation + 4, table.size());
    for (std::size_t i = lastInstallation + 1; i <= lastInstallation + 3; ++i)
        EXPECT_TRUE(isEarlyTravelCurveRow(*table[i].row)) << str(table[i].row->control).toStdString();
    // Form_Streckeneichung then follows directly, its place after Form_Anlagenparameter in the
    // German order list.
    EXPECT_EQ(str(table[lastInstallation + 4].row->window), QStringLiteral("Form_Streckeneichung"));
}

QString rowKey(const TextRow& r)
{
    // Key of window, control and property, such as Form_Statusanzeige.Text_Zeit/ followed by the
    // property's number; an empty control puts the dot straight before the slash.
    return str(r.window) + QLatin1Char('.') + str(r.control) + QLatin1Char('/')
           + QString::number(int(r.property));
}

// Splits each table into shared rows and exceptions, pins the exceptions to known sets, then
// demands identical shared sequences and no repeated key in either table.
TEST(LanguageTable, BothTablesSetTheSameRowsInTheSameOrder)
{
    const std::vector<AppliedRow> german = languageTable(Language::German);
    const std::vector<AppliedRow> english = languageTable(Language::English);
    // Rows one table has and the other has not: the German-only tooltips of the service page
    // for miscellaneous settings, and the travel-curve page's three tooltips that the tables
    // set in different blocks.
    std::vector<const TextRow*> sharedGerman;
    QSet<QString> germanOnly;
    QSet<QString> movedGerman;
    for (const AppliedRow& r : german) {
        // A German row that also carries an English value is shared; the English table must then
        // point at the very same TextRow object.
        if (r.row->english.kind != TextValue::Kind::None) {
            sharedGerman.push_back(r.row);
        } else if (isEarlyTravelCurveRow(*r.row)) {
            // A German row without an English value that is an early travel-curve row has a
            // separate English counterpart, so only the keys can be compared.
            movedGerman.insert(rowKey(*r.row));
        } else {
            EXPECT_EQ(str(r.row->window), QStringLiteral("Form_KSM_Sonstiges"));
            EXPECT_EQ(r.row->property, TextProperty::ToolTipText);
            germanOnly.insert(rowKey(*r.row));
        }
    }
    // Exactly 31 such tooltips; one more there, or a German-only row on any other window, fails
    // here.
    EXPECT_EQ(germanOnly.size(), 31);
    std::vector<const TextRow*> sharedEnglish;
    QSet<QString> movedEnglish;
    for (const AppliedRow& r : english) {
        // The English side allows one exception only: every English-only row must be an early
        // travel-curve row.
        if (r.row->german.kind != TextValue::Kind::None) {
            sharedEnglish.push_back(r.row);
            continue;
        }
        EXPECT_TRUE(isEarlyTravelCurveRow(*r.row)) << rowKey(*r.row).toStdString();
        movedEnglish.insert(rowKey(*r.row));
    }
    EXPECT_EQ(movedGerman.size(), 3);
    // The three moved rows must carry the same keys in both tables, though they stand in different
    // blocks.
    EXPECT_EQ(movedGerman, movedEnglish);
    // Compares pointers element by element, so equal order and identical row objects are both
    // required, not just equal texts.
    EXPECT_EQ(sharedGerman, sharedEnglish);
    for (const auto* table : {&german, &english}) {
        QSet<QString> seen;
        for (const AppliedRow& r : *table) {
            // Each window's property is set once per table.
            EXPECT_FALSE(seen.contains(rowKey(*r.row))) << rowKey(*r.row).toStdString();
            seen.insert(rowKey(*r.row));
        }
    }
}

// One row compared exactly in both languages; an expected empty string demands a row whose value
// is empty, not an absent row.
struct ExactCase {
    const char* window;
    const char* control;
    TextProperty property;
    const char* german;
    const char* english;
};

// Values come through lookup, so a later duplicate row would override the earlier one and be the
// value compared here.
TEST(LanguageTable, TextsKeepTheirBlanksAmpersandsAndSpellings)
{
    // Many texts carry leading or trailing blanks and ampersands; any trimming or respelling in
    // the tables makes these comparisons fail.
    const ExactCase cases[] = {
        {"Form_Hauptfenster", "Menü_Datei", TextProperty::Caption, "&Datei", "&File    "},
        {"Form_Hauptfenster", "Menü_Ereignislog", TextProperty::Caption, "&Ereignislog", "&Eventlog   "},
        {"Form_Hauptfenster", "Menü_Parameter", TextProperty::Caption, "&Parameter ändern", "&Parameter   "},
        {"Form_Hauptfenster", "Menü_Parameter_Paßwort", TextProperty::Caption, "&Paßwort ändern", "&Change Passwort "},
        {"Form_Hauptfenster", "Menü_Grafik_letzte_Grafik", TextProperty::Caption, "letzte &Grafik anzeigen", "&Review last Image"},
        {"Form_Hauptfenster", "Menü_Fahrtaufzeichnung_importieren", TextProperty::Caption, "Grafikdatei &importieren ...", "&Import Image"},
        {"Form_Hauptfenster", "Menü_Optionen_Modemverbindung", TextProperty::Caption, "&Modemverbindung", "MODEM"},
        {"Form_Hauptfenster", "Menü_KSM_Seriennummer", TextProperty::Caption, "Serien&nummer", "Edit SN"},
        {"Form_Hauptfenster", "Command9", TextProperty::ToolTipText, " gespeicherte Grafik anzeigen ", " Open Drive-Image  "},
        {"Form_Hauptfenster", "Command14", TextProperty::ToolTipText, " gespeicherte Grafik anzeigen ", " Open Drive-Image  "},
        {"Form_Hauptfenster", "Command_Schließen", TextProperty::ToolTipText, " Fenster Schließen ", " close window "},
        {"Form_Hauptfenster", "Command13", TextProperty::ToolTipText, " Fenster Schließen ", " close "},
        {"Form_Hauptfenster", "Command_Grafik_schliessen", TextProperty::ToolTipText, " Fenster schließen ", " Close window "},
        {"Form_Hauptfenster", "Command_Übernehmen", TextProperty::ToolTipText, " Änderungen übernehmem ", " accept changes "},
        {"Form_Hauptfenster", "Text_Option2", TextProperty::ToolTipText, " ", " "},
        {"Form_Statusanzeige", "", TextProperty::Caption, "Lorvex4 - Statusanzeige", "Lorvex4 - Status Panel"},
        {"Form_Statusanzeige", "Text_Zeit", TextProperty::ToolTipText, "", " Time of the last drive "},
        {"Form_Statusanzeige", "Text_Signale4", TextProperty::ToolTipText, " ", ""},
        {"Form_Statusanzeige", "Text_Schütze8", TextProperty::ToolTipText, " ", ""},
        {"Form_Statusanzeige", "Frame17", TextProperty::Caption, "UZK  [V]", "cap-volt. [V]"},
        {"Form_Statusanzeige", "Frame25", TextProperty::Caption, "Br-weg. [m]", "Br-Dist. [m]"},
        {"Form_Modemeinstellungen", "Text2", TextProperty::ToolTipText, " ATDP = Pulswahl,  ATDT = Tonwahl ", " ATDP = dial pulse,  ATDT = dial tone "},
        {"Form_Fahrtaufzeichnung_Einstellungen", "Check1", TextProperty::ToolTipText,
         " Das Abspeichern der Fahrt erfolgt nur, wenn während der Fahrt ein Fehler auftrat!  ",
         " the drive will only be written to disc, when a failure occured  "},
        {"Form_Fahrtaufzeichnung_Auswertung", "Frame3", TextProperty::Caption, "Minimumwerte bei Konstantfahrt:", "Minumim Values during constant Drive:"},
        {"Form_Terminal_Emulation", "Command_Abheben", TextProperty::Caption, "Abheben", "pick up"},
        {"Form_Terminalfenster_minimiert", "", TextProperty::Caption, "Lorvex4 - Terminal Emulation", "Lorvex4 - Terminal Emulation"},
        {"Form_Terminalfenster_minimiert", "Command_Abheben", TextProperty::ToolTipText, " Abnehmem ", " answer "},
        {"Form_Anlagenparameter", "", TextProperty::Caption, "Lorvex4 - Anlagenparameter", "Lorvex4 - general settings"},
        {"Form_Anlagenparameter", "Label2", TextProperty::Caption, "[ ]", "[ppr]"},
        {"Form_Anlagenparameter", "Text_Kabinengewicht", TextProperty::ToolTipText, " Kabinengewicht (netto) ", " net weight of the cabin  "},
        {"Form_Anlagenparameter", "Text_JMotorAntrieb", TextProperty::ToolTipText, " Beschleunugungsmoment von Motor und Antrieb ", " acceleration torque of drive assembly, gearbox and cage "},
        {"Form_Streckeneichung", "Label11", TextProperty::Caption, "ü - Getriebe:    ", "transmission: ratio 1:n"},
        {"Form_Streckeneichung", "Command_Impulse_übernehmen", TextProperty::Caption, "Impulse übernehmen?", "accept last drive?"},
        {"Form_Geräteparameter", "Check_Tacho", TextProperty::Caption, "Tacho", "sensor  up/dn"},
        {"Form_Geräteparameter", "Frame2", TextProperty::ToolTipText, "", ""},
        {"Form_Geräteparameter", "Text_Verzkontrolle", TextProperty::ToolTipText,
         " ist die tatsächliche Geschwindigkeit beim Wegfall des Signals <BK> größer als der eingestellte Wert, so erfolgt ein Fahrtabbruch!  ",
         " if the actual speed exceeds this value at the time the signal <BK> goes to 0, the actual drive will be terminated! "},
        {"Form_Fahrparameter", "Frame1", TextProperty::Caption, " Beschleunigungskurve ", "acceleration curve"},
        {"Form_Fahrparameter", "Label9", TextProperty::Caption, " v0", "speed v0"},
        {"Form_Fahrparameter", "Text_Geschwindigkeitv0", TextProperty::ToolTipText, " Gesschwindigkeit v0 ", " speed v0 "},
        {"Form_Fahrparameter", "Text_Bremsweg_v2_IST", TextProperty::ToolTipText, " vorhandener Bremsweg: v2 ", " actual brake distance v2 "},
        {"Form_Störstop", "Check_Stop_Startzeitüberschritten", TextProperty::Caption, "Stopp, Startzeit überschritten", "halt @ start time >>"},
        {"Form_AnlageText", "Label1", TextProperty::Caption, "maximal 16 Zeichen !", "max. 16 character !"},
        {"Form_Motorparameter", "Label20", TextProperty::Caption, "Statorind.  LS", "stator induct. LS:"},
        {"Form_Motorparameter", "Label7", TextProperty::Caption, "f-Nenn:", "nom. frequency :"},
        {"Form_Motorparameter", "Check_Berechnen", TextProperty::ToolTipText,
         " aktiviert: die Ersatzschaltbilddaten des Motors werden selbständig errechnet!    deaktiviert: die Ersatzschaltbilddaten müssen eingegeben werden! ",
         " activ: the equivalent circuit data of the motor are calculatd automatically!    deactivated: the equivalent circuit data of the motor have to be setup manually! "},
        {"Form_Drehzahlregler", "Text_Flußanhebung_f0", TextProperty::ToolTipText, " Drehzahlregler: Erregerflußanhebung beim Start", " revolution controller: increase exitation flux at starting "},
        {"Form_Drehzahlregler", "Frame4", TextProperty::Caption, " Anfahrverhalten ", " starting characteristics "},
        {"Form_KSM_Stromregler", "", TextProperty::Caption, "Lorvex4 - Korbelmatik Service Menü - Stromregler", "Lorvex4 - korbelmatik service menue - current controller"},
        {"Form_KSM_Sonstiges", "Label25", TextProperty::Caption, "Dehzahlregler-Kt", "rev. contr.-Kt"},
        {"Form_Wirkungsgradbestimmung", "Command1", TextProperty::Caption, "Meßwert übernehmen", "copy value"},
    };
    for (const ExactCase& c : cases) {
        SCOPED_TRACE(std::string(c.window) + "." + c.control);
        const QString w = QString::fromUtf8(c.window);
        const QString ctl = QString::fromUtf8(c.control);
        // An optional compared with a QVariant: a missing row is nullopt and never equals the
        // expected text, even an empty one.
        EXPECT_EQ(lookup(Language::German, w, ctl, c.property), QVariant(QString::fromUtf8(c.german)));
        EXPECT_EQ(lookup(Language::English, w, ctl, c.property), QVariant(QString::fromUtf8(c.english)));
    }
    // The trip evaluation's window caption is in neither table.
    EXPECT_FALSE(lookup(Language::German, "Form_Fahrtaufzeichnung_Auswertung", "", TextProperty::Caption));
    EXPECT_FALSE(lookup(Language::English, "Form_Fahrtaufzeichnung_Auswertung", "", TextProperty::Caption));
    // Nor the efficiency page's.
    EXPECT_FALSE(lookup(Language::German, "Form_Wirkungsgradbestimmung", "", TextProperty::Caption));
    EXPECT_FALSE(lookup(Language::English, "Form_Wirkungsgradbestimmung", "", TextProperty::Caption));
    // The miscellaneous service page's tooltips are German only.
    EXPECT_EQ(lookup(Language::German, "Form_KSM_Sonstiges", "Text_SF8", TextProperty::ToolTipText),
              QVariant(QStringLiteral(" Sonderparameter ")));
    // An empty optional converts to false, so these require that the English table has no row at
    // all for the control.
    EXPECT_FALSE(lookup(Language::English, "Form_KSM_Sonstiges", "Text_SF8", TextProperty::ToolTipText));
    EXPECT_FALSE(lookup(Language::English, "Form_KSM_Sonstiges", "Check_0", TextProperty::ToolTipText));
}

// Text3's tooltip: the same text in both tables except the case of the first letter after the
// opening blank.
TEST(LanguageTable, ModemPageTooltipNamesTheServiceModemInBothLanguages)
{
    const auto german = lookup(Language::German, "Form_Modemeinstellungen", "Text3", TextProperty::ToolTipText);
    const auto english = lookup(Language::English, "Form_Modemeinstellungen", "Text3", TextProperty::ToolTipText);
    // Stops before the dereferences below when either row is missing.
    ASSERT_TRUE(german && english);
    EXPECT_TRUE(german->toString().startsWith(QStringLiteral(" Modem korbelmatik -> ")));
    EXPECT_TRUE(english->toString().startsWith(QStringLiteral(" modem korbelmatik -> ")));
    EXPECT_TRUE(german->toString().endsWith(QLatin1Char(' ')));
    // Only the capital M differs.
    EXPECT_EQ(german->toString().mid(2), english->toString().mid(2));
    // Requires at least two characters past the prefix, so the tooltip is more than the prefix and
    // its closing blank.
    EXPECT_GT(german->toString().size(), QStringLiteral(" Modem korbelmatik -> ").size() + 1);
}

// Checks the help text's line structure in both languages, then pins the first lines' wording and
// the starts of the last two.
TEST(LanguageTable, HelpTextHasTenLinesJoinedByCrLf)
{
    const ParameterModel model;
    const QString german = computedText(Computed::HelpText, Language::German, model);
    const QString english = computedText(Computed::HelpText, Language::English, model);
    for (const QString& text : {german, english}) {
        // A trailing CRLF would make split yield an eleventh, empty line.
        EXPECT_FALSE(text.endsWith(QStringLiteral("\r\n")));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 10);
        for (int empty : {1, 3, 7})
            EXPECT_TRUE(lines[empty].isEmpty()) << empty;
        EXPECT_TRUE(lines[2].startsWith(QStringLiteral("    ... ")));
        // Rejects any LF not preceded by CR, a bare line feed inside a line that splitting on CRLF
        // would not reveal.
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    }
    const QStringList g = german.split(QStringLiteral("\r\n"));
    const QStringList e = english.split(QStringLiteral("\r\n"));
    EXPECT_EQ(g[0], QStringLiteral("Die Hilfefunktion ist leider noch nicht implementiert! ...."));
    EXPECT_EQ(e[0], QStringLiteral("sorry, the help-function isn't implemented yet! ...."));
    EXPECT_EQ(e[2], QStringLiteral("    ... in the case of any problems with this software, report to us."));
    EXPECT_TRUE(g[8].startsWith(QStringLiteral("Tel.: ")));
    EXPECT_TRUE(g[9].startsWith(QStringLiteral("FAX:")));
    EXPECT_TRUE(e[8].startsWith(QStringLiteral("phone: ")));
    EXPECT_TRUE(e[9].startsWith(QStringLiteral("fax:")));
    // The address block is the same in both languages.
    for (int i : {4, 5, 6})
        EXPECT_EQ(g[i], e[i]);
}

// Interval in ms for Var::ParTripRecordInterval, the default locale to set, and the expected
// caption per language.
struct RecordingTimeCase {
    std::int64_t intervalMs;
    const char* locale;
    const char* german;
    const char* english;
};

TEST(LanguageTable, MaximumRecordingTimeFollowsTheIntervalAndTheLocale)
{
    // The caption shows interval times 400 ms in seconds: 11 ms gives 4400 ms, so 4.4 s; 1001 ms
    // gives 400.4 s; whole seconds show no decimals, as 50 ms gives 20 s.
    const RecordingTimeCase cases[] = {
        {50, "de_DE", "max. Aufzeichnungszeit: 20 s", "max. recording time: 20 s"},
        {11, "de_DE", "max. Aufzeichnungszeit: 4,4 s", "max. recording time: 4,4 s"},
        {11, "en_US", "max. Aufzeichnungszeit: 4.4 s", "max. recording time: 4.4 s"},
        {10, "de_DE", "max. Aufzeichnungszeit: 4 s", "max. recording time: 4 s"},
        {100, "en_US", "max. Aufzeichnungszeit: 40 s", "max. recording time: 40 s"},
        {13, "de_DE", "max. Aufzeichnungszeit: 5,2 s", "max. recording time: 5,2 s"},
        {1001, "en_US", "max. Aufzeichnungszeit: 400.4 s", "max. recording time: 400.4 s"},
    };
    // The default locale at the start, set back at the end so later tests keep it.
    const QLocale saved;
    for (const RecordingTimeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.intervalMs) + " " + c.locale);
        // The decimal separator follows the default locale, not the language: under en_US the
        // German caption reads 4.4, under de_DE the English one reads 4,4.
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        // A fresh model per case, so only the interval set here differs.
        ParameterModel model;
        model.setValue(Var::ParTripRecordInterval, c.intervalMs);
        EXPECT_EQ(computedText(Computed::MaxRecordingTime, Language::German, model),
                  QString::fromUtf8(c.german));
        EXPECT_EQ(computedText(Computed::MaxRecordingTime, Language::English, model),
                  QString::fromUtf8(c.english));
    }
    QLocale::setDefault(saved);
}

// The bound of the 32-bit product interval times 400, in both directions.
TEST(LanguageTable, MaximumRecordingTimeOverflowsPastThirtyTwoBits)
{
    // 5368709 x 400 still fits a signed 32-bit integer, one more does not.
    EXPECT_NO_THROW(maxRecordingTimeCaption(5368709, false));
    // try and catch rather than EXPECT_THROW, so the error number can be checked as well.
    try {
        maxRecordingTimeCaption(5368710, false);
        FAIL() << "no overflow";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::Overflow);
    }
    // Negative intervals overflow too: -5368710 times 400 is -2147484000, below the signed 32-bit
    // minimum of -2147483648, here with the second argument true.
    EXPECT_THROW(maxRecordingTimeCaption(-5368710, true), AppError);
}

}
