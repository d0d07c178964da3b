/*
 * Turns voice-button events into recording commands for the host, queues what the host reports
 * back and starts or stops the playback of messages. One shared View ties this together: the
 * channel given at the start of a recording is sent again at its end, and the widget being played
 * is remembered so that the next tap or the host's finish callback can reset it. Calling init
 * clears that state and installs the callbacks, so it has to come before the host or the chat uses
 * them.
 */
#include "src/app/hud/LayerVoice.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "src/app/game.h"
#include "src/app/host_bridge.h"
#include "src/app/net/chat.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/screen_registry.h"

namespace app::LayerVoice {

namespace {

// The nodes are references that must be locked before each use, since a widget may be gone by the
// time a callback arrives.
struct View {
    plat::NodeRef layer, overlay, ring, playing;
    std::string channel;
    bool send = false;
    std::deque<VoiceRecord> records;
};
View& view() {
    static View v;
    return v;
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

bool hasAudioExtension(const std::string& name) {
    static const std::array<const char*, 4> allowed = {".amr", ".aac", ".mp3", ".wav"};
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot);
    // The unsigned char parameter matters: tolower is undefined for negative values, which bytes
    // above 0x7f can be as plain char. "clip.AMR" passes as ".amr".
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return std::find(allowed.begin(), allowed.end(), ext) != allowed.end();
}

void tellHost(plat::ValueMap command) { hostBridge().callPlatformFunc(plat::Value(std::move(command))); }

// Resets the widget before telling the host, and does nothing when no widget is held, so playVoice
// can call it on every tap.
void stopPlaying() {
    auto widget = view().playing.lock();
    if (!widget) return;
    widget->setProp("playing", plat::Value(false));
    view().playing.reset();
    tellHost({{"func", plat::Value("stopVoice")}});
}

void showOverlay(bool visible) {
    if (auto o = view().overlay.lock()) o->setVisible(visible);
    if (auto ring = view().ring.lock()) ring->setVisible(visible);
}

}  // namespace

plat::NodePtr init() {
    view() = View{};
    auto layer = plat::Node::create();
    view().layer = layer;
    auto root = UILuaLoader::load("uilayout/LayerVoice.uif");
    // Without the layout the overlay and ring stay empty and showOverlay does nothing, but
    // recording and playback commands still reach the host.
    if (root && bindScreen(root, "hud_LayerVoice")) {
        const plat::Size win = plat::Director::instance().getWinSize();
        root->setAnchorPoint({0.5f, 0.5f});
        root->setPosition(win.width / 2, win.height / 2);
        layer->addChild(root);
        if (auto box = root->findByName("voiceLayer")) {
            box->setVisible(false);
            view().overlay = box;
            view().ring = box->findByName("img_voice_circle");
        }
    }
    hostBridge().voiceCallback = voiceCallback;
    hostBridge().voiceFinish = onPlayVoiceFinish;
    gameHooks().playVoice = playVoice;
    return layer;
}

void voiceHandler(const plat::Value& event) {
    if (event.has("vis") && event.get("vis").truthy()) {
        view().channel = event.get("channel").toString();
        showOverlay(true);
        tellHost({{"func", plat::Value("startRecord")}, {"channel", plat::Value(view().channel)}});
    } else if (event.has("vis")) {
        // The end event need not name a channel: the one stored at the start is sent, so both
        // commands agree.
        view().send = event.get("send").truthy();
        showOverlay(false);
        tellHost({{"func", plat::Value("stopRecord")},
                  {"send", plat::Value(view().send)},
                  {"channel", plat::Value(view().channel)}});
    } else if (event.has("charVis")) {
        // The ring follows charVis only while the overlay is up, so a late move event cannot bring
        // it back after the recording ended.
        auto overlay = view().overlay.lock();
        if (auto ring = view().ring.lock(); ring && overlay && overlay->isVisible())
            ring->setVisible(!event.get("charVis").truthy());
    }
}

void voiceCallback(const plat::Value& event) {
    const std::string func = event.get("func").toString();
    if (func != "voiceRecordStop" && func != "voiceUploadSucc") return;
    VoiceRecord r;
    r.channel = event.get("channel").toString();
    r.flag = event.get("flag");
    if (func == "voiceRecordStop") {
        r.file = event.get("filepath").toString();
        r.time = event.get("time").asNumber();
    } else {
        r.url = event.get("url").toString();
    }
    auto& list = view().records;
    // Making room before the push keeps the list at 16 at most; a seventeenth record pushes out
    // the first.
    if (list.size() >= kMaxRecords) {
        plat::log::info("LayerVoice: oldest voice record dropped (list full)");
        list.pop_front();
    }
    list.push_back(std::move(r));
}

std::optional<std::string> playableFile(const std::string& filepath) {
    if (filepath.empty() || filepath.size() > 255) return std::nullopt;
    // A bare name only: separators would lead to other folders, and ".." is refused anywhere, even
    // in "a..amr". An embedded zero would cut the path short for C-style file calls.
    const bool plain = filepath.find('/') == std::string::npos && filepath.find('\\') == std::string::npos &&
                       filepath.find("..") == std::string::npos && filepath.find('\0') == std::string::npos;
    if (!plain || !hasAudioExtension(filepath)) return std::nullopt;
    // No separator is added, so voiceFolder() has to end with one.
    const std::string full = voiceFolder() + filepath;
    std::error_code ec;
    // The error_code overload reports a failure as false instead of throwing.
    if (!std::filesystem::is_regular_file(full, ec)) return std::nullopt;
    return full;
}

bool playableUrl(const std::string& url) {
    if (url.size() > kMaxUrlBytes || !(startsWith(url, "http://") || startsWith(url, "https://"))) return false;
    // Refuses spaces and control characters. Read as unsigned char, bytes from 0x80 up do not turn
    // negative and so are not caught by the first test.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

void playVoice(const plat::NodePtr& sender) {
    // Runs before any check, so a tap on an unplayable message, or a null sender, still ends the
    // current playback.
    stopPlaying();
    if (!sender) return;
    const std::string path = sender->getProp("filepath").toString();
    const std::string url = sender->getProp("url").toString();
    // A local file wins over the address. The isString tests keep other value kinds, which
    // toString would turn into text, from being played.
    if (auto file = sender->getProp("filepath").isString() ? playableFile(path) : std::nullopt) {
        tellHost({{"func", plat::Value("playVoice")}, {"filepath", plat::Value(*file)}});
    } else if (sender->getProp("url").isString() && playableUrl(url)) {
        tellHost({{"func", plat::Value("playVoiceUrl")}, {"url", plat::Value(url)}});
    } else {
        plat::log::info("LayerVoice: voice message not played (no file in the voice folder, no web address)");
        return;
    }
    sender->setProp("playing", plat::Value(true));
    view().playing = sender;
}

// Unlike stopPlaying this sends no stopVoice, as the host has already finished.
void onPlayVoiceFinish(const plat::Value&) {
    if (auto widget = view().playing.lock()) widget->setProp("playing", plat::Value(false));
    view().playing.reset();
}

const std::deque<VoiceRecord>& records() { return view().records; }
plat::NodePtr playing() { return view().playing.lock(); }
plat::NodePtr overlay() { return view().overlay.lock(); }

}  // namespace app::LayerVoice
