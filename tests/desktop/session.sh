# A virtual X server for the desktop build's tests, sourced by them:
#   desktop_session FIRST LAST WIDTHxHEIGHT   starts Xvfb on a free display
#                                             among :FIRST..:LAST, sets DISPLAY
# It sets build, source and scratch from the script's two arguments (BUILD_DIR
# SOURCE_DIR), skips (exit 77) without the SDL build, Xvfb or xdotool, builds
# tests/desktop/close_window.cpp into $scratch/close-window, and cleans up on
# exit (the game in $game, if any, and the server). Then, for the tests:
#   start [ARGS...]  the game with ARGS, its window up and its menu waiting
#   problem TEXT     notes a failure of the current $case, with the game's output
#   mark             where the game's latency log has got to, for the waits
#   logged_after MARK PATTERN [SECONDS]   a line matching PATTERN after MARK
#   waiting_after MARK [SECONDS]          the game waits for input again after MARK
#   click X Y [BUTTON]   clicks and waits until the game waits for input again
#   tap X Y [BUTTON]     clicks and waits until the game has taken the click
#   ended SECONDS    the game ended with status 0 within that time
#   still_running    the game has not ended
#   until_true SECONDS COMMAND...   COMMAND, every 50 ms, until it succeeds
#   read_screens     builds the text finder (needs imagemagick's import) for:
#   on_screen TEXT   TEXT is on a screenshot of the screen now ($scratch/screen.png)
# The game's output goes to $scratch/out and its latency log to
# $scratch/log; $fail is 1 once a problem is noted.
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

# start [ARGS...]: the game with ARGS, run from $dir (data/ unless set) with
# the sound driver $audio (dummy unless set) and any more environment in
# $with (VAR=value ...); its window up (in $window) and its menu waiting for
# input. The game is $game.
start() {
  : > "$scratch/log"
  (cd "${dir:-$source/data}" && exec env SDL_AUDIODRIVER="${audio:-dummy}" MOLO_LATENCY_LOG="$scratch/log" \
    ${with:-} "$build/molo" "$@") >"$scratch/out" 2>&1 &
  game=$!
  window=$(timeout 15 xdotool search --sync --onlyvisible --name '^MOLO$' | head -1) || window=
  [ -n "$window" ] || { problem "no window"; return 1; }
  waiting_after 0 15 || { problem "the menu never waited for input"; return 1; }
}

# until_true SECONDS COMMAND...: runs COMMAND every 50 ms until it succeeds;
# false when it has not within SECONDS.
until_true() {
  local seconds=$1 tries
  shift
  for tries in $(seq $((seconds * 20))); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

mark() { wc -l < "$scratch/log"; }
has_after() {
  found=$(tail -n +$(($1 + 1)) "$scratch/log" | grep -n -m 1 -- "$2" | cut -d: -f1)
  [ -n "$found" ] && found=$(($1 + found))
}
# logged_after MARK PATTERN [SECONDS]: the log has a line matching PATTERN
# after its first MARK lines, within SECONDS (10 unless told); that line's
# number is then in $found.
logged_after() { until_true "${3:-10}" has_after "$1" "$2"; }
# waiting_after MARK [SECONDS]: after its first MARK lines, the log says the
# game waits for input alone, all it drew shown.
waiting_after() { logged_after "$1" '^waiting' "${2:-10}"; }

# tap X Y [BUTTON]: clicks, then waits until the game has taken the click
# (its release is line $found of the log).
tap() {
  local from
  from=$(mark)
  xdotool mousemove "$1" "$2" click "${3:-1}"
  logged_after "$from" '^release' || { problem "the click at $1,$2 was not taken"; return 1; }
}

# click X Y [BUTTON]: taps, then waits until the game waits for input again.
click() {
  tap "$@" || return 1
  waiting_after "$found" || problem "the game did not come back to waiting after the click at $1,$2"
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


# read_screens: builds tests/desktop/find_text.cpp into $scratch/find-text
# (skips without imagemagick), for on_screen.
read_screens() {
  command -v import >/dev/null || skip "imagemagick is not installed (tools/install-deps.sh test)"
  g++ -std=c++20 -O1 -I"$source" -isystem /usr/include/stb -o "$scratch/find-text" \
    "$source/tests/desktop/find_text.cpp" "$source/toolkit/font.cpp" "$build/font_data.cpp" "$build/shaped_data.cpp" -lstb
}
# on_screen TEXT: the text is on a screenshot of the whole screen, now.
on_screen() {
  import -window root "$scratch/screen.png"
  "$scratch/find-text" "$scratch/screen.png" "$1" >/dev/null
}
