"""Writes the twenty career levels, content/levels/career.json.

    python3 tools/levels/career/career.py content/levels/career.json

Each level is a road laid out below with a `Level` (level_builder.py): straights, bends, ramps,
stops, bays and hazards in the order the bus meets them, with its own valley floor and scenery.
Countdowns come from the autopilot's times in autopilot_clock.json (see calibrate.py);
`--untimed` writes 10-minute countdowns instead, for the timing run.
"""
import argparse
import json
import math
import os

import content_json
from fall_checks import fall_faults
from level_builder import VERGE_DROP, Level

HERE = os.path.dirname(os.path.abspath(__file__))

with open(os.path.join(HERE, "autopilot_clock.json")) as clock_file:
    AUTOPILOT_CLOCK = json.load(clock_file)  # seconds on the clock the autopilot takes on each level

UNTIMED_MINUTES = 10
# The first level, played with the tutorial's notes over the road, leaves half its time spare.
FIXED_MINUTES = {"ValleyRoad": 1.5}


def countdown(name, untimed):
    """Minutes: the autopilot's time on the clock × 1.6, rounded up to 6 s (a tenth of a minute)."""
    if untimed:
        return UNTIMED_MINUTES
    if name in FIXED_MINUTES:
        return FIXED_MINUTES[name]
    seconds = AUTOPILOT_CLOCK.get(name)
    return round(math.ceil(seconds * 1.6 / 6) / 10, 1) if seconds else UNTIMED_MINUTES


def checkpointed_road(L, n, gap, turns=()):
    """`n` checkpoints `gap` metres apart, the i-th stretch bending by `turns[i]` degrees if given."""
    for i in range(n):
        L.straight(gap / 2)
        if i < len(turns) and turns[i]:
            L.turn(turns[i], 35)
        L.straight(gap / 2)
        L.checkpoint()
        L.straight(5)


def lay_out(add):
    """Lays out each level on a Level and hands it to `add`, level 1 first."""
    # 1: tutorial, a short valley road with a stop at its end
    L = Level("ValleyRoad", seed=1, valley=-VERGE_DROP)
    L.cones_off_road = True
    L.straight(60); L.coin(0); L.coin(10); L.cone(-12, -5.8); L.cone(-30, 5.8); L.turn(30, 40); L.straight(60); checkpointed_road(L, 1, 60); L.turn(-40, 40); L.straight(50)
    L.finish_stop("VillageStop")
    add(L, "VillageStop", timeToStartLevel=3, reward=500,
        objective="Follow the arrow along the valley road, through the checkpoint, and stop at the village bus stop.")

    # 2: tutorial of the camera, a climb onto a ridge
    L = Level("RidgeClimb", seed=2)
    L.cones_off_road = True
    L.add({"kind": "camera_view", "name": "TutorialView", "position": [0, 14, -18], "lookDown": 24})
    L.straight(50); L.pickup("FarmStop"); L.straight(10); L.ramp(50, 5); L.straight(20); checkpointed_road(L, 1, 50, (35,)); L.turn(-35, 40); L.straight(40); L.ramp(40, -5)
    L.straight(10); L.dropoff("RidgeStop")
    add(L, None, isNPCsitting=False, timeToStartLevel=3, reward=750,
        objective="Pick the farmers up at the stop, climb over the ridge and set them down at the far stop.")

    # 3: rain, mud and a tunnel through the hill, workers to the quarry
    L = Level("MudTunnel", road="dirt", seed=3)
    L.cones_off_road = True
    L.straight(40); L.pickup("WorkersDepot"); L.straight(30); L.patch("mud", 8); L.turn(25, 50); L.straight(40)
    L.tunnel(30); L.straight(30); checkpointed_road(L, 1, 40); L.turn(-30, 50); L.straight(40); L.dropoff("Quarry")
    add(L, None, isRainLevel=True, isCivilian=False, isConstructionWorker=True, reward=1000,
        objective="Take the workers through the mud and the hill tunnel to the quarry. Mind the rain.")

    # 4: the river ford and the bridge
    L = Level("RiverCrossing", seed=4)
    L.cones_off_road = True
    L.straight(40); L.pickup("MillStop"); L.straight(20); L.patch("water", 12); L.straight(30); checkpointed_road(L, 1, 40, (20,))
    L.bridge(50); L.turn(-35, 50); L.straight(50); checkpointed_road(L, 1, 50); L.straight(20); L.dropoff("RiverStop")
    add(L, None, reward=1200,
        objective="Pick the passengers up, ford the stream, cross the river bridge and drop them at the river stop.")

    # 5: fuel run over the hill
    L = Level("HillFuel", seed=5)
    L.cones_off_road = True
    L.straight(40); L.fuel("PumpStation"); L.ramp(50, 5); L.straight(40); L.turn(40, 50); L.straight(40); checkpointed_road(L, 1, 40)
    L.ramp(50, -5); L.turn(-30, 50); L.straight(40); L.pickup("HillStop"); L.straight(30); checkpointed_road(L, 1, 50); L.dropoff("TownStop")
    add(L, None, reward=1300,
        objective="Fill the tank at the pump, climb over the hill, pick up at the hill stop and take them to town.")

    # 6: guarded parking, rain
    L = Level("DepotCheck", seed=6)
    L.straight(40); L.pickup("VillageStop"); L.straight(30); L.turn(35, 50); L.straight(40); L.parking("SecurityBay")
    L.straight(30); L.patch("mud", 8); L.turn(-40, 50); L.straight(40); checkpointed_road(L, 1, 50); L.tunnel(30); L.straight(30); L.dropoff("DepotStop")
    add(L, None, isRainLevel=True, reward=1400,
        objective="Pick up at the village, pass the security check at the guarded bay and reach the depot.")

    # 7: a long valley run with two pick-ups worth of checkpoints and a fuel stop
    L = Level("ValleyLoop", road="dirt", seed=7)
    L.straight(40); L.pickup("LowerStop"); L.turn(45, 60); L.straight(50); checkpointed_road(L, 2, 60, (0, -45)); L.fuel("ValleyPumps")
    L.bridge(40); L.turn(30, 60); L.straight(50); L.patch("water", 12); checkpointed_road(L, 1, 50); L.dropoff("UpperStop")
    add(L, None, reward=1500,
        objective="Follow the dirt road around the valley, refuel on the way and drop the passengers at the upper stop.")

    # 8: landslides and falling rocks under the cliff, up to the top of the pass; an objective list
    # opened by a shot along the cliff
    L = Level("CliffRoad", seed=8)
    L.straight(40); L.fuel("CliffPumps"); L.straight(30); L.landslide(); L.straight(20); checkpointed_road(L, 1, 40)
    L.turn(-35, 60); L.straight(50); L.ramp(50, 4); L.straight(40); checkpointed_road(L, 1, 40); L.straight(30)
    L.marker("PassTop", "Pass reached!"); L.straight(20)
    warning = next(o for o in L.objects if o["kind"] == "landslide_warning")
    L.add({"kind": "objective_marker", "name": "CliffFoot", "position": warning["position"], "yaw": warning["yaw"],
           "size": [16, 6, 4], "message": "Under the cliff: keep going, the pass is ahead."})
    L.add({"kind": "cutscene", "name": "CliffShot", "position": [0, 0, 0], "active": True, "fade": True, "fadeDelay": 5,
           "camera": {"position": [0, 16, -12], "pitch": 22}, "path": [[0, 18, 40], [12.0, 16, 135.0]], "speed": 16,
           "lookAt": "Cliff", "objective": "The road runs under a crumbling cliff: drive carefully.", "startsObjectives": True})
    add(L, "PassTop", timeToStartLevel=3, reward=1600,
        objective="Fill up at the pumps, then drive carefully under the cliff, watch for falling rocks and reach the top of the pass.",
        objectives=[{"type": "secure", "objects": [{"name": "CliffFoot"}]}, {"type": "secure", "objects": [{"name": "PassTop"}]}])

    # 9: rain, ford, tunnel, parking
    L = Level("StormPass", seed=9)
    L.straight(40); L.pickup("ForestStop"); L.patch("water", 14); L.turn(40, 60); L.straight(50); L.tunnel(40)
    L.straight(30); L.parking("PassGate"); L.turn(-40, 60); L.straight(50); checkpointed_road(L, 2, 60, (30, -30)); L.dropoff("StormStop")
    add(L, None, isRainLevel=True, reward=1700,
        objective="A storm on the pass: ford the stream, go through the tunnel, pass the gate check and reach the stop.")

    # 10: photo spot over the gorge
    L = Level("GorgeView", seed=10)
    L.straight(40); L.pickup("TouristStop"); L.turn(30, 60); L.straight(50); L.bridge(60); L.photo()
    L.turn(-45, 60); L.straight(50); checkpointed_road(L, 1, 60); L.fuel("GorgePumps"); L.ramp(50, 5); L.straight(40); checkpointed_road(L, 1, 40); L.ramp(50, -5); L.dropoff("ViewStop")
    add(L, None, reward=1800,
        objective="The tourists want a photograph: stop at the viewpoint over the gorge, then take them on to the view stop.")

    # 11: quarry workers, mud, parking, tunnel
    L = Level("QuarryShift", road="dirt", seed=11)
    L.straight(40); L.pickup("CampStop"); L.patch("mud", 10); L.turn(35, 60); L.straight(60); L.parking("QuarryGate")
    L.tunnel(40); L.turn(-50, 60); L.straight(50); checkpointed_road(L, 2, 60, (0, 40)); L.patch("mud", 10); L.straight(30); L.dropoff("QuarryFloor")
    add(L, None, isCivilian=False, isConstructionWorker=True, reward=1900,
        objective="Carry the night shift to the quarry: through the mud, the gate check and the tunnel.")

    # 12: the tow stage: a trolley hooked on behind the bus, towed through the yard gate's check
    L = Level("YardRun", seed=12)
    L.straight(40); L.pickup("GarageStop"); L.straight(30); L.turn(30, 70); L.straight(60); checkpointed_road(L, 1, 60); L.fuel("TowPumps")
    L.straight(20); L.tow("TowBay"); L.turn(-30, 70); L.straight(50); L.parking("YardGate"); L.straight(30); checkpointed_road(L, 1, 50); L.straight(30)
    L.finish("TowYard")
    add(L, "TowYard", reward=2000,
        objective="Pick the mechanics up, refuel, hook the broken-down trolley on at the tow bay and tow it through the yard gate's check to the tow yard.")

    # 13: rain, river, two bridges
    L = Level("TwinBridges", seed=13)
    L.straight(40); L.pickup("FerryStop"); L.bridge(50); L.turn(40, 60); L.straight(60); checkpointed_road(L, 1, 60); L.patch("water", 14)
    L.turn(-40, 60); L.straight(50); L.bridge(60); L.straight(30); checkpointed_road(L, 1, 60, (25,)); L.parking("BridgeGate"); L.straight(30); L.dropoff("HarbourStop")
    add(L, None, isRainLevel=True, reward=2100,
        objective="Rain on the river: cross both bridges and the ford, pass the gate check and reach the harbour.")

    # 14: the long climb
    L = Level("LongClimb", road="dirt", seed=14)
    L.straight(40); L.pickup("FootStop"); L.ramp(60, 5); L.turn(40, 60); L.ramp(60, 5); L.straight(40); checkpointed_road(L, 1, 40); L.fuel("SummitPumps")
    L.turn(-50, 60); L.straight(60); L.landslide(); L.ramp(60, -5); L.turn(30, 60); L.ramp(60, -5); checkpointed_road(L, 1, 50); L.dropoff("SummitStop")
    add(L, None, reward=2200,
        objective="A long climb over the mountain: refuel at the summit and watch for landslides on the way down.")

    # 15: forest tunnels
    L = Level("ForestTunnels", seed=15)
    L.straight(40); L.pickup("WoodStop"); L.tunnel(40); L.turn(45, 60); L.straight(60); checkpointed_road(L, 1, 60); L.tunnel(50)
    L.turn(-45, 60); L.straight(50); L.parking("RangerGate"); L.patch("mud", 10); L.straight(40); checkpointed_road(L, 2, 60, (30, -30)); L.tunnel(40); L.dropoff("LodgeStop")
    add(L, None, reward=2300,
        objective="Through the forest tunnels to the lodge: the rangers check the bus at their gate.")

    # 16: rain, everything
    L = Level("MonsoonRoute", seed=16)
    L.straight(40); L.pickup("MarketStop"); L.patch("water", 14); L.turn(40, 60); L.straight(60); L.fuel("MonsoonPumps")
    L.bridge(60); L.turn(-40, 60); L.straight(60); checkpointed_road(L, 2, 60, (0, 35)); L.patch("mud", 10); L.tunnel(40); L.parking("FloodGate")
    L.turn(-35, 60); L.straight(60); checkpointed_road(L, 1, 60); L.dropoff("HillTownStop")
    add(L, None, isRainLevel=True, reward=2400,
        objective="The monsoon route to the hill town: water, mud, a bridge, a tunnel and the flood gate.")

    # 17: photo and landslide
    L = Level("EagleRidge", seed=17)
    L.straight(40); L.pickup("EagleStop"); L.ramp(60, 5); L.straight(60); L.photo(); L.turn(50, 60); L.straight(60)
    L.landslide(); checkpointed_road(L, 1, 60); L.ramp(60, -5); L.fuel("RidgePumps"); L.turn(-40, 60); L.straight(60); checkpointed_road(L, 1, 60); L.bridge(50); L.straight(30); L.dropoff("EagleView")
    add(L, None, reward=2500,
        objective="Take the bird watchers up Eagle Ridge: a photograph at the top, then down past the landslides.")

    # 18: workers' long haul, rain
    L = Level("DamSite", road="dirt", seed=18)
    L.straight(40); L.pickup("CampGate"); L.patch("mud", 10); L.turn(40, 60); L.straight(60); L.parking("DamCheck"); L.tunnel(50)
    L.turn(-45, 60); L.straight(60); checkpointed_road(L, 2, 60, (0, 30)); L.fuel("DamPumps"); L.bridge(60); L.patch("water", 14); L.turn(-30, 60); L.straight(60); checkpointed_road(L, 1, 60); L.dropoff("DamCrest")
    add(L, None, isRainLevel=True, isCivilian=False, isConstructionWorker=True, reward=2600,
        objective="Carry the dam workers through the rain: the gate check, the tunnel, the pumps and the river.")

    # 19: the great valley tour
    L = Level("ValleyTour", seed=19)
    L.straight(40); L.pickup("TourStart"); L.turn(45, 70); L.straight(60); L.bridge(60); L.photo(); L.turn(-45, 70)
    L.straight(60); L.fuel("TourPumps"); L.ramp(60, 5); L.landslide(); L.ramp(60, -5); checkpointed_road(L, 2, 60, (40, -40)); L.tunnel(50)
    L.parking("ParkGate"); L.turn(30, 70); L.straight(60); checkpointed_road(L, 1, 60); L.dropoff("TourEnd")
    add(L, None, reward=2800,
        objective="The great valley tour: a photograph at the bridge, fuel, the landslide pass, the tunnel and the park gate.")

    # 20: the final route
    L = Level("MountainExpress", seed=20)
    L.straight(40); L.pickup("ExpressStart"); L.patch("water", 14); L.turn(40, 70); L.straight(60); L.fuel("FirstPumps")
    L.bridge(60); L.turn(-40, 70); L.straight(60); checkpointed_road(L, 2, 60, (30, -30)); L.ramp(60, 5); L.landslide(); L.straight(40)
    L.parking("SummitGate"); L.ramp(60, -5); L.tunnel(50); L.turn(45, 70); L.straight(60); checkpointed_road(L, 1, 60); L.patch("mud", 10)
    L.photo(); L.turn(-45, 70); L.straight(60); L.fuel("LastPumps"); L.bridge(50); checkpointed_road(L, 1, 60); L.dropoff("ExpressEnd")
    add(L, None, isRainLevel=True, reward=3000,
        objective="The mountain express, the whole route in the rain: rivers, pumps, landslides, the summit gate, the tunnel and the photograph.")


def main():
    parser = argparse.ArgumentParser(description="Writes the career levels' content file.")
    parser.add_argument("out", help="the file to write, content/levels/career.json to ship it")
    parser.add_argument("--untimed", action="store_true",
                        help="10-minute countdowns, for timing the autopilot with the level prover")
    args = parser.parse_args()
    levels = []

    def add(L, final, reward, objective, objectives=None, **flags):
        """Finishes level `L`: its scenery, its record (`flags` such as isRainLevel first) and, when
        `final` names a goal, the goal that ends it."""
        L.scenery()
        record = dict(flags)
        record.update({"timeToCompleteLevel": countdown(L.name, args.untimed), "LevelReward": reward, "objectiveText": objective})
        if objectives:
            record["objectives"] = objectives
        level = L.level(**record)
        if final:
            level["finalPoint"] = final
        levels.append(level)

    lay_out(add)
    faults = [fault for level in levels for fault in fall_faults(level)]
    if faults:
        raise SystemExit("A bus going over a cliff would meet something before the fall zone:\n" + "\n".join(faults))
    with open(args.out, "w") as f:
        f.write(content_json.layout({"$schema": "../schema/level.schema.json", "levels": levels}))


if __name__ == "__main__":
    main()
