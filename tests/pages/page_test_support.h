#pragma once
// What the page tests share: a locale for one test, the parameter model with its change
// tracker and the pages' sink, a set loaded from a fixture image, and typing into a box.
#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

#include "common/program_state.h"
#include "pages/parameter_edit_sink.h"
#include "pages/ui/page_widgets.h"
#include "parameters/change_tracker.h"
#include "parameters/field_table.h"
#include "parameters/parameter_clients.h"
#include "parameters/parameter_image.h"
#include "parameters/parameter_model.h"
#include "support/qt_print.h"
#include "support/recording_reporter.h"

class LocaleScope {
public:
    LocaleScope(QLocale::Language lang, QLocale::Territory t) : saved_(QLocale())
    {
        QLocale::setDefault(QLocale(lang, t));
    }
    ~LocaleScope() { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

inline LocaleScope german() { return {QLocale::German, QLocale::Germany}; }
inline LocaleScope english() { return {QLocale::English, QLocale::UnitedStates}; }

struct FakeBlink : ParameterBlink {
    bool on = false;
    void setBlinking(bool b) override { on = b; }
    bool isBlinking() const override { return on; }
};

// The parameter set as the pages see it: a model decoded from an image, the change tracker and
// the parameter pages' sink.
struct ParameterRig {
    ProgramState state;
    FakeBlink blink;
    ParameterClients clients = [this] {
        ParameterClients c;
        c.blink = &blink;
        return c;
    }();
    ParameterModel model;
    ChangeTracker changes{state, clients};
    ParameterEditSink sink{model, changes, state};
    RecordingReporter reporter;

    // Decodes the image as a read does and makes it the reference: nothing is unsent.
    void load(const ParameterImage& image)
    {
        decodeAll(model, image, LoadKind::Read);
        sink.takeReferences();
        changes.loaded();
        state.sw.ParamsLoaded = true;
    }
    // The image the next write would send (every field encoded over `base`).
    ParameterImage encoded(const ParameterImage& base)
    {
        ParameterImage out = base;
        encodeAll(model, out, PackInputs{});
        return out;
    }
};

inline void setU16(ParameterImage& img, int offset, int value)
{
    img.set(offset, std::uint8_t(value & 0xFF));
    img.set(offset + 1, std::uint8_t((value >> 8) & 0xFF));
}

// Typing replaces the box's text as the technician would (the box counts as edited).
inline void typeInto(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(box, &del);
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

inline void leave(QLineEdit* box)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
}

inline void pressEnter(QLineEdit* box)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
}

// A mouse button pressed and released on a widget, near its left edge (where an option button
// has its indicator, whether or not its page was ever laid out).
inline void pressButton(QWidget* w, Qt::MouseButton button)
{
    const QPointF at(std::min(6.0, w->width() / 2.0), w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Moves the bar as the technician does: an arrow click (a completed change).
inline void moveBar(QScrollBar* bar, int value) { bar->setValue(value); }

// The controls of every frame on `page` that reach over the frame's caption and border line or
// below its bottom edge, as "frame/control" names.
inline QStringList controlsOverFrameEdges(const QWidget& page)
{
    QStringList out;
    for (const QGroupBox* frame : page.findChildren<QGroupBox*>()) {
        const QRect content = frameContentRect(frame);
        for (const QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->geometry().top() < content.top() || w->geometry().bottom() > content.bottom())
                out << frame->objectName() + QLatin1Char('/') + w->objectName();
    }
    return out;
}
