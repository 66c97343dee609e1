# Sourced by the start-up and click benches: a scratch folder ($out), the runtime folder,
# the start of a Tarvo ($pid) up to its main menu ($menu), its end and the median of a column.

out=$(mktemp -d)
runtime=
pid=
end_tarvo() {  # SIGTERM, up to 3 s, then SIGKILL: only the Tarvo this script started
  [ -n "$pid" ] || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 30); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  pid=
}
start_tarvo() {  # start_tarvo program: starts it and waits for its main menu
  "$1" >"$out/tarvo.log" 2>&1 &
  pid=$!
  menu=$(timeout 20 xdotool search --sync --onlyvisible --name '^Kavrin$' | head -n1)
  # Let the menu finish its start (the database opens after its first picture).
  sleep 1.5
}
trap 'end_tarvo; rm -rf "$out" ${runtime:+"$runtime"}' EXIT
# A desktop session keeps its runtime folder (Tarvo's instance lock) in
# memory; one on a busy disk would add its flushes to the start.
runtime_parent=$out
[ -d /dev/shm ] && [ -w /dev/shm ] && runtime_parent=/dev/shm
runtime=$(mktemp -d -p "$runtime_parent" kavrin-runtime.XXXXXX)
chmod 700 "$runtime"
export XDG_RUNTIME_DIR=$runtime

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
