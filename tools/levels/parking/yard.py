"""One parking level laid out by a turtle.

A `Yard` drives the level's route from its start point, heading +Z, and places bays, obstacles,
gates and ground along the way; `build()` writes the level as the content file's JSON object.
Distances are metres, angles degrees, yaw 0 faces +Z and a positive turn is to the right.
"""
import json
import math

# The size (x, height, z) of each obstacle model when a level does not give one.
MODEL_SIZES = {"barrier": [3, 1, 0.6], "wall": [10, 2, 0.5], "rock": [2.5, 1.8, 2.5], "tree": [3.5, 7, 3.5],
               "parked_car": [1.9, 1.5, 4.4], "parked_bus": [2.5, 3.2, 11], "cone": [0.5, 0.8, 0.5]}

NEIGHBOUR_COLOURS = [[0.85, 0.85, 0.82], [0.3, 0.55, 0.8], [0.8, 0.3, 0.25], [0.35, 0.6, 0.35]]


def r2(v):
    """Rounds to the centimetre, as the content file keeps positions."""
    return round(v, 2)


def fwd_of(yaw):
    return (math.sin(math.radians(yaw)), math.cos(math.radians(yaw)))


def right_of(yaw):
    # +X is right when facing +Z
    f = fwd_of(yaw)
    return (f[1], -f[0])



class Yard:
    def __init__(self, name, objective, reward, minutes, material="dirt", rain=False):
        """`minutes` is the countdown used until the level has been timed with the autopilot."""
        self.name = name
        self.objective = objective
        self.reward = reward
        self.minutes = minutes
        self.material = material
        self.rain = rain
        self.objects = []
        self.checkpoints = []
        self.route = []
        self.x, self.z, self.y, self.yaw = 0.0, 0.0, 0.0, 0.0
        self.start = (0.0, 0.0, 0.0, 0.0)  # x, y, z, yaw
        self.count = {}
        self.point()

    # --- naming
    def uname(self, base):
        """`base` for the first object of its kind, then `base2`, `base3`, ..."""
        n = self.count.get(base, 0)
        self.count[base] = n + 1
        return base if n == 0 else f"{base}{n + 1}"

    # --- the route
    def point(self, speed=None):
        """Adds the turtle's place to the route (`speed` in m/s for the autopilot, if given)."""
        p = {"position": [r2(self.x), r2(self.y), r2(self.z)]}
        if speed:
            p["speed"] = speed
        if self.route and self.route[-1]["position"] == p["position"]:
            return
        self.route.append(p)

    def at(self, ahead=0.0, side=0.0):
        """The (x, z) `ahead` metres on and `side` metres to the right of the turtle."""
        f, r = fwd_of(self.yaw), right_of(self.yaw)
        return (self.x + f[0] * ahead + r[0] * side, self.z + f[1] * ahead + r[1] * side)

    def fwd(self, d, step=10.0, speed=None, rise=0.0):
        """Drives `d` metres straight on, climbing `rise`, with a route point every `step` metres or less."""
        n = max(1, int(math.ceil(abs(d) / step)))
        f = fwd_of(self.yaw)
        y0 = self.y
        for i in range(1, n + 1):
            t = i / n
            self.x += f[0] * d / n
            self.z += f[1] * d / n
            self.y = y0 + rise * t
            self.point(speed)

    def arc(self, angle, radius, speed=None):
        """Turns `angle` degrees (positive: right) on a circle of `radius` metres."""
        steps = max(2, int(abs(angle) / 15))
        r = right_of(self.yaw)
        side = 1 if angle > 0 else -1
        cx, cz = self.x + r[0] * radius * side, self.z + r[1] * radius * side
        a0 = math.atan2(self.x - cx, self.z - cz)
        for i in range(1, steps + 1):
            a = a0 + math.radians(angle) * i / steps
            self.x = cx + radius * math.sin(a)
            self.z = cz + radius * math.cos(a)
            self.point(speed)
        self.yaw = (self.yaw + angle) % 360

    def beside(self, model, side, **kw):
        """An obstacle `side` metres to the right of where the turtle is now."""
        x, z = self.at(0.0, side)
        return self.obstacle(model, x, z, **kw)

    def fwd_lined(self, d, model, sides, every=10.0, **kw):
        """Drives `d` metres, putting an obstacle on each of `sides` every `every` metres."""
        done = 0.0
        while done < d - 1e-6:
            step = min(every, d - done)
            self.fwd(step)
            done += step
            for side in sides:
                self.beside(model, side, **kw)

    def arc_lined(self, angle, radius, model, sides, pieces=3, **kw):
        """Turns `angle` in `pieces` steps, putting an obstacle on each of `sides` after each step."""
        for _ in range(pieces):
            self.arc(angle / pieces, radius)
            for side in sides:
                self.beside(model, side, **kw)

    # --- ground
    def ground(self, x0, x1, z0, z1, top=0.0, name=None):
        """An axis-aligned block of ground whose top face is at height `top`."""
        # raised ground shows as packed earth beside an asphalt yard, so its edge reads at a glance
        m = "dirt" if self.material == "road" and top > 0 else self.material
        self.objects.append({"kind": "terrain", "name": self.uname(name or "Ground"), "material": m,
                             "position": [r2((x0 + x1) / 2), r2(top - 0.5), r2((z0 + z1) / 2)],
                             "size": [r2(x1 - x0), 1, r2(z1 - z0)]})

    def lane(self, length, width=8.0):
        """A road strip from here along the heading, 2 cm above the yard."""
        cx, cz = self.at(length / 2)
        self.objects.append({"kind": "terrain", "name": self.uname("Lane"), "material": "road",
                             "position": [r2(cx), r2(self.y + 0.02 - 0.5), r2(cz)], "yaw": self.yaw % 180,
                             "size": [width, 1, r2(length)]})

    def ramp(self, run, rise, width=12.0, material="dirt"):
        """A ramp from here along the heading, climbing `rise` over `run`; the turtle ends at its top."""
        pitch = math.degrees(math.atan2(rise, run))
        length = math.hypot(run, rise)
        t = 0.6
        mx, mz = self.at(run / 2)
        my = self.y + rise / 2
        # the box's centre lies half its thickness below the middle of its top face
        n = math.cos(math.radians(pitch))
        s = math.sin(math.radians(pitch))
        f = fwd_of(self.yaw)
        cx, cz = mx + f[0] * s * t / 2, mz + f[1] * s * t / 2
        cy = my - n * t / 2
        self.objects.append({"kind": "terrain", "name": self.uname("Ramp"), "material": material, "shape": "ramp",
                             "position": [r2(cx), r2(cy), r2(cz)], "yaw": self.yaw, "pitch": r2(pitch),
                             "size": [width, t, r2(length + 0.3)]})
        self.fwd(run, step=8.0, rise=rise)

    # --- things
    def obstacle(self, model, x, z, yaw=0.0, size=None, color=None):
        """An obstacle standing on the ground at the turtle's height."""
        s = size or MODEL_SIZES[model]
        o = {"kind": "obstacle", "name": self.uname("".join(w.title() for w in model.split("_"))),
             "model": model, "position": [r2(x), r2(self.y + s[1] / 2), r2(z)]}
        if yaw:
            o["yaw"] = r2(yaw)
        if size:
            o["size"] = size
        if color:
            o["color"] = color
        self.objects.append(o)
        return o

    def cone(self, x, z):
        self.objects.append({"kind": "cone", "name": self.uname("Cone"), "position": [r2(x), r2(self.y + 0.4), r2(z)]})

    def cones_along(self, length, side, every=6.0, ahead=0.0):
        """Cones every `every` metres along the heading, `side` metres to the right."""
        n = int(length // every) + 1
        for i in range(n):
            x, z = self.at(ahead + i * every, side)
            self.cone(x, z)

    def barrier_line(self, length, side, ahead=0.0):
        """Barriers end to end along the heading, `side` metres to the right."""
        n = max(1, int(round(length / 3.0)))
        for i in range(n):
            x, z = self.at(ahead + 1.5 + i * 3.0, side)
            self.obstacle("barrier", x, z, yaw=self.yaw + 90)

    def wall_along(self, length, side, ahead=0.0):
        """A 2 m wall along the heading, `side` metres to the right."""
        x, z = self.at(ahead + length / 2, side)
        self.obstacle("wall", x, z, yaw=self.yaw + 90, size=[r2(length), 2.0, 0.5])

    def wall_across(self, width, ahead):
        """A 2 m wall across the way, `ahead` metres on."""
        x, z = self.at(ahead)
        self.obstacle("wall", x, z, yaw=self.yaw, size=[r2(width), 2.0, 0.5])

    def gate(self, width=6.0, ahead=0.0):
        """Barriers either side of a gap of `width` across the way, with a checkpoint in the gap."""
        for side in (-1, 1):
            x, z = self.at(ahead, side * (width / 2 + 1.5))
            self.obstacle("barrier", x, z, yaw=self.yaw)
        x, z = self.at(ahead)
        self.checkpoints.append({"position": [r2(x), r2(self.y + 2.5), r2(z)], "yaw": self.yaw,
                                 "size": [r2(width), 5, 3]})

    # --- bays
    def bay(self, kind, ahead, width=4.2, length=15.0, side=0.0, pauses=None, neighbours=(), neighbour_gap=None,
            back=None, lead_in=0.0):
        """A bay facing the heading, its centre `ahead` metres on and `side` metres to the right.

        `kind` is "finish_stop" or "parking_zone" (a guarded bay, with its checkpoint and the guards'
        `pauses`). `neighbours` are (k, what) pairs: the k-th bay to the right (negative: to the left),
        `neighbour_gap` metres apart, is taken by "bus", "car", a "wall" along the bay's side or the
        obstacle model `what`. `back` is the obstacle model closing the bay's far end. A finish stop's
        `lead_in` paints that many metres of arrows along its centre line before it, on straight
        ground only."""
        cx, cz = self.at(ahead, side)
        yaw = self.yaw % 360
        o = {"kind": kind, "name": self.uname("Bay" if kind == "finish_stop" else "GuardedBay"),
             "position": [r2(cx), r2(self.y), r2(cz)]}
        if yaw:
            o["yaw"] = r2(yaw)
        if [width, length] != [4.2, 15.0]:
            o["size"] = [width, 4, length]
        if lead_in:
            o["leadIn"] = lead_in
        if kind == "parking_zone":
            o["checkpoint"] = len(self.checkpoints)
            o["guardPauses"] = pauses or [{"at": 1, "seconds": 1}]
            self.checkpoints.append({"position": [r2(cx), r2(self.y + 2), r2(cz)], "yaw": yaw,
                                     "size": [6, 4, 4], "checkpointOnCollision": False})
        self.objects.append(o)
        # the bays beside it, taken by parked buses or cars
        gap = neighbour_gap if neighbour_gap is not None else width
        r = right_of(yaw)
        for k, what in neighbours:
            if not what:
                continue
            nx, nz = cx + r[0] * gap * k, cz + r[1] * gap * k
            col = NEIGHBOUR_COLOURS[(len(self.objects) + k) % len(NEIGHBOUR_COLOURS)]
            if what == "bus":
                self.obstacle("parked_bus", nx, nz, yaw=yaw, color=col)
            elif what == "car":
                self.obstacle("parked_car", nx, nz, yaw=yaw, color=col)
            elif what == "wall":
                # a wall along the bay's side, a little beyond its line
                wx, wz = cx + r[0] * (width / 2 + 1.0) * k, cz + r[1] * (width / 2 + 1.0) * k
                self.obstacle("wall", wx, wz, yaw=yaw + 90, size=[r2(length), 2, 0.5])
            else:
                self.obstacle(what, nx, nz, yaw=yaw)
        if back:
            f = fwd_of(yaw)
            d = length / 2 + (3.5 if kind == "parking_zone" else 1.4)
            bx, bz = cx + f[0] * d, cz + f[1] * d
            size = None
            if back in ("wall", "barrier"):
                size = [r2(width + 2 * gap if neighbours else width + 2), 1.2 if back == "wall" else 1, 0.5]
            self.obstacle(back, bx, bz, yaw=yaw, size=size)
        return o

    # --- a course driven before the level's own opening
    def prepend(self, course):
        """Puts the Yard `course` (built from the origin, heading +Z, sharing this yard's name counts)
        before this level: the course is turned and moved so that it ends where this level starts."""
        ex, ez, eyaw = course.x, course.z, course.yaw
        sx, sy, sz, syaw = self.start
        turn = (syaw - eyaw) % 360
        c, s = math.cos(math.radians(turn)), math.sin(math.radians(turn))

        def move(x, z):
            dx, dz = x - ex, z - ez
            # yaw turns +Z towards +X: a point ahead (0, d) goes to (d·sin, d·cos)
            return (sx + dx * c + dz * s, sz - dx * s + dz * c)

        def place(o):
            o = json.loads(json.dumps(o))
            x, z = move(o["position"][0], o["position"][2])
            o["position"][0], o["position"][2] = r2(x), r2(z)
            if "yaw" in o or turn:
                o["yaw"] = r2((o.get("yaw", 0.0) + turn) % 360)
            return o

        shift = len(course.checkpoints)
        for o in self.objects:
            if "checkpoint" in o:
                o["checkpoint"] += shift
        self.objects = [place(o) for o in course.objects] + self.objects
        self.checkpoints = [place(cp) for cp in course.checkpoints] + self.checkpoints
        route = []
        for p in course.route:
            q = json.loads(json.dumps(p))
            x, z = move(p["position"][0], p["position"][2])
            q["position"] = [r2(x), p["position"][1], r2(z)]
            route.append(q)
        self.route = route + [p for p in self.route if p["position"] != route[-1]["position"]]
        bx, by, bz, _ = course.start
        x, z = move(bx, bz)
        self.start = (r2(x), by, r2(z), r2((course.start[3] + turn) % 360))

    # --- writing
    def build(self, margin=25.0):
        """The level's JSON object: a flat yard reaching `margin` metres beyond everything on it, the
        start point, the objects, a fall zone below, the checkpoints and the route."""
        xs = [p["position"][0] for p in self.route]
        zs = [p["position"][2] for p in self.route]
        for o in self.objects:
            if o["kind"] in ("obstacle", "cone", "finish_stop", "parking_zone"):
                xs.append(o["position"][0])
                zs.append(o["position"][2])
        x0, x1 = min(xs) - margin, max(xs) + margin
        z0, z1 = min(zs) - margin, max(zs) + margin
        sx, sy, sz, syaw = self.start
        objects = [{"kind": "terrain", "name": "Yard", "material": self.material,
                    "position": [r2((x0 + x1) / 2), -0.5, r2((z0 + z1) / 2)], "size": [r2(x1 - x0), 1, r2(z1 - z0)]},
                   {"kind": "start_point", "name": "StartPoint", "position": [sx, r2(sy + 0.05), sz]}]
        objects += self.objects
        objects.append({"kind": "fall_zone", "name": "FallZone", "position": [r2((x0 + x1) / 2), -15, r2((z0 + z1) / 2)],
                        "size": [r2(x1 - x0 + 200), 2, r2(z1 - z0 + 200)]})
        level = {"name": self.name}
        if self.rain:
            level["isRainLevel"] = True
        level.update({"timeToStartLevel": 3, "timeToCompleteLevel": self.minutes, "LevelReward": self.reward,
                      "objectiveText": self.objective,
                      "start": {"position": [sx, r2(sy + 0.6), sz]}})
        if syaw:
            level["start"]["yaw"] = syaw
        level["objects"] = objects
        if self.checkpoints:
            level["checkpoints"] = self.checkpoints
        finish = [o["name"] for o in self.objects if o["kind"] == "finish_stop"]
        if finish and self.checkpoints:
            level["finalPoint"] = finish[-1]  # shown once the gates and guarded bays before it are passed
        level["route"] = self.route
        return level
