#pragma once
// The main window: a QMdiArea frame with the menu bar, the four button bars and the status
// fields, bound to the FrameModel; its controls run their commands from the command table.
#include <QMainWindow>
#include <array>

#include "common/command_table.h"
#include "common/frame_model.h"
#include "common/ui/form_registry.h"
#include "common/ui/language_text_target.h"
#include "mainwindow/main_window_logic.h"

struct ChildPlacement;
class QAction;
class QMdiArea;
class QMenu;
class QToolBar;

class Form_Hauptfenster : public QMainWindow, public LanguageTextTarget {
    Q_OBJECT
public:
    // The window creates the child windows of `registry` in its MDI area.
    Form_Hauptfenster(AppContext& ctx, FrameModel& model, CommandTable& commands,
                      MainWindowLogic& logic, FormRegistry& registry, QWidget* parent = nullptr);
    ~Form_Hauptfenster() override;

    FormRegistry& registry() { return registry_; }
    QMdiArea* mdiArea() const { return area_; }
    // Shows the window, maximised when it first appears; a later call (the start procedure run
    // again by a reset, the port choice, the watchdog) leaves the size and state the technician
    // gave it.
    void appear();
    // Places and sizes the child windows of the layout table (creating registered ones).
    void ArrangeWindows();
    // Runs a command as its control would.
    bool runCommand(Ctl command) { return commands_.run(command); }
    // A button, field or the progress bar of the button bars; nullptr for any other control.
    QWidget* barWidget(Ctl c) const { return barWidgets_[indexOf(c)]; }

    // The language texts' check marks, the bar buttons' Visible and Enabled and the status
    // fields' tooltips go into the frame model, which the window draws from.
    bool takeLanguageRow(const QString& control, TextProperty property,
                         const QVariant& value) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeChild(const ChildPlacement& p);
    void buildMenus();
    void buildBars();
    void registerOwnForms();
    void applyControl(Ctl c);
    void applyField(Fld f);
    void onChildClose(const QString& form);
    void showChild(const QString& form, bool shown);
    int px(int twips) const;

    AppContext& ctx_;
    FrameModel& model_;
    CommandTable& commands_;
    MainWindowLogic& logic_;
    QMdiArea* area_;
    FormRegistry& registry_;
    // The widgets of the controls, by identity; nullptr where a control is of another kind.
    std::array<QAction*, CtlCount> actions_{};      // menus, menu items and separators
    std::array<QWidget*, CtlCount> barWidgets_{};   // buttons, fields and the progress bar
    std::array<QToolBar*, CtlCount> bars_{};
};
