# Sourced by the scripts that run windows with no display of their own:
# starts an Xvfb server for them, exports DISPLAY, and stops the server
# when the script exits.
scratch=$(mktemp -d)
# -noreset: a server that resets when its last client leaves refuses the
# next test's connection while it does, which a loaded machine makes long.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 100); do
  [[ -s "$scratch/display" ]] && break
  sleep 0.1
done
[[ -s "$scratch/display" ]] || { cat "$scratch/xvfb.log"; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$scratch/display")"
