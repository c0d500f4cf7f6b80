#!/usr/bin/env bash
# Set-up waits for another package manager run that holds apt's lock,
# instead of failing at once, and still fails at once on any other error.
# apt-get is a stand-in on PATH that reports a held lock a given number of
# times before it succeeds.
set -euo pipefail
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat > "$work/bin/apt-get" <<'STANDIN'
#!/usr/bin/env bash
count=$(cat "$APT_STANDIN/count" 2>/dev/null || echo 0)
echo $((count + 1)) > "$APT_STANDIN/count"
if [ "$count" -lt "$(cat "$APT_STANDIN/held")" ]; then
  echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
if [ -e "$APT_STANDIN/broken" ]; then
  echo "E: Unable to locate package nonesuch" >&2
  exit 100
fi
echo "done: $*"
STANDIN
chmod +x "$work/bin/apt-get"
export APT_STANDIN=$work PATH="$work/bin:$PATH" APT_WAIT_POLL=0.1 SUDO=""
fail() { echo "FAIL: $*" >&2; exit 1; }
# shellcheck source=../scripts/apt-wait.sh
. "$root/scripts/apt-wait.sh"

# Held twice, then free: waited for, said once, and done.
echo 2 > "$work/held"; rm -f "$work/count"
out=$(apt_wait update -q 2>&1) || fail "a lock held for a while failed the set-up: $out"
[ "$(cat "$work/count")" = 3 ] || fail "tried $(cat "$work/count") times, not 3"
[ "$(grep -c 'waiting for it to end' <<<"$out")" = 1 ] || fail "the wait is not said once: $out"
grep -q 'done: -o DPkg::Lock::Timeout=600 update -q' <<<"$out" || fail "arguments not passed on: $out"

# Any other failure ends at once with apt-get's status.
echo 0 > "$work/held"; rm -f "$work/count"; touch "$work/broken"
set +e
out=$(apt_wait install nonesuch 2>&1); rc=$?
set -e
rm -f "$work/broken"
[ "$rc" = 100 ] || fail "another failure gave $rc, not apt-get's 100"
[ "$(cat "$work/count")" = 1 ] || fail "another failure was tried again"

# A lock that stays held gives up after the limit, and says why.
echo 1000 > "$work/held"; rm -f "$work/count"
set +e
out=$(APT_WAIT_SECONDS=1 apt_wait update 2>&1); rc=$?
set -e
[ "$rc" = 100 ] || fail "a lock held for good gave $rc"
grep -q 'still held after 1 s' <<<"$out" || fail "giving up is not said: $out"
echo "apt_wait: ok"
