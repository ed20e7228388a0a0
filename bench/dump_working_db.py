#!/usr/bin/env python3
"""Writes the schema and every table of a working database as text, rows sorted, so that the
databases two builds of the import wrote can be compared with diff:
    dump_working_db.py FOLDER/working.sqlite > dump.txt
The page size and other storage details are left out: only what a reader can see counts."""
import sqlite3
import sys


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: dump_working_db.py working.sqlite")
    db = sqlite3.connect("file:%s?mode=ro" % sys.argv[1], uri=True)
    db.text_factory = bytes
    out = sys.stdout.buffer
    schema = db.execute("SELECT type, name, tbl_name, sql FROM sqlite_schema").fetchall()
    for row in sorted(schema, key=repr):
        out.write(b"schema %r\n" % (row,))
    tables = sorted(r[1] for r in schema if r[0] == b"table")
    for name in tables:
        quoted = '"%s"' % name.decode().replace('"', '""')
        columns = [r[1] for r in db.execute("PRAGMA table_info(%s)" % quoted)]
        out.write(b"table %s columns %r\n" % (name, columns))
        rows = db.execute("SELECT * FROM %s" % quoted).fetchall()
        for row in sorted(rows, key=repr):
            out.write(b"%s %r\n" % (name, row))
    return 0


if __name__ == "__main__":
    sys.exit(main())
