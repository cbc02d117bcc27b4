#pragma once
// What the password and serial-number pages use of the parameter set, the parameter indicator
// and the shared switches. The program binds it to the parameter model and the link's blink
// timers; tests use a recording fake. ProgramStateAccess implements the parts that live in
// ProgramState.
#include <QString>

struct ProgramState;

// The text fields whose unsent edits the pages mark one by one.
enum class EditedTextField { Password, SerialNumber };

class ParameterSetAccess {
public:
    virtual ~ParameterSetAccess() = default;

    // Password, image bytes 220-223.
    // ConverterPassword as the last decoded set held it (four characters, nothing trimmed).
    virtual QString loadedPassword() const = 0;
    // ConverterPassword as the next write sends it.
    virtual QString password() const = 0;
    virtual void setPassword(const QString& password) = 0;

    // Serial number, image bytes 212-219.
    // SerialNumberRead: the eight characters as decoded (or as last written).
    virtual QString serialNumberRead() const = 0;
    // The serial-number page's text, which every write puts into bytes 212-219 (padded with
    // blanks), whether or not the frame is marked as a serial-number write.
    virtual QString serialNumberText() const = 0;
    virtual void setSerialNumberText(const QString& text) = 0;
    // SerialNumberEdit: the serial number as last taken over, or first loaded after the start.
    virtual QString serialNumberEdit() const = 0;
    virtual void setSerialNumberEdit(const QString& serialNumber) = 0;

    // Unsent edits. A field's mark says that this field differs from its reference; the set
    // stays "changed" while any mark, or any edit of another page, is unsent. The loaders, the
    // discard and a confirmed write clear all marks.
    virtual void setFieldPending(EditedTextField field, bool pending) = 0;
    // True while any field mark is set or any other edit of the set is unsent.
    virtual bool anyEditPending() const = 0;

    // The parameter indicator: on = Timer_Blinklicht_ein enabled; off = both blink timers
    // disabled; blinking while either is enabled.
    virtual void setBlinking(bool on) = 0;
    virtual bool isBlinking() const = 0;

    // Shared switches (ProgramStateAccess implements these).
    virtual bool setLoaded() const = 0;                       // sw.ParamsLoaded
    virtual bool paramSetChanged() const = 0;                 // sw.ParamSetChanged
    virtual void setParamSetChanged(bool changed) = 0;
    virtual void requestWrite() = 0;                          // req.WriteParamsRequest := true
    virtual void markNextWriteAsSerialNumberWrite() = 0;      // confirm.WriteSerialNumber := 1
    virtual void setPollingActive(bool active) = 0;           // sw.PollingActive
};

// The switches part, bound to a ProgramState; the model part stays to be implemented.
class ProgramStateAccess : public ParameterSetAccess {
public:
    explicit ProgramStateAccess(ProgramState& state) : state_(state) {}

    bool setLoaded() const override;
    bool paramSetChanged() const override;
    void setParamSetChanged(bool changed) override;
    void requestWrite() override;
    void markNextWriteAsSerialNumberWrite() override;
    void setPollingActive(bool active) override;

protected:
    ProgramState& state_;
};

// A field that differs from its reference: marked, set changed, indicator on.
void markFieldChanged(ParameterSetAccess& set, EditedTextField field);
// A field back at its reference: its own mark cleared; the set counts as unchanged (indicator
// off, ParamSetChanged cleared) only when no other edit is unsent.
void settleFieldAtReference(ParameterSetAccess& set, EditedTextField field);
