/*
 * Turns the parameter model into the printed parameter sheet and registers the two commands that
 * start it. printParameterSheet walks the static script in order, skipping rows that applies()
 * rejects for the language or service mode, and turns each step into LinePrinter calls. Value rows
 * become label, formatted value and unit items through addValue and printedValueText.
 * ParameterPrintout opens the print job, builds SheetInputs from program state and the clock, and
 * runs the sheet; on AppError it aborts the job and reports the failure.
 */
#include "eventlog_print/parameter_printout.h"

#include <memory>

#include "common/command_table.h"
#include "common/language.h"
#include "common/number_format.h"
#include "parameters/parameter_model.h"
#include "parameters/parameter_views.h"

namespace {
namespace Col = SheetColumn;

// Wraps a null-terminated UTF-16 literal from the layout tables in a QString.
QString text(const char16_t* s) { return QString::fromUtf16(s); }

// The items of one value at the columns of its place on the line.
void addValue(std::vector<PrintItem>& items, const PrintedValue& row, const ParameterModel& model,
              bool english, int label, int value, int unit)
{
    // Label and value are always added, but the unit only when set, so a row without a unit yields
    // two items.
    items.push_back({label, row.label.in(english)});
    items.push_back({value, printedValueText(row, model)});
    if (row.unit.isSet())
        items.push_back({unit, row.unit.in(english)});
}

// Two-value lines put both halves at fixed columns. A single-value line places its number at the
// value's own valueColumn, so Pulses prints at column 40 while its label and unit stay at Left and
// LeftUnit.
void printLine(LinePrinter& p, const PrintedLine& line, const ParameterModel& model, bool english)
{
    // All items go out in one print statement, so they share one line unless a column lies left of
    // the position already reached.
    std::vector<PrintItem> items;
    if (line.right) {
        addValue(items, *line.left, model, english, Col::Left, Col::LeftValue, Col::LeftUnit);
        addValue(items, *line.right, model, english, Col::Right, Col::RightValue, Col::RightUnit);
    } else {
        const PrintedValue& row = *line.left;
        addValue(items, row, model, english, Col::Left, row.valueColumn, Col::LeftUnit);
    }
    p.print(items);
}

// Service-only rows are rejected first, so a service row still needs service mode whatever its
// language tag. Then the tag decides, and Both accepts.
bool applies(const SheetStepRow& row, const SheetInputs& in)
{
    if (row.serviceOnly && !in.serviceMode)
        return false;
    switch (row.language) {
    case StepLanguage::GermanOnly:
        return !in.english;
    case StepLanguage::EnglishOnly:
        return in.english;
    case StepLanguage::Both:
        break;
    }
    return true;
}
}

QString printedValueText(const PrintedValue& row, const ParameterModel& model)
{
    const QString pattern = text(row.pattern);
    // A row without a variable is the slip row; its divisor is not used on this path.
    if (!row.var) {
        const auto sync = model.value(Var::ParSyncSpeed);
        // Returning empty here avoids dividing by a zero synchronous speed. Example: sync 1500 and
        // rated 1440 give 100 - 96 = 4.
        if (sync == 0)
            return {};
        const double rated = double(model.value(Var::ParRatedSpeed));
        return formatPattern(100.0 - rated / double(sync) * 100.0, pattern);
    }
    // Example: Inertia with raw value 1250 and divisor 1000 gives 1.25, then shaped by its
    // pattern.
    return formatPattern(double(model.value(*row.var)) / row.divisor, pattern);
}

void printParameterSheet(LinePrinter& p, const ParameterModel& model, const SheetInputs& in)
{
    const bool en = in.english;
    // The script decides everything, including the page break and the end of the document. A
    // printer exception leaves the loop mid-way and propagates to the caller.
    for (const SheetStepRow& row : parameterSheetScript()) {
        if (!applies(row, in))
            continue;
        switch (row.step) {
        case SheetStep::FontSize:
            // The size is carried in the german field and used for both languages.
            p.setFontSize(row.german);
            break;
        case SheetStep::Blank:
            // The count is taken per language; a count of zero prints nothing.
            for (int i = 0, n = en ? row.english : row.german; i < n; ++i)
                p.print();
            break;
        case SheetStep::Title:
            // Bold is switched off right after, so the following statements print in the regular
            // face.
            p.setBold(true);
            p.print({{Col::Title, text(SheetText::Title)}});
            p.setBold(false);
            break;
        case SheetStep::Header:
            // One statement with six items. Serial number and installation text come from the
            // model as text, and the date comes from SheetInputs in the form dd.MM.yyyy.
            p.print({{Col::Left, text(SheetText::SerialLabel)},
                     {Col::Serial, model.text(Var::SerialNumberRead)},
                     {Col::DateLabel, SheetText::DateLabel.in(en)},
                     {Col::Date, in.date.toString(QStringLiteral("dd.MM.yyyy"))},
                     {Col::InstallationLabel, SheetText::InstallationLabel.in(en)},
                     {Col::InstallationText, model.text(Var::ParInstallationText)}});
            break;
        case SheetStep::Rule:
            p.print({{Col::Left, text(SheetText::Rule)}});
            break;
        case SheetStep::Heading:
            p.setBold(true);
            p.print({{Col::Left, row.a.in(en)}});
            p.setBold(false);
            break;
        case SheetStep::SubHeading:
            p.setUnderline(true);
            if (row.b.isSet())
                p.print({{Col::Left, row.a.in(en)}, {Col::Right, row.b.in(en)}});
            else
                p.print({{Col::Left, row.a.in(en)}});
            p.setUnderline(false);
            break;
        case SheetStep::Lines:
            for (const PrintedLine& line : row.lines)
                printLine(p, line, model, en);
            break;
        case SheetStep::TextLines:
            for (const PrintedText& t : row.texts)
                p.print({{Col::Left, t.label.in(en)}, {Col::TextValue, model.text(t.var)}}, false);
            break;
        case SheetStep::Footer:
            p.print({{Col::Footer, row.a.in(en)}});
            break;
        case SheetStep::NewPage:
            p.newPage();
            break;
        case SheetStep::EndDoc:
            // Sends the document; a later abort() in print() then finds no open document.
            p.endDoc();
            break;
        }
    }
}

ParameterPrintout::ParameterPrintout(AppContext& ctx, const ParameterModel& model,
                                     FileCommandTimers& timers, PrintJobs& jobs)
    : ctx_(ctx), model_(model), timers_(timers), jobs_(jobs)
{
}

void ParameterPrintout::addCommands(CommandTable& commands)
{
    // Command12 shows the notice first; the menu entry prints at once.
    commands.add(Ctl::Command12, [this] { printAfterNotice(); });
    commands.add(Ctl::Menü_Datei_Drucken, [this] { printNow(); });
}

void ParameterPrintout::printAfterNotice()
{
    const MsgResult r = ctx_.reporter.show(
        QStringLiteral("Der Ausdruck erfolgt auf den gewählten Standard-Drucker !"),
        QStringLiteral("Hinweis"), MsgButtons::OkCancel);
    // Cancel, or any answer other than OK, returns before the watchdog is touched.
    if (r != MsgResult::Ok)
        return;
    printNow();
}

void ParameterPrintout::printNow()
{
    // The watchdog is disabled here and reset inside print() on both the success and the failure
    // path.
    timers_.setWatchdogEnabled(false);
    print();
}

void ParameterPrintout::print()
{
    // Declared outside the try so the catch block can abort the job. printer is declared after
    // surface, so it is destroyed first and never outlives the surface it refers to.
    std::unique_ptr<PrintSurface> surface;
    std::unique_ptr<LinePrinter> printer;
    try {
        // If open throws there is no printer yet, so the catch block only resets the watchdog and
        // reports.
        surface = jobs_.open(documentTitle());
        printer = std::make_unique<LinePrinter>(*surface);
        const ProgramState& st = ctx_.state;
        const SheetInputs in{.english = english(st),
                             .serviceMode = st.sw.ServiceMode == 1,
                             .date = ctx_.clock.today()};
        // The script's last step, EndDoc, sends the document, so nothing further is needed on
        // success.
        printParameterSheet(*printer, model_, in);
        timers_.WatchdogReset();
    } catch (const AppError& e) {
        // Discards a document that is still open, including one whose endDocument failed.
        if (printer)
            printer->abort();
        timers_.WatchdogReset();
        // The text follows the program's language through failureText; the dialog title stays
        // German.
        ctx_.reporter.show(failureText(QStringLiteral("Parameter drucken"), e, english(ctx_.state)),
                           QStringLiteral("Modul Parameter drucken"), MsgButtons::Ok);
    }
}
