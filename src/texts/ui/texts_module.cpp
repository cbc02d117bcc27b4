#include "texts/ui/texts_module.h"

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

void TextsModule::addTopWindow(const QString& name, QWidget* window)
{
    topWindows_.insert(name, window);
}

QWidget* TextsModule::window(const QString& name)
{
    if (QWidget* w = topWindows_.value(name))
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
            applier_.apply(QString::fromUtf16(r.row->window), QString::fromUtf16(r.row->control),
                           r.row->property, rowValue(*r.value, language, model_));
        }
    } catch (const AppError& e) {
        const QString procedure = language == Language::English ? QStringLiteral("Konfig Englisch")
                                                                : QStringLiteral("Konfig Deutsch");
        ctx_.reporter.show(failureText(procedure, e), QStringLiteral("Modul Sprache"),
                           MsgButtons::Ok);
    }
}
