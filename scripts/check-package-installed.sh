#!/usr/bin/env bash
# check-package-installed.sh DEB WORK: the part of scripts/check-package.sh that runs as root.
# Installs DEB with apt and uses the installed programs as a new user would: the window's
# first start in a fresh home on a virtual display, recorder-cli --help, and a download from
# recorder-sim into a temporary --folder. An upgrade over it must leave the user's files
# alone; then the package is removed again. The programs run as CHECK_UID:CHECK_GID.
# With CHECK_PRIVATE_ROOT=1 it runs in a mount namespace of its own (unshare --mount) and
# first lays overlays over /usr, /var and /etc, so that nothing it installs reaches the
# machine; it exits 75, having changed nothing, where they cannot be mounted.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$1
work=$2
step_limit=${CHECK_STEP_LIMIT:-300}
uid=${CHECK_UID:-0}
gid=${CHECK_GID:-0}

fail() {
    echo "check-package: $*" >&2
    exit 1
}
now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }

if [ "${CHECK_PRIVATE_ROOT:-0}" = 1 ]; then
    # The overlays' upper layers live in memory: a root file system that is itself an
    # overlay cannot hold them, and they go with the namespace however the check ends.
    layers=$work/layers
    mkdir -p "$layers"
    no_private_root() {
        echo "check-package: no private root: $*" >&2
        exit 75
    }
    # Never the caller's own mount namespace: overlays there would stay over the machine.
    [ "$(readlink /proc/self/ns/mnt)" != "${CHECK_CALLER_NAMESPACE:-$(readlink /proc/1/ns/mnt)}" ] ||
        no_private_root "unshare gave no mount namespace of its own"
    error=$(mount -t tmpfs -o size=2g,mode=0700 recorder-check "$layers" 2>&1) ||
        no_private_root "$error"
    # dpkg's state, copied while no apt or dpkg runs on the machine (their locks held, as apt
    # takes them): one that runs there during the check never shows half-done inside it.
    python3 - "$layers/dpkg" "$step_limit" <<'SNAPSHOT' || fail "dpkg's state could not be copied"
import fcntl, shutil, sys, time
deadline = time.monotonic() + float(sys.argv[2])
locks = []
for path in ("/var/lib/dpkg/lock-frontend", "/var/lib/dpkg/lock"):
    lock = open(path, "a")
    while True:
        try:
            fcntl.lockf(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
            break
        except OSError:
            if time.monotonic() > deadline:
                sys.exit(f"{path} stayed locked")
            time.sleep(0.2)
    locks.append(lock)
shutil.copytree("/var/lib/dpkg", sys.argv[1], symlinks=True)
SNAPSHOT
    for dir in usr var etc; do
        mkdir -p "$layers/$dir/upper" "$layers/$dir/work"
        error=$(mount -t overlay recorder-check -o \
            "lowerdir=/$dir,upperdir=$layers/$dir/upper,workdir=$layers/$dir/work" "/$dir" 2>&1) ||
            no_private_root "$error"
    done
    mount --bind "$layers/dpkg" /var/lib/dpkg
    echo "Private root: /usr, /var and /etc are overlays of this check alone."
    installed_here=$(dpkg-query -W -f='${Status} ${Version}' recorder-companion 2>/dev/null || true)
    if [[ $installed_here == *"ok installed"* ]]; then
        echo "This machine has recorder-companion ${installed_here##* } installed; it stays so," \
            "the check removes it in its private root only."
        dpkg --remove recorder-companion >/dev/null
    fi
fi

apt_install() {
    env DEBIAN_FRONTEND=noninteractive timeout "$step_limit" \
        apt-get install -y -qq -o DPkg::Lock::Timeout=120 "$@" >/dev/null
}
apt_remove() {
    env DEBIAN_FRONTEND=noninteractive \
        apt-get remove -y -qq -o DPkg::Lock::Timeout=120 recorder-companion >/dev/null
}

sim_pid=
installed=
cleanup() {
    [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null
    if [ -n "$installed" ]; then apt_remove || true; fi
    # What root made here, which the caller could not remove.
    rm -rf "$work/upgrade" "$work/upgrade.deb"
}
trap cleanup EXIT

# A user who never started the program: a home of their own, the XDG defaults.
home=$work/home
mkdir -p "$home" "$work/service"
chown "$uid:$gid" "$home" "$work/service" "$work"
as_new_user() {
    local user=()
    [ "$uid" -ne 0 ] && user=(setpriv --reuid="$uid" --regid="$gid" --clear-groups)
    "${user[@]}" env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_RUNTIME_DIR -u DISPLAY \
        -u WAYLAND_DISPLAY HOME="$home" "$@"
}

start=$(now)
installed=yes
apt_install "$deb"
installed_at=$(now)
[ -x /usr/bin/recorder-companion ] || fail "apt did not install /usr/bin/recorder-companion"

# The window's first start: it makes the user's folder and asks for the first password.
window_check=$(
    cat <<'CHECK'
/usr/bin/recorder-companion 2>"$WORK/window.err" &
window=$!
for _ in $(seq 1 600); do
    if xwininfo -root -tree 2>/dev/null | grep -q '"frmFirstPassword"\|设定管理员密码'; then
        date +%s.%N > "$WORK/window-up"
        break
    fi
    kill -0 "$window" 2>/dev/null || break
    sleep 0.1
done
kill "$window" 2>/dev/null
wait "$window" 2>/dev/null || true
[ -f "$WORK/window-up" ]
CHECK
)
as_new_user WORK="$work" LANG=C.UTF-8 timeout "$step_limit" xvfb-run -a bash -c "$window_check" ||
    fail "the first-password dialog did not come up: $(cat "$work/window.err" 2>/dev/null)"
window_up=$(cat "$work/window-up")
folder=$home/.config/recorder-companion
for delivered in comm.set ModSet.set; do
    cmp -s "$folder/$delivered" "/usr/share/recorder-companion/$delivered" ||
        fail "$folder/$delivered is not the delivered one"
done
[ "$(stat -c %a "$folder")" = 700 ] || fail "$folder can be read by others"

# recorder-cli from the installed files, against the simulator, into a folder of its own.
as_new_user /usr/bin/recorder-cli --help >/dev/null || fail "recorder-cli --help failed"
link=$work/recorder.pty
coproc SIM { exec /usr/bin/recorder-sim --link "$link" --records 5; }
sim_pid=$SIM_PID
read -r -t 30 ready _ <&"${SIM[0]}" || fail "recorder-sim did not start"
[ "$ready" = ready ] || fail "recorder-sim said: $ready"
as_new_user timeout "$step_limit" /usr/bin/recorder-cli download --folder "$work/service" \
    --port "$link" --txt "$work/records.txt" --xls "$work/records.xls" 2>"$work/download.err" ||
    fail "recorder-cli download failed: $(cat "$work/download.err")"
[ "$(grep -c . "$work/records.txt")" = 5 ] || fail "the download did not write 5 records"
[ -f "$work/service/comm.set" ] || fail "--folder did not get the delivered comm.set"

for name in comm.set ModSet.set login.set startlogin.set install.set ports.set data txt; do
    [ ! -e "/usr/bin/$name" ] || fail "/usr/bin/$name was written beside the executables"
done

# An upgrade: the same package as a later version, over the installed one.
user_files() { (cd "$work" && find home service -type f -exec sha256sum {} + | sort -k2); }
# An account as the user would add one, so the upgrade has accounts to keep.
printf 'secret\n' | as_new_user /usr/bin/recorder-cli hash-password --user admin \
    >"$folder/login.set"
before=$(user_files)
dpkg-deb -R "$deb" "$work/upgrade"
sed -i 's/^Version: \(.*\)-1$/Version: \1-2/' "$work/upgrade/DEBIAN/control"
dpkg-deb --root-owner-group -b "$work/upgrade" "$work/upgrade.deb" >/dev/null
apt_install "$work/upgrade.deb"
upgraded=$(dpkg-query -W -f='${Version}' recorder-companion)
case $upgraded in *-2) ;; *) fail "the upgrade left version $upgraded" ;; esac
[ "$(user_files)" = "$before" ] || fail "the upgrade changed the user's files"

apt_remove
installed=
[ ! -e /usr/bin/recorder-companion ] || fail "the package did not go away"
[ "$(user_files)" = "$before" ] || fail "removing the package changed the user's files"

echo "apt install: $(seconds "$start" "$installed_at") s; apt install to the window's first" \
    "dialog: $(seconds "$start" "$window_up") s"
echo "The package installs, runs, upgrades and removes cleanly."
