// Desktop client entry point: the desktop backend supplies the window, input, audio,
// fonts and drawing; the start-up of the application core builds the scenes.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/audio.h"
#include "platform/core/command_line.h"
#include "platform/core/director.h"
#include "platform/core/file_utils.h"
#include "platform/core/http_client.h"
#include "platform/core/log.h"
#include "platform/sdl/desktop_host.h"
#include "platform/sdl/real_text_metrics.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/ui/text_metrics.h"
#include "src/app/scenes/reconnect_overlay.h"
#include "src/app/startup/my_app.h"

int main(int argc, char** argv) {
    app::StartOptions start = app::StartOptions::fromEnvironment();
    auto usage = [] { return std::string(plat::sdl::desktopUsage()) + app::StartOptions::usage(); };
    auto refuse = [&](const std::string& why) {
        std::fprintf(stderr, "client: %s\n%s", why.c_str(), usage().c_str());
        return 2;
    };
    // The start-up's flags are taken first; the desktop's flags are the rest.
    const auto given = plat::splitFlagValues({argv + 1, argv + argc});
    std::vector<std::string> args;
    std::string error;
    for (size_t i = 0; i < given.size(); ++i) {
        auto taken = start.takeFlag(given, i, &error);
        if (taken == app::StartOptions::Flag::Bad) return refuse(error);
        if (taken == app::StartOptions::Flag::NotMine) args.push_back(given[i]);
    }
    auto options = plat::sdl::parseDesktopOptions(args, &error);
    if (!options) return refuse(error);
    if (options->help) {
        std::printf("%s", usage().c_str());
        return 0;
    }
    if (auto why = plat::sdl::preparePaths(*options)) return refuse(*why);
    if (auto server = plat::sdl::splitHostPort(options->server); server && !options->server.empty()) {
        start.servers.serverHost = server->first;
        start.servers.serverPort = server->second;
    }
    if (auto backend = plat::sdl::splitHostPort(options->backend); backend && !options->backend.empty()) {
        start.servers.backendHost = backend->first;
        start.servers.backendPort = backend->second;
    }
    start.testDownloadUrl = options->downloadUrl;
    std::string writable = options->writable.empty() ? std::string("writable/") : options->writable;
    if (writable.back() != '/') writable += '/';
    plat::FileUtils::instance().createDirectory(writable);
    start.writablePath = writable;

    plat::sdl::DesktopHost host(*options);
    host.setReconnectSeconds(app::scene_game::kReconnectSeconds);
    if (!options->input.empty()) {
        std::ifstream in(options->input, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "client: cannot read input script %s\n", options->input.c_str());
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        auto script = plat::sdl::parseInputScript(text.str());
        // Bad lines are skipped; the rest of the script still runs.
        for (auto& e : script.errors)
            plat::log::error(options->input + ":" + std::to_string(e.line) + ": " + e.message);
        host.setInputScript(std::move(script));
    }
    if (!host.init()) return host.noDisplay() ? 2 : 1;
    // Unpaced frames run faster than the time they stand for, and a server answers in
    // real time: HTTP time-outs count real time. This also starts loading the transfer
    // library in the background, before the first request needs it.
    plat::HttpClient::instance().setTimeoutClock([] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    });
    plat::setTextMetrics(std::make_shared<plat::sdl::RealTextMetrics>(host.renderer().sharedFonts()));
    std::shared_ptr<plat::sdl::SdlAudio> audio;
    if (!host.offscreen()) audio = plat::sdl::SdlAudio::open();
    if (audio) plat::AudioEngine::setBackend(audio);

    auto application = app::startApplication(start);
    int rc = host.run();
    // Fonts and the mixer close before the host shuts SDL down.
    plat::setTextMetrics(nullptr);
    plat::AudioEngine::setBackend(nullptr);
    audio.reset();
    return rc;
}
