#pragma once

#include <cstddef>
#include <string_view>

namespace trailbus {

// The length in bytes of the UTF-8 letter that starts at `at`, so texts are typed out by letters
// rather than by bytes; never past the end of `text`.
inline size_t LetterLength(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 1;
    if (lead >= 0xF0)
        length = 4;
    else if (lead >= 0xE0)
        length = 3;
    else if (lead >= 0xC0)
        length = 2;
    return length < text.size() - at ? length : text.size() - at;
}

}  // namespace trailbus
