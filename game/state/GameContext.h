#pragma once

namespace engine {
class World;
}

namespace trailbus {

// The world whose progress store the game's static helpers (PrefsManager, Data_Brix) use. The app
// binds it for the whole run and each test binds it for the test.
class GameContext {
public:
    // The bound world, or nullptr when nothing is bound.
    static engine::World* world();

    // Binds `world` until the scope ends, then restores whatever was bound before.
    class Scope {
    public:
        explicit Scope(engine::World& world);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        engine::World* previous_;
    };
};

}  // namespace trailbus
