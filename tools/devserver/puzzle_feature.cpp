/*
 * Answers the client's script requests for the picture, soul and official panels from per-role
 * state held in memory. A request enters through the handler set in addRequests; onScript matches
 * the panel path, fetches or creates the role's state and picks an action method by its action id.
 * The action methods change that state, and for piece items and diamonds also the bag kept by the
 * items feature, then build their replies from the changed values. A request not recognised here
 * goes on to the handler that was registered earlier, so the order in which features add their
 * requests matters.
 */
#include "tools/devserver/puzzle_feature.h"

#include <algorithm>
#include <set>

#include "platform/core/log.h"
#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "tools/devserver/items_feature.h"
#include "tools/devserver/wire.h"

namespace devserver {

namespace {

using plat::ByteArray;
using plat::Value;
using plat::ValueList;
using plat::ValueMap;
namespace msg = plat::msg;

// Indexed by picture number minus one. The array size is fixed, so a list with fewer names than
// kPictures would still compile and leave null pointers at its end.
const char* const kBosses[PuzzleFeature::kPictures] = {
    "赤月恶魔", "沃玛教主", "祖玛教主", "牛魔王",   "虹魔教主", "骷髅精灵", "黄泉教主", "火龙神",   "冰眼巨魔", "魔龙教主",
    "暗之牛魔", "雷炎蛛王", "蛮荒天尊", "幽冥鬼王", "九幽魔尊", "血魔老祖", "冥界之主", "战神殿主", "太古龙皇"};

// The offers of the soul page's buy dialog: the item given and its diamond price.
struct Offer {
    // storeId is what the client sends back to buy; item is a piece type. 33000005 and 33000009
    // are pieces 5 and 9 of picture 1, both covered for a new role, while 33000010 is piece 1 of
    // picture 2, which starts open.
    int storeId, item;
    long long price;
};
const Offer kOffers[] = {{1, 33000005, 20}, {2, 33000009, 20}, {3, 33000010, 50}};

// Client values pass through here so that anything other than a number becomes the fallback.
int whole(const Value& v, int fallback) { return v.isNumber() ? v.asInt() : fallback; }

// The values are written by position, so the zeros must stay to keep money and vcoin in their
// places.
ByteArray moneyChange(const ItemsFeature::RoleItems& r) {
    ByteArray b = reply(msg::cNotifyGameMoneyChange);
    b.writeDouble(double(r.money));
    b.writeDouble(0);
    b.writeInt(int(r.vcoin));
    b.writeInt(0);
    b.writeDouble(0);
    b.writeInt(0);
    b.writeDouble(0);
    b.writeInt(0);
    return b;
}

ByteArray offersPush() {
    ValueList offers;
    for (const Offer& o : kOffers) {
        const app::ItemDef* d = ItemsFeature::definition(o.item);
        // The definition may be null, and then the literal name stands in.
        offers.push_back(Value(ValueMap{
            {"name", d ? d->mName : "写真碎片"}, {"money", o.price}, {"id", o.item}, {"storeId", o.storeId}}));
    }
    return scriptPushBody("PanelBossPictrue", Value(ValueMap{{"cmd", "senderLinHunData"}, {"data", Value(offers)}}));
}

}  // namespace

// Inverse of pieceType, and the test for whether an item is a piece at all. 33000010 gives k = 9,
// so picture 9 / 9 + 1 = 2 and piece 9 % 9 + 1 = 1. Valid k runs from 0 to 170; other types give
// nothing.
std::optional<std::pair<int, int>> PuzzleFeature::pieceOf(int type) {
    const int k = type - kFirstPiece;
    if (k < 0 || k >= kPictures * kPieces) return std::nullopt;
    return std::make_pair(k / kPieces + 1, k % kPieces + 1);
}

void PuzzleFeature::addRequests(std::map<uint16_t, RequestFn>& out) {
    // Other features answer this request too: what this one does not know goes on.
    RequestFn before = out.count(msg::cReqPushLuaTable) ? out[msg::cReqPushLuaTable] : RequestFn();
    out[msg::cReqPushLuaTable] = [this, before](Session& session, ByteArray& in) {
        // Reading moves the position in the buffer, so the copy is taken first and the earlier
        // handler can read the request from its start.
        ByteArray copy = in;
        const std::string path = in.readString(), text = in.readString();
        std::optional<Answers> own = in.isShort() ? std::nullopt : onScript(session, path, text);
        if (own) return std::move(*own);
        return before ? before(session, copy) : Answers{};
    };
}

// Returns null for an empty role name, or for a new role once kMaxRoles are stored; known roles
// are still found then. The pointer stays valid while other roles are added, because map nodes do
// not move.
PuzzleFeature::RoleState* PuzzleFeature::state(const std::string& role) {
    auto it = mRoles.find(role);
    if (it != mRoles.end()) return &it->second;
    if (role.empty() || mRoles.size() >= kMaxRoles) return nullptr;
    RoleState r;
    for (int i = 0; i < 4; ++i) r.pictures[0].open[size_t(i)] = true;
    r.pictures[1].open.fill(true);
    r.pictures[2].marked = true;
    return &mRoles.emplace(role, r).first->second;
}

// Positions outside the bag cells are skipped, so a piece kept elsewhere in the role's items does
// not count as held.
std::optional<int> PuzzleFeature::heldPiece(const std::string& role, int picture, int piece) {
    ItemsFeature::RoleItems* items = mItems ? mItems->roleItems(role) : nullptr;
    if (!items) return std::nullopt;
    for (const auto& [pos, item] : items->items)
        if (pos >= 0 && pos < ItemsFeature::kBagCells && item.mTypeID == pieceType(picture, piece)) return pos;
    return std::nullopt;
}

// Nothing returned means "not mine" and lets the earlier handler try; an empty Answers means
// handled with no reply, as for reqCheckRedPoint.
std::optional<Answers> PuzzleFeature::onScript(Session& s, const std::string& path, const std::string& text) {
    if (path != kPath && path != kOfficialPath) return std::nullopt;
    auto body = Value::fromJson(text);
    if (!body || !body->isMap()) return std::nullopt;
    const std::string action = body->get("actionid").toString();
    const Value& params = body->get("params");
    RoleState* r = state(s.role);
    if (!r) return std::nullopt;
    // Picture numbers start at 1 and the clamp keeps the later index - 1 lookups inside the array:
    // 0 becomes 1 and 25 becomes 19.
    const int index = std::clamp(whole(params["index"], 1), 1, kPictures);
    if (path == kOfficialPath) {
        if (action == "reqSwData")
            return Answers{scriptPushBody("PanelOfficial", Value(ValueMap{{"cmd", "updateGuanWei"},
                                                                          {"dataSw", ValueMap{{"curSw", r->stones}, {"upNeedSw", kStoneCost}}}}))};
        if (action == "reqGyData1") return spendStones(*r);
        if (action == "reqBuyHonour") return buy(s, params);
        return std::nullopt;
    }
    if (action == "reqFristPinTuData" || action == "reqPinTuData") return Answers{pictureData(s, *r, index, false)};
    if (action == "repOpenPinTuMask") return openPiece(s, *r, index, whole(params["maskid"], 0));
    if (action == "reqJiHuoPictrue") return activate(s, *r, index);
    if (action == "reqCheckRedPoint") return Answers{};
    if (action == "reqLianHunData") {
        Answers out{soulData(*r, false)};
        if (s.account == kOffersAccount) out.push_back(offersPush());
        return out;
    }
    if (action == "shengJiLianHun") return levelUp(*r);
    if (action == "startHuiShow") return recycle(s, *r, params["posArr"]);
    if (action == "reqLinHunBuyData") return Answers{offersPush()};
    return std::nullopt;
}

// picInfo carries ten entries, nine piece flags and then the activated flag. haveState gives the
// item type for a covered piece that the bag can open, otherwise 0.
ByteArray PuzzleFeature::pictureData(const Session& s, RoleState& r, int index, bool burst) {
    const Picture& p = r.pictures[size_t(index - 1)];
    ValueList picInfo, haveState, redData;
    for (int i = 1; i <= kPieces; ++i) {
        picInfo.emplace_back(p.open[size_t(i - 1)] ? 1 : 0);
        haveState.emplace_back(!p.open[size_t(i - 1)] && heldPiece(s.role, index, i) ? pieceType(index, i) : 0);
    }
    picInfo.emplace_back(p.activated ? 1 : 0);
    for (int j = 1; j <= kPictures; ++j) {
        const Picture& q = r.pictures[size_t(j - 1)];
        // A picture is red when it is marked, full but not activated, or has a covered piece whose
        // item is held. With no pieces in the bag a new role gets 0, 1, 1 and then zeros.
        bool todo = q.marked || (!q.activated && std::all_of(q.open.begin(), q.open.end(), [](bool o) { return o; }));
        for (int i = 1; i <= kPieces && !todo; ++i) todo = !q.open[size_t(i - 1)] && heldPiece(s.role, j, i);
        redData.emplace_back(todo ? 1 : 0);
    }
    ValueMap m{{"cmd", "updatePinTuData"}, {"index", index},          {"picName", std::to_string(index)},
               {"bossName", kBosses[index - 1]}, {"dc2", 2 * index}, {"mc2", 2 * index}, {"sc2", 2 * index},
               {"ac2", index},         {"mac2", index},              {"picInfo", Value(picInfo)},
               {"haveState", Value(haveState)}, {"redData", Value(redData)}};
    if (burst) m["upSucceed"] = true;
    return scriptPushBody("PanelBossPictrue", Value(m));
}

// Bonuses grow linearly with the level: at level 3 wgmax is 9, wfmax 6 and fahp 150000. needExp
// goes out as text while ownExp is a number.
ByteArray PuzzleFeature::soulData(const RoleState& r, bool burst) const {
    const int l = r.soulLevel;
    ValueMap table{{"wgmax", l * 3}, {"mgmax", l * 3}, {"dgmax", l * 3}, {"wfmax", l * 2},
                   {"mfmax", l * 2}, {"zhanhp", l * 10}, {"fahp", l * 50000}, {"daohp", l * 60000}};
    ValueMap m{{"cmd", "updateLianHunData"}, {"dataTable", Value(table)}, {"curLevel", l},
               {"ownExp", r.soul}, {"needExp", std::to_string(kSoulNeedPerLevel)}};
    if (burst) m["upSucceed"] = true;
    return scriptPushBody("PanelBossPictrue", Value(m));
}

// maskid is the full item type, not a piece number from 1 to 9, and it must belong to the picture
// in index. All checks come before the erase, so a refused request costs no item.
Answers PuzzleFeature::openPiece(Session& s, RoleState& r, int index, int maskid) {
    auto which = pieceOf(maskid);
    ItemsFeature::RoleItems* items = mItems ? mItems->roleItems(s.role) : nullptr;
    if (!which || which->first != index || !items) return {notice("没有对应的写真碎片")};
    auto pos = heldPiece(s.role, index, which->second);
    Picture& p = r.pictures[size_t(index - 1)];
    if (!pos || p.open[size_t(which->second - 1)]) return {notice("没有对应的写真碎片")};
    items->items.erase(*pos);
    p.open[size_t(which->second - 1)] = true;
    // Both messages are built after the item is gone and the piece open, so they show the new
    // state. The picture reply must stay last, since the next step replaces out.back() for even
    // pieces.
    Answers out{ItemsFeature::changeMessage(*items, *pos), pictureData(s, r, index, false)};
    // Now and then the server only says the piece was used, and the client asks again.
    if (which->second % 2 == 0) out.back() = scriptPushBody("PanelBossPictrue", Value(ValueMap{{"cmd", "pinTuUseSuccessed"}}));
    return out;
}

Answers PuzzleFeature::activate(Session& s, RoleState& r, int index) {
    Picture& p = r.pictures[size_t(index - 1)];
    if (p.activated) return {notice("该写真已激活")};
    if (!std::all_of(p.open.begin(), p.open.end(), [](bool o) { return o; })) return {notice("写真碎片未集齐")};
    p.activated = true;
    // The mark set on picture 3 at the start is cleared nowhere else, so its red dot lasts until
    // activation.
    p.marked = false;
    return {notice("激活写真成功"), pictureData(s, r, index, true)};
}

// Skipped entries also count towards kMaxPositions. The success message and soul data go out even
// when nothing was taken.
Answers PuzzleFeature::recycle(Session& s, RoleState& r, const Value& posArr) {
    ItemsFeature::RoleItems* items = mItems ? mItems->roleItems(s.role) : nullptr;
    if (!items || !posArr.isList()) return {};
    Answers out;
    std::set<int> seen;
    int taken = 0;
    for (size_t i = 0; i < posArr.size() && i < kMaxPositions; ++i) {
        if (!posArr[i].isNumber()) continue;
        const int pos = posArr[i].asInt();
        auto it = items->items.find(pos);
        // The client's list may be stale: only piece items of the bag go.
        if (!seen.insert(pos).second || pos < 0 || pos >= ItemsFeature::kBagCells || it == items->items.end() ||
            !pieceOf(it->second.mTypeID))
            continue;
        items->items.erase(it);
        out.push_back(ItemsFeature::changeMessage(*items, pos));
        ++taken;
    }
    // One piece lifts the starting 90 to 120, enough for a level.
    r.soul += taken * kSoulPerPiece;
    out.push_back(scriptPushBody("PanelBossPictrue", Value(ValueMap{{"cmd", "huiShouSuccessed"}})));
    out.push_back(soulData(r, false));
    return out;
}

// One level per request, with the rest carried over: 120 leaves 20, and 190 leaves 90.
Answers PuzzleFeature::levelUp(RoleState& r) {
    if (r.soul < kSoulNeedPerLevel) return {notice("炼魂值不足")};
    r.soul -= kSoulNeedPerLevel;
    ++r.soulLevel;
    return {soulData(r, true)};
}

Answers PuzzleFeature::buy(Session& s, const Value& params) {
    const Offer* offer = nullptr;
    // Here index means a storeId, so the raw parameter is compared instead of the clamped picture
    // number; an unknown value gets an empty answer, not another offer.
    for (const Offer& o : kOffers)
        if (params["index"].isNumber() && params["index"].asInt() == o.storeId) offer = &o;
    ItemsFeature::RoleItems* items = mItems ? mItems->roleItems(s.role) : nullptr;
    if (!offer || !items) return {};
    if (items->vcoin < offer->price) return {notice("钻石不足")};
    // Takes the first free cell and charges only once one is found, so a full bag costs nothing.
    for (int pos = 0; pos < ItemsFeature::kBagCells; ++pos) {
        if (items->items.count(pos)) continue;
        app::NetItem n;
        n.position = pos;
        n.mTypeID = offer->item;
        n.mNumber = 1;
        items->items[pos] = n;
        items->vcoin -= offer->price;
        return {ItemsFeature::changeMessage(*items, pos), moneyChange(*items), notice("购买成功")};
    }
    return {notice("背包已满")};
}

// The starting 250 stones pay once and leave 50, so a second request is refused. The reply has
// curSw and upNeedSw at the top level, while updateGuanWei nests them in dataSw.
Answers PuzzleFeature::spendStones(RoleState& r) {
    if (r.stones < kStoneCost) return {notice("灵石不足")};
    r.stones -= kStoneCost;
    return {notice("激活坐骑成功"),
            scriptPushBody("PanelOfficial", Value(ValueMap{{"cmd", "exchangeSwSucceed"}, {"curSw", r.stones}, {"upNeedSw", kStoneCost}}))};
}

// Keeps a plain pointer it does not own, so the items feature must outlive this one. If none is
// found the pointer is null: opening a piece is then refused with a notice, and buying and
// recycling return no messages.
std::unique_ptr<Feature> makePuzzleFeature(const std::vector<std::unique_ptr<Feature>>& before) {
    ItemsFeature* items = nullptr;
    for (const auto& f : before)
        if (!items) items = dynamic_cast<ItemsFeature*>(f.get());
    return std::make_unique<PuzzleFeature>(items);
}

}  // namespace devserver
