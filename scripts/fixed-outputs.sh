#!/usr/bin/env bash
# fixed-outputs.sh BUILD_DIR OUT_DIR: writes what a person checks by eye for a fixed set of
# positions, so that two builds can be compared byte for byte (diff -r OUT_A OUT_B) before and after
# a change that must leave every output as it was:
#   <position>-<type>-<language>.txt   report-pdf's PDF as pdftotext -layout reads it
#   <position>-long-GBR.rtf            the long report's RTF
#   <position>.dxf                     dxf-export's drawing (release 2007)
#   profilon/<stream>.answer           profilon-run's code and the calculated stream's dump
# The positions are report_reference_positions' (a developer tool: configure BUILD_DIR with
# -DANKORADE_DEVELOPER_TOOLS=ON); the streams are the channel and bracket reference positions.
# The print date varies between runs and is written as DATE.
set -euo pipefail
build=$(realpath "$1")
out=$2
src=$(cd "$(dirname "$0")/.." && pwd)
ninja -C "$build" report_reference_positions report-pdf dxf-export profilon-run unilist-dump >/dev/null

rm -rf "$out"
mkdir -p "$out/positions" "$out/profilon"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Options of their own, so that a developer's options do not change the outputs.
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data

# Today's date in the forms the four languages print it, the US one with a two-digit year (a run
# that passes midnight shows it).
day=$(date +%d) month=$(date +%m) year=$(date +%Y) yy=$(date +%y)
undated() {
    sed -E -e "s#$day/$month/$year|$month/$day/$year|$day-$month-$year|$day\\.$month\\.$year|$year-$month-$day|$month/$day/$yy#DATE#g" \
        -e 's#\\(yr|mo|dy|hr|min|sec)[0-9]+#\\\1N#g'
}

"$build/bin/report_reference_positions" "$out/positions" >/dev/null || true
one_position() {
    local wqx=$1 name type language pdf code extra
    name=$(basename "$wqx" .wqx)
    for type in short long parts tender; do
        for language in GBR USA NLD POL; do
            pdf=$work/$name-$type-$language.pdf
            extra=()
            [ "$type" = long ] && [ "$language" = GBR ] && extra=(--rtf "$work/$name.rtf")
            code=0
            "$build/bin/report-pdf" "$wqx" "$pdf" --type "$type" --language "$language" "${extra[@]}" \
                >"$work/$name.out" 2>&1 || code=$?
            if [ "$code" -eq 0 ]; then
                pdftotext -layout "$pdf" - | undated >"$out/$name-$type-$language.txt"
            else
                { echo "exit $code"; cat "$work/$name.out"; } >"$out/$name-$type-$language.txt"
            fi
        done
    done
    [ -f "$work/$name.rtf" ] && undated <"$work/$name.rtf" >"$out/$name-long-GBR.rtf"
    code=0
    "$build/bin/dxf-export" "$wqx" "$work/$name.dxf" --release 2007 >"$work/$name.out" 2>&1 || code=$?
    if [ "$code" -eq 0 ]; then
        tr -d '\r' <"$work/$name.dxf" >"$out/$name.dxf"
    else
        { echo "exit $code"; cat "$work/$name.out"; } >"$out/$name.dxf"
    fi
}

# Four positions at a time: each report is one process, mostly waiting on its own start.
for wqx in "$out"/positions/*.wqx; do
    while [ "$(jobs -rp | wc -l)" -ge 4 ]; do wait -n; done
    one_position "$wqx" &
done
wait
rm -f "$out"/positions/*.wqx
rmdir "$out/positions"

for stream in "$src"/calc/channel/tests/reference/*.stream; do
    name=$(basename "$stream" .stream)
    cp "$stream" "$work/$name.stream"
    { "$build/bin/profilon-run" "$work/$name.stream" 2>&1 || true
      "$build/bin/unilist-dump" "$work/$name.stream" 2>&1 || true; } >"$out/profilon/$name.answer"
done
echo "$(find "$out" -type f | wc -l) outputs in $out"
