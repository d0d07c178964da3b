/*
 * Takes queued notice texts from the network client's lists and hands them to the animator of
 * their placement. An alert record serves mainly as a signal: its type picks a row of the
 * placement table, and the text comes from the list that row points to. The moving placements
 * consume one entry per call, while the stacked ones and the map banner read the list and then
 * trim it. init_ui must bind the layer first, since the anchors are looked up under its root.
 */
#include "src/app/hud/UIInfoPart.h"

#include <functional>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/hud/UIAlertAttrPlus.h"
#include "src/app/hud/UIAnimation.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/screen_registry.h"
#include "src/app/world/world_seams.h"

namespace app::UIInfoPart {

namespace {

enum class Animator { Stacked, Marquee, Slide, MapBanner };

// One row per notice type. The list members point into ScriptState and are applied to NetClient.
// An empty htmlcolor or resBg means that the field is left out of a moving or stacked request.
struct Placement {
    const char* type;
    const char* anchor;
    plat::Value ScriptState::*list;
    // Must be set for the Marquee and Slide rows, since handleMsg dereferences it for them.
    plat::Value ScriptState::*links;  // post and bottom only
    Animator animator;
    const char* htmlcolor;
    const char* resBg;
    int midMax, margin;
    float fontSize;
    bool outline;
    bool leftCentre;
};

const std::vector<Placement>& placements() {
    static const std::vector<Placement> rows = {
        {"alert", "news_bg", &ScriptState::m_alertListAlert, nullptr, Animator::Stacked, "#fff843", "", 3, 30, 16, true, false},
        {"mid", "post_mid_bg", &ScriptState::m_alertListMid, nullptr, Animator::Stacked, "#fff843", "img_second_notice_bg2", 2, 30, 24, true, false},
        {"right", "post_right_bg", &ScriptState::m_alertListRight, nullptr, Animator::Stacked, "#00bfff", "", 4, 40, 24, true, true},
        {"map", "post_map_bg", &ScriptState::m_alertListMap, nullptr, Animator::MapBanner, "", "", 1, 40, 20, false, false},
        {"post", "post_bg", &ScriptState::m_alertListPost, &ScriptState::m_alertParamsPost, Animator::Marquee, "#fff843", "", 1, 0, 22, false, false},
        {"bottom", "post_bom_bg", &ScriptState::m_alertListBottom, &ScriptState::m_alertParamsBottom, Animator::Slide, "", "", 1, 0, 22, false, false},
    };
    return rows;
}

const Placement* placementOf(const std::string& type) {
    for (const auto& p : placements())
        if (type == p.type) return &p;
    // Other types end here without effect; "centerEXP", for one, is shown by UILeftBottom.
    return nullptr;
}

// Held weakly, so the layer's lifetime stays with the scene and anchorOf gives null once it is
// gone.
std::weak_ptr<plat::Widget>& rootRef() {
    static std::weak_ptr<plat::Widget> r;
    return r;
}

plat::NodePtr anchorOf(const char* name) {
    auto r = rootRef().lock();
    return r ? r->findByName(name) : nullptr;
}

// The record a notice carries; anything else (a list of a JSON list text) counts as empty.
plat::Value recordOf(const plat::Value& param) { return param.isMap() ? param : plat::Value::map(); }

// Confirms, then opens the screen the notice names.
plat::Value linkTo(const plat::Value& panel) {
    // Two callbacks nest here: the outer one runs on the click and asks, the inner one runs on
    // confirmation and opens the screen. Both hold their own copy of the panel, because the
    // notice's record may be gone by then.
    return plat::Value(plat::Callback([panel](const plat::ValueList&) {
        plat::Value open(plat::Callback([panel](const plat::ValueList&) {
            if (AppBus) AppBus->dispatchEvent(EVENT_OPEN_PANEL, {{"str", panel}});
            return plat::Value();
        }));
        if (AppBus)
            AppBus->dispatchEvent(EVENT_SHOW_TIPS, {{"str", "confirm"}, {"lblConfirm", "是否跳转到相应界面?"}, {"confirmCallBack", open}});
        return plat::Value();
    }));
}

// The oldest text and the param appended with it (lists are aligned from the newest end).
std::pair<plat::Value, plat::Value> takeOldest(plat::Value& texts, plat::Value* links) {
    plat::Value text = texts[size_t{0}];
    plat::Value param;
    if (links && links->isList() && links->size() >= texts.size() && texts.size() > 0) {
        // With 5 links and 3 texts, at is 2: the third link belongs to the oldest text, and the
        // first three links go. That leaves 2 links for the 2 remaining texts. With fewer links
        // than texts, the param stays nil and the links are left alone.
        const size_t at = links->size() - texts.size();
        param = (*links)[at];
        links->asList().erase(links->asList().begin(), links->asList().begin() + static_cast<long>(at + 1));
    }
    texts.asList().erase(texts.asList().begin());
    return {text, param};
}

void queueMoving(const Placement& p, const plat::NodePtr& anchor, plat::Value& texts, plat::Value* links) {
    auto [text, param] = takeOldest(texts, links);
    plat::ValueMap request{{"parent", plat::Value(anchor)}, {"msg", text}, {"fontSize", p.fontSize}};
    if (*p.htmlcolor) request["htmlcolor"] = p.htmlcolor;
    if (p.animator == Animator::Marquee) request["dir"] = "h";
    const plat::Value record = recordOf(param);
    // A notice is clickable only when its record names a screen with a non-empty string.
    if (record["panel"].isString() && !record["panel"].asString().empty()) request["onClick"] = linkTo(record["panel"]);
    UIAnimation::onMessage(plat::Value(std::move(request)));
}

void showStacked(const Placement& p, plat::Node& anchor, const plat::Value& texts, const plat::Value& firstInQueue) {
    // The limits travel as properties of the anchor, so they are set before handleAttrPlus gets
    // it.
    anchor.setProp("msgMidMax", p.midMax);
    anchor.setProp("msgMargin", p.margin);
    if (p.leftCentre) anchor.setProp("anchor", plat::Value(plat::ValueList{0, 0.5}));
    plat::ValueMap request{{"msgTable", texts}, {"fontSize", p.fontSize}, {"richlabel", true},
                           {"htmlcolor", p.htmlcolor}, {"firstInQueue", firstInQueue}};
    if (p.outline) request["outline"] = plat::Value(plat::ValueList{0, 0, 0, 255, 1});
    if (*p.resBg) request["resBg"] = p.resBg;
    UIAlertAttrPlus::handleAttrPlus(anchor, plat::Value(std::move(request)));
}

// The entered map's name over its banner for a moment; a newer map replaces it.
void showMapBanner(plat::Node& anchor, const plat::Value& texts) {
    if (texts.size() == 0) return;
    // The old banner goes at once, even in mid-fade, so two names never overlap.
    anchor.removeChildByName("mapBanner");
    // Only the newest entry is shown; older map names are skipped.
    auto name = plat::Text::create(texts[texts.size() - 1].toString(), "", 30);
    name->setTextColor(plat::Color4B(255, 248, 67, 255));
    name->enableOutline(plat::Color4B(0, 0, 0, 255), 1);
    const plat::Size ts = name->getContentSize();
    auto banner = plat::Scale9Sprite::create("img_entertheMapBG", plat::TextureResType::PLIST);
    banner->setName("mapBanner");
    banner->setScale9Enabled(true);
    // The plate is 160 wider than the text but at least 360: a text 100 wide gets 360, one 240
    // wide gets 400.
    banner->setPreferredSize({std::max(ts.width + 160, 360.f), ts.height + 30});
    // Read after the plate has its final size, since the name and the title are placed from it.
    const plat::Size bs = banner->getContentSize();
    name->setPosition(bs.width / 2, bs.height / 2);
    banner->addChild(name);
    auto title = plat::Sprite::createWithSpriteFrameName("img_entertheMap");
    title->setPosition(bs.width / 2, bs.height + 10);
    banner->addChild(title);
    // Lets the fade-out of the plate also fade the name and the title, which are its children.
    banner->setCascadeOpacityEnabled(true);
    anchor.addChild(banner);
    // The banner stays for two seconds, fades for half a second and then removes itself.
    banner->runAction(plat::Sequence::create(plat::DelayTime::create(kMapBannerSeconds), plat::FadeOut::create(0.5f),
                                             plat::RemoveSelf::create()));
}

}  // namespace

void trimList(plat::Value& list, size_t keep) {
    // Anything but a list, or a list already short enough, is left unchanged. With 13 entries and
    // keep 10, the three at the front go.
    if (!list.isList() || list.size() <= keep) return;
    list.asList().erase(list.asList().begin(), list.asList().begin() + static_cast<long>(list.size() - keep));
}

void init_ui(const plat::WidgetPtr& root) {
    // Cleared first, so that a null root or a failed binding leaves no earlier layer in use.
    rootRef().reset();
    if (!root || !bindScreen(root, "hud_InfoPart")) return;
    // Must come before the anchor lookups below, which search under this root.
    rootRef() = root;
    // The attribute floaters collect their bursts on this layer.
    UISceneGame().InfoPart = root;
    const plat::Size screen = plat::Director::instance().getWinSize();
    const float h = screen.height;
    root->setAnchorPoint({0, 0});
    root->setPosition(0, 0);
    root->setContentSize(screen);
    if (auto bar = anchorOf("post_bg")) {
        bar->setPositionY(h - 100);
        bar->setVisible(false);
    }
    // Heights are shares of the screen: on one 640 high, this anchor sits at 480.
    if (auto a = anchorOf("post_mid_bg")) a->setPositionY(0.75f * h);
    if (auto a = anchorOf("post_bom_bg")) a->setPositionY(0.35f * h);
    if (auto a = anchorOf("news_bg")) a->setPositionY(0.45f * h);
    // Notices raised before the layer existed: each call moves the oldest waiting one.
    if (NetClient) {
        for (const char* type : {"post", "bottom"}) {
            const Placement* p = placementOf(type);
            // Counted before the loop, because each handleMsg call takes one entry out of the
            // list. The record passed needs only its type; the texts are already waiting.
            const size_t waiting = ((*NetClient).*(p->list)).size();
            for (size_t i = 0; i < waiting; ++i) handleMsg(AddAlertRecord{"", type, {}, {}});
        }
    }
    if (AppBus) EventProxy(AppBus, root).addTypedListener<AddAlertRecord>([](const AddAlertRecord& e) { handleMsg(e); });
}

void handleMsg(const AddAlertRecord& event) {
    if (!NetClient) return;
    const Placement* p = placementOf(event.type);
    if (!p) return;
    auto anchor = anchorOf(p->anchor);
    // Without an anchor the text stays in its list; for "post" and "bottom", init_ui picks it up
    // later.
    if (!anchor) return;
    plat::Value& texts = (*NetClient).*(p->list);
    if (!texts.isList() || texts.size() == 0) return;
    switch (p->animator) {
    case Animator::Marquee:
    // These return before the trim: queueMoving has already taken its entry, and trimming could
    // drop texts not yet shown.
    case Animator::Slide: queueMoving(*p, anchor, texts, &((*NetClient).*(p->links))); return;
    case Animator::Stacked: showStacked(*p, *anchor, texts, event.firstInQueue); break;
    case Animator::MapBanner: showMapBanner(*anchor, texts); break;
    }
    // Runs after the animator has been given the whole list.
    trimList(texts);
}

plat::WidgetPtr root() { return rootRef().lock(); }

}  // namespace app::UIInfoPart
