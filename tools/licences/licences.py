#!/usr/bin/env python3
"""Brelmo's licence notices, all made from data/credits.json and the texts in licences/.

  licences.py texts DEST          the licence texts every build ships, with index.html and NOTICE.txt
  licences.py copyright           debian/copyright in the machine-readable format, on standard output
  licences.py third-party         THIRD_PARTY.md, on standard output
  licences.py check-native BIN    every library BIN links (readelf -d) has an entry with its texts
  licences.py check-web BUILDDIR  every library the browser bundle links (its link line in the
                                  build folder) has an entry with its texts

Each credit names its texts ("licence_files") and how it reaches a build: "native_library" (the
sonames the binary needs, space-separated), "native_through" (another entry's library brings it),
"native_compiled_in", "web_library" (the archive's name on the bundle's link line) or
"web_compiled_in". Fonts and data ship in both builds.
"""

import html
import json
import pathlib
import re
import shutil
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
CREDITS = ROOT / "data" / "credits.json"
TEXTS = ROOT / "licences"

# The toolchain's own run time, which every C++ program on the system links and the system ships.
SYSTEM_LIBRARIES = {"libc.so.6", "libm.so.6", "libstdc++.so.6", "libgcc_s.so.1"}
# What emscripten adds to every bundle besides the archives on the link line.
WEB_RUNTIME = {"Emscripten runtime", "stb_image"}


class Problem(Exception):
    pass


def load():
    credits = json.loads(CREDITS.read_text(encoding="utf-8"))
    entries = [dict(credits["project"], group="project")] + credits["credits"]
    for entry in entries:
        files = entry.get("licence_files") or []
        if not files:
            raise Problem(f"{entry['name']}: no licence_files in {CREDITS.name}")
        for name in files:
            if not (TEXTS / name).is_file():
                raise Problem(f"{entry['name']}: licences/{name} does not exist")
    return credits, entries


def ships_on_the_web(entry):
    return entry["group"] in ("project", "font", "data") or any(
        key in entry for key in ("web_library", "web_compiled_in"))


def used_texts(entries):
    return sorted({name for entry in entries for name in entry["licence_files"]})


def texts(dest):
    _, entries = load()
    dest = pathlib.Path(dest)
    dest.mkdir(parents=True, exist_ok=True)
    for name in used_texts(entries):
        shutil.copyfile(TEXTS / name, dest / name)
    notice = ["Brelmo and the software and data it ships, with the file of each licence text.", ""]
    rows = []
    for entry in entries:
        title = entry["name"] + (" " + entry["version"] if entry.get("version") else "")
        notice.append(f"{title}\n  {entry['licence']}; {entry['copyright']}")
        if entry.get("source"):
            notice.append(f"  Source: {entry['source']}")
        notice.append("  Texts: " + ", ".join(entry["licence_files"]))
        notice.append("")
        links = ", ".join(f'<a href="{html.escape(n)}">{html.escape(n)}</a>' for n in entry["licence_files"])
        source = f"<br>{html.escape(entry['source'])}" if entry.get("source") else ""
        rows.append(f"<tr><td>{html.escape(title)}</td><td>{html.escape(entry['licence'])}<br>"
                    f"{html.escape(entry['copyright'])}{source}</td><td>{links}</td></tr>")
    (dest / "NOTICE.txt").write_text("\n".join(notice), encoding="utf-8")
    (dest / "index.html").write_text(
        "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta name=\"viewport\" content=\"width=device-width\"><title>Brelmo: licences</title></head>\n"
        "<body><h1>Licences</h1><table><tr><th>Component</th><th>Licence and copyright</th><th>Texts</th></tr>\n"
        + "\n".join(rows) + "\n</table></body></html>\n", encoding="utf-8")


# The credits' licence names in Debian's short names.
DEBIAN_NAMES = {
    "MIT": "Expat", "zlib": "Zlib", "PNG Reference Library License v2": "libpng-2.0",
    "IJG, BSD-3-Clause and zlib": "IJG and BSD-3-clause and Zlib", "FreeType License (FTL)": "FTL",
    "Unicode License (ICU)": "ICU", "curl (MIT/X derivative)": "curl", "MIT or public domain": "Expat",
    "Apache-2.0": "Apache-2.0", "Bitstream Vera (DejaVu changes public domain)": "Bitstream-Vera",
    "LGPL-3.0": "LGPL-3", "ODbL-1.0": "ODbL-1.0",
}
# The texts of each short name, as debian/copyright spells them out (the GPL family by reference to
# common-licenses, as Debian policy asks).
COMMON_LICENCES = {"Apache-2.0": "Apache-2.0", "LGPL-3": "LGPL-3"}


def debian_copyright():
    credits, _ = load()
    project = credits["project"]
    out = ["Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/",
           "Upstream-Name: brelmo", "Source: https://www.brelmo.example/", "",
           "Files: *", f"Copyright: {project['copyright'].lstrip('© ')}", "License: Expat", ""]
    # What the package installs of others': the coastline data (the fonts come from Debian's own
    # packages, the libraries are linked from theirs). Every entry is still listed, as a comment of
    # the header paragraph would be lost: as Files paragraphs of the files that carry them.
    carried = {"GSHHG coastline": "data/coastline.bin", "OpenStreetMap outline": "data/coastline.provenance.txt"}
    licences = {"Expat"}
    for entry in credits["credits"]:
        if entry["name"] not in carried:
            continue
        name = DEBIAN_NAMES[entry["licence"]]
        licences.add(name)
        out += [f"Files: {carried[entry['name']]}", f"Copyright: {entry['copyright'].lstrip('© ')}",
                f"License: {name}"]
        if entry.get("source"):
            out.append(f"Comment: {entry['source']}")
        out.append("")
    for name in sorted(licences):
        out.append(f"License: {name}")
        if name in COMMON_LICENCES:
            out += [f" The full text is in /usr/share/common-licenses/{COMMON_LICENCES[name]}."]
        else:
            text = {"Expat": "MIT.txt", "ODbL-1.0": "ODbL-1.0.txt"}[name]
            for line in (TEXTS / text).read_text(encoding="utf-8").splitlines():
                out.append(" " + line if line.strip() else " .")
        out.append("")
    return "\n".join(out).rstrip("\n") + "\n"


def third_party():
    credits, _ = load()
    groups = {"library": [], "font": [], "data": []}
    for entry in credits["credits"]:
        groups[entry["group"]].append(entry)

    def table(entries):
        rows = ["| name | version | licence | copyright |", "| --- | --- | --- | --- |"]
        rows += [f"| {e['name']} | {e.get('version', '')} | {e['licence']} | {e['copyright']} |" for e in entries]
        return "\n".join(rows)

    return (ROOT / "tools" / "licences" / "THIRD_PARTY.md.in").read_text(encoding="utf-8").format(
        libraries=table(groups["library"]), fonts=table(groups["font"]), data=table(groups["data"]))


def check(entries, needed, build):
    problems = []
    for name in sorted(needed):
        if not any(name in entry.get(build + "_library", "").split() for entry in entries):
            problems.append(f"the {build} build links {name}, which no entry of {CREDITS.name} names")
    for entry in entries:
        stated = entry.get(build + "_library", "").split()
        for name in stated:
            if name not in needed:
                problems.append(f"{entry['name']} says the {build} build links {name}; it does not")
    return problems


def check_native(binary):
    _, entries = load()
    dynamic = subprocess.run(["readelf", "-d", binary], check=True, capture_output=True, text=True).stdout
    needed = set(re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", dynamic)) - SYSTEM_LIBRARIES
    problems = check(entries, needed, "native")
    names = {entry["name"] for entry in entries}
    for entry in entries:
        if entry.get("native_through") and entry["native_through"] not in names:
            problems.append(f"{entry['name']} comes through {entry['native_through']}, which has no entry")
    return problems


def check_web(build_dir):
    _, entries = load()
    commands = subprocess.run(["ninja", "-C", build_dir, "-t", "commands", "brelmo"], check=True,
                              capture_output=True, text=True).stdout.splitlines()
    links = [command for command in commands if "libbrelmo_app.a" in command]
    if not links:
        raise Problem(f"no link line of the app in {build_dir}")
    line = links[-1]
    needed = set(re.findall(r"(?:^|[\s/])lib([A-Za-z0-9_+-]+)\.a(?=\s|$)", line))
    # The app's own libraries are built in the tree; what comes from the prefix is third-party.
    needed = {n for n in needed if not n.startswith("brelmo")}
    problems = check(entries, needed, "web")
    names = {entry["name"] for entry in entries if ships_on_the_web(entry)}
    problems += [f"{name} is in every bundle but has no entry" for name in WEB_RUNTIME - names]
    return problems


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 64
    command, args = argv[1], argv[2:]
    try:
        if command == "texts" and len(args) == 1:
            texts(args[0])
        elif command == "copyright" and not args:
            sys.stdout.write(debian_copyright())
        elif command == "third-party" and not args:
            sys.stdout.write(third_party())
        elif command in ("check-native", "check-web") and len(args) == 1:
            problems = (check_native if command == "check-native" else check_web)(args[0])
            for problem in problems:
                print(f"licences: {problem}", file=sys.stderr)
            return 1 if problems else 0
        else:
            print(__doc__, file=sys.stderr)
            return 64
    except Problem as problem:
        print(f"licences: {problem}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
