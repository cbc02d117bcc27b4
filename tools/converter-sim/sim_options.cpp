/*
 * Turns the simulator's command-line arguments into SimOptions and supplies the usage text.
 * parseSimOptions walks the list once; each flag sets its field, and flags with a value consume
 * the next argument. Parsing stops at the first error, which goes into the error field, and fields
 * set before it are kept. A flag given twice keeps its last value.
 */
#include "sim_options.h"

namespace sim {

// The option names here must match the strings compared in parseSimOptions. Neither is derived
// from the other.
QString simUsage()
{
    return QStringLiteral(
        "usage: converter-sim [options]\n"
        "  --print-path       print the pty device path as the first line on stdout\n"
        "  --log FILE         log received commands to FILE (default: stderr)\n"
        "  --no-pacing        reply at once instead of at 19200 baud\n"
        "  --silent           never reply\n"
        "  --delay MS         wait MS before each reply\n"
        "  --slow MS          spread each reply so it ends MS after the command\n"
        "  --truncate N       replies N bytes short\n"
        "  --extend N         replies N bytes too long\n"
        "  --wrong-ident      identify as another device\n"
        "  --wrong-header     change the second header byte of replies\n"
        "  --bad-sum          status record and parameter image with a wrong sum\n"
        "  --stall-after N    send only the first N bytes of a reply\n"
        "  --only CMD         apply the faults to CMD only (e.g. AY?)\n"
        "  --fault-times N    the faults end after the next N commands they apply to\n"
        "  --fault-for MS     the faults end MS after the start\n"
        "  --link PATH        keep a symbolic link to the device at PATH\n"
        "  --unplug-after SEC the device goes away SEC seconds after the start\n"
        "  --replug-after SEC and comes back (under the same link) SEC seconds later\n"
        "  --trip-every SEC   run a scripted lift trip every SEC seconds\n"
        "  --fault-every N    every Nth scripted trip ends in a fault stop\n"
        "  --identical-rides  every scripted trip stores the same samples and status (by\n"
        "                     default they differ a little from trip to trip, as a real\n"
        "                     drive's do)\n"
        "  --samples N        start with N stored trip samples\n"
        "  --counter N        start with transfer counter N\n"
        "  --events N         an event log of N entries (0..255)\n"
        "  --firmware TEXT    firmware version text, e.g. \"V  4.05.192\" (older event records)\n"
        "  --modem            a modem in front: RING until ATA, CONNECT 19200, +++ATH hangs up\n"
        "  --ring-every MS    RING interval of the modem (default 3000)\n");
}

SimOptions parseSimOptions(const QStringList& args)
{
    SimOptions o;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Reads the next argument as an int and accepts it only within min..max inclusive.
        // Otherwise it sets the error and leaves the field alone. For example, "--counter 300"
        // gives "bad value for --counter: 300". The index advances even for a bad value, but not
        // when the value is missing.
        auto value = [&](int* out, int min, int max) {
            if (i + 1 >= args.size()) {
                o.error = a + QStringLiteral(" needs a value");
                return;
            }
            bool ok = false;
            // toInt fails on text that is not a whole number, such as "5ms", so such values are
            // rejected rather than cut short.
            const int v = args[++i].toInt(&ok);
            if (!ok || v < min || v > max)
                o.error = QStringLiteral("bad value for %1: %2").arg(a, args[i]);
            else
                *out = v;
        };
        // Names are compared exactly and are case-sensitive; there is no "--opt=value" form.
        if (a == QLatin1String("--print-path")) {
            o.printPath = true;
        } else if (a == QLatin1String("--log")) {
            // String options take the next argument as it is, even if it looks like another flag.
            if (i + 1 >= args.size())
                o.error = a + QStringLiteral(" needs a value");
            else
                o.logFile = args[++i];
        } else if (a == QLatin1String("--no-pacing")) {
            o.pacing = false;
        } else if (a == QLatin1String("--silent")) {
            o.faults.silent = true;
        } else if (a == QLatin1String("--delay")) {
            value(&o.faults.delayMs, 0, 600000);
        } else if (a == QLatin1String("--slow")) {
            value(&o.faults.slowMs, 0, 600000);
        } else if (a == QLatin1String("--truncate")) {
            value(&o.faults.truncateBy, 0, 100000);
        } else if (a == QLatin1String("--extend")) {
            value(&o.faults.extendBy, 0, 100000);
        } else if (a == QLatin1String("--wrong-ident")) {
            o.faults.wrongIdent = true;
        } else if (a == QLatin1String("--wrong-header")) {
            o.faults.wrongHeader = true;
        } else if (a == QLatin1String("--bad-sum")) {
            o.faults.badSum = true;
        } else if (a == QLatin1String("--stall-after")) {
            value(&o.faults.stallAfter, 0, 100000);
        } else if (a == QLatin1String("--only")) {
            if (i + 1 >= args.size())
                o.error = a + QStringLiteral(" needs a value");
            else
                o.faults.onlyFor = args[++i];
        } else if (a == QLatin1String("--fault-times")) {
            // The minimum is 1 here, unlike the other fault values, which start at 0.
            value(&o.faults.times, 1, 1000000);
        } else if (a == QLatin1String("--fault-for")) {
            value(&o.faults.forMs, 0, 86400000);
        } else if (a == QLatin1String("--link")) {
            if (i + 1 >= args.size())
                o.error = a + QStringLiteral(" needs a value");
            else
                o.linkPath = args[++i];
        } else if (a == QLatin1String("--unplug-after")) {
            // Both plug times start at 1 second, so the header's 0 (meaning off) comes only from
            // the default, never from the command line.
            value(&o.unplugAfterSec, 1, 86400);
        } else if (a == QLatin1String("--replug-after")) {
            value(&o.replugAfterSec, 1, 86400);
        } else if (a == QLatin1String("--trip-every")) {
            value(&o.tripEverySec, 1, 86400);
        } else if (a == QLatin1String("--fault-every")) {
            value(&o.faultEvery, 1, 100000);
        } else if (a == QLatin1String("--identical-rides")) {
            o.identicalRides = true;
        } else if (a == QLatin1String("--samples")) {
            // Accepted range is 0..564 samples. The header's -1 (keep the default) can only come
            // from leaving the option out.
            value(&o.storedSamples, 0, 564);
        } else if (a == QLatin1String("--counter")) {
            value(&o.counter, 0, 255);
        } else if (a == QLatin1String("--events")) {
            value(&o.events, 0, 255);
        } else if (a == QLatin1String("--firmware")) {
            if (i + 1 >= args.size())
                o.error = a + QStringLiteral(" needs a value");
            else
                o.firmware = args[++i];
        } else if (a == QLatin1String("--modem")) {
            o.modem = true;
        } else if (a == QLatin1String("--ring-every")) {
            // At least 100 ms, so the persona's own fallback for a non-positive interval is never
            // needed from here.
            value(&o.ringMs, 100, 600000);
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            // Help does not stop parsing, so a later bad option still sets an error.
            o.help = true;
        } else {
            // Anything not matched, including a stray value with no flag before it, counts as
            // unknown.
            o.error = QStringLiteral("unknown option: ") + a;
        }
        // Stops at the first error, so only that one is reported and later arguments are not
        // looked at.
        if (!o.error.isEmpty())
            break;
    }
    return o;
}

}  // namespace sim
