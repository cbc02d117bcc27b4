#include "link/ui/form_startseite.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "common/frame_names.h"
#include "common/maker_details.h"
#include "common/ui/twips_widget.h"

// No title bar and so no control box, no minimise or maximise button and nothing to move it
// by, whatever the window manager; a fixed single border drawn by the window itself.
Form_Startseite::Form_Startseite(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(FormName::Startseite);
    setWindowTitle(QStringLiteral("Lorvex4"));
    setFixedSize(twipsSize(this, 9705, 4740));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    auto* border = new QFrame(this);
    border->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(border);
    auto* layout = new QVBoxLayout(border);
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    QFont titleFont(QStringLiteral("Times New Roman"), 54, QFont::Bold);
    label1_->setFont(titleFont);
    label1_->setAlignment(Qt::AlignCenter);
    label1_->setStyleSheet(QStringLiteral("color: #8080ff;"));
    layout->addWidget(label1_, 1);
    label4_ = new QLabel(this);
    label4_->setObjectName(QStringLiteral("Label4"));
    label4_->setFont(QFont(QStringLiteral("Times New Roman"), 12, QFont::Bold));
    label4_->setAlignment(Qt::AlignCenter);
    layout->addWidget(label4_);

    // The maker's name; the language texts set it (the same in both languages).
    auto* maker = new QLabel(QString::fromUtf16(Maker::CompanyName), this);
    maker->setObjectName(QStringLiteral("Label3"));
    maker->setFont(QFont(QStringLiteral("Times New Roman"), 10));
    maker->setAlignment(Qt::AlignRight);
    layout->addWidget(maker);

    // Nothing ever shows these two.
    auto* weiter = new QPushButton(QStringLiteral("Weiter"), this);
    weiter->setObjectName(QStringLiteral("Command_Weiter"));
    weiter->hide();
    auto* ende = new QPushButton(QStringLiteral("Ende"), this);
    ende->setObjectName(QStringLiteral("Command_Ende"));
    ende->hide();
    setFocusPolicy(Qt::StrongFocus);
}

void Form_Startseite::setTitle(const QString& text) { label1_->setText(text); }
void Form_Startseite::setProgress(const QString& text) { label4_->setText(text); }
QString Form_Startseite::progress() const { return label4_->text(); }

void Form_Startseite::keyPressEvent(QKeyEvent* event)
{
    if (keyDown)
        keyDown(event->key(), event->modifiers());
    QWidget::keyPressEvent(event);
}

void Form_Startseite::closeEvent(QCloseEvent* event)
{
    // Hiding is done by the start sequence; a close by the user ends the program.
    if (event->spontaneous() && ended) {
        event->ignore();
        ended();
        return;
    }
    QWidget::closeEvent(event);
}
