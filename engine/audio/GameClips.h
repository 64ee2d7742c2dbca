#pragma once

#include "engine/audio/AudioClip.h"

namespace engine {

// The game's sound effects, made in code so that no sound files are needed. Each is built once, on
// first use, and shared after that. The loops (engine hum, rain, fuel pump) repeat without a seam;
// the engine hum is meant to be played with a pitch that follows the bus's speed (about 0.7 at a
// standstill up to 2 at top speed).
class GameClips {
public:
    static AudioClipPtr Click();      // a UI button
    static AudioClipPtr Tick();       // a countdown or typing tick
    static AudioClipPtr Coin();       // a coin picked up
    static AudioClipPtr EngineHum();  // loop
    static AudioClipPtr Horn();
    static AudioClipPtr HornToot();  // two short blasts
    static AudioClipPtr SeatBelt();  // the buckle clicking shut
    static AudioClipPtr Rain();  // loop
    static AudioClipPtr Thunder();
    static AudioClipPtr ThunderRumble();  // a storm rolling far away
    static AudioClipPtr DoorOpen();   // the bus's pneumatic door letting air out and swinging open
    static AudioClipPtr DoorClose();  // the door shutting, then the air sealing it
    static AudioClipPtr FuelPump();   // loop
    static AudioClipPtr Bubble();     // a splash into water
    static AudioClipPtr Shutter();    // a camera taking a photo
    static AudioClipPtr Fanfare();    // a level won
    static AudioClipPtr LevelFail();  // a level lost: a brass line sinking
    static AudioClipPtr Countdown();  // loop: a clock's tick and tock, once a second
    static AudioClipPtr Fall();       // the bus going over an edge: a rush of air, a crash, a splash
};

}  // namespace engine
