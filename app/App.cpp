#include "app/App.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ContentCheck.h"
#include "app/EngineSetup.h"
#include "app/LogFile.h"
#include "app/SaveNotice.h"
#include "app/WindowedRun.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Screen.h"
#include "engine/ui/ScreenLayout.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/core/DailyReward.h"
#include "game/clawmachine/Autoplay_ClawMachine.h"
#include "game/core/GameC.h"
#include "game/core/SLS.h"

namespace app {

namespace fs = std::filesystem;

namespace {
volatile std::sig_atomic_t g_stop = 0;
bool g_contentCheckedAtBuild = false;
// The first Ctrl+C or SIGTERM ends the run after the frame, saving on the way out;
// a second one, if quitting ever hangs, ends the process at once.
void OnSignal(int sig) {
    if (g_stop) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
    g_stop = 1;
}

// Installed without SA_RESTART, so a signal also cuts short a call that is
// waiting (a read, a write): it returns, and the loop sees the flag.
// Puts back whatever handled the signals before the run (a test runner's, the shell's default).
struct SignalHandlers {
    struct sigaction previousInt {}, previousTerm {};
    SignalHandlers() {
        g_stop = 0;
        struct sigaction act {};
        act.sa_handler = OnSignal;
        sigemptyset(&act.sa_mask);
        act.sa_flags = 0;
        ::sigaction(SIGINT, &act, &previousInt);
        ::sigaction(SIGTERM, &act, &previousTerm);
    }
    ~SignalHandlers() {
        ::sigaction(SIGINT, &previousInt, nullptr);
        ::sigaction(SIGTERM, &previousTerm, nullptr);
    }
};

std::string FindAssets(const std::string& given, const char* argv0) {
    if (!given.empty()) return given;
    std::vector<fs::path> candidates;
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    if (!exe.empty()) {
        candidates.push_back(exe.parent_path() / "assets");
        candidates.push_back(exe.parent_path().parent_path() / "assets");
    }
    candidates.push_back(fs::current_path(ec) / "assets");
#ifdef CLAW_SOURCE_DIR
    candidates.push_back(fs::path(CLAW_SOURCE_DIR) / "assets");
#endif
    for (auto& c : candidates)
        if (fs::is_regular_file(c / "build.json", ec)) return c.string();
    return "assets";
}

struct Session {
    std::unique_ptr<LogFile> logFile;  // declared first: it outlives the engine, so its last lines are kept
    engine::DataFolderLock lock;       // and so does the folder's lock, past the last save
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<WindowedRun> windowed;
    long long frames = 0;
    int status = 0;
    bool autoplay = false;

    // Quitting: components write what they still hold (a pending save), then the store.
    void Finish(int runStatus) {
        status = runStatus;
        engine->BroadcastApplicationQuit();
        engine->System<engine::PrefsStore>().Save();
        // The bots print their own summaries; a plain headless run says how far it went.
        char summary[128];
        std::snprintf(summary, sizeof summary, "headless run: %lld frames, %.2f s of game time", frames,
                      engine->GetTime().time);
        if (!windowed && !autoplay) std::printf("%s\n", summary);
        else if (!windowed) engine::Log::Info(summary);
        if (g_stop) engine::Log::Info("stopped by a signal; progress saved");
        // Said once at the end too, and a headless run (a bot, a script) fails with it.
        const std::string& problem = engine->System<engine::PrefsStore>().SaveProblem();
        if (!problem.empty()) {
            std::cerr << "clawcrane: progress was not saved: " << problem << "\n";
            if (!windowed && status == 0) status = 1;
        }
    }
};

// "scenes/Main.scene.json" is the scene "Main".
std::string SceneName(const std::string& path) {
    const std::string file = fs::path(path).filename().string();
    return file.substr(0, file.find('.'));
}

int FindScene(const std::string& name) {
    auto& list = engine::Engine::Current().System<engine::ContentSystem>().BuildScenes();
    for (size_t i = 0; i < list.size(); ++i)
        if (SceneName(list[i]) == name) return static_cast<int>(i);
    return -1;
}

// The build list's scenes, as --scene takes them: "Main, ClawMachine".
std::string SceneNames() {
    std::string names;
    for (const std::string& path : engine::Engine::Current().System<engine::ContentSystem>().BuildScenes())
        names += (names.empty() ? "" : ", ") + SceneName(path);
    return names;
}
}  // namespace

namespace {

engine::EngineSettings SettingsFor(const Options& opt, const char* argv0) {
    engine::EngineSettings settings;
    settings.headless = opt.headless;
    settings.assetsDir = FindAssets(opt.assetsDir, argv0);
    settings.dataDir = opt.dataDir.empty() ? engine::DefaultDataDir() : opt.dataDir;
    if (opt.seed) settings.seed = *opt.seed;
    if (opt.fps) settings.headlessStep = 1.0 / *opt.fps;
    return settings;
}

// Takes the data folder, then makes the engine and reads the store; the
// exit status when another game holds the folder.
std::optional<int> StartEngine(Session& session, const engine::EngineSettings& settings) {
    // One game per data folder; held until the engine (and its last save) is
    // gone, and taken before anything in the folder is written (the log too).
    const engine::DataFolderLock::Result locked = session.lock.Take(settings.dataDir);
    if (locked == engine::DataFolderLock::Result::HeldByOther) {
        std::cerr << "clawcrane: another game is running on the data folder " << settings.dataDir
                  << "; close it first (two games on one folder would overwrite each other's progress)\n";
        return 2;
    }
    session.logFile = std::make_unique<LogFile>(settings.dataDir);  // outlives the engine, so its last lines are kept
    session.engine = std::make_unique<engine::Engine>(settings);
    engine::Engine& eng = *session.engine;
    ConfigureEngine(eng);
    // Read the store (and set a bad one aside) before anything runs.
    engine::PrefsStore& store = eng.System<engine::PrefsStore>();
    if (locked == engine::DataFolderLock::Result::Unavailable) {
        engine::Log::Error("Progress is not saved this run: " + session.lock.Problem());
        store.TurnSavingOff(session.lock.Problem());
    } else if (!session.lock.Problem().empty()) {
        engine::Log::Warning(session.lock.Problem());
    }
    return std::nullopt;
}

// The window, or without one the screen size the game lays itself out for;
// the exit status when the window cannot open.
std::optional<int> OpenScreen(Session& session, const Options& opt) {
    if (opt.headless && opt.width > 0) {
        // Without a window the game still lays itself out for that screen's portrait frame.
        const engine::GameFrame frame = engine::ScreenLayout::Fit(opt.width, opt.height);
        engine::Screen::SetSize(frame.width, frame.height);
    }
    if (opt.headless) return std::nullopt;
    session.windowed = std::make_unique<WindowedRun>();
    std::string error;
    if (!session.windowed->Open(opt, error)) {
        std::cerr << "clawcrane: " << error << " (run it with --headless where there is no display)\n";
        return 1;
    }
    return std::nullopt;
}

// Checks all content (where the build has not), then loads the scene asked
// for (the main one by default) into `sceneIndex`; the exit status on broken
// content or an unknown scene. The templates the scene uses are checked as
// they load in any case.
std::optional<int> LoadStartScene(engine::Engine& eng, const Options& opt, int& sceneIndex) {
    std::vector<engine::ContentError> errors;
    if (ChecksContentAtStart(g_contentCheckedAtBuild, opt.assetsDir)) errors = CheckAllContent();
    if (!errors.empty()) {
        PrintContentErrors(errors, eng.System<engine::ContentSystem>().AssetsDir(), std::cerr);
        return 2;
    }
    sceneIndex = 0;
    if (!opt.scene.empty()) {
        sceneIndex = FindScene(opt.scene);
        if (sceneIndex < 0) {
            std::cerr << ErrorLine("no scene named '" + opt.scene + "'; the scenes are " + SceneNames());
            return 2;
        }
    }
    errors = engine::SceneManager::LoadSceneNow(sceneIndex);
    if (!errors.empty()) {
        PrintContentErrors(errors, eng.System<engine::ContentSystem>().AssetsDir(), std::cerr);
        return 2;
    }
    return std::nullopt;
}

// --level: the stored level moves to the one asked for; the exit status when
// the scene holds no crane game or the level is not one of its levels.
std::optional<int> StartAtLevel(engine::Engine& eng, const Options& opt, int sceneIndex) {
    if (!opt.level) return std::nullopt;
    GameC* game = GameC::Instance.Get();
    if (!game) {
        const auto& scenes = eng.System<engine::ContentSystem>().BuildScenes();
        std::cerr << ErrorLine("--level starts a level of the crane game, which the scene " +
                               SceneName(scenes[static_cast<size_t>(sceneIndex)]) + " does not hold");
        return 2;
    }
    const int count = game->LevelsPlayable();
    if (*opt.level < 1 || *opt.level > count) {
        std::cerr << ErrorLine("--level needs a level from 1 to " + std::to_string(count) + ", got " +
                               std::to_string(*opt.level));
        return 2;
    }
    // As the debug console's level change: the stored level moves there
    // before the game controller starts its first level, and the win mark
    // is cleared so it cannot skip past the level asked for.
    GameData& data = SLS::Data().Game;
    data.Level.SetValue(*opt.level - 1);
    data.WonLevel.SetValue(-1);
    return std::nullopt;
}

// The machine's bot plays in a scene that holds the machine; elsewhere the
// crane bot lives beside the game controller it drives. Both quit when done.
void AttachBot(const Options& opt) {
    if (clawmachine::Autoplay_ClawMachine::AttachIfMachine(opt.plays.value_or(5))) return;
    if (opt.plays) std::cerr << "clawcrane: --plays counts plays of the claw machine; this scene holds none\n";
    auto* bot = engine::GameObject::Create("Autoplay")->AddComponent<AutoplayBot>();
    bot->levelsToPlay = opt.levels.value_or(0);
    bot->useBoosts = !opt.noBoosts;
}

// Frames of a fixed step until a signal, a quit, or the frames or seconds asked for.
int RunHeadless(Session& session, const Options& opt, double step) {
    engine::Engine& eng = *session.engine;
    while (!g_stop && !eng.QuitRequested()) {
        if (opt.frames && session.frames >= *opt.frames) break;
        if (opt.seconds && eng.GetTime().time + 1e-9 >= *opt.seconds) break;
        eng.Frame(step);
        ++session.frames;
    }
    session.Finish(0);
    return session.status;
}

}  // namespace

void SetContentCheckedAtBuild() { g_contentCheckedAtBuild = true; }

int Run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << ErrorLine(parsed.error);
        return 2;
    }
    const Options& opt = parsed.options;
    if (opt.help) {
        std::cout << Usage();
        return 0;
    }
    if (opt.headless && !opt.screenshot.empty()) {
        std::cerr << ErrorLine("--screenshot draws in a window; leave out --headless");
        return 2;
    }
    // Ours from the start: the window's library leaves handlers that are already set alone.
    SignalHandlers signals;
    // The terminal gets warnings, errors and the bots' own lines; the log file gets everything.
    engine::Log::SetPrintLevel(opt.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);

    // The engine and the window live on the heap: on the web the browser runs
    // the frames after this function has returned.
    auto session = std::make_shared<Session>();
    const engine::EngineSettings settings = SettingsFor(opt, argc > 0 ? argv[0] : nullptr);
    DailyReward::SetToday(opt.date);
    session->autoplay = opt.autoplay;
    if (auto status = StartEngine(*session, settings)) return *status;
    if (auto status = OpenScreen(*session, opt)) return *status;
    int sceneIndex = 0;
    if (auto status = LoadStartScene(*session->engine, opt, sceneIndex)) return *status;
    if (auto status = StartAtLevel(*session->engine, opt, sceneIndex)) return *status;
    SaveNotice::Create();
    if (opt.autoplay) AttachBot(opt);

    if (session->windowed) {
        session->windowed->Loop(*session->engine, session->frames, g_stop, [session](int status) { session->Finish(status); });
        return session->status;  // the desktop's loop has ended here; the web's runs on
    }
    return RunHeadless(*session, opt, settings.headlessStep);
}

}  // namespace app
