#!/usr/bin/env bash
# Builds the Debian package of a configured build folder and checks it as installed
# software: lintian, desktop-file-validate and appstreamcli validate; then unpacks it into
# a temporary root, makes the program folder read-only and runs the unpacked program as a
# user who cannot write there: Dravon --version without a display, the headless driver
# against the package's own databases (type a word, see its page, the finished list kept
# in the user's cache folder), and Dravon itself under Xvfb (start-up, window class, a
# second start handed to the first).
# Usage: scripts/package-check.sh BUILD_FOLDER   (configured and built, the desktop backend on)
set -euo pipefail
build=$(cd "${1:?usage: scripts/package-check.sh BUILD_FOLDER}" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)

(cd "$build" && cpack -G DEB >/dev/null 2>&1) || (cd "$build" && cpack -G DEB)
deb=$(ls -t "$build"/quilmora_*.deb | head -n 1)
echo "package: $deb"
# Pedantic tags are not checked: the program reads its pages and images from its own
# folder (image-file-in-usr-lib). README.md lists the tags that remain.
lintian --fail-on error,warning "$deb" 2>&1 | grep -v 'running with root privileges' || true
lintian --fail-on error,warning "$deb" >/dev/null 2>&1 || { echo "lintian reports errors or warnings" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp" 2>/dev/null; rm -rf "$tmp"' EXIT
chmod 755 "$tmp"
dpkg-deb -x "$deb" "$tmp/root"
desktop-file-validate "$tmp/root/usr/share/applications/org.quilmora.Dravon.desktop"
appstreamcli validate --no-net "$tmp/root/usr/share/metainfo/org.quilmora.Dravon.metainfo.xml" >/dev/null
program="$tmp/root/usr/lib/quilmora/"
chmod -R a-w "$tmp/root"

# The run's user: root can write anywhere, so root runs the program as nobody.
mkdir -p "$tmp/home" "$tmp/tools"
cp "$build/bin/quilmora-driver" "$tmp/tools/"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$tmp/home"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY NO_AT_BRIDGE=1 HOME="$tmp/home" XDG_CACHE_HOME="$tmp/home/cache" \
    "${as_user[@]}" "$@"
}

version=$(run "$tmp/root/usr/bin/Dravon" --version)
[[ "$version" == *"Quilmora"* ]] || { echo "Dravon --version printed: $version" >&2; exit 1; }

printf 'start\ntype כתב\ndump page\ndump cache\nclose\n' |
  run "$tmp/tools/quilmora-driver" "$program" >"$tmp/answers.json"
python3 - "$tmp/answers.json" "$tmp/home/cache/quilmora/query cache" "$program" <<'PY'
import html, json, os, re, sys
answers = [json.loads(line) for line in open(sys.argv[1], encoding="utf-8")]
assert all(a["ok"] for a in answers), answers
page, cache = answers[2], answers[3]
text = re.sub("[\u0591-\u05c7]", "", html.unescape(page["html"]))
assert page["shown"] >= 1 and "כתב" in text, "the page of the typed word is missing"
assert cache["folder"] == sys.argv[2], cache["folder"]
assert "0000000000.cache" in [f["name"] for f in cache["files"]], cache["files"]
assert not os.path.exists(os.path.join(sys.argv[3], "query cache"))
print("driver: page of כתב shown, cache in", cache["folder"])
PY

# The window: the cache appears once start-up has finished the default list.
rm -rf "$tmp/home/cache"
session=()
command -v dbus-run-session >/dev/null && session=(dbus-run-session --)
run xvfb-run -a -s "-screen 0 1400x1000x24" "${session[@]}" bash -c '
  "$0" 2>"$XDG_CACHE_HOME.log" & first=$!
  for _ in $(seq 1 300); do
    [ -e "$XDG_CACHE_HOME/quilmora/query cache/0000000000.cache" ] && break
    sleep 0.1
  done
  [ -e "$XDG_CACHE_HOME/quilmora/query cache/0000000000.cache" ] ||
    { echo "no cache after start-up:" >&2; cat "$XDG_CACHE_HOME.log" >&2; exit 1; }
  # The launcher matches the window by its class (StartupWMClass) and id.
  xwininfo -root -tree | grep -q "(\"org.quilmora.Dravon\" \"Dravon\")" ||
    { echo "no window of class (org.quilmora.Dravon, Dravon):" >&2; xwininfo -root -tree >&2; exit 1; }
  echo "window: WM_CLASS org.quilmora.Dravon, Dravon"
  if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    timeout 20 "$0" 2>"$XDG_CACHE_HOME.second" || { echo "second start failed" >&2; exit 1; }
    grep -q "already running" "$XDG_CACHE_HOME.second" || { echo "second start opened a window" >&2; exit 1; }
    kill -0 "$first" || { echo "the first window ended" >&2; exit 1; }
    echo "second start: handed to the running window"
  fi
  kill "$first"; wait "$first" 2>/dev/null || true
' "$tmp/root/usr/bin/Dravon"
echo "package check passed"
