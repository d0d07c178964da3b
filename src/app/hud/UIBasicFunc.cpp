/*
 * Runs the function row from one static View of weak references that init fills. Whether the row
 * is open is stored on the control button as "showProps"; setRowVisible writes it and isRowOpen
 * reads it, so without that button the row counts as closed. Taps on row buttons either send
 * EVENT_OPEN_PANEL or go to showSubMenu, which rebuilds the shared sub-menu only when the type
 * changes. The closing timer is an action on the control button. NetClient is used unchecked, so
 * it must exist before init.
 */
#include "src/app/hud/UIBasicFunc.h"

#include <string>
#include <vector>

#include "platform/core/actions.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/config.h"

namespace app::UIBasicFunc {

namespace {

constexpr float kCellWidth = 90, kCellHeight = 90, kSeparatorWidth = 3, kSideMargin = 5;
constexpr float kSubMenuZoom = -0.12f;
constexpr uint8_t kInnerOpacity = 168;
// The control button's x with the row open, open under PLATFORM_BANSHU, and closed, then the
// sub-menu's y.
constexpr float kOpenX = -220, kOpenReviewX = 53, kClosedX = 455, kSubMenuY = 90;

// The row's ten buttons in order, with what a tap opens ("" for a sub-menu).
struct RowButton {
    const char* name;
    const char* opens;
};
const std::vector<RowButton>& rowButtons() {
    // Static because the tap handlers keep references to these rows for as long as the buttons
    // live.
    static const std::vector<RowButton> rows = {
        {"btn_main_avatar", "main_avatar"},   {"btn_main_skill", "main_skill"},   {"btn_main_equip", ""},
        {"btn_main_furnace", "main_furnace"}, {"btn_main_wing", "btn_main_wing"}, {"btn_main_puzzle", "main_puzzle"},
        {"btn_main_achieve", "main_achieve"}, {"btn_main_social", ""},            {"btn_main_rank", "btn_main_rank"},
        {"btn_main_system", "menu_setting"},
    };
    return rows;
}

// What a sub-menu button opens.
const char* subMenuTarget(const std::string& name) {
    static const std::vector<RowButton> rows = {
        {"btn_main_forge", "main_forge"},     {"btn_main_official", "main_official"},
        {"btn_main_compose", "main_compose"}, {"btn_main_convert", "main_convert"},
        {"btn_main_furnace", "main_furnace"}, {"btn_main_friend", "main_friend"},
        {"btn_main_group", "main_group"},     {"btn_main_mail", "main_mail"},
        {"btn_main_consign", "main_consign"},
    };
    for (const auto& r : rows)
        if (name == r.name) return r.opens;
    return "";
}

// Any type other than "equip" gets the social buttons.
std::vector<std::string> subMenuButtons(const std::string& type) {
    if (type == "equip") {
        if (config::PLATFORM_BANSHU) return {"btn_main_forge", "btn_main_furnace", "btn_main_official"};
        return {"btn_main_forge", "btn_main_official", "btn_main_compose", "btn_main_convert"};
    }
    return {"btn_main_friend", "btn_main_group", "btn_main_mail", "btn_main_consign"};
}

struct View {
    plat::NodeRef box, subMenu, subBg, subInner, control;
    std::vector<plat::NodeRef> buttons;
};
View& view() {
    static View v;
    return v;
}

void openPanel(const std::string& name) { NetClient->dispatchEvent(EVENT_OPEN_PANEL, {{"str", plat::Value(name)}}); }

// Every touch the red-point helper passes on counts as a tap; its type is dropped.
void bindTap(const plat::WidgetPtr& w, std::function<void(plat::Widget*)> onTap) {
    w->setTouchEnabled(true);
    UIRedPoint::addUIPoint(w, [onTap = std::move(onTap)](plat::Widget* sender, UIRedPoint::TouchType) { onTap(sender); });
}

// Stopping the old action first restarts the countdown, so a tap 4 seconds in gives another full 5
// seconds. Without a control button there is no timer.
void startAutoClose() {
    auto control = view().control.lock();
    if (!control) return;
    control->stopAllActions();
    control->runAction(plat::Sequence::create(plat::DelayTime::create(kAutoCloseSeconds),
                                              plat::CallFunc::create([] { setRowVisible(false); })));
}

// 25 mails count as full, 24 do not.
bool mailboxFull() { return NetClient->mails.size() >= size_t(kMailFullCount); }

void onSubMenuButton(plat::Widget* sender) { openPanel(subMenuTarget(sender->getName())); }

// The parameter right is the cell's right edge, so the centre lies 45 to its left. The one name
// serves as picture, as node name, and as the key that subMenuTarget and setMailFull look up
// later.
plat::NodePtr makeSubButton(const std::string& name, float right) {
    auto b = plat::Button::create(name, name, "", plat::TextureResType::PLIST);
    b->setName(name);
    b->setPosition(right - kCellWidth / 2, kCellHeight / 2);
    b->setPressedActionEnabled(true);
    b->setZoomScale(kSubMenuZoom);
    bindTap(b, onSubMenuButton);
    return b;
}

void rebuildSubMenu(const plat::NodePtr& bg, const std::string& type) {
    // Recorded on the background so that showSubMenu can tell which buttons it holds.
    bg->setProp("subType", plat::Value(type));
    bg->removeAllChildren();
    const auto names = subMenuButtons(type);
    const float n = float(names.size());
    // Margins on both sides and a separator between cells but not after the last. Four buttons
    // give 10 + 4 * 93 - 3 = 379, three give 286; the inner picture is 15 narrower.
    const float width = 2 * kSideMargin + n * (kCellWidth + kSeparatorWidth) - kSeparatorWidth;
    bg->setContentSize({width, kCellHeight});
    if (auto inner = view().subInner.lock()) inner->setContentSize({width - 15, inner->getContentSize().height});
    for (size_t i = 1; i <= names.size(); ++i) {
        // Right edge of cell i, counted from 1. With four cells the edges are 95, 188, 281 and
        // 374, which leaves the margin of 5 before 379. The separator fills the 3 pixels after the
        // edge.
        const float right = kSideMargin + float(i) * (kCellWidth + kSeparatorWidth) - kSeparatorWidth;
        if (i < names.size()) {
            auto sep = plat::ImageView::create("img_sub_menu_separate", plat::TextureResType::PLIST);
            sep->setAnchorPoint({0, 0});
            sep->setPosition(right, 0);
            bg->addChild(sep);
        }
        bg->addChild(makeSubButton(names[i - 1], right));
    }
    // The mail button has just been made anew and has no mark, so it is set again here, after the
    // button is in the tree where setMailFull searches.
    if (type == "social") setMailFull(mailboxFull());
}

// The two sub-menu buttons are told by name before opens is read. A further row with an empty
// target would need its own branch here.
void onRowButton(plat::Widget* sender, const RowButton& row) {
    const std::string name = row.name;
    if (name == "btn_main_equip") showSubMenu("equip", sender->getPositionX());
    else if (name == "btn_main_social") showSubMenu("social", sender->getPositionX());
    else openPanel(row.opens);
}

void bindControl(const plat::NodePtr& box) {
    auto control = std::dynamic_pointer_cast<plat::Widget>(box->findByName("btn_control_func"));
    if (!control) return;
    view().control = control;
    control->setPressedActionEnabled(true);
    control->setProp("showProps", plat::Value(true));
    bindTap(control, [](plat::Widget*) {
        // The order matters: setRowVisible stops all actions on the control, so a timer started
        // before it would be cancelled at once.
        setRowVisible(!isRowOpen());
        if (isRowOpen()) startAutoClose();
    });
}

void findRowButtons(const plat::NodePtr& box) {
    for (const RowButton& row : rowButtons())
        if (auto w = box->findByName(row.name)) view().buttons.push_back(w);
}

void bindRowButtons(const plat::NodePtr& box) {
    for (const RowButton& row : rowButtons()) {
        auto w = std::dynamic_pointer_cast<plat::Widget>(box->findByName(row.name));
        if (!w) continue;
        w->setPressedActionEnabled(true);
        bindTap(w, [&row](plat::Widget* sender) { onRowButton(sender, row); });
    }
}

}  // namespace

// The view is emptied even for a null box, so later calls find nothing to act on. The buttons must
// be collected before setRowVisible(false), which hides just those in the view.
void init(const plat::NodePtr& box) {
    view() = View{};
    if (!box) return;
    view().box = box;
    auto subMenu = box->findByName("box_sub_menu");
    view().subMenu = subMenu;
    if (subMenu) {
        if (auto bg = std::dynamic_pointer_cast<plat::Widget>(subMenu->getChildByName("img_sub_menu_bg"))) {
            bg->setTouchEnabled(true);
            view().subBg = bg;
        }
        if (auto inner = subMenu->getChildByName("img_sub_menu_inner")) {
            inner->setOpacity(kInnerOpacity);
            view().subInner = inner;
        }
    }
    bindControl(box);
    findRowButtons(box);
    setRowVisible(false);
    bindRowButtons(box);
    if (subMenu) {
        EventProxy(NetClient, subMenu).addEventListener(EVENT_CHECK_MAIL_FULL, [](const plat::Value&) {
            setMailFull(mailboxFull());
        });
    }
}

bool isRowOpen() {
    auto control = view().control.lock();
    return control && control->getProp("showProps").truthy();
}

void setRowVisible(bool visible) {
    auto control = view().control.lock();
    // Cancels a pending automatic close, so that it cannot fire after the row has been closed and
    // opened again by hand.
    if (control) control->stopAllActions();
    for (const auto& ref : view().buttons)
        if (auto b = ref.lock()) b->setVisible(visible);
    auto subMenu = view().subMenu.lock();
    if (subMenu) subMenu->setVisible(visible);
    if (control) {
        control->setProp("showProps", plat::Value(visible));
        auto arrow = control->getChildByName("img_control_func");
        // This case has its own x and scale and leaves the arrow as it is; otherwise the arrow is
        // mirrored while the row is closed.
        if (visible && config::PLATFORM_BANSHU) {
            control->setPositionX(kOpenReviewX);
            control->setScale(1);
        } else {
            control->setPositionX(visible ? kOpenX : kClosedX);
            if (arrow) arrow->setScaleX(visible ? 1 : -1);
        }
        // The dot on the control shows only while the row is closed.
        if (auto dot = control->getChildByName("redPoint")) dot->setVisible(!visible);
    }
    if (subMenu) subMenu->setVisible(false);
    // The chat is told the opposite state: it hides while the row is open.
    NetClient->dispatchEvent(EVENT_CHAT_VISIBLE, {{"visible", plat::Value(!visible)}});
}

// Ignored while the row is closed. A tap on an open row restarts the closing timer, even when it
// only hides the sub-menu.
void showSubMenu(const std::string& type, float x) {
    if (!isRowOpen()) return;
    startAutoClose();
    auto subMenu = view().subMenu.lock();
    auto bg = view().subBg.lock();
    if (!subMenu || !bg) return;
    // A second tap on the same button closes its sub-menu.
    if (subMenu->getProp("subType").asString() == type && subMenu->isVisible()) {
        subMenu->setVisible(false);
        return;
    }
    // The right buttons are still there, for example after the row was closed and reopened, so
    // showing them is enough. Position and menu event stay those of the last rebuild.
    if (bg->getProp("subType").asString() == type) {
        subMenu->setVisible(true);
        return;
    }
    rebuildSubMenu(bg, type);
    subMenu->setPosition(x, kSubMenuY);
    subMenu->setVisible(true);
    subMenu->setProp("subType", plat::Value(type));
    // Type "social" gives "btn_main_social", the name of the row button itself.
    const std::string key = "btn_main_" + type;
    NetClient->dispatchEvent(EVENT_UPDATE_MENUDICT,
                             {{"menus", plat::Value(plat::ValueMap{{key, plat::Value(1)}})}, {"mName", plat::Value(key)}});
}

// The button exists only while the social sub-menu is the one built; otherwise this does nothing.
// The mark is made on the first full mailbox and later just shown or hidden, taking turns with the
// red dot.
void setMailFull(bool full) {
    auto subMenu = view().subMenu.lock();
    auto mail = subMenu ? subMenu->findByName("btn_main_mail") : nullptr;
    if (!mail) return;
    auto mark = mail->getChildByName("img_mail_full");
    if (full && !mark) {
        mark = plat::ImageView::create("img_bag_full", plat::TextureResType::PLIST);
        mark->setName("img_mail_full");
        mark->setPosition(52, 54);
        mail->addChild(mark, 1);
    }
    if (mark) mark->setVisible(full);
    if (auto dot = mail->getChildByName("redPoint")) dot->setVisible(!full);
}

}  // namespace app::UIBasicFunc
