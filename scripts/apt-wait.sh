#!/usr/bin/env bash
# Runs apt-get with the given arguments, waiting while another package
# manager run holds one of apt's locks (an unattended upgrade, a second
# set-up) instead of failing at once: it says so once and tries again every
# few seconds, for up to ten minutes. Any other failure ends it at once with
# apt-get's own exit status. Sourced by setup.sh; $SUDO may name sudo.
#   APT_WAIT_SECONDS  how long to wait for a lock (default 600)
#   APT_WAIT_POLL     seconds between tries (default 5)
apt_wait() {
  local limit=${APT_WAIT_SECONDS:-600} poll=${APT_WAIT_POLL:-5}
  local log rc said="" start=$SECONDS
  log=$(mktemp)
  while true; do
    set +e
    ${SUDO:-} apt-get -o DPkg::Lock::Timeout="$limit" "$@" 2>&1 | tee "$log"
    rc=${PIPESTATUS[0]}
    set -e
    if [ "$rc" -eq 0 ] || ! grep -qE 'Could not get lock|Unable to lock|Could not open lock' "$log"; then
      rm -f "$log"
      return "$rc"
    fi
    if [ $((SECONDS - start)) -ge "$limit" ]; then
      echo "setup: the package manager's lock was still held after $limit s; try again when the other run has ended" >&2
      rm -f "$log"
      return "$rc"
    fi
    if [ -z "$said" ]; then
      echo "setup: another package manager run holds its lock; waiting for it to end (up to $limit s)" >&2
      said=1
    fi
    sleep "$poll"
  done
}
