#include "game/util/FPSCounter.h"

#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void FPSCounter::Start() { StartCoroutine(Count(this)); }

// Each count hands over to a fresh one, so the label refreshes about once a second.
engine::Routine FPSCounter::Count(FPSCounter* self) {
    int count = 0;
    float t = 0;
    co_await engine::NextFrame{};
    for (;;) {
        t += engine::Time::DeltaTime();
        ++count;
        if (t >= 1.0f) break;
        co_await engine::NextFrame{};
    }
    self->counterText.Required(self, "counterText").text = std::to_string(count);
    self->StartCoroutine(Count(self));
}

CLAW_REGISTER_COMPONENT(FPSCounter) { t.Field("counterText", &FPSCounter::counterText); }
