/*
 * Implements the start-up view by passing each call on, either to the start window held by
 * reference or to the link's clients (the startup host and the trip-recording settings). The only
 * state of its own is the registry pointer, which setRegistry must set before markPortOptions can
 * do anything.
 */
#include "link/ui/startup_view_qt.h"

#include "common/frame_names.h"
#include "common/ui/form_registry.h"
#include "link/ui/form_schnittstelle.h"
#include "link/ui/form_startseite.h"

void StartupViewQt::showStartWindow() { start_.show(); }
void StartupViewQt::hideStartWindow() { start_.hide(); }
void StartupViewQt::setProgressText(const QString& text) { start_.setProgress(text); }

void StartupViewQt::setVersionTexts(const QString& title, const QString& aboutVersion,
                                    const QString& aboutBuilt)
{
    start_.setTitle(title);
    clients_.startupHost->setAboutVersionTexts(aboutVersion, aboutBuilt);
}

void StartupViewQt::setTripFolderText(const QString& folder)
{
    clients_.tripSettings->setTripFolderText(folder);
}

// Does nothing until setRegistry has been called. The port is copied into the lambda, so it is
// still there whenever the registry runs it for the "port" page. If the widget passed in is not a
// Form_Schnittstelle, the cast gives null and nothing is marked.
void StartupViewQt::markPortOptions(const QString& comPort)
{
    if (!forms_)
        return;
    forms_->whenCreated(FormName::Schnittstelle, QStringLiteral("port"), [comPort](QWidget* w) {
        if (auto* page = qobject_cast<Form_Schnittstelle*>(w))
            page->markOptions(comPort);
    });
}

void StartupViewQt::clearStatusDisplayFields() { clients_.startupHost->clearStatusDisplayFields(); }

void StartupViewQt::markTripRecordingChecks(bool check1, bool check2)
{
    clients_.tripSettings->markTripRecordingChecks(check1, check2);
}

void StartupViewQt::ArrangeWindows() { clients_.startupHost->ArrangeWindows(); }
void StartupViewQt::showMainWindow() { clients_.startupHost->showMainWindow(); }
