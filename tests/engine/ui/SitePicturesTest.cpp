// The web build ships its pictures packed tighter than the shipped ones: the
// game's pictures with the very same pixels, the home-screen icons with a
// palette of their own colours. Where the web build has laid out the site,
// both are checked against the pictures they were made from.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TestHarness.h"

// A private copy of the decoder, as the engine keeps its own.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace fs = std::filesystem;

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

// Decoded to four channels, as the game decodes every picture.
bool Decode(const fs::path& file, Picture& out) {
    int channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> data(
        stbi_load(file.string().c_str(), &out.width, &out.height, &channels, 4), stbi_image_free);
    if (!data) return false;
    out.rgba.assign(data.get(), data.get() + static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4);
    return true;
}

// The build folder of the web test program holds the site and its assets beside it.
fs::path WebOut() {
    const char* dir = std::getenv("CLAW_TEST_BINARY_DIR");
    return dir ? fs::path(dir) / ".." : fs::path();
}

}  // namespace

TEST(SitePicturesTest, EveryPackedPictureHasThePixelsOfTheShippedOne) {
    const fs::path packed = WebOut() / "site-assets";
    if (WebOut().empty() || !fs::is_directory(packed)) GTEST_SKIP() << "the site's assets are laid out by the web build";
    const fs::path shipped = testing_support::ShippedAssets();
    int compared = 0;
    for (const auto& e : fs::recursive_directory_iterator(shipped)) {
        if (!e.is_regular_file() || e.path().extension() != ".png") continue;
        const fs::path rel = fs::relative(e.path(), shipped);
        Picture a, b;
        ASSERT_TRUE(Decode(e.path(), a)) << rel;
        ASSERT_TRUE(Decode(packed / rel, b)) << "the site's " << rel << " is missing or broken";
        EXPECT_EQ(a.width, b.width) << rel;
        EXPECT_EQ(a.height, b.height) << rel;
        // Every byte, the colour under transparent pixels too: tinting and filtering read it.
        EXPECT_TRUE(a.rgba == b.rgba) << rel << " has other pixels on the site";
        ++compared;
    }
    EXPECT_GT(compared, 0) << "no PNG under " << shipped;
}

TEST(SitePicturesTest, EveryHomeScreenIconHasItsNamedSizeAndTheLookOfTheDrawnOne) {
    const fs::path site = WebOut() / "site";
    if (WebOut().empty() || !fs::exists(site / "manifest.webmanifest")) GTEST_SKIP() << "the site is laid out by the web build";
    std::ifstream in(site / "manifest.webmanifest");
    const nlohmann::json manifest = nlohmann::json::parse(in);
    ASSERT_TRUE(manifest.contains("icons") && !manifest["icons"].empty());
    for (const auto& icon : manifest["icons"]) {
        const std::string src = icon["src"].get<std::string>();
        Picture drawn, shipped;
        ASSERT_TRUE(Decode(testing_support::SourceDir() / "web" / src, drawn)) << src;
        ASSERT_TRUE(Decode(site / src, shipped)) << "the site's " << src << " is missing or broken";
        EXPECT_EQ(icon["sizes"].get<std::string>(), std::to_string(shipped.width) + "x" + std::to_string(shipped.height))
            << src;
        ASSERT_EQ(drawn.width, shipped.width) << src;
        ASSERT_EQ(drawn.height, shipped.height) << src;
        // As a home screen shows it: colour times coverage, and the coverage.
        // A palette moves each a little, dithered; a wrong or garbled picture
        // moves it by tens of levels on average.
        double total = 0;
        for (size_t i = 0; i < drawn.rgba.size(); i += 4)
            for (size_t c = 0; c < 4; ++c) {
                const auto shown = [&](const Picture& p) {
                    return c == 3 ? p.rgba[i + 3] : p.rgba[i + c] * p.rgba[i + 3] / 255.0;
                };
                total += std::abs(shown(drawn) - shown(shipped));
            }
        const double mean = total / static_cast<double>(drawn.rgba.size());
        EXPECT_LT(mean, 1.0) << src << " differs from the drawn icon by " << mean << " levels a channel on average";
    }
}
