#pragma once
// The page variables: one variable per parameter, in the converter's units, addressed by its
// name ("ParSpeedV3"). Numbers are held as 64-bit integers (4-byte fields are unsigned 32-bit,
// signed fields keep their sign); texts as QString. The variables are those the field tables
// name (see field_table.h) plus a few the loaders and the packer keep themselves. Asking for a
// name that is not a variable is a programming error and throws std::logic_error.
// Widget-free: forms bind their controls to these variables.
#include <QString>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct FieldTable;

class ParameterModel {
public:
    // Creates every variable of every field table, numbers 0 and texts "".
    ParameterModel();
    // The variables of the given tables only (tests of single tables).
    explicit ParameterModel(std::span<const FieldTable* const> tables);

    std::int64_t value(std::string_view name) const;
    void setValue(std::string_view name, std::int64_t v);
    QString text(std::string_view name) const;
    void setText(std::string_view name, const QString& t);

    bool hasValue(std::string_view name) const;
    bool hasText(std::string_view name) const;
    std::vector<std::string> valueNames() const;
    std::vector<std::string> textNames() const;

    bool operator==(const ParameterModel&) const = default;

private:
    std::map<std::string, std::int64_t, std::less<>> numbers_;
    std::map<std::string, QString, std::less<>> texts_;
};

// Variables that the loader frame and the packer keep beside the tables.
namespace ModelVar {
// Serial number as stored in the image (8 characters), the one the status display and the
// serial-number page edit, and the text of the serial-number page's box.
constexpr const char* SerialNumberRead = "SerialNumberRead";
constexpr const char* SerialNumberEdit = "SerialNumberEdit";
constexpr const char* SerialNumberBox = "SerialNumberBox";
// The installation-text page's box (the packer takes it into ParInstallationText).
constexpr const char* InstallationTextBox = "InstallationTextBox";
constexpr const char* ParInstallationText = "ParInstallationText";
constexpr const char* ConverterPassword = "ConverterPassword";
constexpr const char* ParSyncSpeed = "ParSyncSpeed";
constexpr const char* ParRatedFrequency = "ParRatedFrequency";
constexpr const char* ParPolePairs = "ParPolePairs";
constexpr const char* ParCalibrationPulses = "ParCalibrationPulses";
constexpr const char* ParImageByte187 = "ParImageByte187";
constexpr const char* ParImageByte188 = "ParImageByte188";
constexpr const char* ParEncoderTracks = "ParEncoderTracks";
constexpr const char* ParSensorlessKv = "ParSensorlessKv";
}
