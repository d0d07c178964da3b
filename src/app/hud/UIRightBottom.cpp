/*
 * Runs the lower right corner of the HUD: init_ui binds the screen's widgets into one shared View,
 * hooks up taps and events, then hands sub-boxes to the skill, item, menu, tip and news modules.
 * Everything after that reads the View through widget() or root(), so nothing here has an effect
 * until init_ui has bound a root. Taps change the buttons at once and then send a request, while
 * pushed panel data and mode switches arrive as events and end in show, hide or slide actions. The
 * View is replaced whole on each init_ui, which drops the state of the previous HUD.
 */
#include "src/app/hud/UICenterBottom.h"
#include "src/app/hud/UIBottomTipManager.h"
#include "src/app/hud/UIBasicFunc.h"
#include "src/app/hud/UIRightBottom.h"

#include <algorithm>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/native/net_cc.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/hud/UINewsManager.h"
#include "src/app/hud/UIPropModel.h"
#include "src/app/hud/UISkillModel.h"
#include "src/app/hud/dark_hall_list.h"
#include "src/app/native_hooks_asyncload.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_time.h"
#include "src/app/world/main_role.h"

namespace app::UIRightBottom {

namespace {

// Marks the delayed check among the root's actions, so that a new tap can stop just that one.
constexpr int kPetCheckTag = 0x9e7;
constexpr int kFrames = 7;
constexpr unsigned kFrameSteps = 180000;  // about ten hours of 0.2 s frames

// The root and the red-packet button are weak references that must be locked before use; the bound
// widgets are held by shared pointers until the next init_ui.
struct View {
    plat::NodeRef root;
    BoundWidgets widgets;
    // True from a corner tap until its countdown ends; further taps are ignored meanwhile.
    bool btnhuanwu = false;
    plat::NodeRef hongbao;
    // Raw JSON of the last accepted red-packet push, sent back unchanged when the button is
    // tapped.
    std::string hongbaoText;
};

View& view() {
    static View v;
    return v;
}

// Gives null both for a name that was not bound and for a widget of another type than T, so
// callers test the result before using it.
template <class T = plat::Widget>
std::shared_ptr<T> widget(const char* name) {
    auto it = view().widgets.find(name);
    return it == view().widgets.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
}

// For "zhaohuan" this gives a JSON object whose actionid is "zhaohuan" and whose params is an
// empty map.
std::string actionBody(const char* action) {
    plat::Value body = plat::Value::map();
    body.set("actionid", action);
    body.set("params", plat::Value::map());
    return body.toJson();
}

// Without a main role the answer is false, the same as when none of the nearby creatures belongs
// to the player.
bool mySlavePresent() {
    if (!MainRole) return false;
    for (int id : plat::NetCC::instance().getNearGhost(Const::GHOST_SLAVE))
        if (MainRole->isMySlave(id)) return true;
    return false;
}

// Shows exactly one of the two buttons. If either is missing neither is touched, so the pair
// cannot end up half switched.
void showPetPair(bool summonShown) {
    auto jing = widget("btn_jing");
    auto huan = widget("btn_huan");
    if (!jing || !huan) return;
    jing->setVisible(summonShown);
    jing->setEnabled(summonShown);
    jing->setTouchEnabled(summonShown);
    huan->setVisible(!summonShown);
    huan->setTouchEnabled(!summonShown);
}

// The pair swaps at the tap; when the creature has not followed within the check time,
// the server refused or the reply was lost, and the pair swaps back.
void checkPetLater(bool summoned) {
    auto root = view().root.lock();
    if (!root) return;
    // Only the latest tap may be judged. With summon, recall, summon in quick succession, the
    // first check would otherwise fire before the last request had its full time and swap the pair
    // back too early.
    root->stopActionByTag(kPetCheckTag);
    auto check = plat::Sequence::create(plat::DelayTime::create(kPetCheckSeconds), plat::CallFunc::create([summoned] {
        // After a summon (true) with no creature near, showPetPair(true) brings the summon button
        // back; after a recall (false) with the creature still there, showPetPair(false) brings
        // the recall button back.
        if (mySlavePresent() != summoned) showPetPair(summoned);
    }));
    check->setTag(kPetCheckTag);
    root->runAction(check);
}

void initBtn() {
    UIRedPoint::addUIPoint(widget("btn_jing"), [](plat::Widget*, UIRedPoint::TouchType) {
        showPetPair(false);
        NetClient->PushLuaTable("gui.PanelBaiHu.handlePanelData", actionBody("zhaohuan"));
        checkPetLater(true);
    });
    UIRedPoint::addUIPoint(widget("btn_huan"), [](plat::Widget*, UIRedPoint::TouchType) {
        showPetPair(true);
        NetClient->PushLuaTable("gui.PanelBaiHu.handlePanelData", actionBody("reqZhaoHui"));
        checkPetLater(false);
    });
    showPetPair(true);
}

void startCornerFrames() {
    if (auto image = widget("img_bottom2")) image->setVisible(true);
    openDoorItem2(widget("youxiajiao"), widget("img_bottom2"));
}

void onCornerTap() {
    auto button = widget<plat::Button>("youxiajiao");
    if (!button || view().btnhuanwu) return;
    // Set before the attack and cleared only in the countdown's callback or by a new init_ui, so
    // one countdown runs at a time.
    view().btnhuanwu = true;
    if (auto image = widget("img_bottom2")) image->setVisible(false);
    if (MainRole) MainRole->quickAttack(kCornerSkill);
    button->setTitleText(Const::str_ystidy);
    util::setCountDown(button, kCornerCountdown, 1, [](plat::Button* b) {
        b->setTitleText(Const::str_ystidy);
        view().btnhuanwu = false;
        startCornerFrames();
    });
}

// Moves only towards the target: going up to 62, a widget at -62 slides, one already at 62 or
// higher stays. The target is absolute, so a slide interrupted halfway still ends at the right
// height.
void slideY(const char* name, float target, bool up) {
    auto w = widget(name);
    if (!w) return;
    const float y = w->getPositionY();
    if (up ? y >= target : y <= target) return;
    w->stopAllActions();
    w->runAction(plat::MoveTo::create(0.5f, {w->getPositionX(), target}));
}

// Both widgets travel 124 units between the modes (62 to -62 and 12 to -112), which keeps them
// level with each other during the slide. Any other mode leaves them where they are.
void handleSwitchUIMode(const plat::Value& event) {
    const int mode = event.get("mode").asInt();
    if (mode == Const::UI_COMPLETE) {
        slideY("btn_main_bag", 62, true);
        slideY("box_basic_func", 12, true);
    } else if (mode == Const::UI_SIMPLIFIED) {
        slideY("btn_main_bag", -62, false);
        slideY("box_basic_func", -112, false);
    }
}

// The moves add up to zero (10 - 5 + 5 - 10), so the button does not drift over the repeats; one
// round takes 1.3 seconds.
void bobHongbao(const plat::WidgetPtr& button) {
    button->stopAllActions();
    button->runAction(plat::RepeatForever::create(plat::Sequence::create(
        plat::DelayTime::create(1), plat::MoveBy::create(0.1f, {0, 10}), plat::MoveBy::create(0.05f, {0, -5}),
        plat::MoveBy::create(0.05f, {0, 5}), plat::MoveBy::create(0.1f, {0, -10}))));
}

void showHongbao(const std::string& raw) {
    auto root = view().root.lock();
    if (!root) return;
    // The size is tested before parsing, so an oversized push costs no parse. A push rejected here
    // or below leaves an existing button and its stored text unchanged.
    if (raw.size() > kMaxPacketText) {
        plat::log::debug("right-bottom: red-packet push of " + std::to_string(raw.size()) + " bytes dropped");
        return;
    }
    const auto decoded = plat::Value::fromJson(raw);
    if (!decoded || !decoded->isMap()) {
        plat::log::debug("right-bottom: red-packet push is not a JSON object; ignored");
        return;
    }
    auto button = std::dynamic_pointer_cast<plat::Button>(view().hongbao.lock());
    if (!button) {
        button = plat::Button::create("icon_red_packet", "icon_red_packet", "", plat::TextureResType::PLIST);
        button->setName("btnhongbao");
        const plat::Size win = plat::Director::instance().getWinSize();
        // The root's right edge lies on the window's right edge, so going back half a window from
        // it gives the window's centre. With a root 500 wide and a 1136 by 640 window, x is -68
        // and y is 220.
        button->setPosition(root->getContentSize().width - win.width / 2, win.height / 2 - 100);
        root->addChild(button);
        view().hongbao = button;
    }
    view().hongbaoText = raw;
    button->setVisible(decoded->get("visible").truthy());
    button->setTouchEnabled(true);
    UIRedPoint::addUIPoint(button, [](plat::Widget* sender, UIRedPoint::TouchType) {
        // Touch goes off before the request is sent, so a second tap cannot send it again; the
        // next accepted push turns it back on.
        sender->setTouchEnabled(false);
        NetClient->PushLuaTable("npc.hongbao.openHongBao", view().hongbaoText);
        sender->setVisible(false);
    });
    bobHongbao(button);
}

}  // namespace

// The loop runs as an action on the button, while the image only receives the textures. Calling it
// again replaces the running loop, along with any other action on the button.
void openDoorItem2(const plat::WidgetPtr& button, const plat::WidgetPtr& image) {
    if (!button || !image) return;
    button->stopAllActions();
    // Shared, because the callback may be copied and all copies must advance the same counter.
    auto frame = std::make_shared<int>(1);
    plat::NodeRef imageRef = image;
    auto step = plat::CallFunc::create([frame, imageRef] {
        auto img = imageRef.lock();
        if (!img) return;
        const std::string path = "needload/autofight/" + std::to_string(*frame) + ".png";
        // The path is built before the step, so 7.png is still shown before the count returns to
        // 1.
        if (++*frame > kFrames) *frame = 1;
        asyncload_callback(path, img, [imageRef](const std::string& file, const plat::TexturePtr&) {
            // The image may have gone while the texture was loading, so it is locked again here.
            auto view = std::dynamic_pointer_cast<plat::ImageView>(imageRef.lock());
            if (!view) return;
            view->loadTexture(file);
            // Scales for a design height of 640: a window 960 high gives 1.5.
            view->setScale(plat::Director::instance().getWinSize().height / 640);
        });
    });
    button->runAction(plat::Repeat::create(plat::Sequence::create(plat::DelayTime::create(0.2f), step), kFrameSteps));
}

void set_Skill_Pos(bool up) {
    // The slide takes the wheel and the bar out of view; on a window taller than the
    // fixed distance they would land on the top HUD. The wheel's outer slots hang below
    // its box, so go the window's height and the widget's own height beyond.
    const float winHeight = plat::Director::instance().getWinSize().height;
    for (const char* name : {"skill_touch", "box_props"}) {
        auto w = widget(name);
        if (!w) continue;
        const float slide = std::max(kMenuSlide, winHeight + w->getContentSize().height);
        // The target is relative to the current position, so calls must alternate between up and
        // down and let a slide finish first; two ups in a row would add up.
        w->runAction(plat::MoveTo::create(kMenuSlideSeconds,
                                          {w->getPositionX(), w->getPositionY() + (up ? slide : -slide)}));
    }
}

void handlePanelData(const plat::Value& event) {
    const std::string type = event.get("type").toString();
    const std::string raw = event.get("data").toString();
    if (type == "weiZhiAnDian") {
        // Text that does not parse is passed on as an empty value.
        dark_hall_list::updateAndianBoss(plat::Value::fromJson(raw).value_or(plat::Value()));
    } else if (type == "hideWeiZhiAnDian") {
        dark_hall_list::hide();
    } else if (type == "showhongbao") {
        showHongbao(raw);
    }
}

void init_ui(const plat::WidgetPtr& root) {
    // Cleared before any check, so without a root or after a failed bind root() is null and
    // update() does nothing.
    view() = View{};
    dark_hall_list::reset(nullptr);
    if (!root) return;
    auto bound = bindScreen(root, "UIRightBottom");
    if (!bound) return;
    View& v = view();
    v.root = root;
    v.widgets = *bound;
    dark_hall_list::reset(root);
    const plat::Size win = plat::Director::instance().getWinSize();
    root->setAnchorPoint({1, 0});
    root->setPosition(win.width, 0);
    // Needs the widgets stored above, since it finds its buttons through widget().
    initBtn();
    if (auto bag = widget("btn_main_bag")) {
        bag->setTouchEnabled(true);
        UIRedPoint::addUIPoint(bag, [](plat::Widget*, UIRedPoint::TouchType) {
            NetClient->dispatchEvent(EVENT_OPEN_PANEL, {{"str", plat::Value("menu_bag")}});
        });
    }
    EventProxy proxy(NetClient, root);
    proxy.addEventListener(EVENT_PUSH_PANEL_DATA, handlePanelData);
    proxy.addEventListener(EVENT_SWITCH_UI_MODE, handleSwitchUIMode);
    startCornerFrames();
    if (auto corner = widget("youxiajiao")) {
        corner->setTouchEnabled(true);
        corner->addClickEventListener([](plat::Widget*) { onCornerTap(); });
    }
    UISkillModel::init(widget("skill_touch"));
    UIPropModel::init(widget("box_props"));
    UIBasicFunc::init(widget("box_basic_func"));
    UIBottomTipManager::init(root);
    UINewsManager::init(widget("tipsList"));
    // The centre-bottom menu row lifts the wheel and the item bar out of its way.
    UICenterBottom::skillPosHook() = [](bool menuLayout) { set_Skill_Pos(menuLayout); };
}

void update() {
    if (!root()) return;
    UIPropModel::update();
}

plat::WidgetPtr root() { return std::dynamic_pointer_cast<plat::Widget>(view().root.lock()); }

// The names that widget() looks up in this module are listed here, so a renamed widget has to
// change in both places.
void registerScreens(ScreenRegistry& screens) {
    std::vector<WidgetNeed> widgets = needs({"box_basic_func", "skill_touch", "box_props", "tipsList", "img_bottom2",
                                             "box_skills", "liehuo_zhuri", "selectroleList", "imageFigthState"});
    for (const char* button : {"btn_main_bag", "youxiajiao", "btn_jing", "btn_huan", "btn_main_attack",
                               "btn_control_props", "main_autofight", "mainui_anotherbtns_selectrole"})
        widgets.push_back({button, "Button"});
    for (int i = 1; i <= 8; ++i) {
        widgets.push_back({"box_skill" + std::to_string(i), ""});
        widgets.push_back({"btn_skill" + std::to_string(i), "Button"});
        widgets.push_back({"img_skill" + std::to_string(i), "ImageView"});
    }
    // The count matches UIPropModel::kButtons.
    for (int i = 1; i <= 4; ++i) widgets.push_back({"btn_props" + std::to_string(i), "Button"});
    // The main-menu row's own widgets, looked up by its module inside box_basic_func.
    for (const char* name : {"btn_control_func", "img_control_func", "btn_main_avatar", "btn_main_skill",
                             "btn_main_equip", "btn_main_furnace", "btn_main_wing", "btn_main_puzzle",
                             "btn_main_achieve", "btn_main_social", "btn_main_rank", "btn_main_system",
                             "box_sub_menu", "img_sub_menu_bg", "img_sub_menu_inner"})
        widgets.push_back({name, ""});
    screens.add({"UIRightBottom", ScreenKind::Hud, "RBPart", widgets, nullptr});
    screens.add({"anDianTip", ScreenKind::Hud, "anDianTip",
                 needs({"imgTitleBg", "labLink", "imgBg", "btnShou", "listBoss"}), nullptr});
}

}  // namespace app::UIRightBottom
