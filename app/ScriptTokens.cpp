/*
 * Splits one line of a scenario into words, numbers and quoted strings, and writes tokens back in
 * the same notation. TokenizeScriptLine walks the line once; strings are decoded as they are read,
 * with ReadEscape handling the backslashes, and everything else goes to ReadWord, which decides
 * between a word and a number. The first fault ends the line with a message in `error`, while a
 * blank line or a comment gives an empty list.
 */
#include "app/ScriptTokens.h"

#include "engine/core/EscapedText.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace app {
namespace {

// The carriage return is here for lines that end in CR LF.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}
bool IsDigit(char c) {
    // `isdigit` is undefined for negative values, which bytes of UTF-8 text can be as plain char.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Sign, digits, and for a float a decimal point with digits on at least one side.
std::optional<ScriptToken::Type> NumberType(std::string_view word) {
    size_t i = (!word.empty() && (word[0] == '-' || word[0] == '+')) ? 1 : 0;
    // Digits on each side of the point: -5 is an int, .5 and 5. are floats, while 1.2.3, 1e5 and a
    // lone - are not numbers.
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

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads the escape whose backslash is at `line[i]` into `out` and returns its length, or 0 when it is
// not one of \" \\ \n \r \t \xHH.
size_t ReadEscape(std::string_view line, size_t i, std::string& out) {
    if (i + 1 == line.size()) return 0;
    switch (line[i + 1]) {
        case '"':
        case '\\':
            out += line[i + 1];
            return 2;
        case 'n':
            out += '\n';
            return 2;
        case 'r':
            out += '\r';
            return 2;
        case 't':
            out += '\t';
            return 2;
        case 'x': {
            // Both digits must be on the line before they are read.
            if (i + 3 >= line.size()) return 0;
            int high = HexDigit(line[i + 2]), low = HexDigit(line[i + 3]);
            if (high < 0 || low < 0) return 0;
            // One raw byte: \x41 is 4 * 16 + 1 = 65, the letter A. A character of several UTF-8
            // bytes needs one escape for each.
            out += static_cast<char>(high * 16 + low);
            return 4;
        }
        default:
            return 0;
    }
}

bool ReadWord(std::string_view word, ScriptToken& token, std::string& error) {
    // Kept as written even for numbers, so that messages can quote what the script says.
    token.text = std::string(word);
    std::optional<ScriptToken::Type> number = NumberType(word);
    if (!number) return true;
    token.type = *number;
    if (*number == ScriptToken::Type::Float) {
        token.floatValue = std::strtod(token.text.c_str(), nullptr);
        return true;
    }
    // `from_chars` accepts a minus sign but not a plus.
    std::string_view digits = word[0] == '+' ? word.substr(1) : word;
    auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), token.intValue);
    if (status != std::errc() || end != digits.data() + digits.size()) {
        error = "the number " + token.text + " is out of range";
        return false;
    }
    // Lets range checks and float arguments read `floatValue` for either kind of number.
    token.floatValue = token.intValue;
    return true;
}

}  // namespace

std::string ScriptToken::Written() const {
    if (type != Type::String) return engine::EscapeUnprintable(text);
    std::string quoted;
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    // The backslashes of the escapes added here are the script's own and must not be doubled.
    return '"' + engine::EscapeUnprintable(quoted) + '"';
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
            // No end condition: the loop is left at the closing quote or by returning an error.
            for (++i;; ++i) {
                if (i == line.size()) {
                    error = "the string is not closed with \"";
                    return std::nullopt;
                }
                if (line[i] == '"') break;
                if (line[i] == '\\') {
                    size_t length = ReadEscape(line, i, token.text);
                    if (length == 0) {
                        error =
                            "unknown escape in a string: only \\\", \\\\, \\n, \\r, \\t and \\xHH are "
                            "allowed";
                        return std::nullopt;
                    }
                    // The loop's own ++i takes the last step: for \n, of length 2, this adds 1.
                    i += length - 1;
                    continue;
                }
                token.text += line[i];
            }
            ++i;
            // `"a"b` is refused, but a comment may follow the quote directly.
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
