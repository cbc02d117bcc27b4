#pragma once
// Every message box of the program goes through Reporter::show: the program shows a
// QMessageBox, tests record the box and answer it from a script.
//
// A box that asks a question (more than an OK button) is modal and waits for its answer. A box
// that only informs waits as well, unless it is raised while a timer handler runs (the polling
// loop, the link's requests, the receive and confirmation timers, the start procedure's steps):
// such a box is shown without waiting, so the timer's work goes on. A box that does not wait is
// not opened again while the same box (title and text) is on screen, and is never opened inside
// the event loop of a modal box: it waits in a queue until that box has closed. Such a box
// whose words no longer hold can be withdrawn: taken from the queue, or closed on screen.
#include <QList>
#include <QString>
#include <functional>
#include <stdexcept>

#include "common/error_texts.h"
#include "common/modal_waits.h"

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgResult { Ok, Cancel, Yes, No };

struct ReportBox {
    QString text;
    QString title;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;

    // Two boxes are of one kind when their titles and texts are equal.
    bool sameKind(const ReportBox& o) const { return text == o.text && title == o.title; }
};

class Reporter {
public:
    virtual ~Reporter() = default;

    // Shows a box. A box shown without waiting answers Ok at once.
    MsgResult show(const QString& text, const QString& title, MsgButtons buttons = MsgButtons::Ok,
                   MsgIcon icon = MsgIcon::None);

    // Tells whether a timer handler is running now (the program's timer scheduler answers).
    void setTimerHandlerProbe(std::function<bool()> probe) { inTimerHandler_ = std::move(probe); }
    // Tells whether the program shows English (the program's state answers), for the parts
    // that report through this reporter without the state at hand. German without a probe.
    void setLanguageProbe(std::function<bool()> probe) { english_ = std::move(probe); }
    bool english() const { return english_ && english_(); }
    // Where a box that waits for its answer is counted while it is open (may be null).
    void setModalWaits(ModalWaits* waits) { modalWaits_ = waits; }

    // A box shown without waiting that still waits behind a modal box is not opened after all
    // (what it said no longer holds). True when one was waiting.
    bool withdrawQueued(const QString& text, const QString& title);
    // A box shown without waiting whose words no longer hold goes wherever it is: still queued,
    // it is not opened; on screen, the program closes it. True when one was queued or shown.
    bool withdraw(const QString& text, const QString& title);

    // Boxes shown without waiting that are on screen, and those queued behind a modal box.
    const QList<ReportBox>& onScreen() const { return onScreen_; }
    const QList<ReportBox>& queued() const { return queued_; }
    bool modalBoxOpen() const { return modalDepth_ > 0; }

protected:
    // A modal box: returns once it has been answered.
    virtual MsgResult ask(const ReportBox& box) = 0;
    // A box shown without waiting; the implementation calls noticeClosed once it has gone.
    virtual void openNotice(const ReportBox& box) = 0;
    void noticeClosed(const ReportBox& box);
    // The program takes back a box opened by openNotice that is on screen: the implementation
    // closes it. It no longer counts as on screen, and noticeClosed is not called for it.
    virtual void closeNotice(const ReportBox& box) = 0;

private:
    bool isOnScreen(const ReportBox& box) const;
    void openQueued();

    std::function<bool()> inTimerHandler_;
    std::function<bool()> english_;
    ModalWaits* modalWaits_ = nullptr;
    QList<ReportBox> onScreen_;
    QList<ReportBox> queued_;
    int modalDepth_ = 0;
};

// A failure carrying an error number and its description, caught by the procedure that
// reports it. The description is in German and in English; the box takes the one of the
// language shown. An error of the table (error_texts.h) is described by its number's text, the
// system's own words (the C library's, the print system's) in brackets after it.
struct ErrorWords {
    QString german;
    QString english;
};

class AppError : public std::runtime_error {
public:
    // Described by the program's own words, the same in every language.
    AppError(int number, QString description);
    // Described by the program's own words in both languages; `detail` follows in brackets.
    AppError(int number, ErrorWords words, QString detail = QString());

    int number() const { return number_; }
    QString description(bool english) const;
    // The system's own words, empty when there are none.
    const QString& detail() const { return detail_; }

    // Described by the table's text of `number`.
    static AppError numbered(int number, QString detail = QString());
    static AppError overflow();
    static AppError subscriptOutOfRange();
    static AppError divisionByZero();
    static AppError typeMismatch();
    // `number` described by the table, the C library's text of errnoValue in brackets.
    static AppError fromErrno(int errnoValue, int number);
    // A failed operation on the file at `path`: its number from errnoValue.
    static AppError ofFile(int errnoValue, const QString& path);

private:
    int number_;
    ErrorWords words_;
    QString detail_;
};

// The failure report's text: context phrase, CR LF, error number, CR LF, description.
QString failureText(const QString& contextPhrase, int number, const QString& description);
inline QString failureText(const QString& contextPhrase, const AppError& e, bool english)
{
    return failureText(contextPhrase, e.number(), e.description(english));
}
