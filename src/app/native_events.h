// The native event codes and the handlers the network and resource layers raise by
// code: messages, socket errors, loaded sprite sheets, hits, steps, status changes and
// downloaded files.
#pragma once

#include <functional>
#include <string>

#include "platform/core/node.h"
#include "platform/core/value.h"
#include "platform/native/net_cc.h"
#include "platform/net/byte_array.h"
#include "platform/ui/text.h"

namespace app {

// Native event codes (7 to 9 and 17 to 19 are unused).
enum EVENT : int {
    LUAEVENT_INIT_GAME = 0,
    LUAEVENT_ASYNCLOAD_TEXTURE = 1,
    LUAEVENT_ASYNCLOAD_FRAMES = 2,
    LUAEVENT_SOCKET_ERROR = 3,
    LUAEVENT_ON_MESSAGE = 4,
    LUAEVENT_AFTER_ADD_NET_GHOST = 5,
    LUAEVENT_WALK_UPDATE = 6,
    LUAEVENT_ENTER_GAME = 10,
    LUAEVENT_ENTER_MAP = 11,
    LUAEVENT_SCENE_GAME_ENTER = 12,
    LUAEVENT_SCENE_GAME_EXIT = 13,
    LUAEVENT_SCENE_GAME_UPDATE = 14,
    LUAEVENT_SELECT_SOME_ONE = 15,
    LUAEVENT_ON_ATTACKED = 16,
    LUAEVENT_DO_ACTION = 20,
    LUAEVENT_AUTOMOVE_START = 21,
    LUAEVENT_AUTOMOVE_END = 22,
    LUAEVENT_MAINROLE_ATTACH = 23,
    LUAEVENT_MAINROLE_DETACH = 24,
    LUAEVENT_MAINROLE_UPDATE = 25,
    LUAEVENT_MAINROLE_TICK_UPDATE = 26,
    LUAEVENT_MAINROLE_ACTIONSTART = 27,
    LUAEVENT_MAINROLE_ACTIONEND = 28,
    LUAEVENT_MAP_MEET = 29,
    LUAEVENT_MAP_BYE = 30,
    LUAEVENT_GHOST_DIE = 31,
    LUAEVENT_MAINROLE_STATUS = 32,
    LUAEVENT_MAINROLE_AUTOMOVE = 33,
    LUAEVENT_CAST_SKILL = 34,
    LUAEVENT_DOWNLOAD_SUCCESS = 35,
    LUAEVENT_DOWNLOAD_PROGRESS = 36,
    LUAEVENT_DOWNLOAD_FAILED = 37,
    LUAEVENT_PROTECTBODY_CHANGE = 38,
    LUAEVENT_BUFF_CHANGE = 39,
};

// Parts of the world layer the hooks reach that the platform does not provide yet (the
// ghost manager, the main role). Each stays empty, and its hook does nothing, until the
// owner installs it.
struct NativeWorldHooks {
    // The own displayed avatar, read through its attributes; null while none is shown.
    std::function<const plat::NetGhost*()> getMainAvatar;
    // The main role's status change; empty while there is no main role.
    std::function<void(const plat::Value& statusid, const plat::Value& dura, const plat::Value& param)> setStatus;
};
NativeWorldHooks& nativeWorldHooks();

// Registers this module's handlers with the native event registry and routes the
// socket's and the sprite manager's reports to them. Idempotent; safe to call again
// after a director reset.
void installNativeEventHooks();
// Makes asyncload_frames the client state's sheet loader (scene switches wait for
// their sheet through it). Start-up calls it once.
void installSheetLoader();

// Native event 4: hands the message to the network client (`type` is not read).
void on_message(int type, plat::ByteArray& bytearray);
// Native event 3: the connection is gone.
void on_socket_error(int code);
// Native event 16: the hurt sound of the own avatar's gender (`type` is not read).
void attacked_callback(int type);
// Native event 6: the step sound (`typed` is not read).
void walk_update(int typed);
// Native event 32: handed to the main role when there is one.
void mainrole_status(const plat::Value& statusid, const plat::Value& dura, const plat::Value& param);
// Native event 34: registered so the code has an owner; nothing to do.
void cast_skill_effect(int srcid, int type, int rid);
// Native event 35: counts a downloaded resource file while a download is under way.
void downFileSuccess(const plat::Value& filename);

// Whether a monster with this boss attribute is drawn under the hide-monsters setting
// (false, the attribute's "absent" answer, reads as 0).
bool isMonsterShown(const plat::Value& isboss);
// The hide-monsters rule applied to one drawn monster.
void handleMonsterVisible(int ghostType, const plat::NetGhost& ghost, plat::Node* pixesAvatar);

// The relive countdown text for `time` seconds.
std::string reliveTimeText(int time);
void set_relive_time(int time, plat::Text* label);

}  // namespace app
