"""Takes the autopilot's times on the career levels from a level prover log into autopilot_clock.json.

    python3 tools/levels/career/calibrate.py PROVER_LOG

PROVER_LOG is the output of the level prover (`ctest -V` or the test binary's own output); each level
won is logged as "NAME: won with ... X s on the clock". Levels not in the log keep their old times.
"""
import argparse
import json
import os
import re

import career

CLOCK_FILE = os.path.join(career.HERE, "autopilot_clock.json")
WON = re.compile(r"(\w+): won with .* ([\d.]+) s on the clock")


def career_level_names():
    names = []
    career.lay_out(lambda L, *args, **kwargs: names.append(L.name))
    return names


def main():
    parser = argparse.ArgumentParser(description="Takes the autopilot's career times from a level prover log.")
    parser.add_argument("log", help="the level prover's output")
    args = parser.parse_args()
    names = career_level_names()
    with open(CLOCK_FILE) as f:
        clock = json.load(f)
    timed = 0
    with open(args.log) as f:
        for line in f:
            m = WON.search(line)
            if m and m.group(1) in names:
                clock[m.group(1)] = float(m.group(2))
                timed += 1
    with open(CLOCK_FILE, "w") as f:
        json.dump({name: clock[name] for name in names if name in clock}, f, indent=1)
    print(timed, "levels timed")


if __name__ == "__main__":
    main()
