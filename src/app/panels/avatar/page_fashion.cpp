/*
 * Draws the wardrobe and title page from two sources: the client's item tables, and server replies
 * that arrive as pushed panel events. initPageFashion loads the page, sends the first requests and
 * hooks the events; openPageFashion then picks the first tab and asks for the preview looks.
 * Replies are filtered by type and command, and their rows are stored in mView->fashion before a
 * list is refilled from them. Row callbacks run later than the function that sets them, so they
 * hold the view weakly and check their index again.
 */
#include "src/app/panels/avatar/page_fashion.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/ui/list_view.h"
#include "platform/ui/loading_bar.h"
#include "platform/ui/sprite.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/native_hooks_asyncload.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/avatar/PanelAvatar.h"
#include "src/app/panels/avatar/wardrobe_scan.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIProgressBar.h"
#include "src/app/ui/UITab.h"
#include "src/app/ui/UITableView.h"
#include "src/app/ui/safe_format.h"
#include "src/app/util_time.h"
#include "src/app/widget_patches.h"

namespace app {

namespace avatar {

// Ten levels make a tier: 0 to 9 give 1, 35 gives 4, 89 gives 9. From 90 on the answer is fixed at
// 10, since 100 / 10 + 1 would give 11. The range test is written as a negation so that NaN, which
// fails every comparison, also yields no tier.
std::optional<int> chengTier(double level) {
    if (!(level >= 0 && level <= 100)) return std::nullopt;
    return level >= 90 ? 10 : static_cast<int>(level) / 10 + 1;
}

// Rounds down, so 50 chips of 200 give 302 * 50 / 200 = 75.5, shown as 75. The zero test comes
// before the division. The clamp is there for the cast: a double outside the range of int has no
// defined conversion.
int chipBarValue(double ownChip, double needChip) {
    if (needChip <= 0) return kChipBarWidth;
    const double v = std::floor(kChipBarWidth * ownChip / needChip);
    return static_cast<int>(std::clamp(v, -1e9, 1e9));
}

// Seconds are dropped, not rounded: 93784 is one day, two hours, three minutes and four seconds,
// and reads "01天02时03分". Days are not wrapped, so 100 days print three digits.
std::string timeLeftText(long long seconds) {
    if (seconds < 0) seconds = 0;
    // Two digits at least, as "%02d" would write them (the safe formatter knows no widths).
    auto two = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(seconds / 86400) + "天" + two(seconds % 86400 / 3600) + "时" + two(seconds % 3600 / 60) + "分";
}

}  // namespace avatar

namespace {

// The worn position this page follows: the wardrobe's first row and the attribute sums read it,
// and freshFashionPage compares changed positions with it.
constexpr int kFashionSlot = Const::ITEM_FASHION_CLOTH1_POSITION;

// Pointers to members let one loop read the low and high figure of any attribute from whichever
// ItemDef is worn.
struct AttrRow {
    const char* label;
    int ItemDef::*low;
    int ItemDef::*high;
};
// The order here is the order of the rows on screen. freshFashionAttr counts to a literal 5 and
// sizes its sums to match, so a new entry needs those changed too.
const AttrRow kAttrData[] = {
    {"物理攻击：", &ItemDef::mDC, &ItemDef::mDCMax},  {"魔法攻击：", &ItemDef::mMC, &ItemDef::mMCMax},
    {"道术攻击：", &ItemDef::mSC, &ItemDef::mSCMax},  {"物理防御：", &ItemDef::mAC, &ItemDef::mACMax},
    {"魔法防御：", &ItemDef::mMAC, &ItemDef::mMACMax},
};

// Server fields such as names and prices may come as text or as numbers; both are shown, and any
// other kind becomes an empty string.
std::string textOf(const plat::Value& v) {
    if (v.isString()) return v.asString();
    if (auto n = avatar::numberOf(v)) return avatar::numText(*n);
    return "";
}

// Null means there is no client or the type has no entry in mItemDesp, so callers must test it.
// The pointer leads into that table: use it at once instead of keeping it.
const ItemDef* cachedDef(int typeId) {
    if (!NetClient) return nullptr;
    auto it = NetClient->mItemDesp.find(typeId);
    return it == NetClient->mItemDesp.end() ? nullptr : &it->second;
}

void rebindRows(const std::shared_ptr<UITableView>& list, int count, UITableView::FillFunc fill) {
    if (list) list->reloadData(count, std::move(fill));
}

}  // namespace

// Nothing is requested or hooked when the page fails to load. The money figures are read early so
// that they are ready when the buy box is first built.
void PanelAvatar::initPageFashion() {
    auto page = loadPage("fashion", "PanelAvatar_fashion");
    if (!page) return;
    updateGameMoney();
    avatar::sendAction(avatar::kAvatarPath, "reqChengData");
    avatar::sendAction(avatar::kAvatarPath, "checkRedPoint");
    avatar::writeNameAndJob(page);
    if (auto tabs = avatar::find<UITab>(page, "tabhfashion")) {
        tabs->setItemMargin(0);
        tabs->setTabColor(0xefddca, 0xefddca);
        tabs->setTabRes("tab_dz", "tab_dz_sel");
        tabs->addTabEventListener([this](plat::Button* b) {
            if (b && mView) ckickFashionTab(b->getTag());
        });
    }
    avatar::sendAction(avatar::kFashionPath, "fresh");
    listen(page, EVENT_ITEM_CHANGE, [this](const plat::Value& e) { freshFashionPage(e); });
    listen(page, EVENT_GAME_MONEY_CHANGE, [this] { updateGameMoney(); });
    // Both handlers see the same push. They test for different event types, so at most one of them
    // acts on it.
    listen(page, EVENT_PUSH_PANEL_DATA, [this](const plat::Value& e) {
        handlePanelData(e);
        setFashiondata(e);
    });
    avatar::onPress(page, "btn_shenji", [] { avatar::sendAction(avatar::kAvatarPath, "reqChengShenJi"); });
    avatar::onPress(page, "btn_suipian", [] {
        avatar::sendAction(avatar::kAvatarPath, "chsuipian");
        if (NetClient) NetClient->dispatchEvent(EVENT_CLOSE_PANEL, plat::ValueMap{{"str", "menu_cheng"}});
    });
    avatar::onPress(page, "btnBuyTu", [] {
        avatar::sendAction(avatar::kAvatarPath, "reqBuyData", {{"params", plat::Value::map()}});
    });
}

void PanelAvatar::openPageFashion() {
    auto page = pageRoot("fashion");
    if (!page) return;
    // The tab's listener leads to ckickFashionTab. A layout without the tab widget has no such
    // path, so the list is then filled directly.
    if (auto tabs = avatar::find<UITab>(page, "tabhfashion")) tabs->setSelectedTab(1);
    else ckickFashionTab(1);
    freshFashionAttr();
    avatar::sendAction(avatar::kFashionLookPath, "reqfashionData", {{"params", plat::Value::map()}});
}

void PanelAvatar::handlePanelData(const plat::Value& event) {
    if (event["type"].toString() != "PanelAvatar") return;
    plat::Value data = avatar::decodeObject(event, "title page");
    if (!data.isMap()) return;
    const std::string cmd = data["cmd"].isString() ? data["cmd"].asString() : "";
    if (cmd == "updateCheng") updateCheng(data);
    else if (cmd == "senderData") initBuy(data);
    else if (cmd != "checkRedPoint") plat::log::debug("title page: reply " + cmd + " ignored");
}

// Stores the preview looks without redrawing; ckickFashionTab reads them when a tab other than 1
// is drawn. A matching reply replaces the whole list, so one without a "Data" list empties it.
void PanelAvatar::setFashiondata(const plat::Value& event) {
    if (event["type"].toString() != "PanelFashion") return;
    plat::Value data = avatar::decodeObject(event, "wardrobe");
    if (!data.isMap() || !data["cmd"].isString() || data["cmd"].asString() != "getFashionPreview") return;
    plat::Value rows = plat::Value::list();
    if (data["Data"].isList())
        for (const auto& r : data["Data"].asList()) {
            // The cap counts kept rows, so entries that are not maps are skipped without using it
            // up.
            if (rows.size() >= avatar::kMaxPreviewRows) break;
            if (r.isMap()) rows.push(r);
        }
    mView->fashion.fashion_preview = rows;
}

void PanelAvatar::updateCheng(const plat::Value& data) {
    auto page = pageRoot("fashion");
    if (!page) return;
    auto& s = mView->fashion;
    const plat::Value& lines = data["curTable"];
    // Labels count from 1 and the list from 0. Labels past the end of the list are blanked, or a
    // shorter reply would leave lines of the previous one standing.
    for (size_t i = 1; i <= 6; ++i)
        avatar::setText(page, "labCur" + std::to_string(i), lines.isList() && i <= lines.size() ? textOf(lines[i - 1]) : "");
    const int stars = std::clamp(avatar::intOf(data["starNum"]), 0, 10);
    // All ten stars are set each time, so a fall from 7 to 3 hides stars 4 to 7 again.
    for (int i = 1; i <= 10; ++i) avatar::setVisible(page, "imgStar" + std::to_string(i), i <= stars);
    const double own = avatar::numberOf(data["ownChip"]).value_or(0), need = avatar::numberOf(data["needChip"]).value_or(0);
    // The wrapper is made on the first reply that finds the bar and kept in the view for later
    // ones.
    if (!s.progressBar)
        if (auto bar = avatar::find<plat::LoadingBar>(page, "bar")) s.progressBar = std::make_shared<UIProgressBar>(bar);
    if (s.progressBar) s.progressBar->setPercentByMaxValue(avatar::chipBarValue(own, need), avatar::kChipBarWidth);
    avatar::setText(page, "labbar", "拥有时装碎片:" + avatar::numText(own) + "个");
    avatar::setText(page, "labbar1", "本次升星消耗:" + avatar::numText(need) + "个");
    // A missing level becomes -1, which chengTier rejects and which also fails the test for 90, so
    // the buttons and the picture stay as they were.
    const double level = avatar::numberOf(data["level"]).value_or(-1);
    if (auto tier = avatar::chengTier(level)) {
        // The tiers up to the reached one are marked as owned and given an empty press handler:
        // level 35 marks btn_1 to btn_4.
        for (int n = 1; n <= *tier; ++n) {
            const std::string name = "btn_" + std::to_string(n);
            avatar::setText(page, name, std::to_string(n) + "(拥有)");
            avatar::onPress(page, name, [] {});
        }
    }
    if (level >= 90) {
        auto holder = avatar::findNode(page, "img_cheng_view");
        if (!holder) return;
        // Looked up by name first, so a repeated reply reuses the sprite instead of stacking
        // another one on the holder.
        auto sprite = holder->getChildByName("imgcheng");
        if (!sprite) {
            sprite = plat::Sprite::create();
            sprite->setName("imgcheng");
            holder->addChild(sprite);
        }
        // The picture may arrive after the page is gone; the weak pointer then fails to lock and
        // the callback does nothing.
        std::weak_ptr<plat::Node> weak = sprite;
        asyncload_callback("stateitem/cheng/81013.png", sprite, [weak](const std::string& path, const plat::TexturePtr&) {
            if (auto sp = std::dynamic_pointer_cast<plat::Sprite>(weak.lock())) sp->setTexture(path);
        });
    }
}

// The box is built on the first reply and afterwards only shown again and refilled; its back
// button merely hides it.
void PanelAvatar::initBuy(const plat::Value& data) {
    auto page = pageRoot("fashion");
    if (!page) return;
    auto& s = mView->fashion;
    if (!s.xmlBuy) {
        s.xmlBuy = UILuaLoader::load("uilayout/PanelCheng_buy.uif");
        if (!s.xmlBuy || !bindScreen(s.xmlBuy, "PanelAvatar.chengBuy")) {
            // Back to null, so that the next reply tries the load again and updateGameMoney does
            // not write to a box that never bound.
            s.xmlBuy = nullptr;
            return;
        }
        page->addChild(s.xmlBuy, 20);
        // The handler belongs to a button inside the box. A strong pointer to the box in it would
        // form a cycle that keeps both alive.
        std::weak_ptr<plat::Widget> weakBox = s.xmlBuy;
        avatar::onPress(s.xmlBuy, "btnback", [weakBox] {
            if (auto b = weakBox.lock()) b->setVisible(false);
        });
        avatar::onPress(s.xmlBuy, "btnChongZhi", [] {
            if (NetClient) NetClient->dispatchEvent(EVENT_OPEN_PANEL, plat::ValueMap{{"str", "panel_charge"}});
        });
    }
    s.xmlBuy->setVisible(true);
    plat::Value rows = plat::Value::list();
    if (data["data"].isList())
        for (const auto& r : data["data"].asList()) {
            if (rows.size() >= avatar::kMaxBuyRows) break;
            if (r.isMap()) rows.push(r);
        }
    // Must be stored before the list is refilled, because the fill callback takes its rows from
    // buyData and not from the reply.
    s.buyData = rows;
    avatar::setText(s.xmlBuy, "lblbindcoin", avatar::numText(s.curBVcion));
    avatar::setText(s.xmlBuy, "lblcoin", avatar::numText(s.curVcion));
    std::weak_ptr<AvatarView> weak = mView;
    rebindRows(avatar::find<UITableView>(s.xmlBuy, "listBuy"), static_cast<int>(rows.size()), [weak](plat::Widget& copy) {
        auto v = weak.lock();
        const int index = UITableView::itemIndexOf(copy);
        if (!v || index < 1 || index > static_cast<int>(v->fashion.buyData.size())) return;
        const plat::Value row = v->fashion.buyData[index - 1];
        auto self = copy.self();
        avatar::setText(self, "labName", textOf(row["name"]));
        avatar::setText(self, "labPrice", textOf(row["vcion"]));
        if (auto icon = avatar::find<plat::Widget>(self, "icon")) {
            UIItem::ItemCellParam p;
            p.parent = icon;
            p.typeId = avatar::intOf(row["id"]);
            p.num = row["num"];
            UIItem::getItem(p);
        }
        // The request names the row by its number, counted from 1, and not by item id.
        avatar::onPress(self, "btnBuy", [index] {
            avatar::sendAction(avatar::kAvatarPath, "reqBuyys", {{"params", plat::ValueMap{{"index", index}}}});
        });
    });
}

// Keeps the figures even while the buy box does not exist, since initBuy writes its labels from
// them.
void PanelAvatar::updateGameMoney() {
    if (!mView || !NetClient) return;
    auto& s = mView->fashion;
    s.curVcion = NetClient->mCharacter.mVCoin;
    s.curBVcion = NetClient->mCharacter.mVCoinBind;
    s.curMoney = NetClient->mCharacter.mGameMoney;
    // The labels the build wrote, so they follow every purchase.
    if (s.xmlBuy) {
        avatar::setText(s.xmlBuy, "lblbindcoin", avatar::numText(s.curBVcion));
        avatar::setText(s.xmlBuy, "lblcoin", avatar::numText(s.curVcion));
    }
}

void PanelAvatar::ckickFashionTab(int tab) {
    auto page = pageRoot("fashion");
    if (!page || !NetClient) return;
    auto& s = mView->fashion;
    // The old entries point at rows of the list about to be replaced. Kept, they would let
    // TryFashionShow mark a row that no longer belongs to that index. Index 0 means nothing is
    // selected.
    s.fashion_list_cells.clear();
    s.curFashionListIndex = 0;
    s.wardrobeTab = tab;
    struct Row {
        int typeId = 0;
        int position = 0;
        std::string name, remark;
        bool worn = false, preview = false;
    };
    // Shared with the fill callback, which outlives this call. A rebuild makes a new vector, so an
    // older callback still reads the rows it was made for.
    auto rows = std::make_shared<std::vector<Row>>();
    if (tab == 1) {
        for (const auto& look : avatar::depotLooks(NetClient->mItems, kFashionSlot, cachedDef))
            rows->push_back({look.typeId, look.position, look.def->mName, "", false, false});
        auto left = avatar::find<plat::Widget>(page, "lbllefttime");
        if (left) {
            // The label may still carry the countdown of the previous draw. It is stopped and
            // hidden first, and shown again only if a piece is worn.
            left->stopAllActions();
            left->setVisible(false);
        }
        avatar::setVisible(page, "lblleftstr", false);
        if (const NetItem* worn = NetClient->getNetItem(kFashionSlot)) {
            const ItemDef* def = cachedDef(worn->mTypeID);
            // The worn piece goes in front of the stored ones. Without a definition it still gets
            // its row, with an empty name.
            rows->insert(rows->begin(), {worn->mTypeID, kFashionSlot, def ? def->mName : "", "", true, false});
            if (left) left->setVisible(true);
            avatar::setVisible(page, "lblleftstr", true);
            if (worn->mLastTime == 0) {
                avatar::setText(page, "lbllefttime", "永久");
            } else if (left) {
                // Widened before the addition so the sum cannot overflow int. With a creation time
                // of 1000000 and a life of 86400, the end is 1086400; at 1080000 there are 6400
                // seconds left, shown as "00天01时46分".
                const long long endAt = static_cast<long long>(worn->mCreateTime) + worn->mLastTime;
                const long long count = std::max(0LL, endAt - static_cast<long long>(std::time(nullptr)));
                std::weak_ptr<plat::Widget> weakLeft = left;
                avatar::setText(left, "lbllefttime", avatar::timeLeftText(count));
                util::runCountDown(left, plat::Value(count), [weakLeft](plat::Node*, int remaining) {
                    if (auto l = weakLeft.lock()) avatar::setText(l, "lbllefttime", avatar::timeLeftText(remaining));
                });
            }
        }
    } else {
        for (const auto& p : s.fashion_preview.asList())
            rows->push_back({avatar::intOf(p["id"]), 0, textOf(p["name"]), textOf(p["accessway"]), false, true});
    }
    std::weak_ptr<AvatarView> weak = mView;
    rebindRows(avatar::find<UITableView>(page, "fashionList"), static_cast<int>(rows->size()), [this, weak, rows](plat::Widget& copy) {
        auto v = weak.lock();
        const int index = UITableView::itemIndexOf(copy);
        if (!v || index < 1 || index > static_cast<int>(rows->size())) return;
        const Row& r = (*rows)[index - 1];
        auto self = std::static_pointer_cast<plat::Widget>(copy.self());
        auto select = [this, weak, index] {
            // Compares the view this row was made for with the current one, so a tap on a row of a
            // replaced view does nothing.
            if (weak.lock() == mView) TryFashionShow(index);
        };
        if (auto icon = avatar::find<plat::Widget>(self, "icon")) {
            UIItem::ItemCellParam p;
            p.parent = icon;
            p.typeId = r.typeId;
            p.iconType = Const::ICONTYPE::NOTIP;
            p.callBack = select;
            UIItem::getItem(p);
        }
        avatar::setText(self, "itemname", r.name);
        avatar::setVisible(self, "btn_dress", !r.preview);
        avatar::setVisible(self, "hasDress", r.worn);
        avatar::setVisible(self, "img_selected", false);
        avatar::setVisible(self, "lbl_fashion_remark", r.preview);
        if (r.preview) avatar::setText(self, "lbl_fashion_remark", r.remark);
        else {
            avatar::setText(self, "btn_dress", r.position < 0 ? "卸下" : "穿戴");
            // Copied out of the row because the press comes later, when a rebuild may have
            // released the vector that r refers to.
            const int pos = r.position, type = r.typeId;
            avatar::onPress(self, "btn_dress", [pos, type] {
                if (!NetClient) return;
                // The sign of the position picks the action, as it picks the button's text above:
                // below 0 the piece is taken off, otherwise it is used from where it lies.
                if (pos < 0) NetClient->UndressItem(pos);
                else NetClient->BagUseItem(pos, type);
            });
        }
        self->setTouchEnabled(true);
        const int type = r.typeId;
        addClickEventListener(self, [select, type](plat::Widget*) {
            if (type > 0) select();
        });
        v->fashion.fashion_list_cells[index] = self;
    });
}

// Moves the selection mark: from row 2 to row 5 it clears 2, then sets 5. A row that has no cell
// in the map is skipped, but the index is stored all the same.
void PanelAvatar::TryFashionShow(int listindex) {
    auto& s = mView->fashion;
    if (s.curFashionListIndex > 0) {
        auto it = s.fashion_list_cells.find(s.curFashionListIndex);
        if (it != s.fashion_list_cells.end()) avatar::setVisible(it->second, "img_selected", false);
    }
    auto it = s.fashion_list_cells.find(listindex);
    if (it != s.fashion_list_cells.end()) avatar::setVisible(it->second, "img_selected", true);
    s.curFashionListIndex = listindex;
}

// Rebuilds the list from clones of the "model" row. With nothing worn, or no definition for it,
// the sums stay zero and the five rows read "0-0".
void PanelAvatar::freshFashionAttr() {
    auto page = pageRoot("fashion");
    auto list = avatar::find<plat::ListView>(page, "attrList");
    auto model = avatar::find<plat::Widget>(page, "model");
    if (!list || !model || !NetClient) return;
    list->removeAllItems();
    long long sums[5][2] = {};
    if (const NetItem* worn = NetClient->getNetItem(kFashionSlot))
        if (const ItemDef* def = cachedDef(worn->mTypeID))
            for (int r = 0; r < 5; ++r) {
                sums[r][0] += def->*kAttrData[r].low;
                sums[r][1] += def->*kAttrData[r].high;
            }
    for (int r = 0; r < 5; ++r) {
        auto row = model->clone();
        row->setVisible(true);
        avatar::setText(row, "attrName", kAttrData[r].label);
        avatar::setText(row, "attrValue", safeFormat("%d-%d", {double(sums[r][0]), double(sums[r][1])}));
        list->pushBackCustomItem(row);
    }
}

// Any item change can alter the wardrobe, so the list is rebuilt on the current tab, which also
// drops the selection. The attributes depend on the worn piece alone and are redone only when the
// event names its position.
void PanelAvatar::freshFashionPage(const plat::Value& event) {
    if (currentKey() != "fashion") return;
    ckickFashionTab(mView->fashion.wardrobeTab);
    if (event["pos"].isNumber() && event["pos"].asInt() == kFashionSlot) freshFashionAttr();
}

}  // namespace app
