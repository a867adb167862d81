#!/usr/bin/env bash
# The live scorecard page of a real innings (the 2019 World Cup final, England's innings) as a
# phone (390 px wide) and a desktop (1280 px) show it, through headless Chromium, into
# docs/screenshots/. Needs a build (build/src/cli/tallyhawk-cli) and Debian's chromium package.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/env.sh
cli=build/src/cli/tallyhawk-cli
command -v chromium >/dev/null || { echo "chromium is not installed (apt-get install chromium)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TALLYHAWK_SETTINGS_DIR="$work/settings"
"$cli" create-db "$work/CLUB.FDB" >/dev/null
"$cli" import-cricsheet --db "$work/CLUB.FDB" tests/fixtures/cricsheet/odi_2019_wc_final_eng_v_nz.json >/dev/null
"$cli" scorecard --db "$work/CLUB.FDB" --innings 2 --html >"$work/page.html"
sandbox=()
[ "$(id -u)" = 0 ] && sandbox=(--no-sandbox)
shoot() {  # width height file
  rm -rf "$work/profile" && mkdir "$work/profile"
  chromium --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --user-data-dir="$work/profile" "${sandbox[@]}" \
    --hide-scrollbars --force-device-scale-factor=1 --window-size="$1,$2" --screenshot="$3" \
    "file://$work/page.html" >/dev/null 2>&1
  echo "$3"
}
shoot 390 1500 docs/screenshots/live-page-phone.png
shoot 1280 1250 docs/screenshots/live-page-desktop.png
