# The benchmarks' shared steps, sourced by bench/languages.sh,
# bench/shaped_languages.sh, bench/voice.sh and bench/voice_sandbox.sh: both
# builds, a virtual X server, a process's CPU and peak memory, and the
# median of a column of figures. The sourcing
# script has SRC (the tree), TMP (a scratch folder) and PIDS (the processes
# to end on exit).

# cleanup: ends the processes of PIDS and removes TMP (the trap on exit).
cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2> /dev/null || true; done
  rm -rf "$TMP"
}

# need_tools NAME: stops, naming what is missing, without Xvfb or xdotool.
need_tools() {
  for tool in Xvfb xdotool; do
    command -v "$tool" > /dev/null || { echo "$1: $tool is missing (tools/install-deps.sh test)" >&2; exit 1; }
  done
}

# build_both BUILD PREVIOUS: this tree's Release build in BUILD and the
# commit PREVIOUS's in TMP, each with its molo; the frame probe beside this
# one. NOW_MOLO and PREVIOUS_MOLO name them.
build_both() {
  local log=$TMP/build.log
  mkdir -p "$TMP/previous"
  {
    cmake -S "$SRC" -B "$1" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF &&
      cmake --build "$1" -j8 --target molo &&
      g++ -O2 -std=c++20 "$SRC/bench/frame_probe.cpp" -o "$1/frame-probe" -lX11 &&
      git -C "$SRC" archive "$2" | tar -x -C "$TMP/previous" &&
      cmake -S "$TMP/previous" -B "$TMP/previous/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF &&
      cmake --build "$TMP/previous/build" -j8 --target molo
  } > "$log" 2>&1 || { cat "$log"; exit 1; }
  NOW_MOLO=$1/molo
  PREVIOUS_MOLO=$TMP/previous/build/molo
}

# start_xvfb NAME: a 640x480 X server on a free display; DISPLAY names it.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3> "$TMP/display" > /dev/null 2>&1 &
  PIDS+=($!)
  for _ in $(seq 100); do
    [ -s "$TMP/display" ] && break
    sleep 0.05
  done
  [ -s "$TMP/display" ] || { echo "$1: Xvfb did not start" >&2; exit 1; }
  DISPLAY=":$(head -n 1 "$TMP/display")"
  export DISPLAY SDL_AUDIODRIVER=dummy
}

# cpu_ns PID: the nanoseconds all its threads have run.
cpu_ns() {
  local total=0 task spent rest
  for task in /proc/"$1"/task/*/schedstat; do
    read -r spent rest < "$task" 2> /dev/null || continue
    total=$((total + spent))
  done
  echo "$total"
}
# cpu_over PID SECONDS: its CPU over the next SECONDS, in % of one core.
cpu_over() {
  local before after
  before=$(cpu_ns "$1")
  sleep "$2"
  after=$(cpu_ns "$1")
  awk -v d=$((after - before)) -v s="$2" 'BEGIN { printf "%.2f", d / (s * 1e7) }'
}
# peak_mb PID: its peak resident memory (VmHWM).
peak_mb() { awk '/^VmHWM/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"; }
# median, worst: of the numbers on standard input, one a line.
median() {
  sort -g | awk '{ v[NR] = $1 }
    END { if (NR == 0) print "-"; else print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
worst() { sort -g | tail -n 1; }
