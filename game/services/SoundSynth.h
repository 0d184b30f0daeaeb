#pragma once
// The game's sound effects, made from oscillators, noise and envelopes when
// first asked for, so the game ships no sound files. Every clip is mono at
// the mixer's rate; the motor is a seamless loop.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

class SoundSynth {
public:
    struct Set {
        engine::AudioClipRef motor, grab, drop, toyCaught, win, lose, button, miss;
        std::vector<engine::AudioClipRef> All() const { return {motor, grab, drop, toyCaught, win, lose, button, miss}; }
    };
    // Made once per process and shared.
    static const Set& Effects();
    // For where nothing can be heard (headless runs, screenshots): clips with
    // the same names and lengths, all silence, made without synthesising, so
    // voices still start and end as they would.
    static const Set& Silent();

    // Each effect; `silent` makes its stand-in: the same name and length, all zero.
    static engine::AudioClipRef Motor(bool silent = false);
    static engine::AudioClipRef Grab(bool silent = false);
    static engine::AudioClipRef Drop(bool silent = false);
    static engine::AudioClipRef ToyCaught(bool silent = false);
    static engine::AudioClipRef Win(bool silent = false);
    static engine::AudioClipRef Lose(bool silent = false);
    static engine::AudioClipRef Button(bool silent = false);
    // A catch that brings no toy out: a short falling "wah-wah".
    static engine::AudioClipRef Miss(bool silent = false);
    // The claw machine's own: a prize into the chute, and coins paid or put in.
    static engine::AudioClipRef Prize(bool silent = false);
    static engine::AudioClipRef Coin(bool silent = false);
};
