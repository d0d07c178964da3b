#include "src/app/native_events.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/lua_event_listener.h"
#include "platform/native/sprite_manager.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/native_hooks_asyncload.h"
#include "src/app/play_audio.h"
#include "src/app/user_config.h"
#include "src/app/widget_patches.h"

namespace app {

namespace {
int gFramesListener = 0;

const plat::Value& arg(const plat::ValueList& args, size_t i) {
    static const plat::Value nil;
    return i < args.size() ? args[i] : nil;
}

bool effectsMuted() { return G_["SwitchEffect"] >= 1; }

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

const std::vector<Registration>& registrations() {
    static const std::vector<Registration> table = {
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
    };
    return table;
}

void routeSpriteSheets() {
    auto& sprites = plat::SpriteManager::instance();
    if (gFramesListener) sprites.removeFramesLoadedListener(gFramesListener);
    gFramesListener = sprites.addFramesLoadedListener([](const std::string& file, bool ok) {
        // Waiters run either way: they find the frames missing rather than wait for ever.
        if (!ok) plat::log::debug("sprite sheet failed to load: " + file);
        plat::LuaEventListener::instance().raise(LUAEVENT_ASYNCLOAD_FRAMES, {file});
    });
}
}  // namespace

NativeWorldHooks& nativeWorldHooks() {
    static NativeWorldHooks hooks;
    return hooks;
}

void attacked_callback(int) {
    if (effectsMuted() || !PlayAudio) return;
    auto& getAvatar = nativeWorldHooks().getMainAvatar;
    const plat::NetGhost* avatar = getAvatar ? getAvatar() : nullptr;
    if (!avatar) return;
    auto hp = avatar->NetAttr(Const::net_hp).toNumber();
    if (!hp || *hp <= 10000) return;
    auto gender = avatar->NetAttr(Const::net_gender).toNumber();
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

bool isMonsterShown(const plat::Value& isboss) {
    double boss = isboss.toNumber().value_or(0);
    bool ordinary = boss == 0 || boss == 3;
    return !ordinary || G_["ShieldMonster"] != 1;
}

void handleMonsterVisible(int, const plat::NetGhost& ghost, plat::Node* pixesAvatar) {
    if (pixesAvatar) pixesAvatar->setVisible(isMonsterShown(ghost.NetAttr(Const::net_isboss)));
}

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
    for (const auto& r : registrations()) events.addLuaEventListener(r.code, r.name, r.handler);
    routeSpriteSheets();
}

void installSheetLoader() {
    gameHooks().asyncLoadFrames = [](const std::string& sheet, std::function<void()> done) {
        asyncload_frames(sheet, ".png", [done = std::move(done)](const std::string&) {
            if (done) done();
        });
    };
}

}  // namespace app
