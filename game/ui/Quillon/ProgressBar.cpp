/*
 * Sets a bar's fill and its caption together, from either a fraction or a pair of counts, so the
 * two stay in agreement.
 */
#include "game/ui/Quillon/ProgressBar.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/Quillon/TextFormat.h"

namespace Quillon::UI {

// Takes a fraction, not a percentage: 0.5 fills half the bar and reads "50 %".
void ProgressBar::SetProgress(float progress) {
    CLAW_REQUIRE(bar).fillAmount = progress;
    CLAW_REQUIRE(text).text = TextFormat::Format(format, {TextFormat::Float(progress * 100.0f)});
}

// A count of 0 hands infinity or NaN to the bar, which clamps what it draws.
void ProgressBar::SetProgress(int current, int count) {
    CLAW_REQUIRE(bar).fillAmount = static_cast<float>(current) / static_cast<float>(count);
    // Needs a format such as "{0}/{1}": with the default one, 3 of 4 would read "3 %".
    CLAW_REQUIRE(text).text = TextFormat::Format(format, {std::to_string(current), std::to_string(count)});
}

void ProgressBar::Reset() { SetProgress(0.0f); }

}  // namespace Quillon::UI

CLAW_REGISTER_COMPONENT_AS(Quillon::UI::ProgressBar, "ProgressBar") {
    using Quillon::UI::ProgressBar;
    t.Field("bar", &ProgressBar::bar);
    t.Field("text", &ProgressBar::text);
    t.Field("format", &ProgressBar::format);
    // The cast picks the fraction overload, as the bare name fits both.
    t.Command("SetProgress", static_cast<void (ProgressBar::*)(float)>(&ProgressBar::SetProgress));
    t.Command("Reset", &ProgressBar::Reset);
}
