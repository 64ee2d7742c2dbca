/*
 * Checks how text is broken into lines for a given width and how the built-in sprites are painted.
 * The text tests measure with a real ImGui font, so expected widths come from the font itself and
 * not from fixed numbers. The sprite test goes through the painter's own list of names and counts
 * the alpha values of each picture.
 */
#include "engine/backends/desktop/ui/SpritePainter.h"
#include "engine/backends/desktop/ui/UiTextPainter.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>

namespace engine::testing {
namespace {

// ImGui's built-in font, built on the CPU: no window or GL context is needed to lay text out.
struct DesktopUiText : ::testing::Test {
    DesktopUiText() {
        ImGui::CreateContext();
        font = ImGui::GetIO().Fonts->AddFontDefault();
        // Asking for the texture builds the font atlas, which the glyph widths used for measuring
        // depend on; the pixels themselves are not used.
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &width, &height);
    }
    ~DesktopUiText() override { ImGui::DestroyContext(); }

    std::vector<std::string> Lines(std::string_view text, float width) {
        std::vector<UiTextPainter::Line> lines;
        UiTextPainter::BreakLines(*font, 13.0f, text, width, lines);
        std::vector<std::string> result;
        for (const auto& line : lines) {
            result.emplace_back(line.begin, line.end);
            // A line may pass the limit only when its own text is wider, as a single long word is.
            EXPECT_LE(line.width,
                      std::max(width, font->CalcTextSizeA(13.0f, 1e9f, 0.0f, line.begin, line.end).x));
        }
        return result;
    }

    ImFont* font = nullptr;
};

TEST_F(DesktopUiText, LinesBreakAtNewlinesAndBetweenWordsThatDoNotFit) {
    // One pixel more than this lets these words fit, while "Landsliding Area ahead" is too wide
    // and breaks before its last word.
    const float threeWords = font->CalcTextSizeA(13.0f, 1e9f, 0.0f, "Drive Carefully !").x;
    EXPECT_EQ(Lines("Landsliding Area ahead \n Drive Carefully ! ", threeWords + 1.0f),
              (std::vector<std::string>{"Landsliding Area", "ahead", "Drive Carefully !"}));
    EXPECT_EQ(Lines("one\n\ntwo", 500.0f), (std::vector<std::string>{"one", "", "two"}));
}

TEST_F(DesktopUiText, AWordWiderThanItsBoxStaysWhole) {
    EXPECT_EQ(Lines("ARROWS", 20.0f), (std::vector<std::string>{"ARROWS"}));
    EXPECT_EQ(Lines("GO ARROWS", 20.0f), (std::vector<std::string>{"GO", "ARROWS"}));
}

TEST(DesktopSprites, EverySpriteIsPaintedWithSmoothEdgesAndUnknownNamesAreNot) {
    for (std::string_view name : SpritePainter::Names()) {
        SCOPED_TRACE(std::string(name));
        const std::optional<PixelImage> image = SpritePainter::Paint(name);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width, image->height);
        int opaque = 0, clear = 0, between = 0;
        // Four bytes per pixel with alpha last, so this walks the alpha bytes alone.
        for (size_t i = 3; i < image->pixels.size(); i += 4) {
            const int alpha = image->pixels[i];
            opaque += alpha == 255;
            clear += alpha == 0;
            between += alpha > 0 && alpha < 255;
        }
        EXPECT_GT(opaque, 0);
        EXPECT_GT(clear, 0) << "the shape does not fill its square";
        EXPECT_GT(between, 0) << "edges are anti-aliased";
    }
    EXPECT_FALSE(SpritePainter::Paint("no_such_sprite"));
}

}  // namespace
}  // namespace engine::testing
