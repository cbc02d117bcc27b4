#pragma once
// Offscreen, an end-to-end case paints only what it looks at: paint events are dropped while a
// gate stands, and a grab (the only way a case looks at pixels offscreen) opens it for the
// moment it paints. On a screen (the screenshots under X) everything paints as usual.
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>

class PaintGate : public QObject {
public:
    PaintGate()
    {
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QCoreApplication::instance()->installEventFilter(this);
    }
    // Widgets paint while one stands: around a grab.
    struct Open {
        Open() { ++open_; }
        ~Open() { --open_; }
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;
    };

protected:
    bool eventFilter(QObject*, QEvent* e) override { return open_ == 0 && e->type() == QEvent::Paint; }

private:
    static inline int open_ = 0;
};
