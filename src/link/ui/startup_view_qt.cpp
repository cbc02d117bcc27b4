#include "link/ui/startup_view_qt.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "link/startup_texts.h"
#include "link/ui/form_schnittstelle.h"
#include "link/ui/form_startseite.h"
#include "common/frame_names.h"
#include "mainwindow/ui/form_hauptfenster.h"

void StartupViewQt::showStartWindow() { start_.show(); }
void StartupViewQt::hideStartWindow() { start_.hide(); }
void StartupViewQt::setProgressText(const QString& text) { start_.setProgress(text); }

void StartupViewQt::setVersionTexts(const QString& title, const QString& aboutVersion,
                                    const QString& aboutBuilt)
{
    start_.setTitle(title);
    if (QWidget* about = main_.registry().form(FormName::Programminfo)) {
        if (auto* l = about->findChild<QLabel*>(QStringLiteral("Label2")))
            l->setText(aboutVersion);
        if (auto* l = about->findChild<QLabel*>(QStringLiteral("Label7")))
            l->setText(aboutBuilt);
    }
}

void StartupViewQt::setTripFolderText(const QString& folder)
{
    if (QWidget* f = main_.registry().form(FormName::Fahrtaufzeichnung_Einstellungen))
        if (auto* e = f->findChild<QLineEdit*>(QStringLiteral("Text1")))
            e->setText(folder);
}

void StartupViewQt::markPortOptions(const QString& comPort)
{
    if (auto* page = qobject_cast<Form_Schnittstelle*>(main_.registry().form(FormName::Schnittstelle)))
        page->markOptions(comPort);
}

void StartupViewQt::clearStatusDisplayFields()
{
    QWidget* status = main_.registry().form(FormName::Statusanzeige);
    if (!status)
        return;
    for (const QString& name : statusDisplayClearedFields()) {
        if (auto* e = status->findChild<QLineEdit*>(name))
            e->clear();
        else if (auto* l = status->findChild<QLabel*>(name))
            l->clear();
    }
}

void StartupViewQt::markTripRecordingChecks(bool check1, bool check2)
{
    QWidget* f = main_.registry().form(FormName::Fahrtaufzeichnung_Einstellungen);
    if (!f)
        return;
    if (auto* c = f->findChild<QCheckBox*>(QStringLiteral("Check1")))
        c->setChecked(check1);
    if (auto* c = f->findChild<QCheckBox*>(QStringLiteral("Check2")))
        c->setChecked(check2);
}

void StartupViewQt::ArrangeWindows() { main_.ArrangeWindows(); }

// Maximised when it first appears; a later run of the start procedure (reset, port choice,
// watchdog) leaves the size and state the technician gave it.
void StartupViewQt::showMainWindow()
{
    if (!main_.isVisible())
        main_.showMaximized();
}
