#!/usr/bin/env bash
# The desktop build played without a mouse, under a virtual X server: the
# counting game entered from the menu and answered right with Tab and Space
# alone, then with one switch (Space) under --scan; a 10 ms switch press
# answered at once; a press during a signal dropped; and with the voice on,
# with and without flashes, a right digit typed with Enter straight after
# gives three clean bright tones with the number said after them, a wrong
# one three clean 100 Hz buzzes (the signal stops the spoken digit);
# --big-pointer draws it twice as big. Each step waits for what it looks for
# on screenshots: the yellow focus frame, the go-on button's green ring.
# Each family of cases (keys, scan, short, signal, tones-full, tones-off,
# pointer) runs on a virtual X server of its own, all side by side.
#   sdl_access.sh BUILD_DIR SOURCE_DIR [FAMILY DISPLAY]   (skipped, exit 77, without the SDL build, Xvfb, xdotool
#                                                          or imagemagick)
set -euo pipefail
[ $# -ge 4 ] || exec bash "$(dirname "$0")/desktop/side_by_side.sh" "$0" "$1" "$2" 130 \
  keys scan short signal tones-full tones-off pointer
family=$3
. "$(dirname "$0")/desktop/session.sh"
command -v import >/dev/null || skip "imagemagick is not installed (tools/install-deps.sh test)"
desktop_session "$4" $(($4 + 2)) 640x480

g++ -std=c++20 -O1 -isystem /usr/include/stb -o "$scratch/pixels-at" "$source/tests/desktop/pixels_at.cpp" -lstb
g++ -std=c++20 -O1 -o "$scratch/clean-tones" "$source/tests/desktop/clean_tones.cpp"
g++ -std=c++20 -O1 -o "$scratch/voiced-stretch" "$source/tests/desktop/voiced_stretch.cpp"

yellow=255,230,0
green=85,255,85
red=170,0,0
sound=$scratch/sound.raw
rate=22050

# start_game ARGS...: the game from data/, sound to $sound on disk, its window up
# (not the shared start: under --scan the menu never sits idle waiting).
start_game() {
  rm -f "$sound"
  (cd "$source/data" && exec env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$sound" "$build/molo" "$@") \
    >/dev/null 2>"$scratch/out" &
  game=$!
  timeout 15 xdotool search --sync --onlyvisible --name '^MOLO$' >/dev/null 2>&1 || { problem "no window"; return 1; }
}

stop() {
  [ -n "$game" ] || return 0
  kill -TERM "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  game=
}

# shows X,Y=R,G,B | X,Y!R,G,B ...: the screen has (or has not) those colours there.
shows() {
  import -window root "$scratch/screen.png" 2>/dev/null || return 1
  local points=() wanted=() spec
  for spec in "$@"; do
    points+=("${spec%%[=!]*}")
    wanted+=("${spec:${#points[-1]}}")
  done
  local i=0 seen
  while read -r seen; do
    local want=${wanted[$i]}
    case $want in
      =*) [ "$seen" = "${want#=}" ] || return 1 ;;
      !*) [ "$seen" != "${want#!}" ] || return 1 ;;
      *) return 1 ;;
    esac
    i=$((i + 1))
  done < <("$scratch/pixels-at" "$scratch/screen.png" "${points[@]}")
}

# wait_for WHAT SECONDS SPEC...: waits until the screen shows SPEC.
wait_for() {
  local what=$1 seconds=$2
  shift 2
  local until=$((SECONDS + seconds))
  while [ $SECONDS -le $until ]; do
    shows "$@" && return 0
    sleep 0.1
  done
  cp "$scratch/screen.png" "$build/sdl-access-$case_name.png" 2>/dev/null || true
  problem "no $what within $seconds s (see $build/sdl-access-$case_name.png)"
  return 1
}

# disks: how many red disks the counting game's grid shows (level 1 shows targets only).
disks() {
  import -window root "$scratch/grid.png"
  local points=() c r
  for r in $(seq 0 5); do for c in $(seq 0 11); do points+=("$((45 + 50 * c)),$((45 + 50 * r))"); done; done
  "$scratch/pixels-at" "$scratch/grid.png" "${points[@]}" | grep -c "^$red\$" || true
}

# The menu's frame: a dark grey line and a white one inside it.
menu=("110,200=85,85,85" "111,200=255,255,255")
# Where the frame shows: yellow two pixels outside a target's box.
entry2=259,120          # the menu's entry 2, the dots
pad_row_end=613,362     # the right end of the pad's row of digits
digit() { echo "$((264 + 35 * $1)),362 $((298 + 35 * $1)),362"; }
check=442,400
go_on_ring=548,380

# The keyboard alone: Tab to entry 2, Space; Tab to the digit, Space; Tab to check, Space.
case="with the keys alone"
case_name=keys
if [ "$family" = keys ] && start_game; then
  if wait_for "menu" 15 "${menu[@]}" "$entry2!$yellow" && xdotool key Tab Tab && wait_for "frame on entry 2" 5 "$entry2=$yellow"; then
    xdotool key space
    if wait_for "pad with the frame on 0" 10 $(digit 0 | sed "s/\([0-9]*,[0-9]*\)/\1=$yellow/g"); then
      n=$(disks)
      for _ in $(seq "$n"); do xdotool key Tab; done
      wait_for "frame on $n" 5 $(digit "$n" | sed "s/\([0-9]*,[0-9]*\)/\1=$yellow/g") && xdotool key space
      for _ in $(seq $((11 - n))); do xdotool key Tab; done
      wait_for "frame on check" 5 "$check=$yellow" && xdotool key space
      if wait_for "go-on button after a right answer" 10 "$go_on_ring=$green"; then
        xdotool key space
        wait_for "the next exercise" 10 "$go_on_ring!$green" $(digit 0 | sed "s/\([0-9]*,[0-9]*\)/\1=$yellow/g") || true
      fi
    fi
  fi
  still_running || true
  stop
fi

# One switch: the scan comes round the menu's groups (its pictures first),
# Space chooses. A target first after a choice, or first on a new screen,
# is pressed past the half second in which presses are dropped.
pictures=("139,120=$yellow" "139,240=$yellow")
entry1_alone=("139,120=$yellow" "139,240!$yellow")
# The pad's rows of five digits: the frame from 264 to 438, or 439 to 613.
pad_row() { if [ "$1" = 1 ]; then echo "264,362=$yellow 438,362=$yellow"; else echo "439,362=$yellow 613,362=$yellow"; fi; }
press() { sleep 0.6; xdotool key space; }
case="with one switch under --scan"
case_name=scan
if [ "$family" = scan ] && start_game --scan --scan-time 1; then
  if wait_for "scan on the pictures" 30 "${pictures[@]}"; then
    press
    if wait_for "scan on entry 2" 10 "$entry2=$yellow" "139,120!$yellow"; then
      xdotool key space
      if wait_for "the pad's first row" 20 $(pad_row 1); then
        n=$(disks)
        if [ "$n" -lt 5 ]; then press; else wait_for "the second row" 10 $(pad_row 2) && xdotool key space; fi
        # The row's first digit comes at once, the others a step apart.
        edge=$(pad_row $((n < 5 ? 1 : 2)) | cut -d' ' -f$((n % 5 == 0 ? 2 : 1)) | sed "s/=/!/")
        if wait_for "scan on $n" 20 $(digit "$n" | sed "s/\([0-9]*,[0-9]*\)/\1=$yellow/g") "$edge"; then
          if [ $((n % 5)) = 0 ]; then press; else xdotool key space; fi
        fi
        wait_for "scan on check" 20 "$check=$yellow" && xdotool key space
        if wait_for "go-on button after a right answer" 10 "$go_on_ring=$green" "539,380=$yellow"; then
          press
          wait_for "the next exercise" 10 "$go_on_ring!$green" $(pad_row 1) || true
        fi
      fi
    fi
  fi
  still_running || true
  stop
fi

# A press of 10 ms, as many switch interfaces send: the menu's answer (the
# counting game) comes at once, not once the scan's next step is due
# (7.5 s at a scan time of 5 s).
case="a 10 ms press"
case_name=short
if [ "$family" = short ] && start_game --scan --scan-time 5; then
  if wait_for "scan on the pictures" 30 "139,120=$yellow"; then
    # Into the pictures' group (a build that scans the menu by groups).
    ! shows "139,240=$yellow" || press
    if wait_for "scan on entry 1" 5 "${entry1_alone[@]}"; then
      sleep 0.6
      xdotool keydown space sleep 0.01 keyup space
      wait_for "the counting game at once" 2 $(pad_row 1) || true
    fi
  fi
  stop
fi

# A press during a signal is dropped, not carried over: a wrong answer
# checked, and check pressed again 0.7 s later while the buzzes sound,
# gives one signal of three buzzes, not two. Space alone is the switch, so
# that 2 and Enter choose the menu's entry and 9 is typed as the answer.
case="a press during a signal"
case_name=signal
if [ "$family" = signal ] && start_game --scan --scan-time 1 --scan-keys space; then
  if wait_for "scan on the pictures" 30 "${pictures[@]}"; then
    xdotool type 2
    xdotool key Return
    if wait_for "the pad" 10 $(pad_row 1); then
      xdotool type 9
      if wait_for "scan on check" 20 "$check=$yellow"; then
        from=$(stat -c %s "$sound" 2>/dev/null || echo 0)
        xdotool key space
        sleep 0.7
        xdotool key space
        sleep 3
        tones=$("$scratch/clean-tones" "$sound" "$rate" "$from" 0.2 | tail -1)
        [ "$tones" = 3 ] || problem "$tones clean 100 Hz tones, not 3"
      fi
    fi
  fi
  stop
fi

# The voice and the signals, with the whole screen flashing and with no
# flash at all (the most and the least drawn while the tones play; the
# headless tests have every style): a right answer typed with Enter straight
# after its digit gives three clean bright tones, and the number is said
# only after the third; a wrong one (9 is never right at level 1) gives
# three clean 100 Hz buzzes (the signal stops the digit said).
# tones_after FROM HZ SECONDS: how many clean tones of HZ, at least SECONDS
# long, the sound has from byte FROM on (each tone's start and length, in
# seconds after FROM, in $scratch/tones).
tones_after() {
  "$scratch/clean-tones" "$sound" "$rate" "$1" "$3" "$2" > "$scratch/tones"
  tail -1 "$scratch/tones"
}
for flash in full off; do
  case="the signals' tones heard alone, --flash $flash"
  case_name=tones-$flash
  [ "$family" = "$case_name" ] || continue
  start_game --flash "$flash" || continue
  # The frame after Tab tells that the menu reads keys.
  if wait_for "menu" 15 "${menu[@]}" "$entry2!$yellow" && xdotool key Tab && wait_for "frame" 5 "139,120=$yellow"; then
    xdotool type 2
    xdotool key Return
    if wait_for "the pad" 10 $(digit 0 | sed "s/\([0-9]*,[0-9]*\)/\1=$yellow/g"); then
      sleep 0.5
      n=$(disks)
      from=$(stat -c %s "$sound" 2>/dev/null || echo 0)
      xdotool type "$n"
      xdotool key Return
      if wait_for "go-on button after a right answer" 10 "$go_on_ring=$green"; then
        tones=$(tones_after "$from" 3000 0.1)
        [ "$tones" = 3 ] || problem "$tones clean bright tones, not 3"
        # The number in the long flash, which starts half a second after the third tone.
        third=$(awk 'NF == 2 && ++n == 3 { print $1 + $2 }' "$scratch/tones")
        after=$(awk -v from="$from" -v third="${third:-0}" -v rate="$rate" 'BEGIN { printf "%d", from + 2 * int(third * rate) }')
        "$scratch/voiced-stretch" "$sound" "$rate" "$after" 1.5 >/dev/null || problem "the number was not said after the tones"
        xdotool key space
        if wait_for "the next exercise" 10 "$go_on_ring!$green" $(digit 0 | sed "s/\([0-9]*,[0-9]*\)/\1=$yellow/g"); then
          sleep 0.5
          from=$(stat -c %s "$sound" 2>/dev/null || echo 0)
          xdotool type 9
          xdotool key Return
          sleep 2.5
          tones=$(tones_after "$from" 100 0.2)
          [ "$tones" = 3 ] || problem "$tones clean 100 Hz tones, not 3"
        fi
      fi
    fi
  fi
  stop
done
# The big pointer: its tip where the pointer is, its pixels twice as wide
# and high, so its left edge reaches 30 rows down instead of 15.
case="the big pointer"
case_name=pointer
if [ "$family" = pointer ] && start_game --big-pointer; then
  if wait_for "menu" 15 "${menu[@]}"; then
    xdotool mousemove 60 200
    wait_for "the big pointer" 5 "60,200=0,0,0" "61,201=0,0,0" "60,229=0,0,0" "61,228=0,0,0" "59,200!0,0,0" "60,230!0,0,0" || true
  fi
  stop
fi
exit $fail
