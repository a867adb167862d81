#!/usr/bin/env bash
# Runs the README's test path (bash scripts/test.sh) on a minimal Debian 12 made afresh with
# debootstrap, so that a package the tests need and scripts/install-deps.sh does not install shows
# up as a failure here rather than on a new machine. Run by hand, as root (it takes a while: the
# whole build and suite run from nothing); the suite's own check of the package list
# (tests/install/check-deps.sh) is the quick guard.
#   bash scripts/check-fresh-debian.sh [FOLDER]     (default /var/tmp/tallyhawk-debian12)
# JOBS limits the build's and the tests' parallel jobs (default: all cores). KEEP=1 leaves the
# folder for a look afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "run it as root (debootstrap and chroot need it)" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "debootstrap is missing: apt-get install debootstrap" >&2; exit 1; }
root=${1:-/var/tmp/tallyhawk-debian12}
mirror=${MIRROR:-http://deb.debian.org/debian}
jobs=${JOBS:-$(nproc)}

mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
  [ "${KEEP:-0}" = 1 ] || rm -rf --one-file-system "$root"
}
trap cleanup EXIT

if [ ! -x "$root/usr/bin/apt-get" ]; then
  rm -rf --one-file-system "$root"
  debootstrap --variant=minbase bookworm "$root" "$mirror"
fi
# The committed tree only: what a fresh clone holds.
rm -rf "$root/root/tallyhawk"
mkdir -p "$root/root/tallyhawk"
git archive HEAD | tar -x -C "$root/root/tallyhawk"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
# debootstrap writes no /etc/hosts, which every installed Debian has: without it "localhost" names
# nothing, and the tests that reach a private server on this machine could not run.
[ -e "$root/etc/hosts" ] || printf '127.0.0.1\tlocalhost\n::1\tlocalhost ip6-localhost ip6-loopback\n' > "$root/etc/hosts"
for m in proc sys dev dev/pts; do
  mount --bind "/$m" "$root/$m"
  mounted+=("$root/$m")
done
mount -t tmpfs tmpfs "$root/dev/shm" && mounted+=("$root/dev/shm")

echo "== packages before: $(chroot "$root" dpkg-query -W -f='.\n' | wc -l)"
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 JOBS="$jobs" \
  bash -c 'cd /root/tallyhawk && bash scripts/test.sh' 2>&1 | tee "$root.log"
status=${PIPESTATUS[0]}
# A test that cannot run here skips itself; they are named so that none goes unseen.
grep -E '^[[:space:]]+[0-9]+ - .*\(Skipped\)$' "$root.log" | sed 's/^[[:space:]]*/== skipped: /' || true
echo "== status $status; the log is $root.log"
exit "$status"
