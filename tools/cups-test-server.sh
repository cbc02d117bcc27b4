#!/bin/sh
# A private CUPS daemon for the print tests: its own configuration, spool and socket under DIR,
# two PDF queues (cups-pdf), the first one the server's default. Nothing outside DIR is touched.
#   cups-test-server.sh start DIR   writes DIR/state: "ready" or "skip: <reason>"; exits 0 either way
#   cups-test-server.sh stop DIR    stops the daemon started for DIR
# The tests read DIR/state and talk to the daemon through CUPS_SERVER=<the socket named in
# DIR/socket> and CUPS_SERVERROOT=DIR/etc (so a default chosen in a test is written under DIR too).
set -u
cmd=${1:-}
dir=${2:-}
[ -n "$cmd" ] && [ -n "$dir" ] || { echo "usage: $0 start|stop DIR" >&2; exit 2; }

skip() {
    echo "skip: $*" > "$dir/state"
    echo "CUPS print tests will be skipped: $*"
    exit 0
}

# The daemon runs on (also as a zombie the init process has not reaped yet, which kill -0 still
# finds: it has ended all the same).
running() {
    kill -0 "$1" 2>/dev/null && [ "$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c1)" != Z ]
}

stop() {
    if [ -f "$dir/cupsd.pid" ]; then
        pid=$(cat "$dir/cupsd.pid")
        if kill "$pid" 2>/dev/null; then
            i=0
            while running "$pid" && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
        fi
        rm -f "$dir/cupsd.pid"
    fi
    if [ -f "$dir/socket" ]; then
        case "$(cat "$dir/socket")" in
        /tmp/lorvex-cups.*/cups.sock) rm -rf "$(dirname "$(cat "$dir/socket")")" ;;
        esac
    fi
}

case "$cmd" in
stop)
    stop
    exit 0
    ;;
start) ;;
*) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac

mkdir -p "$dir" || exit 1
stop
rm -rf "$dir/etc" "$dir/spool" "$dir/cache" "$dir/state" "$dir/log" "$dir/tmp" "$dir/run" "$dir/socket"
echo "skip: not started" > "$dir/state"

cupsd=$(command -v cupsd || echo /usr/sbin/cupsd)
[ -x "$cupsd" ] || skip "cupsd is not installed (Debian package cups)"
command -v lpadmin >/dev/null || [ -x /usr/sbin/lpadmin ] || skip "lpadmin is not installed (package cups-client)"
command -v lpstat >/dev/null || skip "lpstat is not installed (package cups-client)"
PATH=$PATH:/usr/sbin
backend=/usr/lib/cups/backend/cups-pdf
[ -e "$backend" ] || skip "the cups-pdf backend is not installed (package printer-driver-cups-pdf)"
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -f "$ppd" ] || skip "the CUPS-PDF printer description is missing ($ppd)"
[ "$(id -u)" = 0 ] || skip "the cups-pdf backend runs only under a daemon started as root"

mkdir -p "$dir/etc/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/log" "$dir/run" "$dir/tmp"
chmod 755 "$dir" "$dir/etc" "$dir/run"
chmod 710 "$dir/spool"
chmod 1770 "$dir/spool/tmp"
# A socket path must stay short (about 100 bytes); a deep build folder gets one under /tmp.
sock="$dir/run/cups.sock"
if [ ${#sock} -gt 100 ]; then
    sock="$(mktemp -d /tmp/lorvex-cups.XXXXXX)/cups.sock" || skip "no folder for the daemon's socket"
fi
echo "$sock" > "$dir/socket"

cat > "$dir/etc/cupsd.conf" <<CONF
Listen $sock
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
MaxJobs 100
PreserveJobFiles Yes
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
cat > "$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/run
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
SystemGroup root
Sandboxing Relaxed
CONF
: > "$dir/etc/printers.conf"
echo "ServerName $sock" > "$dir/etc/client.conf"

"$cupsd" -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" -t > "$dir/log/check" 2>&1 \
    || skip "cupsd rejects its configuration: $(tail -n 1 "$dir/log/check")"
"$cupsd" -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" > "$dir/log/cupsd.out" 2>&1 &
echo $! > "$dir/cupsd.pid"

export CUPS_SERVER="$sock" CUPS_SERVERROOT="$dir/etc"
i=0
# lpstat -r succeeds also while the scheduler is not running yet: its words say which.
until LC_ALL=C lpstat -r 2>/dev/null | grep -q "^scheduler is running"; do
    i=$((i + 1))
    if [ $i -ge 50 ] || ! kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null; then
        reason=$(tail -n 1 "$dir/log/error_log" 2>/dev/null || true)
        stop
        skip "cupsd did not start${reason:+: $reason}"
    fi
    sleep 0.1
done

for queue in Lorvex_PDF_A Lorvex_PDF_B; do
    lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd" > "$dir/log/lpadmin" 2>&1 \
        || { stop; skip "lpadmin could not add $queue: $(tail -n 1 "$dir/log/lpadmin")"; }
done
lpadmin -d Lorvex_PDF_A > "$dir/log/lpadmin" 2>&1 || { stop; skip "lpadmin -d failed"; }
echo ready > "$dir/state"
echo "CUPS test server ready at $sock with queues Lorvex_PDF_A (default) and Lorvex_PDF_B"
