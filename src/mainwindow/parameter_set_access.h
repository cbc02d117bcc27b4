#pragma once
// What the password and serial-number pages use of the parameter set, its change tracker and
// the shared switches. The main window binds it to the parameter model; tests use a recording
// fake. ProgramStateAccess implements the parts that live in ProgramState.
#include <QString>

class ChangeTracker;
struct ProgramState;

// The text fields whose unsent edits the pages mark one by one.
enum class EditedTextField { Password, SerialNumber };
// The field's name as the change tracker knows it (its box's objectName).
QString changeSource(EditedTextField field);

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

    // Unsent edits of every page and the blinking "Parameter" field.
    virtual ChangeTracker& changes() = 0;

    // Shared switches (ProgramStateAccess implements these).
    virtual bool setLoaded() const = 0;                       // sw.ParamsLoaded
    virtual bool paramSetChanged() const = 0;                 // sw.ParamSetChanged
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
    void requestWrite() override;
    void markNextWriteAsSerialNumberWrite() override;
    void setPollingActive(bool active) override;

protected:
    ProgramState& state_;
};

