#pragma once

#include <string>
#include <string_view>

namespace engine {

// `text` with every byte that a terminal or a reader of a log could take for something else
// written as a backslash escape: control characters (C0, DEL and the C1 range U+0080 to U+009F) and
// bytes that are not part of valid UTF-8. Printable UTF-8, backslashes included, passes unchanged.
// Line feed, carriage return and tab are written \n, \r and \t, every other byte \xHH (lower-case
// hex), so a C1 character shows as its two bytes.
std::string EscapeUnprintable(std::string_view text);

// Whether EscapeUnprintable would return `text` unchanged.
bool IsPrintable(std::string_view text);

}  // namespace engine
