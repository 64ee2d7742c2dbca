#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// How much of an image is drawn: none of the fill settings matter with None.
enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };

// A sprite (or a plain rectangle when `sprite` is empty) tinted by `color`, optionally drawn only in
// part, as gauges and countdown rings are.
class Image : public Graphic {
public:
    std::string sprite;  // name of the sprite the renderer looks up
    // When set, the PNG picture in this file is drawn whole in place of the named sprite.
    std::filesystem::path spriteFile;
    FillMethod fillMethod = FillMethod::None;
    // Where the filled part starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;  // Radial360 only

    void SetSprite(const Sprite& shown) {
        sprite = shown.name;
        spriteFile = shown.file;
    }

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // the filled fraction, clamped to 0..1

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
