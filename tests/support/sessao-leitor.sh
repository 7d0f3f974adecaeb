#!/bin/sh
# A screen-reader test in a session of its own: its own session bus, and its own runtime folder, where the
# accessibility bus keeps its socket. Without that folder the socket is ~/.cache/at-spi/bus, one path for
# every session of the user: a run that started as the one before it ended lost its accessibility bus to the
# other's, and the reader never heard the program.
dir=$(mktemp -d) || exit 1
XDG_RUNTIME_DIR=$dir dbus-run-session -- "$@"
r=$?
rm -rf "$dir"
exit $r
