#pragma once
// The running program: builds every part, wires the link, the parameter set, the live status,
// the main window and the start-up together, and starts.
#include <QString>
#include <memory>

#include "link/settings_file.h"

class Reporter;
struct ProgramParts;

class Program {
public:
    // The program shows its boxes through `reporter` (a MessageBoxReporter; tests record).
    explicit Program(Reporter& reporter, const QString& settingsPath = SettingsFile::defaultPath());
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Loads the start window, which runs the start procedure.
    void start();

    ProgramParts& parts() { return *parts_; }

private:
    std::unique_ptr<ProgramParts> parts_;
};
