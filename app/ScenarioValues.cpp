/*
 * Converts pref values between the store and the script's notation by printing, comparing and
 * writing them, with int, float and string kept apart throughout, so that 3, 3.0 and "3" are three
 * different values.
 */
#include "app/ScenarioValues.h"

#include "engine/core/Assert.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace app {

std::string FloatText(float value) {
    std::string text = fmt::format("{}", value);
    // Only digits and a minus sign mean that the type would be lost, so 3 becomes 3.0, while 0.5,
    // inf and nan stay as they are.
    bool looksLikeInt =
        std::all_of(text.begin(), text.end(), [](char c) { return c == '-' || (c >= '0' && c <= '9'); });
    return looksLikeInt ? text + ".0" : text;
}

std::string PrefText(const engine::PrefsStore::Value& value) {
    switch (value.type) {
        case engine::PrefsStore::Type::Int:
            return std::to_string(value.intValue);
        case engine::PrefsStore::Type::Float:
            return FloatText(value.floatValue);
        case engine::PrefsStore::Type::String:
            break;
    }
    // Going through a token gives the string the same quotes and escapes that a script line uses.
    ScriptToken asWritten{ScriptToken::Type::String, value.stringValue};
    return asWritten.Written();
}

bool PrefMatches(const engine::PrefsStore::Value& value, const ScriptToken& expected) {
    switch (value.type) {
        case engine::PrefsStore::Type::Int:
            return expected.type == ScriptToken::Type::Int && value.intValue == expected.intValue;
        case engine::PrefsStore::Type::Float: {
            // A script can only write finite numbers; infinity would otherwise be "within" any of them.
            if (expected.type != ScriptToken::Type::Float || !std::isfinite(value.floatValue)) return false;
            double stored = value.floatValue;
            // The script's 0.1 against a stored float 0.1 differs by about 1.5e-9, well within the
            // 1e-7 allowed. A stored 0 matches only 0, since the allowance shrinks with the
            // values.
            return std::abs(stored - expected.floatValue) <=
                   1e-6 * std::max(std::abs(stored), std::abs(expected.floatValue));
        }
        case engine::PrefsStore::Type::String:
            return expected.type == ScriptToken::Type::String && value.stringValue == expected.text;
    }
    return false;
}

void WritePref(engine::PrefsStore& prefs, const std::string& key, const ScriptToken& value) {
    switch (value.type) {
        case ScriptToken::Type::Int:
            prefs.SetInt(key, value.intValue);
            break;
        case ScriptToken::Type::Float:
            // Parse refuses a VALUE beyond the float range, so the cast does not overflow for one.
            prefs.SetFloat(key, static_cast<float>(value.floatValue));
            break;
        case ScriptToken::Type::String:
            prefs.SetString(key, value.text);
            break;
        case ScriptToken::Type::Word:
            TB_CHECK(false, "a bare word is not a pref value");
            break;
    }
}

}  // namespace app
