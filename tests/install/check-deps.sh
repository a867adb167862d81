#!/usr/bin/env bash
# The packages scripts/install-deps.sh installs cover every program the build and the tests run:
# each program is traced to the Debian package that owns it on this machine, which must be in the
# script's list (or one of their dependencies) or be part of every Debian system (essential or required). A program the tests
# call that a new machine would lack fails here, not on that machine (scripts/check-fresh-debian.sh
# runs the whole test path on a new Debian 12 to prove it).
set -uo pipefail
source=$1
command -v dpkg-query >/dev/null || { echo "skipped: not a Debian system"; exit 77; }
listed=$(sed -n '/^pkgs=(/,/)/p' "$source/scripts/install-deps.sh" | sed 's/^pkgs=(//; s/)//' | tr -s ' \n' '\n' | grep -v '^$')
[ -n "$listed" ] || { echo "FAIL: no package list found in scripts/install-deps.sh"; exit 1; }

# The listed packages with everything they depend on, as installed here.
closure=$(dpkg-query -W -f='${Package}\t${Depends}, ${Pre-Depends}\n' 2>/dev/null | awk -F'\t' -v roots="$(tr '\n' ' ' <<<"$listed")" '
  { n = split($2, d, /[,|]/); deps[$1] = ""; for (i = 1; i <= n; i++) { x = d[i]; sub(/^ +/, "", x); sub(/[ :(].*/, "", x); if (x != "") deps[$1] = deps[$1] " " x } }
  END {
    n = split(roots, todo, " "); for (i = 1; i <= n; i++) seen[todo[i]] = 1
    while (n > 0) { p = todo[n--]; m = split(deps[p], d, " "); for (j = 1; j <= m; j++) if (!(d[j] in seen)) { seen[d[j]] = 1; todo[++n] = d[j] } }
    for (p in seen) print p
  }')

# Programs the tests start by name (QProcess), and the tools their scripts look for.
called=$(grep -rhoE '(start|execute)\((QStringLiteral\()?"[A-Za-z0-9_.+-]+"' "$source/tests" | sed -E 's/.*"([^"]+)"$/\1/')
called+=" "$(grep -rhoE 'for tool in [A-Za-z0-9_ .-]+;' "$source/tests/install" | sed 's/for tool in //; s/;//')
# Programs run behind the tests' back, each with the reason.
behind=(
  cmake ninja c++ pkg-config  # the build (scripts/test.sh)
  file                        # CPack's .deb generator reads each installed file's type with it
  dpkg-shlibdeps              # CPack finds the .deb's dependencies with it
  readelf                     # the install check reads the programs' run paths
  desktop-file-validate       # the install check validates the menu entry
  rsvg-convert                # the build draws the icon's PNG sizes
  /usr/sbin/firebird          # the shared-server tests start a private server
  xvfb-run xauth              # the screenshots of the windows
)
failed=0
checked=0
for p in $called "${behind[@]}"; do
  path=$(command -v "$p") || { echo "FAIL: $p is used by the tests and is not installed"; failed=1; continue; }
  # Under a merged /usr the package may name the file by its old place (/bin, /sbin).
  owner=$(dpkg-query -S "$path" 2>/dev/null || dpkg-query -S "$(readlink -f "$path")" 2>/dev/null ||
          dpkg-query -S "${path#/usr}" 2>/dev/null || dpkg-query -S "$(readlink -f "$path" | sed 's|^/usr||')" 2>/dev/null)
  # (A diverted file is listed with its diversion first.)
  pkg=$(grep -v '^diversion ' <<<"$owner" | head -n1 | cut -d: -f1 | cut -d, -f1)
  [ -n "$pkg" ] || { echo "FAIL: $p ($path) belongs to no Debian package"; failed=1; continue; }
  checked=$((checked + 1))
  grep -qx "$pkg" <<<"$closure" && continue
  read -r essential priority < <(dpkg-query -W -f='${Essential} ${Priority}\n' "$pkg" 2>/dev/null)
  [ "$essential" = yes ] || [ "$priority" = required ] && continue
  echo "FAIL: $p comes from the package $pkg, which scripts/install-deps.sh does not install"
  failed=1
done
[ $failed -eq 0 ] && echo "$checked programs, each from a package the script installs or every Debian system has"
exit $failed
