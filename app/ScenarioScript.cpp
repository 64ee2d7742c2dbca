/*
 * Turns scenario text into a list of checked commands, or one error per bad line, without touching
 * a game. Parse takes the source line by line, splits a line into tokens, picks the entries of
 * kForms whose words open it, and tries their argument patterns in table order until one fits.
 * Misfit and the number rules judge single tokens, and MatchForm records how far each try got, so
 * that a line that fits nothing is reported against its closest form. ScenarioStandIns relies on
 * these checks when it indexes `args` without testing them.
 */
#include "app/ScenarioScript.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/backends/headless/HeadlessLoop.h"
#include "engine/input/Key.h"
#include "engine/platform/CalendarTime.h"
#include "services/ads/network/AdSlot.h"
#include "services/review/ReviewErrorCode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace app {
namespace {

using Kind = ScenarioCommandKind;

// Each form of a command: its words, then its arguments. UPPER-CASE is a placeholder, lower-case a
// word written as is, a|b a choice of words, [X] an optional last argument. A new command takes a
// kind, a form here (a new numeric placeholder also a rule in kNumberRules) and its case in
// ScenarioRunner::Execute.
struct Form {
    // Matched token by token against bare words, so a quoted "scene" does not start a command.
    std::string_view words;
    Kind kind;
    std::string_view arguments;
};

// Order matters among entries with the same words, since Parse takes the first that fits.
// `drive-to end` must come before `drive-to NAME`, because the bare word end would also pass as a
// name. An entry's words must not be the beginning of another entry's longer words: FormsFor
// returns one word count for all the forms it finds.
constexpr Form kForms[] = {
    {"prefs set", Kind::PrefsSet, "KEY VALUE"},
    {"prefs delete", Kind::PrefsDelete, "KEY"},
    {"prefs clear", Kind::PrefsClear, ""},
    {"device memory", Kind::DeviceMemory, "MB"},
    {"device network", Kind::DeviceNetwork, "on|off"},
    {"scene", Kind::SceneByIndex, "INDEX"},
    {"scene", Kind::SceneByName, "NAME"},
    {"wait", Kind::Wait, "SECONDS"},
    {"frames", Kind::Frames, "N"},
    {"click", Kind::Click, "NAME"},
    {"slider", Kind::Slider, "NAME NUMBER"},
    {"hold", Kind::Hold, "throttle|brake|steer|handbrake AMOUNT"},
    {"press", Kind::Press, "KEYNAME"},
    {"place", Kind::PlaceAt, "NAME at OTHER"},
    {"place", Kind::PlaceAt, "NAME at OTHER X Y Z [YAW]"},
    {"place", Kind::Place, "NAME X Y Z [YAW]"},
    {"app pause", Kind::AppPause, ""},
    {"app resume", Kind::AppResume, ""},
    {"timescale", Kind::TimeScale, "SCALE"},
    {"expect active", Kind::ExpectActive, "NAME"},
    {"expect inactive", Kind::ExpectInactive, "NAME"},
    {"expect gone", Kind::ExpectGone, "NAME"},
    {"expect text", Kind::ExpectText, "NAME TEXT"},
    {"expect pref", Kind::ExpectPref, "KEY VALUE"},
    {"expect no-pref", Kind::ExpectNoPref, "KEY"},
    {"expect event", Kind::ExpectEvent, "NAME [SERVICE]"},
    {"expect no-event", Kind::ExpectNoEvent, "NAME [SERVICE]"},
    {"expect timescale", Kind::ExpectTimescale, "SCALE"},
    {"expect position", Kind::ExpectPosition, "NAME X Y Z [DISTANCE]"},
    {"expect position", Kind::ExpectPosition, "NAME at OTHER X Y Z [DISTANCE]"},
    {"expect toast", Kind::ExpectToast, "TEXT"},
    {"expect fill", Kind::ExpectFill, "NAME FRACTION [TOLERANCE]"},
    {"expect sound", Kind::ExpectSound, "CLIP"},
    {"expect facing", Kind::ExpectFacing, "NAME OTHER [DEGREES]"},
    {"expect pending", Kind::ExpectPending, "NAME CALL"},
    {"expect no-pending", Kind::ExpectNoPending, "NAME CALL"},
    {"expect clears", Kind::ExpectClears, "NAME skybox|color|depth|nothing"},
    {"events clear", Kind::EventsClear, ""},
    {"dump prefs", Kind::DumpPrefs, ""},
    {"dump tree", Kind::DumpTree, "[NAME]"},
    {"web serve", Kind::WebServe, "URL FILE"},
    {"ads fill", Kind::AdsFill, "NETWORK.FORMAT on|off"},
    {"ads fail", Kind::AdsFail, "NETWORK.FORMAT load|display"},
    {"ads finish", Kind::AdsFinish, ""},
    {"ads close", Kind::AdsClose, ""},
    {"remote", Kind::Remote, "KEY TEXT"},
    {"drive-to", Kind::DriveToEnd, "end [SECONDS]"},
    {"drive-to", Kind::DriveTo, "NAME [SECONDS]"},
    {"clock set", Kind::ClockSet, "DATETIME"},
    {"clock advance", Kind::ClockAdvance, "SPAN"},
    {"review succeed", Kind::ReviewSucceed, ""},
    {"review fail", Kind::ReviewFail, "request|launch CODE"},
};

// Empty pieces are dropped, so doubled separators count as one and an empty text gives an empty
// list. Both `min` calls handle the last piece, where `find` returns npos and there is no
// separator left to remove. The parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator = ' ') {
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        size_t end = std::min(text.find(separator), text.size());
        if (end > 0) parts.push_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return parts;
}

// Anything without a lower-case letter counts, so NETWORK.FORMAT is a placeholder and on|off is
// not.
bool IsPlaceholder(std::string_view piece) {
    return std::none_of(piece.begin(), piece.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

constexpr double kDaySeconds = 24.0 * 60.0 * 60.0;
constexpr double kHundredKilometres = 100000.0;
// The limit for N is 86400 * 60 = 5184000 frames, which is a day only while a frame lasts 1/60 s.
static_assert(engine::HeadlessLoop::kDefaultFrameSeconds == 1.0 / 60.0,
              "a day of frames is counted at 60 a second");

// The numbers a placeholder takes, checked when the script is read so that no value reaches the game
// that it would have to overflow, clamp or wait out. A day of game time bounds every wait.
struct NumberRule {
    std::string_view placeholder;
    // True refuses a decimal even when its value is whole: 3.0 is not accepted for N.
    bool whole;
    // Both ends are included.
    double low, high;
    std::string_view meaning;  // what the bounds are, for the error
};

// Listing a placeholder here is what makes it numeric: without an entry it falls through to the
// name checks in Misfit, unless it is handled before them.
constexpr NumberRule kNumberRules[] = {
    {"MB", true, 0, 1024.0 * 1024.0, "MB, 1 TB"},
    {"N", true, 0, kDaySeconds * 60.0, "frames, a day"},
    {"INDEX", true, 0, std::numeric_limits<int>::max(), ""},
    {"SECONDS", false, 0, kDaySeconds, "seconds, a day"},
    {"SCALE", false, 0, 100, ""},
    {"DISTANCE", false, 0, kHundredKilometres, "metres"},
    {"X", false, -kHundredKilometres, kHundredKilometres, "metres"},
    {"Y", false, -kHundredKilometres, kHundredKilometres, "metres"},
    {"Z", false, -kHundredKilometres, kHundredKilometres, "metres"},
    {"YAW", false, -360, 360, "degrees"},
    {"AMOUNT", false, -1, 1, ""},
    {"NUMBER", false, -1000000, 1000000, ""},
    {"FRACTION", false, 0, 1, ""},
    {"TOLERANCE", false, 0, 1, ""},
    {"DEGREES", false, 0, 180, "degrees"},
    {"SPAN", true, -366 * kDaySeconds, 366 * kDaySeconds, "seconds, a year either way"},
};

const NumberRule* NumberRuleFor(std::string_view placeholder) {
    for (const NumberRule& rule : kNumberRules) {
        if (rule.placeholder == placeholder) return &rule;
    }
    return nullptr;
}

// Int tokens carry their value in `floatValue` too, so one comparison serves both number types. A
// decimal too large for a double has become infinity in the tokenizer and fails a bound here.
std::optional<std::string> OutOfRange(const NumberRule& rule, const ScriptToken& token) {
    bool fits = token.IsNumber() && (!rule.whole || token.type == ScriptToken::Type::Int) &&
                token.floatValue >= rule.low && token.floatValue <= rule.high;
    if (fits) return std::nullopt;
    return fmt::format("expected a {} from {} to {}{}", rule.whole ? "whole number" : "number", rule.low,
                       rule.high, rule.meaning.empty() ? "" : fmt::format(" ({})", rule.meaning));
}

// What is wrong with `token` as the placeholder, or nothing when it fits.
std::optional<std::string> Misfit(std::string_view placeholder, const ScriptToken& token) {
    // The token's type decides how a pref is stored and compared, so 3, 3.0 and "3" all pass and
    // stay different values.
    if (placeholder == "VALUE") {
        if (token.type == ScriptToken::Type::Word) return "expected a number or a quoted string";
        // A stored float must hold it: a larger decimal would turn into infinity on the way in.
        if (token.type == ScriptToken::Type::Float &&
            !(std::abs(token.floatValue) <= std::numeric_limits<float>::max()))
            return "expected a number that a float can hold";
        return std::nullopt;
    }
    if (placeholder == "TEXT") {
        if (token.type != ScriptToken::Type::String) return "expected a quoted string";
        return std::nullopt;
    }
    // The parsed date is thrown away; ScenarioStandIns parses the same text again and dereferences
    // the result, so it depends on this test.
    if (placeholder == "DATETIME") {
        if (token.type != ScriptToken::Type::String || !engine::CalendarTime::ParseDateTime(token.text))
            return "expected a quoted local date and time, \"YYYY-MM-DD HH:MM\" (seconds and the time may "
                   "be left out)";
        return std::nullopt;
    }
    // Numeric placeholders must be settled before the name check below, which would turn their
    // numbers away.
    if (const NumberRule* rule = NumberRuleFor(placeholder)) return OutOfRange(*rule, token);
    // Whatever is left names something. NAME, KEY or FILE need no more than this, while the three
    // placeholders below must also be recognised by the engine or the services.
    if (!token.IsName()) return "expected a name (a word or a quoted string)";
    if (placeholder == "KEYNAME" && !engine::KeyFromName(token.text))
        return "expected a key such as Escape, Space, C or F11";
    if (placeholder == "NETWORK.FORMAT" && !trailbus::AdSlot::Parse(token.text))
        return "expected max.FORMAT (interstitial, rewarded, banner, mrec, appopen) or admob.FORMAT "
               "(interstitial, rewarded, rewardedinterstitial, banner, appopen)";
    // NoError is refused because the line exists to make a review step fail.
    if (placeholder == "CODE") {
        const std::optional<trailbus::ReviewErrorCode> code = trailbus::ReviewErrorCodeNamed(token.text);
        if (!code || *code == trailbus::ReviewErrorCode::NoError)
            return "expected a review error: StoreUnavailable, NetworkUnreachable, QuotaExceeded, "
                   "InvalidTicket or DialogFailed";
    }
    return std::nullopt;
}

// The outcome of trying one form: an empty `error` means that it fits, and only then is `args`
// complete.
struct Match {
    std::vector<ScriptToken> args;
    std::string error;
    size_t reached = 0;  // tokens accepted before the error, to pick the form the writer meant
};

// Walks the pieces of the form and the tokens side by side, starting at `first`, the token after
// the command's words. It stops at the first piece that does not fit.
Match MatchForm(const Form& form, const std::vector<ScriptToken>& tokens, size_t first) {
    Match match;
    size_t next = first;
    for (std::string_view piece : Split(form.arguments)) {
        bool optional = piece.front() == '[';
        if (optional) piece = piece.substr(1, piece.size() - 2);
        // Running out of tokens is fine only at an optional piece. Nothing after that piece is
        // looked at, which is why an optional argument has to come last.
        if (next == tokens.size()) {
            if (!optional) match.error = fmt::format("missing {}", piece);
            break;
        }
        const ScriptToken& token = tokens[next];
        if (!IsPlaceholder(piece)) {
            std::vector<std::string_view> choices = Split(piece, '|');
            bool fits = token.type == ScriptToken::Type::Word &&
                        std::find(choices.begin(), choices.end(), token.text) != choices.end();
            if (!fits) {
                match.error = fmt::format("'{}' where {} belongs", token.Written(), piece);
                break;
            }
            // A choice is passed on because the command has to know which word was taken, but a
            // lone word such as `at` is not, so `place Bus at Stop 1 2 3` yields the arguments
            // Bus, Stop, 1, 2, 3.
            if (choices.size() > 1) match.args.push_back(token);
        } else if (std::optional<std::string> misfit = Misfit(piece, token)) {
            match.error = fmt::format("bad {} '{}': {}", piece, token.Written(), *misfit);
            // A number out of range was meant for this form, more than for one that wants a word there.
            if (token.IsNumber() && NumberRuleFor(piece)) match.reached = next - first + 1;
            break;
        } else {
            match.args.push_back(token);
        }
        ++next;
        match.reached = next - first;
    }
    // Tokens left over are an error only if nothing failed earlier; the first fault is the one to
    // report.
    if (match.error.empty() && next < tokens.size())
        match.error = fmt::format("unexpected argument '{}'", tokens[next].Written());
    return match;
}

std::string Usage(const std::vector<const Form*>& forms) {
    std::string usage;
    for (const Form* form : forms) {
        if (!usage.empty()) usage += " | ";
        usage += form->words;
        if (!form->arguments.empty()) usage += fmt::format(" {}", form->arguments);
    }
    return usage;
}

// Carriage returns are cut too, so a file with Windows line ends gives the same command text. The
// early return keeps npos out of the subtraction below.
std::string Trim(std::string_view text) {
    size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string_view::npos) return {};
    return std::string(text.substr(start, text.find_last_not_of(" \t\r") - start + 1));
}

// The forms whose words start the line, and how many tokens those words take.
std::pair<std::vector<const Form*>, size_t> FormsFor(const std::vector<ScriptToken>& tokens) {
    std::vector<const Form*> forms;
    size_t wordCount = 0;
    for (const Form& form : kForms) {
        std::vector<std::string_view> words = Split(form.words);
        // Keeps the loop below from reading past the last token.
        if (words.size() > tokens.size()) continue;
        bool same = true;
        for (size_t i = 0; i < words.size(); ++i)
            same &= tokens[i].type == ScriptToken::Type::Word && tokens[i].text == words[i];
        if (!same) continue;
        forms.push_back(&form);
        wordCount = words.size();
    }
    return {forms, wordCount};
}

// Helps when the first word is known but the second is not: `expect txt` lists the `expect`
// commands, each once although `expect position` has two forms. `tokens` must not be empty.
std::string UnknownCommand(const std::vector<ScriptToken>& tokens) {
    std::string written = tokens[0].Written();
    std::vector<std::string_view> known;
    for (const Form& form : kForms) {
        std::string_view words = form.words;
        bool sameFirstWord =
            tokens[0].type == ScriptToken::Type::Word && tokens[0].text == words.substr(0, words.find(' '));
        if (sameFirstWord && std::find(known.begin(), known.end(), words) == known.end())
            known.push_back(words);
    }
    if (known.empty()) return fmt::format("unknown command '{}'", written);
    if (tokens.size() > 1) written += " " + tokens[1].Written();
    return fmt::format("unknown command '{}' (known: {})", written, fmt::join(known, ", "));
}

}  // namespace

ScenarioScript ScenarioScript::Parse(std::string_view source) {
    ScenarioScript script;
    // Editors that save "UTF-8 with BOM" put these three bytes before the first command.
    constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
    if (source.starts_with(kByteOrderMark)) source.remove_prefix(kByteOrderMark.size());
    int lineNumber = 0;
    while (!source.empty() || lineNumber == 0) {
        ++lineNumber;
        size_t end = std::min(source.find('\n'), source.size());
        std::string_view line = source.substr(0, end);
        // Takes the newline away with the line; the last line may have none, hence the `min`.
        source.remove_prefix(std::min(end + 1, source.size()));

        std::string error;
        std::optional<std::vector<ScriptToken>> tokens = TokenizeScriptLine(line, error);
        if (!tokens) {
            script.errors.push_back(fmt::format("line {}: {}", lineNumber, error));
            continue;
        }
        if (tokens->empty()) continue;

        auto [forms, wordCount] = FormsFor(*tokens);
        if (forms.empty()) {
            script.errors.push_back(fmt::format("line {}: {}", lineNumber, UnknownCommand(*tokens)));
            continue;
        }
        std::optional<Match> best;
        const Form* bestForm = nullptr;
        for (const Form* form : forms) {
            Match match = MatchForm(*form, *tokens, wordCount);
            if (match.error.empty()) {
                best = std::move(match);
                bestForm = form;
                break;
            }
            // On a tie the earlier form stays. For `place Bus at Stop 1 2` the three forms get 3,
            // 5 and 1 tokens far, so the message is the second one's "missing Z".
            if (!best || match.reached > best->reached) best = std::move(match);
        }
        if (!bestForm) {
            script.errors.push_back(
                fmt::format("line {}: {} (usage: {})", lineNumber, best->error, Usage(forms)));
            continue;
        }
        // `text` is the raw line, so a trailing # comment stays in it.
        script.commands.push_back(
            {bestForm->kind, lineNumber, Trim(line), std::string(bestForm->words), std::move(best->args)});
    }
    return script;
}

}  // namespace app
