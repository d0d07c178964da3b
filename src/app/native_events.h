// The native event codes and the handlers the network and resource layers raise by
// code: messages, socket errors, loaded sprite sheets, hits, steps, status changes and
// downloaded files.
#pragma once

#include <functional>
#include <string>

#include "platform/core/node.h"
#include "platform/core/value.h"
#include "platform/native/native_event_codes.h"
#include "platform/native/net_cc.h"
#include "platform/net/byte_array.h"
#include "platform/ui/text.h"

namespace app {

// The native event codes are the native layer's (LUAEVENT_*).
using namespace plat::native_event;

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
// sprite manager's reports to them (the network client routes the socket's). Idempotent; safe to call again
// after a director reset.
void installNativeEventHooks();
// Makes asyncload_frames the client state's sheet loader (scene switches wait for
// their sheet through it). Start-up calls it once.
void installSheetLoader();

// Native event 16: the hurt sound of the own avatar's gender (`type` is not read).
void attacked_callback(int type);
// Native event 6: the step sound (`typed` is not read).
void walk_update(int typed);
// Native event 32: handed to the main role when there is one.
void mainrole_status(const plat::Value& statusid, const plat::Value& dura, const plat::Value& param);
// Native event 34: registered so the code has an owner; nothing to do.
void cast_skill_effect(int srcid, int type, int rid);

// Whether a monster with this boss attribute is drawn under the hide-monsters setting
// (false, the attribute's "absent" answer, reads as 0).
bool isMonsterShown(const plat::Value& isboss);
// The hide-monsters rule applied to one drawn monster.
void handleMonsterVisible(int ghostType, const plat::NetGhost& ghost, plat::Node* pixesAvatar);

// The relive countdown text for `time` seconds.
std::string reliveTimeText(int time);
void set_relive_time(int time, plat::Text* label);

}  // namespace app
