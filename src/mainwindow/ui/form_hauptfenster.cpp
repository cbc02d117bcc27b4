/*
 * Builds the main window from declaration tables and keeps it in step with the FrameModel. The
 * constructor creates the MDI area, the menus from mainMenuTree and the bar controls from
 * buttonBarControls, and stores each widget in arrays indexed by the control's identity. It then
 * installs model callbacks that redraw a control, a field or a child window when the model reports
 * a change. Menu actions and bar buttons run commands through the command table, and closes of
 * child windows and of the main window go to the model or to MainWindowLogic. Child windows are
 * placed from childWindowLayout relative to the main window's position.
 */
#include "mainwindow/ui/form_hauptfenster.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include "common/frame_names.h"
#include "common/twips.h"
#include "common/ui/field_colours.h"
#include "common/ui/painted_field.h"
#include "common/ui/qcolour.h"
#include "common/ui/theme_icons.h"
#include "common/ui/twips_widget.h"
#include "link/child_layout.h"
#include "mainwindow/ui/button_bars.h"
#include "mainwindow/ui/form_hilfe.h"
#include "mainwindow/ui/form_programminfo.h"
#include "mainwindow/ui/main_menu.h"

namespace {
// The tables hold zero-terminated UTF-16 literals, which fromUtf16 reads up to the terminator.
QString str(const char16_t* s) { return QString::fromUtf16(s); }

// Builds a style sheet naming both colours as #rrggbb; buildBars passes 0 as the foreground.
QString colourStyle(BgrColour bg, BgrColour fg)
{
    return QStringLiteral("background-color: %1; color: %2;")
        .arg(toQColor(bg).name(), toQColor(fg).name());
}

// The text is set only when it differs from what the widget shows.
void setWidgetText(QWidget* w, const QString& text)
{
    // Widget types are tried in this order; the first match takes the text.
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text() != text)
            l->setText(text);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // Line edits go through showFieldText, and painted fields take the text without the
        // comparison made here.
        showFieldText(e, text);
    } else if (auto* painted = qobject_cast<PaintedField*>(w)) {
        painted->setText(text);
    } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
        if (t->toPlainText() != text)
            t->setPlainText(text);
    } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        if (p->toPlainText() != text)
            p->setPlainText(text);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (b->text() != text)
            b->setText(text);
    } else if (w->windowTitle() != text) {
        // Any widget of none of the types above gets the text as its window title.
        w->setWindowTitle(text);
    }
}
}

Form_Hauptfenster::Form_Hauptfenster(AppContext& ctx, FrameModel& model, CommandTable& commands,
                                     MainWindowLogic& logic, FormRegistry& registry,
                                     QWidget* parent)
    : QMainWindow(parent), ctx_(ctx), model_(model), commands_(commands), logic_(logic),
      registry_(registry)
{
    setObjectName(FormName::Hauptfenster);
    setWindowTitle(QStringLiteral("Lorvex"));
    setContextMenuPolicy(Qt::PreventContextMenu);   // bars cannot be hidden by the user
    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(area_);
    // The registry gets the area before any form is registered below and before any model callback
    // can show a window.
    registry_.setArea(area_);
    // The registry's default close handler sends the form's name to onChildClose.
    registry_.defaultClose = [this](const QString& form) { onChildClose(form); };
    // A window created late takes the place ArrangeWindows gives it; one marked shown before
    // it existed appears.
    registry_.created = [this](const QString& form, QWidget*) {
        for (const ChildPlacement& p : childWindowLayout())
            if (p.form == form)
                placeChild(p);
        if (model_.isShown(form))
            registry_.setShown(form, true);
    };

    // Menus and bars must exist before the first applyControl below, which looks up actions_,
    // barWidgets_ and bars_.
    buildMenus();
    buildBars();
    registerOwnForms();

    // The callbacks are installed after building, so notifications find the widgets already in the
    // arrays.
    model_.windowChanged = [this](const QString& form) { showChild(form, model_.isShown(form)); };
    model_.controlChanged = [this](Ctl c) { applyControl(c); };
    model_.fieldChanged = [this](Fld f) { applyField(f); };

    // Load: the home bar shown, the other three hidden (the model's design state).
    for (Ctl c : AllControls)
        applyControl(c);
    // Each field is drawn once from the model, so the widgets start with the model's texts,
    // tooltips and colours.
    for (Fld f : AllFields)
        applyField(f);
    // 11730 twips is also the panel width each bar gets in buildBars.
    resize(px(11730), px(7740));
}

Form_Hauptfenster::~Form_Hauptfenster()
{
    // The callbacks capture this. The model and registry are passed in by reference and not owned
    // here, so the callbacks are cleared before the window goes.
    model_.windowChanged = nullptr;
    model_.controlChanged = nullptr;
    model_.fieldChanged = nullptr;
    registry_.defaultClose = nullptr;
    registry_.created = nullptr;
}

// Converts twips to pixels with the horizontal conversion; heights are converted with it too.
int Form_Hauptfenster::px(int twips) const { return twipsX(this, twips); }

void Form_Hauptfenster::buildMenus()
{
    // Menus are kept by control index so that a later item finds its holder's QMenu. A holder not
    // built yet gives a null parent and puts the item on the menu bar, so the tree has to list
    // each menu before its entries.
    std::array<QMenu*, CtlCount> menus{};
    for (const MenuItemDef& def : mainMenuTree()) {
        const Ctl id = def.id;
        const std::optional<Ctl> holder = ctlHolder(id);
        QMenu* parent = holder ? menus[indexOf(*holder)] : nullptr;
        QAction* action = nullptr;
        if (ctlKind(id) == CtlKind::Separator) {
            // A separator with no holder menu is skipped, and its actions_ entry stays null.
            if (!parent)
                continue;
            action = parent->addSeparator();
        } else if (ctlKind(id) == CtlKind::Menu) {
            QMenu* menu = parent ? parent->addMenu(str(def.caption))
                                 : menuBar()->addMenu(str(def.caption));
            menu->setObjectName(ctlName(id));
            menus[indexOf(id)] = menu;
            action = menu->menuAction();
        } else {
            action = parent ? parent->addAction(str(def.caption))
                            : menuBar()->addAction(str(def.caption));
            // An empty shortcut string leaves the action without a shortcut.
            if (*def.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(def.shortcut)));
            connect(action, &QAction::triggered, this, [this, id] {
                commands_.run(id);
                applyControl(id);   // a check mark follows the model, not the click
            });
        }
        action->setObjectName(ctlName(id));
        actions_[indexOf(id)] = action;
    }
    // These two items are the checkable ones set up here; applyControl sets a check mark only on
    // checkable actions.
    for (Ctl lang : {Ctl::Menü_Parameter_Sprache_Deutsch, Ctl::Menü_Parameter_Sprache_Englisch})
        actions_[indexOf(lang)]->setCheckable(true);
    // The window list.
    QMenu* windows = menus[indexOf(Ctl::Menue_Fenster)];
    // The list is rebuilt each time the menu opens, with one entry per visible subwindow in the
    // area's order; each entry activates its subwindow.
    connect(windows, &QMenu::aboutToShow, this, [this, windows] {
        windows->clear();
        for (QMdiSubWindow* sub : area_->subWindowList()) {
            if (!sub->isVisible())
                continue;
            QAction* a = windows->addAction(sub->windowTitle());
            connect(a, &QAction::triggered, area_, [this, sub] { area_->setActiveSubWindow(sub); });
        }
    });
}

void Form_Hauptfenster::buildBars()
{
    // Panels are kept by control index so that each bar control below finds its holder's panel.
    std::array<QWidget*, CtlCount> panels{};
    bool first = true;
    for (Ctl bar : AllControls) {
        if (ctlKind(bar) != CtlKind::Bar)
            continue;
        const QString name = ctlName(bar);
        auto* tb = new QToolBar(this);
        tb->setObjectName(name);
        tb->setMovable(false);
        tb->setFloatable(false);
        // The bar's view action is hidden; with the context menu prevented, the user has no way to
        // hide a bar.
        tb->toggleViewAction()->setVisible(false);
        // Each bar after the first starts a new row, so the bars stack in declaration order.
        if (!first)
            addToolBarBreak(Qt::TopToolBarArea);
        addToolBar(Qt::TopToolBarArea, tb);
        auto* panel = new QWidget(tb);
        panel->setObjectName(name + QStringLiteral("_Band"));
        // The first bar is 1245 twips high and each later one 765; all are 11730 wide.
        panel->setFixedSize(px(11730), px(first ? Bar1HeightTwips : BarHeightTwips));
        tb->addWidget(panel);
        panels[indexOf(bar)] = panel;
        bars_[indexOf(bar)] = tb;
        first = false;
    }
    for (const BarControlDef& def : buttonBarControls()) {
        const Ctl id = def.id;
        // Each control in buttonBarControls is expected to have a bar holder, and its panel is
        // looked up from it.
        QWidget* panel = panels[indexOf(*ctlHolder(id))];
        QWidget* w = nullptr;
        switch (ctlKind(id)) {
        case CtlKind::Button: {
            auto* b = new QToolButton(panel);
            connect(b, &QToolButton::clicked, this, [this, id] { commands_.run(id); });
            w = b;
            break;
        }
        case CtlKind::Field: {
            if (id == Ctl::Text_Blinklicht || id == Ctl::Text_Option1) {
                // The activity lamp changes colour with every transfer, the "Parameter" field
                // twice in 1.5 s while edits are unsent: they paint themselves.
                auto* painted = new PaintedField(panel);
                // Events of this field pass through eventFilter, which turns a double-click on
                // Text_Option1 into its command.
                painted->installEventFilter(this);
                w = painted;
                break;
            }
            // Status fields only display: read-only, centred, never focused and with an arrow
            // cursor. The event filter is installed here as on the painted fields.
            auto* e = new QLineEdit(panel);
            e->setReadOnly(true);
            e->setAlignment(Qt::AlignCenter);
            e->setFocusPolicy(Qt::NoFocus);
            e->setCursor(Qt::ArrowCursor);
            e->installEventFilter(this);
            makeLiveField(e);
            w = e;
            break;
        }
        case CtlKind::ProgressBar:
            w = new QProgressBar(panel);
            break;
        case CtlKind::Bar:
        case CtlKind::Menu:
        case CtlKind::MenuItem:
        case CtlKind::Separator:
        case CtlKind::Command:
            continue;   // not a control of a bar
        }
        w->setObjectName(ctlName(id));
        // The geometry inside the panel is given in twips; for example, 1440 twips is 96 px at 96
        // dpi.
        w->setGeometry(px(def.xTwips), px(def.topTwips), px(def.widthTwips), px(def.heightTwips));
        // A button shows its theme icon, or its label where the icon string is empty.
        if (auto* b = qobject_cast<QToolButton*>(w))
            setPicture(b, QString::fromLatin1(def.icon), str(def.label));
        if (*def.toolTip)
            w->setToolTip(str(def.toolTip));
        // A background of 0 means the platform colour, so only a button with a nonzero background
        // gets a style sheet, which sets its text colour from 0.
        if (def.background && ctlKind(id) == CtlKind::Button)
            w->setStyleSheet(colourStyle(def.background, 0));
        barWidgets_[indexOf(id)] = w;
    }
    // Three fields get their design fonts by identity, which needs all bar widgets built first.
    QFont online(QStringLiteral("Times New Roman"));
    online.setPointSizeF(12.75);
    online.setBold(true);
    barWidget(Ctl::Text_Online)->setFont(online);
    QFont lamp(QStringLiteral("Times New Roman"));
    lamp.setPointSizeF(8.25);
    barWidget(Ctl::Text_Blinklicht)->setFont(lamp);
    QFont option4(QStringLiteral("Times New Roman"));
    option4.setPointSizeF(9.75);
    option4.setBold(true);
    barWidget(Ctl::Text_Option4)->setFont(option4);
}

void Form_Hauptfenster::registerOwnForms()
{
    // The registry builds Hilfe and Programminfo from these factories. The form's own close button
    // and the second handler both just mark the form hidden in the model, and the window follows
    // through windowChanged.
    registry_.registerForm(FormName::Hilfe, [this] {
        return new Form_Hilfe([this] { model_.setShown(FormName::Hilfe, false); });
    }, [this] { model_.setShown(FormName::Hilfe, false); });
    registry_.registerForm(FormName::Programminfo, [this] {
        return new Form_Programminfo([this] { model_.setShown(FormName::Programminfo, false); });
    }, [this] { model_.setShown(FormName::Programminfo, false); });
}

bool Form_Hauptfenster::takeLanguageRow(const QString& control, TextProperty property,
                                        const QVariant& value)
{
    // The rows name the controls by objectName.
    const std::optional<Ctl> c = ctlByName(control);
    // Index 0 only fills in when no control matches; each use below checks c first.
    const std::size_t i = c ? indexOf(*c) : 0;
    // A name counts as a model control when it has a menu action, a bar widget or a bar; for other
    // names these rows are not taken and the call returns false.
    const bool modelControl = c && (actions_[i] || barWidgets_[i] || bars_[i]);
    switch (property) {
    case TextProperty::Checked:
        // Only checkable actions take Checked, which within this file means the two language
        // items.
        if (!c || !actions_[i] || !actions_[i]->isCheckable())
            return false;
        model_.setChecked(*c, value.toBool());
        return true;
    case TextProperty::Visible:
        if (!modelControl)
            return false;
        model_.setVisible(*c, value.toBool());
        return true;
    case TextProperty::Enabled:
        if (!modelControl)
            return false;
        model_.setEnabled(*c, value.toBool());
        return true;
    case TextProperty::ToolTipText:
        // Tooltips are looked up by field name, not control name.
        if (const std::optional<Fld> f = fieldByName(control)) {
            model_.setToolTip(*f, value.toString());
            return true;
        }
        return false;
    // Captions and texts are not taken here, so they fall through to false.
    case TextProperty::Caption:
    case TextProperty::Text:
        break;
    }
    return false;
}

void Form_Hauptfenster::applyControl(Ctl id)
{
    const ControlState c = model_.control(id);
    // A bar only has visibility; its enabled and checked state are not used.
    if (QToolBar* bar = bars_[indexOf(id)]) {
        bar->setVisible(c.visible);
        return;
    }
    // Greyed also while the start procedure holds it back.
    const bool enabled = c.enabled && !model_.heldByStart(id);
    // Each control's action and bar widget are checked separately, and whichever exists is
    // updated.
    if (QAction* a = actions_[indexOf(id)]) {
        a->setVisible(c.visible);
        a->setEnabled(enabled);
        if (a->isCheckable())
            a->setChecked(c.checked);
    }
    if (QWidget* w = barWidgets_[indexOf(id)]) {
        w->setVisible(c.visible);
        w->setEnabled(enabled);
    }
}

void Form_Hauptfenster::applyField(Fld field)
{
    // A field whose control has no bar widget is ignored.
    QWidget* w = barWidget(fieldControl(field));
    if (!w)
        return;
    // Only what changed is written: a field is notified for any of its properties.
    const FieldState f = model_.field(field);
    setWidgetText(w, f.text);
    if (w->toolTip() != f.toolTip)
        w->setToolTip(f.toolTip);
    setFieldColours(w, f.background, f.foreground);
}

void Form_Hauptfenster::onChildClose(const QString& form)
{
    // A close through the title bar does what the window's own close command does.
    for (FormId page : pageCloseOrder()) {
        if (form == page) {
            logic_.pageClose();
            return;
        }
    }
    if (form == FormName::Statorwiderstand) {
        model_.setShown(form, false);
        return;
    }
    if (form == FormName::Ereignislog) {
        // Also when its bar is gone (a reset from the event-log view hides the bar, not the log).
        commands_.invoke(Ctl::Command13);
        return;
    }
    if (form == FormName::Statusanzeige)
        return;   // the home view stays
    // A tool window: hidden, and the status display comes back.
    model_.setShown(form, false);
    model_.setShown(FormName::Statusanzeige, true);
}

void Form_Hauptfenster::appear()
{
    if (isVisible())
        return;
    // Without a window manager nothing maximises the window: it takes the screen itself.
    if (QScreen* s = screen())
        setGeometry(s->availableGeometry());
    showMaximized();
}

void Form_Hauptfenster::ArrangeWindows()
{
    // Windows not created yet take their place when they are created (placeChild).
    for (const ChildPlacement& p : childWindowLayout()) {
        const QString& name = p.form.name();
        // Only windows the registry already holds are placed; a window created later is placed
        // through registry_.created.
        if (registry_.existing(name))
            placeChild(p);
    }
}

// The main window's outer position plus 100 twips is the child's place inside the area.
void Form_Hauptfenster::placeChild(const ChildPlacement& p)
{
    // The position is worked out in twips from the main window's outer x and y and converted back
    // with the same dpi. For example, at 96 dpi an x of 96 px is 1440 twips; ChildOffsetTwips is
    // added and the sum is turned back into pixels.
    const int dpi = logicalDpiX();
    const int leftTw = pxToTwips(x(), dpi) + ChildOffsetTwips;
    const int topTw = pxToTwips(y(), dpi) + ChildOffsetTwips;
    const QString& name = p.form.name();
    try {
        QMdiSubWindow* sub = registry_.subWindow(name);
        if (!sub)
            return;
        sub->move(twipsToPx(leftTw, dpi), twipsToPx(topTw, dpi));
        // A width of 0 or less keeps the window's own size; otherwise the outer frame is sized
        // from the layout's width and height.
        if (p.widthTwips > 0)
            registry_.setOuterSize(name, QSize(twipsToPx(p.widthTwips, dpi),
                                               twipsToPx(p.heightTwips, dpi)));
        // A main window moved far right or down would put the child out of sight.
        keepInsideArea(sub);
    } catch (const AppError& e) {
        // A failure is shown to the user in German or English according to the current language,
        // and placing this window stops.
        ctx_.reporter.show(failureText(QStringLiteral("Fenster anordnen"), e, english(ctx_.state)),
                           QStringLiteral("Programmstart"));
    }
}

void Form_Hauptfenster::showChild(const QString& form, bool shown)
{
    // Every hide, and every show of a form other than the status display, goes straight to the
    // registry.
    if (!shown || form != FormName::Statusanzeige) {
        registry_.setShown(form, shown);
        return;
    }
    // The home view comes back behind the windows that stay open (a reset leaves a tool window
    // open; the start procedure shows the status display again on every run).
    QList<QMdiSubWindow*> open;
    // Visible subwindows other than the status display are collected from bottom to top and raised
    // again in that order once it is shown. The topmost of them becomes active.
    for (QMdiSubWindow* sub : area_->subWindowList(QMdiArea::StackingOrder))
        if (sub->isVisible() && sub->widget() != registry_.existing(form))
            open << sub;
    registry_.setShown(form, true);
    for (QMdiSubWindow* sub : open)
        sub->raise();
    if (!open.isEmpty())
        area_->setActiveSubWindow(open.last());
}

void Form_Hauptfenster::closeEvent(QCloseEvent* event)
{
    // Once the exit has run, the application closes its windows on the way out: that close is
    // no second exit.
    if (logic_.exiting()) {
        event->accept();
        return;
    }
    // The window does not close here; the logic decides whether and how the program exits.
    event->ignore();
    logic_.closeMainWindow();
}

void Form_Hauptfenster::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // While the shaft window is shown, it is moved to the right of the status display, 100 twips
    // away and at the same top.
    if (model_.isShown(FormName::Schacht)) {
        QMdiSubWindow* shaft = registry_.subWindow(FormName::Schacht);
        QMdiSubWindow* status = registry_.subWindow(FormName::Statusanzeige);
        if (shaft && status)
            shaft->move(status->x() + status->width() + px(100), status->y());
    }
    // After that, every existing layout window is placed again.
    ArrangeWindows();
}

bool Form_Hauptfenster::eventFilter(QObject* watched, QEvent* event)
{
    // Only a double-click on the Text_Option1 field is consumed and runs its command; all other
    // events pass on.
    if (event->type() == QEvent::MouseButtonDblClick
        && watched == barWidget(Ctl::Text_Option1)) {
        commands_.run(Ctl::Text_Option1);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
