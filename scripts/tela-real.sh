#!/usr/bin/env bash
# The real screen of the tests that need one (boxes that take the activation away and give it back):
#   tela-real.sh inicia DIR   starts Xvfb (1024 x 768) on a free display number of its own and openbox on it;
#                             DIR/display gets the display number, DIR/*.pid the process ids
#   tela-real.sh encerra DIR  ends both by their process ids
# Run by CTest as the fixture of the tests named *TelaReal*.
set -euo pipefail
acao=${1:?inicia ou encerra}
dir=${2:?pasta}

encerra() {
    for p in openbox xvfb; do
        if [ -f "$dir/$p.pid" ]; then
            pid=$(cat "$dir/$p.pid")
            kill "$pid" 2>/dev/null || true
            for _ in $(seq 50); do
                kill -0 "$pid" 2>/dev/null || break
                sleep 0.1
            done
            rm -f "$dir/$p.pid"
        fi
    done
    rm -f "$dir/display"
}

case "$acao" in
inicia)
    mkdir -p "$dir"
    encerra
    # -displayfd: the server takes the first free display number and writes it to the descriptor given.
    setsid Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$dir/display" </dev/null >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/xvfb.pid"
    for _ in $(seq 100); do
        [ -s "$dir/display" ] && break
        sleep 0.1
    done
    if [ ! -s "$dir/display" ]; then
        echo "Xvfb não iniciou:" >&2
        cat "$dir/xvfb.log" >&2
        exit 1
    fi
    numero=$(tr -d '[:space:]' <"$dir/display")
    DISPLAY=":$numero" setsid openbox --sm-disable </dev/null >"$dir/openbox.log" 2>&1 &
    echo $! >"$dir/openbox.pid"
    sleep 1
    if ! kill -0 "$(cat "$dir/openbox.pid")" 2>/dev/null; then
        echo "openbox não iniciou:" >&2
        cat "$dir/openbox.log" >&2
        exit 1
    fi
    echo "Tela real :$numero (Xvfb $(cat "$dir/xvfb.pid"), openbox $(cat "$dir/openbox.pid"))"
    ;;
encerra)
    encerra
    ;;
*)
    echo "uso: $0 inicia|encerra PASTA" >&2
    exit 2
    ;;
esac
