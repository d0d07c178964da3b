// The offer page (four packs, their awards, the buy button) and the boss-hunt page (four
// groups of four bosses browsed on the stored reply, a group reward).
#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/panels/activities/opening/PanelActivities.h"
#include "src/app/panels/activities/opening/opening_pages.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITableView.h"
#include "src/app/util_widget.h"

namespace app::opening {

using plat::Value;

namespace {

constexpr int kPacks = 4;
constexpr int kOfferCells = 8;
constexpr int kGroups = 4;
constexpr int kBossesShown = 8;
constexpr int kBossAwardsShown = 20;
// The marker's x for each pack, indexed by pack number minus one like the pictures below.
constexpr float kSelectX[kPacks] = {100, 276, 453, 625};
const char* const kPackPictures[kPacks] = {
    "needload/PanelRewardHall/th_shenzhuang.jpg", "needload/PanelRewardHall/th_shengyi.jpg",
    "needload/PanelRewardHall/th_zhizun.jpg", "needload/PanelRewardHall/th_zhuzai.jpg"};

// A missing button is skipped, so a layout without it still builds. The touch type is ignored:
// `fn` runs on every call the binding makes.
void onPress(const plat::WidgetPtr& button, std::function<void()> fn) {
    if (!button) return;
    button->setTouchEnabled(true);
    UIRedPoint::addUIPoint(button, [fn = std::move(fn)](plat::Widget*, UIRedPoint::TouchType) { fn(); });
}

// The list entries a page draws at most; the rest are dropped with a log line.
std::vector<Value> capped(const Value& list, size_t most, const char* what) {
    // A value that rows() cannot read as a list gives an empty vector, so callers draw nothing
    // instead of testing for failure.
    std::vector<Value> out = rewards::rows(list, what).value_or(std::vector<Value>{});
    if (out.size() > most) {
        plat::log::info(std::string(what) + ": " + std::to_string(out.size()) + " entries, the first " +
                        std::to_string(most) + " drawn");
        out.resize(most);
    }
    return out;
}

// A head picture number from the server becomes a path only as digits.
std::string headPicture(const Value& headid) {
    // Accepts a whole non-negative number or a string of digits: 1203 and "1203" both give
    // "picicon/1203.png", while 3.5, -1 and "12a" give an empty string, which callers take as no
    // picture. NaN fails the comparisons and ends the same way.
    std::string digits;
    if (headid.isNumber() && headid.asNumber() >= 0 && headid.asNumber() == std::floor(headid.asNumber()) &&
        headid.asNumber() < 1e15)
        digits = rewards::numberText(headid.asNumber());
    else if (headid.isString())
        digits = headid.asString();
    // The 15-digit limit matches the 1e15 bound above, below which a double holds whole numbers
    // exactly. The digit test also keeps slashes and dots out of the path.
    if (digits.empty() || digits.size() > 15 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char ch) { return std::isdigit(ch); }))
        return "";
    return "picicon/" + digits + ".png";
}

void setFrame(const plat::WidgetPtr& widget, const std::string& frame) {
    if (auto image = std::dynamic_pointer_cast<plat::ImageView>(widget))
        image->loadTexture(frame, plat::TextureResType::PLIST);
}

}  // namespace

// The callbacks hold the hall by reference, so the hall must outlive the page's buttons. The buy
// button reads teHuiSelected when pressed, not now, and so names the pack last pressed.
void buildTeHui(PanelActivities& h, const plat::WidgetPtr& page) {
    for (int n = 1; n <= kPacks; ++n)
        onPress(below<plat::Widget>(*page, "btnTh" + std::to_string(n)), [&h, n] { pressPack(h, n); });
    onPress(below<plat::Widget>(*page, "btnThLing"), [&h] {
        h.request(kTeHuiScript, "buyGiftBag", {{"index", h.view.teHuiSelected}});
    });
    // pressPack looks the page up through the hall, so this press has an effect only if the hall
    // already knows the page when it runs this step.
    if (h.view.teHuiIndex >= 1 && h.view.teHuiIndex <= kPacks) pressPack(h, h.view.teHuiIndex);
}

// Selects pack `n`, counted from 1: it asks for the pack's data and moves the picture and marker
// at once, while the awards wait for updateTeHuiShow. Pack 3 takes entry 2 of both tables, so the
// marker goes to x 453.
void pressPack(PanelActivities& h, int n) {
    auto page = h.page("tehui");
    if (!page || n < 1 || n > kPacks) return;
    h.request(kTeHuiScript, "reqTeHuiData", {{"index", n}});
    h.view.teHuiSelected = n;
    util::asyncload(page, "teHuiBg2", kPackPictures[n - 1]);
    if (auto select = below<plat::Widget>(*page, "imgSelect")) select->setPositionX(kSelectX[n - 1]);
}

void updateTeHuiShow(PanelActivities& h, const Value& data) {
    auto page = h.page("tehui");
    if (!page) return;
    const Value& table = data["dataTable"];
    const auto awards = capped(table["award"], kOfferCells, "offer awards");
    // Every cell is set on each reply, since the previous pack may have filled more of them: with
    // 5 awards, icon1 to icon5 are filled and shown and icon6 to icon8 hidden.
    for (int k = 1; k <= kOfferCells; ++k) {
        auto cell = below<plat::Widget>(*page, "icon" + std::to_string(k));
        if (!cell) continue;
        const bool has = size_t(k) <= awards.size();
        if (has) hall::awardCell(cell, awards[size_t(k - 1)]);
        cell->setVisible(has);
    }
    // The buy button and the bought mark exclude each other; only a `buy` of 1 counts as bought.
    const bool bought = rewards::intOf(table["buy"]) == 1;
    if (auto buy = below<plat::Widget>(*page, "btnThLing")) buy->setVisible(!bought);
    if (auto mark = below<plat::Widget>(*page, "img_yilingqu")) mark->setVisible(bought);
}

void buildBoss(PanelActivities& h, const plat::WidgetPtr& page) {
    onPress(below<plat::Widget>(*page, "btnLeft"), [&h] { showBossGroup(h, -1); });
    onPress(below<plat::Widget>(*page, "btnRight"), [&h] { showBossGroup(h, 1); });
    // The group is read at the press, so both requests name the group on screen even after the
    // arrows have moved it.
    onPress(below<plat::Widget>(*page, "btnGetAward"),
            [&h] { h.request(kBossScript, "reqGetAward", {{"index", h.view.bossGroup}}); });
    onPress(below<plat::Widget>(*page, "btnGo"), [&h] { h.request(kBossScript, "reqGo", {{"index", h.view.bossGroup}}); });
    for (const char* name : {"bossList", "awardList"})
        if (auto list = below<UITableView>(*page, name)) {
            list->setTouchEnabled(false);
            list->setSliderVisible(false);
        }
}

void updateBoss(PanelActivities& h, const Value& data) {
    if (!h.page("qmboss")) return;
    const Value& groups = data["dataTable"];
    // A reply without a list keeps the stored groups and the page as they are.
    if (!groups.isList()) return;
    h.view.bossData = Value(plat::ValueList(capped(groups, kGroups, "boss groups")));
    // Step 0 redraws the group being viewed, so a new reply does not throw the player back to the
    // first one.
    showBossGroup(h, 0);
}

void showBossGroup(PanelActivities& h, int step) {
    auto page = h.page("qmboss");
    if (!page || !h.view.bossData.isList()) return;  // the arrows wait for the first reply
    // The arrows stop at the ends and do not wrap: from group 4 a step of 1 gives 4 again and only
    // redraws it.
    const int group = std::clamp(h.view.bossGroup + step, 1, kGroups);
    const Value& record = h.view.bossData.at1(size_t(group));
    if (!record.isMap()) return;  // a reply without that group leaves the page
    // Stored only after the record has proved usable, so the group sent with a request is one that
    // was drawn.
    h.view.bossGroup = group;
    setFrame(below<plat::Widget>(*page, "img_boss_title"), "img_boss_title" + std::to_string(group));

    // Shared with the row callback below, which the list may call after this function has
    // returned.
    auto bosses = std::make_shared<std::vector<Value>>(capped(record["boss"], kBossesShown, "boss list"));
    int killed = 0;
    for (const auto& b : *bosses) killed += rewards::intOf(b["kill"]) == 1;
    if (auto list = below<UITableView>(*page, "bossList"))
        list->reloadData(Value(double(bosses->size())), [bosses](plat::Widget& cell) {
            const int i = UITableView::itemIndexOf(cell);
            // Item indexes count from 1; one outside the list leaves the cell untouched.
            if (i < 1 || size_t(i) > bosses->size()) return;
            const Value& boss = (*bosses)[size_t(i - 1)];
            const bool dead = rewards::intOf(boss["kill"]) == 1;
            const std::string picture = headPicture(boss["headid"]);
            if (auto head = below<plat::ImageView>(cell, "head")) {
                head->setVisible(!picture.empty());
                if (!picture.empty()) head->loadTexture(picture);
            }
            setFrame(below<plat::Widget>(cell, "headMask"), dead ? "img_boss_an" : "img_boss_liang");
            if (auto mark = below<plat::Widget>(cell, "imgYtz")) mark->setVisible(dead);
            if (auto name = below<plat::Text>(cell, "bossName")) name->setString(rewards::text(boss["name"]));
        });

    // One of three states shows: 3 kills show btnGo, 4 kills with `ling` 0 show btnGetAward, and 4
    // kills with `ling` 1 show the claimed mark. Before the fourth kill `ling` is ignored.
    const bool allKilled = killed >= 4;
    const bool claimed = allKilled && rewards::number(record["ling"]).value_or(0) > 0;
    if (auto go = below<plat::Widget>(*page, "btnGo")) go->setVisible(!allKilled);
    if (auto get = below<plat::Widget>(*page, "btnGetAward")) get->setVisible(allKilled && !claimed);
    if (auto mark = below<plat::Widget>(*page, "img_ylq")) mark->setVisible(claimed);

    auto awards = std::make_shared<std::vector<Value>>(capped(record["awards"], kBossAwardsShown, "boss awards"));
    if (auto list = below<UITableView>(*page, "awardList"))
        list->reloadData(Value(double(awards->size())), [awards](plat::Widget& cell) {
            const int i = UITableView::itemIndexOf(cell);
            if (i < 1 || size_t(i) > awards->size()) return;
            hall::awardCell(below<plat::Widget>(cell, "icon"), (*awards)[size_t(i - 1)]);
        });
}

}  // namespace app::opening
