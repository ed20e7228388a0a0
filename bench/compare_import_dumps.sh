#!/usr/bin/env bash
# Imports every GEDCOM file given with two kinsheet-cli programs and compares the dumps of the
# working databases they wrote (schema and every table, rows sorted); prints each difference and
# exits non-zero when any file's dumps differ.
#   compare_import_dumps.sh OLD-CLI NEW-CLI WORK-FOLDER FILE.ged...
set -u
old="$1" new="$2" work="$3"
shift 3
here="$(cd "$(dirname "$0")" && pwd)"
status=0
for name in old new; do
    root="$work/home-$name"
    mkdir -p "$root/runtime" "$root/config" "$root/data" "$root/cache" "$root/home"
    chmod 700 "$root/runtime"
done
run() { # name cli file
    local root="$work/home-$1"
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$root/runtime" XDG_CONFIG_HOME="$root/config" \
        XDG_DATA_HOME="$root/data" XDG_CACHE_HOME="$root/cache" HOME="$root/home" \
        "$2" import "$3" > "$work/$1.out" 2>&1
    echo "exit $?" >> "$work/$1.out"
    sed -i "s|home-$1|home-X|g" "$work/$1.out"
    python3 "$here/dump_working_db.py" "$root/data/Kinsheet/Kinsheet_Temp/working.sqlite" \
        > "$work/$1.dump"
    cat "$root/home/Documents/Kinsheet/GedErr.txt" >> "$work/$1.dump" 2>/dev/null
}
count=0
for file in "$@"; do
    run old "$old" "$file"
    run new "$new" "$file"
    count=$((count + 1))
    if ! cmp -s "$work/old.dump" "$work/new.dump" || ! cmp -s "$work/old.out" "$work/new.out"; then
        echo "DIFFERENT: $file"
        diff "$work/old.out" "$work/new.out" | head -5
        diff "$work/old.dump" "$work/new.dump" | head -10
        status=1
    fi
done
echo "$count files compared"
exit $status
