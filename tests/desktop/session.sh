# A virtual X server for the desktop build's tests, sourced by them:
#   desktop_session FIRST LAST WIDTHxHEIGHT   starts Xvfb on a free display
#                                             among :FIRST..:LAST, sets DISPLAY
# It sets build, source and scratch from the script's two arguments (BUILD_DIR
# SOURCE_DIR), skips (exit 77) without the SDL build, Xvfb or xdotool, builds
# tests/desktop/close_window.cpp into $scratch/close-window, and cleans up on
# exit (the game in $game, if any, and the server). Then, for the tests:
#   problem TEXT     notes a failure of the current $case, with the game's output
#   click X Y [BUTTON [SECONDS]]   clicks and lets the game answer
#   ended SECONDS    the game ended with status 0 within that time
#   still_running    the game has not ended
# The game's output goes to $scratch/out; $fail is 1 once a problem is noted.
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
skip() {
  echo "SKIP: $*"
  exit 77
}
[ -x "$build/molo" ] || skip "no SDL build in $build"
command -v Xvfb >/dev/null || skip "Xvfb is not installed (tools/install-deps.sh test)"
command -v xdotool >/dev/null || skip "xdotool is not installed (tools/install-deps.sh test)"

scratch=$(mktemp -d)
xvfb=
game=
cleanup() {
  [ -z "$game" ] || kill -9 "$game" 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

desktop_session() {
  unset DISPLAY
  local n
  for n in $(seq "$1" "$2"); do
    if [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; then continue; fi
    Xvfb ":$n" -screen 0 "${3}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      sleep 0.1
    done
    if [ -e "/tmp/.X11-unix/X$n" ] && kill -0 "$xvfb" 2>/dev/null; then
      export DISPLAY=":$n"
      break
    fi
    kill "$xvfb" 2>/dev/null || true
    xvfb=
  done
  [ -n "${DISPLAY:-}" ] || skip "no free X display among :$1 to :$2"
  g++ -o "$scratch/close-window" "$source/tests/desktop/close_window.cpp" -lX11
}

fail=0
problem() {
  echo "$case: $*"
  [ ! -s "$scratch/out" ] || sed 's/^/  | /' "$scratch/out"
  fail=1
}

click() {
  xdotool mousemove "$1" "$2" click "${3:-1}"
  sleep "${4:-0.5}"
}

# ended SECONDS: the game has ended with status 0 within that time.
ended() {
  local status
  for _ in $(seq $(($1 * 10))); do
    if ! kill -0 "$game" 2>/dev/null; then
      wait "$game" && status=0 || status=$?
      game=
      [ "$status" -eq 0 ] || problem "exit status $status"
      return 0
    fi
    sleep 0.1
  done
  problem "still running ${1} s later"
  kill -9 "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  game=
}

still_running() {
  kill -0 "$game" 2>/dev/null || { problem "ended early"; return 1; }
}

