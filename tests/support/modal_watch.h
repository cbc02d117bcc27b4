#pragma once
// Acts on the next modal window of a kind as soon as it is open: the test raises it afterwards
// (a box or dialog that waits in its own event loop) and the watch answers it from there; and
// the next dialog answered so.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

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

// The next dialog the technician answers: it stands while `whileOpen` runs (on the program's
// clock, say), then takes `choose` typed into its name box (the open dialog does not take a
// chosen name while that box has the focus) or, without one, is cancelled. A watch the command
// did not need (it opened no dialog) stays idle and goes with the next one or the answerer.
class NextDialog {
public:
    ~NextDialog() { drop(); }
    void answer(std::function<void()> whileOpen, const QString& choose = QString())
    {
        drop();
        inForce_ = std::make_shared<bool>(true);
        whenModalOpen<QDialog>([whileOpen = std::move(whileOpen), choose, inForce = inForce_,
                                answered = answered_](QDialog* d) {
            if (!std::exchange(*inForce, false))
                return;
            ++*answered;
            if (whileOpen)
                whileOpen();
            if (choose.isEmpty()) {
                d->reject();
            } else {
                d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(choose);
                QMetaObject::invokeMethod(d, "accept");
            }
        });
    }
    void drop() { *inForce_ = false; }
    // How many dialogs have been answered.
    int answered() const { return *answered_; }

private:
    std::shared_ptr<bool> inForce_ = std::make_shared<bool>(false);
    std::shared_ptr<int> answered_ = std::make_shared<int>(0);
};
