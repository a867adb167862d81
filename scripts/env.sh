# Sourced by the scripts: keeps the embedded engine's lock files in a folder of our own.
export FIREBIRD_LOCK="${FIREBIRD_LOCK:-${XDG_RUNTIME_DIR:-$HOME/.cache}/tallyhawk-fblock}"
export FIREBIRD_TMP="${FIREBIRD_TMP:-$FIREBIRD_LOCK/tmp}"
mkdir -p "$FIREBIRD_LOCK" "$FIREBIRD_TMP"
