// The bottom-tip queues `tipsMsg`: one list per notification button of the HUD. Each
// key keeps the order and uniqueness its button expects; every change is announced with
// EVENT_SHOW_BOTTOM {str = key}. The HUD removes the entries it acts on.
#include <algorithm>

#include "platform/core/log.h"
#include "src/app/net/net_client.h"

namespace app {

namespace {

enum class TipRule { NewestFirst, NewestFirstOnePerName, AppendOnePerNameAndKind, ReplaceWithOne, Append, OnePerId };

TipRule ruleOf(const std::string& key) {
    if (key == "tip_friend") return TipRule::NewestFirstOnePerName;
    if (key == "tip_group") return TipRule::AppendOnePerNameAndKind;
    if (key == "tip_private") return TipRule::ReplaceWithOne;
    if (key == "tip_trade" || key == "tip_king" || key == "tip_activity") return TipRule::NewestFirst;
    if (key == "tip_mail" || key == "tip_car_robbed" || key == "tip_guild") return TipRule::Append;
    return TipRule::OnePerId;
}

bool sameName(const plat::Value& a, const plat::Value& b) {
    return a.isMap() && b.isMap() && a["name"] == b["name"];
}

}  // namespace

plat::Value& NetClientImpl::tipsQueue(const std::string& key) {
    if (!tipsMsg.isMap()) tipsMsg = plat::Value::map();
    if (!tipsMsg.get(key).isList()) tipsMsg.set(key, plat::Value::list());
    return tipsMsg.asMap()[key];
}

void NetClientImpl::addTipsMsg(const std::string& key, plat::Value entry) {
    plat::ValueList& q = tipsQueue(key).asList();
    switch (ruleOf(key)) {
    case TipRule::NewestFirst: q.insert(q.begin(), entry); break;
    case TipRule::NewestFirstOnePerName:
        if (std::none_of(q.begin(), q.end(), [&](const plat::Value& e) { return sameName(e, entry); }))
            q.insert(q.begin(), entry);
        break;
    case TipRule::AppendOnePerNameAndKind:
        std::erase_if(q, [&](const plat::Value& e) { return sameName(e, entry) && e["msgType"] == entry["msgType"]; });
        q.push_back(entry);
        break;
    case TipRule::ReplaceWithOne: q.assign(1, entry); break;
    case TipRule::Append: q.push_back(entry); break;
    case TipRule::OnePerId:
        if (std::find(q.begin(), q.end(), entry) == q.end()) q.push_back(entry);
        break;
    }
    // A flood of requests keeps the newest entries: the front of a newest-first queue,
    // the back of the others.
    if (q.size() > social_caps::kTipsPerKey) {
        plat::log::debug("net: bottom tips of " + key + " at their cap");
        bool newestFirst = ruleOf(key) == TipRule::NewestFirst || ruleOf(key) == TipRule::NewestFirstOnePerName;
        if (newestFirst) q.resize(social_caps::kTipsPerKey);
        else q.erase(q.begin(), q.begin() + static_cast<long>(q.size() - social_caps::kTipsPerKey));
    }
    dispatchEvent(EVENT_SHOW_BOTTOM, {{"str", key}});
}

void NetClientImpl::clearTipsMsg(const std::string& key) {
    tipsQueue(key).asList().clear();
    dispatchEvent(EVENT_SHOW_BOTTOM, {{"str", key}});
}

}  // namespace app
