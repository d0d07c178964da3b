/*
 * Shows the diamond packages as a table and starts a payment when one is tapped. `mTiers` is the
 * shared state: opening resets it to the built-in list, a "fresh" reply may replace it, and cells
 * and taps look packages up in it by index. Whoever changes it must call `draw` afterwards, so the
 * cells match the list. The balance label is separate and follows the money event.
 */
#include "src/app/panels/rewards/PanelCharge.h"

#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "src/app/bus/events.h"
#include "src/app/host_bridge.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/kit/money_kind.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/rewards/rewards_kit.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"

namespace app {

using plat::Value;

namespace {

constexpr int kVcoinKind = 102;
constexpr float kButtonWidth = 171, kButtonHeight = 40;

bool googlePlatform() { return hostBridge().getPlatformId() == PLATFORM_GOOGLE_ID; }

}  // namespace

// In each row the diamonds are 100 times the price, as in 198 and 19800. The last five share the
// frame of the eighth.
const std::vector<PanelCharge::Tier>& PanelCharge::builtInTiers() {
    static const std::vector<Tier> tiers = {
        {"100006", 100, 10000, "icon_01"},       {"100198", 198, 19800, "icon_02"},
        {"100328", 328, 32800, "icon_03"},       {"100648", 648, 64800, "icon_04"},
        {"101000", 1000, 100000, "icon_05"},     {"102000", 2000, 200000, "icon_06"},
        {"103000", 3000, 300000, "icon_07"},     {"105000", 5000, 500000, "icon_08"},
        {"110000", 10000, 1000000, "icon_08"},   {"120000", 20000, 2000000, "icon_08"},
        {"130000", 30000, 3000000, "icon_08"},   {"150000", 50000, 5000000, "icon_08"},
    };
    return tiers;
}

// Nothing and an empty list differ for the caller: on nothing the "fresh" handler keeps the
// packages already shown, while a list replaces them even when it holds no usable entry.
std::optional<std::vector<PanelCharge::Tier>> PanelCharge::readTiers(const Value& data) {
    auto entries = rewards::rows(data, "PanelCharge tiers");
    if (!entries) return std::nullopt;
    std::vector<Tier> out;
    for (const Value& e : *entries) {
        if (!e.isMap()) continue;
        Tier t;
        // The id may come as a number or a text; both end up as text.
        t.id = e["id"].isNumber() ? rewards::numberText(e["id"].asNumber()) : rewards::text(e["id"]);
        // A missing or mistyped number becomes 0 and the entry is still kept, so a package can
        // show a price or diamonds of 0.
        t.num = rewards::number(e["num"]).value_or(0);
        t.vcoin = rewards::number(e["vcoin"]).value_or(0);
        t.res = rewards::text(e["res"]);
        out.push_back(std::move(t));
    }
    return out;
}

std::vector<WidgetNeed> PanelCharge::widgets() {
    return {{"chargeList", "UITableView"}, {"lblVcoin", "Text"}, {"panel_bg", "ImageView"},
            {"img_vcoin_all", "ImageView"}, {"panel_close", "Button"},
            // The cell template is the list's model, outside the tree the binding walks.
            {"render", "", true}, {"itembg", "", true}, {"01zhe", "", true}, {"btn_charge", "", true},
            {"icon", "", true}, {"img_jinqian_1", "", true}, {"vcoin", "", true}, {"rmb2", "", true}};
}

plat::NodePtr PanelCharge::initView(const Value&) {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    auto w = root ? bindScreen(root, kOpen) : std::nullopt;
    if (!w) return nullptr;
    mList = rewards::bound<UITableView>(*w, "chargeList");
    mBalance = rewards::bound<plat::Text>(*w, "lblVcoin");
    // Filled here too, so that `tiers()` has the built-in list before the first opening.
    mTiers = builtInTiers();

    ReplyRouter(root, {kReplyType}).on("fresh", [this](const Reply& r) {
        if (auto tiers = readTiers(r.data["data"])) {
            mTiers = std::move(*tiers);
            draw();
        }
    });
    EventProxy(NetClient, root).addEventListener(EVENT_GAME_MONEY_CHANGE, [this](const Value&) { showBalance(); });
    showBalance();
    return root;
}

bool PanelCharge::onPanelOpen(const Value&) {
    // A reopened screen drops the server's earlier list and draws the built-in one before asking,
    // so there is something to show until the reply comes, or if none does.
    mTiers = builtInTiers();
    draw();
    pushScript(kScript, {{"actionid", "fresh"},
                         {"sys", hostBridge().backend().platformName()},
                         {"platformId", hostBridge().getPlatformId()}});
    return true;
}

void PanelCharge::draw() {
    if (auto list = mList.lock()) list->reloadData(double(mTiers.size()), [this](plat::Widget& cell) { fillCell(cell); });
}

void PanelCharge::fillCell(plat::Widget& cell) {
    const int i = UITableView::itemIndexOf(cell);
    // Table items count from 1 and `mTiers` from 0, so item 1 shows `mTiers[0]`. A cell whose
    // index lies outside the list is left as it is.
    if (i < 1 || size_t(i) > mTiers.size()) return;
    const Tier& t = mTiers[size_t(i - 1)];
    if (auto bg = std::dynamic_pointer_cast<plat::ImageView>(cell.findByName("itembg")); bg && !t.res.empty())
        bg->loadTexture(t.res, plat::TextureResType::PLIST);  // a missing frame keeps the picture
    if (auto label = std::dynamic_pointer_cast<plat::Text>(cell.findByName("vcoin")))
        label->setString("钻石 " + rewards::numberText(t.vcoin));
    // On the Google platform the button's label is a plain recharge word in place of the price in
    // `num`.
    if (auto price = std::dynamic_pointer_cast<plat::Text>(cell.findByName("rmb2")))
        price->setString(googlePlatform() ? std::string("充值") : rewards::numberText(t.num));
    if (auto button = std::dynamic_pointer_cast<plat::Button>(cell.findByName("btn_charge"))) {
        button->setScale9Enabled(true);
        button->setContentSize({kButtonWidth, kButtonHeight});
        button->setProp("price", t.num);
        // The handler keeps the index, not the package, so a tap reads whatever `mTiers` holds at
        // that moment.
        const size_t index = size_t(i - 1);
        UIRedPoint::addUIPoint(button, [this, index](plat::Widget*, UIRedPoint::TouchType) { pay(index); });
    }
}

void PanelCharge::pay(size_t index) const {
    // The list can have become shorter since the cell was filled, so the index is checked again
    // before use.
    if (index >= mTiers.size()) return;
    const Tier& t = mTiers[index];
    // Diamonds go first and the price second: the first built-in package passes 10000, 100 and 1.
    hostBridge().doSdkPay(Value(t.vcoin), Value(t.num), Value(1));
}

void PanelCharge::showBalance() {
    if (auto label = mBalance.lock()) label->setString(rewards::numberText(moneyBalance(kVcoinKind)));
}

}  // namespace app
