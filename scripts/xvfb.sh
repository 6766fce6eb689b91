# shellcheck shell=bash
# Sourced by the scripts that look at the real window: a private X server.
#
# start_xvfb DIR (a private directory) starts Xvfb on a free display, with its
# cookie in DIR, and exports what a program needs to use it; stop_xvfb ends
# it. Call stop_xvfb from the caller's exit trap.

xvfb_screen=1024x768x24
xvfb_start_timeout_s=10
xvfb_pid=

start_xvfb() {
  local dir=$1 cookie number
  cookie=$(mcookie)
  # The server takes every cookie in the file whatever its display number; the
  # clients look one up by number, which is known only once the server runs.
  export XAUTHORITY=$dir/Xauthority
  : >"$XAUTHORITY"
  xauth -q -f "$XAUTHORITY" add :0 . "$cookie"
  # -noreset: each program meets the same server, not one regenerating after
  # the previous program left.
  Xvfb -displayfd 3 -screen 0 "$xvfb_screen" -nolisten tcp -noreset -auth "$XAUTHORITY" \
    3>"$dir/display" 2>"$dir/xvfb.log" &
  xvfb_pid=$!
  local tries=$((xvfb_start_timeout_s * 10))
  until grep -q '^[0-9]' "$dir/display" 2>/dev/null; do
    xvfb_wait_a_moment "$dir" || return 1
  done
  number=$(head -n 1 "$dir/display")
  xauth -q -f "$XAUTHORITY" add ":$number" . "$cookie"
  export DISPLAY=":$number"
  # Ready means that a client is served, not only that the number is known.
  until xdpyinfo >/dev/null 2>&1; do
    xvfb_wait_a_moment "$dir" || return 1
  done
  # Qt's own platform choice must not divert the program from this server.
  export QT_QPA_PLATFORM=xcb
  # A desktop session provides one; without it Qt warns at every start.
  export XDG_RUNTIME_DIR=$dir
}

# Counts down the caller's tries; fails, with the server's log, when they are
# spent or the server has ended.
xvfb_wait_a_moment() {
  if ! kill -0 "$xvfb_pid" 2>/dev/null || [ $((tries--)) -le 0 ]; then
    echo "Xvfb did not start:" >&2
    cat "$1/xvfb.log" >&2
    return 1
  fi
  sleep 0.1
}

stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  fi
}
