#include "engine/core/EscapedText.h"

#include <fmt/format.h>

namespace engine {
namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xc0) == 0x80;
}

// Length of the printable character that starts `text`: 1 to 4 bytes, or 0 when the first byte is
// a control character or does not start valid UTF-8 (overlong forms and surrogates included).
size_t PrintableLength(std::string_view text) {
    const auto byte = [&text](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return lead >= 0x20 && lead != 0x7f ? 1 : 0;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xbf;  // the range of the second byte
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        if (lead == 0xc2) low = 0xa0;  // U+0080 to U+009F are the C1 controls
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;
        if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i) {
        if (!IsContinuation(byte(i))) return 0;
    }
    return length;
}

}  // namespace

bool IsPrintable(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        size_t length = PrintableLength(text.substr(i));
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string EscapeUnprintable(std::string_view text) {
    if (IsPrintable(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (size_t length = PrintableLength(text.substr(i)); length > 0) {
            out.append(text.substr(i, length));
            i += length;
            continue;
        }
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
                break;
        }
        ++i;
    }
    return out;
}

}  // namespace engine
