#!/usr/bin/env bash
# Installs the build into a staging folder (DESTDIR) and checks that each file is where a Debian
# desktop looks for it, and that the installed programs run.
set -uo pipefail
build=$1 source=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
if ! DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$stage.log" 2>&1; then
  cat "$stage.log"; rm -f "$stage.log"; exit 1
fi
rm -f "$stage.log"
root=$stage/usr
failed=0
fail() { echo "FAIL: $*"; failed=1; }

for p in tallyhawk tallyhawk-cli; do
  [ -x "$root/bin/$p" ] || fail "/usr/bin/$p is not installed as a program"
done
# The installed CLI runs on the system's libraries alone (no path into the build tree).
"$root/bin/tallyhawk-cli" --help >/dev/null 2>&1 || fail "the installed tallyhawk-cli does not run"
if grep -q "$build" <(readelf -d "$root/bin/tallyhawk" 2>/dev/null); then fail "tallyhawk keeps a run path into the build tree"; fi

desktop=$root/share/applications/tallyhawk.desktop
if [ -f "$desktop" ]; then
  if command -v desktop-file-validate >/dev/null; then
    report=$(desktop-file-validate "$desktop" 2>&1); rc=$?
    problems=$(grep -v ': hint: ' <<<"$report")
    [ $rc -eq 0 ] && [ -z "$problems" ] || fail "desktop-file-validate: $report"
  else
    echo "desktop-file-validate not available (Debian package desktop-file-utils): the entry is not validated"
  fi
  exec_bin=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  [ -x "$root/bin/$exec_bin" ] || fail "Exec=$exec_bin names no installed program"
  icon=$(sed -n 's/^Icon=//p' "$desktop")
  grep -q '^Categories=.*Sports' "$desktop" || fail "the menu entry is not among Sports"
else
  fail "no /usr/share/applications/tallyhawk.desktop"
fi

# Each PNG is in the folder of its own size, and the SVG beside them.
hicolor=$root/share/icons/hicolor
[ -f "$hicolor/scalable/apps/${icon:-tallyhawk}.svg" ] || fail "no scalable icon"
for s in 16 22 24 32 48 64 128 256; do
  png=$hicolor/${s}x${s}/apps/${icon:-tallyhawk}.png
  if [ ! -f "$png" ]; then fail "no ${s}x${s} icon"; continue; fi
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' ')" = "89504e470d0a1a0a" ] || fail "$png is not a PNG"
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$s" ] && [ "$h" = "$s" ] || fail "the ${s}x${s} icon is ${w}x${h}"
done

diff -r "$source/src/app/help" "$root/share/tallyhawk/help" >/dev/null || fail "the installed help pages differ from the source's"
cmp -s "$source/LICENSE" "$root/share/doc/tallyhawk/copyright" || fail "the licence is not installed as /usr/share/doc/tallyhawk/copyright"
if [ -d "$source/samples" ]; then
  diff -r "$source/samples" "$root/share/tallyhawk/samples" >/dev/null || fail "the installed samples differ from the source's"
fi

# Nothing else: no test, benchmark or library of the build.
stray=$(cd "$stage" && find . -type f | grep -Ev '^\./usr/(bin/tallyhawk(-cli)?|share/(applications|icons/hicolor|tallyhawk|doc/tallyhawk)/.*)$')
[ -z "$stray" ] || fail "files installed that belong to no place: $stray"

[ $failed -eq 0 ] && echo "installed files: all in place"
exit $failed
