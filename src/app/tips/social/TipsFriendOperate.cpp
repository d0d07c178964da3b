/*
 * Turns a request's data into a player, fills the card's labels and badge, and builds one button
 * per operation in listBtn. resolve comes first: without a player, or with the own name, the card
 * closes before a label is written. A player record is taken as it stands and may also be stored
 * in NetClient->mFriends, while a bare name depends on NetClient->getPlayerInfo. The button
 * callbacks outlive initView, so they hold copies of the name, key and request, and no view.
 */
#include "src/app/tips/social/TipsFriendOperate.h"

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/tips/social/player_operations.h"
#include "src/app/tips/tips_dialog_parts.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_text.h"
#include "src/config.h"

namespace app {

using namespace tips_parts;

namespace {

constexpr char kNotOnline[] = "玩家不在线,无法私聊";
constexpr char kNoGuild[] = "暂无帮会";
const plat::Color4B kButtonOutline(0x0e, 0x06, 0x00, 255);

int intOr(const plat::Value& v, int fallback) { return v.isNumber() ? v.asInt() : fallback; }

// A record's player gets a stranger entry unless a relation exists: what lets a later
// private chat find them among the recent contacts. The own name is never kept, or the
// player would list himself among his contacts.
void keepStranger(const plat::Value& record, const std::string& name) {
    // Relation 0 means there is none; with any other value the entry in mFriends is left as it is.
    if (!NetClient || name == game.chrName || NetClient->getRelation(name) != 0) return;
    auto& friends = NetClient->mFriends;
    auto it = friends.find(name);
    // The cap stops new names only: with social_caps::kFriends entries present, a known name is
    // still refreshed.
    if (it == friends.end() && friends.size() >= social_caps::kFriends) {
        plat::log::debug("player card: relation entries at their cap; stranger " + name + " not kept");
        return;
    }
    FriendInfo entry;
    entry.name = name;
    entry.gender = intOr(record["gender"], 0);
    entry.job = intOr(record["job"], 0);
    // lv wins over level here, while resolve prefers level for the card: a record with lv 40 and
    // level 41 is stored as 40 and shown as 41.
    entry.level = intOr(record["lv"].isNil() ? record["level"] : record["lv"], 0);
    entry.title = 0;
    entry.guild = record["guild"].isString() ? record["guild"].asString() : "";
    entry.online_state = record["online_state"].isNil() ? 1 : intOr(record["online_state"], 1);
    // An existing entry is overwritten through its pointer, so other holders of that pointer see
    // the new values.
    if (it == friends.end()) friends.emplace(name, std::make_shared<FriendInfo>(entry));
    else *it->second = entry;
}

void setText(const TipsInstance& instance, const char* name, const std::string& text) {
    if (auto t = find<plat::Text>(instance, name)) t->setString(text);
}

}  // namespace

// unknownName turns true in one case, a string name that getPlayerInfo can't find. The other empty
// results leave it false, and initView then closes the card without an alert.
std::optional<TipsFriendOperate::Player> TipsFriendOperate::resolve(const plat::Value& data, bool& unknownName) {
    unknownName = false;
    if (!NetClient) return std::nullopt;
    if (data.isString()) {
        // The lookup would store the own avatar as a stranger; the own card shows nothing.
        if (data.asString() == game.chrName) return std::nullopt;
        FriendPtr info = NetClient->getPlayerInfo(data.asString());
        if (!info) {
            unknownName = true;
            return std::nullopt;
        }
        return Player{info->name, info->level, info->job, info->guild};
    }
    if (!data.isMap() || !data["name"].isString()) {
        plat::log::debug("player card: the request names no player; nothing shown");
        return std::nullopt;
    }
    const std::string name = data["name"].asString();
    keepStranger(data, name);
    Player p{name, data["level"].isNil() ? data["lv"] : data["level"], data["job"],
             data["guild"].isString() ? data["guild"].asString() : ""};
    return p;
}

void TipsFriendOperate::initView(TipsInstance& instance, const plat::Value& request) {
    if (!instance.xmlTips || !NetClient) return;
    bool unknownName = false;
    auto player = resolve(request["data"], unknownName);
    // A record carrying the own name passes resolve, so the name is compared again here.
    if (!player || player->name == game.chrName) {
        closeOwnTips(instance);
        if (unknownName) NetClient->alertLocalMsg(kNotOnline, "alert");
        return;
    }
    const std::string name = player->name;
    const int relation = NetClient->getRelation(name);
    setText(instance, "labName", name);
    setText(instance, "labLevel", player->level.isNumber() || player->level.isString() ? player->level.toString() : "");
    if (auto job = util::getJobName(player->job)) setText(instance, "labJob", *job);
    setText(instance, "labGuild", player->guild.empty() ? kNoGuild : player->guild);
    if (auto badge = find<plat::ImageView>(instance, "img_mo_bg")) {
        auto it = Const::friendRelation.find(relation);
        // A relation that is missing from the table, or mapped to an empty frame name, hides the
        // badge and loads no texture.
        const std::string frame = it == Const::friendRelation.end() ? "" : it->second;
        badge->setVisible(!frame.empty());
        if (!frame.empty()) badge->loadTexture(frame, plat::TextureResType::PLIST);
    }
    if (auto bg = find<plat::Widget>(instance, "imgTipsBg")) {
        bg->setTouchEnabled(true);
        bg->setSwallowTouches(true);
    }
    // A btnType in the request replaces the relation as the key of the button set; the badge above
    // still follows the relation.
    const plat::Value key = request["btnType"].isNil() ? plat::Value(relation) : request["btnType"];
    const std::vector<player_ops::Op>& ops = player_ops::buttonSet(key, config::PLATFORM_BANSHU);
    auto list = find<UITableView>(instance, "listBtn");
    if (!list) return;
    list->setSliderVisible(false);
    list->setTouchEnabled(false);
    // The buttons inside the view keep this copy, so a strong view pointer in it would form a
    // cycle and hold the card in memory.
    TipsInstance self{instance.str, nullptr, instance.request};
    list->reloadData(static_cast<int>(ops.size()), [ops, self, name](plat::Widget& copy) {
        // Item indexes count from 1: with 3 operations, 1 to 3 pick ops[0] to ops[2], and 0 or 4
        // is ignored.
        const int index = UITableView::itemIndexOf(copy);
        if (index < 1 || index > static_cast<int>(ops.size())) return;
        // A reused cell's button already carries the name of its last operation.
        auto button = plat::widgetCast<plat::Button>(copy.findByName("btnMode"));
        for (size_t i = 0; !button && i < ops.size(); ++i)
            button = plat::widgetCast<plat::Button>(copy.findByName(player_ops::operation(ops[i]).id));
        if (!button) return;
        const player_ops::Operation& op = player_ops::operation(ops[index - 1]);
        button->setTitleText(op.caption);
        button->setName(op.id);
        button->setPressedActionEnabled(true);
        button->getTitleRenderer()->enableOutline(kButtonOutline, 1);
        button->setTouchEnabled(true);
        const player_ops::Op which = op.op;
        UIRedPoint::addUIPoint(button, [self, name, which](plat::Widget*, UIRedPoint::TouchType) {
            // perform runs before the close and raiseAfterClose follows it, so whatever the latter
            // raises is requested after this card's own close.
            player_ops::perform(which, name);
            closeOwnTips(self);
            player_ops::raiseAfterClose(which, name);
        });
    }, false);
}

}  // namespace app
