// Prints how every bus of content/buses.json drives, measured with the real vehicle kit on a
// headless proving ground, and whether the garage's bars rank the buses as they drive.
//
//   build/dev/tools/bus_figures/bus_figures [CONTENT_DIR]

#include "definitions/ContentLoader.h"
#include "engine/core/Log.h"
#include "tools/bus_figures/BusFigures.h"
#include "tools/bus_figures/GarageBars.h"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using trailbus::BusDefinition;
using trailbus::BusFigures;

// One line of the printed table: a label, a target, and how to get and print the number. The
// getter receives both the definition and the measurements, so a row can show either; the mass row
// reads only the definition, the others only the figures.
struct Row {
    const char* figure;
    // Free text printed next to the measurements for a reader to compare by eye. Nothing parses
    // it, so a figure outside its target does not change the exit code. Empty means no target is
    // shown.
    const char* wanted;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    float (*value)(const BusDefinition&, const BusFigures&);
    // An fmt format string for a single float. It is checked only when the cell is printed, so a
    // bad one compiles and fails at run time.
    const char* format;
};

const std::vector<Row>& Rows() {
    // Rows print in this order, and a label that starts with spaces continues the test above it,
    // so keep such rows together. The array indices must match the labels: secondsToDial 0 to 3
    // stand for 20, 40, 60 and 80 on the dial, dialAfterTap 0 to 2 for taps of 0.3, 0.6 and 1.0 s.
    static const std::vector<Row> rows{
        {"mass (t)", "", [](const BusDefinition& b, const BusFigures&) { return b.mass / 1000.0f; },
         "{:.1f}"},
        {"0-50 km/h on the flat (s)", "10-14 at 12 t",
         [](const BusDefinition&, const BusFigures& f) { return f.zeroTo50Seconds; }, "{:.1f}"},
        {"dial 0-20, throttle held (s)", "1-1.5",
         [](const BusDefinition&, const BusFigures& f) { return f.secondsToDial[0]; }, "{:.2f}"},
        {"dial 0-40 (s)", "2-3", [](const BusDefinition&, const BusFigures& f) { return f.secondsToDial[1]; },
         "{:.2f}"},
        {"dial 0-60 (s)", "", [](const BusDefinition&, const BusFigures& f) { return f.secondsToDial[2]; },
         "{:.2f}"},
        {"dial 0-80 (s)", "6-9", [](const BusDefinition&, const BusFigures& f) { return f.secondsToDial[3]; },
         "{:.2f}"},
        {"dial after a 0.3 s tap", "above 0",
         [](const BusDefinition&, const BusFigures& f) { return f.dialAfterTap[0]; }, "{:.0f}"},
        {"dial after a 0.6 s tap", "5-10",
         [](const BusDefinition&, const BusFigures& f) { return f.dialAfterTap[1]; }, "{:.0f}"},
        {"dial after a 1.0 s tap", "14-20",
         [](const BusDefinition&, const BusFigures& f) { return f.dialAfterTap[2]; }, "{:.0f}"},
        {"0.5 s tap: rolls until it stands (m)", "1.5-3",
         [](const BusDefinition&, const BusFigures& f) { return f.nudgeMetres; }, "{:.1f}"},
        {"reverse: dial after a 1.0 s tap", "",
         [](const BusDefinition&, const BusFigures& f) { return f.reverseDialAfterTap; }, "{:.0f}"},
        {"reverse: 0.5 s tap rolls (m)", "1.5-3",
         [](const BusDefinition&, const BusFigures& f) { return f.reverseNudgeMetres; }, "{:.1f}"},
        {"top speed on the flat (km/h)", "70-90",
         [](const BusDefinition&, const BusFigures& f) { return f.topSpeedKmh; }, "{:.0f}"},
        {"top speed up 8 % (km/h)", "well below flat",
         [](const BusDefinition&, const BusFigures& f) { return f.climbTopSpeedKmh; }, "{:.0f}"},
        {"full brake 50-0 (s)", "2.5-4",
         [](const BusDefinition&, const BusFigures& f) { return f.brakeSeconds; }, "{:.2f}"},
        {"  deceleration (m/s2)", "3.5-5.5",
         [](const BusDefinition&, const BusFigures& f) { return f.brakeDeceleration; }, "{:.2f}"},
        {"  distance (m)", "", [](const BusDefinition&, const BusFigures& f) { return f.brakeMetres; },
         "{:.1f}"},
        {"brake held 2 s after the stop (m)", "0",
         [](const BusDefinition&, const BusFigures& f) { return f.heldBrakeRollMetres; }, "{:.2f}"},
        {"brake pressed again: reverses (s)", "at once",
         [](const BusDefinition&, const BusFigures& f) { return f.reverseSeconds; }, "{:.2f}"},
        {"coast 50-0, no input (s)", "20-40",
         [](const BusDefinition&, const BusFigures& f) { return f.coastSeconds; }, "{:.1f}"},
        {"  distance (m)", "", [](const BusDefinition&, const BusFigures& f) { return f.coastMetres; },
         "{:.0f}"},
        {"full lock, held (s)", "about 0.2",
         [](const BusDefinition&, const BusFigures& f) { return f.fullLockSeconds; }, "{:.2f}"},
        {"full lock at 50 km/h (deg)", "",
         [](const BusDefinition&, const BusFigures& f) { return f.lockAt50Degrees; }, "{:.1f}"},
        {"0.3 s tap at 50 km/h (deg)", "4-10",
         [](const BusDefinition&, const BusFigures& f) { return f.tapHeadingDegrees; }, "{:.1f}"},
        {"0.3 s tap at 10 km/h (deg)", "over 2",
         [](const BusDefinition&, const BusFigures& f) { return f.slowTapHeadingDegrees; }, "{:.1f}"},
        {"turning circle, 10 km/h (m)", "",
         [](const BusDefinition&, const BusFigures& f) { return f.turningCircleMetres; }, "{:.1f}"},
        {"creep up 8 %, brake, 5 s (m)", "0",
         [](const BusDefinition&, const BusFigures& f) { return f.climbBrakeCreepMetres; }, "{:.3f}"},
        {"creep up 8 %, handbrake (m)", "0",
         [](const BusDefinition&, const BusFigures& f) { return f.climbHandbrakeCreepMetres; }, "{:.3f}"},
        {"up 8 %, no input, 3 s (km/h)", "below 0",
         [](const BusDefinition&, const BusFigures& f) { return f.climbRollbackKmh; }, "{:.1f}"},
    };
    return rows;
}

std::string Cell(const char* format, float value) {
    // NaN marks a figure with no value and becomes a dash. fmt::runtime is needed because the
    // format comes from the row and is not a compile-time constant.
    return std::isnan(value) ? std::string("-") : fmt::format(fmt::runtime(format), value);
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log log;
    // Attached before loading so that messages from the loader reach stderr, leaving stdout to the
    // tables.
    log.AddSink(engine::Log::StderrSink());
    // The first argument replaces the content directory built into the program; further arguments
    // are ignored.
    const std::string contentDir = argc > 1 ? argv[1] : TRAILBUS_CONTENT_DIR;
    const trailbus::GameContent content = trailbus::ContentLoader::Load(contentDir, log);

    // Kept parallel to content.buses: figures[i] belongs to buses[i], and both tables rely on
    // that. Every bus is measured before printing starts, because each printed row needs a value
    // from all of them.
    std::vector<BusFigures> figures;
    for (const BusDefinition& bus : content.buses) figures.push_back(trailbus::MeasureBusFigures(bus));

    fmt::print("{:<38}{:<17}", "figure", "wanted");
    for (const BusDefinition& bus : content.buses) fmt::print("{:>15}", bus.name);
    fmt::print("\n");
    for (const Row& row : Rows()) {
        fmt::print("{:<38}{:<17}", row.figure, row.wanted);
        // Cell returns text, so the dash is right-aligned in the same 15 characters as a number. A
        // mass of 12000 goes through the row's getter as 12 and prints as 12.0.
        for (size_t i = 0; i < content.buses.size(); ++i)
            fmt::print("{:>15}", Cell(row.format, row.value(content.buses[i], figures[i])));
        fmt::print("\n");
    }

    fmt::print("\n{:<14}{:<24}{:<10}bars\n", "garage bar", "ranks by", "ordered");
    bool allOrdered = true;
    for (const trailbus::GarageBar& bar : trailbus::GarageBars()) {
        const bool ordered = trailbus::BarFollowsFigures(bar, content.buses, figures);
        // The check has already run by this point, so one failing bar does not stop later bars
        // from being checked and printed.
        allOrdered = allOrdered && ordered;
        std::string values;
        // Bars appear in the order of the bus columns above.
        for (const BusDefinition& bus : content.buses) values += fmt::format(" {:>3}", bar.barOf(bus));
        fmt::print("{:<14}{:<24}{:<10}{}\n", bar.bar, bar.figure, ordered ? "yes" : "NO", values);
    }
    // Exit code 1 when at least one bar is out of order, so a script can use the result without
    // reading the tables.
    return allOrdered ? 0 : 1;
}
