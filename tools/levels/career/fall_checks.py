"""Checks on a written career level that a bus going over a verge's cliff meets the fall zone before
anything else: every tree and rock down on the valley floor stands under the fall zone's top, and
clear of the ground a bus at full speed flies over while it falls from a cliff to the fall zone."""
import math

from level_builder import FASTEST_BUS, GRAVITY


def fall_faults(level):
    """What in the level's JSON object a falling bus could meet before the fall zone, as messages."""
    objects = level["objects"]
    fall = next(o for o in objects if o["kind"] == "fall_zone")
    fall_top = fall["position"][1] + fall["size"][1] / 2
    cliffs = [o for o in objects if o["kind"] == "terrain" and o["name"].startswith("Verge")]
    faults = []
    for obstacle in (o for o in objects if o["kind"] == "obstacle"):
        x, y, z = obstacle["position"]
        if y - obstacle["size"][1] / 2 > fall_top:
            continue  # not down in the valley
        if y + obstacle["size"][1] / 2 >= fall_top:
            faults.append(f"{level['name']}: {obstacle['name']} reaches above the fall zone's top")
        for verge in cliffs:
            drop = verge_top(verge) - fall_top
            flight = FASTEST_BUS * math.sqrt(2 * drop / GRAVITY)
            if footprint_distance(verge, x, z) - obstacle["size"][0] / 2 < flight:
                faults.append(f"{level['name']}: {obstacle['name']} stands within {flight:.1f} m of {verge['name']}'s cliff")
                break
    return faults


def verge_top(verge):
    """The top of a verge's grass at its higher end."""
    pitch = math.radians(verge.get("pitch", 0.0))
    half_height, half_span = verge["size"][1] / 2, verge["size"][2] / 2
    return verge["position"][1] + half_height * math.cos(pitch) + half_span * abs(math.sin(pitch))


def footprint_distance(box, x, z):
    """How far (x, z) lies outside a box's footprint on the ground (0 inside it)."""
    bx, _, bz = box["position"]
    a = math.radians(box.get("yaw", 0.0))
    dx, dz = x - bx, z - bz
    along = dx * math.sin(a) + dz * math.cos(a)
    across = dx * math.cos(a) - dz * math.sin(a)
    half_width, half_length = box["size"][0] / 2, box["size"][2] / 2
    return math.hypot(max(abs(across) - half_width, 0.0), max(abs(along) - half_length, 0.0))
