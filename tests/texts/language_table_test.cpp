// The two language tables as data: header rows, block order, the same rows in both tables,
// texts kept byte for byte, and the computed rows.
#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <optional>

#include "common/reporting.h"
#include "parameters/parameter_model.h"
#include "parameters/recording_time_text.h"
#include "texts/language_table.h"

namespace {

QString str(const char16_t* s) { return QString::fromUtf16(s); }

// The value a table gives (window, control, property); the later row where a table sets the
// same property twice.
std::optional<QVariant> lookup(Language language, const QString& window, const QString& control,
                               TextProperty property)
{
    static const ParameterModel model;
    std::optional<QVariant> found;
    for (const AppliedRow& r : languageTable(language))
        if (str(r.row->window) == window && str(r.row->control) == control
            && r.row->property == property)
            found = rowValue(*r.value, language, model);
    return found;
}

struct HeaderCase {
    const char* control;
    TextProperty property;
    bool german;
    bool english;
};

TEST(LanguageTable, BothTablesBeginWithTheHeaderRows)
{
    const HeaderCase flags[] = {
        {"Menü_Parameter_Sprache_Deutsch", TextProperty::Checked, true, false},
        {"Menü_Parameter_Sprache_Englisch", TextProperty::Checked, false, true},
        {"Command_Wizard", TextProperty::Visible, true, true},
        {"Command_Wizard", TextProperty::Enabled, true, false},
    };
    for (Language language : {Language::German, Language::English}) {
        const std::vector<AppliedRow> table = languageTable(language);
        ASSERT_GE(table.size(), 6u);
        const ParameterModel model;
        for (std::size_t i = 0; i < std::size(flags); ++i) {
            const TextRow& r = *table[i].row;
            SCOPED_TRACE(flags[i].control);
            EXPECT_EQ(str(r.window), QStringLiteral("Form_Hauptfenster"));
            EXPECT_EQ(str(r.control), QString::fromUtf8(flags[i].control));
            EXPECT_EQ(r.property, flags[i].property);
            EXPECT_EQ(rowValue(*table[i].value, language, model).toBool(),
                      language == Language::English ? flags[i].english : flags[i].german);
        }
        // The start window's maker label, the same in both languages, then the main caption.
        EXPECT_EQ(str(table[4].row->window), QStringLiteral("Form_Startseite"));
        EXPECT_EQ(str(table[4].row->control), QStringLiteral("Label3"));
        EXPECT_FALSE(rowValue(*table[4].value, language, model).toString().isEmpty());
        EXPECT_EQ(str(table[5].row->window), QStringLiteral("Form_Hauptfenster"));
        EXPECT_TRUE(str(table[5].row->control).isEmpty());
        EXPECT_EQ(rowValue(*table[5].value, language, model).toString(), QStringLiteral("Lorvex4"));
    }
    EXPECT_EQ(lookup(Language::German, "Form_Startseite", "Label3", TextProperty::Caption),
              lookup(Language::English, "Form_Startseite", "Label3", TextProperty::Caption));
}

TEST(LanguageTable, WindowsComeInBlockOrder)
{
    // The order in which the tables first touch each window after the header: the main window,
    // the status display, the event log, the device page, the password page, the converter's
    // modem page, the four trip windows, the port choice, the terminal, the help window, the
    // byte overview and the modem window.
    const QStringList expected = {
        "Form_Statusanzeige", "Form_Ereignislog", "Form_Geräteparameter", "Form_Paßwort",
        "Form_Modemeinstellungen",
        "Form_Fahrtaufzeichnung_Grafik", "Form_Fahrtaufzeichnung_Einstellungen",
        "Form_Fahrtaufzeichnung_Daten", "Form_Fahrtaufzeichnung_Auswertung", "Form_Schnittstelle",
        "Form_Terminal_Emulation", "Form_Hilfe", "Form_Parameterübersicht",
        "Form_Terminalfenster_minimiert"};
    for (Language language : {Language::German, Language::English}) {
        QStringList order;
        QString last;
        for (const AppliedRow& r : languageTable(language)) {
            const QString w = str(r.row->window);
            if (w == last)
                continue;
            last = w;
            // A window's rows stand together: it never comes back after another one.
            if (w != QStringLiteral("Form_Hauptfenster") && w != QStringLiteral("Form_Startseite")) {
                EXPECT_FALSE(order.contains(w)) << w.toStdString();
            }
            if (!order.contains(w) && w != QStringLiteral("Form_Hauptfenster")
                && w != QStringLiteral("Form_Startseite"))
                order << w;
        }
        EXPECT_EQ(order, expected);
    }
}

TEST(LanguageTable, BothTablesSetTheSameRowsInTheSameOrder)
{
    const std::vector<AppliedRow> german = languageTable(Language::German);
    const std::vector<AppliedRow> english = languageTable(Language::English);
    // The English table is the German one without the rows only German has: those are tooltips
    // of the service page for miscellaneous settings, nothing else.
    std::vector<const TextRow*> shared;
    for (const AppliedRow& r : german) {
        if (r.row->english.kind != TextValue::Kind::None) {
            shared.push_back(r.row);
            continue;
        }
        EXPECT_EQ(str(r.row->window), QStringLiteral("Form_KSM_Sonstiges"));
        EXPECT_EQ(r.row->property, TextProperty::ToolTipText);
    }
    ASSERT_EQ(shared.size(), english.size());
    for (std::size_t i = 0; i < english.size(); ++i)
        EXPECT_EQ(shared[i], english[i].row) << i;
    for (const auto* table : {&german, &english}) {
        QSet<QString> seen;
        for (const AppliedRow& r : *table) {
            const QString key = str(r.row->window) + QLatin1Char('.') + str(r.row->control)
                                + QLatin1Char('/') + QString::number(int(r.row->property));
            // Each of these windows' properties is set once per table.
            EXPECT_FALSE(seen.contains(key)) << key.toStdString();
            seen.insert(key);
        }
    }
}

struct ExactCase {
    const char* window;
    const char* control;
    TextProperty property;
    const char* german;
    const char* english;
};

TEST(LanguageTable, TextsKeepTheirBlanksAmpersandsAndSpellings)
{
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
    };
    for (const ExactCase& c : cases) {
        SCOPED_TRACE(std::string(c.window) + "." + c.control);
        const QString w = QString::fromUtf8(c.window);
        const QString ctl = QString::fromUtf8(c.control);
        EXPECT_EQ(lookup(Language::German, w, ctl, c.property), QVariant(QString::fromUtf8(c.german)));
        EXPECT_EQ(lookup(Language::English, w, ctl, c.property), QVariant(QString::fromUtf8(c.english)));
    }
    // The trip evaluation's window caption is in neither table.
    EXPECT_FALSE(lookup(Language::German, "Form_Fahrtaufzeichnung_Auswertung", "", TextProperty::Caption));
    EXPECT_FALSE(lookup(Language::English, "Form_Fahrtaufzeichnung_Auswertung", "", TextProperty::Caption));
}

TEST(LanguageTable, ModemPageTooltipNamesTheServiceModemInBothLanguages)
{
    const auto german = lookup(Language::German, "Form_Modemeinstellungen", "Text3", TextProperty::ToolTipText);
    const auto english = lookup(Language::English, "Form_Modemeinstellungen", "Text3", TextProperty::ToolTipText);
    ASSERT_TRUE(german && english);
    EXPECT_TRUE(german->toString().startsWith(QStringLiteral(" Modem korbelmatik -> ")));
    EXPECT_TRUE(english->toString().startsWith(QStringLiteral(" modem korbelmatik -> ")));
    EXPECT_TRUE(german->toString().endsWith(QLatin1Char(' ')));
    // Only the capital M differs.
    EXPECT_EQ(german->toString().mid(2), english->toString().mid(2));
    EXPECT_GT(german->toString().size(), QStringLiteral(" Modem korbelmatik -> ").size() + 1);
}

TEST(LanguageTable, HelpTextHasTenLinesJoinedByCrLf)
{
    const ParameterModel model;
    const QString german = computedText(Computed::HelpText, Language::German, model);
    const QString english = computedText(Computed::HelpText, Language::English, model);
    for (const QString& text : {german, english}) {
        EXPECT_FALSE(text.endsWith(QStringLiteral("\r\n")));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 10);
        for (int empty : {1, 3, 7})
            EXPECT_TRUE(lines[empty].isEmpty()) << empty;
        EXPECT_TRUE(lines[2].startsWith(QStringLiteral("    ... ")));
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

struct RecordingTimeCase {
    std::int64_t intervalMs;
    const char* locale;
    const char* german;
    const char* english;
};

TEST(LanguageTable, MaximumRecordingTimeFollowsTheIntervalAndTheLocale)
{
    const RecordingTimeCase cases[] = {
        {50, "de_DE", "max. Aufzeichnungszeit: 20 s", "max. recording time: 20 s"},
        {11, "de_DE", "max. Aufzeichnungszeit: 4,4 s", "max. recording time: 4,4 s"},
        {11, "en_US", "max. Aufzeichnungszeit: 4.4 s", "max. recording time: 4.4 s"},
        {10, "de_DE", "max. Aufzeichnungszeit: 4 s", "max. recording time: 4 s"},
        {100, "en_US", "max. Aufzeichnungszeit: 40 s", "max. recording time: 40 s"},
        {13, "de_DE", "max. Aufzeichnungszeit: 5,2 s", "max. recording time: 5,2 s"},
        {1001, "en_US", "max. Aufzeichnungszeit: 400.4 s", "max. recording time: 400.4 s"},
    };
    const QLocale saved;
    for (const RecordingTimeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.intervalMs) + " " + c.locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        ParameterModel model;
        model.setValue("ParTripRecordInterval", c.intervalMs);
        EXPECT_EQ(computedText(Computed::MaxRecordingTime, Language::German, model),
                  QString::fromUtf8(c.german));
        EXPECT_EQ(computedText(Computed::MaxRecordingTime, Language::English, model),
                  QString::fromUtf8(c.english));
    }
    QLocale::setDefault(saved);
}

TEST(LanguageTable, MaximumRecordingTimeOverflowsPastThirtyTwoBits)
{
    // 5368709 x 400 still fits a signed 32-bit integer, one more does not.
    EXPECT_NO_THROW(maxRecordingTimeCaption(5368709, false));
    try {
        maxRecordingTimeCaption(5368710, false);
        FAIL() << "no overflow";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::Overflow);
    }
    EXPECT_THROW(maxRecordingTimeCaption(-5368710, true), AppError);
}

}
