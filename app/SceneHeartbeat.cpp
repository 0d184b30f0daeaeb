// Logs once when its scene starts and once a game second, so a headless run
// shows that the frame loop and routines are alive.
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace app {

class SceneHeartbeat : public engine::Component {
public:
    std::string message = "running";
    void Start() override {
        engine::Log::Info(message);
        StartCoroutine(Beat(this));
    }
    static engine::Routine Beat(SceneHeartbeat* self) {
        for (;;) {
            co_await engine::WaitForSeconds{1.0f};
            ++self->beats;
            engine::Log::Info("heartbeat " + std::to_string(self->beats) + " at " +
                              std::to_string(engine::Time::GameTime()) + " s");
        }
    }
    int beats = 0;
};

CLAW_REGISTER_COMPONENT(SceneHeartbeat) { t.Field("message", &SceneHeartbeat::message); }

}  // namespace app
