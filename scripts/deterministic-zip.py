#!/usr/bin/env python3
"""deterministic-zip.py FOLDER OUT.zip EPOCH

Zips FOLDER (as its own top-level folder in the archive) into OUT.zip so that the same
files give the same bytes: entries in a fixed order, every time stamp set to EPOCH
(seconds, UTC; the commit's time), fixed attributes, no extra fields."""
import os
import sys
import time
import zipfile


def main():
    folder, out, epoch = sys.argv[1], sys.argv[2], int(sys.argv[3])
    # ZIP time stamps start in 1980 and carry no time zone.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    top = os.path.basename(os.path.normpath(folder))
    entries = []
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        relative = os.path.relpath(root, folder)
        prefix = top if relative == "." else top + "/" + relative.replace(os.sep, "/")
        entries.append((prefix + "/", None))
        for name in sorted(files):
            entries.append((prefix + "/" + name, os.path.join(root, name)))
    entries.sort(key=lambda entry: entry[0].encode("utf-8"))
    with zipfile.ZipFile(out, "w") as archive:
        for name, path in entries:
            info = zipfile.ZipInfo(name, date_time=stamp)
            info.create_system = 0
            if path is None:
                info.external_attr = 0x10  # MS-DOS folder
                archive.writestr(info, b"")
                continue
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0x20  # MS-DOS archive bit
            with open(path, "rb") as source:
                archive.writestr(info, source.read(), compresslevel=9)


if __name__ == "__main__":
    main()
