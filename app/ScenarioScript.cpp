#include "app/ScenarioScript.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <optional>

namespace app {
namespace {

using Kind = ScenarioCommandKind;

// Each form of a command: its words, then its arguments. UPPER-CASE is a placeholder, lower-case a
// word written as is, a|b a choice of words, [X] an optional last argument.
struct Form {
    std::string_view words;
    Kind kind;
    std::string_view arguments;
};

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
    {"hold", Kind::Hold, "throttle|brake|steer|handbrake AMOUNT"},
    {"place", Kind::PlaceAt, "NAME at OTHER"},
    {"place", Kind::Place, "NAME X Y Z [YAW]"},
    {"app pause", Kind::AppPause, ""},
    {"app resume", Kind::AppResume, ""},
    {"expect active", Kind::ExpectActive, "NAME"},
    {"expect inactive", Kind::ExpectInactive, "NAME"},
    {"expect text", Kind::ExpectText, "NAME TEXT"},
    {"expect pref", Kind::ExpectPref, "KEY VALUE"},
    {"expect no-pref", Kind::ExpectNoPref, "KEY"},
    {"expect event", Kind::ExpectEvent, "NAME [SERVICE]"},
    {"expect no-event", Kind::ExpectNoEvent, "NAME [SERVICE]"},
    {"expect timescale", Kind::ExpectTimescale, "SCALE"},
    {"expect position", Kind::ExpectPosition, "NAME X Y Z [DISTANCE]"},
    {"events clear", Kind::EventsClear, ""},
    {"dump prefs", Kind::DumpPrefs, ""},
    {"dump tree", Kind::DumpTree, "[NAME]"},
    {"web serve", Kind::WebServe, "URL FILE"},
    {"ads fill", Kind::AdsFill, "NETWORK.FORMAT on|off"},
    {"ads finish", Kind::AdsFinish, ""},
    {"ads close", Kind::AdsClose, ""},
    {"remote", Kind::Remote, "KEY VALUE"},
    {"drive-to", Kind::DriveTo, "NAME [SECONDS]"},
};

std::vector<std::string_view> Split(std::string_view text, char separator = ' ') {
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        size_t end = std::min(text.find(separator), text.size());
        if (end > 0) parts.push_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return parts;
}

bool IsPlaceholder(std::string_view piece) {
    return std::none_of(piece.begin(), piece.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// What is wrong with `token` as the placeholder, or nothing when it fits.
std::optional<std::string> Misfit(std::string_view placeholder, const ScriptToken& token) {
    if (placeholder == "VALUE") {
        if (token.type == ScriptToken::Type::Word) return "expected a number or a quoted string";
        return std::nullopt;
    }
    if (placeholder == "TEXT") {
        if (token.type != ScriptToken::Type::String) return "expected a quoted string";
        return std::nullopt;
    }
    if (placeholder == "MB" || placeholder == "N" || placeholder == "INDEX") {
        if (token.type != ScriptToken::Type::Int || token.intValue < 0)
            return "expected a whole number, 0 or more";
        return std::nullopt;
    }
    if (placeholder == "SECONDS" || placeholder == "SCALE" || placeholder == "DISTANCE") {
        if (!token.IsNumber() || token.floatValue < 0.0) return "expected a number, 0 or more";
        return std::nullopt;
    }
    if (placeholder == "X" || placeholder == "Y" || placeholder == "Z" || placeholder == "YAW" ||
        placeholder == "AMOUNT") {
        if (!token.IsNumber()) return "expected a number";
        return std::nullopt;
    }
    if (!token.IsName()) return "expected a name (a word or a quoted string)";
    if (placeholder == "NETWORK.FORMAT" && token.text.find('.') == std::string::npos)
        return "expected NETWORK.FORMAT, e.g. max.rewarded";
    return std::nullopt;
}

struct Match {
    std::vector<ScriptToken> args;
    std::string error;
    size_t reached = 0;  // tokens accepted before the error, to pick the form the writer meant
};

Match MatchForm(const Form& form, const std::vector<ScriptToken>& tokens, size_t first) {
    Match match;
    size_t next = first;
    for (std::string_view piece : Split(form.arguments)) {
        bool optional = piece.front() == '[';
        if (optional) piece = piece.substr(1, piece.size() - 2);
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
            if (choices.size() > 1) match.args.push_back(token);
        } else if (std::optional<std::string> misfit = Misfit(piece, token)) {
            match.error = fmt::format("bad {} '{}': {}", piece, token.Written(), *misfit);
            break;
        } else {
            match.args.push_back(token);
        }
        ++next;
        match.reached = next - first;
    }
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
    int lineNumber = 0;
    while (!source.empty() || lineNumber == 0) {
        ++lineNumber;
        size_t end = std::min(source.find('\n'), source.size());
        std::string_view line = source.substr(0, end);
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
            if (!best || match.reached > best->reached) best = std::move(match);
        }
        if (!bestForm) {
            script.errors.push_back(
                fmt::format("line {}: {} (usage: {})", lineNumber, best->error, Usage(forms)));
            continue;
        }
        script.commands.push_back(
            {bestForm->kind, lineNumber, Trim(line), std::string(bestForm->words), std::move(best->args)});
    }
    return script;
}

}  // namespace app
