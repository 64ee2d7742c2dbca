/*
 * Parses the program's arguments into a CommandLine, stopping at the first bad one. The loop in
 * Parse splits off an inline "=value", then hands the option to one of two local helpers, `flag`
 * for switches and `value` for options that need text, and checks that text per option. Rules that
 * concern several options together wait until the loop has ended. SeedOr is asked later, once the
 * options are complete, to settle the seed.
 */
#include "app/CommandLine.h"

#include <fmt/format.h>

#include <charconv>
#include <string_view>

namespace app {
namespace {

// The whole text has to be the number. "12x" fails because parsing stops at the x, empty text
// fails as invalid, and a value too large for the type fails as out of range. A leading plus is
// refused, and so is a minus when Number is unsigned.
template <class Number>
bool ParseNumber(std::string_view text, Number& out) {
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), out);
    return status == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: trailbus [--headless] [--script FILE] [--data-dir DIR] [--content DIR] [--events PATH]\n"
           "                [--log PATH] [--seed N] [--frames N] [--screenshot FILE] [--fullscreen]\n"
           "                [--autoplay] [--firebase-dependency available|unavailable] [--help]\n"
           "  --headless             run without a window\n"
           "  --script FILE          play a scenario script and exit 0 when every expect held,\n"
           "                         1 when one failed, 2 when the script has an error, 3 when\n"
           "                         it has no expect line and so checked nothing\n"
           "  --data-dir DIR         folder for progress and logs (a script run without it uses a\n"
           "                         fresh temporary folder)\n"
           "  --content DIR          folder of the levels, buses and settings to play (default the\n"
           "                         game's own); a fault in it stops a headless run with status 2\n"
           "  --events PATH          where analytics events are written (default DIR/events.jsonl)\n"
           "  --log PATH             also write every log line to PATH\n"
           "  --seed N               seed of the game's random numbers (default: the clock\n"
           "                         in the window, 1 in a headless, script or screenshot run)\n"
           "  --frames N             frames to play, then exit (headless default 600; the window plays\n"
           "                         until it is closed)\n"
           "  --screenshot FILE      write the window's last frame to FILE as PNG (with --frames)\n"
           "  --fullscreen           start in full screen (F11 switches while playing)\n"
           "  --autoplay             the bus drives itself through every level chosen in the menu\n"
           "  --firebase-dependency  what the Firebase dependency check answers (default available)\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine options;
    for (size_t i = 0; i < args.size(); ++i) {
        // A view into `args`, which outlives the loop, so it can be cut down to the option's name
        // without copying.
        std::string_view arg = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first equals sign only: "--log=a=b" gives the name "--log" and the value
        // "a=b". Arguments that do not start with two dashes are left whole.
        if (size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
            inlineValue = std::string(arg.substr(equals + 1));
            arg = arg.substr(0, equals);
        }
        // A switch refuses any inline value, even an empty one, so "--headless=" is an error and
        // not a quiet yes.
        auto flag = [&](bool& target) {
            if (inlineValue) {
                error = fmt::format("{} takes no value", arg);
                return false;
            }
            target = true;
            return true;
        };
        // An inline value wins; otherwise the next argument is taken and `i` moves past it, so the
        // loop does not read it again as an option. The next argument is taken whatever it looks
        // like: "--log --help" sets the log path to "--help".
        auto value = [&](std::string& out) {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 == args.size()) {
                error = fmt::format("{} needs a value", arg);
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        bool ok = true;
        if (arg == "--headless") {
            ok = flag(options.headless);
        } else if (arg == "--help") {
            ok = flag(options.help);
        } else if (arg == "--fullscreen") {
            ok = flag(options.fullscreen);
        } else if (arg == "--autoplay") {
            ok = flag(options.autoplay);
        } else if (arg == "--script" || arg == "--data-dir" || arg == "--content" || arg == "--events" ||
                   arg == "--log" || arg == "--screenshot") {
            ok = value(text);
            // An empty path can come from "--log=" or from an empty argument. It is refused here,
            // so a path option that is set is never empty.
            if (ok && text.empty()) {
                error = fmt::format("{} needs a path", arg);
                ok = false;
            }
            // All the branches are members of the same type, so the conditional yields the member
            // itself and the assignment below writes straight into `options`.
            std::optional<std::filesystem::path>& target = arg == "--script"     ? options.script
                                                           : arg == "--data-dir" ? options.dataDir
                                                           : arg == "--content"  ? options.contentDir
                                                           : arg == "--events"   ? options.eventsPath
                                                           : arg == "--log"      ? options.logPath
                                                                                 : options.screenshot;
            if (ok) target = text;
        } else if (arg == "--seed") {
            ok = value(text);
            uint64_t seed = 0;
            if (ok && !ParseNumber(text, seed)) {
                error = fmt::format("--seed takes a whole number of 0 or more, not '{}'", text);
                ok = false;
            }
            // After a failed parse this stores 0, which no caller sees, since the check at the end
            // of the loop body returns nothing.
            options.seed = seed;
        } else if (arg == "--frames") {
            ok = value(text);
            int frames = 0;
            // The sign needs its own test because a signed parse accepts a minus: "-5" reads as -5
            // and is refused here, while "0" passes.
            if (ok && (!ParseNumber(text, frames) || frames < 0)) {
                error = fmt::format("--frames takes a whole number of 0 or more, not '{}'", text);
                ok = false;
            }
            options.frames = frames;
        } else if (arg == "--firebase-dependency") {
            ok = value(text);
            if (ok && text != "available" && text != "unavailable") {
                error = fmt::format("--firebase-dependency takes available or unavailable, not '{}'", text);
                ok = false;
            }
            options.firebaseDependency = text == "available" ? trailbus::DependencyStatus::Available
                                                             : trailbus::DependencyStatus::UnavailableOther;
        } else {
            // A leading dash suggests a mistyped option, anything else a stray word, and the
            // message says which.
            error = arg.starts_with("-") ? fmt::format("unknown option {}", arg)
                                         : fmt::format("unexpected argument '{}'", arg);
            ok = false;
        }
        if (!ok) return std::nullopt;
    }
    // Checked after the loop so that the order of the options does not matter. It applies together
    // with --help too: the conflict is reported and the usage is not shown.
    if (options.screenshot && (options.headless || options.script)) {
        error = "--screenshot needs the window: leave out --headless and --script";
        return std::nullopt;
    }
    if (options.autoplay && (options.headless || options.script)) {
        error =
            "--autoplay plays in the window: leave out --headless and --script (a script drives with "
            "drive-to)";
        return std::nullopt;
    }
    return options;
}

// Tests whether a seed was given, not its value, so "--seed 0" yields 0 and does not fall through
// to 1 or the clock.
uint64_t CommandLine::SeedOr(uint64_t clockSeed) const {
    if (seed) return *seed;
    return headless || script || screenshot ? 1 : clockSeed;
}

}  // namespace app
