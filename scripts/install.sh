#!/usr/bin/env bash
# Installs the built plug-ins where Linux hosts look for them (VST 2, the VST 3
# bundle and the LV2 bundle), orvel-host, the
# user's manual, and the setting that tells the editor's book icon where the
# manual is; or removes exactly what an install put in place.
#
#   scripts/install.sh                   per user: ~/.vst/Orvel, ~/.vst3/Orvel.vst3, ~/.lv2/Orvel.lv2,
#                                        ~/.local/bin/orvel-host,
#                                        ~/.local/share/doc/orvel, and Manual= in
#                                        $XDG_CONFIG_HOME/tolvern-audio/orvel.conf (~/.config/...)
#   scripts/install.sh --system          for everyone (as root): /usr/local/lib/vst/Orvel,
#                                        /usr/local/lib/vst3/Orvel.vst3, /usr/local/lib/lv2/Orvel.lv2,
#                                        /usr/local/bin/orvel-host, /usr/local/share/doc/orvel,
#                                        and Manual= in /etc/xdg/tolvern-audio/orvel.conf
#   scripts/install.sh --uninstall       removes what the install recorded (with --system:
#                                        the machine-wide install)
#   scripts/install.sh --from DIR        the plug-ins from DIR (default build/release/plugins),
#                                        orvel-host, manual/manual.html, vst3/Orvel.vst3 and lv2/Orvel.lv2
#                                        from DIR's parent
#   scripts/install.sh --prefix-root DIR everything under DIR (a staging root for packages; made when missing)
#
# Relative paths are read from the folder the script is run in. What an install
# puts in place is recorded in orvel-installed.txt beside the manual, with each
# file's checksum. Files of the user's are never replaced or removed: a file at a
# place the install did not fill, or one changed since, is kept and named.
set -euo pipefail
export LC_ALL=C  # bytes and ASCII letter case, as the editor's settings reader sees them

repo=$(cd "$(dirname "$0")/.." && pwd)
scope=user
action=install
root=""
built=""
usage() { sed -n '2,/^$/p' "$0" | sed -n '/^#/s/^# \{0,1\}//p'; }
die() { echo "install.sh: $*" >&2; exit 1; }
absolute() { case "$1" in /*) printf '%s' "$1" ;; *) printf '%s/%s' "$PWD" "$1" ;; esac; }

while [ $# -gt 0 ]; do
  case "$1" in
    --system) scope=system ;;
    --uninstall) action=uninstall ;;
    --prefix-root) root=$(absolute "${2:?--prefix-root needs a folder}"); shift ;;
    --from) built=$(absolute "${2:?--from needs a folder}"); shift ;;
    -h|--help) usage; exit 0 ;;
    *) echo "install.sh: unknown option $1 (install.sh --help)" >&2; exit 2 ;;
  esac
  shift
done
[ -n "$built" ] || built="$repo/build/release/plugins"
while [ "${root%/}" != "$root" ]; do root=${root%/}; done

if [ "$scope" = system ]; then
  plugins=/usr/local/lib/vst/Orvel
  vst3=/usr/local/lib/vst3/Orvel.vst3
  lv2=/usr/local/lib/lv2/Orvel.lv2
  bin=/usr/local/bin
  docs=/usr/local/share/doc/orvel
  settings=/etc/xdg/tolvern-audio/orvel.conf
else
  # Under sudo, HOME may be root's or the caller's: either way a per-user install
  # would leave root-owned files or settings no user can read.
  if [ "$(id -u)" -eq 0 ] && [ -n "${SUDO_USER:-}" ] && [ -z "$root" ]; then
    die "per-user install under sudo: run it without sudo for yourself, or with --system for everyone"
  fi
  [ -n "${HOME:-}" ] && [ "${HOME#/}" != "$HOME" ] || die "HOME is not set to a folder"
  config=${XDG_CONFIG_HOME:-}
  [ "${config#/}" != "$config" ] || config="$HOME/.config"  # a relative XDG_CONFIG_HOME does not count
  plugins="$HOME/.vst/Orvel"
  vst3="$HOME/.vst3/Orvel.vst3"
  lv2="$HOME/.lv2/Orvel.lv2"
  bin="$HOME/.local/bin"
  docs="$HOME/.local/share/doc/orvel"
  settings="$config/tolvern-audio/orvel.conf"
fi
record="$root$docs/orvel-installed.txt"
before="$root$docs/orvel.conf.before"  # the settings file as the install found it
record_format='orvel-install-record 2'   # then kind, path, checksum, extra: each ended by a NUL
key='Software\Tolvern Audio\Orvel'       # the section, as the reader names it (no leading backslash)
ours="Manual=$docs/manual.html"          # the line the install writes
line_limit=4096                          # MachineSettings::LineLimit: longer lines are passed over
size_limit=65536                         # the largest settings file the reader reads

checksum() {
  local sum
  read -r sum _ < <(sha256sum < "$1")
  printf '%s' "$sum"
}

# --- The settings file, read line by line as platform/os/IniSyntax.cpp and
# XdgSettings.cpp read it, and changed as XdgSettingsWriter.cpp changes it.

# Text without the spaces and tabs at either end, in REPLY.
ini_trim() {
  local s=$1
  s=${s#"${s%%[!$' \t']*}"}
  REPLY=${s%"${s##*[!$' \t']}"}
}
# What one line (without its LF) says: line_kind nothing, section or value;
# line_ours: a well-formed header of our section, or a value called Manual.
ini_parse() {
  local text=$1
  line_kind=nothing line_ours=0
  [ "${#text}" -le $((line_limit + 1)) ] || return 0  # an overlong line is passed over whole
  text=${text%$'\r'}
  ini_trim "$text"
  text=$REPLY
  case "$text" in
    '' | '#'* | ';'*) ;;
    '['*)
      line_kind=section
      if [ "${#text}" -ge 2 ] && [ "${text: -1}" = ']' ]; then
        ini_trim "${text:1:${#text}-2}"
        REPLY=${REPLY#\\}
        [ "${REPLY,,}" = "${key,,}" ] && line_ours=1
      fi ;;
    *=*)
      line_kind=value
      ini_trim "${text%%=*}"
      [ "${REPLY,,}" = manual ] && line_ours=1 ;;
  esac
  return 0
}
# Reads a settings file into lines (without their LF), bom (a UTF-8 byte order
# mark before the first line, kept as it was) and last_lf (whether the last line ends).
ini_read() {
  lines=() bom="" last_lf=1
  local line
  while :; do
    if IFS= read -r line; then
      lines+=("$line")
    else
      [ -z "$line" ] || { lines+=("$line"); last_lf=0; }
      break
    fi
  done < "$1"
  if [ "${#lines[@]}" -gt 0 ] && [ "${lines[0]#$'\xef\xbb\xbf'}" != "${lines[0]}" ]; then
    bom=$'\xef\xbb\xbf'
    lines[0]=${lines[0]#"$bom"}
  fi
}
ini_write() {
  local i n=${#lines[@]}
  printf '%s' "$bom"
  for ((i = 0; i < n; i++)); do
    printf '%s' "${lines[i]}"
    [ $((i + 1)) -lt "$n" ] || [ "$last_lf" = 1 ] && printf '\n'
  done
  return 0
}
# The first Manual= line of our section, as the reader finds it (without its CR).
manual_line() {
  ini_read "$1"
  local inside=0 line
  for line in "${lines[@]}"; do
    ini_parse "$line"
    if [ "$line_kind" = section ]; then
      inside=$line_ours
    elif [ "$inside" = 1 ] && [ "$line_kind" = value ] && [ "$line_ours" = 1 ]; then
      printf '%s' "${line%$'\r'}"
      return 0
    fi
  done
}
# The settings file $1 with our line: the first Manual= of our section replaced in
# place (its line end kept), else added after the last value of the section's
# first appearance, else a new section at the end, after a blank line.
with_manual() {
  ini_read "$1"
  local i n=${#lines[@]} inside=0 seen=0 done_first=0 at=-1 cr=""
  [ "$n" -gt 0 ] && [ "${lines[0]%$'\r'}" != "${lines[0]}" ] && [ "$n" -gt 1 -o "$last_lf" = 1 ] && cr=$'\r'
  for ((i = 0; i < n; i++)); do
    ini_parse "${lines[i]}"
    if [ "$line_kind" = section ]; then
      [ "$inside" = 1 ] && done_first=1
      inside=$line_ours
      if [ "$inside" = 1 ] && [ "$seen" = 0 ]; then seen=1; at=$i; fi
    elif [ "$inside" = 1 ] && [ "$line_kind" = value ]; then
      if [ "$line_ours" = 1 ]; then
        local end=""
        [ "${lines[i]%$'\r'}" != "${lines[i]}" ] && end=$'\r'
        lines[i]="$ours$end"
        ini_write
        return 0
      fi
      [ "$done_first" = 1 ] || at=$i
    fi
  done
  if [ "$seen" = 1 ]; then
    # An unended last line is ended first, with the file's line end.
    if [ $((at + 1)) -eq "$n" ] && [ "$last_lf" = 0 ]; then lines[at]+=$cr; last_lf=1; fi
    lines=("${lines[@]:0:at+1}" "$ours$cr" "${lines[@]:at+1}")
  else
    # A blank line before the new section, unless the file ends with one.
    if [ "$n" -gt 0 ]; then
      [ "$last_lf" = 1 ] || lines[n - 1]+=$cr
      if [ "$last_lf" = 0 ] || [ "$n" -lt 2 ] || [ "${lines[n - 1]}" != "$cr" ] ||
        [ "${lines[n - 2]%"$cr"}$cr" != "${lines[n - 2]}" ]; then
        lines+=("$cr")
      fi
    fi
    lines+=("[$key]$cr" "$ours$cr")
    last_lf=1
  fi
  ini_write
}
# The settings file $1 without our line; $2 (the line it replaced, if any) back in its place.
without_manual() {
  ini_read "$1"
  local i out=() end
  for ((i = 0; i < ${#lines[@]}; i++)); do
    if [ "${lines[i]%$'\r'}" = "$ours" ]; then
      end=${lines[i]#"$ours"}
      [ -z "$2" ] || out+=("$2$end")
    else
      out+=("${lines[i]}")
    fi
  done
  lines=("${out[@]}")
  ini_write
}

# --- The install record: NUL-separated fields, so that any path reads back as it was.

rec_kind=() rec_path=() rec_sum=() rec_extra=()
read_record() {
  local magic="" kind path sum extra
  {
    IFS= read -r -d '' magic || true
    if [ "$magic" = "$record_format" ]; then
      while IFS= read -r -d '' kind && IFS= read -r -d '' path && IFS= read -r -d '' sum &&
        IFS= read -r -d '' extra; do
        rec_kind+=("$kind") rec_path+=("$path") rec_sum+=("$sum") rec_extra+=("$extra")
      done
      return 0
    fi
  } < "$record"
  # An earlier install's record: a line per entry, the path after the kind (no
  # checksums for files: they are taken as installed), settings ending in checksum and yes/no.
  local line rest
  while IFS= read -r line; do
    kind=${line%% *} rest=${line#* } sum="" extra=""
    if [ "$kind" = settings ]; then
      extra=${rest##* } rest=${rest% *} sum=${rest##* } rest=${rest% *}
    fi
    rec_kind+=("$kind") rec_path+=("$rest") rec_sum+=("$sum") rec_extra+=("$extra")
  done < "$record"
}
entry() { printf '%s\0' "$@" >> "$record"; }

kept=0
keep() { echo "kept $1: $2"; kept=$((kept + 1)); }

uninstall() {
  [ -f "$record" ] || die "no install recorded in $record"
  read_record
  local i t dirs=() was
  for i in "${!rec_kind[@]}"; do
    t="$root${rec_path[i]}"
    case "${rec_kind[i]}" in
      file)
        if [ -L "$t" ] || { [ -e "$t" ] && [ ! -f "$t" ]; }; then
          keep "$t" "not the file the install put there"
        elif [ -f "$t" ]; then
          if [ -z "${rec_sum[i]}" ] || [ "$(checksum "$t")" = "${rec_sum[i]}" ]; then
            rm -f -- "$t"
          else
            keep "$t" "changed since the install"
          fi
        fi ;;
      dir) dirs=("$t" ${dirs[@]+"${dirs[@]}"}) ;;
      settings)
        if [ ! -f "$t" ]; then
          :
        elif [ "$(checksum "$t")" = "${rec_sum[i]}" ]; then
          # Untouched since: back to what it was (through a link, if the user made one).
          if [ "${rec_extra[i]}" = yes ]; then cat -- "$before" > "$t"; elif [ ! -L "$t" ]; then rm -f -- "$t"; fi
        else
          # Changed since: only the line the install wrote goes, or the one it replaced returns.
          was=""
          [ "${rec_extra[i]}" = yes ] && [ -f "$before" ] && was=$(manual_line "$before")
          without_manual "$t" "$was" > "$record.settings"
          cat -- "$record.settings" > "$t"
          rm -f -- "$record.settings"
        fi ;;
    esac
  done
  rm -f -- "$record" "$before"
  for t in ${dirs[@]+"${dirs[@]}"}; do rmdir -- "$t" 2>/dev/null || true; done
  echo "removed the install recorded in $root$docs"
}

if [ "$action" = uninstall ]; then
  uninstall
  exit 0
fi

for name in Orvel OrvelS OrvelM; do
  [ -f "$built/$name.so" ] || die "$built/$name.so is missing; run scripts/build.sh first"
done
host="$(dirname "$built")/orvel-host"
manual="$(dirname "$built")/manual/manual.html"  # the build writes it with the panels' pictures
[ -x "$host" ] || die "$host is missing; run scripts/build.sh first"
bundle="$(dirname "$built")/lv2/Orvel.lv2"
[ -f "$bundle/manifest.ttl" ] || die "$bundle is missing; run scripts/build.sh first"
vst3_bundle="$(dirname "$built")/vst3/Orvel.vst3"
[ -d "$vst3_bundle/Contents" ] || die "$vst3_bundle is missing; run scripts/build.sh first"
[ -f "$manual" ] || die "$manual is missing; run scripts/build.sh first"

# What goes where: source, place, permissions.
sources=() places=() perms=()
put() { sources+=("$1") places+=("$2") perms+=("$3"); }
for name in Orvel OrvelS OrvelM; do put "$built/$name.so" "$plugins/$name.so" 0755; done
for f in "$bundle"/*; do
  name=${f##*/}
  case "$name" in *.so) put "$f" "$lv2/$name" 0755 ;; *) put "$f" "$lv2/$name" 0644 ;; esac
done
# The VST 3 bundle's files, in its folders (Contents/<architecture>-linux/Orvel.so).
while IFS= read -r -d '' f; do
  put "$f" "$vst3/${f#"$vst3_bundle"/}" 0755
done < <(find "$vst3_bundle" -type f -print0 | sort -z)
put "$host" "$bin/orvel-host" 0755
put "$manual" "$docs/manual.html" 0644

# Everything is checked before anything changes.
case "$ours" in *$'\n'* | *$'\r'*)
  die "the manual's folder $docs holds a line end, which the settings file cannot name; install with HOME set to a folder without one" ;;
esac
places_dirs=()
for t in ${places[@]+"${places[@]}"}; do places_dirs+=("${t%/*}"); done
for d in "$plugins" "$vst3" "$lv2" "$bin" "$docs" "${settings%/*}" ${places_dirs[@]+"${places_dirs[@]}"}; do
  [ ! -e "$root$d" ] || [ -d "$root$d" ] || die "$root$d is not a folder; move it away and run the install again"
done
for t in ${places[@]+"${places[@]}"} "$docs/orvel-installed.txt" "$docs/orvel.conf.before"; do
  if [ -d "$root$t" ] && [ ! -L "$root$t" ]; then
    die "a folder stands where $root$t goes; move it away and run the install again"
  fi
done
t="$root$settings"
if [ -L "$t" ] && [ ! -e "$t" ]; then
  die "$t is a link to $(readlink -- "$t"), which does not exist; mend or remove the link and run the install again"
elif [ -e "$t" ] && [ ! -f "$t" ]; then
  die "$t is not a regular file; move it away and run the install again"
elif [ -f "$t" ] && [ ! -w "$t" ]; then
  die "$t is read-only; make it writable (chmod u+w) and run the install again"
elif [ -f "$t" ] && [ "$(stat -L -c %s -- "$t")" -gt "$size_limit" ]; then
  die "$t is larger than $size_limit bytes, which no settings file is; the editor does not read it"
fi
if [ -n "$root" ] && [ ! -d "$root" ]; then
  install -d -- "$root" || die "cannot make the staging root $root"
fi

# A second install replaces the first (what the user changed stays).
[ -f "$record" ] && uninstall >&2

# Folders the install makes, outermost first, so that an uninstall removes them again.
made=()
make_dir() {
  local missing=() d=$1
  while [ "$d" != / ] && [ ! -d "$root$d" ]; do missing=("$d" ${missing[@]+"${missing[@]}"}); d=${d%/*}; d=${d:-/}; done
  for d in ${missing[@]+"${missing[@]}"}; do install -d -- "$root$d"; made+=("$d"); done
}
for d in "$plugins" "$lv2" "$bin" "$docs" "${settings%/*}"; do make_dir "$d"; done
for d in ${places_dirs[@]+"${places_dirs[@]}"}; do make_dir "$d"; done

printf '%s\0' "$record_format" > "$record"
for d in ${made[@]+"${made[@]}"}; do entry dir "$d" - -; done
for i in "${!places[@]}"; do
  t="$root${places[i]}"
  if [ -e "$t" ] || [ -L "$t" ]; then
    keep "$t" "not put there by an install, or changed since; the new one is not installed"
    continue
  fi
  install -m "${perms[i]}" -- "${sources[i]}" "$t"
  entry file "${places[i]}" "$(checksum "$t")" -
done

# The manual's place: the Manual= line of the section, replaced or added.
existed=no
t="$root$settings"
if [ -f "$t" ]; then
  existed=yes
  cp -- "$t" "$before"
  with_manual "$before" > "$t"  # written through a link, keeping the file's permissions
else
  printf '[%s]\n%s\n' "$key" "$ours" > "$t"
  chmod 0644 -- "$t"
fi
entry settings "$settings" "$(checksum "$t")" "$existed"

echo "plug-ins:   $root$plugins"
echo "VST 3:      $root$vst3"
echo "LV2:        $root$lv2"
echo "orvel-host: $root$bin/orvel-host"
echo "manual:     $root$docs/manual.html"
echo "settings:   $root$settings"
[ "$kept" = 0 ] || echo "kept $kept files of yours in place (named above)"
if [ "$scope" = user ] && [ -z "$root" ]; then
  case ":$PATH:" in *":$bin:"*) ;; *) echo "note: $bin is not on your PATH" ;; esac
fi
