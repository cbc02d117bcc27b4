#pragma once
// The main window: a QMdiArea frame with the menu bar, the four button bars and the status
// fields, bound to the FrameModel; its commands go to MainWindowLogic.
#include <QHash>
#include <QMainWindow>

#include "common/frame_model.h"
#include "mainwindow/main_window_logic.h"
#include "common/ui/form_registry.h"

class QAction;
class QMdiArea;
class QMenu;
class QToolBar;

class Form_Hauptfenster : public QMainWindow {
    Q_OBJECT
public:
    Form_Hauptfenster(AppContext& ctx, FrameModel& model, MainWindowLogic& logic,
                      QWidget* parent = nullptr);
    ~Form_Hauptfenster() override;

    FormRegistry& registry() { return *registry_; }
    QMdiArea* mdiArea() const { return area_; }
    // Places and sizes the child windows of the layout table (creating registered ones).
    void ArrangeWindows();
    // Runs a command as its control would (used by the title-bar close of child windows).
    bool runCommand(const QString& command) { return logic_.trigger(command); }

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
    void applyForeign(const QString& name);
    void applyForeignState(const QString& form);
    void onChildClose(const QString& form);
    int px(int twips) const;

    AppContext& ctx_;
    FrameModel& model_;
    MainWindowLogic& logic_;
    QMdiArea* area_;
    FormRegistry* registry_;
    QHash<QString, QAction*> actions_;      // menu items
    QHash<QString, QWidget*> barWidgets_;   // buttons, fields and the progress bar of the bars
    QHash<QString, QWidget*> fieldWidgets_; // status fields and the pause button
    QHash<QString, QToolBar*> bars_;
};
