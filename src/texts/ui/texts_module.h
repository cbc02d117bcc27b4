#pragma once
// The language texts as a module: Konfig Deutsch and Konfig Englisch apply the German or the
// English table to the program's windows. The windows come from the registry and, for the main
// window and the start window, from the program; a child window not created yet takes its rows
// when it is created. A window the
// registry does not know is not part of this program, and its rows are passed over.
#include <QString>

#include "common/app_context.h"
#include "common/client_slot.h"
#include "common/ui/module.h"
#include "parameters/parameter_views.h"
#include "texts/text_table.h"
#include "texts/ui/qt_catalogue.h"
#include "texts/ui/text_applier.h"

class FormRegistry;
class ParameterModel;
class QWidget;
class AppError;

// The windows of the tables that are not child windows of the registry; the program connects
// them.
struct TextsClients : ClientSlots {
    Required<QWidget*> mainWindow{this, "mainWindow"};     // Form_Hauptfenster
    Required<QWidget*> startWindow{this, "startWindow"};   // Form_Startseite
    // Told once a language has been applied: texts written at run time follow it.
    Optional<void()> applied{this, "applied"};
};

class TextsModule : public Module, public LanguageTexts {
public:
    TextsModule(AppContext& ctx, FormRegistry& forms, const ParameterModel& model);

    void registerForms(FormRegistry&) override {}
    void addCommands(CommandTable&) override {}
    QStringList unconnectedClients() const override
    {
        return clients_.unconnectedRequired(QStringLiteral("TextsClients"));
    }

    TextsClients& clients() { return clients_; }
    // The window of a table's name, created if need be; nullptr when this program has none.
    QWidget* window(const QString& name);

    // LanguageTexts. Neither reads nor changes LanguageCode.
    void Konfig_Deutsch() override { apply(Language::German); }
    void Konfig_Englisch() override { apply(Language::English); }

    // Applies one table, and Qt's own texts in the same language; on a failure it stops at that
    // row and reports it under "Modul Sprache".
    void apply(Language language);

    const QtCatalogue& qtCatalogue() const { return qtCatalogue_; }

private:
    // The main window or the start window under its form name, else nullptr.
    QWidget* topWindow(const QString& name) const;
    void applyWhenCreated(const QString& window, const QString& control, TextProperty property,
                          const QVariant& value, Language language);
    void report(Language language, const AppError& e);

    AppContext& ctx_;
    FormRegistry& forms_;
    const ParameterModel& model_;
    TextsClients clients_;
    TextApplier applier_;
    QtCatalogue qtCatalogue_;
};
