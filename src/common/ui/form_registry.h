#pragma once
// The one registry of child windows: each window registers a factory under its form name; the
// main window creates it on first use (one instance, hidden) as a QMdiArea subwindow, framed and
// sized by its row in the window frames (common/window_frames.h): a form does not size or frame
// itself. A window is created when it is first shown or needed, not at start: what is pushed into
// a window before then waits (whenCreated) and is applied when it is created. Closing a subwindow through its title bar never destroys it: the close is handed to
// the window's close handler, which does what the window's own close command does.
#include <QHash>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "common/window_frames.h"

class QMdiArea;
class QMdiSubWindow;
class QWidget;

class FormRegistry {
public:
    using Factory = std::function<QWidget*()>;
    using CloseHandler = std::function<void()>;

    explicit FormRegistry(QMdiArea* area = nullptr);
    ~FormRegistry();

    // The main window's MDI area, where the windows are created.
    void setArea(QMdiArea* area) { area_ = area; }

    void registerForm(const QString& name, Factory factory, CloseHandler onClose = {});
    // A window created with the first language texts rather than on first use: one whose own
    // state (a caption from a file name) a late replay of those texts would overwrite.
    void createWithTexts(const QString& name) { withTexts_.insert(name); }
    bool createdWithTexts(const QString& name) const { return withTexts_.contains(name); }
    void setCloseHandler(const QString& name, CloseHandler onClose);
    bool isRegistered(const QString& name) const { return entries_.contains(name); }
    QStringList names() const { return entries_.keys(); }

    QWidget* existing(const QString& name) const;         // nullptr until created
    QWidget* form(const QString& name);                   // creates; nullptr when unregistered
    QMdiSubWindow* subWindow(const QString& name);        // creates; nullptr when unregistered
    void setShown(const QString& name, bool shown);

    // Runs `apply` on the window now when it exists, else when it is created. A later call with
    // the same key replaces a waiting one, so only the latest state of that kind is applied; the
    // waiting ones run in the order of their latest call.
    using Apply = std::function<void(QWidget*)>;
    void whenCreated(const QString& name, const QString& key, Apply apply);

    // The frame the window has (its row, or the default frame).
    WindowFrame frame(const QString& name) const;
    // Sets the window's outer size (title bar and border included) in pixels; a window with a
    // fixed border stays fixed at the new size. A form that needs more than the size gives it
    // (its minimum size) keeps that much.
    void setOuterSize(const QString& name, QSize size);

    // Called for a close through the title bar of a window without its own close handler.
    std::function<void(const QString&)> defaultClose;
    // Called once a window has been created.
    std::function<void(const QString&, QWidget*)> created;

    void requestClose(const QString& name);

private:
    struct Entry {
        Factory factory;
        CloseHandler onClose;
        QMdiSubWindow* sub = nullptr;
        QWidget* widget = nullptr;
        std::vector<std::pair<QString, Apply>> waiting;
    };
    QMdiArea* area_;
    QHash<QString, Entry> entries_;
    QSet<QString> withTexts_;
};

// Moves a shown subwindow back into its area where it sticks out right or below (a window
// larger than the area keeps its top left corner visible). Does nothing while the area is not
// on screen, since its size means nothing then.
void keepInsideArea(QMdiSubWindow* sub);

// Grows the subwindow that holds `form`, where it has one, until the form gets its minimum size;
// it never shrinks it. A window with a fixed border stays fixed at the new size.
void growSubWindowToHold(QWidget* form);
