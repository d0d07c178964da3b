// The combat message group: buffs on the ghosts in view, status definitions, hits,
// deaths and relive, the shortcut slots the server keeps, and the attack mode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/value.h"
#include "src/app/net/handler_table.h"

namespace app {

// One buff on one ghost. Seconds left now = timeRemain + starttime - wall clock now.
struct NetBuff {
    int buffId = 0;
    double timeRemain = 0;   // seconds left when the message arrived
    plat::Value buffdef;     // the native definition {id, name, icon, desp, type, ui, uisort, timemax}
    bool enable = true;      // false while the server has switched it off
    int64_t starttime = 0;   // wall-clock seconds when the message arrived
};

// One level of a status, in wire order; mStatusID comes from the message head.
struct StatusDef {
    int mLv = 0, mIcon = 0, mAC = 0, mACmax = 0, mMAC = 0, mMACmax = 0, mDC = 0, mDCmax = 0, mMC = 0,
        mMCmax = 0, mSC = 0, mSCmax = 0, mHPmax = 0, mMPmax = 0, mNodef = 0, mFightPoint = 0, baoji = 0,
        baoprob = 0;
    std::string mName;
    int mStatusID = 0;
};

// One shortcut slot: type 1 item, 2 skill; param 0 is an empty slot.
struct ShortCut {
    int cut_id = 0;
    int type = 0;
    int param = 0;
    int itemnum = 1;
};

inline constexpr int kShortcutSlots = 16;
// Stores of the group: status levels, ghosts with buffs, buffs on one ghost.
inline constexpr size_t kMaxStatusDefs = 4096;
inline constexpr size_t kMaxBuffGhosts = 1024;
inline constexpr size_t kMaxBuffsPerGhost = 64;

const MessageGroup& combatGroup();

}  // namespace app
