/*
 * Goes through the current level's row and creates a card under this object for each entry flagged
 * "TRUE". Each card gets its count, template and name straight after creation, since its own Start
 * reads them. A bad count or an unusable card template ends the work, leaving the cards made so
 * far.
 */
#include "game/level/ToyCardsGeneratorController.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "game/level/TextFileRead.h"
#include "game/level/ToyCardController.h"
#include "game/level/ToyResources.h"

void ToyCardsGeneratorController::Start() {
    const LevelInfo* row = ToyResources::CurrentLevelRow(this, "ToyCardsGeneratorController");
    if (!row) return;
    for (const auto& item : row->items) {
        // ParseTable stores exactly three texts per entry, so the cells need no size test.
        if (item[2] != "TRUE") continue;
        // The count is checked first so a bad entry leaves no half-made card.
        auto count = TextFileRead::ParseInt(item[1]);
        if (!count) {
            engine::Log::Error("ToyCardsGeneratorController: the count '" + item[1] + "' of goal toy '" + item[0] +
                                   "' is not a whole number; no more cards are made",
                               this);
            return;
        }
        engine::GameObject* card = engine::Instantiate(toyCardTemplate, transform);
        ToyCardController* controller = card ? card->GetComponent<ToyCardController>() : nullptr;
        // Covers both a card that could not be created and one without the controller.
        if (!controller) {
            engine::Log::Error("ToyCardsGeneratorController: the card template has no ToyCardController at its root",
                               this);
            return;
        }
        controller->toysCount = *count;
        // LoadToy logs a missing template and returns null; the card is then kept without a
        // preview.
        controller->previewObject = ToyResources::LoadToy(item[0], this, "ToyCardsGeneratorController");
        controller->toyName = item[0];
    }
}

CLAW_REGISTER_COMPONENT(ToyCardsGeneratorController) {
    t.Field("toyCardTemplate", &ToyCardsGeneratorController::toyCardTemplate);
}
