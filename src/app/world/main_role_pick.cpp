/*
 * Finds drops worth taking, walks to them and sends the pick-up requests. doAutoPick() chooses one
 * item and starts the walk, then autoOnepickItem() asks for the items already near. The two
 * methods for the item under the feet share one lookup and the same tests, so what
 * checkStandOnItem() reports is what pickUpItemUnderFoot() would take while the bag has room.
 */
#include "src/app/world/main_role_pick.h"

#include <algorithm>

#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "src/app/const.h"
#include "src/app/world/main_role.h"

namespace app {

namespace w = plat::world;
using namespace Const;

namespace {
// The pick step takes only items whose owner is a number: nobody's, or the player's.
bool ownerAllowsStrict(const plat::NetGhost& item, int self) {
    plat::Value owner = item.NetAttr(w::net_item_owner);
    if (!owner.isNumber()) return false;
    long long o = owner.asInt64();
    return o <= 0 || o == self;
}

// Under the feet an owner that is not a number counts as nobody's.
bool ownerAllowsLoose(const plat::NetGhost& item, int self) {
    plat::Value owner = item.NetAttr(w::net_item_owner);
    long long o = owner.isNumber() ? owner.asInt64() : 0;
    return o <= 0 || o == self;
}

// pickUpItemUnderFoot() sets this state on an item it has asked for, which keeps the item out of
// later choices.
bool marked(const plat::NetGhost& item) { return isSet(item.NetAttr(w::net_state)); }

// Two tiles across and three tiles down weigh the same: 2 x 48 and 3 x 32 are both 96, giving
// 9216.
long long weighted2(int dx, int dy) {
    long long x = dx * kPickWeightX, y = dy * kPickWeightY;
    return x * x + y * y;
}
}  // namespace

// With autoFight set, the step runs even though auto-pick is off, which is how doAutoFight() uses
// it. True means that a walk has started and the caller should do nothing else.
bool MainRoleImpl::doAutoPick(bool autoFight) {
    auto& p = port();
    if (p.mabiFlag() || (!_autoPick && !autoFight)) return false;
    updateAttr();
    if (p.bagFull()) return false;
    auto& cc = plat::NetCC::instance();
    plat::NetGhost* bestEquip = nullptr;
    plat::NetGhost* bestOther = nullptr;
    long long equipD = 0, otherD = 0;
    for (int id : cc.getNearGhost(GHOST_ITEM)) {
        plat::NetGhost* item = cc.getGhostByID(id);
        if (!item || marked(*item) || !ownerAllowsStrict(*item, mID)) continue;
        int type = item->NetAttr(w::net_itemtype).asInt();
        if (!p.pickState(type)) continue;
        // Squares compare as the lengths do, without a root.
        long long d = weighted2(item->x() - mX, item->y() - mY);
        if (p.isEquipment(type)) {
            if (!bestEquip || d < equipD) bestEquip = item, equipD = d;
        } else if (!bestOther || d < otherD) {
            bestOther = item, otherD = d;
        }
    }
    // Any acceptable equipment beats any other item, however near the other one is; distance
    // decides only within each group.
    plat::NetGhost* target = bestEquip ? bestEquip : bestOther;
    if (!target || !_mainAvatar) return false;
    // Set before the walk begins: these flags hold back doAutoFight() and the answer to monsters
    // in handleAttacked().
    _moveEndAutoPick = true;
    _autoMoving = true;
    _mainAvatar->startAutoMoveToPos(target->x(), target->y());
    plat::CCGhostManager::instance().selectSomeOne(target->id());
    autoOnepickItem();
    return true;
}

void MainRoleImpl::autoOnepickItem() {
    auto& p = port();
    auto& cc = plat::NetCC::instance();
    if (!cc.getMap()) return;
    std::string map = p.currentMapId();
    if (std::find(std::begin(kNoRangePickMaps), std::end(kNoRangePickMaps), map) != std::end(kNoRangePickMaps)) return;
    for (int id : cc.getNearGhost(GHOST_ITEM)) {
        // Read again before each request, so the loop ends as soon as the bag is reported full.
        if (p.bagFull()) break;
        if (const plat::NetGhost* item = cc.getGhostByID(id)) p.pickUp(id, item->x(), item->y());
    }
}

namespace {
// Looks at the first item on the tile only, using the avatar's own position attributes and not mX
// and mY.
plat::NetGhost* firstItemUnderFoot(plat::PixesMainAvatar* avatar) {
    if (!avatar) return nullptr;
    auto& cc = plat::NetCC::instance();
    auto ids = cc.getGhostAtPos(avatar->PAttr(w::avatar_x).asInt(), avatar->PAttr(w::avatar_y).asInt(), GHOST_ITEM);
    return ids.empty() ? nullptr : cc.getGhostByID(ids.front());
}
}  // namespace

bool MainRoleImpl::checkStandOnItem() {
    plat::NetGhost* item = firstItemUnderFoot(_mainAvatar);
    return item && ownerAllowsLoose(*item, mID) && !marked(*item);
}

void MainRoleImpl::pickUpItemUnderFoot() {
    // Tested before the item is marked, so a drop refused for lack of room can still be chosen
    // later.
    if (port().bagFull()) return;
    plat::NetGhost* item = firstItemUnderFoot(_mainAvatar);
    if (!item || !ownerAllowsLoose(*item, mID) || marked(*item)) return;
    // Marked first: whatever the server answers, the item is not chosen again.
    item->setNetValue(w::net_state, true);
    port().pickUp(item->id(), item->x(), item->y());
}

}  // namespace app
