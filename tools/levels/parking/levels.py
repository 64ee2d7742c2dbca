"""Writes the forty parking levels, content/levels/parking.json.

    python3 tools/levels/parking/levels.py content/levels/parking.json

The levels run from one open bay to tight bays on slopes between obstacles. Each level's own part
(its "opening") is laid out below with a `Yard`'s turtle; from level 2 on, a course of `sections`
is put before the opening, long enough that the autopilot spends about `target(n)` seconds on the
level. Countdowns come from the autopilot's times in autopilot_clock.json (see calibrate.py);
`--untimed` writes 20-minute countdowns instead, for the timing run.
"""
import argparse
import json
import math
import os
import sys

import content_json
import sections
from yard import Yard, r2

HERE = os.path.dirname(os.path.abspath(__file__))
BUS, CAR = "bus", "car"


def load(name):
    with open(os.path.join(HERE, name)) as f:
        return json.load(f)


# Seconds on the clock: the autopilot's on each level, and on each opening alone (the base of the
# course's budget); the seconds added to a level's course budget after timing runs.
AUTOPILOT_CLOCK = load("autopilot_clock.json")
OPENING_CLOCK = load("opening_clock.json")
COURSE_ADJUST = load("course_adjust.json")

# The levels whose course stops at guarded bays on the way.
GUARDED = {4, 8, 12, 16, 18, 20, 22, 25, 26, 29, 30, 32, 33, 34, 35, 36, 38, 39, 40}


def level_number(name):
    return int(name.replace("ParkingLevel", ""))


def countdown(name, untimed_minutes, earlier, untimed):
    """Minutes: the autopilot's time on the clock with room for a careful player, in steps of 15 s,
    never shorter than the countdown of an `earlier` level."""
    if untimed:
        return 20.0  # a first run, to time the autopilot
    if name not in AUTOPILOT_CLOCK:
        return untimed_minutes
    n = level_number(name)
    factor = 2.0 - 0.4 * (n - 1) / 39
    seconds = AUTOPILOT_CLOCK[name] * factor + 8
    return max(math.ceil(seconds / 15) * 15 / 60, max((l["timeToCompleteLevel"] for l in earlier), default=0))


def target(n):
    """Seconds on the clock the autopilot should take: about 13 s on level 1, growing to about
    2 min 40 s on level 40."""
    return 13.0 + 3.8 * (n - 1)


# The autopilot's seconds through each kind of piece on level n (the pieces' speeds drop with n).
ESTIMATE = {"A": lambda n: 54 / (5.5 - 1.5 * (n - 1) / 39) + 2, "B": lambda n: 46 / (5.5 - 1.5 * (n - 1) / 39) + 2,
            "T": lambda n: 27 / (5.5 - 1.5 * (n - 1) / 39) + 1, "S": lambda n: (1 + (n > 25)) * 8.0,
            "C": lambda n: 9.0, "R": lambda n: 14.0, "G": lambda n: 3.0, "P": lambda n: 13.0}

# How the objective names each kind of piece; turns and gates go unnamed.
WORDS = {"A": "the car park", "B": "the bus rows", "S": "the boulders", "C": "the barriers", "R": "the terrace",
         "P": "guarded gate", "T": None, "G": None}


def plan(n, budget):
    """(key, piece) for each piece of level `n`'s course, until their time reaches `budget` seconds;
    a piece is a callable that lays itself out on a Yard."""
    tight = (n - 1) / 39  # 0 on level 1, 1 on level 40
    speed = 5.5 - 1.5 * tight
    offset = 7.5 - 1.8 * tight
    # s is the side of the last turn: the bends alternate, and guarded bays open towards them
    menu = {
        "A": lambda y, s: sections.aisle(y, 54, "parked_car", speed, offset),
        "B": lambda y, s: sections.aisle(y, 46, "parked_bus", speed, offset),
        "T": lambda y, s: sections.turn(y, 90 * s, speed=speed),
        "S": lambda y, s: sections.slalom(y, 1 + (n > 25), "rock" if n % 2 else "tree", speed),
        "C": lambda y, s: sections.chicane(y, speed),
        "R": lambda y, s: sections.rise(y, 2.0 + 0.5 * (n % 3)),
        "G": lambda y, s: sections.gate(y, 7.0 - tight),
        "P": lambda y, s: sections.guarded(y, 4.2 - 0.5 * tight, side=s),
    }
    patterns = ["ATPSTBC", "BTSPTAG", "STAPRTB", "CTBPTSA", "ATRPTCB"]
    pattern = patterns[n % len(patterns)]
    if n not in GUARDED:
        pattern = pattern.replace("P", "G")
    if n < 12:
        pattern = pattern.replace("R", "C")

    def piece(key, side):
        return lambda y: menu[key](y, side)

    pieces, t, k, sign = [], 0.0, 0, 1 if n % 2 else -1
    while t < budget and k < 60:
        key = pattern[k % len(pattern)]
        k += 1
        if key == "T":
            sign = -sign
        t += ESTIMATE[key](n)
        pieces.append((key, piece(key, sign)))
    return pieces


def lead_in(keys):
    """The first words of the objective: what the course asks before the level's own part."""
    seen = []
    for key in keys:
        w = WORDS[key]
        if w and key != "P" and w not in seen:
            seen.append(w)
    stops = keys.count("P")
    parts = ", ".join(seen[:3])
    text = "Cross the yard" + (f" past {parts}" if parts else "")
    if stops:
        text += f", stopping at {'the guarded gate' if stops == 1 else f'all {stops} guarded gates'} on the way"
    return text + ". Then: "


def finish(y, earlier, untimed):
    """Puts the course before the opening laid out on `y`, sets its countdown and builds the level;
    warns on stderr of any obstacle standing on the way."""
    n = level_number(y.name)
    if n > 1:
        budget = target(n) - OPENING_CLOCK[y.name] + COURSE_ADJUST.get(y.name, 0.0)
        if budget > 4:
            pieces = plan(n, budget)
            y.prepend(sections.course(y, [f for _, f in pieces], start_y=y.start[1]))
            first = y.objective[0].lower() + y.objective[1:]
            y.objective = lead_in([k for k, _ in pieces]) + first
    y.minutes = countdown(y.name, y.minutes, earlier, untimed)
    level = y.build()
    for name, d in sections.crowded(level):
        print(f"{y.name}: {name} stands {d} m from the route", file=sys.stderr)
    return level


def dead_end(y, behind, width, side=0.0, neighbours=((-1, BUS),), gap=4.6, lane=12.0):
    """A walled lane that ends in a wall: the bus drives in past the bay, `behind` metres on through
    the gate near the end, and backs straight down the lane into the bay."""
    run_in = 20.0
    length = run_in + behind + 12.0
    y.lane(length, width=lane)
    y.wall_along(length, -lane / 2 - 0.3); y.wall_along(length, lane / 2 + 0.3)
    y.fwd(run_in)
    o = y.bay("finish_stop", 0.0, width=width, side=side, neighbours=neighbours, neighbour_gap=gap)
    y.fwd(behind - 8.0)
    y.fwd(8.0, speed=4)
    y.checkpoints.append({"position": [r2(y.x), r2(y.y + 2.5), r2(y.z)], "yaw": y.yaw, "size": [lane, 5, 3]})
    y.wall_across(lane + 1.0, 12.0)
    y.x, y.z = o["position"][0], o["position"][2]
    y.point()


def lay_out(add):
    """Lays out each level's opening on a Yard and hands it to `add`, level 1 first."""
    # 1: one straight run to an open bay.
    y = Yard("ParkingLevel1", "Drive ahead and stop the bus inside the green lines of the bay.", 300, 0.75)
    y.lane(40)
    y.fwd(40)
    # the first bays are wide and long, so a first-time driver fits in at once; they narrow from level 5
    y.bay("finish_stop", 22, width=5.6, length=18.0, lead_in=20.0)
    y.cone(-5, 45); y.cone(5, 45)
    y.fwd(22)
    add(y)

    # 2: a longer run, cones on both sides.
    y = Yard("ParkingLevel2", "Keep between the cones and park inside the lines at the end of the lane.", 350, 1.0)
    y.lane(70)
    y.cones_along(60, -5, every=10, ahead=5); y.cones_along(60, 5, every=10, ahead=5)
    y.fwd(70)
    y.bay("finish_stop", 22, width=5.4, length=17.5, neighbours=[(-1, BUS)], lead_in=20.0)
    y.fwd(22)
    add(y)

    # 3: the first turn: left into a side bay.
    y = Yard("ParkingLevel3", "Turn left at the cones and park in the side bay.", 400, 1.0)
    y.lane(45)
    y.fwd(45)
    y.cone(4, 50); y.cone(6, 46)
    y.arc(-90, 14)
    y.fwd(8)
    # its lead-in runs back along the straight out of the turn, so the bus comes out of it in line
    y.bay("finish_stop", 22, width=5.2, length=17.0, neighbours=[(1, BUS)], lead_in=20.0)
    y.fwd(22)
    add(y)

    # 4: the first guarded bay.
    y = Yard("ParkingLevel4", "Park within the lines at the security gate and wait for the guards' check.", 450, 1.0,
             material="grass")
    y.lane(55)
    y.cone(6, 25); y.cone(-6, 35)
    y.fwd(50)
    y.bay("parking_zone", 24, width=4.8, length=16.0, pauses=[{"at": 1, "seconds": 1.5}])
    y.fwd(24)
    add(y)

    # 5: right turn, bay between two parked buses.
    y = Yard("ParkingLevel5", "Turn right and park between the two buses.", 500, 1.25)
    y.lane(40)
    y.fwd(40)
    y.arc(90, 15)
    y.fwd(10)
    y.bay("finish_stop", 24, width=4.2, neighbours=[(-1, BUS), (1, BUS)], neighbour_gap=4.6)
    y.fwd(24)
    add(y)

    # 6: a checkpoint gate, then a bay among cars.
    y = Yard("ParkingLevel6", "Pass through the gate, then park in the free bay beside the cars.", 550, 1.25)
    y.lane(80)
    y.fwd(25)
    y.gate(7, ahead=5)
    y.fwd(45)
    y.bay("finish_stop", 24, neighbours=[(-1, CAR), (1, CAR), (2, BUS)], neighbour_gap=4.6, back="barrier")
    y.fwd(24)
    add(y)

    # 7: an S-bend between barriers.
    y = Yard("ParkingLevel7", "Follow the bend between the barriers and park at the end.", 600, 1.5)
    y.fwd(30)
    y.barrier_line(24, -6); y.barrier_line(24, 6)
    y.fwd(24)
    y.arc(-45, 20); y.arc(45, 20)
    y.fwd(20)
    y.bay("finish_stop", 24, width=4.0, neighbours=[(1, BUS)], back="barrier")
    y.fwd(24)
    add(y)

    # 8: guarded bay after a right turn, rocks at the corner.
    y = Yard("ParkingLevel8", "Round the rocks, then park at the guarded gate for the check.", 650, 1.5)
    y.lane(45)
    y.fwd(45)
    y.obstacle("rock", 12, 50); y.obstacle("rock", 17, 52, size=[3, 2.2, 3])
    y.arc(90, 16)
    y.fwd(14)
    y.bay("parking_zone", 24, width=4.0, pauses=[{"at": 1, "seconds": 1}, {"at": 3, "seconds": 1}])
    y.fwd(24)
    add(y)

    # 9: a row of parked buses; park in the only free bay.
    y = Yard("ParkingLevel9", "Find the free bay in the row of buses and park inside its lines.", 700, 1.5)
    y.lane(60)
    y.fwd(60)
    y.arc(-90, 15)
    y.fwd(10)
    y.bay("finish_stop", 24, width=4.0, neighbours=[(-2, BUS), (-1, BUS), (1, BUS), (2, BUS)], neighbour_gap=4.4,
          back="wall")
    y.fwd(24)
    add(y)

    # 10: U-turn round an island of trees, then a bay.
    y = Yard("ParkingLevel10", "Drive round the trees and park facing back towards the gate.", 750, 1.75, material="grass")
    y.lane(50)
    y.fwd(50)
    for (x, z) in [(-17, 50), (-17, 57), (-12, 54), (-22, 54), (-17, 43)]:
        y.obstacle("tree", x, z)
    y.arc(-180, 17)
    y.fwd(20)
    y.bay("finish_stop", 24, width=4.0, neighbours=[(-1, BUS), (1, CAR)])
    y.fwd(24)
    add(y)

    # 11: up a ramp onto a terrace.
    y = Yard("ParkingLevel11", "Climb the ramp and park on the terrace at the top.", 800, 1.5)
    y.lane(30)
    y.fwd(30)
    y.ramp(40, 3.2)
    y.ground(-14, 14, 70 - 0.3, 130, top=3.2, name="Terrace")
    y.fwd(10)
    y.bay("finish_stop", 24, neighbours=[(1, BUS)], back="wall")
    y.fwd(24)
    add(y)

    # 12: guarded bay between walls.
    y = Yard("ParkingLevel12", "Drive into the walled yard and park at the guarded gate.", 850, 1.75)
    y.lane(70)
    y.fwd(35)
    y.wall_along(40, -7); y.wall_along(40, 7)
    y.fwd(35)
    y.bay("parking_zone", 24, width=4.0, neighbours=[(-1, BUS)], neighbour_gap=5.0,
          pauses=[{"at": 1, "seconds": 1.5}])
    y.fwd(24)
    add(y)

    # 13: two turns through a car park.
    y = Yard("ParkingLevel13", "Cross the car park and take the free bay between the cars.", 900, 1.75, material="road")
    y.fwd(40)
    for k in range(5):
        y.obstacle("parked_car", -8, 10 + k * 6, yaw=90, color=[0.2 + 0.15 * k, 0.3, 0.6 - 0.1 * k])
        y.obstacle("parked_car", 8, 12 + k * 6, yaw=90, color=[0.7, 0.2 + 0.1 * k, 0.2])
    y.arc(90, 15)
    y.fwd(20)
    y.arc(-90, 15)
    y.fwd(10)
    y.bay("finish_stop", 24, width=3.9, neighbours=[(-1, CAR), (1, CAR)], neighbour_gap=4.2, back="barrier")
    y.fwd(24)
    add(y)

    # 14: a long lane of cones to a narrow bay.
    y = Yard("ParkingLevel14", "Weave through the cones and park in the narrow bay.", 950, 1.75)
    y.lane(100)
    y.cones_along(100, -6, every=12); y.cones_along(100, 6, every=12)
    y.fwd(100)
    y.bay("finish_stop", 24, width=3.8, neighbours=[(-1, BUS), (1, BUS)], neighbour_gap=4.2)
    y.fwd(24)
    add(y)

    # 15: rain, down a ramp into a hollow.
    y = Yard("ParkingLevel15", "The ground is wet: go down the ramp gently and park in the hollow.", 1000, 1.75, rain=True)
    y.y = 3.0
    y.start = (0.0, 3.0, 0.0, 0.0)
    y.ground(-14, 14, -14, 40, top=3.0, name="Ledge")
    y.fwd(40)
    y.ramp(40, -3.0)
    y.fwd(10)
    y.bay("finish_stop", 24, neighbours=[(-1, BUS), (1, "rock")], back="wall")
    y.fwd(24)
    add(y)

    # 16: a guarded bay after a gate and a left turn.
    y = Yard("ParkingLevel16", "Through the gate, turn left and park at the guarded bay.", 1050, 2.0)
    y.lane(50)
    y.fwd(20)
    y.gate(6, ahead=10)
    y.fwd(35)
    y.arc(-90, 16)
    y.fwd(12)
    y.bay("parking_zone", 24, width=3.9, neighbours=[(1, BUS)], neighbour_gap=4.8, pauses=[{"at": 2, "seconds": 1}])
    y.fwd(24)
    add(y)

    # 17: a terrace with trees.
    y = Yard("ParkingLevel17", "Climb to the orchard and park between the trees.", 1100, 2.0, material="grass")
    y.fwd(30)
    y.ramp(45, 4.0)
    y.ground(-20, 20, 75 - 0.3, 150, top=4.0, name="Orchard")
    y.fwd(8)
    for z in (90, 100, 110, 120):
        y.obstacle("tree", -9, z); y.obstacle("tree", 9, z)
    y.fwd(20)
    y.bay("finish_stop", 24, width=3.9, back="rock")
    y.fwd(24)
    add(y)

    # 18: two guarded bays, one after the other.
    y = Yard("ParkingLevel18", "Park at both guarded gates: the guards check the bus at each.", 1150, 2.0)
    y.lane(120)
    y.fwd(30)
    y.bay("parking_zone", 24, width=4.0)
    y.fwd(24)
    y.fwd(30)
    y.bay("parking_zone", 24, width=3.9, neighbours=[(-1, BUS)], neighbour_gap=4.6)
    y.fwd(24)
    add(y)

    # 19: a right turn onto a ramp, then a bay beside a wall.
    y = Yard("ParkingLevel19", "Turn right, climb the ramp and park beside the wall.", 1200, 2.0)
    y.lane(40)
    y.fwd(40)
    y.arc(90, 16)
    y.fwd(10)
    y.ramp(36, 3.0)
    x0, z0 = y.x, y.z
    y.ground(x0 - 2, x0 + 60, z0 - 14, z0 + 14, top=3.0, name="Terrace")
    y.fwd(8)
    y.bay("finish_stop", 24, width=3.8, neighbours=[(-1, "wall"), (1, BUS)], neighbour_gap=3.6)
    y.fwd(24)
    add(y)

    # 20: a depot yard: gate, rows of buses, a narrow bay.
    y = Yard("ParkingLevel20", "Enter the depot through the gate and park in the free bay of the far row.", 1300, 2.25,
             material="road")
    y.fwd(20)
    y.gate(6.5, ahead=5)
    y.fwd(30)
    for k in range(-3, 4):
        if k:
            y.obstacle("parked_bus", -14, 40 + k * 4.4, yaw=90, color=[0.3, 0.5, 0.8])
    y.fwd(30)
    y.arc(90, 15)
    y.fwd(10)
    y.arc(-90, 15)
    y.fwd(12)
    y.bay("finish_stop", 24, width=3.8, neighbours=[(-2, BUS), (-1, BUS), (1, BUS), (2, BUS)], neighbour_gap=4.2,
          back="wall")
    y.fwd(24)
    add(y)

    # 21: an S-curve through trees to a bay between buses.
    y = Yard("ParkingLevel21", "Follow the track through the trees and park between the buses.", 1350, 2.25,
             material="grass")
    y.fwd_lined(30, "tree", (-7.5, 7.5), every=10)
    y.arc_lined(-60, 22, "tree", (-7.5, 7.5))
    y.arc_lined(60, 22, "tree", (-7.5, 7.5))
    y.fwd(24)
    y.bay("finish_stop", 24, width=3.8, neighbours=[(-1, BUS), (1, BUS)], neighbour_gap=4.3, back="wall")
    y.fwd(24)
    add(y)

    # 22: a guarded bay on a walled terrace.
    y = Yard("ParkingLevel22", "Climb between the walls and park at the guarded gate on the terrace.", 1400, 2.25)
    y.fwd(30)
    y.wall_along(45, -7.5, ahead=-5); y.wall_along(45, 7.5, ahead=-5)
    y.ramp(36, 3.0, width=10)
    y.ground(-16, 16, 66 - 0.3, 130, top=3.0, name="Terrace")
    y.fwd(8)
    y.bay("parking_zone", 24, width=3.8, neighbours=[(-1, BUS), (1, "wall")], neighbour_gap=4.4,
          pauses=[{"at": 1, "seconds": 1.5}, {"at": 3, "seconds": 1}])
    y.fwd(24)
    add(y)

    # 23: a narrow aisle between two rows of cars.
    y = Yard("ParkingLevel23", "Creep down the aisle between the cars and park in the bay at its end.", 1450, 2.25,
             material="road")
    y.fwd(15)
    for k in range(9):
        y.obstacle("parked_car", -6.5, 20 + k * 6.5, yaw=90, color=[0.25 + 0.08 * k, 0.35, 0.55])
        y.obstacle("parked_car", 6.5, 22 + k * 6.5, yaw=90, color=[0.75, 0.3 + 0.05 * k, 0.2])
    y.fwd(80)
    y.bay("finish_stop", 24, width=3.8, neighbours=[(-1, CAR), (1, CAR)], neighbour_gap=4.0, back="wall")
    y.fwd(24)
    add(y)

    # 24: the first reversing bay.
    y = Yard("ParkingLevel24", "Drive down the walled lane to its end, then reverse into the bay you passed.", 1500, 1.5)
    dead_end(y, 30, 4.2, neighbours=[(-1, BUS)], gap=4.6, lane=12.0)
    add(y)

    # 25: rain, a gate between two guarded bays.
    y = Yard("ParkingLevel25", "In the rain, park at the first guarded gate, pass the barrier gap, then park at the second.",
             1550, 2.5, rain=True)
    y.lane(150)
    y.fwd(20)
    y.bay("parking_zone", 24, width=3.9, neighbours=[(1, BUS)], neighbour_gap=4.8)
    y.fwd(24)
    y.fwd(20)
    y.gate(6, ahead=5)
    y.fwd(30)
    y.bay("parking_zone", 24, width=3.8, neighbours=[(-1, BUS)], neighbour_gap=4.6)
    y.fwd(24)
    add(y)

    # 26: a switchback up two terraces.
    y = Yard("ParkingLevel26", "Climb the two ramps, turning back between them, and park at the top.", 1600, 2.5)
    y.fwd(25)
    y.ramp(35, 2.5, width=12)
    y.ground(-50, 12, 60 - 0.3, 110, top=2.5, name="LowerTerrace")
    y.fwd(10)
    y.arc(-180, 18)
    y.fwd(10)
    y.ramp(30, 2.5, width=12)
    x0, z0 = y.x, y.z
    y.ground(x0 - 14, x0 + 14, z0 - 60, z0 + 0.3, top=5.0, name="UpperTerrace")
    y.fwd(10)
    y.bay("finish_stop", 24, width=3.9, neighbours=[(1, BUS)], back="rock")
    y.fwd(24)
    add(y)

    # 27: a slalom through boulders.
    y = Yard("ParkingLevel27", "Thread the bus between the boulders and park in the narrow bay.", 1650, 2.5)
    y.fwd_lined(20, "rock", (-6.5, 6.5), every=10, size=[2.5, 2.0, 2.5])
    y.arc_lined(-30, 25, "rock", (-6.0, 6.0), pieces=2, size=[2.5, 2.0, 2.5])
    y.arc_lined(60, 25, "rock", (-6.0, 6.0), pieces=3, size=[2.5, 2.0, 2.5])
    y.arc_lined(-30, 25, "rock", (-6.0, 6.0), pieces=2, size=[2.5, 2.0, 2.5])
    y.fwd(22)
    y.bay("finish_stop", 24, width=3.7, neighbours=[(-1, "rock"), (1, BUS)], neighbour_gap=4.2)
    y.fwd(24)
    add(y)

    # 28: reversing between buses, the bay a little to one side.
    y = Yard("ParkingLevel28", "Drive to the end of the lane, then back between the two buses: the bay is a little to the right.",
             1700, 1.75, material="road")
    dead_end(y, 36, 3.9, side=1.2, neighbours=[(-1, BUS), (1, BUS)], gap=4.4, lane=14.0)
    add(y)

    # 29: a depot of three rows.
    y = Yard("ParkingLevel29", "Through the depot gate, past the rows, into the free bay of the last row.", 1750, 2.5,
             material="road")
    y.fwd(20)
    y.gate(6, ahead=5)
    y.fwd(20)
    for k in range(6):
        y.obstacle("parked_bus", -16, 45 + k * 4.3, yaw=90, color=[0.3, 0.5, 0.8])
        y.obstacle("parked_bus", 16, 45 + k * 4.3, yaw=90, color=[0.8, 0.5, 0.2])
    y.fwd(60)
    y.arc(90, 16)
    y.fwd(8)
    y.arc(-90, 16)
    y.fwd(10)
    y.bay("finish_stop", 24, width=3.7, neighbours=[(-2, BUS), (-1, BUS), (1, BUS), (2, BUS)], neighbour_gap=4.1,
          back="wall")
    y.fwd(24)
    add(y)

    # 30: the first long course.
    y = Yard("ParkingLevel30", "Pass the gate, turn left, climb to the guarded gate, then park in the bay beyond it.",
             1800, 3.0)
    y.lane(60)
    y.fwd(15)
    y.gate(7, ahead=5)
    y.fwd(40)
    y.arc(-90, 18)
    y.fwd(10)
    y.ramp(36, 3.0)
    x0, z0 = y.x, y.z
    y.ground(x0 - 120, x0 + 2, z0 - 14, z0 + 14, top=3.0, name="Terrace")
    y.fwd(8)
    y.bay("parking_zone", 24, width=3.8, neighbours=[(1, BUS)], neighbour_gap=4.6)
    y.fwd(24)
    y.fwd(20)
    y.bay("finish_stop", 24, width=3.7, neighbours=[(-1, BUS), (1, BUS)], neighbour_gap=4.2, back="wall")
    y.fwd(24)
    add(y)

    # 31: a walled corridor with a dog-leg.
    y = Yard("ParkingLevel31", "Drive down the walled corridor, round its dog-leg, and park at the end.", 1850, 2.5)
    y.fwd(10)
    y.wall_along(80, -5, ahead=0); y.wall_along(80, 5, ahead=0)
    y.fwd(80)
    y.arc(45, 24)
    y.arc(-45, 24)
    y.fwd(10)
    y.wall_along(50, -5, ahead=0); y.wall_along(50, 5, ahead=0)
    y.bay("finish_stop", 30, width=3.7, back="wall")
    y.fwd(30)
    add(y)

    # 32: rain, down among rocks to a guarded bay.
    y = Yard("ParkingLevel32", "Rain on the slope: go down carefully and park at the guarded gate among the rocks.",
             1900, 2.75, rain=True)
    y.y = 4.0
    y.start = (0.0, 4.0, 0.0, 0.0)
    y.ground(-14, 14, -14, 35, top=4.0, name="Ledge")
    y.fwd(35)
    y.ramp(50, -4.0, width=12)
    y.fwd(10)
    for (x, z) in [(-9, 95), (9, 100), (-10, 112), (10, 118)]:
        y.obstacle("rock", x, z)
    y.bay("parking_zone", 28, width=3.8, neighbours=[(-1, "rock"), (1, BUS)], neighbour_gap=4.4)
    y.fwd(28)
    add(y)

    # 33: reversing round into a guarded bay.
    y = Yard("ParkingLevel33", "Drive past the guarded bay on your right, then swing and reverse into it for the check.",
             1950, 2.0)
    y.fwd(20)
    sections.reverse_bay(y, kind="parking_zone", side=1, width=3.9, gap=5.2, row=(BUS, None),
                         pauses=[{"at": 1, "seconds": 1.5}])
    add(y)

    # 34: three guarded gates in a row.
    y = Yard("ParkingLevel34", "Three guarded gates: park at each and wait for the guards.", 2000, 3.0)
    y.lane(280)
    for k in range(3):
        y.fwd(45)
        y.bay("parking_zone", 24, width=3.8 - 0.05 * k, neighbours=[((-1) ** k, BUS)], neighbour_gap=4.5)
        y.fwd(24)
    add(y)

    # 35: terraces with trees and parked cars.
    y = Yard("ParkingLevel35", "Climb past the orchard and park in the tight bay between the cars.", 2050, 3.0,
             material="grass")
    y.fwd(20)
    y.ramp(30, 2.5)
    y.ground(-30, 30, 50 - 0.3, 200, top=2.5, name="Orchard")
    y.fwd(10)
    for z in (62, 74, 86):
        y.obstacle("tree", -10, z); y.obstacle("tree", 10, z)
    y.fwd(30)
    y.arc(90, 18)
    y.arc(-90, 18)
    y.fwd(8)
    y.bay("finish_stop", 24, width=3.6, neighbours=[(-1, CAR), (1, CAR), (2, CAR)], neighbour_gap=3.8, back="wall")
    y.fwd(24)
    add(y)

    # 36: two gates and an S-bend between barriers to a bay among buses.
    y = Yard("ParkingLevel36", "Through the gates and the S-bend, past the tight bay between the buses on your right, then back into it.", 2100, 3.0)
    y.fwd(20)
    y.gate(6, ahead=5)
    y.fwd(50)
    y.arc(-45, 22); y.arc(45, 22)
    y.fwd(10)
    y.gate(7, ahead=5)
    y.barrier_line(30, -6.5, ahead=10); y.barrier_line(30, 6.5, ahead=10)
    y.fwd(40)
    y.gate(6, ahead=10)
    y.fwd(50)
    y.gate(7, ahead=5)
    y.fwd(10)
    y.arc(45, 22); y.arc(-45, 22)
    y.fwd(10)
    sections.reverse_bay(y, side=1, width=3.8, gap=5.0, row=(BUS, BUS))
    add(y)

    # 37: in the rain, past the row of buses, then round and back into the free bay.
    y = Yard("ParkingLevel37", "In the rain: drive past the free bay between the buses on your left, then swing and back into it.",
             2150, 2.25, rain=True)
    y.fwd(20)
    sections.reverse_bay(y, side=-1, width=3.8, gap=5.0, row=(BUS, BUS))
    add(y)

    # 38: rain, two ramps, a guarded gate and a tight bay.
    y = Yard("ParkingLevel38", "Rain again: climb both ramps, park at the guarded gate, then in the tight bay.", 2200, 3.25,
             rain=True)
    y.fwd(20)
    y.ramp(30, 2.0)
    y.ground(-14, 14, 50 - 0.3, 100, top=2.0, name="FirstTerrace")
    y.fwd(10)
    y.bay("parking_zone", 24, width=3.8, neighbours=[(1, BUS)], neighbour_gap=4.6)
    y.fwd(24)
    y.ramp(30, 2.0)
    y.ground(-90, 14, y.z - 0.3, y.z + 70, top=4.0, name="SecondTerrace")
    y.fwd(10)
    y.arc(-90, 18)
    y.fwd(10)
    y.bay("finish_stop", 24, width=3.6, neighbours=[(-1, BUS), (1, CAR)], neighbour_gap=4.0, back="rock")
    y.fwd(24)
    add(y)

    # 39: the quarry.
    y = Yard("ParkingLevel39", "In the quarry: over the rise between the boulders, park at the guarded gate, then in the bay by the rock face.",
             2250, 3.25)
    y.fwd(20)
    for (x, z) in [(-8, 15), (8, 25), (-9, 40), (9, 50)]:
        y.obstacle("rock", x, z, size=[3, 2.4, 3])
    y.ramp(30, 2.5)
    y.ground(-14, 14, 50 - 0.3, 70.3, top=2.5, name="Rise")
    y.fwd(20)
    y.ramp(30, -2.5)
    y.fwd(10)
    y.bay("parking_zone", 24, width=3.8, neighbours=[(-1, "rock"), (1, "rock")], neighbour_gap=4.6)
    y.fwd(24)
    y.arc(90, 18)
    y.fwd(12)
    y.bay("finish_stop", 24, width=3.6, neighbours=[(-1, BUS)], neighbour_gap=4.0, back="wall")
    y.fwd(24)
    add(y)

    # 40: the grand depot.
    y = Yard("ParkingLevel40", "The whole depot: the gate, the bends, two guarded gates up on the terrace, down again, "
             "through the last gate, past the last free bay and back into it.", 2500, 3.5, material="road")
    y.fwd(15)
    y.gate(6, ahead=5)
    y.fwd(40)
    y.arc(-45, 22); y.arc(45, 22)
    y.fwd(10)
    y.gate(7, ahead=5)
    y.barrier_line(30, -6.5, ahead=10); y.barrier_line(30, 6.5, ahead=10)
    y.fwd(40)
    y.gate(7, ahead=5)
    y.fwd(15)
    y.ramp(36, 3.0, material="dirt")
    x0, z0 = y.x, y.z
    y.fwd(8)
    y.bay("parking_zone", 24, width=3.8, neighbours=[(-1, BUS), (1, BUS)], neighbour_gap=4.6)
    y.fwd(24)
    y.fwd(25)
    y.bay("parking_zone", 24, width=3.7, neighbours=[(-1, "rock"), (1, BUS)], neighbour_gap=4.5)
    y.fwd(24)
    y.fwd(10)
    y.ground(x0 - 14, x0 + 14, z0 - 0.3, y.z + 0.3, top=3.0, name="Terrace")
    y.ramp(36, -3.0, material="dirt")
    y.fwd(10)
    y.gate(7, ahead=5)
    y.fwd(20)
    y.arc(90, 18)
    y.fwd(40)
    y.gate(7, ahead=10)
    y.fwd(35)
    y.arc(-90, 18)
    y.fwd(10)
    sections.reverse_bay(y, side=-1, width=3.8, gap=5.0, row=(BUS, BUS))
    add(y)

def main():
    parser = argparse.ArgumentParser(description="Writes the parking levels' content file.")
    parser.add_argument("out", help="the file to write, content/levels/parking.json to ship it")
    parser.add_argument("--untimed", action="store_true",
                        help="20-minute countdowns, for timing the autopilot with the level prover")
    args = parser.parse_args()
    levels = []
    lay_out(lambda y: levels.append(finish(y, levels, args.untimed)))
    with open(args.out, "w") as f:
        f.write(content_json.layout({"$schema": "../schema/level.schema.json", "levels": levels}) + "\n")


if __name__ == "__main__":
    main()
