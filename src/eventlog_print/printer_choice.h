#pragma once
// The default-printer dialog's logic: the printers the print system knows, read once when the
// dialog is first shown (again at the next showing when they could not be read), and OK making
// the chosen one the user's default. Every way the
// default cannot be set is reported, including a default that the environment (LPDEST,
// PRINTER) overrides for this program.
#include <QString>
#include <QStringList>

class Reporter;

// The print system's printers and the user's default. CUPS in the program; tests fake it.
class PrinterDirectory {
public:
    virtual ~PrinterDirectory() = default;
    // The printers (a saved instance as "name/instance"); throws AppError when the list
    // cannot be read.
    virtual QStringList printers() = 0;
    // Makes the printer the user's default, keeping every other saved option; throws AppError.
    virtual void setUserDefault(const QString& printer) = 0;

    // The default this program's print jobs go to, and the environment variable that chose
    // it when one does ("" when the saved default applies).
    struct EffectiveDefault {
        QString printer;
        QString environmentVariable;
    };
    virtual EffectiveDefault effectiveDefault() = 0;
};

class PrinterChoice {
public:
    PrinterChoice(PrinterDirectory& printers, Reporter& reporter);
    void setDirectory(PrinterDirectory& printers) { printers_ = &printers; }

    // Reads the list unless it has been read; a list that cannot be read is reported and stays
    // empty. Returns whether the list has been read.
    bool load();
    const QStringList& names() const { return names_; }
    // OK with entry `index` selected (-1: none, which changes nothing).
    void choose(int index);

    // The refusals of OK carry the application's title; a failure report (phrase, number,
    // description) carries the module's name, as the other print modules' reports do.
    static QString title() { return QStringLiteral("Lorvex4"); }
    static QString moduleTitle() { return QStringLiteral("Modul Drucker"); }

private:
    PrinterDirectory* printers_;
    Reporter& reporter_;
    QStringList names_;
    bool loaded_ = false;
};
