"""Takes the autopilot's times from a level prover log into autopilot_clock.json.

    python3 tools/levels/parking/calibrate.py PROVER_LOG

PROVER_LOG is the output of the level prover over the parking levels (`ctest -V` or the test
binary's own output); each level won is logged as "NAME: won with ... X s on the clock". Levels
not in the log keep their old times.
"""
import argparse
import json
import os
import re

CLOCK_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "autopilot_clock.json")
WON = re.compile(r"(ParkingLevel\d+): won with .* ([\d.]+) s on the clock")


def main():
    parser = argparse.ArgumentParser(description="Takes the autopilot's times from a level prover log.")
    parser.add_argument("log", help="the level prover's output")
    args = parser.parse_args()
    with open(CLOCK_FILE) as f:
        clock = json.load(f)
    timed = 0
    with open(args.log) as f:
        for line in f:
            m = WON.search(line)
            if m:
                clock[m.group(1)] = float(m.group(2))
                timed += 1
    clock = dict(sorted(clock.items(), key=lambda item: int(item[0].replace("ParkingLevel", ""))))
    with open(CLOCK_FILE, "w") as f:
        json.dump(clock, f, indent=1)
    print(timed, "levels timed")


if __name__ == "__main__":
    main()
