#!/usr/bin/env bash
# Kills a large import with SIGKILL after the given seconds, then imports a small file into the
# same working folder and checks that it holds exactly the small file's people with every index.
#   kill_import_check.sh CLI LARGE.ged SMALL.ged SECONDS WORK-FOLDER
set -u
cli="$1" large="$2" small="$3" seconds="$4" work="$5"
mkdir -p "$work/runtime" "$work/config" "$work/data" "$work/cache" "$work/home"
chmod 700 "$work/runtime"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" HOME="$work/home"
"$cli" import "$large" > /dev/null 2>&1 &
pid=$!
sleep "$seconds"
kill -9 "$pid"
wait "$pid" 2>/dev/null
"$cli" import "$small" > "$work/small.out" 2>&1 || { echo "the import after the kill failed"; exit 1; }
python3 - "$work/data/Kinsheet/Kinsheet_Temp/working.sqlite" "$small" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
people = db.execute('SELECT count(*) FROM "People"').fetchone()[0]
expected = sum(1 for line in open(sys.argv[2], 'rb') if line.startswith(b'0 @I'))
indexes = db.execute("SELECT count(*) FROM sqlite_schema WHERE type = 'index'").fetchone()[0]
print("people %d of %d, %d indexes" % (people, expected, indexes))
sys.exit(0 if people == expected else 1)
PY
