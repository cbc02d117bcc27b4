#pragma once
// The main window: a QMdiArea frame with the menu bar, the four button bars and the status
// fields, bound to the FrameModel; its controls run their commands from the command table.
#include <QHash>
#include <QMainWindow>

#include "common/command_table.h"
#include "common/frame_model.h"
#include "common/ui/form_registry.h"
#include "common/ui/language_text_target.h"
#include "mainwindow/main_window_logic.h"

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
    bool runCommand(const QString& command) { return commands_.run(command); }
    // A control of the button bars by its objectName; nullptr when there is none.
    QWidget* barWidget(const QString& name) const { return barWidgets_.value(name); }

    // The language texts' check marks, the bar buttons' Visible and Enabled and the status
    // fields' tooltips go into the frame model, which the window draws from.
    bool takeLanguageRow(const QString& control, TextProperty property,
                         const QVariant& value) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildBars();
    void registerOwnForms();
    void applyControl(const QString& name);
    void applyField(const QString& name);
    void onChildClose(const QString& form);
    void showChild(const QString& form, bool shown);
    int px(int twips) const;

    AppContext& ctx_;
    FrameModel& model_;
    CommandTable& commands_;
    MainWindowLogic& logic_;
    QMdiArea* area_;
    FormRegistry& registry_;
    QHash<QString, QAction*> actions_;      // menu items
    QHash<QString, QWidget*> barWidgets_;   // buttons, fields and the progress bar of the bars
    QHash<QString, QWidget*> fieldWidgets_; // status fields and the pause button
    QHash<QString, QToolBar*> bars_;
};
