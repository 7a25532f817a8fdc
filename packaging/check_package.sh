#!/usr/bin/env bash
# Builds the Debian package from a finished build, checks its files and
# control fields, then starts the program from the unpacked package the way a
# desktop menu does: in an empty folder, with a fresh home folder.
# Usage: check_package.sh CPACK BUILD_DIR VERSION
# Ends with 77 (skipped) where the Debian package tools are missing.
set -euo pipefail
cpack="$1" build="$2" version="$3"

for tool in dpkg dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "no $tool here: skipped"; exit 77; }
done

work="$(mktemp -d)"
program=""
cleanup() {
  [ -n "$program" ] && kill "$program" 2>/dev/null && wait "$program" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cpack" --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack did not make the package"; }
arch="$(dpkg --print-architecture)"
deb="$work/out/velmora_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); made: $(ls "$work/out")"

# Every file of the package, and nothing else.
sizes=(16 22 24 32 48 64 128 256)
expected=(./usr/bin/velmora ./usr/bin/veldat ./usr/share/applications/velmora.desktop
          ./usr/share/velmora/VEL501.DAT)
for s in "${sizes[@]}"; do expected+=("./usr/share/icons/hicolor/${s}x${s}/apps/velmora.png"); done
actual="$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort)"
wanted="$(printf '%s\n' "${expected[@]}" | sort)"
[ "$actual" = "$wanted" ] || fail "package files differ:$(diff <(echo "$wanted") <(echo "$actual") || true)"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = velmora ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
depends="$(field Depends)"
for needed in libc6 libsdl2-2.0-0 libfreetype6 fonts-dejavu-core; do
  grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done

dpkg-deb -x "$deb" "$work/root"
cmp -s "$work/root/usr/share/velmora/VEL501.DAT" "$build/data/VEL501.DAT" ||
  fail "the packaged data file is not the one just built"
desktop="$work/root/usr/share/applications/velmora.desktop"
grep -qx 'Exec=velmora' "$desktop" || fail "desktop entry does not start velmora"
grep -qx 'Icon=velmora' "$desktop" || fail "desktop entry does not name the icon"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop entry is not valid"
fi
for s in "${sizes[@]}"; do
  icon="$work/root/usr/share/icons/hicolor/${s}x${s}/apps/velmora.png"
  # PNG signature, then the IHDR chunk's width and height.
  header="$(od -An -tx1 -N24 "$icon" | tr -d ' \n')"
  printf -v size_hex '%08x' "$s"
  [ "$header" = "89504e470d0a1a0a0000000d49484452${size_hex}${size_hex}" ] || fail "icon ${s}x${s} is not a ${s}-pixel PNG"
done

# Started as from the menu: no data file where it starts, nothing in the home
# folder yet. It must make its folder, copy the installed data file there and
# come up to the front page (which writes the settings file).
mkdir -p "$work/home" "$work/start"
folder="$work/home/.local/share/velmora"
(cd "$work/start" && exec env -i PATH="$PATH" HOME="$work/home" SDL_VIDEODRIVER=offscreen \
   "$work/root/usr/bin/velmora" 2>"$work/stderr.txt") &
program=$!
for _ in $(seq 200); do
  [ -f "$folder/VEL501.cfg" ] && break
  kill -0 "$program" 2>/dev/null || break
  sleep 0.1
done
[ -f "$folder/VEL501.cfg" ] || fail "the installed program did not reach its front page: $(cat "$work/stderr.txt")"
cmp -s "$folder/VEL501.DAT" "$build/data/VEL501.DAT" || fail "the data file was not copied whole"
[ -z "$(ls -A "$work/start")" ] || fail "the program wrote into the folder it was started in"
echo "package $(basename "$deb") holds ${#expected[@]} files and starts"
