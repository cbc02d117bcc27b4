#include "common/ui/message_box_reporter.h"

#include <QCoreApplication>
#include <QMessageBox>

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
}

MsgResult MessageBoxReporter::ask(const ReportBox& box)
{
    QMessageBox msg(parent_);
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
    auto* msg = new QMessageBox(parent_);
    setUp(*msg, box);
    msg->setObjectName(QStringLiteral("notice"));
    msg->setModal(false);
    msg->setWindowModality(Qt::NonModal);
    msg->setAttribute(Qt::WA_DeleteOnClose);
    // The technician keeps typing where he was; the box waits beside the windows.
    msg->setAttribute(Qt::WA_ShowWithoutActivating);
    QObject::connect(msg, &QObject::destroyed, [this, box] { noticeClosed(box); });
    msg->show();
}
