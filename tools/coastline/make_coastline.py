#!/usr/bin/env python3
"""Makes data/coastline.bin, the land polygons of the offline basemap, from GSHHG shorelines.

Runs `gmt coast -R<region> -Df -M -W -A0/1/1` (full resolution, level 1 = land/sea shores only),
joins the shore pieces into closed rings, closes rings cut by the region's frame along that frame
(land kept on the left, so land stays land), and writes the binary file described in README.md.
Needs Debian's `gmt` and `gmt-gshhg-full`; the app and its tests only read the result.
"""

import argparse
import math
import struct
import subprocess
import sys
import tempfile

MAGIC = b"BRELMOCL"
VERSION = 1
SCALE = 1_000_000  # microdegrees
EPS = 1e-9


def run_gmt(region):
    west, south, east, north = region
    args = ["gmt", "coast", f"-R{west}/{east}/{south}/{north}", "-Df", "-M", "-W", "-A0/1/1"]
    with tempfile.TemporaryDirectory() as scratch:  # gmt leaves a gmt.history where it runs
        out = subprocess.run(args, check=True, capture_output=True, text=True, cwd=scratch).stdout
    segments = []
    for line in out.splitlines():
        if line.startswith(">"):
            segments.append([])
        elif line.strip():
            lon, lat = map(float, line.split()[:2])
            segments[-1].append((lon, lat))
    return [s for s in segments if len(s) >= 2]


def same(a, b):
    return abs(a[0] - b[0]) < EPS and abs(a[1] - b[1]) < EPS


def join(segments):
    """Chains pieces whose end is another's start. Returns (closed rings, open chains)."""
    chains = [list(s) for s in segments]
    merged = True
    while merged:
        merged = False
        for i, a in enumerate(chains):
            if same(a[0], a[-1]):
                continue
            for j, b in enumerate(chains):
                if i != j and not same(b[0], b[-1]) and same(a[-1], b[0]):
                    a.extend(b[1:])
                    del chains[j]
                    merged = True
                    break
            if merged:
                break
    closed = [c for c in chains if len(c) >= 4 and same(c[0], c[-1])]
    open_chains = [c for c in chains if not same(c[0], c[-1])]
    return closed, open_chains


def frame_position(point, region):
    """Distance along the frame, counter-clockwise from the south-west corner."""
    west, south, east, north = region
    width, height = east - west, north - south
    x, y = point
    distances = {
        "south": abs(y - south), "east": abs(x - east), "north": abs(y - north), "west": abs(x - west)}
    edge = min(distances, key=distances.get)
    if distances[edge] > 1e-6:
        sys.exit(f"shore piece ends inside the region at {point}; cannot close it")
    if edge == "south":
        return x - west
    if edge == "east":
        return width + (y - south)
    if edge == "north":
        return width + height + (east - x)
    return 2 * width + height + (north - y)


def frame_corners_between(start, end, region):
    """Frame corners passed walking counter-clockwise from position start to position end."""
    west, south, east, north = region
    width, height = east - west, north - south
    perimeter = 2 * (width + height)
    corners = [(width, (east, south)), (width + height, (east, north)),
               (2 * width + height, (west, north)), (perimeter, (west, south))]
    span = (end - start) % perimeter
    passed = []
    for lap in (0, perimeter):
        for position, corner in corners:
            offset = position + lap - start
            if 0 < offset < span:
                passed.append((offset, corner))
    return [corner for _, corner in sorted(passed)]


def close_along_frame(open_chains, region):
    """Land is on the left of every shore, so from a chain's exit walk the frame counter-clockwise
    to the nearest entry of a chain, and go on with that chain until the ring comes round."""
    perimeter = 2 * ((region[2] - region[0]) + (region[3] - region[1]))
    entries = [(frame_position(c[0], region), c) for c in open_chains]
    remaining = list(range(len(open_chains)))
    rings = []
    while remaining:
        first = remaining.pop(0)
        ring = list(open_chains[first])
        current = first
        while True:
            exit_position = frame_position(open_chains[current][-1], region)
            candidates = [first] + remaining
            following = min(candidates, key=lambda k: (entries[k][0] - exit_position) % perimeter)
            ring.extend(frame_corners_between(exit_position, entries[following][0], region))
            if following == first:
                ring.append(ring[0])
                break
            ring.extend(open_chains[following])
            remaining.remove(following)
            current = following
        rings.append(ring)
    return rings


def signed_area(ring):
    return sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(ring, ring[1:])) / 2


def quantise(ring):
    points = []
    for lon, lat in ring:
        q = (round(lon * SCALE), round(lat * SCALE))
        if not points or points[-1] != q:
            points.append(q)
    if points[0] != points[-1]:
        points.append(points[0])
    return points


def write(path, region, rings):
    with open(path, "wb") as out:
        out.write(MAGIC)
        out.write(struct.pack("<I4iI", VERSION, *(round(v * SCALE) for v in region), len(rings)))
        for ring in rings:
            out.write(struct.pack("<I", len(ring)))
            out.write(b"".join(struct.pack("<ii", lon, lat) for lon, lat in ring))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--region", default="-17.40/-16.10/32.30/33.20",
                        help="west/east/south/north in degrees (default: Madeira, Porto Santo, Desertas)")
    parser.add_argument("--output", default="data/coastline.bin")
    args = parser.parse_args()
    west, east, south, north = map(float, args.region.split("/"))
    region = (west, south, east, north)

    closed, open_chains = join(run_gmt(region))
    rings = closed + close_along_frame(open_chains, region)
    rings = [quantise(r) for r in rings]
    rings = [r for r in rings if len(r) >= 4 and not math.isclose(signed_area(r), 0.0)]
    if any(signed_area(r) < 0 for r in rings):
        sys.exit("a land ring runs clockwise; the shore pieces are not in GSHHG's orientation")
    write(args.output, region, rings)
    points = sum(len(r) for r in rings)
    print(f"{args.output}: {len(rings)} rings ({len(closed)} whole, {len(open_chains)} pieces cut by "
          f"the frame), {points} points")


if __name__ == "__main__":
    main()
