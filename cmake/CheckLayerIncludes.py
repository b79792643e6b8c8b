#!/usr/bin/env python3
"""No library includes a header of a library above it (run by CTest as
build.layer_includes). The libraries stand in the order of DICE_FOLDERS in
the top CMakeLists.txt, the bottom first: each may use only those before it
in the list, so a header of a later folder included from an earlier one runs
the layers backwards (and links only by the accident of what the app pulls
in). A lower layer that needs something of a higher one owns a port for it
(an interface the higher layer implements and registers) or the type moves
down.

A file belongs to the listed folder that is the longest prefix of its path;
files outside every listed folder (the app, the developer server, the tests)
are not checked, and headers outside them (generated build settings, system
headers) are not counted.

    python3 cmake/CheckLayerIncludes.py <repository>
"""
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def listed_folders(repository):
    with open(os.path.join(repository, "CMakeLists.txt"), encoding="utf-8") as top:
        text = top.read()
    listed = re.search(r"set\(DICE_FOLDERS\s+([^)]*)\)", text)
    if not listed:
        sys.exit("CMakeLists.txt has no set(DICE_FOLDERS ...)")
    return [line.split("#")[0].strip() for line in listed.group(1).splitlines() if line.split("#")[0].strip()]


def owner(path, folders):
    """The listed folder `path` (relative, with slashes) belongs to, or None."""
    best = None
    for folder in folders:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    repository = os.path.abspath(sys.argv[1])
    folders = listed_folders(repository)
    rank = {folder: i for i, folder in enumerate(folders)}
    upward = []
    for folder in folders:
        for root, dirs, files in os.walk(os.path.join(repository, folder)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                full = os.path.join(root, name)
                relative = os.path.relpath(full, repository).replace(os.sep, "/")
                mine = owner(relative, folders)
                if mine != folder:
                    continue  # a listed sub-folder's file: checked as its own
                with open(full, encoding="utf-8", errors="replace") as source:
                    text = source.read()
                for match in INCLUDE.finditer(text):
                    theirs = owner(match.group(1), folders)
                    if theirs is not None and rank[theirs] > rank[mine]:
                        line = text.count("\n", 0, match.start()) + 1
                        upward.append(f"{relative}:{line}: {mine} includes \"{match.group(1)}\" of {theirs}, "
                                      "a layer above it")
    for finding in upward:
        print(finding)
    if upward:
        print(f"{len(upward)} include(s) run up the layers (the order is DICE_FOLDERS in CMakeLists.txt)")
        return 1
    print(f"No include runs up the layers ({len(folders)} folders)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
