"""One career level laid out along its road.

A `Level` drives the road from the start, heading +Z (heading 0; positive turns are to the right),
laying road slabs, ramps, bends with their chevron rails, stops, bays and hazards as it goes;
`scenery()` adds the valley floor, the grass verges the road runs along above a deep valley, the fall
zone below their edges and the trees and rocks, and `level()` writes the level as the content file's
JSON object.
Distances are metres, angles degrees.
"""
import json
import math
import os
import random

# Metres of winding road with checkpoints added before each level's last stop, to set its length.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "extra_road.json")) as extra_road_file:
    EXTRA_ROAD = json.load(extra_road_file)
VALLEY_TOP = -14.2    # the top of each level's valley floor
RIVER_RISE = 0.5      # a river's surface above the floor
RIVER_DEPTH = 0.45    # its bed just above the floor
# Every stage bay of a career level: the largest bus (2.7 by 13 m) has 1.35 m to spare each side and
# 2.5 m each end, so a careful driver stops within the lines in a try or two.
BAY = [5.4, 4, 18]
# Above a deep valley the road runs along a grass verge this wide each side, a bus that leaves the
# road drives on it; beyond it a cliff drops to the valley floor.
VERGE = 12.0
VERGE_DROP = 0.25     # the verge's grass below the road's top
# No bend is sharper than this: a bus that comes into one at the pace of the straight before it
# keeps to the road, or leans on the rail along its outside.
MIN_BEND_RADIUS = 60.0
RAIL = [0.3, 1.4, 0]  # a guard rail's thickness and height; its foot stands on the verge
RAIL_LEAD = 14.0      # metres of rail before and after a bend, where a bus running on straight meets it



def r(v):
    """Rounds to the centimetre, as the content file keeps positions."""
    return round(v, 2)


class Level:
    def __init__(self, name, road="road", width=14.0, seed=1, valley=VALLEY_TOP):
        self.name = name
        self.valley = valley  # the top of the valley floor; just under the road for an easy level
        self.x, self.z, self.h, self.y = 0.0, 0.0, 0.0, 0.0
        self.road = road
        self.width = width
        self.objects = []
        self.checkpoints = []
        self.route = [[0.0, 0.0, 0.0]]
        self.names = {}
        self.pad_left = EXTRA_ROAD.get(name, 0)
        self.rand = random.Random(seed)
        self.minx = self.maxx = self.minz = self.maxz = 0.0
        self.centre = [(0.0, 0.0)]  # the road's centre line
        self.verges = []  # the road's slabs and ramps, as (centre x, z, yaw, length, top y, pitch)
        self.deep = valley < -10  # a valley deep enough that the road runs on verges above it
        # the yard the bus starts in, long enough for its whole length behind the start
        self.add({"kind": "terrain", "name": "StartYard", "material": road,
                  "position": [0, -0.5, -8], "size": [width + 4, 1, 24]})
        self.verges.append((0.0, -8.0, 0.0, 24.0 - width * 0.5, 0.0, 0.0))

    def fwd(self):
        a = math.radians(self.h)
        return math.sin(a), math.cos(a)

    def name_of(self, base):
        """`base` for the first object of its kind, then `base2`, `base3`, ..."""
        n = self.names.get(base, 0)
        self.names[base] = n + 1
        return base if n == 0 else f"{base}{n + 1}"

    def add(self, obj):
        self.objects.append(obj)
        return obj

    def track(self, x, z):
        self.minx, self.maxx = min(self.minx, x), max(self.maxx, x)
        self.minz, self.maxz = min(self.minz, z), max(self.maxz, z)
        self.centre.append((x, z))

    def route_to(self, x1, y1, z1, speed=None):
        """Route points from the last one to (x1, y1, z1), at most 18 m apart."""
        x0, y0, z0 = self.route[-1][:3]
        d = math.dist((x0, z0), (x1, z1))
        n = max(1, math.ceil(d / 18.0))
        for i in range(1, n + 1):
            t = i / n
            p = [r(x0 + (x1 - x0) * t), r(y0 + (y1 - y0) * t), r(z0 + (z1 - z0) * t)]
            if speed is not None:
                p.append(speed)
            self.route.append(p)

    def straight(self, length, material=None, speed=None, slab=True):
        """Drives `length` metres on, on a road slab unless `slab` is False (a bridge's deck is its own)."""
        dx, dz = self.fwd()
        mat = material or self.road
        cx, cz = self.x + dx * length / 2, self.z + dz * length / 2
        if slab:
            self.add({"kind": "terrain", "name": self.name_of("Road"), "material": mat,
                      "position": [r(cx), r(self.y - 0.5), r(cz)], "yaw": r(self.h),
                      "size": [self.width, 1, r(length + self.width * 0.5)]})
            self.verges.append((cx, cz, self.h, length, self.y, 0.0))
        self.x += dx * length
        self.z += dz * length
        self.route_to(self.x, self.y, self.z, speed)
        self.track(self.x, self.z)

    def turn(self, angle, radius=30.0, speed=None):
        """A bend of `angle` degrees (positive: right) of chords at most 15° each, radius at least
        MIN_BEND_RADIUS, with a rail of chevron boards along its outside."""
        radius = max(radius, MIN_BEND_RADIUS)
        if speed is None:
            speed = 6.0 if radius < 45 else 8.0
        # the last stretch before a bend is driven at the bend's speed
        if len(self.route) > 1:
            self.route[-1] = self.route[-1][:3] + [speed]
            self.route[-2] = self.route[-2][:3] + [speed]
        steps = max(1, math.ceil(abs(angle) / 15.0))
        a = angle / steps
        chord = 2 * radius * math.sin(math.radians(abs(a)) / 2)
        outside = -(self.width / 2 + 0.8) if angle > 0 else self.width / 2 + 0.8
        chevrons = "right" if angle > 0 else "left"
        self.rail(RAIL_LEAD, outside, chevrons, back=True)
        self.h += a / 2
        for i in range(steps):
            self.rail(chord + 2, outside, chevrons, ahead=chord / 2)
            self.straight(chord, speed=speed)
            self.h += a if i < steps - 1 else a / 2
        self.rail(RAIL_LEAD, outside, chevrons)

    def rail(self, length, side, chevrons="none", ahead=None, back=False):
        """A guard rail `length` long, `side` metres to the right of the centre line (negative: left),
        along the road from here (`back`: up to here; `ahead`: centred that far on)."""
        centre = -length / 2 if back else (length / 2 if ahead is None else ahead)
        x, z = self.at(centre, side)
        obj = {"kind": "guard_rail", "name": self.name_of("Rail"), "position": [r(x), r(self.y - VERGE_DROP), r(z)],
               "yaw": r(self.h), "size": [RAIL[0], RAIL[1], r(length)]}
        if chevrons != "none":
            obj["chevrons"] = chevrons
        self.add(obj)

    def ramp(self, length, rise):
        """A dirt slope climbing `rise` metres over `length` metres on."""
        dx, dz = self.fwd()
        pitch = math.degrees(math.atan2(rise, length))
        slope = math.hypot(length, rise)
        cx, cz = self.x + dx * length / 2, self.z + dz * length / 2
        cy = self.y + rise / 2 - 0.5 / math.cos(math.radians(pitch))
        self.add({"kind": "terrain", "name": self.name_of("Slope"), "material": "dirt", "shape": "ramp",
                  "position": [r(cx), r(cy), r(cz)], "yaw": r(self.h), "pitch": r(pitch),
                  "size": [self.width, 1, r(slope + 1.0)]})
        self.verges.append((cx, cz, self.h, slope, self.y + rise / 2, pitch))
        self.x += dx * length
        self.z += dz * length
        self.y += rise
        self.route_to(self.x, self.y, self.z)
        self.track(self.x, self.z)

    def at(self, ahead=0.0, side=0.0):
        """The (x, z) `ahead` metres on and `side` metres to the right."""
        dx, dz = self.fwd()
        return self.x + dx * ahead + dz * side, self.z + dz * ahead - dx * side

    def checkpoint(self, collision=True):
        """A checkpoint across the road here, or with `collision` False the trigger of a bay's stage
        (with the place the bus is put back at); returns its index."""
        x, z = self.at()
        cp = {"position": [r(x), r(self.y + 2.5), r(z)], "yaw": r(self.h), "size": [self.width + 2, 5, 3]}
        if not collision:
            cp = {"position": [r(x), r(self.y + 2), r(z)], "yaw": r(self.h), "size": [6, 4, 4],
                  "checkpointOnCollision": False, "respawn": {"position": [r(x), r(self.y + 0.6), r(z)], "yaw": r(self.h)}}
        self.checkpoints.append(cp)
        return len(self.checkpoints) - 1

    def stop_spawns(self, n=2):
        """Where the stop's `n` passengers stand, beside the bay."""
        # behind the shelter, which stands 3.2 m off the bay's door-side line
        return [[r(BAY[0] / 2 + 4.7), 0, 5 - 1.8 * i] for i in range(n)]

    def pickup(self, name):
        idx = len(self.checkpoints)
        # cones on the far shoulder keep cars off the bay's approach
        for ahead in (4, 10, 16):
            self.cone(ahead, -(self.width / 2 - 1.2))
        self.straight(20)
        x, z = self.x, self.z
        self.add({"kind": "pickup_stop", "name": name, "position": [r(x), r(self.y), r(z)], "yaw": r(self.h), "size": BAY,
                  "checkpointScript": idx, "civilianSpawnPoint": self.stop_spawns()})
        self.checkpoint(collision=False)
        self.straight(20)

    def pad(self):
        """The level's extra road: winding stretches, each ending in a checkpoint, the turns alternating."""
        metres, turn = self.pad_left, 25
        self.pad_left = 0
        while metres > 0:
            if metres < 120:
                self.straight(metres)
                break
            self.straight(50); self.turn(turn, 70); self.straight(50); self.checkpoint(); self.straight(10)
            metres -= 140
            turn = -turn

    def dropoff(self, name):
        self.pad()
        self.straight(20)
        self.add({"kind": "dropoff_stop", "name": name, "position": [r(self.x), r(self.y), r(self.z)], "yaw": r(self.h), "size": BAY,
                  "civilianSpawnPoint": self.stop_spawns()})
        self.straight(25)

    def fuel(self, name):
        self.straight(20)
        obj = {"kind": "fuel_station", "name": name, "position": [r(self.x), r(self.y), r(self.z)], "yaw": r(self.h), "size": BAY,
               "checkpoint": len(self.checkpoints)}
        self.checkpoint(collision=False)
        self.add(obj)
        self.straight(25)

    def parking(self, name):
        self.straight(20)
        self.add({"kind": "parking_zone", "name": name, "position": [r(self.x), r(self.y), r(self.z)], "yaw": r(self.h), "size": BAY,
                  "checkpoint": len(self.checkpoints)})
        self.checkpoint(collision=False)
        self.straight(25)

    def finish_stop(self, name):
        self.straight(20)
        self.add({"kind": "finish_stop", "name": name, "position": [r(self.x), r(self.y), r(self.z)], "yaw": r(self.h), "size": BAY})
        self.straight(25)

    def finish(self, name):
        self.pad()
        self.straight(15)
        x, z = self.at(0)
        self.add({"kind": "finish", "name": name, "position": [r(x), r(self.y + 2), r(z)], "yaw": r(self.h),
                  "size": [self.width, 4, 4]})
        self.straight(25)

    def patch(self, kind, length):
        """A "mud" or "water" patch `length` metres long on the road, driven slowly."""
        self.straight(6)
        x, z = self.at(length / 2)
        self.add({"kind": kind, "name": self.name_of(kind.capitalize()),
                  "position": [r(x), r(self.y + 0.5), r(z)], "yaw": r(self.h), "size": [self.width, 1, length]})
        self.straight(length, material="mud" if kind == "mud" else None, speed=5 if kind == "mud" else 6)
        self.straight(6)

    def tunnel(self, length):
        self.straight(5)
        x, z = self.at(length / 2)
        self.add({"kind": "tunnel", "name": self.name_of("Tunnel"), "position": [r(x), r(self.y), r(z)],
                  "yaw": r(self.h), "size": [self.width - 2, 7, length], "triggerDepth": 2})
        # the hill the tunnel runs through
        for side in (-1, 1):
            hx, hz = self.at(length / 2, side * (self.width / 2 + 14))
            self.add({"kind": "terrain", "name": self.name_of("TunnelHill"), "material": "grass",
                      "position": [r(hx), r(self.y - 3), r(hz)], "yaw": r(self.h), "size": [26, 20, length + 6]})
        hx, hz = self.at(length / 2)
        self.add({"kind": "terrain", "name": self.name_of("TunnelCrown"), "material": "grass",
                  "position": [r(hx), r(self.y + 9), r(hz)], "yaw": r(self.h), "size": [self.width + 2, 3, length + 6]})
        self.straight(length, speed=7)
        self.straight(5)

    def bridge(self, length):
        """A deck with rails on piers over a river in the valley, the river running across under it."""
        self.straight(8)
        x, z = self.at(length / 2)
        self.add({"kind": "bridge", "name": self.name_of("Bridge"), "position": [r(x), r(self.y), r(z)],
                  "yaw": r(self.h), "size": [self.width, r(self.y - self.valley), length]})
        self.add({"kind": "river", "name": self.name_of("River"), "position": [r(x), r(self.valley + RIVER_RISE), r(z)],
                  "yaw": r(self.h + 90), "size": [r(length * 0.6), RIVER_DEPTH, 160], "bankWidth": r(length * 0.15),
                  "bankHeight": 1.2})
        self.straight(length, speed=8, slab=False)
        self.straight(8)

    def marker(self, name, message):
        """An objective marker across the road after the extra road, showing `message` when reached."""
        self.pad()
        x, z = self.at(0)
        self.add({"kind": "objective_marker", "name": name, "position": [r(x), r(self.y + 3), r(z)], "yaw": r(self.h),
                  "size": [self.width + 2, 6, 4], "message": message})

    def coin(self, ahead=10.0, side=0.0):
        x, z = self.at(ahead, side)
        self.add({"kind": "coin", "position": [r(x), r(self.y + 1), r(z)]})

    def cone(self, ahead, side):
        x, z = self.at(ahead, side)
        self.add({"kind": "cone", "name": self.name_of("Cone"), "position": [r(x), r(self.y + 0.4), r(z)]})

    def landslide(self):
        self.straight(10)
        x, z = self.at(0)
        self.add({"kind": "landslide_warning", "name": self.name_of("LandslideWarning"),
                  "position": [r(x), r(self.y + 3), r(z)], "yaw": r(self.h), "size": [self.width, 6, 4]})
        self.straight(25)
        # a cliff on the left, the rocks come down off it behind the bus
        cx, cz = self.at(30, -(self.width / 2 + 6))
        self.add({"kind": "terrain", "name": self.name_of("Cliff"), "material": "dirt",
                  "position": [r(cx), r(self.y + 6), r(cz)], "yaw": r(self.h), "size": [10, 40, 80]})
        x, z = self.at(0)
        self.add({"kind": "falling_rocks", "name": self.name_of("FallingRocks"), "position": [r(x), r(self.y + 3), r(z)],
                  "yaw": r(self.h), "size": [self.width, 6, 4], "rockSize": 1.6,
                  "rocks": [[-4.5, 14, 14], [-3, 16, 18], [-4, 13, 22], [-2.5, 18, 26], [-4.5, 15, 30]]})
        self.straight(60)

    def photo(self):
        self.straight(15)
        x, z = self.at(0)
        idx = self.checkpoint(collision=False)
        self.checkpoints[idx]["position"][1] = r(self.y + 2.5)
        self.checkpoints[idx]["size"] = [self.width, 5, 3]
        self.add({"kind": "photo_spot", "name": self.name_of("PhotoSpot"), "position": [r(x), r(self.y + 2.5), r(z)],
                  "yaw": r(self.h), "size": [self.width, 5, 3], "checkpoint": idx,
                  "camera": {"position": [9, 3, 10], "yaw": -138, "pitch": 6}})
        self.straight(20)

    def tow(self, name):
        # the bay across the road; the trolley waits on its right-hand side, where the bus is put
        self.straight(15)
        x, z = self.at(0)
        self.add({"kind": "tow_stage", "name": name, "position": [r(x), r(self.y + 2), r(z)],
                  "yaw": r(self.h), "size": [self.width, 4, 4], "hitch": {"position": [4.5, 0, 4]}})
        self.straight(40)

    def verge_objects(self):
        """The grass verges along the road above a deep valley, each from the valley floor up to just
        under the road; where one would stand in a river's water, rails on both edges of the road."""
        reach = self.width / 2 + VERGE
        for i, (cx, cz, yaw, length, top, pitch) in enumerate(self.verges):
            # long enough to close the outside of a bend's joints; neighbours alternate 3 cm in
            # height so that their overlapping grass does not flicker
            span = length + self.width * 0.5 + 5.0
            if self.crosses_river(cx, cz, yaw, span, reach):
                for side in (-1, 1):
                    self.verge_rail(cx, cz, yaw, span, top, side * (self.width / 2 + 0.4))
                continue
            grass_top = top - VERGE_DROP + (0.03 if i % 2 else 0.0)
            depth = max(top, top + math.tan(math.radians(abs(pitch))) * span / 2) - self.valley + 1.0
            centre_y = grass_top - depth / 2 / math.cos(math.radians(pitch))
            obj = {"kind": "terrain", "name": self.name_of("Verge"), "material": "grass",
                   "position": [r(cx), r(centre_y), r(cz)], "yaw": r(yaw), "size": [r(2 * reach), r(depth), r(span)]}
            if pitch:
                obj.update({"shape": "ramp", "pitch": r(pitch)})
            self.add(obj)

    def verge_rail(self, cx, cz, yaw, length, top, side):
        a = math.radians(yaw)
        x, z = cx + math.cos(a) * side, cz - math.sin(a) * side
        self.add({"kind": "guard_rail", "name": self.name_of("Rail"), "position": [r(x), r(top), r(z)],
                  "yaw": r(yaw), "size": [RAIL[0], RAIL[1], r(length)]})

    def crosses_river(self, cx, cz, yaw, length, reach):
        """Whether a verge `length` long and `reach` each side of its centre line stands in a river."""
        a = math.radians(yaw)
        fx, fz, sx, sz = math.sin(a), math.cos(a), math.cos(a), -math.sin(a)
        steps = max(1, math.ceil(length / 4))
        for i in range(steps + 1):
            along = -length / 2 + length * i / steps
            for side in (-reach, 0.0, reach):
                if self.in_water(cx + fx * along + sx * side, cz + fz * along + sz * side):
                    return True
        return False

    def in_water(self, x, z):
        """Whether (x, z) is in a river's channel, or within 1 m of it."""
        return self.near_river(x, z, along_pad=0, across_pad=1, with_banks=False)

    def scenery(self, trees=40, rocks=12):
        """The valley floor, the verges, the fall zone, and trees and rocks down there along the road."""
        pad = 120
        cx, cz = (self.minx + self.maxx) / 2, (self.minz + self.maxz) / 2
        sx, sz = self.maxx - self.minx + 2 * pad, self.maxz - self.minz + 2 * pad
        self.add({"kind": "terrain", "name": "ValleyFloor", "material": "grass",
                  "position": [r(cx), r(self.valley - 0.5), r(cz)], "size": [r(sx), 1, r(sz)]})
        if self.deep:
            self.verge_objects()
        # above the floor of a deep valley, under the verges' cliffs, so that a bus falling off one
        # fails before it lands; under the floor of a shallow one, which a bus that leaves the road
        # just drives on
        fall = self.valley + 5.2 if self.deep else self.valley - 5
        self.add({"kind": "fall_zone", "name": "FallZone", "position": [r(cx), r(fall), r(cz)], "size": [r(sx), 2, r(sz)]})
        pts = self.centre
        for i in range(trees + rocks):
            px, pz = pts[self.rand.randrange(len(pts))]
            ang = self.rand.uniform(0, 2 * math.pi)
            dist = self.rand.uniform(16, 60)
            x, z = px + math.cos(ang) * dist, pz + math.sin(ang) * dist
            # on a shallow valley's floor a bus that leaves the road needs room before the trees
            if self.near_road(x, z, self.width / 2 + VERGE + 4 if self.deep else 26):
                continue
            if self.in_river(x, z):
                continue
            model = "tree" if i < trees else "rock"
            s = self.rand.uniform(0.8, 1.5)
            size = [3.5 * s, 7 * s, 3.5 * s] if model == "tree" else [2.5 * s, 1.8 * s, 2.5 * s]
            self.add({"kind": "obstacle", "name": self.name_of("Tree" if model == "tree" else "Rock"), "model": model,
                      "position": [r(x), r(self.valley + size[1] / 2), r(z)], "size": [r(v) for v in size]})

    def near_road(self, x, z, distance):
        """Whether (x, z) is within `distance` of the road's centre line anywhere along it."""
        pts = self.centre
        for (ax, az), (bx, bz) in zip(pts, pts[1:]):
            dx, dz = bx - ax, bz - az
            length2 = dx * dx + dz * dz
            t = max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / length2)) if length2 else 0.0
            if math.hypot(x - ax - t * dx, z - az - t * dz) < distance:
                return True
        return False

    def in_river(self, x, z):
        """Whether (x, z) is within a river's channel or banks: they run across the road under each bridge."""
        return self.near_river(x, z, along_pad=5, across_pad=3, with_banks=True)

    def near_river(self, x, z, along_pad, across_pad, with_banks):
        """Whether (x, z) lies in a river's rectangle grown by `along_pad` along it and by `across_pad`
        (beyond its banks when `with_banks`) across it."""
        for o in self.objects:
            if o["kind"] != "river":
                continue
            rx, _, rz = o["position"]
            a = math.radians(o["yaw"])
            dx, dz = x - rx, z - rz
            along = dx * math.sin(a) + dz * math.cos(a)
            across = dx * math.cos(a) - dz * math.sin(a)
            half_width = o["size"][0] / 2 + (o["bankWidth"] if with_banks else 0)
            if abs(along) < o["size"][2] / 2 + along_pad and abs(across) < half_width + across_pad:
                return True
        return False

    def level(self, **record):
        """The level's JSON object, the `record` fields (countdown, reward, objective, ...) after its name."""
        out = {"name": self.name}
        out.update(record)
        out["sharedValley"] = False
        out["start"] = {"position": [0, 0.6, 0], "yaw": 0}
        out["objects"] = [{"kind": "start_point", "name": "StartPoint", "position": [0, 0.05, 0]}] + self.objects
        if self.checkpoints:
            out["checkpoints"] = self.checkpoints
        out["route"] = [{"position": p[:3], **({"speed": p[3]} if len(p) > 3 else {})} for p in self.route]
        return out
