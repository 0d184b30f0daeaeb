/*
 * Runs the content loader and the whole-content check against a small asset folder written to a
 * temporary directory, then compares the objects or errors that come out. The fixture makes the
 * folder, and a test rewrites the scene, a template, the level table or build.json in it before
 * loading or checking. A probe component registered here stands in for game code: content fills
 * its fields, and a shared counter shows how many probes have woken. Error tests look for a few
 * fragments of each message and for an exact number of errors, so a fault that is reported twice,
 * or that sets off others, fails as well.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestHarness.h"
#include "app/ContentCheck.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// Shared by all probes, since a test on a scene that fails to load has no object left to ask.
// SetUp zeroes it, so a test sees just the wakes it caused.
int g_awakes = 0;

// Has one field for each kind of value these tests put through the loader: a float, a whole
// number, a reference to an object, one to a component, a text resource and a template.
class ContentProbe : public Component {
public:
    float speed = 1;
    // Being an int, it must be given a whole number within 32 bits: 1.5 and 3000000000 are both
    // reported as errors, not rounded or wrapped.
    int count = 0;
    Ref<Transform> target;
    // Resolves to a component, so the named object must exist and also carry a ContentProbe. In
    // HolderScene the path "Crane" finds an object, but the probe sits on its child, which gives
    // the "has no" error.
    Ref<ContentProbe> partner;
    // Named relative to Resources and without its extension: "Levels/Table" is the file
    // Resources/Levels/Table.txt.
    TextAssetRef table;
    TemplateRef toy;
    // Not registered as a field, so content can't set it. It keeps the speed that Awake found, and
    // the -1 tells a probe that never woke from one that woke with the default speed of 1.
    float seenSpeedInAwake = -1;
    void Awake() override {
        ++g_awakes;
        seenSpeedInAwake = speed;
    }
    void Boost() { speed *= 2; }
};
// The strings here are the keys used in the JSON, and errors quote them after the type, as in
// 'ContentProbe.speed'. Renaming one means changing the scenes and the expected fragments below. A
// command is looked up by its string in the same way.
CLAW_REGISTER_COMPONENT(ContentProbe) {
    t.Field("speed", &ContentProbe::speed);
    t.Field("count", &ContentProbe::count);
    t.Field("target", &ContentProbe::target);
    t.Field("partner", &ContentProbe::partner);
    t.Field("table", &ContentProbe::table);
    t.Field("toy", &ContentProbe::toy);
    t.Command("Boost", &ContentProbe::Boost);
}

// Makes the folders on the way and replaces a file that is already there. The stream is a
// temporary, closed at the end of its statement, so the whole text is on disk before a loader
// opens it.
void Write(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
}

// A scene "Level" whose crane holds a probe; each test writes what it needs.
class ContentTest : public EngineTest {
protected:
    EngineSettings MakeSettings() override {
        EngineSettings s = EngineTest::MakeSettings();
        // The folder is made just once per fixture. A later call finds the path set and keeps it,
        // so files that a test has changed are not put back to these defaults.
        if (assets.empty()) {
            assets = testing_support::MakeTempDir("content-assets");
            // Names a scene that is not written here, so a test that loads the scene or checks all
            // content has to call WriteScene first.
            Write(assets / "build.json", R"({"scenes": ["scenes/Level.scene.json"]})");
            Write(assets / "Resources/Levels/Table.txt", "3,Duck,1,TRUE\n");
            // The root's toy field names the very template it belongs to. That is allowed, because
            // a field only refers to a template, whereas a child that is an instance of its own
            // template is refused as containing itself. With a probe on the root and one on Body,
            // each instance adds two wakes.
            Write(assets / "Resources/All Toys/Duck.json", R"({"objects": [{"name": "Duck", "tag": "Toy",
                "components": [{"type": "ContentProbe", "speed": 4, "toy": "All Toys/Duck"}],
                "children": [{"name": "Body", "components": [{"type": "ContentProbe", "count": 1}]}]}]})");
        }
        s.assetsDir = assets.string();
        return s;
    }
    void SetUp() override {
        EngineTest::SetUp();
        // Comes after the base set-up, so anything woken there isn't counted.
        g_awakes = 0;
    }
    // The engine goes first, while its asset folder still exists. Removing a folder that is
    // already gone is no error, which matters to the test that deletes it itself.
    void TearDown() override {
        EngineTest::TearDown();
        std::filesystem::remove_all(assets);
    }
    // The path has to match the entry in build.json, as that is how scene 0 is found.
    void WriteScene(const std::string& text) { Write(assets / "scenes/Level.scene.json", text); }
    std::filesystem::path assets;
};

// A scene with a crane whose holder carries one probe with the given fields.
std::string HolderScene(const std::string& probeFields) {
    // The probe's JSON object is left open after its type so that fields can follow, with a comma
    // only if there are some. Passing "count": 1.5 gives {"type": "ContentProbe", "count": 1.5},
    // and an empty string gives a probe with its defaults.
    return R"({"objects": [{"name": "Crane", "children": [{"name": "Holder", "components": [{"type": "ContentProbe")" +
           (probeFields.empty() ? "" : ", " + probeFields) + "}]}]}]}";
}

}  // namespace

// Each case plants a single fault, and its message must say which file, object and field to look
// at. For a fault inside a template, that is the template's file and not the scene that uses it.
TEST_F(ContentTest, BrokenFilesGiveOneErrorNamingFileObjectAndField) {
    struct Case {
        const char* what;
        std::string scene;
        std::string templateFile;  // written to Resources/Loop.json when set
        std::vector<std::string> fragments;
    };
    const std::string file = "scenes/Level.scene.json";
    const std::vector<Case> cases = {
        {"unknown type",
         R"({"objects": [{"name": "Crane", "children": [{"name": "Holder", "components": [{"type": "NoSuchThing"}]}]}]})",
         "",
         {file, "object 'Crane/Holder'", "field 'components[0]'", "unknown component type 'NoSuchThing'"}},
        {"unknown field", HolderScene(R"("sped": 2)"), "", {file, "object 'Crane/Holder'", "field 'ContentProbe.sped'", "unknown field"}},
        {"wrong value type", HolderScene(R"("speed": "fast")"), "",
         {file, "object 'Crane/Holder'", "field 'ContentProbe.speed'", "expected a number"}},
        {"fraction for a whole number", HolderScene(R"("count": 1.5)"), "",
         {file, "object 'Crane/Holder'", "field 'ContentProbe.count'", "whole number"}},
        {"dangling reference", HolderScene(R"("target": "Crane/Nowhere")"), "",
         {file, "object 'Crane/Holder'", "field 'ContentProbe.target'", "names no object"}},
        {"reference to a missing component", HolderScene(R"("partner": "Crane")"), "",
         {file, "object 'Crane/Holder'", "field 'ContentProbe.partner'", "has no"}},
        {"resource path leaving the root", HolderScene(R"("table": "../build")"), "",
         {file, "object 'Crane/Holder'", "field 'ContentProbe.table'", "leaves the asset folder"}},
        {"absolute resource path", HolderScene(R"("toy": "/etc/passwd")"), "",
         {file, "object 'Crane/Holder'", "field 'ContentProbe.toy'", "absolute"}},
        {"instance of a template outside the root",
         R"({"objects": [{"name": "Crane", "children": [{"template": "../../x", "name": "Toy"}]}]})", "",
         {file, "object 'Crane/Toy'", "field 'template'", "leaves the asset folder"}},
        {"malformed JSON", "{\"objects\": [\n  {\"name\": \"Crane\",,}\n]}", "", {file, "not valid JSON at line 2"}},
        {"template that contains itself",
         R"({"objects": [{"name": "Crane", "children": [{"template": "Loop", "name": "Toy"}]}]})",
         R"({"objects": [{"name": "Loop", "children": [{"name": "Inner", "template": "Loop"}]}]})",
         {"Resources/Loop.json", "object 'Loop/Inner'", "field 'template'", "contains itself"}},
        {"number beyond a double", R"({"objects": [{"name": "Crane", "position": [0, 0, 1e400]}]})", "",
         {file, "object 'Crane'", "field 'position[2]'", "line 1: the number 1e400 is out of range"}},
        {"number beyond a double in a template's component",
         R"({"objects": [{"name": "Crane", "children": [{"template": "Loop", "name": "Toy"}]}]})",
         "{\"objects\": [{\"name\": \"Loop\",\n \"components\": [{\"type\": \"ContentProbe\", \"speed\": 1e400}]}]}",
         {"Resources/Loop.json", "object 'Loop'", "field 'ContentProbe.speed'", "line 2", "out of range"}},
        {"number beyond a float", HolderScene(R"("speed": 1e300)"), "",
         {file, "object 'Crane/Holder'", "field 'ContentProbe.speed'", "out of range for a float"}},
        {"rotation beyond a float", R"({"objects": [{"name": "Crane", "rotation": [0, -1e39, 0]}]})", "",
         {file, "object 'Crane'", "field 'rotation'", "item 1", "out of range"}},
        {"whole number beyond 32 bits", HolderScene(R"("count": 3000000000)"), "",
         {file, "field 'ContentProbe.count'", "3000000000 is out of range for a whole number"}},
        {"whole number below 32 bits", HolderScene(R"("count": -3000000000)"), "",
         {file, "field 'ContentProbe.count'", "out of range for a whole number"}},
        {"whole number written as 1e300", HolderScene(R"("count": 1e300)"), "",
         {file, "field 'ContentProbe.count'", "out of range for a whole number"}},
        // Found by the content fuzzer: an empty list passed for any vector and was read past its end.
        {"empty position", R"({"objects": [{"name": "Crane", "position": []}]})", "",
         {file, "object 'Crane'", "field 'position'", "expected an array of 3 numbers"}},
        {"empty range of a particle system",
         R"({"objects": [{"name": "Sparkles", "components": [{"type": "ParticleSystem", "startLifetime": []}]}]})", "",
         {file, "object 'Sparkles'", "field 'ParticleSystem.startLifetime'", "expected a number or [min, max]"}},
        {"layer beyond 32 bits", R"({"objects": [{"name": "Crane", "layer": 4294967297}]})", "",
         {file, "object 'Crane'", "field 'layer'", "out of range"}},
        {"instance name that is not text",
         R"({"objects": [{"name": "Crane", "children": [{"template": "All Toys/Duck", "name": 5}]}]})", "",
         {file, "field 'name'", "expected the instance's name as text, got the number 5"}},
        {"template name too long for a file name",
         R"({"objects": [{"name": "Crane", "children": [{"template": ")" + std::string(300, 'x') + R"(", "name": "Toy"}]}]})",
         "", {file, "object 'Crane/Toy'", "field 'template'", "too long for a file name", "(300 bytes)"}},
        {"override of a missing component",
         R"({"objects": [{"template": "All Toys/Duck", "overrides": {"Body#Rope": {"length": 2}}}]})", "",
         {file, "object 'Duck/Body'", "field 'overrides.Body#Rope'", "no Rope component"}},
    };
    for (const Case& c : cases) {
        Restart();
        WriteScene(c.scene);
        // The check also reads templates that no scene uses, so a Loop.json left by an earlier
        // case would add its own error to this one. Removing a file that isn't there does no harm.
        std::filesystem::remove(assets / "Resources/Loop.json");
        if (!c.templateFile.empty()) Write(assets / "Resources/Loop.json", c.templateFile);
        const std::vector<ContentError> errors = app::CheckAllContent();
        std::string all;
        for (auto& e : errors) all += "\n  " + e.Message();
        // Stops the test on a wrong count, since errors[0] is read next. The text in all lists
        // every message, so a failure shows which errors were extra.
        ASSERT_EQ(errors.size(), 1u) << c.what << ":" << all;
        const std::string msg = errors[0].Message();
        for (const std::string& f : c.fragments) EXPECT_NE(msg.find(f), std::string::npos) << c.what << ": " << msg;
    }
}

// The sound object stands before the broken one. A loader that created objects as it read them
// would already have made and woken Good by the time it met the fault in Bad, so this holds only
// if the whole scene is checked first.
TEST_F(ContentTest, ABrokenSceneCreatesNothing) {
    WriteScene(R"({"objects": [{"name": "Good", "components": [{"type": "ContentProbe"}]},
                               {"name": "Bad", "components": [{"type": "ContentProbe", "speed": true}]}]})");
    EXPECT_FALSE(SceneManager::LoadSceneNow(0).empty());
    EXPECT_EQ(GameObject::Find("Good"), nullptr);
    EXPECT_EQ(g_awakes, 0);
}

TEST_F(ContentTest, FieldsReferencesAndResourcesAreAppliedBeforeCreation) {
    // The crane refers to its own child, which comes later in the text, so references can't be
    // resolved while reading in order. In a reference or an override key, the part before # is a
    // path and the part after it a component type. An override path starts at the instance's root,
    // so "#ContentProbe" means the root's own probe and "Body#ContentProbe" the child's.
    WriteScene(R"({"objects": [
        {"name": "Crane", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "ContentProbe", "speed": 2.5, "count": 3, "target": "Crane/Holder",
                         "partner": "Crane/Holder#ContentProbe", "table": "Levels/Table", "toy": "All Toys/Duck"}],
         "children": [{"name": "Holder", "active": false, "components": [{"type": "ContentProbe"}]}]},
        {"template": "All Toys/Duck", "name": "BigDuck", "position": [0, 1, 0],
         "overrides": {"#ContentProbe": {"speed": 9}, "Body#ContentProbe": {"count": 7}}}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow(0).empty());
    GameObject* crane = GameObject::Find("Crane");
    ASSERT_NE(crane, nullptr);
    auto* probe = crane->GetComponent<ContentProbe>();
    EXPECT_EQ(crane->tag, "Player");
    // The default is 1, so 2.5 shows that the field was set before Awake ran and not after it.
    EXPECT_FLOAT_EQ(probe->seenSpeedInAwake, 2.5f);
    EXPECT_EQ(probe->count, 3);
    Transform* holder = crane->transform->Find("Holder");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(probe->target.Get(), holder);
    EXPECT_EQ(probe->partner.Get(), holder->GetComponent<ContentProbe>());
    EXPECT_FALSE(holder->gameObject->ActiveSelf());
    ASSERT_TRUE(probe->table);
    EXPECT_EQ(probe->table->text, "3,Duck,1,TRUE\n");
    ASSERT_TRUE(probe->toy);
    // One for the crane, one for BigDuck's root and one for its Body.
    EXPECT_EQ(g_awakes, 3);  // the inactive holder has not woken

    GameObject* big = GameObject::Find("BigDuck");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->tag, "Toy");
    EXPECT_FLOAT_EQ(big->GetComponent<ContentProbe>()->speed, 9.0f);
    EXPECT_EQ(big->transform->Find("Body")->GetComponent<ContentProbe>()->count, 7);

    // The copy must have the template's speed of 4. A 9 here would mean that BigDuck's override
    // had leaked into the shared template.
    GameObject* copy = Instantiate(probe->toy, {5, 0, 0}, math::Euler(0, 0, 0));
    EXPECT_EQ(copy->name, "Duck(Clone)");
    EXPECT_FLOAT_EQ(copy->transform->Position().x, 5.0f);
    EXPECT_FLOAT_EQ(copy->GetComponent<ContentProbe>()->speed, 4.0f);
    // The result tells whether the type has a command of that name. Boost doubles the 4 to 8,
    // which shows that it really ran on this copy, while an unknown name gives false.
    EXPECT_TRUE(InvokeCommand(copy->GetComponent<ContentProbe>(), "Boost"));
    EXPECT_FLOAT_EQ(copy->GetComponent<ContentProbe>()->speed, 8.0f);
    EXPECT_FALSE(InvokeCommand(copy->GetComponent<ContentProbe>(), "Explode"));
}

TEST_F(ContentTest, ResourcesNeverResolveOutsideTheResourcesFolder) {
    // The file really exists where "../outside" and "Levels/../../outside" lead once .txt is
    // added, and the link points to it too. A null result for these therefore comes from the
    // folder rule and not from a missing file.
    Write(assets / "outside.txt", "secret");
    std::filesystem::create_symlink(assets / "outside.txt", assets / "Resources/Levels/Link.txt");
    ContentSystem& content = engine->System<ContentSystem>();
    for (std::string res : {"../outside", "Levels/../../outside", "/etc/hostname", "Levels/Link"}) {
        std::string problem;
        EXPECT_EQ(content.LoadText(res, &problem), nullptr) << res;
        EXPECT_FALSE(problem.empty()) << res;
    }
    // An ordinary name still loads, so the refusals above don't just mean that nothing can be
    // loaded.
    EXPECT_NE(content.LoadText("Levels/Table"), nullptr);
}

// The table is checked against the scene, which says how many levels there are and how many
// heading rows to skip.
TEST_F(ContentTest, TheLevelTableIsCheckedWholeNamingItsLineAndCell) {
    struct Case {
        const char* what;
        int levels;
        std::string table;
        std::vector<std::string> fragments;  // of the one error; none for a sound table
    };
    const std::string file = "Resources/Levels/Table.txt";
    const std::vector<Case> cases = {
        {"sound table", 2, "level,moves\n1,5,Duck,1,TRUE,,,\n2,3\n", {}},
        {"empty table", 2, "", {file, "line 2", "the table ends after 1 lines"}},
        {"no levels counted", 0, "level,moves\n1,5\n", {"scenes/Level.scene.json", "object 'Game'", "GameC.levelsAmount", "holds none"}},
        {"damaged line", 1, "level,moves\n1,x,Duck,1,TRUE\n", {file, "line 2", "the moves 'x'"}},
        {"unknown toy", 1, "level,moves\n1,5,Duk,1,TRUE\n", {file, "line 2, cell 3", "'All Toys/Duk'"}},
        {"toy path leaving the folder", 1, "level,moves\n1,5,../../build,1,TRUE\n", {file, "line 2, cell 3"}},
        {"no moves", 1, "level,moves\n1,0,Duck,1,TRUE\n", {file, "line 2, cell 2", "no moves"}},
        {"count not a number", 1, "level,moves\n1,5,Duck,many,TRUE\n", {file, "line 2, cell 4", "'many'"}},
        {"toy name too long for a file name", 1, "level,moves\n1,5," + std::string(300, 'y') + ",1,TRUE\n",
         {file, "line 2, cell 3", "yyy"}},
    };
    for (const Case& c : cases) {
        Restart();
        Write(assets / "Resources/Levels/Table.txt", c.table);
        // GameC gives the number of levels and TextFileRead the table and its heading rows. With
        // levelsAmount 0 the fault lies in the scene, so that case expects the scene's file and
        // the Game object in the message instead of the table.
        WriteScene(R"({"objects": [{"name": "Game", "components": [{"type": "GameC", "levelsAmount": )" +
                   std::to_string(c.levels) +
                   R"(}]}, {"name": "Table", "components": [{"type": "TextFileRead", "csvFiles": ["Levels/Table"], "startFormRow": 1}]}]})");
        const std::vector<ContentError> errors = app::CheckAllContent();
        std::string all;
        for (auto& e : errors) all += "\n  " + e.Message();
        // A sound table has no error to look into, so the case ends here before errors[0] is read.
        if (c.fragments.empty()) {
            EXPECT_TRUE(errors.empty()) << c.what << ":" << all;
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << c.what << ":" << all;
        for (const std::string& f : c.fragments) EXPECT_NE(errors[0].Message().find(f), std::string::npos) << c.what << ": " << all;
    }
}

TEST_F(ContentTest, ALinkLeavingTheFolderIsNamedAsItStandsInTheFolder) {
    Write(assets / "outside.json", R"({"objects": [{"name": "Out"}]})");
    std::filesystem::create_symlink(assets / "outside.json", assets / "Resources/All Toys/Sneaky.json");
    // The scene never mentions Sneaky, so the error can only come from the check going through the
    // Resources folder itself.
    WriteScene(R"({"objects": [{"name": "Crane"}]})");
    const std::vector<ContentError> errors = app::CheckAllContent();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].Message().find("Resources/All Toys/Sneaky.json"), std::string::npos) << errors[0].Message();
    EXPECT_NE(errors[0].Message().find("leaves the asset folder"), std::string::npos) << errors[0].Message();
    // The message must give the link's own name, which a maintainer can find in the folder, and
    // not the name of the file it leads to.
    EXPECT_EQ(errors[0].Message().find("outside"), std::string::npos) << errors[0].Message();
}

// Faults in the build list name build.json, the entry and the asset folder.
TEST_F(ContentTest, BuildListFaultsNameBuildJsonItsEntryAndTheFolder) {
    struct Case {
        const char* what;
        std::string build;  // build.json's text; none: the file is missing
        std::vector<std::string> fragments;
    };
    const std::string folder = "'" + assets.string() + "'";
    // Entries are counted from 0. In the first case entry 0 is sound and only scenes[1] is
    // reported, so one missing scene doesn't spoil its neighbours.
    const std::vector<Case> cases = {
        {"missing scene", R"({"scenes": ["scenes/Level.scene.json", "scenes/Gone.scene.json"]})",
         {"build.json: field 'scenes[1]': no file 'scenes/Gone.scene.json' in the asset folder " + folder}},
        {"empty entry", R"({"scenes": [""]})", {"build.json: field 'scenes[0]': the path is empty"}},
        {"entry leaving the folder", R"({"scenes": ["../x.scene.json"]})", {"build.json: field 'scenes[0]':", "leaves the asset folder"}},
        {"entry not text", R"({"scenes": [3]})", {"build.json: field 'scenes[0]': expected a scene file path"}},
        {"no list", R"({"scene": []})", {"build.json: field 'scenes': expected a list of scene files"}},
        {"no build.json", "", {"build.json: cannot be opened in the asset folder " + folder}},
    };
    // The one scene is sound, which leaves the build list as the only source of errors.
    WriteScene(R"({"objects": [{"name": "Crane"}]})");
    for (const Case& c : cases) {
        // Removed every time, so the case with an empty text runs with no build.json at all rather
        // than the last case's.
        std::filesystem::remove(assets / "build.json");
        if (!c.build.empty()) Write(assets / "build.json", c.build);
        // Follows the writing of build.json, so the new engine has this case's list from its
        // start.
        Restart();
        const std::vector<ContentError> errors = app::CheckAllContent();
        std::string all;
        for (auto& e : errors) all += "\n  " + e.Message();
        ASSERT_EQ(errors.size(), 1u) << c.what << ":" << all;
        for (const std::string& f : c.fragments) EXPECT_NE(errors[0].Message().find(f), std::string::npos) << c.what << ": " << all;
        // The file's name is put in front of the message, so a text that also began with it would
        // print it twice.
        EXPECT_EQ(errors[0].Message().find("build.json: build.json"), std::string::npos) << c.what << ": " << all;
    }
    // An asset folder that is not there is named as given.
    std::filesystem::remove_all(assets);
    // The path in assets is still set, so MakeSettings hands over the missing folder and doesn't
    // make a new one.
    Restart();
    const std::vector<ContentError> errors = app::CheckAllContent();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Message(), "build.json: cannot be read: there is no asset folder " + folder);
}

// Every broken instance of one template is one error; a flood of errors
// shows a screenful and counts the rest.
TEST_F(ContentTest, ManyErrorsAreReportedOnceEachAndPrintedAScreenfulAtATime) {
    Write(assets / "Resources/Broken.json", R"({"objects": [{"name": "B", "components": [{"type": "Nope"}]}]})");
    std::string objects;
    // Each object brings an unknown type of its own, Bad0 to Bad29, and an instance of the broken
    // template. The types differ so that their errors can't be taken for repeats of one another.
    for (int i = 0; i < 30; ++i)
        objects += std::string(i ? "," : "") + R"({"name": "O)" + std::to_string(i) + R"(", "components": [{"type": "Bad)" +
                   std::to_string(i) + R"("}], "children": [{"template": "Broken", "name": "T"}]})";
    WriteScene(R"({"objects": [)" + objects + "]}");
    const std::vector<ContentError> errors = app::CheckAllContent();
    ASSERT_EQ(errors.size(), 31u);  // 30 unknown types, and the template once
    int brokenTemplate = 0;
    // Adds 1 for each error that names the template's file, which must come to one although 30
    // instances use it.
    for (auto& e : errors) brokenTemplate += e.file == "Resources/Broken.json";
    EXPECT_EQ(brokenTemplate, 1);

    std::ostringstream out;
    // The folder is only text to put before each message and need not exist; it differs from the
    // real asset folder, so the output has to use the one passed in.
    app::PrintContentErrors(errors, "/games/crane", out);
    std::istringstream printed(out.str());
    std::vector<std::string> lines;
    for (std::string line; std::getline(printed, line);) lines.push_back(line);
    // Twenty messages and a closing line that counts the rest: 31 - 20 = 11. Since the output is
    // split at line breaks, this also requires each message to stay on one line.
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], "clawcrane: content error: /games/crane/" + errors[0].Message());
    EXPECT_EQ(lines[19], "clawcrane: content error: /games/crane/" + errors[19].Message());
    EXPECT_EQ(lines[20], "clawcrane: and 11 more content errors");
}
