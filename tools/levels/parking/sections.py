"""The pieces of yard a parking level's course is built from, and a check of the way through it.

Each piece is laid out along a `Yard`'s turtle from where it stands; `course()` chains pieces into
the course driven before a level's own part, and `crowded()` finds obstacles standing on the way.
"""
import math

from yard import MODEL_SIZES, Yard, fwd_of, r2, right_of

BUS = "bus"
CAR_COLOURS = [[0.2, 0.35, 0.6], [0.75, 0.3, 0.2], [0.85, 0.85, 0.82], [0.3, 0.55, 0.35], [0.55, 0.5, 0.2]]


def straight(y, length):
    y.lane(length)
    y.fwd(length)


def aisle(y, length, model="parked_car", speed=5.0, offset=7.0):
    """An aisle between two rows of parked cars or buses standing across it."""
    y.lane(length)
    every = 6.5 if model == "parked_car" else 4.6
    size = 2.2 if model == "parked_car" else 5.5
    n = int((length - 8.0) // every)  # the rows end 8 m before the aisle does, to leave room to turn
    for k in range(n):
        for side in (-1, 1):
            x, z = y.at(every * (k + 0.5), side * (offset + size))
            y.obstacle(model, x, z, yaw=y.yaw + 90, color=CAR_COLOURS[(k * 2 + (side > 0)) % len(CAR_COLOURS)])
    y.fwd(length, speed=speed)


def turn(y, angle, radius=17.0, speed=5.0):
    """A bend, marked with cones on its outside."""
    for _ in range(3):
        y.arc(angle / 3, radius, speed=speed)
        x, z = y.at(0.0, 6.5 * (-1 if angle > 0 else 1))
        y.cone(x, z)


def slalom(y, pairs=2, model="rock", speed=5.0):
    """Weaves between boulders (or trees) set alternately into the way."""
    for _ in range(pairs):
        for sign in (-1, 1):
            y.arc(sign * 25, 22, speed=speed)
            x, z = y.at(4.0, -sign * (5.5 if model == "rock" else 7.0))
            y.obstacle(model, x, z, size=[2.2, 1.8, 2.2] if model == "rock" else None)
            y.arc(-sign * 25, 22, speed=speed)


def chicane(y, speed=5.0):
    """An S-bend between barriers."""
    y.barrier_line(15, -6.5, ahead=0); y.barrier_line(15, 6.5, ahead=0)
    y.fwd(15, speed=speed)
    y.arc(-40, 20, speed=speed); y.arc(40, 20, speed=speed)
    y.barrier_line(12, -6.5, ahead=0); y.barrier_line(12, 6.5, ahead=0)
    y.fwd(12, speed=speed)


def gate(y, width=7.0):
    """A checkpoint gate halfway along 20 m of lane."""
    y.lane(20)
    y.fwd(10)
    y.gate(width, ahead=0)
    y.fwd(10)


def guarded(y, width=4.0, side=1):
    """A guarded bay on the way, with a bus in the bay `side` of it (1: to the right)."""
    y.lane(44)
    y.fwd(10)
    y.bay("parking_zone", 12, width=width, neighbours=[(side, BUS)], neighbour_gap=width + 0.7,
          pauses=[{"at": 1, "seconds": 1}])
    y.fwd(12)
    y.fwd(22)


def rise(y, height=2.5, top=30.0):
    """Up a ramp, across a terrace and down again."""
    run = height * 13
    y.ramp(run, height)
    x0, z0 = y.at(0.0)
    x1, z1 = y.at(top)
    f = fwd_of(y.yaw)
    # the terrace is axis-aligned, so it is only laid where the way runs along an axis
    lo_x, hi_x = min(x0, x1), max(x0, x1)
    lo_z, hi_z = min(z0, z1), max(z0, z1)
    if abs(f[0]) > 0.99:
        y.ground(lo_x - 0.3, hi_x + 0.3, z0 - 7, z0 + 7, top=y.y, name="Terrace")
    else:
        y.ground(x0 - 7, x0 + 7, lo_z - 0.3, hi_z + 0.3, top=y.y, name="Terrace")
    y.fwd(top)
    y.ramp(run, -height)


def reverse_bay(y, kind="finish_stop", side=-1, width=4.0, gap=5.2, row=(BUS, BUS), pauses=None):
    """A bay opening onto the lane `side` of it (-1 left), between parked buses, which the bus drives
    past and backs into; `row` is what stands left and right of it ("bus", "car" or None). The lane
    ends in a wall beyond the gate where the bay's stage starts. The turtle ends in the bay."""
    past = 20.0  # from the bay's mouth to the gate
    mouth = 10.0  # from the lane's centre line to the bay's mouth
    y.lane(30 + past + 12, width=18)
    length = 15.0
    back_off = mouth + length / 2  # lane centre to the bay's centre
    y.fwd(10)
    r = right_of(y.yaw)
    f = fwd_of(y.yaw)
    ahead = 12.0
    cx = y.x + f[0] * ahead + r[0] * side * back_off
    cz = y.z + f[1] * ahead + r[1] * side * back_off
    yaw = (y.yaw + (90 if side < 0 else -90)) % 360  # its mouth towards the lane
    o = {"kind": kind, "name": y.uname("Bay" if kind == "finish_stop" else "GuardedBay"),
         "position": [r2(cx), r2(y.y), r2(cz)], "yaw": r2(yaw)}
    if width != 4.2:
        o["size"] = [width, 4, length]
    y.objects.append(o)
    br = right_of(yaw)
    bf = fwd_of(yaw)
    for k, what in zip((-1, 1), row):
        if what:
            model = "parked_bus" if what == BUS else "parked_car"
            y.obstacle(model, cx + br[0] * gap * k, cz + br[1] * gap * k, yaw=yaw,
                       color=CAR_COLOURS[(len(y.objects) + k) % len(CAR_COLOURS)])
    # the wall behind the row
    wx, wz = cx - bf[0] * (length / 2 + 1.5), cz - bf[1] * (length / 2 + 1.5)
    y.obstacle("wall", wx, wz, yaw=yaw, size=[r2(width + 4 * gap), 1.2, 0.5])
    y.fwd(ahead + past, speed=4)
    y.checkpoints.append({"position": [r2(y.x), r2(y.y + 2.5), r2(y.z)], "yaw": y.yaw, "size": [14, 5, 3]})
    # the end of the lane, well clear of the swing
    y.wall_across(16, 24)
    if kind == "parking_zone":
        o["checkpoint"] = len(y.checkpoints)
        o["guardPauses"] = pauses or [{"at": 1, "seconds": 1}]
        y.checkpoints.append({"position": [r2(cx), r2(y.y + 2), r2(cz)], "yaw": yaw, "size": [6, 4, 4],
                              "checkpointOnCollision": False})
    y.x, y.z, y.yaw = cx, cz, yaw
    y.point()


def course(level, pieces, start_y=0.0):
    """A Yard for the course before `level`'s opening, built from `pieces` (callables on a Yard) and
    ending in 30 m of lane; a level that starts `start_y` metres up is reached by a ramp."""
    c = Yard(level.name, "", 0, 1.0, material=level.material)
    c.count = level.count
    for piece in pieces:
        piece(c)
    if start_y > 0:
        c.ramp(start_y * 13, start_y)
    straight(c, 30)
    if start_y > 0:
        # from the ramp's top to the level's own ledge, as wide as the lane's verges
        x0, z0 = c.at(-30)
        if abs(fwd_of(c.yaw)[0]) > 0.99:
            c.ground(min(x0, c.x) - 0.3, max(x0, c.x) + 0.3, z0 - 7, z0 + 7, top=start_y, name="Landing")
        else:
            c.ground(x0 - 7, x0 + 7, min(z0, c.z) - 0.3, max(z0, c.z) + 0.3, top=start_y, name="Landing")
    return c


def distance_to_obstacle(px, pz, o):
    """Metres from the point (px, pz) to the footprint of the obstacle or cone `o`."""
    sx, _, sz = o.get("size") or MODEL_SIZES[o.get("model", "cone")]
    yaw = math.radians(o.get("yaw", 0.0))
    dx, dz = px - o["position"][0], pz - o["position"][2]
    # into the box's frame: its local +X is right_of(yaw), +Z fwd_of(yaw)
    lx = dx * math.cos(yaw) - dz * math.sin(yaw)
    lz = dx * math.sin(yaw) + dz * math.cos(yaw)
    ex = max(abs(lx) - sx / 2, 0.0)
    ez = max(abs(lz) - sz / 2, 0.0)
    return math.hypot(ex, ez)


def crowded(level, clearance=1.5):
    """(name, metres) of each obstacle nearer the route than `clearance` metres; the stretches the
    bus drives backwards into a bay are left out."""
    pts = []
    route = [p["position"] for p in level["route"]]
    prev = None
    for a, b in zip(route, route[1:]):
        d = (b[0] - a[0], b[2] - a[2])
        backing = prev is not None and d[0] * prev[0] + d[1] * prev[1] < 0
        prev = d
        if backing:
            continue  # the way back into a bay is planned as the bus backs
        n = max(1, int(math.dist((a[0], a[2]), (b[0], b[2])) / 0.5))
        for i in range(n):
            t = i / n
            pts.append((a[0] + (b[0] - a[0]) * t, a[2] + (b[2] - a[2]) * t))
    pts.append((route[-1][0], route[-1][2]))
    bad = []
    for o in level["objects"]:
        if o["kind"] not in ("obstacle", "cone"):
            continue
        d = min(distance_to_obstacle(px, pz, o) for px, pz in pts)
        if d < clearance:
            bad.append((o["name"], round(d, 2)))
    return bad
