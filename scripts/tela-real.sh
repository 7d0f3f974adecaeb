#!/usr/bin/env bash
# The real screens of the tests that need one (boxes that take the activation away and give it back):
#   tela-real.sh inicia DIR   starts Xvfb (1024 x 768) on a free display number of its own and openbox on it;
#                             DIR/display gets the display number, DIR/*.pid the process ids. Beside it, for
#                             the tests that measure a window on the screens users have, an X server of each
#                             size of TELAS with its own openbox: DIR/display-WxH gets its display number.
#   tela-real.sh encerra DIR  ends them all by their process ids
# Run by CTest as the fixture of the tests named *TelaReal*.
set -euo pipefail
acao=${1:?inicia ou encerra}
dir=${2:?pasta}
TELAS=(1366x768 800x600)

# Ends every X server and openbox by its process id: all asked at once, then each waited for.
encerra() {
    local arquivos=() pid
    for sufixo in "" "${TELAS[@]/#/-}"; do
        for p in openbox xvfb; do
            [ -f "$dir/$p$sufixo.pid" ] && arquivos+=("$dir/$p$sufixo.pid")
        done
    done
    for a in "${arquivos[@]}"; do
        kill "$(cat "$a")" 2>/dev/null || true
    done
    for a in "${arquivos[@]}"; do
        pid=$(cat "$a")
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        rm -f "$a"
    done
    rm -f "$dir/display" "${TELAS[@]/#/$dir/display-}"
}

# Starts an X server of `tamanho` and openbox on it; `sufixo` names its files.
inicia_tela() {
    local sufixo=$1 tamanho=$2
    # -displayfd: the server takes the first free display number and writes it to the descriptor given.
    setsid Xvfb -displayfd 3 -screen 0 "${tamanho}x24" -nolisten tcp 3>"$dir/display$sufixo" </dev/null \
        >"$dir/xvfb$sufixo.log" 2>&1 &
    echo $! >"$dir/xvfb$sufixo.pid"
    for _ in $(seq 100); do
        [ -s "$dir/display$sufixo" ] && break
        sleep 0.1
    done
    if [ ! -s "$dir/display$sufixo" ]; then
        echo "Xvfb ($tamanho) não iniciou:" >&2
        cat "$dir/xvfb$sufixo.log" >&2
        exit 1
    fi
    numero=$(tr -d '[:space:]' <"$dir/display$sufixo")
    DISPLAY=":$numero" setsid openbox --sm-disable </dev/null >"$dir/openbox$sufixo.log" 2>&1 &
    echo $! >"$dir/openbox$sufixo.pid"
}

case "$acao" in
inicia)
    mkdir -p "$dir"
    encerra
    inicia_tela "" 1024x768
    for t in "${TELAS[@]}"; do
        inicia_tela "-$t" "$t"
    done
    sleep 1
    for sufixo in "" "${TELAS[@]/#/-}"; do
        if ! kill -0 "$(cat "$dir/openbox$sufixo.pid")" 2>/dev/null; then
            echo "openbox$sufixo não iniciou:" >&2
            cat "$dir/openbox$sufixo.log" >&2
            exit 1
        fi
    done
    outras=""
    for t in "${TELAS[@]}"; do
        outras+=", $t em :$(tr -d '[:space:]' <"$dir/display-$t")"
    done
    echo "Tela real :$(tr -d '[:space:]' <"$dir/display") (Xvfb $(cat "$dir/xvfb.pid"), openbox $(cat "$dir/openbox.pid"))$outras"
    ;;
encerra)
    encerra
    ;;
*)
    echo "uso: $0 inicia|encerra PASTA" >&2
    exit 2
    ;;
esac
