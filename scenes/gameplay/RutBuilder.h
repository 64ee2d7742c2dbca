#pragma once

namespace engine {
class GameObject;
}

namespace trailbus {

// Makes a bus's wheel leave ruts in soft ground and throw up mud while it does.
class RutBuilder {
public:
    static void Build(engine::GameObject& wheel, float wheelRadius);
};

}  // namespace trailbus
