/*
 * Paints a key into an ImGui draw list without a window or graphics device, then works out on the
 * processor which colour the recorded triangles leave at chosen points. The test blends the
 * expected colours itself, layer by layer, and compares them for a released and a pressed key at
 * two opacities. Each combination gets its own canvas, so triangles of an earlier one cannot mix
 * in.
 */
#include "engine/backends/desktop/ui/RaisedKey.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <imgui.h>

namespace engine::testing {
namespace {

// An ImGui frame to draw into, and the colour its triangles leave at a point over a background.
class KeyCanvas {
public:
    KeyCanvas() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(400.0f, 300.0f);
        // A null name keeps ImGui from reading or writing a settings file during the test.
        io.IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        // Asked for its side effect: it builds the font atlas that NewFrame expects. The pixels
        // are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        ImGui::NewFrame();
    }
    ~KeyCanvas() {
        ImGui::EndFrame();
        ImGui::DestroyContext();
    }
    ImDrawList& list() { return *ImGui::GetBackgroundDrawList(); }

    // Walks the triangles in index order, the order they would be drawn in, blending each one that
    // covers p over the colour so far. Only vertex colours count; textures and clip rectangles are
    // not looked at.
    glm::vec3 ColorAt(glm::vec2 p, glm::vec3 background) {
        const ImDrawList& l = list();
        glm::vec3 color = background;
        for (int i = 0; i + 2 < l.IdxBuffer.Size; i += 3) {
            const ImDrawVert& a = l.VtxBuffer[l.IdxBuffer[i]];
            const ImDrawVert& b = l.VtxBuffer[l.IdxBuffer[i + 1]];
            const ImDrawVert& c = l.VtxBuffer[l.IdxBuffer[i + 2]];
            const float area = Cross(a.pos, b.pos, c.pos);
            if (std::abs(area) < 1e-6f) continue;
            // Weights of the corners at p. Dividing by the signed area makes them positive inside
            // for either winding. For corners (0,0), (4,0), (0,4) and p (1,1) the area term is 16
            // and the weights are 0.5, 0.25 and 0.25.
            const float wa = Cross(b.pos, c.pos, ImVec2(p.x, p.y)) / area;
            const float wb = Cross(c.pos, a.pos, ImVec2(p.x, p.y)) / area;
            const float wc = 1.0f - wa - wb;
            if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
            const glm::vec4 src = Unpack(a.col) * wa + Unpack(b.col) * wb + Unpack(c.col) * wc;
            color = glm::mix(color, glm::vec3(src), src.a);
        }
        return color;
    }

private:
    static float Cross(ImVec2 a, ImVec2 b, ImVec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    }
    static glm::vec4 Unpack(ImU32 c) {
        const ImVec4 v = ImGui::ColorConvertU32ToFloat4(c);
        return {v.x, v.y, v.z, v.w};
    }
};

TEST(DesktopRaisedKey, TheKeyShowsItsGlossItsFaceAndItsLipWhereTheyBelong) {
    const glm::vec2 min(100.0f, 100.0f);
    const glm::vec2 max(300.0f, 200.0f);  // a lip of 6 pixels, corners rounded by 22
    const glm::vec3 background(0.1f, 0.6f, 0.2f);
    struct Case {
        const char* what;
        glm::vec2 point;
        enum { Gloss, Face, Lip, Background } expected;
    };
    // At (104, 192) the face's corner circle has its centre at (122, 178), 22.8 away and so beyond
    // the radius of 22; the lip's circle, 6 lower, is 19.7 away and covers the point.
    const Case cases[] = {
        {"the upper half", {200, 120}, Case::Gloss},
        {"the lower half", {200, 180}, Case::Face},
        {"just below the face", {200, 203}, Case::Lip},
        {"beside a lower corner, inside the lip's", {104, 192}, Case::Lip},
        {"below the lip", {200, 209}, Case::Background},
        {"beside an upper corner", {102, 102}, Case::Background},
        {"beside a lower corner of the lip", {101, 205}, Case::Background},
    };
    for (const bool pressed : {false, true}) {
        for (const float alpha : {1.0f, 0.7f}) {
            KeyCanvas canvas;
            const glm::vec4 face(0.15f, 0.55f, 0.95f, alpha);
            RaisedKey::Paint(canvas.list(), min, max, face, pressed);
            const glm::vec3 lip = glm::mix(background, glm::vec3(face) * RaisedKey::kLipShade, alpha);
            // The lip is also painted beneath the face, so at alpha 0.7 three tenths of its colour
            // shows through.
            const glm::vec3 faceOverLip = glm::mix(lip, glm::vec3(face), alpha);
            const float gloss = RaisedKey::kGlossAlpha * alpha / 255.0f;
            for (const Case& c : cases) {
                if (pressed && c.expected == Case::Lip) continue;  // a pressed key's lip is a pixel
                glm::vec3 expected = background;
                if (c.expected == Case::Lip) expected = lip;
                if (c.expected == Case::Face || c.expected == Case::Gloss) expected = faceOverLip;
                if (c.expected == Case::Gloss) expected = glm::mix(expected, glm::vec3(1.0f), gloss);
                const glm::vec3 got = canvas.ColorAt(c.point, background);
                for (int channel = 0; channel < 3; ++channel)
                    EXPECT_NEAR(got[channel], expected[channel], 0.01f)
                        << c.what << ", alpha " << alpha << (pressed ? ", pressed" : "") << ", channel "
                        << channel;
            }
        }
    }
}

}  // namespace
}  // namespace engine::testing
