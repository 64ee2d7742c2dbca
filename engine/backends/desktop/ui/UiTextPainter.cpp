/*
 * Turns a string into positioned, shadowed lines in two passes. BreakLines cuts the text into
 * begin and end pointers with measured widths, then Draw uses the line count to place the block
 * and the widths to place each line. The lines point into the caller's characters, so they are
 * good only while that text lives. Draw is const yet refills the shared lines_ buffer, so one
 * painter cannot draw from two threads at once.
 */
#include "engine/backends/desktop/ui/UiTextPainter.h"

#include "engine/backends/desktop/ui/ImGuiLayer.h"

#include <algorithm>
#include <cfloat>
#include <vector>

namespace engine {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

void UiTextPainter::BreakLines(const ImFont& font, float pixelSize, std::string_view text, float width,
                               std::vector<Line>& out) {
    out.clear();
    const float scale = pixelSize / font.FontSize;
    // At least one font size wide, so a box of zero width still has a positive wrap width.
    const float wrapWidth = std::max(width, pixelSize);
    const char* cursor = text.data();
    const char* const end = text.data() + text.size();
    for (;;) {
        const char* lineEnd = std::find(cursor, end, '\n');
        const char* piece = cursor;
        while (piece < lineEnd && IsSpace(*piece)) ++piece;
        // Runs at least once, so an empty line still yields an entry and takes up height: "a\n\nb"
        // gives three lines.
        do {
            const char* wrap = font.CalcWordWrapPositionA(scale, piece, lineEnd, wrapWidth);
            // A word wider than the box stays whole and runs over its edge rather than breaking.
            if (wrap < lineEnd && !IsSpace(*wrap) && (wrap == piece || !IsSpace(wrap[-1]))) {
                // The wrap fell inside a word. Go back to the word's start, or, if the word opens
                // the piece, forward to its end.
                const char* wordStart = wrap;
                while (wordStart > piece && !IsSpace(wordStart[-1])) --wordStart;
                if (wordStart == piece) {
                    while (wrap < lineEnd && !IsSpace(*wrap)) ++wrap;
                } else {
                    wrap = wordStart;
                }
            }
            const char* trimmed = wrap;
            while (trimmed > piece && IsSpace(trimmed[-1])) --trimmed;
            out.push_back({piece, trimmed, font.CalcTextSizeA(pixelSize, FLT_MAX, 0.0f, piece, trimmed).x});
            piece = wrap;
            while (piece < lineEnd && IsSpace(*piece)) ++piece;
        } while (piece < lineEnd);
        if (lineEnd == end) break;
        cursor = lineEnd + 1;
    }
}

void UiTextPainter::Draw(ImDrawList& list, std::string_view text, TextAlignment alignment, float pixelSize,
                         ImU32 color, const Rect& rect) const {
    if (text.empty() || pixelSize <= 0.0f) return;
    ImFont* font = fonts_.FontFor(pixelSize);
    std::vector<Line>& lines = lines_;
    BreakLines(*font, pixelSize, text, rect.size.x, lines);

    // The enum value is read as row * 3 + column, so 5 means middle row, right column.
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    const float lineHeight = pixelSize * 1.08f;
    const float height = lineHeight * static_cast<float>(lines.size());
    float y = rect.position.y;
    // A block taller than the box makes this negative, so it spills equally over the top and
    // bottom.
    if (row == 1) y += (rect.size.y - height) * 0.5f;
    if (row == 2) y += rect.size.y - height;

    // The shadow takes 45 percent of the text's alpha, so it fades along with the text.
    const ImU32 shadow = IM_COL32(0, 0, 0, static_cast<int>(((color >> IM_COL32_A_SHIFT) & 0xFF) * 0.45f));
    const float drop = std::max(1.0f, pixelSize * 0.06f);
    for (const Line& line : lines) {
        float x = rect.position.x;
        if (column == 1) x += (rect.size.x - line.width) * 0.5f;
        if (column == 2) x += rect.size.x - line.width;
        list.AddText(font, pixelSize, ImVec2(x + drop * 0.5f, y + drop), shadow, line.begin, line.end);
        list.AddText(font, pixelSize, ImVec2(x, y), color, line.begin, line.end);
        y += lineHeight;
    }
}

}  // namespace engine
