#pragma once
namespace engine { class Engine; }

namespace app {
// Connects engine modules that must not know each other: pointer presses
// that miss the UI go to the physics ray cast.
void ConfigureEngine(engine::Engine& eng);
}
