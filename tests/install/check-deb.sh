#!/usr/bin/env bash
# Builds the .deb with CPack and checks its contents and its control fields.
set -uo pipefail
build=$1 source=$2
for tool in cpack dpkg-deb; do
  if ! command -v $tool >/dev/null; then
    echo "skipped: $tool is not available"
    exit 77
  fi
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
if ! cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log"; exit 1
fi
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: cpack made no single .deb"; cat "$out/cpack.log"; exit 1; }
deb=${debs[0]}
failed=0
fail() { echo "FAIL: $*"; failed=1; }

dpkg-deb -c "$deb" | awk '{print $NF}' >"$out/list"
for p in ./usr/bin/tallyhawk ./usr/bin/tallyhawk-cli ./usr/share/applications/tallyhawk.desktop \
         ./usr/share/icons/hicolor/scalable/apps/tallyhawk.svg ./usr/share/icons/hicolor/16x16/apps/tallyhawk.png \
         ./usr/share/icons/hicolor/256x256/apps/tallyhawk.png ./usr/share/tallyhawk/help/intro.htm \
         ./usr/share/tallyhawk/help/60.htm ./usr/share/doc/tallyhawk/copyright; do
  grep -qx "$p" "$out/list" || fail "the package lacks $p"
done
# Every sample match the project carries, with its attribution.
if [ -d "$source/samples" ]; then
  while IFS= read -r f; do
    grep -qx "./usr/share/tallyhawk/samples/$f" "$out/list" || fail "the package lacks the sample $f"
  done < <(cd "$source/samples" && find . -type f | sed 's|^\./||')
fi
[ "$(dpkg-deb -f "$deb" Package)" = tallyhawk ] || fail "the package is not named tallyhawk"
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6printsupport6 libqt6charts6 libqt6svg6 libqt6xml6 libfbclient2 firebird3.0-server-core fonts-liberation; do
  grep -Eq "(^|, )$d( |,|$)" <<<"$depends" || fail "Depends lacks $d: $depends"
done
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no Maintainer"
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no Description"
[ $failed -eq 0 ] && echo "$(basename "$deb"): $(wc -l <"$out/list") entries, Depends: $depends"
exit $failed
