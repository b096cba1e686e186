#!/usr/bin/env bash
# The Debian package, as a user's system would take it:
#  1. cpack builds it from this build tree;
#  2. its control fields and its exact file list; the program and the printing
#     module it loads on first use: where the program looks for it, its libraries
#     found, no .comment in either;
#  3. lintian, which must find no error and no warning (information tags are shown
#     and accepted, but for those of an unhardened build or an unneeded section); desktop-file-validate and appstreamcli on the files it
#     installs, and the ids, licence and version those files share; its change log
#     against the AppStream releases;
#  3b. the record file type: the shared MIME database's own schema accepts it, the
#     menu entry and the AppStream data name it, and in a MIME database built with
#     it, a record is known by its extension and, without one, by its first bytes,
#     while other JSON and text are not taken for records;
#  4. the package extracted into a temporary root, and the installed program started
#     as its menu entry starts it (the entry's Exec, in the entry's Path, both moved
#     into that root) on a private virtual X server. It must show the checklist,
#     with its tables loaded and the entry's StartupWMClass, and end with code 0
#     when the checklist's exit button is pressed (Alt+S). As controls, started from
#     a folder without its data it must stop with "Application Error", and from a
#     folder with the clip but no tables it must show an error box. Given a record
#     as a file manager gives it (%f), it must open it: the checklist's caption
#     names the record. The program runs with user folders of its own (settings,
#     data, state, cache) in the test's temporary folder, so the records it opens
#     never reach the recent list of whoever runs the test.
#
# usage: package_test.sh BUILD_DIR SOURCE_DIR VERSION
# Exits 77 (skipped) when a tool it needs is missing; tools/dev.sh test installs them.
set -euo pipefail

build=$1
source=$2
version=$3
app_id=org.kintora.Kintora

missing=()
for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog file readelf ldd lintian desktop-file-validate \
  appstreamcli xmllint update-mime-database gio Xvfb xauth xdotool xprop; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
if ((${#missing[@]})); then
  echo "skipped: not installed: ${missing[*]}"
  exit 77
fi

work=$(mktemp -d)
started=()  # every process this script starts, ended on exit
cleanup() {
  local pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
step() { echo "-- $*"; }

# --- 1. The package ---------------------------------------------------------
step "cpack -G DEB"
if ! timeout 120 cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  fail "cpack could not build the package"
fi
deb="$work/out/kintora_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb") in: $(ls "$work/out")"

# --- 2. Control fields and file list ------------------------------------------
step "control fields"
[ "$(dpkg-deb -f "$deb" Package)" = kintora ] || fail "package name: $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version: $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Qt and libjpeg come from dpkg-shlibdeps; the fonts the windows are laid out for
# are named by hand.
# Print Support is the printing module's, which the program loads to print;
# libxlsxwriter the spreadsheet module's.
for package in libqt6widgets6 libqt6gui6 libqt6printsupport6 libxlsxwriter4 libjpeg62-turbo \
  fonts-liberation \
  qt6-translations-l10n; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package"
done
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no description"

step "file list"
expected="./usr/bin/kintora
./usr/bin/kintora-records
./usr/lib/kintora/modules/libkintora_print.so
./usr/lib/kintora/modules/libkintora_xlsx.so
./usr/share/applications/$app_id.desktop
./usr/share/doc/kintora/changelog.gz
./usr/share/doc/kintora/copyright
./usr/share/man/man1/kintora.1.gz
./usr/share/man/man1/kintora-records.1.gz
./usr/share/mime/packages/$app_id.xml"
for size in 16 24 32 48 64 128 256; do
  expected+=$'\n'"./usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
done
expected+="
./usr/share/kintora/area_a.dat
./usr/share/kintora/area_b.dat
./usr/share/kintora/area_c.dat
./usr/share/kintora/vond_peq.avi
./usr/share/lintian/overrides/kintora
./usr/share/metainfo/$app_id.metainfo.xml"
# The pose model's module, tool and model, in a build that has them.
if [ -e "$build/pose_tool/kintora-pose" ]; then
  expected+="
./usr/bin/kintora-pose
./usr/lib/kintora/modules/libkintora_pose.so
./usr/share/man/man1/kintora-pose.1.gz
./usr/share/kintora/models/LICENSE.pose_landmark
./usr/share/kintora/models/pose_landmark_$(sed -n 's/^KINTORA_POSE_MODEL:[A-Z]*=//p' "$build/CMakeCache.txt").onnx"
fi
# The video clips' module, in a build that has it.
if [ -e "$build/lib/kintora/modules/libkintora_video.so" ]; then
  expected+="
./usr/lib/kintora/modules/libkintora_video.so"
fi
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }')
if ! diff <(sort <<<"$expected") <(sort <<<"$actual"); then
  fail "the package's files differ from the list above (< expected, > packaged)"
fi
ls -l "$deb" | awk '{ print "package size: " $5 " bytes" }'

root="$work/root"
dpkg-deb -x "$deb" "$root"
for file in area_a.dat area_b.dat area_c.dat vond_peq.avi; do
  cmp -s "$source/data/$file" "$root/usr/share/kintora/$file" || fail "$file differs from data/$file"
done
if [ -e "$build/pose_tool/kintora-pose" ]; then
  for file in "$root"/usr/share/kintora/models/*; do
    cmp -s "$file" "$build/share/kintora/models/$(basename "$file")" ||
      fail "the packaged $(basename "$file") differs from the build's"
  done
  grep -q "Apache License" "$root/usr/share/kintora/models/LICENSE.pose_landmark" ||
    fail "the model's licence notice lacks the Apache License"
  grep -qx "License: Apache-2.0" "$root/usr/share/doc/kintora/copyright" ||
    fail "the copyright file does not name the model's licence"
fi
for size in 16 24 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  # A PNG's signature, then its header chunk's width and height (big-endian).
  bytes=($(od -An -v -tu1 -N24 "$icon"))
  [ "${bytes[*]:1:3}" = "80 78 71" ] || fail "$icon is not a PNG"
  width=$(((bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19]))
  height=$(((bytes[20] << 24) | (bytes[21] << 16) | (bytes[22] << 8) | bytes[23]))
  [ "$width x $height" = "$size x $size" ] || fail "$icon is $width x $height"
done

step "program, printing and spreadsheet modules"
# The program finds the module in lib/kintora/modules beside its own folder; the
# module's libraries are all found; neither carries the compilers' .comment.
for binary in usr/bin/kintora usr/bin/kintora-records usr/lib/kintora/modules/libkintora_print.so \
  usr/lib/kintora/modules/libkintora_xlsx.so; do
  file -b "$root/$binary" | grep -q '^ELF' || fail "$binary is not an ELF file"
  ! LC_ALL=C readelf -S -W "$root/$binary" | grep -q ' \.comment ' || fail "$binary has a .comment section"
done
! ldd "$root/usr/lib/kintora/modules/libkintora_print.so" | grep -q 'not found' ||
  fail "the printing module lacks a library: $(ldd "$root/usr/lib/kintora/modules/libkintora_print.so")"
! ldd "$root/usr/lib/kintora/modules/libkintora_xlsx.so" | grep -q 'not found' ||
  fail "the spreadsheet module lacks a library: $(ldd "$root/usr/lib/kintora/modules/libkintora_xlsx.so")"
if [ -e "$root/usr/lib/kintora/modules/libkintora_video.so" ]; then
  video="$root/usr/lib/kintora/modules/libkintora_video.so"
  ! LC_ALL=C readelf -S -W "$video" | grep -q ' \.comment ' || fail "the video module has a .comment section"
  ! ldd "$video" | grep -q 'not found' || fail "the video module lacks a library: $(ldd "$video")"
  ! ldd "$root/usr/bin/kintora" | grep -q 'libavcodec' || fail "the program links libavcodec"
fi
! ldd "$root/usr/bin/kintora" | grep -q 'libQt6PrintSupport' || fail "the program links Qt Print Support"
! ldd "$root/usr/bin/kintora" | grep -q 'libxlsxwriter' || fail "the program links libxlsxwriter"
LC_ALL=C readelf -s -W --dyn-syms "$root/usr/lib/kintora/modules/libkintora_print.so" |
  grep -q ' kintora_module_interface$' || fail "the printing module does not export its interface"
# kintora-records finds the tables in the data folder beside it: an empty folder
# gives the header row alone.
mkdir -p "$work/no-records"
records_header=$("$root/usr/bin/kintora-records" "$work/no-records") ||
  fail "the installed kintora-records failed on an empty folder"
[[ "$records_header" == company,workstation,* ]] || fail "kintora-records printed: $records_header"

# --- 3. Validators and what the files share ---------------------------------
entry="$root/usr/share/applications/$app_id.desktop"
metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
mime="$root/usr/share/mime/packages/$app_id.xml"
changelog="$root/usr/share/doc/kintora/changelog.gz"

# Debian's own checks of a package: policy, the change log, the manual page, the
# description's lines. Errors and warnings fail; information tags are only shown.
step "lintian"
lintian_status=0
lintian --fail-on error,warning --display-info --tag-display-limit 0 "$deb" \
  >"$work/lintian.log" 2>&1 || lintian_status=$?
grep -v '^running with root privileges' "$work/lintian.log" || true
((lintian_status == 0)) || fail "lintian found errors or warnings (status $lintian_status)"
# The release is hardened (fortified functions, stack protector, relro) and its
# binaries carry no .comment: lintian's information tags for these must not show.
! grep -E 'hardening-no-(fortify-functions|relro|stackprotector)|binary-has-unneeded-section' "$work/lintian.log" ||
  fail "lintian finds the release unhardened or a binary with an unneeded section"

step "desktop-file-validate"
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"

step "appstreamcli validate --no-net"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metainfo"

# The value of KEY in the entry's [Desktop Entry] group (no localised keys).
entry_value() {
  awk -F= -v key="$1" '/^\[/ { group = $0 } group == "[Desktop Entry]" && $1 == key {
    sub(/^[^=]*=/, ""); print; exit }' "$entry"
}
# The text of the first element NAME in the metainfo.
metainfo_text() {
  sed -n "/<$1>/{s|.*<$1>\\([^<]*\\)</$1>.*|\\1|p;q}" "$metainfo"
}

step "ids, licence and version"
[ "$(entry_value Icon)" = "$app_id" ] || fail "entry's Icon: $(entry_value Icon)"
[ "$(metainfo_text id)" = "$app_id" ] || fail "metainfo id: $(metainfo_text id)"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $app_id.desktop"
licence=$(metainfo_text project_license)
grep -qx "License: $licence" "$root/usr/share/doc/kintora/copyright" ||
  fail "the copyright file does not name the metainfo's licence $licence"
grep -q "$licence" <(head -n 1 "$source/LICENSE") || fail "LICENSE is not the $licence licence"
newest=$(sed -n '/<release /{s|.*<release version="\([^"]*\)".*|\1|p;q}' "$metainfo")
[ "$newest" = "$version" ] || fail "the metainfo's newest release is $newest, the project's version $version"

step "change log"
# Its newest entry is this version, and it holds the AppStream data's releases, in
# the same order.
changelog_text="$work/changelog"
gzip -dc "$changelog" >"$changelog_text" || fail "changelog.gz is not gzip data"
newest=$(dpkg-parsechangelog -l "$changelog_text" -S Version)
[ "$newest" = "$version" ] || fail "the change log's newest entry is $newest, the project's version $version"
changelog_versions=$(dpkg-parsechangelog -l "$changelog_text" --format rfc822 --all | sed -n 's/^Version: //p')
metainfo_versions=$(sed -n 's|.*<release version="\([^"]*\)".*|\1|p' "$metainfo")
[ "$changelog_versions" = "$metainfo_versions" ] ||
  fail "the change log's versions ($(echo $changelog_versions)) are not the metainfo's releases ($(echo $metainfo_versions))"
changelog_maintainers=$(dpkg-parsechangelog -l "$changelog_text" --format rfc822 --all | sed -n 's/^Maintainer: //p' | sort -u)
[ "$changelog_maintainers" = "$(dpkg-deb -f "$deb" Maintainer)" ] ||
  fail "the change log is signed by $changelog_maintainers, the package's maintainer is $(dpkg-deb -f "$deb" Maintainer)"

exec_line=$(entry_value Exec)
data_path=$(entry_value Path)
wm_class=$(entry_value StartupWMClass)
# The program, then the file a file manager hands it (none from the menu).
[ "$exec_line" = "/usr/bin/kintora %f" ] || fail "entry's Exec: $exec_line"
exec_path=${exec_line% %f}
[ "$data_path" = /usr/share/kintora ] || fail "entry's Path: $data_path"
[ -n "$wm_class" ] || fail "the entry has no StartupWMClass"

# --- 3b. The record file type ------------------------------------------------
record_type=application/x-kintora-rula

step "record type: schema"
# shared-mime-info ships its schema as the internal DTD of its own database file.
freedesktop=/usr/share/mime/packages/freedesktop.org.xml
sed -n '/^<!DOCTYPE mime-info \[/,/^\]>/p' "$freedesktop" | sed '1d;$d' >"$work/shared-mime-info.dtd"
grep -q '<!ELEMENT mime-type' "$work/shared-mime-info.dtd" || fail "no schema found in $freedesktop"
xmllint --noout --dtdvalid "$work/shared-mime-info.dtd" "$mime" ||
  fail "$(basename "$mime") does not follow shared-mime-info's schema"

step "record type: named by the entry and the AppStream data"
[ "$(sed -n 's|.*<mime-type type="\([^"]*\)".*|\1|p' "$mime")" = "$record_type" ] ||
  fail "$(basename "$mime") does not define $record_type alone"
[ "$(entry_value MimeType)" = "$record_type;" ] || fail "entry's MimeType: $(entry_value MimeType)"
grep -q "<mediatype>$record_type</mediatype>" "$metainfo" || fail "the metainfo does not provide $record_type"

step "record type: known by name and by content"
# A MIME database as the system's would be with the package installed, read by
# GLib's content-type sniffing, as a file manager reads it.
mkdir -p "$work/mime-data/mime/packages" "$work/mime-home"
cp "$freedesktop" "$mime" "$work/mime-data/mime/packages/"
update-mime-database "$work/mime-data/mime" >"$work/update-mime-database.log" 2>&1 ||
  { cat "$work/update-mime-database.log"; fail "update-mime-database rejects the database"; }
mkdir "$work/files"
record_start=$'{\n    "format": "kintora-rula",\n    "version": 1\n}\n'
printf '%s' "$record_start" >"$work/files/worker.rula"
printf '%s' "$record_start" >"$work/files/worker"
printf '{"format":"kintora-rula","version":1}' >"$work/files/compact"
printf '\xef\xbb\xbf%s' "$record_start" >"$work/files/with-bom"
printf '{\n    "format": "other",\n    "note": "kintora-rula"\n}\n' >"$work/files/other"
printf '{\n    "format": "other"\n}\n' >"$work/files/other.json"
printf 'A note on "kintora-rula" records.\n' >"$work/files/note"
content_type() {
  XDG_DATA_DIRS="$work/mime-data" XDG_DATA_HOME="$work/mime-home" GIO_USE_VFS=local \
    gio info -a standard::content-type "$1" | sed -n 's/^ *standard::content-type: //p'
}
for case in "worker.rula $record_type" "worker $record_type" "compact $record_type" \
  "with-bom $record_type" "other text/plain" \
  "other.json application/json" "note text/plain"; do
  read -r file expected_type <<<"$case"
  type=$(content_type "$work/files/$file")
  echo "   $file: $type"
  [ "$type" = "$expected_type" ] || fail "$file is taken for $type, expected $expected_type"
done

# --- 4. The program, started as the menu starts it ----------------------------
# Its own user folders, removed with the rest of $work.
user="$work/user"
mkdir -p "$user/config" "$user/data" "$user/state" "$user/cache"
step "virtual X server"
export XAUTHORITY="$work/Xauthority"
(umask 077 && : >"$XAUTHORITY")
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
# The server takes the cookie from the file whatever display it is filed under;
# clients look it up under the display the server picked. Without -noreset the
# server resets when its last client leaves, as when one start of the program
# has ended, and the next start may then find no server to connect to.
xauth -q add :0 . "$cookie"
Xvfb -displayfd 3 -auth "$XAUTHORITY" -nolisten tcp -noreset -screen 0 1024x768x24 \
  3>"$work/display" 2>"$work/xvfb.log" &
started+=($!)
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; fail "Xvfb did not start within 10 s"; }
export DISPLAY=":$(tr -d '\n' <"$work/display")"
xauth -q add "$DISPLAY" . "$cookie"

# The visible windows titled exactly $1 (xdotool matches a pattern regardless of case).
windows() {
  local id
  for id in $(timeout 5 xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true); do
    [ "$(timeout 5 xdotool getwindowname "$id")" = "$1" ] && echo "$id"
  done
  return 0
}

# An error box titled "Kintora" beside the backdrop (also titled "Kintora").
error_box_showing() {
  [ "$(windows Kintora | wc -l)" -ge 2 ]
}

# Ends the program started last, if it still runs, and waits for it.
end_program() {
  kill "$program" 2>/dev/null || true
  wait "$program" 2>/dev/null || true
}

# Starts the installed program in folder $1 as the menu does, and sets `outcome` to
# what it did:
#   "checklist, exit N"          the checklist showed, with no error box; Alt+S ended
#                                the program with code N
#   "Application Error, exit N"  start-up failed; the box was dismissed, code N
#   "error box"                  an error box titled "Kintora" showed (the program is
#                                then ended)
#   "exit N before any window", "no window within 30 s", "no exit within 15 s"
# Prints what else it saw.
# With a record $2, the program is given it as a file manager would, and the
# checklist counts as shown once its caption is $3 (by default, the record's name
# alone).
start_as_menu() {
  local dir=$1 record=${2:-} caption="KINTORA " id box status deadline
  local arguments=()
  if [ -n "$record" ]; then
    arguments=("$record")
    caption="${3:-$(basename "$record") - KINTORA}"
  fi
  # The menu's environment: the test runner's QT_QPA_PLATFORM is not part of it;
  # the user's folders are the test's own.
  (cd "$dir" && exec env -u QT_QPA_PLATFORM XDG_CONFIG_HOME="$user/config" XDG_DATA_HOME="$user/data" \
    XDG_STATE_HOME="$user/state" XDG_CACHE_HOME="$user/cache" "$root$exec_path" "${arguments[@]}") \
    >"$work/program.log" 2>&1 &
  program=$!
  started+=("$program")

  deadline=$((SECONDS + 30))
  while :; do
    id=$(windows "$caption")
    [ -n "$id" ] && break
    box=$(windows "Application Error")
    if [ -n "$box" ]; then
      timeout 5 xdotool windowfocus --sync "$(head -n 1 <<<"$box")" key Return
      outcome="no exit within 15 s"
      timeout 15 tail --pid="$program" -f /dev/null || { end_program; return; }
      status=0
      wait "$program" || status=$?
      outcome="Application Error, exit $status"
      return
    fi
    if ! kill -0 "$program" 2>/dev/null; then
      status=0
      wait "$program" || status=$?
      outcome="exit $status before any window"
      return
    fi
    if ((SECONDS >= deadline)); then
      outcome="no window within 30 s"
      end_program
      return
    fi
    sleep 0.1
  done
  id=$(head -n 1 <<<"$id")

  # The desktop matches the window to its menu entry by WM_CLASS.
  checklist_class=$(xprop -id "$id" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\(.*\)"$/\1/p')
  echo "   the checklist's WM_CLASS class: $checklist_class"

  # The tables are loaded as soon as the checklist is shown. A failure shows its box
  # then, modal over the checklist, where Alt+S cannot reach the exit button.
  outcome="error box"
  error_box_showing && { end_program; return; }
  timeout 5 xdotool windowfocus --sync "$id" key alt+s
  deadline=$((SECONDS + 15))
  while kill -0 "$program" 2>/dev/null; do
    error_box_showing && { end_program; return; }
    if ((SECONDS >= deadline)); then
      outcome="no exit within 15 s"
      end_program
      return
    fi
    sleep 0.1
  done
  status=0
  wait "$program" || status=$?
  outcome="checklist, exit $status"
}

# Runs start_as_menu in folder $1 (with the record $3, if any) and compares its
# outcome with $2.
expect() {
  checklist_class=""
  start_as_menu "$1" "${3:-}" "${4:-}"
  echo "   $outcome"
  [ "$outcome" = "$2" ] || fail "started from $1: \"$outcome\", expected \"$2\" (output: $(cat "$work/program.log"))"
}

step "started from the entry's Path, $data_path"
expect "$root$data_path" "checklist, exit 0"
[ "$checklist_class" = "$wm_class" ] ||
  fail "the checklist's WM_CLASS class \"$checklist_class\" is not the entry's StartupWMClass \"$wm_class\""

step "started with a record, as a file manager opens one"
mkdir "$work/records"
cp "$source/fuzz/corpus/record/sample" "$work/records/María Núñez.rula"
# The caption names the record's file, then its worker and side.
expect "$root$data_path" "checklist, exit 0" "$work/records/María Núñez.rula" \
  "María Núñez.rula - María Núñez, lado derecho - KINTORA"
# The record went to the recent list in the program's own settings.
[ -s "$user/config/kintora/kintora.conf" ] ||
  fail "the program kept no settings in its own configuration folder $user/config"

step "control: started from a folder without the data"
mkdir "$work/empty"
expect "$work/empty" "Application Error, exit 1"

step "control: started from a folder with the clip but no tables"
mkdir "$work/clip-only"
cp "$root$data_path/vond_peq.avi" "$work/clip-only/"
expect "$work/clip-only" "error box"

echo "package test passed"
