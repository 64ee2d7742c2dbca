#pragma once

#include "app/ScriptTokens.h"
#include "engine/prefs/PrefsStore.h"

#include <string>

namespace app {

// A float as a script writes it: the shortest text that reads back as the same float, with a decimal
// point when it would otherwise look like an int ("3.0", "0.1").
std::string FloatText(float value);

// A stored value as a script writes it: 3, 3.0 or "3".
std::string PrefText(const engine::PrefsStore::Value& value);

// Same type and value. Floats match within a relative 1e-6, the precision of a stored float, so a value
// the game computed matches the decimal a script writes; an infinite or NaN float matches nothing.
bool PrefMatches(const engine::PrefsStore::Value& value, const ScriptToken& expected);

// Writes an int, float or string token under `key`.
void WritePref(engine::PrefsStore& prefs, const std::string& key, const ScriptToken& value);

}  // namespace app
