/*
 * Creates the sound manager's object and fills its fields, so that the component finds its sources
 * and clips in place without any asset being assigned by hand. The sources are made first, one on
 * the object and two on children, and the clips follow. The level tracks and their display names
 * are two separate lists matched by position.
 */
#include "scenes/menu/SoundManagerFactory.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/GameClips.h"
#include "engine/audio/GameMusic.h"
#include "engine/core/World.h"
#include "game/menu/SoundManager.h"

namespace trailbus {

SoundManager& SoundManagerFactory::Build(engine::World& world) {
    engine::GameObject& object = world.CreateObject("SoundManager");
    // Music repeats; the two sources on the children keep their default loop setting.
    object.AddComponent<engine::AudioSource>().loop = true;
    auto& sound = object.AddComponent<SoundManager>();
    sound.resource = world.CreateObject("resource", &object).AddComponent<engine::AudioSource>();
    sound.resource1 = world.CreateObject("resource1", &object).AddComponent<engine::AudioSource>();

    sound.menuSound = engine::GameMusic::Menu();
    // Index 1, for example, is the Calm track and is named "Quiet Valley" by TrackNames, so a
    // track added or moved here needs the same change there.
    sound.allBgSounds = {engine::GameMusic::Driving(), engine::GameMusic::Calm(),
                         engine::GameMusic::Evening()};
    sound.timer = engine::GameClips::Countdown();
    sound.rainSound = engine::GameClips::Rain();
    sound.doorOpeningSFX = engine::GameClips::DoorOpen();
    sound.doorClosingSFX = engine::GameClips::DoorClose();
    sound.click = engine::GameClips::Click();
    sound.LevelComplete = engine::GameClips::Fanfare();
    sound.levelFail = engine::GameClips::LevelFail();
    sound.bubblesound = engine::GameClips::Bubble();
    sound.cardrownSound = engine::GameClips::Fall();
    sound.fuellingSFX = engine::GameClips::FuelPump();
    sound.cameraShutter = engine::GameClips::Shutter();
    return sound;
}

// The list is a function static, built on the first call, so the returned reference stays valid
// for later callers.
const std::vector<std::string>& SoundManagerFactory::TrackNames() {
    static const std::vector<std::string> names{"Driving Along", "Quiet Valley", "Evening Road"};
    return names;
}

}  // namespace trailbus
