#include "game/ui/Quillon/Tutorial_TypeText.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/util/CoroutineTemplate.h"

namespace Quillon::UI {

namespace {
// Whole UTF-8 characters, so a typed letter is never half a glyph.
std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        size_t n = 1;
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0xF0) n = 4;
        else if (c >= 0xE0) n = 3;
        else if (c >= 0xC0) n = 2;
        n = std::min(n, s.size() - i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}
}  // namespace

void Tutorial_TypeText::Play() {
    TutorialItem::Play();
    engine::Text& label = CLAW_REQUIRE(text);
    auto chars = std::make_shared<std::vector<std::string>>(Characters(label.text));
    label.text.clear();
    const int count = static_cast<int>(chars->size());
    float step = time;
    if (timeType == TimeType::FullTime) step = count > 0 ? time / static_cast<float>(count) : 0.0f;
    engine::Ref<engine::Text> labelRef(&label);
    // A second Play types afresh from what the label shows; the earlier run
    // would otherwise keep appending its own letters in between.
    if (typing) typing->Stop();
    typing = CoroutineTemplate::RepeatCoroutine(this, count, step, [labelRef, chars](int i) {
        if (auto* l = labelRef.Get()) l->text += (*chars)[static_cast<size_t>(i)];
    });
}

}  // namespace Quillon::UI

CLAW_REGISTER_COMPONENT_AS(Quillon::UI::Tutorial_TypeText, "Tutorial_TypeText") {
    using Quillon::UI::Tutorial_TypeText;
    t.Field("text", &Tutorial_TypeText::text);
    t.Field("time", &Tutorial_TypeText::time);
    t.Field("timeType", &Tutorial_TypeText::timeType);
    t.Command("Play", &Tutorial_TypeText::Play);
}
