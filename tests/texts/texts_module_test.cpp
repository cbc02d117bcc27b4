// Konfig Deutsch and Konfig Englisch over windows that carry every control the tables name:
// switching back and forth, windows created later taking the texts, the failure box and rows
// left as they were.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QHash>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QSet>
#include <memory>

#include "common/ui/form_registry.h"
#include "parameters/parameter_model.h"
#include "support/recording_reporter.h"
#include "texts/language_table.h"
#include "texts/ui/texts_module.h"

namespace {

// Turns the tables' null-terminated char16_t strings into QString.
QString str(const char16_t* s) { return QString::fromUtf16(s); }

// A window with one control for every control the tables name on it, of a kind that carries
// the properties they set.
QWidget* windowFromTables(const QString& name)
{
    // Gathers, from both languages' tables, every property set on each named control of this
    // window. Rows with an empty control target the window itself and create no child.
    QHash<QString, QSet<TextProperty>> properties;
    for (Language language : {Language::German, Language::English})
        for (const AppliedRow& r : languageTable(language))
            if (str(r.row->window) == name && r.row->control[0] != u'\0')
                properties[str(r.row->control)].insert(r.row->property);
    // The window has no parent, so the caller owns it.
    auto* w = new QWidget;
    w->setObjectName(name);
    // A starting title that the window's caption row must replace.
    w->setWindowTitle(QStringLiteral("design"));
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
        QWidget* c = nullptr;
        // Any control that gets Text becomes a QPlainTextEdit. One that gets only ToolTipText (an
        // exact set match) becomes a QLineEdit. Everything else becomes a checkable QCheckBox.
        if (it.value().contains(TextProperty::Text))
            c = new QPlainTextEdit(w);
        else if (it.value() == QSet<TextProperty>{TextProperty::ToolTipText})
            c = new QLineEdit(w);
        else {
            auto* box = new QCheckBox(w);
            box->setCheckable(true);
            c = box;
        }
        c->setObjectName(it.key());
    }
    return w;
}

// Lists each window once, in the order it first appears in the German table.
QStringList tableWindows()
{
    QStringList names;
    for (const AppliedRow& r : languageTable(Language::German))
        if (!names.contains(str(r.row->window)))
            names << str(r.row->window);
    return names;
}

struct TextsModuleTest : ::testing::Test {
    RecordingReporter reporter;
    AppContext ctx{reporter};
    QMdiArea area;
    FormRegistry forms{&area};
    ParameterModel model;
    std::unique_ptr<QWidget> mainWindow;
    std::unique_ptr<QWidget> startWindow;
    // Declared last, so it is built after ctx, forms and model, which it is given. The two owned
    // windows are declared earlier and so are destroyed after it.
    TextsModule texts{ctx, forms, model};

    // The main and start windows go straight to the module as clients. Every other table window is
    // only registered as a factory with forms, so it does not exist until something creates it.
    void SetUp() override
    {
        mainWindow.reset(windowFromTables(QStringLiteral("Form_Hauptfenster")));
        startWindow.reset(windowFromTables(QStringLiteral("Form_Startseite")));
        texts.clients().mainWindow = mainWindow.get();
        texts.clients().startWindow = startWindow.get();
        for (const QString& name : tableWindows())
            if (name != QStringLiteral("Form_Hauptfenster") && name != QStringLiteral("Form_Startseite"))
                forms.registerForm(name, [name] { return windowFromTables(name); });
    }

    // Reads back what a row's target shows, reaching the window through texts.window. A missing
    // control yields an invalid QVariant, whose toString() is empty.
    QVariant shown(const TextRow& r)
    {
        QWidget* w = texts.window(str(r.window));
        const QString control = str(r.control);
        QObject* o = control.isEmpty() ? w : TextApplier::findControl(w, control);
        return o ? TextApplier::readFrom(o, control.isEmpty(), r.property) : QVariant();
    }

    // Every row of the table shows the value that stands (the later of two rows).
    void expectShowing(Language language)
    {
        // Keyed by row pointer, so when a table lists the same row twice, the later insert
        // replaces the earlier. Only the value applied last is expected.
        QHash<const TextRow*, QVariant> standing;
        for (const AppliedRow& r : languageTable(language))
            standing.insert(r.row, rowValue(*r.value, language, model));
        for (auto it = standing.cbegin(); it != standing.cend(); ++it) {
            QVariant expected = it.value();
            // Text rows land in QPlainTextEdit, which shows CRLF as one newline, so the expected
            // text is converted the same way.
            if (it.key()->property == TextProperty::Text)
                expected = expected.toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            // Compared as std::string so that gtest prints both texts on failure, followed by
            // window.control.
            EXPECT_EQ(shown(*it.key()).toString().toStdString(), expected.toString().toStdString())
                << str(it.key()->window).toStdString() << "." << str(it.key()->control).toStdString();
        }
    }
};

// Going back to German must overwrite every English value. An empty box list shows that no row
// failed on the way.
TEST_F(TextsModuleTest, GermanEnglishGermanShowsTheTableAppliedLast)
{
    texts.Konfig_Deutsch();
    expectShowing(Language::German);
    texts.Konfig_Englisch();
    expectShowing(Language::English);
    texts.Konfig_Deutsch();
    expectShowing(Language::German);
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

// Qt's own texts (dialog labels, standard buttons) switch with the tables, both ways.
TEST_F(TextsModuleTest, QtsOwnTextsFollowTheLanguage)
{
    // Translation happens at call time, so each call reflects whichever catalogue is installed at
    // that moment. Two rounds show that installing and removing can repeat.
    auto qtText = [] {
        return QCoreApplication::translate("QFileDialog", "Look in:").toStdString()
               + " / " + QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString();
    };
    for (int round = 0; round < 2; ++round) {
        texts.Konfig_Deutsch();
        EXPECT_TRUE(texts.qtCatalogue().germanInstalled());
        EXPECT_EQ(qtText(), "Suchen in: / Abbrechen");
        texts.Konfig_Englisch();
        EXPECT_FALSE(texts.qtCatalogue().germanInstalled());
        EXPECT_EQ(qtText(), "Look in: / Cancel");
    }
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

// The rows only the German table has: in English they keep what they had.
TEST_F(TextsModuleTest, GermanOnlyTooltipsAreEmptyAfterAnEnglishStartAndGermanAfterASwitch)
{
    // These rows have no English value (kind None), so the English table leaves them alone. The
    // check is limited to one window.
    std::vector<const TextRow*> germanOnly;
    for (const AppliedRow& r : languageTable(Language::German))
        if (r.row->english.kind == TextValue::Kind::None
            && str(r.row->window) == QStringLiteral("Form_KSM_Sonstiges"))
            germanOnly.push_back(r.row);
    ASSERT_FALSE(germanOnly.empty());

    // On a fresh English start these rows were never set, so they show empty. After German and
    // then English again, they keep the German text.
    texts.Konfig_Englisch();
    for (const TextRow* r : germanOnly)
        EXPECT_EQ(shown(*r).toString(), QString()) << str(r->control).toStdString();
    texts.Konfig_Deutsch();
    texts.Konfig_Englisch();
    for (const TextRow* r : germanOnly)
        EXPECT_EQ(shown(*r).toString(), str(r->german.text)) << str(r->control).toStdString();
    // The rest of that page turned English.
    EXPECT_EQ(texts.window(QStringLiteral("Form_KSM_Sonstiges"))->windowTitle(),
              QStringLiteral("Lorvex4 - korbelmatik service menue - miscellaneous"));
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(TextsModuleTest, ApplyingATableCreatesNoWindowAndLeavesTheLanguageCode)
{
    // The code is set before the switches and checked after them: neither switch writes it.
    ctx.state.sw.LanguageCode = 2;
    texts.Konfig_Deutsch();
    texts.Konfig_Englisch();
    // The registry is read right after both switches, and every form is still uncreated, so
    // applying a table creates no window.
    for (const QString& name : forms.names())
        EXPECT_EQ(forms.existing(name), nullptr) << name.toStdString();
    EXPECT_EQ(ctx.state.sw.LanguageCode, 2);
}

// A window created after the switches shows the table applied last, and stays hidden.
TEST_F(TextsModuleTest, AWindowCreatedLaterShowsTheLanguageAppliedLast)
{
    texts.Konfig_Deutsch();
    texts.Konfig_Englisch();
    // No window existed before this point. Windows reached here through texts.window must already
    // show the English that was applied last.
    expectShowing(Language::English);
    for (const QString& name : forms.names())
        EXPECT_TRUE(forms.subWindow(name)->isHidden()) << name.toStdString();
    // The subwindow's title follows the window's caption.
    EXPECT_EQ(forms.subWindow(QStringLiteral("Form_Schnittstelle"))->windowTitle(),
              QStringLiteral("Lorvex4 - serial port"));
    EXPECT_TRUE(reporter.boxes.isEmpty());
}

TEST_F(TextsModuleTest, AWindowThisProgramDoesNotHaveIsPassedOver)
{
    // This registry knows only Form_Hilfe. The English rows for every other window must be skipped
    // without a box, while Form_Hilfe still gets its English title.
    FormRegistry fewer(&area);
    fewer.registerForm(QStringLiteral("Form_Hilfe"),
                       [] { return windowFromTables(QStringLiteral("Form_Hilfe")); });
    TextsModule partial(ctx, fewer, model);
    partial.Konfig_Englisch();
    EXPECT_TRUE(reporter.boxes.isEmpty());
    EXPECT_EQ(fewer.form(QStringLiteral("Form_Hilfe"))->windowTitle(), QStringLiteral("Lorvex4 - help"));
}

TEST_F(TextsModuleTest, AFailureStopsTheTableWithOneBoxAndLeavesTheRestAsTheyWere)
{
    texts.Konfig_Deutsch();
    ASSERT_TRUE(reporter.boxes.isEmpty());
    // The password page (block 13) loses its Label2.
    delete forms.form(QStringLiteral("Form_Paßwort"))->findChild<QWidget*>(QStringLiteral("Label2"));

    texts.Konfig_Englisch();
    // The failure stops the table with exactly one box. Its text starts with the command's name,
    // CRLF, the error number and CRLF.
    ASSERT_EQ(reporter.boxes.size(), 1);
    EXPECT_EQ(reporter.boxes[0].title, QStringLiteral("Modul Sprache"));
    EXPECT_TRUE(reporter.boxes[0].text.startsWith(QStringLiteral("Konfig Englisch\r\n730\r\n")))
        << reporter.boxes[0].text.toStdString();
    EXPECT_EQ(reporter.boxes[0].buttons, MsgButtons::Ok);

    // An empty control reads the window title; otherwise it reads the named control's Caption.
    auto caption = [&](const char* window, const char* control) {
        QWidget* w = forms.form(QString::fromUtf8(window));
        return QString::fromUtf8(control).isEmpty()
                   ? w->windowTitle()
                   : TextApplier::readFrom(TextApplier::findControl(w, QString::fromUtf8(control)),
                                           false, TextProperty::Caption).toString();
    };
    // Before the failing row: English.
    EXPECT_EQ(caption("Form_Statusanzeige", ""), QStringLiteral("Lorvex4 - Status Panel"));
    // Label1 comes before the failing row in the table, so it is already English.
    EXPECT_EQ(caption("Form_Paßwort", "Label1"), QStringLiteral("old Password"));
    // From the failing row on: still German.
    EXPECT_EQ(caption("Form_Paßwort", "Label_Paßwort"), QStringLiteral("Das Paßwort wurde geändert!"));
    // Windows later in the table keep the German applied earlier.
    EXPECT_EQ(caption("Form_Modemeinstellungen", "Frame1"), QStringLiteral("Modemeinstellungen"));
    EXPECT_EQ(caption("Form_Hilfe", ""), QStringLiteral("Lorvex4 - Hilfe"));

    // The German table fails at the same row with its own name.
    texts.Konfig_Deutsch();
    ASSERT_EQ(reporter.boxes.size(), 2);
    EXPECT_TRUE(reporter.boxes[1].text.startsWith(QStringLiteral("Konfig Deutsch\r\n730\r\n")));
    // The German run also stops at the deleted label, but the rows before it, Label1 among them,
    // are back in German.
    EXPECT_EQ(caption("Form_Paßwort", "Label1"), QStringLiteral("altes Paßwort"));
}

}
