#!/usr/bin/env bash
# The client's and the test server's command lines: each bad flag or value is refused
# with its message and exit code, before anything runs. Run from the source tree:
#   tests/commands/flags_test.sh CLIENT DEVSERVER
set -uo pipefail
client="$1" devserver="$2"
work="$(mktemp -d)"
server_pid=""
trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT

# A server on ports of the system's choosing, so the busy-port cases have ports in use.
"$devserver" --game-port 0 --http-port 0 >"$work/server.out" 2>&1 &
server_pid=$!
for _ in $(seq 100); do grep -q 'game server' "$work/server.out" && break; sleep 0.1; done
game="$(sed -n 's/.*game server 127.0.0.1:\([0-9]*\).*/\1/p' "$work/server.out")"
http="$(sed -n 's/.*login backend http:\/\/127.0.0.1:\([0-9]*\).*/\1/p' "$work/server.out")"
if [ -z "$game" ] || [ -z "$http" ]; then
  echo "the test server did not start:" >&2
  cat "$work/server.out" >&2
  exit 1
fi

# PROGRAM | ARGUMENTS | EXIT CODE | TEXT ITS OUTPUT HOLDS
cases="$(cat <<EOF
client    | --bogus                        | 2 | client: unknown flag --bogus
client    | --headless=yes                 | 2 | unexpected value 'yes'
client    | --server-port=abc              | 2 | --server-port needs a port number 1 to 65535, not 'abc'
client    | --server-port 99999            | 2 | --server-port needs a port number 1 to 65535, not '99999'
client    | --backend-port=abc             | 2 | --backend-port needs a port number 1 to 65535, not 'abc'
client    | --server-host=                 | 2 | --server-host needs a value, not an empty one
client    | --server=nohost                | 2 | --server needs HOST:PORT with a port 1 to 65535, not 'nohost'
client    | --frames=0                     | 2 | --frames needs a number of at least 1, not '0'
client    | --screenshot                   | 2 | --screenshot needs a file name
client    | --input=$work/none.txt         | 2 | --input needs a script file it can read, not '$work/none.txt'
client    | --headless --frames=2 --input=$work | 2 | --input needs a script file it can read, not '$work'
client    | --headless --frames=2 --writable=$work/file/sub | 2 | --writable needs a folder it can make and write to, not '$work/file/sub'
client    | --headless --frames=2 --screenshot=$work/none/shot.png | 2 | --screenshot needs a file in a folder that is there
client    | --headless --frames=2 --frame-log=$work/none/frames.log | 2 | --frame-log needs a file in a folder that is there
client    |                                | 2 | client: no display
client    | --bogus --headless             | 2 | unknown flag --bogus
client    | --help                         | 0 | --screenshot FILE, --screenshot=FILE
client    | --headless --frames=2 --screenshot=$work/shot.png | 0 |
devserver | --bogus=1                      | 2 | devserver: unknown flag --bogus
devserver | --game-port abc                | 2 | --game-port needs a port number 0 to 65535, not 'abc'
devserver | --http-port=99999              | 2 | --http-port needs a port number 0 to 65535, not '99999'
devserver | --http-port                    | 2 | --http-port needs a value
devserver | --res=$work/none               | 2 | --res names no folder: $work/none
devserver | --scenarios $work/none         | 2 | --scenarios names no folder: $work/none
devserver | --role nocolon                 | 2 | cannot add role 'nocolon'
devserver | --data-start empty             | 2 | --data-start needs --data DIR
devserver | --data=$work/d --data-start=old | 2 | --data-start is kept or empty, not 'old'
devserver | --data=$work/file/sub          | 2 | --data names no folder it can make: $work/file/sub
devserver | --help                         | 0 | usage: devserver
devserver | --game-port 0 --http-port=$http | 1 | cannot listen on 127.0.0.1:$http (--http-port)
devserver | --game-port=$game --http-port 0 | 1 | cannot listen on 127.0.0.1:$game (--game-port)
EOF
)"

touch "$work/file"  # a file where a folder is wanted

trim() { sed 's/^ *//; s/ *$//' <<<"$1"; }
failed=0
while IFS='|' read -r program args code text; do
  program="$(trim "$program")" args="$(trim "$args")" code="$(trim "$code")" text="$(trim "$text")"
  binary="$client"
  [ "$program" = devserver ] && binary="$devserver"
  # No display, whatever the machine has: this test never opens a window. Both run from
  # the source tree (the test server's res/ and scenarios); the client writes below $work.
  # shellcheck disable=SC2086  # the arguments split at spaces on purpose
  if [ "$program" = devserver ]; then
    out="$(timeout 20 "$binary" $args 2>&1)"
  else
    out="$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$binary" --writable "$work/w" $args 2>&1)"
  fi
  rc=$?
  if [ "$rc" != "$code" ] || [[ "$out" != *"$text"* ]]; then
    echo "FAIL: $program $args: exit $rc (want $code), output:" >&2
    head -n 5 <<<"$out" >&2
    failed=1
  fi
done <<<"$cases"

# --help lists every flag that takes a value in both forms.
while read -r line; do
  flag="$(awk '{ print $1 }' <<<"$line")"
  [[ "$line" == "$flag "[A-Z]* ]] || continue
  if [[ "$line" != *"$flag="* ]]; then
    echo "FAIL: client --help lists $flag without its $flag=VALUE form" >&2
    failed=1
  fi
done < <("$client" --help | sed -n 's/^  \(--\)/\1/p')

# tools/run-client.sh checks the flags before it builds, from lists of its own: they hold
# the client's flags, no more and no fewer.
script_flags="$(eval "$(grep -A1 -E '^(switches|value_flags)=' tools/run-client.sh)"; echo $switches $value_flags | tr ' ' '\n' | sort)"
help_flags="$("$client" --help | grep -oE '^  (--[a-z-]+|-h)|, (--[a-z-]+|-h)( |$)' | grep -oE -- '-[a-z-]+' | sort -u)"
if [ "$script_flags" != "$help_flags" ]; then
  echo "FAIL: tools/run-client.sh knows other flags than the client's --help:" >&2
  diff <(echo "$script_flags") <(echo "$help_flags") >&2
  failed=1
fi

# The scripts' own refusals, before they build or start anything.
# SCRIPT ARGUMENTS | EXIT CODE | TEXT ITS OUTPUT HOLDS
script_cases="$(cat <<EOF
tools/run-client.sh --headless                     | 2 | nobody logs in
tools/run-client.sh --empty-server --bogus         | 2 | unknown flag --bogus
tools/screenshots.sh $work/shots $(dirname "$client") | 2 | SHOTS names no script: nosuch
EOF
)"
while IFS='|' read -r args code text; do
  args="$(trim "$args")" code="$(trim "$code")" text="$(trim "$text")"
  # shellcheck disable=SC2086  # the arguments split at spaces on purpose
  out="$(SHOTS="login nosuch" timeout 20 bash $args 2>&1)"
  rc=$?
  if [ "$rc" != "$code" ] || [[ "$out" != *"$text"* ]]; then
    echo "FAIL: $args: exit $rc (want $code), output:" >&2
    head -n 5 <<<"$out" >&2
    failed=1
  fi
done <<<"$script_cases"

if [ ! -s "$work/shot.png" ]; then
  echo "FAIL: --screenshot=FILE wrote no picture" >&2
  failed=1
fi
exit "$failed"
