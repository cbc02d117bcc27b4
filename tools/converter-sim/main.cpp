// converter-sim: a simulated converter on a pseudo-terminal, for trying the program without one.
#include <QStringList>
#include <csignal>
#include <cstdio>
#include <ctime>

#include "converter_sim.h"
#include "sim_options.h"

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const sim::SimOptions opt = sim::parseSimOptions(args);
    // Help exits with 0 and prints usage to stdout. An option error exits with 2 and prints the
    // error and usage to stderr.
    if (opt.help || !opt.error.isEmpty()) {
        if (!opt.error.isEmpty())
            std::fprintf(stderr, "converter-sim: %s\n", opt.error.toLocal8Bit().constData());
        std::fputs(sim::simUsage().toLocal8Bit().constData(), opt.help ? stdout : stderr);
        return opt.help ? 0 : 2;
    }

    FILE* log = stderr;
    if (!opt.logFile.isEmpty()) {
        // The log is opened for appending, so earlier runs' lines are kept.
        log = std::fopen(opt.logFile.toLocal8Bit().constData(), "a");
        if (!log) {
            std::perror("converter-sim: log file");
            return 1;
        }
    }

    // Signals are taken synchronously below; block them before any thread starts.
    sigset_t stopSignals;
    // Threads started later inherit this mask, so SIGTERM and SIGINT reach only the sigtimedwait
    // in the loop below.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    sim::ConverterSim converter;
    converter.setPacing(opt.pacing);
    converter.setDeviceLink(opt.linkPath);
    converter.setFaults(opt.faults);
    converter.setIdenticalRides(opt.identicalRides);
    if (opt.storedSamples >= 0)
        converter.setTripSamples(sim::scriptedTripSamples(opt.storedSamples));
    if (opt.events >= 0)
        converter.setEventCount(opt.events);
    if (!opt.firmware.isEmpty())
        converter.setVersionTexts(opt.firmware.toLatin1(), converter.replyFor("Av?").mid(20, 16));
    if (opt.counter >= 0)
        converter.setTransferCounter(static_cast<std::uint8_t>(opt.counter));
    if (opt.modem)
        converter.setModemPersona(true, opt.ringMs);
    // Runs on the simulator's thread and writes each logged command with its wall time and its ms
    // since start, flushing each line.
    converter.setCommandObserver([log](const sim::ReceivedCommand& c) {
        std::fprintf(log, "%s +%lld ms %s\n",
                     c.when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toLocal8Bit().constData(),
                     static_cast<long long>(c.msSinceStart), c.text.toLocal8Bit().constData());
        std::fflush(log);
    });
    try {
        converter.start();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "converter-sim: %s\n", e.what());
        return 1;
    }
    // With a link, the link is the device's name that lasts.
    const QByteArray path = (opt.linkPath.isEmpty() ? converter.slavePath() : opt.linkPath).toLocal8Bit();
    if (opt.printPath) {
        std::printf("%s\n", path.constData());
        std::fflush(stdout);
    }
    std::fprintf(log, "converter simulator on %s\n", path.constData());
    std::fflush(log);

    int secondsToTrip = opt.tripEverySec;
    int secondsToUnplug = opt.unplugAfterSec;
    int secondsToReplug = -1;
    int trips = 0;
    // Each pass waits at most one second for a stop signal, so every countdown below counts
    // seconds.
    for (;;) {
        timespec oneSecond{1, 0};
        const int sig = sigtimedwait(&stopSignals, nullptr, &oneSecond);
        if (sig == SIGTERM || sig == SIGINT)
            break;
        // Every tripEverySec seconds, an 8000 ms trip with 60 samples starts. Every faultEvery-th
        // trip is a fault trip: with faultEvery 3, trips 3, 6 and 9.
        if (opt.tripEverySec > 0 && --secondsToTrip <= 0) {
            ++trips;
            const bool fault = opt.faultEvery > 0 && trips % opt.faultEvery == 0;
            converter.startScriptedTrip(8000, 60, fault ? sim::TripKind::Fault : sim::TripKind::Normal);
            secondsToTrip = opt.tripEverySec;
        }
        // Unplugs once, after unplugAfterSec seconds. The replug countdown is started only here.
        if (secondsToUnplug > 0 && --secondsToUnplug == 0) {
            converter.unplug();
            std::fprintf(log, "device removed\n");
            std::fflush(log);
            if (opt.replugAfterSec > 0)
                secondsToReplug = opt.replugAfterSec;
        }
        if (secondsToReplug > 0 && --secondsToReplug == 0) {
            try {
                converter.replug();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "converter-sim: %s\n", e.what());
                return 1;
            }
            std::fprintf(log, "device back on %s\n", converter.slavePath().toLocal8Bit().constData());
            std::fflush(log);
        }
    }
    // Stopped before the log is closed, because the observer writes to that file.
    converter.stop();
    if (log != stderr)
        std::fclose(log);
    return 0;
}
