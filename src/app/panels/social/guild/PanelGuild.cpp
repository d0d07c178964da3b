/*
 * Runs the guild panel: four tabs, and seven pages that are built when first shown. After initView
 * has loaded the panel and wired touches, replies and events, openSteps picks the first page by
 * whether the player has a guild. A tab touch goes through pushTabButtons, which sets the tab
 * looks and calls showPanelPage; pages without a tab are reached through showPanelPage directly.
 * The page table supplies each page's build and show steps, and mView holds the state they share,
 * with pages as weak pointers owned by the widget tree.
 */
#include "src/app/panels/social/guild/PanelGuild.h"

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/social/guild/guild_page_apply.h"
#include "src/app/panels/social/guild/guild_page_depot.h"
#include "src/app/panels/social/guild/guild_page_hongbao.h"
#include "src/app/panels/social/guild/guild_page_info.h"
#include "src/app/panels/social/guild/guild_page_list.h"
#include "src/app/panels/social/guild/guild_page_log.h"
#include "src/app/panels/social/guild/guild_page_member.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedDot.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/screen_registry.h"
#include "src/app/util_widget.h"

namespace app {

namespace {

constexpr char kTabPrefix[] = "btn_guild_";
// Written on each tab in initView and read back in pushTabButtons, so one handler serves all the
// tabs.
constexpr char kPageKeyProp[] = "pageKey";
constexpr char kNormalImage[] = "tab_v1", kSelectedImage[] = "tab_v2";

plat::WidgetPtr child(const plat::WidgetPtr& root, const std::string& name) {
    return root ? std::dynamic_pointer_cast<plat::Widget>(root->findByName(name)) : nullptr;
}

// Takes 0xRRGGBB: the shifts and the cast to a byte split 0x112233 into 0x11, 0x22 and 0x33. Alpha
// is fully opaque.
plat::Color4B rgb(uint32_t c) { return plat::Color4B(uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255); }

// Changes only the picture and the title colour; which tab is selected is recorded in
// pushTabButtons.
void setTabLook(const plat::WidgetPtr& tab, bool selected) {
    auto button = std::dynamic_pointer_cast<plat::Button>(tab);
    if (!button) return;
    button->loadTextureNormal(selected ? kSelectedImage : kNormalImage, plat::TextureResType::PLIST);
    if (auto title = std::dynamic_pointer_cast<plat::Text>(button->findByName("lbl_title")))
        title->setTextColor(rgb(selected ? PanelGuild::kTabSelected : PanelGuild::kTabNormal));
}

}  // namespace

// These are the keys showPanelPage accepts. A new page needs an entry here as well as a row in
// pageTable.
const std::vector<std::string>& PanelGuild::pageKeys() {
    static const std::vector<std::string> keys = {"info", "member", "depot", "list", "apply", "hongbao", "log"};
    return keys;
}

// The order is the order on screen, from the top down.
const std::vector<std::string>& PanelGuild::tabKeys() {
    static const std::vector<std::string> keys = {"info", "member", "depot", "list"};
    return keys;
}

// Turns "info" into "Info", so that the page is filed under "xmlPageInfo". Only a first letter
// from a to z changes; an empty key stays empty.
std::string PanelGuild::keySuffix(const std::string& key) {
    std::string s = key;
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = char(s[0] - 'a' + 'A');
    return s;
}

const std::map<std::string, PanelGuild::Page>& PanelGuild::pageTable() {
    static const std::map<std::string, Page> table = {
        {"info", guild_info::page()},
        {"member", guild_member::page()},
        {"list", guild_list::page()},
        {"depot", guild_depot::page()},
        {"log", guild_log::page()},
        {"apply", guild_apply::page()},
        {"hongbao", guild_hongbao::page()},
    };
    return table;
}

// Null for a page that was never built and also for one whose widget is gone, so showPanelPage
// builds both in the same way.
plat::WidgetPtr PanelGuild::page(const std::string& key) const {
    auto it = mView.xmlPages.find("xmlPage" + keySuffix(key));
    return it == mView.xmlPages.end() ? nullptr : it->second.lock();
}

void PanelGuild::setPage(const std::string& key, const plat::WidgetPtr& root) {
    mView.xmlPages["xmlPage" + keySuffix(key)] = root;
}

plat::NodePtr PanelGuild::initView(const plat::Value&) {
    // Reset before loading, so no page or key of an earlier view remains, even if the load fails.
    mView = View{};
    auto root = UILuaLoader::load("uilayout/PanelGuild.uif");
    if (!root || !bindScreen(root, "main_guild")) return nullptr;
    mView.xmlPanel = root;
    for (const std::string& key : tabKeys()) {
        auto tab = child(root, kTabPrefix + key);
        if (!tab) continue;
        tab->setProp(kPageKeyProp, key);
        tab->setTouchEnabled(true);
        // All touch types are passed on, because pushTabButtons also has to react to a cancelled
        // touch.
        UIRedPoint::addUIPoint(tab, [this](plat::Widget* sender, UIRedPoint::TouchType type) {
            pushTabButtons(sender, type);
        }, true);
    }
    // Pages join the panel later, and among siblings of equal order the later one is drawn on top,
    // so the tabs get an order of their own.
    if (auto tabs = child(root, "box_tab")) tabs->setLocalZOrder(kTabZ);
    UIRedDot::addRedPointToTarget(child(root, "btn_guild_member"));
    ReplyRouter(root, {guild::kReplyType})
        .on(guild::reply::redPacket, [this](const Reply& r) { onRedPacket(r.data); })
        .on(guild::reply::createGuild, [](const Reply&) {});  // the new guild comes as an own-guild change
    if (AppBus)
        EventProxy(AppBus, root).addEventListener(EVENT_GUILD_MSG, [this](const plat::Value& e) { onGuildMsg(e); });
    return root;
}

bool PanelGuild::onPanelOpen(const plat::Value& extend) {
    openSteps(extend);
    return true;
}

bool PanelGuild::onPanelClose() {
    if (NetClient) NetClient->clearTipsMsg("tip_guild");
    // Built pages and the last pressed tab stay in mView until initView resets it.
    mView.mCurPageKey.reset();
    return true;
}

// Runs when the panel opens and again when the player's guild changes, so it must work with pages
// already built.
void PanelGuild::openSteps(const plat::Value& extend) {
    auto r = root();
    if (!r) return;
    updateTabButtons();
    // Filled before the first page is shown, since the page steps receive this panel and may read
    // it.
    mView.mSortedGuilds = guild::getSortedGuilds();
    if (guild::hasGuild()) {
        // Opening acts as a finished touch on the tab, so looks, page and mPrePageKey change
        // together just as for a real one.
        pushTabButtons(child(r, "btn_guild_info").get(), plat::Widget::TouchEventType::ENDED);
        const plat::Value& page = extend["page"];
        // These two pages have no tab: the info page is opened first and then replaced, and the
        // info tab stays highlighted. Any other requested page is ignored.
        if (page.isString() && (page.asString() == "apply" || page.asString() == "hongbao")) showPanelPage(page.asString());
    } else {
        pushTabButtons(child(r, "btn_guild_list").get(), plat::Widget::TouchEventType::ENDED);
    }
    guild::sendAction(guild::action::checkRedPacket);
    // The dot stays hidden until the answer to the check above reaches onRedPacket.
    if (auto dot = child(child(r, "btn_guild_member"), "redPoint")) dot->setVisible(false);
}

// Without a guild only the list tab is shown. Slots count visible tabs, so no gap remains: the
// list sits at orignY alone, and at orignY - 3 * gapY when all four tabs exist and are shown.
void PanelGuild::updateTabButtons() {
    auto r = root();
    const bool member = guild::hasGuild();
    int slot = 0;
    for (const std::string& key : tabKeys()) {
        auto tab = child(r, kTabPrefix + key);
        if (!tab) continue;
        const bool shown = member || key == "list";
        tab->setVisible(shown);
        if (!shown) continue;
        tab->setPositionY(orignY - float(slot++) * gapY);
    }
}

void PanelGuild::pushTabButtons(plat::Widget* button, plat::Widget::TouchEventType type) {
    auto r = root();
    if (!button || !r) return;
    const std::string key = button->getProp(kPageKeyProp).toString();
    if (type == plat::Widget::TouchEventType::ENDED) {
        for (const std::string& k : tabKeys()) setTabLook(child(r, kTabPrefix + k), k == key);
        showPanelPage(key);
        // This is the last pressed tab, while mCurPageKey is the page in view; they differ on a
        // page without a tab.
        mView.mPrePageKey = key;
    } else if (type == plat::Widget::TouchEventType::CANCELED && mView.mPrePageKey == key) {
        setTabLook(child(r, kTabPrefix + key), true);
    }
}

// Hides every page, builds the wanted one if it is not alive, then refreshes and shows it. An
// unknown key returns before anything is hidden, so the current page stays in view.
void PanelGuild::showPanelPage(const std::string& key) {
    const auto& keys = pageKeys();
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) return;
    for (const auto& [name, weak] : mView.xmlPages)
        if (auto p = weak.lock()) p->setVisible(false);
    // The notice editor is closed on every switch, so it is not still open when the info page
    // comes back.
    if (auto info = page("info"))
        if (auto box = child(info, "edit_guild_notice")) box->setVisible(false);
    const auto& table = pageTable();
    auto row = table.find(key);
    if (!page(key) && row != table.end() && row->second.build) {
        // A failed build stores nothing, so the next visit finds no page and tries again.
        if (auto built = row->second.build(*this)) setPage(key, built);
    }
    if (auto p = page(key)) {
        // The show step comes before the page is made visible, so old contents are not seen first.
        if (row != table.end() && row->second.show) row->second.show(*this);
        p->setVisible(true);
    }
    mView.mCurPageKey = key;
}

// Loads and binds a page's layout and attaches it to the panel. It does not file the page;
// showPanelPage does that with what the build step returns.
plat::WidgetPtr PanelGuild::loadPage(const std::string& key) {
    auto r = root();
    auto row = pageTable().find(key);
    if (!r || row == pageTable().end()) return nullptr;
    auto p = UILuaLoader::load("uilayout/" + row->second.layout + ".uif");
    if (!p || !bindScreen(p, pageRow(key))) {
        plat::log::info("guild: the page \"" + key + "\" could not be built; it is tried again next time");
        return nullptr;
    }
    const plat::Size size = p->getContentSize();
    const plat::Vec2 anchor = p->getAnchorPoint();
    // Puts the lower left corner at the parent's origin whatever the anchor: an 800 by 500 page
    // anchored at its centre goes to (400, 250).
    p->setPosition({anchor.x * size.width, anchor.y * size.height});
    // The panel now owns the page, which matters because mView keeps only a weak pointer to it.
    r->addChild(p);
    return p;
}

namespace {

// Asks through the shared tips event and runs the action only when its callback is called. Without
// an event bus no question appears and nothing is done.
void confirm(const std::string& text, std::function<void()> onConfirm) {
    if (!AppBus) return;
    plat::Callback cb = [onConfirm = std::move(onConfirm)](const plat::ValueList&) {
        onConfirm();
        return plat::Value();
    };
    AppBus->dispatchEvent(EVENT_SHOW_TIPS, plat::ValueMap{{"str", "confirm"},
                                                          {"lblConfirm", text},
                                                          {"btnConfirm", "确认"},
                                                          {"btnCancel", "取消"},
                                                          {"confirmCallBack", plat::Value(cb)}});
}

}  // namespace

void PanelGuild::checkAndDismissGuild() {
    confirm("你确认解散帮会吗？帮会仓库内的所有东西将消失", [] { guild::sendAction(guild::action::dismissGuild); });
}

void PanelGuild::checkAndLeaveGuild() {
    // The name is fixed when the question is asked and captured by value; the callback does not
    // use the panel, so it can run after the panel has closed. The name from the last guild
    // message is preferred.
    const std::string name = mView.myGuildName.value_or(guild::getMyGuildName().value_or(""));
    confirm("主动退出帮会贡献之清零,你确认要退出帮会吗", [name] {
        if (NetClient) NetClient->LeaveGuild(name);
    });
}

// Puts a numeric input over the image named pName and centres it there. Returns null if the root,
// either name or the image is missing.
plat::EditBoxPtr PanelGuild::createNumInputEditBox(const NumInput& p) {
    if (!p.root || p.lblName.empty() || p.pName.empty()) return nullptr;
    auto image = child(p.root, p.pName);
    if (!image) return nullptr;
    // The label of the layout is emptied so that its text does not show along with the input.
    if (auto label = std::dynamic_pointer_cast<plat::Text>(p.root->findByName(p.lblName))) label->setString("");
    util::EditBoxParams e;
    e.size = image->getContentSize();
    e.position = plat::Vec2{e.size.width / 2, e.size.height / 2};
    e.name = p.name;
    e.color = plat::Color3B(0xfd, 0xdf, 0xae);
    e.fontSize = 18;
    e.inputMode = plat::EditBox::InputMode::NUMERIC;
    // The update function is copied into the listener, since the parameters are only borrowed for
    // this call. It runs on "return" and not on every keystroke.
    e.listener = [update = p.updateFunc](const std::string& event, plat::EditBox*) {
        if (event == "return" && update) update();
    };
    auto box = util::newEditBox(e);
    box->setText("");
    image->addChild(box);
    return box;
}

// Every guild message refreshes the cached name, but only a guild change restarts the panel. The
// empty value asks for no special page, so the player lands on the info or the list page.
void PanelGuild::onGuildMsg(const plat::Value& event) {
    mView.myGuildName = guild::getMyGuildName();
    if (event["guildChanged"].truthy()) openSteps(plat::Value());
}

void PanelGuild::onRedPacket(const plat::Value& data) {
    const plat::Value& show = data["showRedPoint"];
    // An answer without a boolean leaves the dot as it was.
    if (!show.isBool()) {
        plat::log::debug("guild: redPacket without a boolean showRedPoint");
        return;
    }
    if (auto dot = child(child(root(), "btn_guild_member"), "redPoint")) dot->setVisible(show.asBool());
}

}  // namespace app
