#pragma once
// An operation that completes on a later frame (scene loads and unloads).
// Routines can co_await it; others may poll isDone or listen to completed.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    bool isDone = false;
    float progress = 0.0f;
    bool IsDone() const { return isDone; }
    void OnCompleted(std::function<void()> fn) {
        if (isDone) fn(); else completed.push_back(std::move(fn));
    }
    void Complete() {
        if (isDone) return;
        isDone = true;
        progress = 1.0f;
        auto fns = std::move(completed);
        for (auto& f : fns) f();
    }

private:
    std::vector<std::function<void()>> completed;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
