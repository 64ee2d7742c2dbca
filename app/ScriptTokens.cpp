#include "app/ScriptTokens.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace app {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}
bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Sign, digits, and for a float a decimal point with digits on at least one side.
std::optional<ScriptToken::Type> NumberType(std::string_view word) {
    size_t i = (!word.empty() && (word[0] == '-' || word[0] == '+')) ? 1 : 0;
    size_t before = 0, after = 0;
    bool point = false;
    for (; i < word.size(); ++i) {
        if (IsDigit(word[i])) {
            ++(point ? after : before);
        } else if (word[i] == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (before + after == 0) return std::nullopt;
    return point ? ScriptToken::Type::Float : ScriptToken::Type::Int;
}

bool ReadWord(std::string_view word, ScriptToken& token, std::string& error) {
    token.text = std::string(word);
    std::optional<ScriptToken::Type> number = NumberType(word);
    if (!number) return true;
    token.type = *number;
    if (*number == ScriptToken::Type::Float) {
        token.floatValue = std::strtod(token.text.c_str(), nullptr);
        return true;
    }
    std::string_view digits = word[0] == '+' ? word.substr(1) : word;
    auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), token.intValue);
    if (status != std::errc() || end != digits.data() + digits.size()) {
        error = "the number " + token.text + " is out of range";
        return false;
    }
    token.floatValue = token.intValue;
    return true;
}

}  // namespace

std::string ScriptToken::Written() const {
    if (type != Type::String) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

std::optional<std::vector<ScriptToken>> TokenizeScriptLine(std::string_view line, std::string& error) {
    std::vector<ScriptToken> tokens;
    size_t i = 0;
    while (true) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        if (i == line.size() || line[i] == '#') return tokens;
        ScriptToken token;
        if (line[i] == '"') {
            token.type = ScriptToken::Type::String;
            for (++i;; ++i) {
                if (i == line.size()) {
                    error = "the string is not closed with \"";
                    return std::nullopt;
                }
                if (line[i] == '"') break;
                if (line[i] == '\\') {
                    if (i + 1 == line.size() || (line[i + 1] != '"' && line[i + 1] != '\\')) {
                        error = "unknown escape in a string: only \\\" and \\\\ are allowed";
                        return std::nullopt;
                    }
                    ++i;
                }
                token.text += line[i];
            }
            ++i;
            if (i < line.size() && !IsSpace(line[i]) && line[i] != '#') {
                error = "a string must be followed by a space";
                return std::nullopt;
            }
        } else {
            size_t start = i;
            while (i < line.size() && !IsSpace(line[i]) && line[i] != '#' && line[i] != '"') ++i;
            if (i < line.size() && line[i] == '"') {
                error = "a quote inside a word; put a space before the string";
                return std::nullopt;
            }
            if (!ReadWord(line.substr(start, i - start), token, error)) return std::nullopt;
        }
        tokens.push_back(std::move(token));
    }
}

}  // namespace app
