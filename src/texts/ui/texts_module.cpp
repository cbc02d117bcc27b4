/*
 * Runs a language switch. apply shows Qt's catalogue in that language, walks the language table,
 * turns each row's value into a QVariant with the parameter model, and hands it to the applier.
 * Rows of registered child windows not created yet are deferred to their creation. window() is the
 * applier's lookup, trying the two top windows before the registry. The first AppError ends the
 * walk and is shown as a message box, and the applied client is told afterwards either way.
 */
#include "texts/ui/texts_module.h"

#include "common/frame_names.h"
#include "common/reporting.h"
#include "common/ui/form_registry.h"
#include "texts/language_table.h"

namespace {
constexpr int WindowNotCreated = 364;
}

TextsModule::TextsModule(AppContext& ctx, FormRegistry& forms, const ParameterModel& model)
    : ctx_(ctx), forms_(forms), model_(model),
      applier_([this](const QString& name) { return window(name); })
{
}

QWidget* TextsModule::topWindow(const QString& name) const
{
    if (name == FormName::Hauptfenster)
        return clients_.mainWindow.get();
    if (name == FormName::Startseite)
        return clients_.startWindow.get();
    return nullptr;
}

QWidget* TextsModule::window(const QString& name)
{
    if (QWidget* w = topWindow(name))
        return w;
    if (!forms_.isRegistered(name))
        return nullptr;
    QWidget* w = forms_.form(name);
    if (!w)
        throw AppError(WindowNotCreated,
                       QStringLiteral("Fenster konnte nicht geladen werden: %1").arg(name));
    return w;
}

void TextsModule::apply(Language language)
{
    qtCatalogue_.show(language);
    try {
        for (const AppliedRow& r : languageTable(language)) {
            const QString window = QString::fromUtf16(r.row->window);
            const QString control = QString::fromUtf16(r.row->control);
            const QVariant value = rowValue(*r.value, language, model_);
            // A child window is not created just for its texts. Its row is instead queued in the
            // registry until the window is created, unless the window already exists or was
            // created with texts.
            if (!topWindow(window) && forms_.isRegistered(window)
                && !forms_.existing(window) && !forms_.createdWithTexts(window)) {
                applyWhenCreated(window, control, r.row->property, value, language);
                continue;
            }
            applier_.apply(window, control, r.row->property, value);
        }
    } catch (const AppError& e) {
        report(language, e);
    }
    // Also reached after a failure, since the catch above ends only the walk.
    clients_.applied();
}

// A child window not created yet takes the row when it is created, with the value the row had
// now; a later language switch replaces it.
void TextsModule::applyWhenCreated(const QString& window, const QString& control,
                                   TextProperty property, const QVariant& value, Language language)
{
    // One key per control and property, so each switch hands whenCreated the same key for the same
    // row.
    const QString key = QStringLiteral("text:%1:%2").arg(control).arg(int(property));
    forms_.whenCreated(window, key, [this, window, control, property, value, language](QWidget*) {
        try {
            applier_.apply(window, control, property, value);
        } catch (const AppError& e) {
            report(language, e);
        }
    });
}

void TextsModule::report(Language language, const AppError& e)
{
    const QString procedure = language == Language::English ? QStringLiteral("Konfig Englisch")
                                                            : QStringLiteral("Konfig Deutsch");
    ctx_.reporter.show(failureText(procedure, e, english(ctx_.state)), QStringLiteral("Modul Sprache"), MsgButtons::Ok);
}
