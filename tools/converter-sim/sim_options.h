#pragma once
// Command line of the converter simulator program.
#include <QString>
#include <QStringList>

#include "converter_sim.h"

namespace sim {

struct SimOptions {
    bool printPath = false;
    QString logFile;              // empty: stderr
    bool pacing = true;
    Faults faults;
    int tripEverySec = 0;         // 0: no scripted trips
    int faultEvery = 0;           // every Nth scripted trip ends in a fault stop; 0: none
    bool identicalRides = false;  // every scripted trip stores the same samples and outcome
    int storedSamples = -1;       // -1: keep the default (none)
    int counter = -1;             // -1: keep the default transfer counter
    int events = -1;              // -1: keep the default event log; else that many entries
    QString firmware;             // empty: keep the default firmware version text
    bool modem = false;           // start with the modem persona (a ringing call)
    int ringMs = 3000;            // RING interval of the modem persona
    QString linkPath;             // empty: no link to the device
    int unplugAfterSec = 0;       // 0: the device stays
    int replugAfterSec = 0;       // 0: an unplugged device stays away
    bool help = false;
    QString error;                // set when the arguments are wrong
};

SimOptions parseSimOptions(const QStringList& args);   // args without the program name
QString simUsage();

}  // namespace sim
