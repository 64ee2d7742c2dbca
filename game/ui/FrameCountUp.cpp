#include "game/ui/FrameCountUp.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace trailbus {

engine::Routine FrameCountUp::Run(float& current, float target, engine::Ref<engine::Text> text,
                                  engine::Ref<engine::AudioSource> source, engine::AudioClipPtr tick,
                                  std::string& builder) {
    if (builder.capacity() < 10) builder.reserve(10);
    // A thirtieth of a figure below 30 is 0, which would never reach it: such figures go up by 1.
    const float step = std::max(1.0f, std::floor(target / 30.0f));
    current = 0.0f;
    while (current < target) {
        if (source && tick) source->PlayOneShot(tick);
        current = std::clamp(current + step, 0.0f, target);
        builder.clear();
        fmt::format_to(std::back_inserter(builder), "{}", static_cast<long long>(current));
        if (text) text->text.assign(builder);
        co_await engine::WaitForEndOfFrame{};
        if (source) source->Stop();
    }
}

}  // namespace trailbus
