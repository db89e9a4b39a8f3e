#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian and appstreamcli, then installs it with apt
# and uses the installed programs as a new user would (scripts/check-package-installed.sh).
# The install happens in a private root: a mount namespace of its own whose /usr, /var and
# /etc are overlays on the machine's, thrown away at the end, so a recorder-companion the
# machine has installed stays as it is and two checks at once do not meet. Where no such
# namespace can be made, the check installs on the machine itself, one check at a time, and
# refuses where the package is installed already. Needs root or sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${1:-build}
step_limit=300

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
fail() {
    echo "check-package: $*" >&2
    exit 1
}

deb=$(timeout "$step_limit" scripts/package.sh "$build_dir" | tail -1)
echo "Package: $deb, $(stat -c %s "$deb") bytes"

echo "lintian:"
timeout "$step_limit" lintian --fail-on error,warning "$deb" 2>/dev/null ||
    fail "lintian found errors or warnings"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root"

# The metainfo as software centres read it, beside the menu entry it launches.
echo "appstreamcli:"
metainfo=("$work"/root/usr/share/metainfo/*.metainfo.xml)
[ -f "${metainfo[0]}" ] || fail "the package has no metainfo"
appstreamcli validate --no-net "${metainfo[@]}" || fail "appstreamcli refuses the metainfo"
appstreamcli validate-tree --no-net "$work/root" || fail "appstreamcli refuses the installed tree"

for page in "$work"/root/usr/share/man/man1/*.1.gz; do
    zcat "$page" | grep -q '^\.SH SYNOPSIS' || fail "$(basename "$page") has no synopsis"
done
grep -q '^License: Expat' "$work/root/usr/share/doc/recorder-companion/copyright" ||
    fail "the copyright file does not give the MIT licence"

# The user the installed programs run as: the caller, even when the install needs sudo.
check_env=(CHECK_UID="$(id -u)" CHECK_GID="$(id -g)" CHECK_STEP_LIMIT="$step_limit"
    CHECK_CALLER_NAMESPACE="$(readlink /proc/self/ns/mnt)")
status=75
if "${sudo_cmd[@]}" unshare --mount --propagation private true 2>/dev/null; then
    set +e
    "${sudo_cmd[@]}" env "${check_env[@]}" CHECK_PRIVATE_ROOT=1 \
        unshare --mount --propagation private scripts/check-package-installed.sh "$deb" "$work"
    status=$?
    set -e
else
    echo "check-package: no private root: unshare cannot make a mount namespace here" >&2
fi
[ "$status" -eq 0 ] && exit 0
[ "$status" -ne 75 ] && exit "$status"

echo "The check installs on this machine itself, one check at a time."
if dpkg-query -W -f='${Status}' recorder-companion 2>/dev/null | grep -q 'ok installed'; then
    fail "recorder-companion is installed on this machine already; remove it first" \
        "(sudo apt remove recorder-companion)"
fi
lock=/run/lock/recorder-companion-check-package.lock
"${sudo_cmd[@]}" env "${check_env[@]}" CHECK_PRIVATE_ROOT=0 \
    flock --timeout "$step_limit" "$lock" scripts/check-package-installed.sh "$deb" "$work"
