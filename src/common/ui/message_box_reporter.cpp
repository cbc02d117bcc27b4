#include "common/ui/message_box_reporter.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <functional>
#include <utility>

namespace {

// A box that centres itself over the window it belongs to each time it is shown.
class ReportMessageBox : public QMessageBox {
public:
    ReportMessageBox(QWidget* parent, std::function<QWidget*()> anchor)
        : QMessageBox(parent), anchor_(std::move(anchor))
    {
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);   // sizes the box, then places it over its parent
        if (!event->spontaneous())
            centreOver(anchor_ ? anchor_() : nullptr);
    }

private:
    static QMargins frameOf(const QWidget* w)
    {
        const QRect outer = w->frameGeometry();
        const QRect inner = w->geometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                        outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }

    void centreOver(QWidget* anchor)
    {
        if (!anchor)
            return;
        // The box's frame is not known before it is mapped: it gets the anchor's, or the
        // parent's when the anchor has none (the start window).
        QMargins frame = frameOf(anchor);
        if (frame.isNull() && parentWidget())
            frame = frameOf(parentWidget()->window());
        QRect outer(QPoint(0, 0), size().grownBy(frame));
        outer.moveCenter(anchor->frameGeometry().center());
        if (QScreen* screen = anchor->screen()) {
            const QRect avail = screen->availableGeometry();
            outer.moveLeft(qMax(avail.left(), qMin(outer.left(), avail.right() - outer.width() + 1)));
            outer.moveTop(qMax(avail.top(), qMin(outer.top(), avail.bottom() - outer.height() + 1)));
        }
        // The client area's place; the window manager puts its frame around it.
        setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), size()));
    }

    std::function<QWidget*()> anchor_;
};

// Without an icon the text starts at the margin: the spacer kept for the icon goes, and the
// text takes its column.
void dropIconSpace(QMessageBox& msg)
{
    auto* grid = qobject_cast<QGridLayout*>(msg.layout());
    auto* text = msg.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!grid || !text || msg.icon() != QMessageBox::NoIcon)
        return;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        QSpacerItem* spacer = grid->itemAt(i)->spacerItem();
        if (!spacer || column != 0)
            continue;
        grid->removeItem(spacer);
        delete spacer;
        grid->removeWidget(text);
        grid->addWidget(text, 0, 0, 1, grid->columnCount());
        return;
    }
}

// The box is at least as wide as its title needs: the button row is given that width less the
// box's margins, so every layout pass of the box keeps it.
void reserveTitleWidth(QMessageBox& msg)
{
    auto* buttons = msg.findChild<QDialogButtonBox*>();
    if (!buttons || !msg.layout())
        return;
    const QMargins margins = msg.layout()->contentsMargins();
    buttons->setMinimumWidth(boxWidthForTitle(msg.windowTitle()) - margins.left() - margins.right());
}

} // namespace

int boxWidthForTitle(const QString& title)
{
    // The window manager's own font is not known here: the wider of the desktop's title font
    // and the program's font, bold, is at least as wide as the usual title fonts.
    int width = 0;
    for (QFont font : {QFontDatabase::systemFont(QFontDatabase::TitleFont), QApplication::font()}) {
        font.setBold(true);
        const QFontMetrics fm(font);
        // Icon, minimise, maximise and close are each about as wide as the bar is high, and
        // the margins between and beside them take about two more.
        width = qMax(width, fm.horizontalAdvance(title) + 6 * fm.height());
    }
    return width;
}

QWidget* MessageBoxReporter::anchorWindow() const
{
    if (parent_ && parent_->window()->isVisible())
        return parent_->window();
    if (startWindow_ && startWindow_->isVisible())
        return startWindow_;
    return nullptr;
}

void MessageBoxReporter::setUp(QMessageBox& msg, const ReportBox& box) const
{
    msg.setWindowTitle(box.title.isEmpty() ? QCoreApplication::applicationName() : box.title);
    msg.setText(QString(box.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    switch (box.icon) {
    case MsgIcon::None: msg.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: msg.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: msg.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: msg.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: msg.setIcon(QMessageBox::Question); break;
    }
    switch (box.buttons) {
    case MsgButtons::Ok: msg.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: msg.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: msg.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        msg.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    dropIconSpace(msg);
    reserveTitleWidth(msg);
}

MsgResult MessageBoxReporter::ask(const ReportBox& box)
{
    ReportMessageBox msg(parent_, [this] { return anchorWindow(); });
    setUp(msg, box);
    switch (msg.exec()) {
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    default: return MsgResult::Ok;
    }
}

void MessageBoxReporter::openNotice(const ReportBox& box)
{
    auto* msg = new ReportMessageBox(parent_, [this] { return anchorWindow(); });
    setUp(*msg, box);
    msg->setObjectName(QStringLiteral("notice"));
    msg->setModal(false);
    msg->setWindowModality(Qt::NonModal);
    msg->setAttribute(Qt::WA_DeleteOnClose);
    // The technician keeps typing where he was; the box waits beside the windows.
    msg->setAttribute(Qt::WA_ShowWithoutActivating);
    const auto destroyed =
        QObject::connect(msg, &QObject::destroyed, [this, msg] { noticeDestroyed(msg); });
    notices_.append({box, msg, destroyed});
    msg->show();
}

void MessageBoxReporter::noticeDestroyed(QMessageBox* msg)
{
    for (qsizetype i = 0; i < notices_.size(); ++i)
        if (notices_[i].msg == msg) {
            const ReportBox box = notices_.takeAt(i).box;
            noticeClosed(box);
            return;
        }
}

void MessageBoxReporter::closeNotice(const ReportBox& box)
{
    for (qsizetype i = 0; i < notices_.size(); ++i)
        if (notices_[i].box.sameKind(box)) {
            const Notice notice = notices_.takeAt(i);
            // The Reporter has counted it closed: its later destruction says nothing more.
            QObject::disconnect(notice.destroyed);
            notice.msg->hide();
            notice.msg->deleteLater();
            return;
        }
}

MessageBoxReporter::~MessageBoxReporter()
{
    // Boxes still standing may outlive this reporter: they no longer report to it.
    for (const Notice& notice : std::as_const(notices_))
        QObject::disconnect(notice.destroyed);
}
