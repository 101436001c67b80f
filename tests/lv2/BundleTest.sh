#!/usr/bin/env bash
# The LV2 bundle as the LV2 tools see it: its Turtle is valid against the
# LV2 schemas (shipped with lv2-dev), lv2ls lists the three plug-ins alone, and
# lv2info shows each with its ports, the project's version and its maker.
# Usage: BundleTest.sh BUNDLE_DIR VERSION (the project's, MAJOR.MINOR.MICRO)
set -euo pipefail
bundle=$(cd "$1" && pwd)
version=${2:?BundleTest.sh needs the project version}
# The schemas are lv2-dev's own files (other packages put plug-in bundles beside them).
schemas=$(dpkg -L lv2-dev | grep '^/usr/lib/lv2/.*\.ttl$')
fail() { echo "FAIL: $*" >&2; exit 1; }

report=$(sord_validate $schemas "$bundle"/*.ttl 2>&1) || true
echo "$report" | tail -1
echo "$report" | grep -q '^Found 0 errors' || { echo "$report" >&2; fail "sord_validate found errors"; }

export LV2_PATH=$(dirname "$bundle")
base=https://tolvern.audio/lv2
listed=$(lv2ls 2>/dev/null | sort)
expected=$(printf '%s\n' "$base/Orvel" "$base/OrvelM" "$base/OrvelS")
[ "$listed" = "$expected" ] || fail "lv2ls lists: $listed"

# Symbols each build must show: audio, a channel block per channel set, the
# shared parameters but the reserved ones, and the levels.
block="Gain1 Gain2 Gain3 Gain4 Gain5 GainOut FLowCut Freq1 Freq2 Freq3 Freq4 Freq5 FHighCut
  QLowCut Q1 Q2 Q3 Q4 Q5 QHighCut"
shared="LowShelv HighShelv On1 On2 On3 On4 On5 LowSlope HighSlope EQType"
dual="inL inR outL outR $(for s in $block; do echo "${s}L ${s}R"; done) $shared LevelL LevelR"
check() {  # URI PORT_COUNT SYMBOLS...
  local uri=$1 count=$2
  shift 2
  local info
  info=$(lv2info "$uri" 2>/dev/null) || fail "lv2info $uri"
  local symbols
  symbols=$(echo "$info" | sed -n 's/^\s*Symbol:\s*//p' | sort)
  [ "$(echo "$symbols" | wc -l)" -eq "$count" ] || fail "$uri shows $(echo "$symbols" | wc -l) ports, not $count"
  [ "$symbols" = "$(printf '%s\n' "$@" | sort)" ] || fail "$uri ports: $symbols"
  echo "$info" | grep -q 'Reserved' && fail "$uri shows a reserved parameter"
  [ "$(echo "$info" | grep -c '^\s*Port [0-9]*:')" -eq "$count" ] || fail "$uri port count"
  echo "$uri: $count ports"
}
check "$base/Orvel" $((4 + 40 + 10 + 2)) $dual
check "$base/OrvelS" $((4 + 20 + 10 + 2)) inL inR outL outR $block $shared LevelL LevelR
check "$base/OrvelM" $((2 + 20 + 10 + 1)) in out $block $shared Level

# The version (minor and micro) and the maker, in each plug-in's data.
IFS=. read -r _ minor micro <<<"$version"
for name in Orvel OrvelS OrvelM; do
  ttl="$bundle/$name.ttl"
  grep -q "lv2:minorVersion $minor ;" "$ttl" && grep -q "lv2:microVersion $micro ;" "$ttl" ||
    fail "$name.ttl does not carry version $version"
  grep -q 'doap:maintainer' "$ttl" && grep -q 'foaf:name "Tolvern Audio"' "$ttl" || fail "$name.ttl names no maintainer"
done
echo "version $version and maintainer in each plug-in's data"
