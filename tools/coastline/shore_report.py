#!/usr/bin/env python3
"""Reports, for every dock of the catalogue, its distance to the drawn shore and on which side of it
the dock lies, from data/coastline.bin and data/catalogue.json.

With --check it exits with 1 when a dock lies on the land side or farther than --bound metres
from the shore (default 100), or when a ring crosses itself or another, so CI can hold the
committed data to that. It needs nothing but
Python; make_coastline.py uses the same reading and measuring.
"""

import argparse
import json
import math
import struct
import sys

MAGIC = b"BRELMOCL"
VERSION = 1
SCALE = 1_000_000  # microdegrees
EARTH_RADIUS = 6_371_000.0


def read_coastline(path):
    """The rings of a coastline file, in degrees (longitude, latitude), and its region."""
    with open(path, "rb") as source:
        data = source.read()
    if data[:8] != MAGIC:
        sys.exit(f"{path}: not a coastline file")
    version, west, south, east, north, count = struct.unpack_from("<I4iI", data, 8)
    if version != VERSION:
        sys.exit(f"{path}: version {version}, expected {VERSION}")
    offset = 8 + struct.calcsize("<I4iI")
    rings = []
    for _ in range(count):
        (points,) = struct.unpack_from("<I", data, offset)
        offset += 4
        values = struct.unpack_from(f"<{2 * points}i", data, offset)
        offset += 8 * points
        rings.append([(values[i] / SCALE, values[i + 1] / SCALE) for i in range(0, len(values), 2)])
    region = tuple(v / SCALE for v in (west, south, east, north))
    return region, rings


def read_docks(path):
    """(name, (longitude, latitude), whether it is an anchorage) of every dock of the catalogue."""
    with open(path, encoding="utf-8") as source:
        docks = json.load(source)["docks"]
    return [(d["name"], (d["coordinatesGPS"]["x"], d["coordinatesGPS"]["y"]), d.get("type") == "anchorage")
            for d in docks]


def to_metres(point, origin):
    """A position as metres east and north of the origin (local equirectangular, fine over km)."""
    scale = math.pi / 180 * EARTH_RADIUS
    return ((point[0] - origin[0]) * scale * math.cos(math.radians(origin[1])), (point[1] - origin[1]) * scale)


def closest_on_segment(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length))
    return (a[0] + t * dx, a[1] + t * dy)


def inside(point, ring):
    """Even-odd test of a point against a closed ring."""
    x, y = point
    result = False
    for (x1, y1), (x2, y2) in zip(ring, ring[1:]):
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            result = not result
    return result


def nearest_shore(point, rings):
    """(distance in metres, ring index, segment index, closest point in degrees) of the shore
    nearest to the point."""
    best = (math.inf, -1, -1, None)
    for r, ring in enumerate(rings):
        local = [to_metres(q, point) for q in ring]
        for s, (a, b) in enumerate(zip(local, local[1:])):
            c = closest_on_segment((0.0, 0.0), a, b)
            d = math.hypot(*c)
            if d < best[0]:
                best = (d, r, s, c)
    distance, r, s, c = best
    scale = math.pi / 180 * EARTH_RADIUS
    closest = (point[0] + c[0] / (scale * math.cos(math.radians(point[1]))), point[1] + c[1] / scale)
    return distance, r, s, closest


def on_land(point, rings):
    return any(inside(point, ring) for ring in rings)


def segments_cross(a, b, c, d):
    """Whether segments ab and cd share a point (touching included)."""
    def orient(p, q, r):
        v = (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
        return (v > 0) - (v < 0)

    def on(p, q, r):
        return min(p[0], r[0]) <= q[0] <= max(p[0], r[0]) and min(p[1], r[1]) <= q[1] <= max(p[1], r[1])

    o1, o2, o3, o4 = orient(a, b, c), orient(a, b, d), orient(c, d, a), orient(c, d, b)
    if o1 != o2 and o3 != o4:
        return True
    return (o1 == 0 and on(a, c, b)) or (o2 == 0 and on(a, d, b)) or (o3 == 0 and on(c, a, d)) or (
        o4 == 0 and on(c, b, d))


def crossings(rings):
    """Pairs of segments that meet other than as neighbours on one ring: (ring, segment, ring, segment)."""
    cell = 0.005  # degrees: a grid so that only nearby segments are compared
    grid = {}
    segments = []
    for r, ring in enumerate(rings):
        for s, (a, b) in enumerate(zip(ring, ring[1:])):
            index = len(segments)
            segments.append((r, s, a, b))
            for gx in range(int(math.floor(min(a[0], b[0]) / cell)), int(math.floor(max(a[0], b[0]) / cell)) + 1):
                for gy in range(int(math.floor(min(a[1], b[1]) / cell)), int(math.floor(max(a[1], b[1]) / cell)) + 1):
                    grid.setdefault((gx, gy), []).append(index)
    found = set()
    for members in grid.values():
        for i, first in enumerate(members):
            for second in members[i + 1:]:
                r1, s1, a, b = segments[first]
                r2, s2, c, d = segments[second]
                if r1 == r2:
                    count = len(rings[r1]) - 1
                    if abs(s1 - s2) == 1 or abs(s1 - s2) == count - 1:
                        continue  # neighbours share their end point
                if segments_cross(a, b, c, d):
                    found.add((r1, s1, r2, s2))
    return sorted(found)


def report(docks, rings, bound, anchorage_bound):
    """Prints a line per dock; returns how many break the bound (land side, or too far). An anchorage
    lies off the shore, and the drawn shore is approximate away from the harbours: its own bound."""
    failures = 0
    distances = []
    for name, position, anchorage in docks:
        distance = nearest_shore(position, rings)[0]
        land = on_land(position, rings)
        ok = not land and distance <= (anchorage_bound if anchorage else bound)
        failures += 0 if ok else 1
        distances.append(distance)
        print(f"  {name:38s} {distance:6.0f} m  {'land side' if land else 'water side'}{'' if ok else '  <-- off'}")
    distances.sort()
    print(f"  {len(docks)} docks, {failures} off; distance to the shore {distances[0]:.0f}-{distances[-1]:.0f} m, "
          f"median {distances[len(distances) // 2]:.0f} m (bound: water side, within {bound:.0f} m; "
          f"anchorages within {anchorage_bound:.0f} m)")
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--coastline", default="data/coastline.bin")
    parser.add_argument("--catalogue", default="data/catalogue.json")
    parser.add_argument("--bound", type=float, default=100.0, help="metres from the shore a dock may lie")
    parser.add_argument("--anchorage-bound", type=float, default=2000.0,
                        help="metres from the shore an anchorage may lie")
    parser.add_argument("--check", action="store_true", help="exit with 1 when a dock breaks the bound")
    args = parser.parse_args()
    _, rings = read_coastline(args.coastline)
    print(f"{args.coastline}: the docks of {args.catalogue} against the shore")
    failures = report(read_docks(args.catalogue), rings, args.bound, args.anchorage_bound)
    crossed = crossings(rings)
    print(f"  {len(rings)} rings, {'each simple and apart' if not crossed else f'{len(crossed)} crossings: {crossed[:5]}'}")
    if args.check and (failures or crossed):
        sys.exit(1)


if __name__ == "__main__":
    main()
