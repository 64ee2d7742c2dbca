"""The career levels' JSON laid out as content/levels/career.json keeps it: one line per level field,
per object and per checkpoint, and the route four points to a line."""
import json

LISTED = ("objects", "checkpoints", "trafficLanes", "objectives")  # one entry to a line
ROUTE_POINTS_PER_LINE = 4


def compact(value):
    return json.dumps(value, separators=(", ", ": "))


def level_lines(level):
    fields = []
    for key, value in level.items():
        if isinstance(value, list) and key == "route":
            points = [compact(p) for p in value]
            rows = [", ".join(points[i:i + ROUTE_POINTS_PER_LINE]) for i in range(0, len(points), ROUTE_POINTS_PER_LINE)]
            fields.append(f'      "{key}": [\n' + ",\n".join("        " + row for row in rows) + "\n      ]")
        elif isinstance(value, list) and key in LISTED:
            fields.append(f'      "{key}": [\n' + ",\n".join("        " + compact(o) for o in value) + "\n      ]")
        else:
            fields.append(f'      "{key}": {compact(value)}')
    return ",\n".join(fields)


def layout(content):
    """The text of a level file: `content` is {"$schema": ..., "levels": [...]}."""
    out = ["{", f'  "$schema": {json.dumps(content["$schema"])},', '  "levels": [']
    levels = content["levels"]
    for i, level in enumerate(levels):
        out.append("    {")
        out.append(level_lines(level))
        out.append("    }" + ("," if i < len(levels) - 1 else ""))
    out += ["  ]", "}", ""]
    return "\n".join(out)
