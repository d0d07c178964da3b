# Sourced by the run scripts: wait_for_devserver WHO PID LOG waits (at most 10 s) until
# the test server of PID says in LOG that both its ports are open. When it ends first (a
# busy port) or is too slow, says so with the end of its log, as WHO, and returns 1.
wait_for_devserver() {
  local who="$1" pid="$2" log="$3"
  for _ in $(seq 100); do
    grep -q '^devserver: login backend' "$log" && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  grep -q '^devserver: login backend' "$log" && return 0
  if kill -0 "$pid" 2>/dev/null; then
    echo "$who: the test server did not start in 10 s:" >&2
  else
    echo "$who: the test server stopped:" >&2
  fi
  tail -n 5 "$log" >&2
  return 1
}
