#pragma once
// Acts on the next modal window of a kind as soon as it is open: the test raises it afterwards
// (a box or dialog that waits in its own event loop) and the watch answers it from there; and
// the next dialog answered so.
//
// A watch polls until its window comes, its holder stops it, or the test that set it ends
// (test_main.cpp ends every watch then): one that nothing came for must neither act on a later
// test's window nor outlive the program. Only the timer due next holds what the watch holds,
// so a watch that stops, or is still due when the application ends, lets go of all of it.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

namespace modal_watch_detail {
// Counts the tests ended: a watch set during an earlier test no longer polls.
inline int testsEnded = 0;

template <class Modal>
struct Poll {
    std::function<void(Modal*)> act;
    int pollMs = 10;
    int test = 0;
    std::shared_ptr<bool> stopped;
};

template <class Modal>
void pollAfter(int ms, std::shared_ptr<Poll<Modal>> poll)
{
    QTimer::singleShot(ms, [poll] {
        if (*poll->stopped || poll->test != testsEnded)
            return;   // stopped: the timer goes, and what the watch held with it
        auto* modal = qobject_cast<Modal*>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible()) {
            pollAfter(poll->pollMs, poll);
            return;
        }
        *poll->stopped = true;
        poll->act(modal);
    });
}
}  // namespace modal_watch_detail

// Ends every watch still polling (at the end of each test).
inline void endModalWatches() { ++modal_watch_detail::testsEnded; }

// What the holder of a watch keeps: it stops the watch (once it has acted, stopping does nothing).
class ModalWatch {
public:
    ModalWatch() = default;
    explicit ModalWatch(std::shared_ptr<bool> stopped) : stopped_(std::move(stopped)) {}
    void stop() const
    {
        if (stopped_)
            *stopped_ = true;
    }

private:
    std::shared_ptr<bool> stopped_;
};

template <class Modal>
ModalWatch whenModalOpen(std::function<void(Modal*)> act, int pollMs = 10)
{
    auto poll = std::make_shared<modal_watch_detail::Poll<Modal>>();
    poll->act = std::move(act);
    poll->pollMs = pollMs;
    poll->test = modal_watch_detail::testsEnded;
    poll->stopped = std::make_shared<bool>(false);
    ModalWatch watch(poll->stopped);
    modal_watch_detail::pollAfter(0, std::move(poll));
    return watch;
}

// The next dialog the technician answers: it stands while `whileOpen` runs (on the program's
// clock, say), then takes `choose` typed into its name box (the open dialog does not take a
// chosen name while that box has the focus) or, without one, is cancelled. A watch the command
// did not need (it opened no dialog) stops with the next one, `drop` or the answerer.
class NextDialog {
public:
    NextDialog() = default;
    NextDialog(const NextDialog&) = delete;
    NextDialog& operator=(const NextDialog&) = delete;
    ~NextDialog() { drop(); }
    void answer(std::function<void()> whileOpen, const QString& choose = QString())
    {
        drop();
        watch_ = whenModalOpen<QDialog>([whileOpen = std::move(whileOpen), choose, answered = answered_](QDialog* d) {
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
    void drop() { watch_.stop(); }
    // How many dialogs have been answered.
    int answered() const { return *answered_; }

private:
    ModalWatch watch_;
    std::shared_ptr<int> answered_ = std::make_shared<int>(0);
};
