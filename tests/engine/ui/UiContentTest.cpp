/*
 * Loads a small HUD from JSON through the content check and the scene builder, then inspects the
 * live components or the errors reported. The fixture writes its own pictures to disk and restarts
 * the engine on that folder, so sprite paths such as UI/Star resolve to files made here. Tests
 * vary the sprite value of one image and otherwise share the same document. A document is built
 * only after its check comes back without errors.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "TestHarness.h"
#include "engine/content/ContentLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

using namespace engine;
using testing_support::EngineTest;
using nlohmann::json;

namespace {

// An asset folder of our own with a 4x2 picture (red on the left, blue on the
// right) and a file that only pretends to be one.
class UiContentTest : public EngineTest {
protected:
    std::filesystem::path assets;
    // Prepares the pictures before handing out settings that point at their folder, so an engine
    // started with these settings finds them in place.
    EngineSettings MakeSettings() override {
        assets = dataDir / "assets";
        std::filesystem::create_directories(assets / "Resources" / "UI");
        unsigned char px[4 * 2 * 4];
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                // Four bytes per pixel, row after row: the pixel at x 3, y 1 starts at (1 * 4 + 3)
                // * 4 = 28.
                unsigned char* p = px + (y * 4 + x) * 4;
                p[0] = x < 2 ? 255 : 0;
                p[1] = 0;
                p[2] = x < 2 ? 0 : 255;
                p[3] = 255;
            }
        // The last argument is the length of a row in bytes: 4 pixels of 4 channels.
        stbi_write_png((assets / "Resources" / "UI" / "Star.png").string().c_str(), 4, 2, 4, px, 4 * 4);
        std::ofstream(assets / "Resources" / "UI" / "Broken.png") << "not a picture";
        EngineSettings s = EngineTest::MakeSettings();
        s.assetsDir = assets.string();
        return s;
    }
    void SetUp() override {
        EngineTest::SetUp();
        Restart();  // picks up the asset folder made above
    }
    // Returns the check's errors, and builds into the active scene only when there are none. An
    // empty result therefore means the objects can be looked up by name.
    std::vector<ContentError> Load(const json& doc) {
        auto errors = ContentLoader::CheckDocument(doc, "scenes/Test.scene.json", false);
        if (errors.empty()) ContentLoader::BuildScene(doc, "scenes/Test.scene.json", engine->ActiveScene());
        return errors;
    }
    // Parses the fixed document, then adds the given value as the sprite of Sound's image. The
    // patch path addresses components by index, so the Image must stay second in Sound's list. The
    // value may be a plain path or an object with a path and a border, and malformed values pass
    // through for the check to judge.
    static json Hud(const json& imageSprite) {
        return json::parse(R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 2}],
          "children": [
            {"name": "Sound", "components": [
               {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [120, 120], "anchoredPosition": [20, -20]},
               {"type": "Image", "color": [1, 1, 1, 0.5], "imageType": 2, "fillAmount": 0.5, "fillMethod": 2},
               {"type": "Button", "onClick": [{"target": "Canvas/Mute#Toggle", "command": "SetIsOn", "arg": true}]}],
             "children": [{"name": "Label", "components": [{"type": "RectTransform"},
               {"type": "Text", "text": "Звук", "font": "DejaVuSans-Bold", "fontSize": 40, "alignment": 4}]}]},
            {"name": "Mute", "components": [{"type": "RectTransform"}, {"type": "Toggle", "isOn": false, "graphic": "Canvas/Mute/Check#Image"}],
             "children": [{"name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
            {"name": "Stick", "components": [{"type": "RectTransform"}, {"type": "Joystick", "base": "Canvas/Stick#RectTransform",
               "handle": "Canvas/Stick/Handle#RectTransform", "handleRange": 0.8}],
             "children": [{"name": "Handle", "components": [{"type": "RectTransform"}]}]}
          ]}]})")
            .patch(json::array({{{"op", "add"}, {"path", "/objects/0/children/0/components/1/sprite"}, {"value", imageSprite}}}));
    }
};

TEST_F(UiContentTest, AuthoredHudLoadsWithItsSpriteAndActions) {
    ASSERT_TRUE(Load(Hud({{"path", "UI/Star"}, {"border", {1, 0, 1, 0}}})).empty());
    auto* image = GameObject::Find("Sound")->GetComponent<Image>();
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->width, 4);
    EXPECT_EQ(image->sprite->height, 2);
    EXPECT_EQ(image->sprite->pixels[0], 255);  // top-left is red
    // Pixels are stored from the top row down with four bytes each, so this is the blue byte of
    // the fourth pixel in the first row.
    EXPECT_EQ(image->sprite->pixels[3 * 4 + 2], 255);  // top-right is blue
    EXPECT_EQ(image->sprite->border, Vector4(1, 0, 1, 0));
    // The document gives enums as numbers: type 2 arrives as Filled and fill method 2 as
    // Radial360.
    EXPECT_EQ(image->type, Image::Type::Filled);
    EXPECT_EQ(image->fillMethod, Image::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.5f);
    const Rect r = image->WorldRect();
    // Anchor and pivot are both top-left, so the offset of -20 puts the top edge at 1260 and the
    // 120 height puts the bottom at 1140.
    EXPECT_EQ(r, (Rect{20, 1280 - 20 - 120, 120, 120}));

    auto* label = GameObject::Find("Label")->GetComponent<Text>();
    EXPECT_EQ(label->text, "Звук");
    EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(label->AlignmentPivot(), Vector2(0.5f, 0.5f));

    auto* toggle = GameObject::Find("Mute")->GetComponent<Toggle>();
    // The toggle is authored as off, and its check mark is expected to be hidden once a frame has
    // run.
    engine->Frame();
    EXPECT_FALSE(GameObject::Find("Check")->GetComponent<Image>()->IsEnabled());
    // The press runs the authored call on Mute with its argument true. The toggle and its check
    // mark change at once, with no frame in between.
    GameObject::Find("Sound")->GetComponent<Button>()->Press();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(GameObject::Find("Check")->GetComponent<Image>()->IsEnabled());

    auto* stick = GameObject::Find("Stick")->GetComponent<Joystick>();
    stick->SetAxes(1, 0);
    // The handle travels 0.8 of the base's 50-pixel radius at full deflection.
    EXPECT_NEAR(GameObject::Find("Handle")->GetComponent<RectTransform>()->anchoredPosition.x, 40, 1e-3f);
}

TEST_F(UiContentTest, SameSpriteIsDecodedOnce) {
    json doc = Hud("UI/Star");
    // Gives the check mark inside Mute the same path as Sound's image.
    doc["objects"][0]["children"][1]["children"][0]["components"][1]["sprite"] = "UI/Star";
    ASSERT_TRUE(Load(doc).empty());
    // Sprites are held by shared pointer, so equality here means the same object and not merely
    // equal pixels.
    EXPECT_EQ(GameObject::Find("Sound")->GetComponent<Image>()->sprite,
              GameObject::Find("Check")->GetComponent<Image>()->sprite);
}

TEST_F(UiContentTest, MissingOrMalformedSpriteIsNamedInTheError) {
    // Pairs a bad sprite value with a piece of text its error message has to contain.
    struct Case {
        json sprite;
        const char* problem;
    };
    const Case cases[] = {
        {"UI/Nope", "UI/Nope"},
        {42, "expected a sprite path"},
        {{{"path", "UI/Star"}, {"border", {1, 2}}}, "border"},
        {{{"border", {1, 2, 3, 4}}}, "path"},
        {"../../outside", "outside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite.dump());
        auto errors = Load(Hud(c.sprite));
        // One bad value must yield a single error; the assertion also guards the errors[0] reads
        // below.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file, "scenes/Test.scene.json");
        EXPECT_EQ(errors[0].object, "Canvas/Sound");
        EXPECT_NE(errors[0].field.find("sprite"), std::string::npos);
        EXPECT_NE(errors[0].Message().find(c.problem), std::string::npos) << errors[0].Message();
    }
}

TEST_F(UiContentTest, UndecodablePictureIsACheckError) {
    // The file exists, so the path is found and only decoding fails. The check has to open the
    // picture to notice this.
    auto errors = Load(Hud("UI/Broken"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].object, "Canvas/Sound");
    EXPECT_NE(errors[0].Message().find("'UI/Broken' cannot be decoded"), std::string::npos) << errors[0].Message();
    EXPECT_EQ(GameObject::Find("Sound"), nullptr);  // nothing is built from a file that failed its check
}

}  // namespace
