/*
 * Connects native events to the client's handlers. installNativeEventHooks registers a handler for
 * each event code in the table, then lets the socket and the sprite manager raise those codes
 * through LuaEventListener. A socket message thus goes from the message handler through the raised
 * event and on_message to NetClient, with its buffer passed beside the event in gRaisedMessage.
 * Handlers lean on shared state such as NetClient, PlayAudio, game and nativeWorldHooks, and skip
 * the work when the object or hook they need is not set.
 */
#include "src/app/native_events.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/lua_event_listener.h"
#include "platform/native/sprite_manager.h"
#include "platform/net/message_table.h"
#include "platform/net/socket_manager.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/native_hooks_asyncload.h"
#include "src/app/net/events.h"
#include "src/app/net/net_client.h"
#include "src/app/play_audio.h"
#include "src/app/user_config.h"
#include "src/app/widget_patches.h"

namespace app {

namespace {
// A message buffer cannot travel as a Value argument, so the socket parks the buffer
// here for the length of its native event.
plat::ByteArray* gRaisedMessage = nullptr;
// Id of the listener that routeSpriteSheets added last; 0 while there is none.
int gFramesListener = 0;

// An event may carry fewer arguments than its handler reads; a missing one reads as nil instead of
// past the end of the list. The nil is static because a reference to it is returned.
const plat::Value& arg(const plat::ValueList& args, size_t i) {
    static const plat::Value nil;
    return i < args.size() ? args[i] : nil;
}

bool effectsMuted() { return G_["SwitchEffect"] >= 1; }

// The script channel's request: the server script path, then the text.
void pushLuaTable(const std::string& path, const std::string& text) {
    // Without a client the request is dropped, not kept for later.
    if (!NetClient) return;
    plat::ByteArray ba = NetClientImpl::BuildBA(plat::msg::cReqPushLuaTable);
    ba.writeString(path);
    ba.writeString(text);
    NetClient->sendMsg(ba);
}

// Pads but does not cut: 7 gives "07", 123 gives "123".
std::string twoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

using Handler = plat::LuaEventListener::Handler;
struct Registration {
    EVENT code;
    const char* name;
    Handler handler;
};

// Pairs each event code with a listener name and a lambda that unpacks the arguments by position.
// Positions must match those used where the event is raised.
const std::vector<Registration>& registrations() {
    static const std::vector<Registration> table = {
        {LUAEVENT_ON_MESSAGE, "on_message",
         [](const plat::ValueList& args) {
             // The event itself carries just a number, so without a parked buffer there is no
             // message to parse.
             if (gRaisedMessage) on_message(arg(args, 0).asInt(), *gRaisedMessage);
             return plat::Value();
         }},
        {LUAEVENT_SOCKET_ERROR, "on_socket_error",
         [](const plat::ValueList& args) {
             on_socket_error(arg(args, 0).asInt());
             return plat::Value();
         }},
        {LUAEVENT_ASYNCLOAD_FRAMES, "frames_callback",
         [](const plat::ValueList& args) {
             if (arg(args, 0).isString()) frames_callback(arg(args, 0).asString());
             return plat::Value();
         }},
        {LUAEVENT_ON_ATTACKED, "attacked_callback",
         [](const plat::ValueList& args) {
             attacked_callback(arg(args, 0).asInt());
             return plat::Value();
         }},
        {LUAEVENT_WALK_UPDATE, "walk_update",
         [](const plat::ValueList& args) {
             walk_update(arg(args, 0).asInt());
             return plat::Value();
         }},
        {LUAEVENT_MAINROLE_STATUS, "mainrole_status",
         [](const plat::ValueList& args) {
             mainrole_status(arg(args, 0), arg(args, 1), arg(args, 2));
             return plat::Value();
         }},
        {LUAEVENT_CAST_SKILL, "cast_skill_effect",
         [](const plat::ValueList& args) {
             cast_skill_effect(arg(args, 0).asInt(), arg(args, 1).asInt(), arg(args, 2).asInt());
             return plat::Value();
         }},
        {LUAEVENT_DOWNLOAD_SUCCESS, "downFileSuccess",
         [](const plat::ValueList& args) {
             downFileSuccess(arg(args, 0));
             return plat::Value();
         }},
    };
    return table;
}

void routeSocket() {
    auto& sock = plat::SocketManager::instance();
    sock.setMessageHandler([](plat::ByteArray& msg) {
        // The previous pointer is saved and put back rather than cleared: if a message is
        // delivered while another is being handled, the outer one still finds its own buffer
        // afterwards.
        plat::ByteArray* outer = gRaisedMessage;
        gRaisedMessage = &msg;
        plat::LuaEventListener::instance().raise(LUAEVENT_ON_MESSAGE, {0});
        gRaisedMessage = outer;
    });
    sock.setErrorHandler([](int code) { plat::LuaEventListener::instance().raise(LUAEVENT_SOCKET_ERROR, {code}); });
    // The native net client reads its world messages first and forwards those asked for.
    sock.setNativeReader([](const plat::ByteArray& msg) {
        auto& cc = plat::NetCC::instance();
        // Too short to carry an id: nothing for the world layer, ParseMsg drops it.
        if (msg.size() < 2) return true;
        cc.onMessage(msg);
        // The id is the first two bytes, low byte first: 0x34 0x12 reads as 0x1234.
        uint16_t id = static_cast<uint16_t>(msg.bytes()[0] | (msg.bytes()[1] << 8));
        const auto& world = forwardedWorldMessages();
        bool isWorld = std::find(world.begin(), world.end(), id) != world.end();
        // True passes the message on. An id outside the world list passes regardless; one on the
        // list passes just when NetCC has it marked as listened to. By then onMessage has seen the
        // message in both cases.
        return !isWorld || cc.isNetMsgListen(id);
    });
    sock.attachToDirector();
}

void routeSpriteSheets() {
    auto& sprites = plat::SpriteManager::instance();
    // Drops the listener of an earlier install, so that a sheet does not raise its event twice.
    if (gFramesListener) sprites.removeFramesLoadedListener(gFramesListener);
    gFramesListener = sprites.addFramesLoadedListener([](const std::string& file, bool ok) {
        // Waiters run either way: they find the frames missing rather than wait for ever.
        if (!ok) plat::log::debug("sprite sheet failed to load: " + file);
        plat::LuaEventListener::instance().raise(LUAEVENT_ASYNCLOAD_FRAMES, {file});
    });
}
}  // namespace

// The hooks start empty, so users of this struct test a hook before calling it.
NativeWorldHooks& nativeWorldHooks() {
    static NativeWorldHooks hooks;
    return hooks;
}

void on_message(int, plat::ByteArray& bytearray) {
    if (NetClient) NetClient->ParseMsg(bytearray);
}

void on_socket_error(int code) {
    if (NetClient) NetClient->onSocketError(code);
}

void attacked_callback(int) {
    if (effectsMuted() || !PlayAudio) return;
    auto& getAvatar = nativeWorldHooks().getMainAvatar;
    const plat::NetGhost* avatar = getAvatar ? getAvatar() : nullptr;
    if (!avatar) return;
    auto hp = avatar->NetAttr(Const::net_hp).toNumber();
    // The cry needs more than 10000 hit points: at 10000 it stays silent, at 10001 it plays. A
    // missing value is silent too.
    if (!hp || *hp <= 10000) return;
    auto gender = avatar->NetAttr(Const::net_gender).toNumber();
    // A missing or non-numeric gender falls to the female sound.
    bool male = gender && *gender == Const::SEX_MALE;
    PlayAudio->play(std::string(male ? Const::SOUND::injure_male : Const::SOUND::injure_female));
}

void walk_update(int) {
    if (effectsMuted() || !PlayAudio) return;
    PlayAudio->play(std::string("sound/walk.mp3"), 1);
}

void mainrole_status(const plat::Value& statusid, const plat::Value& dura, const plat::Value& param) {
    if (auto& setStatus = nativeWorldHooks().setStatus) setStatus(statusid, dura, param);
}

void cast_skill_effect(int, int, int) {}

void downFileSuccess(const plat::Value& filename) {
    if (!filename.isString() || filename.asString().empty()) return;
    // Files that arrive outside a counted or full download, or after completion, change nothing
    // and raise no event.
    bool underWay = game.totalLoadNum > 0 || game.isDownloadAllState;
    if (!underWay || game.downloadAll) return;
    if (game.needLoadNum > 0) --game.needLoadNum;
    // With 3 files in total and 1 still needed, this file brings the count to 0 and completes the
    // download. Without a total, the count alone does not complete it.
    if (game.totalLoadNum > 0 && game.needLoadNum <= 0) game.downloadAll = true;
    if (NetClient) NetClient->dispatchEvent(EVENT_DOWNLOAD_SUCCESS, {{"file", filename}});
    // downloadAll was false on entry, so the request belongs to the file that completed the count,
    // and goes out just in game and with no award recorded.
    if (game.isGetLoadAwarded <= 0 && game.downloadAll && MAIN_IS_IN_GAME)
        pushLuaTable("gui.PanelDownLoad.handlePanelData", "downall");
}

// Kinds 0 and 3 are ordinary and hidden while ShieldMonster is 1; other kinds stay visible
// whatever the setting. A value that is no number counts as 0, hence ordinary.
bool isMonsterShown(const plat::Value& isboss) {
    double boss = isboss.toNumber().value_or(0);
    bool ordinary = boss == 0 || boss == 3;
    return !ordinary || G_["ShieldMonster"] != 1;
}

void handleMonsterVisible(int, const plat::NetGhost& ghost, plat::Node* pixesAvatar) {
    if (pixesAvatar) pixesAvatar->setVisible(isMonsterShown(ghost.NetAttr(Const::net_isboss)));
}

// Picks the format by size: 3725 gives "01:02:05" (1 hour, 125 seconds left, so 2 minutes and 5),
// 75 gives "01:15", and 42 gives "42" with the seconds word. Below 5, negative values included,
// the "soon" text is used.
std::string reliveTimeText(int time) {
    if (time >= 3600)
        return twoDigits(time / 3600) + ":" + twoDigits(time % 3600 / 60) + ":" + twoDigits(time % 60) +
               Const::str_relive;
    if (time >= 60) return twoDigits(time / 60) + ":" + twoDigits(time % 60) + Const::str_relive;
    if (time >= 5) return twoDigits(time) + Const::str_second + Const::str_relive;
    return Const::str_soon_relive;
}

void set_relive_time(int time, plat::Text* label) {
    if (label) label->setString(reliveTimeText(time));
}

void installNativeEventHooks() {
    installWidgetPatches();
    auto& events = plat::LuaEventListener::instance();
    // Handlers are registered before the socket and sprite routes are set, so the first event
    // raised through them finds its handler.
    for (const auto& r : registrations()) events.addLuaEventListener(r.code, r.name, r.handler);
    routeSocket();
    routeSpriteSheets();
}

void installSheetLoader() {
    gameHooks().asyncLoadFrames = [](const std::string& sheet, std::function<void()> done) {
        // The wrapper drops the string that the loader passes, since waiters here take no
        // argument, and accepts an empty `done`.
        asyncload_frames(sheet, ".png", [done = std::move(done)](const std::string&) {
            if (done) done();
        });
    };
}

}  // namespace app
