/*
 * Gathers attribute changes into shared running sums and words them as floater texts once the
 * messages pause. handleAttrChange adds each message to the scene's `diff` rows and restarts a
 * tagged delay on the notice layer. When the delay runs out, sendOut walks the rows, floaterText
 * words them, and announce queues each text and raises the event. The tagged action also marks a
 * burst in progress: while it is found, the sums are kept.
 */
#include "src/app/world/util_floaters.h"

#include <array>
#include <cmath>

#include "platform/core/actions.h"
#include "platform/native/ghost_manager.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/world/plate_widgets.h"
#include "src/app/world/world_seams.h"

namespace app::util {

namespace {

constexpr int kCollectTag = 1;
constexpr float kQuietSeconds = 0.2f;
constexpr size_t kRows = 13;
const std::array<const char*, kRows> kNames = {"mHp:",      "mAC:",     "mMAC:",  "mDC:",   "mMC:",
                                               "mSC:",      "critPoint:", "critProb:", "mLuck:", "mDodge:",
                                               "mAccuracy:", "tenacity:", "holyDam:"};
// Rows 1 to 5 ("mAC:" to "mSC:") carry a second number in value2; the others have a single value.
bool ranged(size_t row) { return row >= 1 && row <= 5; }

// Numbers from a message: anything that is no finite number adds nothing.
double finite(const plat::Value& v) {
    auto n = plates::attrNumber(v);
    return n ? *n : 0;
}

// Sums are kept within what a 64-bit integer prints exactly.
double bounded(double v) { return std::clamp(v, -9.0e15, 9.0e15); }

// The clamp comes first because rounding a double beyond the range of long long has no defined
// result.
std::string integerText(double v) { return std::to_string(static_cast<long long>(std::llround(bounded(v)))); }

plat::Value zeroRows() {
    plat::Value rows = plat::Value::list();
    for (size_t i = 0; i < kRows; ++i) {
        plat::Value row = plat::Value::map();
        row.set("char", kNames[i]);
        row.set("value", 0);
        if (ranged(i)) row.set("value2", 0);
        rows.push(row);
    }
    return rows;
}

// The attack row of the own job, or none without an avatar.
const char* ownAttackRow() {
    auto* own = plat::CCGhostManager::instance().getMainAvatar();
    if (!own) return nullptr;
    switch (plates::attrInt(own->NetAttr(Const::net_job))) {
    case 100: return "mDC:";
    case 101: return "mMC:";
    case 102: return "mSC:";
    default: return nullptr;
    }
}

void announce(const std::string& text, bool first) {
    if (!NetClient) return;
    plat::Value& queue = NetClient->msgMid;
    if (!queue.isList()) queue = plat::Value::list();
    queue.push(text);
    // The queue may have no reader yet: keep only the latest.
    auto& list = queue.asList();
    // With 65 texts queued, one is erased from the front, so the newest 64 stay in order.
    if (list.size() > kMsgMidCap) list.erase(list.begin(), list.begin() + long(list.size() - kMsgMidCap));
    NetClient->dispatchEvent(EVENT_MAIN_ATTR_PLUS, {{"firstInQueue", first}});
}

void sendOut() {
    plat::Value& diff = UISceneGame().diff;
    if (!diff.isList()) return;
    const char* attack = ownAttackRow();
    bool first = true;
    for (size_t i = 0; i < kRows && i < diff.size(); ++i) {
        plat::Value& row = diff[i];
        bool isAttack = i >= 3 && i <= 5;
        // Attack rows of other jobs are zeroed so that floaterText gives "" for them: job 101
        // keeps "mMC:" and loses "mDC:" and "mSC:". Without an avatar all three are dropped.
        if (isAttack && !(attack && std::string(attack) == kNames[i])) {
            row.set("value", 0);
            row.set("value2", 0);
        }
        std::string text = floaterText(kNames[i], finite(row["value"]), finite(row["value2"]), ranged(i));
        if (text.empty()) continue;
        announce(text, first);
        // Cleared only after a text went out, so skipped rows do not use up the mark.
        first = false;
    }
}

}  // namespace

std::string floaterText(const std::string& name, double value, double value2, bool isRanged) {
    auto second = [&](bool plus) {
        if (!isRanged) return std::string();
        return ":" + integerText(plus ? value2 : std::fabs(value2));
    };
    // For "mDC:" the sums 3 and 5 give "+mDC:3:5", and -3 and -5 give "-mDC:3:5"; two zeros give
    // "".
    if (value > 0 || value2 > 0) return "+" + name + integerText(value) + second(true);
    if (value < 0 || value2 < 0) return "-" + name + integerText(std::fabs(value)) + second(false);
    return "";
}

void handleAttrChange(const plat::Value& changes) {
    plat::NodePtr info = UISceneGame().InfoPart.lock();
    if (!info) return;
    plat::Value& diff = UISceneGame().diff;
    // No tagged action means no burst is waiting, so the sums start from zero.
    if (!info->getActionByTag(kCollectTag) || !diff.isList()) {
        diff = zeroRows();
    } else {
        info->stopActionByTag(kCollectTag);
    }
    for (size_t i = 0; i < kRows && changes.isList() && i < changes.size(); ++i) {
        const plat::Value& change = changes[i];
        plat::Value& sum = diff[i];
        sum.set("value", bounded(finite(sum["value"]) + finite(change["value"]) * Const::STAT_DISPLAY_FACTOR));
        if (ranged(i))
            sum.set("value2", bounded(finite(sum["value2"]) + finite(change["value2"]) * Const::STAT_DISPLAY_FACTOR));
    }
    auto collect = plat::Sequence::create(plat::DelayTime::create(kQuietSeconds), plat::CallFunc::create(sendOut));
    // The next call finds the waiting action by this tag; without it each message would reset the
    // sums.
    collect->setTag(kCollectTag);
    info->runAction(collect);
}

}  // namespace app::util
