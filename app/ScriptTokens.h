#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// One word, number or quoted string of a scenario line. Numbers written with a decimal point are
// floats, other numbers ints; anything else unquoted is a word.
struct ScriptToken {
    enum class Type { Word, Int, Float, String };

    Type type = Type::Word;
    std::string text;  // the word, the string's contents (escapes resolved), or the number as written
    int intValue = 0;
    double floatValue = 0.0;  // also set for ints

    bool IsNumber() const { return type == Type::Int || type == Type::Float; }
    bool IsName() const { return type == Type::Word || type == Type::String; }
    // The token as a script would write it: strings quoted again, with escapes for quotes,
    // backslashes, control characters and bytes that are not UTF-8, so it is always one printable
    // line that reads back as the same token.
    std::string Written() const;
};

// Splits one line into tokens; `#` outside quotes ends the line. Strings know the escapes \" \\ \n
// \r \t and \xHH (one byte). On an unterminated string, an unknown escape or an int out of range
// returns nothing and says why in `error`.
std::optional<std::vector<ScriptToken>> TokenizeScriptLine(std::string_view line, std::string& error);

}  // namespace app
