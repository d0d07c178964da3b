#include "tools/devserver/avatar_feature.h"

#include <algorithm>

#include "platform/core/value.h"
#include "protocol/message_table.h"
#include "tools/devserver/role_store.h"
#include "tools/devserver/wire.h"

namespace devserver {

namespace {

using plat::ByteArray;
using plat::Value;
using plat::ValueList;
using plat::ValueMap;
namespace msg = plat::msg;

ByteArray push(const std::string& type, const Value& body) {
    ByteArray b = reply(msg::cNotifyPushLuaTable);
    b.writeString(type);
    b.writeInt(0);
    b.writeString(body.toJson());
    return b;
}

struct Track {
    int level = 12, stars = 3, chips = 45, diamonds = 500;
    int rebirth = 0, rebirthExp = 80, charLevel = 60;
    int innerLevel = 1, pool = 900;
    static constexpr int kNeedChip = 30, kChipPrice = 20;
    static int innerNeed(int level) { return 200 + 100 * level; }
};

class AvatarFeature : public Feature {
public:
    const char* name() const override { return "character screen"; }
    void addRequests(std::map<uint16_t, RequestFn>& out) override {
        RequestFn before = out.count(msg::cReqPushLuaTable) ? out[msg::cReqPushLuaTable] : RequestFn();
        out[msg::cReqPushLuaTable] = [this, before](Session& session, ByteArray& in) {
            ByteArray copy = in;
            const std::string path = in.readString();
            const std::string text = in.readString();
            if (!in.isShort()) {
                Answers own = answer(mTracks.of(session.role), path, Value::fromJson(text).value_or(Value()));
                if (!own.empty()) return own;
            }
            Answers passed = before ? before(session, copy) : Answers{};
            if (!in.isShort() && path == kStartupPath) openForAccount(session, passed);
            return passed;
        };
    }

private:
    // The game scene asks this once it stands; a push before it would find no panel manager.
    static constexpr const char* kStartupPath = "gui.PanelOffline.onPanelData";

    // An account named "..._tab<N>" gets the character screen opened on tab N.
    static void openForAccount(const Session& session, Answers& out) {
        const size_t at = session.account.rfind("_tab");
        if (at == std::string::npos || at + 5 != session.account.size()) return;
        const char digit = session.account.back();
        if (digit < '1' || digit > '6') return;
        out.push_back(push("open", ValueMap{{"name", "main_avatar"}, {"tab", digit - '0'}}));
    }

    static Value cheng(const Track& t) {
        ValueList lines;
        for (int i = 1; i <= 6; ++i) lines.push_back("攻击+" + std::to_string(t.level * i));
        return ValueMap{{"cmd", "updateCheng"}, {"curTable", lines}, {"starNum", t.stars}, {"ownChip", t.chips},
                        {"needChip", Track::kNeedChip}, {"level", t.level}};
    }
    static Value rebirthData(const Track& t, bool up) {
        auto figures = [](int lv) {
            return Value(ValueMap{{"dcmax", 10 * lv + 5}, {"acmax", 8 * lv + 4}, {"scmax", 9 * lv + 3}, {"mcmax", 9 * lv + 2},
                                  {"macmax", 7 * lv + 1}, {"zHp", 300 * lv}, {"fHp", 200 * lv}, {"dHp", 250 * lv}});
        };
        ValueMap d{{"cmd", "updateZhuanSheng"}, {"needExp", 100 * (t.rebirth + 1)}, {"needLevel", 60 + t.rebirth},
                   {"needItem", "转生丹x1"}, {"ownExp", t.rebirthExp}, {"level", t.charLevel},
                   {"exchangeExp", 50}, {"needMoney", 10000}, {"yuTimes", 3}, {"curData", figures(t.rebirth)},
                   {"nextData", figures(t.rebirth + 1)}, {"curLevel", t.rebirth}};
        if (up) d["up"] = true;
        return d;
    }
    static Value inner(const Track& t, bool up) {
        ValueMap d{{"cmd", "update"}, {"level", t.innerLevel}, {"expPool", t.pool},
                   {"Data", ValueMap{{"valWarrior", 100 * t.innerLevel}, {"valMage", 90 * t.innerLevel},
                                     {"valPriests", 95 * t.innerLevel}, {"dtr", 150 * t.innerLevel},
                                     {"exp", Track::innerNeed(t.innerLevel)}}}};
        if (up) d["up"] = true;
        return d;
    }

    Answers answer(Track& t, const std::string& path, const Value& req) {
        const std::string id = req["actionid"].isString() ? req["actionid"].asString() : "";
        if (path == "gui.PanelAvatar.handlePanelData") {
            if (id == "reqChengData") return {push("PanelAvatar", cheng(t))};
            if (id == "checkRedPoint") return {push("PanelAvatar", ValueMap{{"cmd", "checkRedPoint"}})};
            if (id == "reqChengShenJi") {
                if (t.chips >= Track::kNeedChip && t.level < 100) {
                    t.chips -= Track::kNeedChip;
                    t.stars = t.stars >= 9 ? 0 : t.stars + 1;
                    ++t.level;
                }
                return {push("PanelAvatar", cheng(t))};
            }
            if (id == "reqBuyData") {
                ValueList rows;
                for (int n : {1, 5, 10})
                    rows.push_back(ValueMap{{"name", "时装碎片x" + std::to_string(n)}, {"vcion", n * Track::kChipPrice},
                                            {"id", 16001}, {"num", n}});
                return {push("PanelAvatar", ValueMap{{"cmd", "senderData"}, {"data", rows}})};
            }
            if (id == "reqBuyys") {
                const int index = std::clamp(req["params"]["index"].asInt(), 1, 3), n = index == 1 ? 1 : index == 2 ? 5 : 10;
                if (t.diamonds >= n * Track::kChipPrice) {
                    t.diamonds -= n * Track::kChipPrice;
                    t.chips += n;
                }
                return {push("PanelAvatar", cheng(t))};
            }
            return {};
        }
        if (path == "item.chufa.getfashionlook" || (path == "gui.PanelFashion.onOpenPanel" && id == "fresh")) {
            ValueList rows = {ValueMap{{"id", 17001}, {"name", "烈焰战鼓"}, {"accessway", "活动获得"}},
                              ValueMap{{"id", 17002}, {"name", "寒冰战鼓"}, {"accessway", "商城购买"}}};
            return {push("PanelFashion", ValueMap{{"cmd", "getFashionPreview"}, {"Data", rows}})};
        }
        if (path == "gui.PanelZhuanSheng.handlePanelData") {
            if (id == "reqDanData") {
                ValueList rows;
                for (int i = 1; i <= 3; ++i)
                    rows.push_back(ValueMap{{"name", "转生丹" + std::to_string(i)}, {"money", 100 * i}, {"id", 18000 + i},
                                            {"storeId", 40 + i}});
                return {push("PanelZhuanSheng", ValueMap{{"cmd", "senderShopData"}, {"data", rows}})};
            }
            if (id == "reqZsData") return {push("PanelZhuanSheng", rebirthData(t, false))};
            if (id == "exchangeExp" && t.charLevel > 1) {
                --t.charLevel;
                t.rebirthExp += 50;
                return {push("PanelZhuanSheng", rebirthData(t, false))};
            }
            if (id == "reqZhuanSheng" && t.rebirthExp >= 100 * (t.rebirth + 1)) {
                t.rebirthExp -= 100 * (t.rebirth + 1);
                ++t.rebirth;
                return {push("PanelZhuanSheng", rebirthData(t, true))};
            }
            if (id == "danBuy") {
                t.rebirthExp += 30;
                return {push("PanelZhuanSheng", rebirthData(t, false))};
            }
            return {push("PanelZhuanSheng", rebirthData(t, false))};
        }
        if (path == "gui.PanelInnerPower.onOpenPanel") {
            if (id == "upgrade" && t.pool >= Track::innerNeed(t.innerLevel)) {
                t.pool -= Track::innerNeed(t.innerLevel);
                ++t.innerLevel;
                return {push("PanelInnerPower", inner(t, true))};
            }
            return {push("PanelInnerPower", inner(t, false))};
        }
        if (path == "gui.PanelGem.handlePanelData" && id == "reqGemOpenState")
            return {push("PanelGem", ValueMap{{"actionid", "updateGemOpenState"},
                                              {"openData", ValueList{0, 0, 0, 1, 1, 2, 3, "4", 5, 6}}, {"nsLevel", 1}})};
        if (path == "gui.PanelGem.onPanelData" && id == "reqGemShop") {
            ValueList rows;
            for (int k = 0; k < 4; ++k)
                rows.push_back(ValueMap{{"id", 25010001 + k * 10000}, {"name", "一级宝石" + std::to_string(k + 1)}, {"vcoin", 20}});
            return {push("PanelGem", ValueMap{{"actionid", "updateGemShop"}, {"gemShop", rows}})};
        }
        return {};
    }

    RoleStore<Track> mTracks;
};

}  // namespace

std::unique_ptr<Feature> makeAvatarFeature() { return std::make_unique<AvatarFeature>(); }

}  // namespace devserver
