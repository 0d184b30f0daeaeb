/*
 * LoadLevel and Reload both go through Load, which swaps the level object, and then raise
 * OnLevelLoaded.
 */
#pragma once
// One object template per level; loading replaces the live level object.
#include <vector>

#include "engine/content/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/ILevelProvider.h"

class PrefabLevelsProvider : public engine::Component, public ILevelProvider {
public:
    std::vector<engine::TemplateRef> levels;
    // Null before the first load and after an index that has no template.
    engine::Ref<engine::GameObject> currentLevel;
    // Stored before the loading starts, so Reload repeats the number last asked for.
    int currentLevelIndex = 0;
    engine::Event<> OnLevelLoaded;

    engine::EventToken SubscribeLevelLoaded(const engine::Object* owner, std::function<void()> fn) override;
    void UnsubscribeLevelLoaded(engine::EventToken token) override;
    int LevelsCount() const override { return static_cast<int>(levels.size()); }
    void LoadLevel(int number) override;
    void Reload() override;

private:
    void Load(int index);
};
