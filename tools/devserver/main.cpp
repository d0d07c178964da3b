// The local test server of the desktop build: the test login backend over HTTP and a
// game server on loopback that authenticates, lists, creates and deletes characters,
// enters the game and runs a small world (tools/devserver/world_feature.h). Several
// clients at once (capped); each sees the roles of the account it authenticated as.
// State lives in memory; with --data the accounts and the roles players make are kept
// in that folder between runs.
// Usage: devserver --help (each flag's value goes after a space or after '=')
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/command_line.h"
#include "src/config.h"
#include "tests/support/fake_login_backend.h"
#include "tools/devserver/account_file.h"
#include "tools/devserver/download_feature.h"
#include "tools/devserver/game_scene_feature.h"
#include "tools/devserver/game_server.h"
#include "tools/devserver/scenario.h"
#include "tools/devserver/world.h"
#include "tools/devserver/world_feature.h"

namespace {

using devserver::World;

enum class FlagValue { Port, Text };

// Every flag takes one value; a new flag needs its row here.
const std::pair<const char*, FlagValue> kFlags[] = {
    {"--game-port", FlagValue::Port}, {"--http-port", FlagValue::Port}, {"--res", FlagValue::Text},
    {"--scenarios", FlagValue::Text}, {"--role", FlagValue::Text},      {"--scenario", FlagValue::Text},
    {"--push", FlagValue::Text},      {"--drop", FlagValue::Text},
    {"--write-pack", FlagValue::Text}, {"--players", FlagValue::Text},
    {"--data", FlagValue::Text},      {"--data-start", FlagValue::Text},
};

const char* kUsage =
    "usage: devserver [--game-port N] [--http-port N] [--res DIR] [--scenarios DIR]\n"
    "                 [--role ACCOUNT:NAME[:LEVEL]]... [--scenario ACCOUNT:NAME]...\n"
    "                 [--push ACCOUNT:TYPE:JSON]... [--drop ACCOUNT:SECONDS]...\n"
    "                 [--players together|apart]  (apart: roles in play do not see one another)\n"
    "                 [--data DIR [--data-start kept|empty]]  (keeps accounts and the roles\n"
    "                 players make in DIR/accounts.txt; empty: starts from none)\n"
    "       devserver --write-pack DIR  (writes the resource pack's files below DIR, then exits)\n"
    "       devserver --help\n"
    "A flag's value goes after a space or after '='. --res (default res) and --scenarios\n"
    "(default tools/devserver/scenarios) name folders of the source tree.\n";

bool isPort(const char* text) {
    if (!*text || std::strlen(text) > 5) return false;
    for (const char* c = text; *c; ++c)
        if (*c < '0' || *c > '9') return false;
    return std::atoi(text) <= 65535;
}

// Unknown flags, missing values and ports that are no numbers are refused before
// anything starts: a typo must not quietly run a server on another port.
bool flagsValid(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const auto* row = std::find_if(std::begin(kFlags), std::end(kFlags),
                                       [&](const auto& f) { return std::strcmp(f.first, argv[i]) == 0; });
        if (row == std::end(kFlags)) {
            std::fprintf(stderr, "devserver: unknown flag %s\n%s", argv[i], kUsage);
            return false;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "devserver: %s needs a value\n%s", argv[i], kUsage);
            return false;
        }
        ++i;
        if (row->second == FlagValue::Port && !isPort(argv[i])) {
            std::fprintf(stderr, "devserver: %s needs a port number 0 to 65535, not '%s'\n", row->first, argv[i]);
            return false;
        }
    }
    return true;
}

const char* argText(int argc, char** argv, const char* flag, const char* fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0) return argv[i + 1];
    return fallback;
}

int argInt(int argc, char** argv, const char* flag, int fallback) {
    const char* v = argText(argc, argv, flag, nullptr);
    return v ? std::atoi(v) : fallback;
}

// --role ACCOUNT:NAME[:LEVEL] gives an account a role (of level 1 unless given) before
// any client connects.
bool addRoles(int argc, char** argv, World& world) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--role") != 0) continue;
        std::string arg = argv[i + 1];
        size_t colon = arg.find(':');
        devserver::Role role;
        if (colon != std::string::npos) role.name = arg.substr(colon + 1);
        const size_t levelAt = role.name.rfind(':');
        bool ok = colon != std::string::npos;
        if (ok && levelAt != std::string::npos) {
            const std::string level = role.name.substr(levelAt + 1);
            ok = !level.empty() && level.size() <= 3 && level.find_first_not_of("0123456789") == std::string::npos &&
                 std::atoi(level.c_str()) >= 1;
            if (ok) role.level = std::atoi(level.c_str());
            role.name.resize(levelAt);
        }
        if (!ok || world.addRole(arg.substr(0, colon), role) != 100) {
            std::fprintf(stderr, "devserver: cannot add role '%s' (ACCOUNT:NAME[:LEVEL], name unique, level 1 to 999)\n",
                         arg.c_str());
            return false;
        }
    }
    return true;
}

// A scenario file's roles for the account; a bad file is one line naming it and the
// field, and the server does not start.
// `suffix` follows each role name: another account's copy of a file needs names of its own.
bool addScenario(World& world, const std::string& dir, const std::string& account, const std::string& name,
                 const std::string& suffix = "") {
    std::string error;
    auto roles = devserver::loadScenario(dir, name, &error);
    for (size_t i = 0; roles && i < roles->size(); ++i) (*roles)[i].role.name += suffix;
    for (size_t i = 0; roles && i < roles->size() && error.empty(); ++i)
        if (!world.addScenario(account, (*roles)[i], &error) && roles->size() > 1)
            error = "roles[" + std::to_string(i) + "]." + error;
    if (roles && !error.empty()) error = dir + "/" + name + ".json: " + error;
    if (error.empty()) return true;
    std::fprintf(stderr, "devserver: scenario for '%s' refused: %s\n", account.c_str(), error.c_str());
    return false;
}

// Every scenario file NAME.json is ready for the account scenario_NAME; --scenario
// ACCOUNT:NAME gives one to another account as well.
bool addScenarios(int argc, char** argv, World& world, const std::string& dir) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".json") continue;
        std::string name = entry.path().stem().string();
        if (!addScenario(world, dir, "scenario_" + name, name)) return false;
    }
    std::map<std::string, int> copies;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--scenario") != 0) continue;
        std::string arg = argv[i + 1];
        size_t colon = arg.find(':');
        if (colon == std::string::npos) {
            std::fprintf(stderr, "devserver: --scenario takes ACCOUNT:NAME, not '%s'\n", arg.c_str());
            return false;
        }
        const std::string file = arg.substr(colon + 1);
        // The file's own account keeps the names; the n-th other account's roles end in n + 1.
        if (!addScenario(world, dir, arg.substr(0, colon), file, std::to_string(++copies[file] + 1))) return false;
    }
    return true;
}

// --push ACCOUNT:TYPE:JSON and --drop ACCOUNT:SECONDS: one-line scenarios of what the
// account meets after entering (a script push; its connection closed once).
bool addPushesAndDrops(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        const bool push = std::strcmp(argv[i], "--push") == 0, drop = std::strcmp(argv[i], "--drop") == 0;
        if (!push && !drop) continue;
        const std::string arg = argv[i + 1];
        if (push ? devserver::addScenarioPush(arg) : devserver::addScenarioDrop(arg)) continue;
        std::fprintf(stderr, "devserver: cannot use %s '%s' (%s, at most %zu)\n", argv[i], arg.c_str(),
                     push ? "ACCOUNT:TYPE:JSON" : "ACCOUNT:SECONDS",
                     push ? devserver::kMaxScenarioPushes : devserver::kMaxScenarioDrops);
        return false;
    }
    return true;
}

}  // namespace

// --write-pack DIR: the pack's files as the HTTP side serves them, so a screenshot can
// start from a save folder that holds the whole pack.
int writePack(const std::string& dir) {
    for (const auto& [path, bytes] : devserver::pack::files()) {
        const std::filesystem::path file = std::filesystem::path(dir) / path;
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::FILE* f = std::fopen(file.c_str(), "wb");
        const bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        if (f) std::fclose(f);
        if (!ok) {
            std::fprintf(stderr, "devserver: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}

// --data DIR keeps the accounts and the roles players make in DIR/accounts.txt between
// runs; --data-start empty starts from none. Without --data they are gone when the server
// stops, so the screenshots and tests start alike every time.
bool keepAccounts(int argc, char** argv, World& world) {
    const char* dir = argText(argc, argv, "--data", nullptr);
    const char* startGiven = argText(argc, argv, "--data-start", nullptr);
    const std::string start = startGiven ? startGiven : "kept";
    if (start != "kept" && start != "empty") {
        std::fprintf(stderr, "devserver: --data-start is kept or empty, not '%s'\n%s", start.c_str(), kUsage);
        return false;
    }
    if (!dir && startGiven) {
        std::fprintf(stderr, "devserver: --data-start needs --data DIR\n%s", kUsage);
        return false;
    }
    if (!dir) return true;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "devserver: --data names no folder it can make: %s\n", dir);
        return false;
    }
    const std::string path = std::string(dir) + "/accounts.txt";
    if (start == "kept") {
        std::string problem;
        auto kept = devserver::readAccountFile(path, &problem);
        if (!problem.empty()) {
            // Kept aside for a look, not read again.
            std::filesystem::rename(path, path + ".bad", ec);
            std::fprintf(stderr, "devserver: %s %s; set aside as accounts.txt.bad, starting with no accounts\n",
                         path.c_str(), problem.c_str());
        }
        if (size_t leftOut = world.restoreRoles(kept))
            std::fprintf(stderr, "devserver: %zu kept roles left out (names taken by now, or accounts full)\n", leftOut);
    }
    auto save = [&world, path] {
        if (!devserver::writeAccountFile(path, world.madeRoles()))
            std::fprintf(stderr, "devserver: cannot write %s; the roles made stay in memory\n", path.c_str());
    };
    // The file holds what the server holds from the start: an emptied store stays empty.
    save();
    world.setRolesChanged(save);
    return true;
}

// A folder the server reads from; a missing one would serve a world without maps or
// scenarios, so it stops the server instead.
bool isFolder(const char* flag, const char* dir) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return true;
    std::fprintf(stderr, "devserver: %s names no folder: %s (run from the source tree, or give %s DIR)\n", flag, dir,
                 flag);
    return false;
}

// What the central login of a real backend would announce: titles and rich-text bodies.
constexpr const char* kAnnouncements =
    "新服开启|||亲爱的玩家：<br>新服<font color=#b03a2e>修真</font>今日开启，登录即领新手礼包。"
    "<br>开服七天内每日登录还有额外奖励，祝您游戏愉快！###"
    "更新公告|||本次更新内容：<br>1. 新增材料副本与护送活动；<br>2. 优化了背包与仓库的整理；"
    "<br>3. 修正了部分界面文字显示不全的问题。###"
    "防沉迷提示|||抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。"
    "适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。";

int main(int rawArgc, char** rawArgv) {
    std::signal(SIGPIPE, SIG_IGN);
    // Both "--flag value" and "--flag=value"; the readers below see the first form.
    std::vector<std::string> args = plat::splitFlagValues({rawArgv, rawArgv + rawArgc});
    std::vector<char*> argvSplit;
    for (auto& a : args) argvSplit.push_back(a.data());
    argvSplit.push_back(nullptr);
    const int argc = int(args.size());
    char** argv = argvSplit.data();
    if (argc == 2 && (args[1] == "--help" || args[1] == "-h")) {
        std::printf("%sThe ports default to the client's: --game-port %d, --http-port %d.\n", kUsage,
                    config::TEST_SERVER_GAME_PORT, config::TEST_SERVER_BACKEND_PORT);
        return 0;
    }
    if (!flagsValid(argc, argv)) return 2;
    if (const char* dir = argText(argc, argv, "--write-pack", nullptr)) return writePack(dir);
    int gamePort = argInt(argc, argv, "--game-port", config::TEST_SERVER_GAME_PORT);
    int httpPort = argInt(argc, argv, "--http-port", config::TEST_SERVER_BACKEND_PORT);
    const char* res = argText(argc, argv, "--res", "res");
    const char* scenarios = argText(argc, argv, "--scenarios", "tools/devserver/scenarios");
    if (!isFolder("--res", res) || !isFolder("--scenarios", scenarios)) return 2;
    devserver::WorldFeature::resourceRoot() = res;
    const std::string players = argText(argc, argv, "--players", "together");
    if (players != "together" && players != "apart") {
        std::fprintf(stderr, "devserver: --players is together or apart, not '%s'\n%s", players.c_str(), kUsage);
        return 2;
    }
    devserver::WorldFeature::playersApart() = players == "apart";
    World world;
    if (!addRoles(argc, argv, world) || !addPushesAndDrops(argc, argv)) return 2;
    if (!addScenarios(argc, argv, world, scenarios)) return 2;
    if (!keepAccounts(argc, argv, world)) return 2;
    testsupport::FakeLoginBackend backend(httpPort);
    if (backend.port() <= 0) {
        std::fprintf(stderr, "devserver: cannot listen on 127.0.0.1:%d (--http-port): in use?\n", httpPort);
        return 1;
    }
    backend.setAnnc(kAnnouncements);
    backend.setPack({devserver::pack::kPrefix,
                     {devserver::pack::files().begin(), devserver::pack::files().end()},
                     devserver::pack::kPaceSeconds,
                     {devserver::pack::kFailsOnce}});
    devserver::GameServer server(world, gamePort);
    if (server.port() < 0) {
        std::fprintf(stderr, "devserver: cannot listen on 127.0.0.1:%d (--game-port): in use?\n", gamePort);
        return 1;
    }
    std::printf("devserver: login backend %s, game server 127.0.0.1:%d\n", backend.baseUrl().c_str(), server.port());
    std::fflush(stdout);
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        // Short waits keep the monsters' clock moving while nobody sends anything.
        double now = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        server.pump(now, 20);
    }
}
