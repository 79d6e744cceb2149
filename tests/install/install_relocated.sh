#!/usr/bin/env bash
# Installs the build into a staging folder, moves the install elsewhere and checks what a player's
# machine would get: the programs, the resources found from the program's own folder, the icon at
# every size, the desktop entry, the metadata and the manual page.
set -u
cmake=$1 build=$2 version=$3 id=$4 validateDesktop=$5 appstreamcli=$6
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

DESTDIR="$work/stage" "$cmake" --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  fail "cmake --install: $(tail -5 "$work/install.log")"
mkdir -p "$work/elsewhere"
cp -a "$work/stage/usr" "$work/elsewhere/prefix" || fail "cannot copy the install"
rm -rf "$work/stage"
prefix=$work/elsewhere/prefix

for f in bin/tiptoe bin/tiptoe-save bin/tiptoe-import share/tiptoe/Scenes/BuildList.json \
  share/tiptoe/Data/Configs.json share/tiptoe/Audio/Music.wav share/applications/$id.desktop \
  share/metainfo/$id.metainfo.xml share/man/man6/tiptoe.6.gz share/man/man1/tiptoe-save.1.gz \
  share/man/man1/tiptoe-import.1.gz share/doc/tiptoe/copyright share/doc/tiptoe/changelog.gz; do
  [ -s "$prefix/$f" ] || fail "$f is not installed"
done
[ -z "$(find "$prefix/share/tiptoe" -name .gitignore)" ] || fail "the source tree's .gitignore files are installed"
for size in 16 24 32 48 64 128 256 512; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -s "$png" ] || fail "no ${size} px icon"
  # The PNG header: signature, then the IHDR chunk with width and height as big-endian words.
  read -r -a header <<<"$(od -An -tu1 -w24 -N24 "$png")"
  [ "${header[1]} ${header[2]} ${header[3]}" = "80 78 71" ] || fail "$png is not a PNG"
  width=$(((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19]))
  height=$(((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23]))
  [ "$width x $height" = "$size x $size" ] || fail "$png is $width x $height"
done

# Run from a folder that is neither the install nor a checkout, with nothing pointing at resources.
unset TIPTOE_RESOURCES
cd "$work/elsewhere" || fail "no work folder"
[ "$("$prefix/bin/tiptoe" --version)" = "tiptoe $version" ] || fail "--version: $("$prefix/bin/tiptoe" --version 2>&1)"
"$prefix/bin/tiptoe" --headless --frames 60 --data-dir "$work/data" >"$work/run.log" 2>&1 ||
  fail "the installed game: exit $?: $(tail -5 "$work/run.log")"
# The loading scene opens the first level, and quitting saves: a save proves the level ran.
[ -s "$work/data/SAVE" ] || fail "the installed game saved nothing: $(tail -5 "$work/run.log")"
grep -q active_user "$work/data/native-calls.jsonl" || fail "the installed game did not open a level: $(tail -5 "$work/run.log")"

desktop=$prefix/share/applications/$id.desktop
"$validateDesktop" "$desktop" || fail "desktop-file-validate rejects $desktop"
"$appstreamcli" validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" 2>&1 ||
  fail "appstreamcli rejects the metadata: $(cat "$work/appstream.log")"
grep -qx "Exec=tiptoe" "$desktop" || fail "the desktop entry does not start tiptoe"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not show the installed icon"
name=$(sed -n 's/^Name=//p' "$desktop")
grep -q "<name>$name</name>" "$prefix/share/metainfo/$id.metainfo.xml" || fail "the metadata is not named $name"

# Every option the game lists in --help is in its manual page.
manual=$(gzip -dc "$prefix/share/man/man6/tiptoe.6.gz")
for option in $("$prefix/bin/tiptoe" --help | grep -o -- '^  --[a-z-]*'); do
  grep -qF -- "$(sed 's/-/\\-/g' <<<"$option")" <<<"$manual" || fail "the manual page does not describe $option"
done
echo ok
