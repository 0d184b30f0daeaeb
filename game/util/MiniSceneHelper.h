#pragma once
// A small secondary scene that is off until asked, and glides the main camera
// onto one of its anchors.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

class MiniSceneHelper : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> CameraPositions;

    void StartScene();
    void StopScene();
    void SetCamera(int position, float time, std::function<void()> callback = {});

    void Start() override;

private:
    static engine::Routine Glide(MiniSceneHelper* self, engine::Ref<engine::Transform> camera, float time,
                                 std::function<void()> callback);
};
