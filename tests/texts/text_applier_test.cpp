// Setting one row on live widgets: the property mapped onto each kind of control, the control
// found by name (menu entries by their action, never inside another window), and the failures.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "common/reporting.h"
#include "common/ui/language_text_target.h"
#include "texts/ui/text_applier.h"

namespace {

// Creates a W as a child of parent and gives it an object name. The parent owns it through Qt's
// object tree, so callers may drop the returned pointer.
template <class W>
W* named(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

// This window is also a LanguageTextTarget, so the applier can offer it a row before searching its
// widgets. It holds one control of each kind that the mapping and failure cases use.
class Window : public QMainWindow, public LanguageTextTarget {
public:
    Window()
    {
        // The fixture's window lookup matches this name and no other.
        setObjectName(QStringLiteral("Form_Probe"));
        setWindowTitle(QStringLiteral("design"));
        auto* body = new QWidget(this);
        setCentralWidget(body);
        named<QLabel>(body, "Label1");
        named<QGroupBox>(body, "Frame1");
        named<QPushButton>(body, "Command1");
        named<QToolButton>(body, "Command2");
        named<QCheckBox>(body, "Check1");
        named<QRadioButton>(body, "Option1");
        named<QLineEdit>(body, "Text1");
        named<QPlainTextEdit>(body, "Text2");
        QMenu* menu = menuBar()->addMenu(QStringLiteral("&Menü"));
        menu->setObjectName(QStringLiteral("Menü_Eins"));
        // The menu and its action share one name on purpose, so the lookup has two matches to
        // choose between.
        menu->menuAction()->setObjectName(QStringLiteral("Menü_Eins"));
        QAction* entry = menu->addAction(QStringLiteral("&Eintrag"));
        entry->setObjectName(QStringLiteral("Menü_Eins_Eintrag"));
        // The entry is checkable so that the Checked row in the mapping cases has something to
        // set.
        entry->setCheckable(true);
        // A child window inside: its controls are not this window's.
        auto* area = new QMdiArea(body);
        // The widget has no parent here; addSubWindow places it inside an MDI subwindow of this
        // window. Label9 is therefore a descendant, yet it must still count as not found (730).
        auto* inner = new QWidget;
        named<QLabel>(inner, "Label9");
        area->addSubWindow(inner);
    }
    // Only "Modellfeld", which has no widget, is taken here. Every other control gets false and
    // goes on to the widget search. Each taken row is logged as "control/property=value", with the
    // property as its int, so the ToolTipText row " Tipp " logs "Modellfeld/1= Tipp ".
    bool takeLanguageRow(const QString& control, TextProperty property, const QVariant& value) override
    {
        if (control != QStringLiteral("Modellfeld"))
            return false;
        taken << QStringLiteral("%1/%2=%3").arg(control).arg(int(property)).arg(value.toString());
        return true;
    }
    QStringList taken;
};

struct TextApplierTest : ::testing::Test {
    Window window;
    // The resolver returns the window only for "Form_Probe" and nullptr for any other name, which
    // is how an unknown window is simulated.
    TextApplier applier{[this](const QString& name) -> QWidget* {
        return name == QStringLiteral("Form_Probe") ? &window : nullptr;
    }};
    // Reads a property back with the same lookup the applier uses. An empty control name means the
    // window itself, which readFrom is told through its second argument. A missing control gives
    // an invalid QVariant, which equals no case's value.
    QVariant read(const char* control, TextProperty p)
    {
        const QString name = QString::fromUtf8(control);
        QObject* o = name.isEmpty() ? &window : TextApplier::findControl(&window, name);
        return o ? TextApplier::readFrom(o, name.isEmpty(), p) : QVariant();
    }
};

struct MappingCase {
    const char* control;
    TextProperty property;
    QVariant value;
};

TEST_F(TextApplierTest, EachKindOfControlTakesItsProperties)
{
    // Each row is applied and then read back unchanged. The values include leading and trailing
    // spaces, an ampersand and an empty string, so any trimming or mnemonic stripping would show
    // up. An empty control means the window, where Caption is its title.
    const MappingCase cases[] = {
        {"", TextProperty::Caption, QStringLiteral("Lorvex4 - Probe")},
        {"Label1", TextProperty::Caption, QStringLiteral(" Beschriftung  ")},
        {"Frame1", TextProperty::Caption, QStringLiteral("Rahmen:")},
        {"Frame1", TextProperty::ToolTipText, QStringLiteral(" Rahmen ")},
        {"Command1", TextProperty::Caption, QStringLiteral("&Anwahl")},
        {"Command1", TextProperty::ToolTipText, QStringLiteral(" Schließen ")},
        {"Command2", TextProperty::ToolTipText, QStringLiteral("")},
        {"Command2", TextProperty::Visible, false},
        {"Command2", TextProperty::Enabled, false},
        {"Check1", TextProperty::Caption, QStringLiteral("alle Fahrten aufzeichnen")},
        {"Check1", TextProperty::ToolTipText, QStringLiteral(" every drive  ")},
        {"Option1", TextProperty::Caption, QStringLiteral("einspurig")},
        {"Text1", TextProperty::ToolTipText, QStringLiteral(" ")},
        {"Text1", TextProperty::Text, QStringLiteral("AT&F")},
        {"Menü_Eins", TextProperty::Caption, QStringLiteral("&File    ")},
        {"Menü_Eins_Eintrag", TextProperty::Caption, QStringLiteral("&German")},
        {"Menü_Eins_Eintrag", TextProperty::Checked, true},
        {"Menü_Eins_Eintrag", TextProperty::Enabled, false},
    };
    for (const MappingCase& c : cases) {
        // The trace names the control and the property's int, so a failing row can be told apart
        // in the loop.
        SCOPED_TRACE(std::string(c.control) + " " + std::to_string(int(c.property)));
        EXPECT_TRUE(applier.apply(QStringLiteral("Form_Probe"), QString::fromUtf8(c.control),
                                  c.property, c.value));
        EXPECT_EQ(read(c.control, c.property), c.value);
    }
    // The menu's title is its action's text.
    EXPECT_EQ(window.findChild<QMenu*>(QStringLiteral("Menü_Eins"))->title(),
              QStringLiteral("&File    "));
    // Setting Visible False hides the button, and nothing else became visible.
    EXPECT_TRUE(window.findChild<QToolButton*>(QStringLiteral("Command2"))->isHidden());
    // The window was never shown, so isVisible is false for it and all its children. This is why
    // the button above is checked with isHidden.
    EXPECT_FALSE(window.isVisible());
}

TEST_F(TextApplierTest, AMultiLineBoxShowsCrLfLinesAsLines)
{
    // Each CRLF becomes one newline, while the blank line and the leading spaces stay:
    // "eins\r\n\r\n    drei" shows as "eins\n\n    drei".
    applier.apply(QStringLiteral("Form_Probe"), QStringLiteral("Text2"), TextProperty::Text,
                  QStringLiteral("eins\r\n\r\n    drei"));
    EXPECT_EQ(window.findChild<QPlainTextEdit*>(QStringLiteral("Text2"))->toPlainText(),
              QStringLiteral("eins\n\n    drei"));
}

TEST_F(TextApplierTest, AWindowWithItsOwnModelTakesItsRowsFirst)
{
    // No widget has this name, so the call can succeed only because takeLanguageRow is asked
    // before the widget search.
    EXPECT_TRUE(applier.apply(QStringLiteral("Form_Probe"), QStringLiteral("Modellfeld"),
                              TextProperty::ToolTipText, QStringLiteral(" Tipp ")));
    EXPECT_EQ(window.taken, QStringList{QStringLiteral("Modellfeld/1= Tipp ")});
}

TEST_F(TextApplierTest, AnUnknownWindowIsPassedOver)
{
    // The resolver gives nullptr for this name, so apply returns false instead of throwing.
    EXPECT_FALSE(applier.apply(QStringLiteral("Form_Gibtsnicht"), QStringLiteral("Label1"),
                               TextProperty::Caption, QStringLiteral("x")));
}

struct FailureCase {
    const char* control;
    TextProperty property;
    int number;
};

TEST_F(TextApplierTest, AMissingControlOrPropertyFailsWithItsNumber)
{
    // 730 means the control was not found, including one that sits inside a child window. 438
    // means the control's kind does not carry that property. An empty control is the window, which
    // takes no tooltip.
    const FailureCase cases[] = {
        {"Label7", TextProperty::Caption, 730},
        {"Label9", TextProperty::Caption, 730},            // inside the child window
        {"Label1", TextProperty::Text, 438},               // a label has no box text
        {"Text1", TextProperty::Caption, 438},
        {"Command1", TextProperty::Checked, 438},          // not checkable
        {"", TextProperty::ToolTipText, 438},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.control);
        try {
            applier.apply(QStringLiteral("Form_Probe"), QString::fromUtf8(c.control), c.property,
                          QStringLiteral("x"));
            // Reaching this line means apply returned instead of throwing AppError.
            ADD_FAILURE() << "no failure";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), c.number);
            // For the window row the control name is empty, so this check always passes there.
            EXPECT_TRUE(e.description(false).contains(QString::fromUtf8(c.control)));
        }
    }
}

TEST_F(TextApplierTest, AMenuEntryIsFoundByItsActionBeforeItsMenu)
{
    // Both the QMenu and its menuAction carry this name, and the lookup must return the action. A
    // Caption row on this name then sets the action's text, which the mapping test shows as the
    // menu's title.
    QObject* found = TextApplier::findControl(&window, QStringLiteral("Menü_Eins"));
    ASSERT_NE(found, nullptr);
    EXPECT_NE(qobject_cast<QAction*>(found), nullptr);
}

}
