#!/usr/bin/env bash
# Starts dice-dev-server on an ephemeral port over a data folder of its own,
# asks it unsigned for the features manifest and the settings over plain
# HTTP (refused), sees
# its realtime channel's address printed, stops it with SIGINT and checks it
# says so; then cuts its database short and checks that the next start
# refuses it, says why, and leaves the file as it was. A bad --features or
# --setting is refused with exit status 2.
set -u
server="$1"
for bad in "--features a,,b" "--features none,Maze" "--features" "--setting novalue" "--setting =1"; do
    # shellcheck disable=SC2086
    message="$("$server" $bad 2>&1 </dev/null)"
    rc=$?
    [ "$rc" -eq 2 ] || { echo "$bad: exit code $rc, not 2"; exit 1; }
    case "$message" in
        *"--features needs"*|*"--setting needs"*|*usage:*) ;;
        *) echo "$bad: no reason given: $message"; exit 1 ;;
    esac
done
out="$(mktemp)"
data="$(mktemp -d)"
"$server" --data "$data" >"$out" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; rm -rf "$out" "$data"' EXIT
for _ in $(seq 1 300); do
    grep -q "Realtime on" "$out" && break
    sleep 0.1
done
url="$(sed -n 's/^Serving on //p' "$out")"
[ -n "$url" ] || { echo "no address printed"; cat "$out"; exit 1; }
realtime="$(sed -n 's/^Realtime on //p' "$out")"
case "$realtime" in
    ws://127.0.0.1:*) ;;
    *) echo "no realtime address printed"; cat "$out"; exit 1 ;;
esac
port="${url##*:}"
# The features manifest and the settings are signed requests of the client:
# asked for unsigned, they are refused with the signature error.
for route in config/features config; do
    exec 3<>"/dev/tcp/127.0.0.1/$port" || exit 1
    printf 'GET /%s HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' "$route" >&3
    reply="$(timeout 5 cat <&3 | tr -d '\0')"
    exec 3>&-
    case "$reply" in
        "HTTP/1.1 400"*"Request signature missing or invalid."*) ;;
        *) echo "$route: unexpected reply: $reply"; exit 1 ;;
    esac
done
# The analytics collector's routes: a one-entry registration map and an empty
# batch, each carrying the key that is the first label of its host; without
# it, or with another key, both are refused as the collector refuses them.
post() {
    exec 3<>"/dev/tcp/127.0.0.1/$port" || exit 1
    printf 'POST %s HTTP/1.1\r\nHost: key.localhost\r\n%bContent-Type: application/x-msgpack\r\nContent-Length: %s\r\nConnection: close\r\n\r\n' "$1" "$4" "$2" >&3
    printf "$3" >&3
    head -n 1 <&3
    exec 3>&-
}
for auth in '' 'x-talvion-varnex-auth: other\r\n'; do
    for route in /register /event; do
        status="$(post "$route" 1 '\x80' "$auth")"
        case "$status" in "HTTP/1.1 401"*) ;; *) echo "$route without its key: unexpected status: $status"; exit 1 ;; esac
    done
done
status="$(post /register 22 '\x81\xacsys.platform\xa7android' 'x-talvion-varnex-auth: key\r\n')"
case "$status" in "HTTP/1.1 200"*) ;; *) echo "register: unexpected status: $status"; exit 1 ;; esac
status="$(post /event 15 '\x96\xa1t\xa1s\x01\x00\x90\xa6client' 'x-talvion-varnex-auth: key\r\n')"
case "$status" in "HTTP/1.1 200"*) ;; *) echo "event: unexpected status: $status"; exit 1 ;; esac
kill -INT "$pid"
wait "$pid"
rc=$?
[ "$rc" -eq 0 ] || { echo "exit code $rc"; exit 1; }
grep -q "^Stopped" "$out" || { echo "did not report stopping"; cat "$out"; exit 1; }
grep -q "^Analytics registration: 1 properties" "$out" || { echo "no registration line"; cat "$out"; exit 1; }
grep -q "^Analytics batch: sequence 1, 0 events, 15 bytes" "$out" || { echo "no batch line"; cat "$out"; exit 1; }
[ "$(grep -c "^Analytics request refused: " "$out")" -eq 4 ] || { echo "refusals not logged"; cat "$out"; exit 1; }
grep -q "^Keeping its state in $data/dice-dev-server.db" "$out" || { echo "no database line"; cat "$out"; exit 1; }
# The database cut to half its size: refused with the reason, not touched.
db="$data/dice-dev-server.db"
size="$(stat -c %s "$db")"
truncate -s $((size / 2)) "$db"
before="$(sha256sum "$db")"
"$server" --data "$data" >"$out" 2>&1
rc=$?
[ "$rc" -eq 1 ] || { echo "a truncated database: exit code $rc"; cat "$out"; exit 1; }
grep -q "^dice-dev-server: The database $db is truncated" "$out" || { echo "no refusal"; cat "$out"; exit 1; }
grep -q "Serving on" "$out" && { echo "served over a truncated database"; exit 1; }
[ "$(sha256sum "$db")" = "$before" ] || { echo "the refused database changed"; exit 1; }
echo "ok"
