#pragma once
// Stands on the always-active UI object for the reward panels, which wait
// switched off until they are shown: makes them reachable, opens today's
// daily reward once the game is ready, pays album sets completed elsewhere
// (the claw machine), and closes a continue offer when its level ends or is
// started again.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class AlbumUI;
class ContinueUI;
class DailyRewardUI;

class RewardPanels : public engine::Component {
public:
    engine::Ref<DailyRewardUI> daily;
    engine::Ref<ContinueUI> continueOffer;
    engine::Ref<AlbumUI> album;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Init();
    engine::EventToken initToken = 0, levelEndToken = 0, levelStartToken = 0;
};
