#!/usr/bin/env bash
# A mixing workload through `orvel-host bench`: OrvelS, Orvel (both sides set
# alike) and the peer (Debian's lsp-plugins-vst 16-band equaliser, set to the
# same filters) at several block sizes. Low cut 40 Hz 48 dB/Oct, five peaks
# (+6 dB 100 Hz, -4 dB 400 Hz, +3 dB 1 kHz, -6 dB 4 kHz, +4 dB 10 kHz, Q 1.4),
# high cut 16 kHz 48 dB/Oct; cases: steady, band 3's gain automated every
# block, flat (every section off).
#
#   bench/workload.sh [--seconds S] [--rounds N] [--passes P] [--blocks "32 64 256 1024"] [PLUGIN...]
#
# Each pass runs every case and block once (orvel-host interleaves the
# plug-ins' rounds within a run); the figure is CPU time of the processing
# thread in ns per frame, the best over all rounds of all passes. Extra
# PLUGINs (Orvel builds, e.g. an older copy to compare with) join the run after
# Orvel. Ratios: each plug-in to the peer, and each block to block 256.
set -euo pipefail
cd "$(dirname "$0")/.."
host=build/release/orvel-host
seconds=20 rounds=3 passes=3 blocks="32 64 256 1024"
extra=()
while (($#)); do
  case "$1" in
  --seconds) seconds=$2; shift 2 ;;
  --rounds) rounds=$2; shift 2 ;;
  --passes) passes=$2; shift 2 ;;
  --blocks) blocks=$2; shift 2 ;;
  -h | --help) sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  -*) echo "workload.sh: unknown option $1" >&2; exit 2 ;;
  *) extra+=("$1"); shift ;;
  esac
done
peer=/usr/lib/vst/lsp-plugins/para-equalizer-x16-stereo.so
plugins=(build/release/plugins/OrvelS.so build/release/plugins/Orvel.so "${extra[@]}" "$peer")
for p in "$host" "${plugins[@]}"; do
  [[ -e $p ]] || { echo "workload.sh: $p is missing (build the release, scripts/install-deps.sh)" >&2; exit 3; }
done

# The filters, in Orvel's names (each on both sides of the dual build) and the peer's.
orvel() { # NAME VALUE: the stereo build's parameter and the dual build's two
  printf -- '--set\n%s=%s\n--set\n%sL=%s\n--set\n%sR=%s\n' "$1" "$2" "$1" "$2" "$1" "$2"
}
filters() {
  printf -- '--set\n%s\n' LowSlope=48dB/Oct HighSlope=48dB/Oct On1=on On2=on On3=on On4=on On5=on
  orvel FLowCut 40Hz
  orvel FHighCut 16000Hz
  local k=1
  for fg in 100Hz:+6dB 400Hz:-4dB 1000Hz:+3dB 4000Hz:-6dB 10000Hz:+4dB; do
    orvel "Freq$k" "${fg%%:*}"
    orvel "Gain$k" "${fg##*:}"
    orvel "Q$k" 1.4
    printf -- '--set\n%s\n' "ft_$k=Bell" "f_$k=${fg%%:*}" "g_$k=${fg##*:}" "q_$k=1.4"
    k=$((k + 1))
  done
  printf -- '--set\n%s\n' ft_0=Hi-pass "fm_0=BWC (BT" s_0=x4 f_0=40Hz ft_6=Lo-pass "fm_6=BWC (BT" s_6=x4 f_6=16000Hz
}
mapfile -t steady < <(filters)
automated=("${steady[@]}" --automate Gain3 --automate Gain3L --automate Gain3R --automate g_3)
flat=()

names=()
for p in "${plugins[@]}"; do
  n=$(basename "$p" .so)
  names+=("${n#para-equalizer-x16-stereo}")
done
names[${#names[@]} - 1]=peer
results=$(mktemp)
trap 'rm -f "$results"' EXIT
for ((pass = 1; pass <= passes; ++pass)); do
  for c in steady automated flat; do
    unset -n args
    declare -n args=$c
    for b in $blocks; do
      # The rows after the header: NAME MIN / MED / MAX ...; keep each plug-in's minimum.
      "$host" bench "${plugins[@]}" --seconds "$seconds" --rounds "$rounds" --block "$b" "${args[@]}" |
        awk -v c="$c" -v b="$b" 'f && NF >= 4 { print c, b, i++, $2 } /^plug-in/ { f = 1 }' >>"$results"
    done
  done
done

awk -v names="${names[*]}" -v blocks="$blocks" -v s="$seconds" -v r="$rounds" -v p="$passes" '
  { k = $1 SUBSEP $2 SUBSEP $3; if (!(k in best) || $4 < best[k]) best[k] = $4 }
  END {
    n = split(names, name, " "); nb = split(blocks, block, " ")
    printf "%d passes of %d rounds of %d s of noise at 48000 Hz; ns per frame, best CPU time of the processing thread\n\n", p, r, s
    printf "%-10s %6s", "case", "block"
    for (i = 1; i <= n; ++i) printf " %10s", name[i]
    for (i = 1; i < n; ++i) printf " %10s", name[i] "/peer"
    for (i = 2; i < n; ++i) printf " %10s", name[i] "/" name[1]
    printf "\n"
    split("steady automated flat", cases, " ")
    for (ci = 1; ci <= 3; ++ci) for (bi = 1; bi <= nb; ++bi) {
      c = cases[ci]; b = block[bi]
      printf "%-10s %6s", c, b
      for (i = 1; i <= n; ++i) printf " %10.2f", best[c, b, i - 1]
      for (i = 1; i < n; ++i) printf " %10.2f", best[c, b, i - 1] / best[c, b, n - 1]
      for (i = 2; i < n; ++i) printf " %10.2f", best[c, b, i - 1] / best[c, b, 0]
      printf "\n"
    }
    printf "\nblock B / block 256\n%-10s %6s", "case", "block"
    for (i = 1; i <= n; ++i) printf " %10s", name[i]
    printf "\n"
    for (ci = 1; ci <= 3; ++ci) for (bi = 1; bi <= nb; ++bi) {
      c = cases[ci]; b = block[bi]
      if (b == 256 || !((c, 256, 0) in best)) continue
      printf "%-10s %6s", c, b
      for (i = 1; i <= n; ++i) printf " %10.2f", best[c, b, i - 1] / best[c, 256, i - 1]
      printf "\n"
    }
  }' "$results"
