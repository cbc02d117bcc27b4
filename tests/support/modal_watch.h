#pragma once
// Acts on the next modal window of a kind as soon as it is open: the test raises it afterwards
// (a box or dialog that waits in its own event loop) and the watch answers it from there.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

template <class Modal>
void whenModalOpen(std::function<void(Modal*)> act, int pollMs = 10)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [act = std::move(act), poll, pollMs] {
        auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible()) {
            QTimer::singleShot(pollMs, *poll);
            return;
        }
        act(modal);
        *poll = nullptr;   // the stored poll holds itself; let go so neither leaks
    };
    QTimer::singleShot(0, *poll);
}
