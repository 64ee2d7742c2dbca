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
# Arrows painted along a stage bay's centre line before it, metres: a driver sees from afar where
# the bus's middle goes. Shorter where the road behind the bay bends sooner.
LEAD_IN = 30.0
# On the first levels cones stand this far beyond the road's edge, on the grass: there a cone is
# plainly something to drive round, and hitting one ends the level.
CONES_BEYOND_EDGE = 3.0
# Above a deep valley the road runs along a grass verge this wide each side, a bus that leaves the
# road drives on it; beyond it a cliff drops to the valley floor.
VERGE = 12.0
VERGE_DROP = 0.08     # the verge's grass below the road's top: a bus on it climbs back at a shallow angle
# No bend is sharper than this: a bus that comes into one at the pace of the straight before it
# keeps to the road, or leans on the rail along its outside.
MIN_BEND_RADIUS = 60.0
RAIL = [0.3, 1.4, 0]  # a guard rail's thickness and height; its foot stands on the verge
RAIL_LEAD = 14.0      # metres of rail before and after a bend, where a bus running on straight meets it
BEND_STEP = 5.0       # degrees of heading per road slab of a bend, so that its edges read as a curve
RAIL_STEP = 15.0      # degrees of a bend per piece of the rail along its outside
# A bend less than this far after a brow (the top of a climb or of a descent) is hidden behind it:
# its chevron rail starts CREST_LEAD metres before the brow, where a bus coming up to it sees it.
CREST_SIGHT = 80.0
CREST_LEAD = 25.0
CREST_RAIL_PIECE = 5.0  # metres of rail per piece on a slope, each level at its middle's height
# Stages and hazards that stand beside the road, where a crest's rail must not run.
ROADSIDE_KINDS = {"pickup_stop", "dropoff_stop", "finish_stop", "fuel_station", "parking_zone", "tow_stage",
                  "photo_spot", "landslide_warning", "tunnel", "bridge"}
JOINT_MARGIN = 0.15   # metres a slab reaches past the mitre of its joint, so that no seam shows
START_YARD = 20.0     # metres of road behind the start
TUNNEL_HEIGHT = 9.0   # a tunnel's inner height: the chase camera rises to 8 m as the bus drives out
TUNNEL_WALL = 0.5     # its walls' and roof's thickness
TUNNEL_HILL = 26.0    # the depth of the hill each side of a tunnel
TUNNEL_APPROACH = 30.0  # metres before (and after) a tunnel's mouth where its hill's faces reach the verges' edges
TREE = [3.5, 7.0, 3.5]  # a tree's size at scale 1; a rock's:
ROCK = [2.5, 1.8, 2.5]
SCENERY_SCALE = (0.8, 1.5)  # the trees and rocks are drawn at scales between these
FASTEST_BUS = 26.0    # m/s, above every bus's top speed
GRAVITY = 9.81
# Every second road slab's top lies this much lower, so that overlapping tops do not flicker.
SLAB_STAGGER = 0.01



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
        self.centre = [(0.0, 0.0, 0.0)]  # the road's centre line, as (x, z, the road's top y) points
        self.verges = []  # under the road's slabs and ramps: see `lay_slab` and `ramp`
        self.slabs = 0  # road slabs laid so far
        self.last_slab = None  # the slab the road ran on up to here, while nothing else followed it
        self.after_ramp = False  # whether the road ran on a ramp up to here
        # the road since the last bend or roadside stage, as (start x, z, y, heading, length, rise)
        # pieces, and where in it the last brow is: the top of a climb or of a descent
        self.road_behind = []
        self.brow = None
        self.deep = valley < -10  # a valley deep enough that the road runs on verges above it
        self.cones_off_road = False  # cones beyond the road's edge instead of on its shoulder
        # the yard the bus starts in, long enough for its whole length behind the start: the road's
        # first slab, so that its edges run on into the road's
        self.z = -START_YARD
        self.lay_slab(START_YARD, road, name="StartYard")
        self.z = 0.0

    def fwd(self):
        a = math.radians(self.h)
        return math.sin(a), math.cos(a)

    def name_of(self, base):
        """`base` for the first object of its kind, then `base2`, `base3`, ..."""
        n = self.names.get(base, 0)
        self.names[base] = n + 1
        return base if n == 0 else f"{base}{n + 1}"

    def add(self, obj):
        if obj["kind"] in ROADSIDE_KINDS:
            self.road_behind, self.brow = [], None
        self.objects.append(obj)
        return obj

    def track(self, x, z):
        self.minx, self.maxx = min(self.minx, x), max(self.maxx, x)
        self.minz, self.maxz = min(self.minz, z), max(self.maxz, z)
        self.centre.append((x, z, self.y))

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
        if slab:
            self.lay_slab(length, material or self.road)
        else:
            self.last_slab = None
        self.after_ramp = False
        self.road_behind.append((self.x, self.z, self.y, self.h, length, 0.0))
        dx, dz = self.fwd()
        self.x += dx * length
        self.z += dz * length
        self.route_to(self.x, self.y, self.z, speed)
        self.track(self.x, self.z)

    def lay_slab(self, length, material, name=None):
        """A road slab `length` long from here on, mitred onto the slab before it: their outside edges
        meet at a point and the inside corners lie under each other, so a bend's edge has no steps."""
        obj = self.add({"kind": "terrain", "name": name or self.name_of("Road"), "material": material})
        top = self.y - (SLAB_STAGGER if self.slabs % 2 else 0.0)
        slab = {"object": obj, "start": (self.x, self.z), "yaw": self.h, "length": length, "top": top,
                "ends": [JOINT_MARGIN, JOINT_MARGIN], "verge": self.verge_under(self.x, self.z, self.h, length, self.y)}
        self.slabs += 1
        before = self.last_slab
        if before is not None:
            turn = math.radians(abs(self.h - before["yaw"])) / 2
            before["ends"][1] = slab["ends"][0] = self.width / 2 * math.tan(turn) + JOINT_MARGIN
            reach = self.width / 2 + VERGE
            before["verge"]["ends"][1] = slab["verge"]["ends"][0] = reach * math.tan(turn) + JOINT_MARGIN
            self.fit_slab(before)
        elif self.after_ramp:
            slab["verge"]["ends"][0] = JOINT_MARGIN
        self.fit_slab(slab)
        self.verges.append(slab["verge"])
        self.last_slab = slab

    def fit_slab(self, slab):
        """Sets a slab's box, and its verge's, from its start, its length and how far each reaches
        past its ends."""
        a = math.radians(slab["yaw"])
        fx, fz = math.sin(a), math.cos(a)
        x0, z0 = slab["start"]
        back, ahead = slab["ends"]
        middle = (slab["length"] + ahead - back) / 2
        slab["object"].update({"position": [r(x0 + fx * middle), r(slab["top"] - 0.5), r(z0 + fz * middle)],
                               "yaw": r(slab["yaw"]), "size": [self.width, 1, r(slab["length"] + back + ahead)]})
        verge = slab["verge"]
        back, ahead = verge["ends"]
        middle = (slab["length"] + ahead - back) / 2
        verge.update({"x": x0 + fx * middle, "z": z0 + fz * middle, "span": slab["length"] + back + ahead})

    def verge_under(self, x, z, yaw, length, top, pitch=0.0, end=None):
        """The verge under a piece of road `length` long (along its slope) centred on (x, z), its
        middle's top at `top`, reaching `end` past both ends: by default well past, to close the
        outside of the piece's joints, until a slab mitred onto it sets how far."""
        end = self.width * 0.25 + 2.5 if end is None else end
        return {"x": x, "z": z, "yaw": yaw, "span": length + 2 * end, "ends": [end, end], "top": top, "pitch": pitch}

    def turn(self, angle, radius=30.0, speed=None):
        """A bend of `angle` degrees (positive: right) of slabs at most BEND_STEP each, radius at least
        MIN_BEND_RADIUS, with a rail of chevron boards along its outside."""
        radius = max(radius, MIN_BEND_RADIUS)
        if speed is None:
            speed = 6.0 if radius < 45 else 8.0
        # the last stretch before a bend is driven at the bend's speed
        if len(self.route) > 1:
            self.route[-1] = self.route[-1][:3] + [speed]
            self.route[-2] = self.route[-2][:3] + [speed]
        self.bend_rail(angle, radius)
        self.road_behind, self.brow = [], None
        steps = max(1, math.ceil(abs(angle) / BEND_STEP))
        a = angle / steps
        chord = 2 * radius * math.sin(math.radians(abs(a)) / 2)
        self.h += a / 2
        for i in range(steps):
            self.straight(chord, speed=speed)
            self.h += a if i < steps - 1 else a / 2

    def bend_rail(self, angle, radius):
        """The chevron rail along the outside of the bend of `angle` degrees and `radius` that starts
        here: a straight lead before and after it, and between them chords of at most RAIL_STEP
        each, touching the circle 0.8 m outside the road's edge."""
        turning = 1 if angle > 0 else -1
        edge = self.width / 2 + 0.8
        chevrons = "right" if angle > 0 else "left"
        if self.brow is not None and sum(piece[4] for piece in self.road_behind[self.brow:]) < CREST_SIGHT:
            self.crest_rail(-turning * edge, chevrons)
        else:
            self.rail(RAIL_LEAD, -turning * edge, chevrons, back=True)
        cx, cz = self.at(0, turning * radius)  # the bend's centre
        start = math.atan2(self.x - cx, self.z - cz)  # the bearing of here from it
        steps = max(1, math.ceil(abs(angle) / RAIL_STEP))
        step = math.radians(angle / steps)
        out = (radius + edge) / math.cos(step / 2)
        ends = [(cx + math.sin(start + i * step) * out, cz + math.cos(start + i * step) * out) for i in range(steps + 1)]
        for (x0, z0), (x1, z1) in zip(ends, ends[1:]):
            self.add({"kind": "guard_rail", "name": self.name_of("Rail"),
                      "position": [r((x0 + x1) / 2), r(self.y - VERGE_DROP), r((z0 + z1) / 2)],
                      "yaw": r(math.degrees(math.atan2(x1 - x0, z1 - z0))),
                      "size": [RAIL[0], RAIL[1], r(math.dist((x0, z0), (x1, z1)) + 2)], "chevrons": chevrons})
        here = self.x, self.z, self.h
        end = start + math.radians(angle)
        self.x, self.z, self.h = cx + math.sin(end) * radius, cz + math.cos(end) * radius, self.h + angle
        self.rail(RAIL_LEAD, -turning * edge, chevrons)
        self.x, self.z, self.h = here

    def crest_rail(self, side, chevrons):
        """A chevron rail `side` metres to the right of the centre line from CREST_LEAD metres before
        the last brow up to here, in level pieces of at most CREST_RAIL_PIECE where the road slopes."""
        spans = []  # (piece, from, to): metres along the piece
        lead = CREST_LEAD
        for piece in reversed(self.road_behind[:self.brow]):
            if lead <= 0:
                break
            spans.insert(0, (piece, max(0.0, piece[4] - lead), piece[4]))
            lead -= piece[4]
        spans += [(piece, 0.0, piece[4]) for piece in self.road_behind[self.brow:]]
        for piece, start, end in spans:
            x0, z0, y0, h, length, rise = piece
            pieces = max(1, math.ceil((end - start) / CREST_RAIL_PIECE)) if rise else 1
            a = math.radians(h)
            for i in range(pieces):
                near, far = start + (end - start) * i / pieces, start + (end - start) * (i + 1) / pieces
                middle = (near + far) / 2
                x = x0 + math.sin(a) * middle + math.cos(a) * side
                z = z0 + math.cos(a) * middle - math.sin(a) * side
                y = y0 + rise * middle / length - VERGE_DROP
                self.add({"kind": "guard_rail", "name": self.name_of("Rail"), "position": [r(x), r(y), r(z)],
                          "yaw": r(h), "size": [RAIL[0], RAIL[1], r(far - near + 1)], "chevrons": chevrons})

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
                  "size": [self.width, 1, r(slope + 2 * JOINT_MARGIN)]})
        # a slope's verge and the slabs' verges beside it meet end to end, so neither stands proud
        # of the other's grass
        self.verges.append(self.verge_under(cx, cz, self.h, slope, self.y + rise / 2, pitch, end=JOINT_MARGIN))
        if self.last_slab is not None:
            self.last_slab["verge"]["ends"][1] = JOINT_MARGIN
            self.fit_slab(self.last_slab)
        self.last_slab = None
        self.after_ramp = True
        if rise < 0:
            self.brow = len(self.road_behind)
        self.road_behind.append((self.x, self.z, self.y, self.h, length, rise))
        if rise > 0:
            self.brow = len(self.road_behind)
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

    def lead_in(self):
        """Metres of lead-in paint for a bay centred here: LEAD_IN, or as far back from the bay's
        near line as the route runs straight on its centre line."""
        dx, dz = self.fwd()
        straight = 0.0
        for point in reversed(self.route):
            back_x, back_z = self.x - point[0], self.z - point[2]
            if abs(back_x * dz - back_z * dx) > 0.3:
                break
            straight = back_x * dx + back_z * dz
        return r(max(0.0, min(LEAD_IN, straight - BAY[2] / 2)))

    def stop_spawns(self, n=2):
        """Where the stop's `n` passengers stand, beside the bay."""
        # on the kerb between the bay and its shelter (which stands 2.6 m off the bay's door-side
        # line), where each bus's boarding paths start, so nobody walks through the shelter
        return [[r(BAY[0] / 2 + 2.0), 0, 5 - 1.8 * i] for i in range(n)]

    def pickup(self, name):
        idx = len(self.checkpoints)
        # cones on the far shoulder keep cars off the bay's approach
        for ahead in (4, 10, 16):
            self.cone(ahead, -(self.width / 2 - 1.2))
        self.straight(20)
        x, z = self.x, self.z
        self.add({"kind": "pickup_stop", "name": name, "position": [r(x), r(self.y), r(z)], "yaw": r(self.h), "size": BAY,
                  "checkpointScript": idx, "civilianSpawnPoint": self.stop_spawns(), "leadIn": self.lead_in()})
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
                  "civilianSpawnPoint": self.stop_spawns(), "leadIn": self.lead_in()})
        self.straight(25)

    def fuel(self, name):
        self.straight(20)
        obj = {"kind": "fuel_station", "name": name, "position": [r(self.x), r(self.y), r(self.z)], "yaw": r(self.h), "size": BAY,
               "checkpoint": len(self.checkpoints), "leadIn": self.lead_in()}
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
        self.add({"kind": "finish_stop", "name": name, "position": [r(self.x), r(self.y), r(self.z)], "yaw": r(self.h), "size": BAY,
                  "leadIn": self.lead_in()})
        self.straight(25)

    def finish(self, name):
        self.pad()
        self.straight(15)
        x, z = self.at(0)
        self.add({"kind": "finish", "name": name, "position": [r(x), r(self.y + 2), r(z)], "yaw": r(self.h),
                  "size": [self.width, 4, 4]})
        self.straight(25)

    def patch(self, kind, length):
        """A "mud" or "water" patch `length` metres long on the road, driven slowly. The ground turns to
        mud 6 m before a mud patch, so a driver sees it coming before the bus sinks in."""
        self.straight(6, material="mud" if kind == "mud" else None)
        x, z = self.at(length / 2)
        self.add({"kind": kind, "name": self.name_of(kind.capitalize()),
                  "position": [r(x), r(self.y + 0.5), r(z)], "yaw": r(self.h), "size": [self.width, 1, length]})
        self.straight(length, material="mud" if kind == "mud" else None, speed=5 if kind == "mud" else 6)
        self.straight(6)

    def tunnel(self, length):
        """A tunnel as wide as the road through a hill whose faces at both mouths are cut back at an
        angle from the verges' edges, so that a bus coming in off the line slides along them into
        the mouth."""
        self.straight(5)
        x, z = self.at(length / 2)
        self.add({"kind": "tunnel", "name": self.name_of("Tunnel"), "position": [r(x), r(self.y), r(z)],
                  "yaw": r(self.h), "size": [self.width, TUNNEL_HEIGHT, length], "triggerDepth": 2})
        wall = self.width / 2 + TUNNEL_WALL
        top = self.y + TUNNEL_HEIGHT
        for side in (-1, 1):
            hx, hz = self.at(length / 2, side * (wall + TUNNEL_HILL / 2))
            self.hill_block("TunnelHill", hx, hz, self.h, [TUNNEL_HILL, 0, length], top)
            for mouth, towards in ((0.0, -1), (length, 1)):
                self.mouth_face(mouth, towards, side, top)
        hx, hz = self.at(length / 2)
        self.add({"kind": "terrain", "name": self.name_of("TunnelCrown"), "material": "grass",
                  "position": [r(hx), r(top + TUNNEL_WALL + 1.5), r(hz)], "yaw": r(self.h),
                  "size": [r(2 * wall + 2), 3, length]})
        self.straight(length, speed=7)
        self.straight(5)

    def mouth_face(self, mouth, towards, side, top):
        """The hill's face beside a tunnel's mouth `mouth` metres on, on the `side` (1: right) of the
        road, running from the mouth's edge out to the verge's edge TUNNEL_APPROACH metres away
        `towards` (-1: before the mouth, 1: after it): a block TUNNEL_HILL deep behind that face."""
        inner = self.width / 2
        outer = self.width / 2 + VERGE
        turn = math.degrees(math.atan2(outer - inner, TUNNEL_APPROACH))  # from the road's heading
        face = math.hypot(outer - inner, TUNNEL_APPROACH)
        yaw = self.h + side * towards * turn
        a = math.radians(turn)
        # the block's middle, from the face's middle half its depth further away from the road
        along = mouth + towards * (TUNNEL_APPROACH / 2 - math.sin(a) * TUNNEL_HILL / 2)
        across = side * ((inner + outer) / 2 + math.cos(a) * TUNNEL_HILL / 2)
        hx, hz = self.at(along, across)
        self.hill_block("TunnelFace", hx, hz, yaw, [TUNNEL_HILL, 0, face], top)

    def hill_block(self, base, x, z, yaw, size, top):
        """A block of grassy hill standing on the valley floor up to `top`; `size`'s height is set."""
        height = top - self.valley
        self.add({"kind": "terrain", "name": self.name_of(base), "material": "grass",
                  "position": [r(x), r(top - height / 2), r(z)], "yaw": r(yaw), "size": [r(size[0]), r(height), r(size[2])]})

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
        foot = self.y
        if self.cones_off_road:
            side = math.copysign(self.width / 2 + CONES_BEYOND_EDGE, side)
            foot = self.y - VERGE_DROP if self.deep else self.valley
        x, z = self.at(ahead, side)
        self.add({"kind": "cone", "name": self.name_of("Cone"), "position": [r(x), r(foot + 0.4), r(z)]})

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
        for i, verge in enumerate(self.verges):
            cx, cz, yaw, span, top, pitch = (verge[k] for k in ("x", "z", "yaw", "span", "top", "pitch"))
            if self.crosses_river(cx, cz, yaw, span, reach):
                for side in (-1, 1):
                    self.verge_rail(cx, cz, yaw, span, top, side * (self.width / 2 + 0.4))
                continue
            # neighbours alternate 3 cm in height so that their overlapping grass does not flicker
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
        # Above the floor of a deep valley, over the tops of its trees and rocks and under the verges'
        # cliffs, so that a bus falling off one fails before it meets anything; under the floor of a
        # shallow one, which a bus that leaves the road just drives on.
        fall_top = self.valley + TREE[1] * SCENERY_SCALE[1] + 0.5 if self.deep else self.valley - 4
        self.add({"kind": "fall_zone", "name": "FallZone", "position": [r(cx), r(fall_top - 1), r(cz)], "size": [r(sx), 2, r(sz)]})
        crown = TREE[0] * SCENERY_SCALE[1] / 2
        for i in range(trees + rocks):
            px, pz, py = self.centre[self.rand.randrange(len(self.centre))]
            clear = self.scenery_clearance(py, fall_top) + crown
            ang = self.rand.uniform(0, 2 * math.pi)
            dist = self.rand.uniform(clear, clear + 44)
            x, z = px + math.cos(ang) * dist, pz + math.sin(ang) * dist
            if self.near_road(x, z, lambda y: self.scenery_clearance(y, fall_top) + crown):
                continue
            if self.in_river(x, z):
                continue
            model = "tree" if i < trees else "rock"
            s = self.rand.uniform(*SCENERY_SCALE)
            size = [v * s for v in (TREE if model == "tree" else ROCK)]
            self.add({"kind": "obstacle", "name": self.name_of("Tree" if model == "tree" else "Rock"), "model": model,
                      "position": [r(x), r(self.valley + size[1] / 2), r(z)], "size": [r(v) for v in size]})

    def scenery_clearance(self, road_top, fall_top):
        """How far from the road's centre line, where its top is at `road_top`, the valley floor is
        kept clear: on a deep valley, the verge and beyond its cliff as far as the fastest bus
        travels while it falls from there to the fall zone; on a shallow one, room to drive onto."""
        if not self.deep:
            return 26.0
        drop = road_top - VERGE_DROP - fall_top
        return self.width / 2 + VERGE + FASTEST_BUS * math.sqrt(2 * drop / GRAVITY)

    def near_road(self, x, z, clearance):
        """Whether (x, z) is closer to the road's centre line anywhere along it than `clearance(y)`
        of the road's top y there."""
        pts = self.centre
        for (ax, az, ay), (bx, bz, by) in zip(pts, pts[1:]):
            dx, dz = bx - ax, bz - az
            length2 = dx * dx + dz * dz
            t = max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / length2)) if length2 else 0.0
            if math.hypot(x - ax - t * dx, z - az - t * dz) < clearance(max(ay, by)):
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
