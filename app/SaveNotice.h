#pragma once
// A small strip near the top of the screen, shown once and kept for the rest
// of the run, when the game's progress is not being saved (a store that
// cannot be read, a data folder that cannot be written). The reason goes to
// the log; the player only needs to know that progress will not be kept.
#include "engine/core/Component.h"

namespace app {

class SaveNotice : public engine::Component {
public:
    static constexpr const char* Message = "Progress is not being saved";

    void Update() override;
    bool Shown() const { return shown; }

    // The notice's object, made to outlive scene loads.
    static SaveNotice* Create();

private:
    void Show();
    bool shown = false;
};

}  // namespace app
