/*
 * Turns what happens in the game into sounds. Button, toggle and level events are subscribed to
 * and play one-shot effects through Play, while the claw is watched frame by frame: changes in its
 * animator's state give the grab and drop sounds, and its speed drives the motor hum. Update first
 * follows a changed level, then either silences everything or goes on to the claw, so
 * subscriptions are kept up even while sound is off.
 */
#include "game/services/SoundPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/rope/Rope.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/claw/ClawController.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"
#include "game/core/SaveLoadSystem.h"
#include "game/level/LevelController.h"
#include "game/services/SoundSynth.h"


CLAW_REGISTER_COMPONENT(SoundPlayer) {
    t.Field("volume", &SoundPlayer::volume);
    t.Field("motorVolume", &SoundPlayer::motorVolume);
    t.Field("motorThreshold", &SoundPlayer::motorThreshold);
    t.Command("PlayButton", &SoundPlayer::PlayButton);
    t.Command("PlayGrab", &SoundPlayer::PlayGrab);
    t.Command("PlayDrop", &SoundPlayer::PlayDrop);
    t.Command("PlayToyCaught", &SoundPlayer::PlayToyCaught);
    t.Command("PlayWin", &SoundPlayer::PlayWin);
    t.Command("PlayLose", &SoundPlayer::PlayLose);
    t.Command("PlayMiss", &SoundPlayer::PlayMiss);
}

namespace {
// A missing claw is looked for again after this many frames.
constexpr int kClawSearchFrames = 15;
// The claw counts as stopped after standing still this long, in seconds.
constexpr float kStillAfter = 0.08f;
}  // namespace

bool SoundPlayer::SoundOn() {
    // Before the save system exists there is no setting to read, so sound counts as on.
    if (!SaveLoadSystem::Instance) return true;
    return SLS::Data().Settings.SoundEnabled.Value();
}

engine::AudioMixer& SoundPlayer::Mixer() const { return engine::Engine::Current().System<engine::AudioMixer>(); }

void SoundPlayer::Awake() {
    Effects();  // made now, not at the first press
}

// The real effects only where a device plays them: headless runs and
// screenshots synthesise nothing, yet their voices start and end on time.
const SoundSynth::Set& SoundPlayer::Effects() const {
    return Mixer().Bus()->OutputAttached() ? SoundSynth::Effects() : SoundSynth::Silent();
}

void SoundPlayer::Start() {
    HookButtons();
    FollowLevel();
}

void SoundPlayer::Play(const engine::AudioClipRef& clip, float gain) {
    if (!SoundOn() || !IsActiveAndEnabled()) return;
    Mixer().Play(clip, volume * gain);
}

void SoundPlayer::PlayButton() { Play(Effects().button); }
void SoundPlayer::PlayGrab() { Play(Effects().grab); }
void SoundPlayer::PlayDrop() { Play(Effects().drop); }
void SoundPlayer::PlayToyCaught() { Play(Effects().toyCaught); }
void SoundPlayer::PlayWin() { Play(Effects().win); }
void SoundPlayer::PlayLose() { Play(Effects().lose); }
void SoundPlayer::PlayMiss() { Play(Effects().miss); }

void SoundPlayer::HookButtons() {
    // Entries for destroyed buttons go first, so the list does not grow from level to level.
    std::erase_if(hooked, [](const engine::Ref<engine::Component>& r) { return !r; });
    // HookButtons runs again with every new level; without this check a surviving button would get
    // a second listener and click twice.
    auto known = [&](engine::Component* c) {
        return std::any_of(hooked.begin(), hooked.end(), [&](auto& r) { return r.Get() == c; });
    };
    auto& eng = engine::Engine::Current();
    for (engine::Button* b : eng.FindObjectsOfType<engine::Button>(true)) {
        if (known(b)) continue;
        b->onClick.AddListener(this, [this] { PlayButton(); });
        hooked.emplace_back(b);
    }
    for (engine::Toggle* t : eng.FindObjectsOfType<engine::Toggle>(true)) {
        if (known(t)) continue;
        t->onValueChanged.AddListener(this, [this](bool) { PlayButton(); });
        hooked.emplace_back(t);
    }
}

void SoundPlayer::FollowLevel() {
    // Tried again each frame until GameC exists, then done once, as a second subscription would
    // play the win or lose sound twice.
    if (!levelEndHooked && GameC::Instance) {
        GameC::Instance->OnLevelEnd.Subscribe(this, [this](bool won) { won ? PlayWin() : PlayLose(); });
        levelEndHooked = true;
    }
    LevelController* current = LevelController::Instance.Get();
    // Runs every frame, so the subscriptions below must be reached only when the level has
    // changed.
    if (current == level.Get()) return;
    level = current;
    if (!current) return;
    // The 3D catch button is no UI button: its press is the catch itself.
    current->OnCatchToy.Subscribe(this, [this] { PlayButton(); });
    current->OnToyCatched.Subscribe(this, [this](const std::string&) { PlayToyCaught(); });
    current->OnCatchMissed.Subscribe(this, [this](CatchMiss) { PlayMiss(); });
    HookButtons();  // a new level may bring its own
}

void SoundPlayer::FollowClaw() {
    if (!claw) {
        // A newly found claw starts without history: its first position gives no speed, and its
        // first state, compared with -1, plays no grab or drop.
        tracking = false;
        clawStatus = -1;
        // Searching the whole scene is kept rare: after a miss sets 15, the next 14 frames return
        // here and the 15th searches again.
        if (--clawSearchCooldown > 0) return;
        clawSearchCooldown = kClawSearchFrames;
        claw = engine::Engine::Current().FindObjectOfType<ClawController>();
        if (!claw) return;
    }
    ClawController* c = claw.Get();
    if (engine::Animator* animator = c->clawAnimator.Get(); animator && animator->HasParameter("ClawStatus")) {
        const int status = animator->GetBool("ClawStatus") ? 1 : 0;
        // ClawStatus going from true to false is the grab, and from false to true the drop. Equal
        // readings play nothing.
        if (clawStatus == 1 && status == 0) PlayGrab();
        if (clawStatus == 0 && status == 1) PlayDrop();
        clawStatus = status;
    }
    engine::GameObject* holder = c->clawHolder.Get();
    engine::Rope* rope = c->rope.Get();
    // A missing holder or rope gives a constant, which adds no speed.
    const engine::Vector3 holderAt = holder ? holder->transform->Position() : engine::Vector3{0, 0, 0};
    const float ropeLength = rope ? rope->RestLength() : 0.0f;
    const float dt = engine::Time::DeltaTime();
    float speed = 0.0f;
    // Adds the holder's travel to the change in rope length, so lowering the claw hums like moving
    // it sideways. A holder moving 0.02 while the rope grows 0.01 in a 0.02 second frame gives a
    // speed of 1.5. A zero dt is left out to avoid dividing by it.
    if (tracking && dt > 0.0f)
        speed = (glm::length(holderAt - lastHolder) + std::abs(ropeLength - lastRope)) / dt;
    lastHolder = holderAt;
    lastRope = ropeLength;
    tracking = true;
    // Physics moves the claw on fixed ticks, not every frame: a frame without
    // one is no stop.
    stillFor = speed > motorThreshold ? 0.0f : stillFor + dt;
    // At 60 frames a second, four still frames add up to about 0.067 and still count as moving;
    // the fifth, at about 0.083, lets the hum die away.
    RunMotor(stillFor < kStillAfter);
}

void SoundPlayer::RunMotor(bool moving) {
    motor.Run(Mixer(), moving, Effects().motor, volume * motorVolume, engine::Time::DeltaTime());
}

void SoundPlayer::Silence() { motor.Stop(Mixer()); }

void SoundPlayer::Update() {
    FollowLevel();
    if (!SoundOn()) {
        // Switched off: what still sounds stops now, not when it ends.
        if (!Mixer().PlayingClips().empty()) Mixer().StopAll();
        // StopAll has already ended the hum's voice, so its handle is dropped instead of stopped
        // again.
        motor.Forget();
        // Dropping the claw makes FollowClaw start afresh when sound returns, so a state change
        // made while muted is not played late.
        claw = nullptr;
        return;
    }
    FollowClaw();
}

// Update no longer runs once disabled, so nothing would fade the looping hum; it has to be stopped
// here.
void SoundPlayer::OnDisable() { Silence(); }
