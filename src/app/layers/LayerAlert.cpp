/*
 * Turns alert requests from the event bus into dialog boxes above the game scene.
 * handlePanelOnAlert picks a show function by the request's "panel" text; that function gets its
 * box from ensureBox, fills it, binds its buttons and sets what is visible. One shared State
 * remembers the layer through weak handles, so a box that went away with its scene is built again
 * at the next request. init has to run first: without a living root, requests and closes do
 * nothing. Closing hides the boxes but keeps them for reuse.
 */
#include "src/app/layers/LayerAlert.h"

#include <functional>
#include <map>
#include <optional>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/image_view.h"
#include "platform/ui/list_view.h"
#include "platform/ui/text.h"
#include "platform/ui/texture_cache.h"
#include "src/app/const.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/ui/screen_registry.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/config.h"

namespace app::LayerAlert {

namespace {

// Lets a repeated welcome request cancel the earlier timer by tag, so the two do not both fire.
constexpr int kGuideTimerTag = 0x4c41;  // the welcome box's guide timer

// The box kinds and their layouts; each is a declared dialog "LayerAlert.<kind>".
const std::map<std::string, const char*>& boxLayouts() {
    // The keys start with a capital, the form boxName produces. A new kind needs an entry here, a
    // row in registerScreens and a branch in handlePanelOnAlert.
    static const std::map<std::string, const char*> layouts = {
        {"Welcome", "AlertWelcome"},
        {"Editbox", "AlertEditbox"},
        {"Hint", "AlertHint"},
        {"Tips", "AlertTips"},
    };
    return layouts;
}

// The state only observes the alert tree (BoxRef): the tree, and the callbacks its
// buttons hold, belong to the scene it is in and go with it. A Box holds its root only
// while one request is handled.
struct Box {
    std::shared_ptr<plat::Widget> root;
    std::map<std::string, std::weak_ptr<plat::Node>> widgets;
    template <class T>
    std::shared_ptr<T> get(const std::string& name) const {
        // A name that was not bound gives null, so callers test the result before use.
        auto it = widgets.find(name);
        return it == widgets.end() ? nullptr : plat::widgetCast<T>(it->second.lock());
    }
};

// What State keeps between requests. An expired root is the sign that the box has to be built
// anew.
struct BoxRef {
    std::weak_ptr<plat::Widget> root;
    std::map<std::string, std::weak_ptr<plat::Node>> widgets;
};

// Replaced as a whole by init; the box map is keyed by the capitalised kind, such as "Tips".
struct State {
    std::weak_ptr<plat::Widget> root;
    std::weak_ptr<plat::ImageView> background;
    std::weak_ptr<plat::Widget> floater;
    std::map<std::string, BoxRef> boxes;
    // Made in code and not part of the layout's bound widgets, so it has its own handle. It is a
    // child of the Editbox root.
    std::weak_ptr<plat::EditBox> field;
};

State& state() {
    static State s;
    return s;
}

// Without a bus the event is dropped silently.
void dispatch(const std::string& name, plat::ValueMap fields) {
    if (AppBus) AppBus->dispatchEvent(name, std::move(fields));
}

// Serves both as the root's own position and as a point inside it, because the root is as large as
// the window.
plat::Vec2 screenCentre() {
    plat::Size s = plat::Director::instance().getWinSize();
    return {s.width / 2, s.height / 2};
}

// Null before init and again once the scene has released the layer, so the result is tested at
// each use.
plat::WidgetPtr layerRoot() { return state().root.lock(); }
plat::ImageViewPtr dimBackground() { return state().background.lock(); }

// Loads the box of `kind` on first use under `parent`, centred, taking touches so a tap
// on it does not reach the dim background.
std::optional<Box> ensureBox(const std::string& kind, const plat::WidgetPtr& parent) {
    if (!parent) return std::nullopt;
    auto& boxes = state().boxes;
    // A box that still exists is handed out as it stands, with the texts and sizes of its last
    // request. An entry whose root is gone is erased and the box loaded again.
    if (auto it = boxes.find(kind); it != boxes.end()) {
        if (auto root = it->second.root.lock()) return Box{root, it->second.widgets};
        boxes.erase(it);
    }
    // at() throws for a kind that is not in the table, so callers pass its exact keys.
    const char* layout = boxLayouts().at(kind);
    // The binding below refers to the row by its id, so the rows are declared here if nobody has
    // done it yet.
    if (!ScreenRegistry::instance().find("LayerAlert." + kind)) registerScreens(ScreenRegistry::instance());
    auto root = UILuaLoader::load(std::string("uilayout/") + layout + ".uif");
    auto widgets = bindScreen(root, "LayerAlert." + kind);
    // Nothing has been recorded at this point, so the next request tries the load again.
    if (!widgets) return std::nullopt;
    root->setName(layout);
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(parent == layerRoot() ? screenCentre() : plat::Vec2(parent->getContentSize().width / 2,
                                                                         parent->getContentSize().height / 2));
    root->setTouchEnabled(true);
    root->setSwallowTouches(true);
    parent->addChild(root);
    // Only weak handles are recorded; the parent took ownership in addChild.
    BoxRef ref{root, {}};
    for (auto& [name, node] : *widgets) ref.widgets[name] = node;
    boxes[kind] = ref;
    return Box{root, ref.widgets};
}

// Three of the boxes are children of the dim background, so box and background are switched
// together. The Tips box hangs on the layer root and does not use this.
void setShown(Box& box, bool visible) {
    box.root->setVisible(visible);
    if (auto bg = dimBackground()) bg->setVisible(visible);
}

// Who asked: the request's "owner" node, else the scene running when it was asked. A
// callback runs only while its owner exists, so a screen closed before the player
// answers is not called back.
std::weak_ptr<plat::Node> ownerOf(const plat::Value& req) {
    // The result is weak, so a handler that keeps it does not hold the asking screen in memory.
    if (req["owner"].isNodeRef()) return req["owner"].asNode();
    return plat::Director::instance().getRunningScene();
}

void runIfCallback(const plat::Value& fn, const std::weak_ptr<plat::Node>& owner, const plat::ValueList& args = {}) {
    // A request may leave its callback out; the button then does just the rest of its work.
    if (!fn.isCallback()) return;
    // An empty handle counts as expired too, so a request made with neither an owner nor a running
    // scene gets no callback.
    if (owner.expired()) {
        plat::log::debug("LayerAlert: the asking screen is gone; its callback is dropped");
        return;
    }
    fn.call(args);
}

// Any other type, nil included, reads as an empty text.
std::string textOf(const plat::Value& v) { return v.isString() || v.isNumber() ? v.toString() : std::string(); }

// A single text or number becomes one line and anything else but a list becomes none. List
// elements of other types are skipped and do not count towards the limit. With 25 texts, 20 are
// taken; the next one finds the limit reached, logs once and ends the loop.
std::vector<std::string> lines(const plat::Value& v) {
    std::vector<std::string> out;
    if (v.isList()) {
        for (const auto& e : v.asList()) {
            if (out.size() == kMaxLines) {
                plat::log::debug("LayerAlert: lines beyond " + std::to_string(kMaxLines) + " dropped");
                break;
            }
            if (e.isString() || e.isNumber()) out.push_back(e.toString());
        }
    } else if (v.isString() || v.isNumber()) {
        out.push_back(v.toString());
    }
    return out;
}

// One rich label per line, as wide as the list and 30 high; answers the total height.
float fillLines(plat::ListView& list, const std::vector<std::string>& texts, const std::string& before,
                const std::string& after, std::optional<float> size) {
    // The box is reused, so the lines of the previous request have to go first.
    list.removeAllItems();
    float total = 0;
    int n = 0;
    for (const auto& t : texts) {
        UIRichLabelParams p;
        p.size = {list.getContentSize().width, 30};
        p.space = 3;
        // Numbering starts again at each fill: hintMsg1, hintMsg2 and so on.
        p.name = "hintMsg" + std::to_string(++n);
        auto label = UIRichLabel::create(p);
        label->setRichLabel(before + t + after, plat::Value("LayerAlert"), size);
        list.pushBackCustomItem(label);
        // The margin is added after the last line as well: two labels 30 high with a margin of 5
        // give 70.
        total += label->getContentSize().height + list.getItemsMargin();
    }
    return total;
}

void showWelcome(const plat::Value& req) {
    auto box = ensureBox("Welcome", dimBackground());
    if (!box) return;
    // Copied for the button's handler, which runs long after the request has gone.
    plat::Value start = req["startCallBack"];
    auto owner = ownerOf(req);
    UIRedPoint::addUIPoint(box->get<plat::Widget>("btnStart"), [start, owner](plat::Widget*, UIRedPoint::TouchType) {
        // Runs while the box is still up, the reverse of the input box's order. The close that
        // follows hides every box, including one the callback raised before it returned.
        runIfCallback(start, owner);
        handleAlertClose();
    });
    if (auto bg = box->get<plat::ImageView>("welcome_bg")) {
        // The picture may arrive after the box is gone, so the load callback holds it weakly and
        // checks.
        std::weak_ptr<plat::ImageView> weak = bg;
        plat::TextureCache::instance().addImageAsync(
            "needload/img_welcome_bg.png",
            [weak](const plat::TexturePtr&) {
                if (auto image = weak.lock()) image->loadTexture("needload/img_welcome_bg.png");
            },
            bg);
    }
    setShown(*box, req["visible"].truthy());
    // Level 1 of the guide starts once the welcome has been up for 3 s.
    box->root->stopAllActionsByTag(kGuideTimerTag);
    // handleAlertClose stops all actions of the box, so closing it before the 3 s are over also
    // cancels the guide event.
    auto timer = plat::Sequence::create(plat::DelayTime::create(3.0f), plat::CallFunc::create([] {
        dispatch(EVENT_SHOW_GUIDE, {{"lv", 1}});
    }));
    // The tag has to sit on the sequence itself, as that is the action the next request looks for.
    timer->setTag(kGuideTimerTag);
    box->root->runAction(timer);
}

void showEditbox(const plat::Value& req) {
    auto box = ensureBox("Editbox", dimBackground());
    if (!box) return;
    auto field = state().field.lock();
    // True on first use and again after the box was rebuilt, since the old field went with the old
    // box.
    if (!field) {
        field = plat::EditBox::create({240, 32}, "picicon/img_dialogBg.png", plat::TextureResType::LOCAL);
        field->setName("editInput");
        field->setAnchorPoint({0, 0});
        field->setPosition(60, 120);
        field->setFontName(config::FONT_NAME);
        field->setFontColor(plat::Color3B(200, 200, 200));
        field->setInputMode(plat::EditBox::InputMode::SINGLE_LINE);
        field->setPlaceHolder(textOf(req["placehold"]));
        box->root->addChild(field, 1);
        state().field = field;
    }
    // The field outlives a request, so what was typed last time is cleared.
    field->setText("");
    auto confirm = box->get<plat::Button>("btnConfirm");
    auto cancel = box->get<plat::Button>("btnCancel");
    if (confirm) {
        // Only a text replaces the default title; a number or a missing field gives the default.
        confirm->setTitleText(req["confirmTitle"].isString() ? req["confirmTitle"].asString() : Const::str_titletext_confirm);
    }
    if (cancel) {
        cancel->setTitleText(req["cancelTitle"].isString() ? req["cancelTitle"].asString() : Const::str_titletext_cancel);
    }
    plat::Value onConfirm = req["confirmCallBack"], onCancel = req["cancelCallBack"];
    auto owner = ownerOf(req);
    // The handler sits on a button in the same tree as the field, so it holds the field weakly.
    std::weak_ptr<plat::EditBox> weakField = field;
    // These run after the alerts close, so an alert they raise stays up.
    UIRedPoint::addUIPoint(confirm, [onConfirm, owner, weakField](plat::Widget*, UIRedPoint::TouchType) {
        auto f = weakField.lock();
        // Read before the alerts close. If the field is gone, the callback still runs, with an
        // empty text.
        std::string text = f ? f->getText() : std::string();
        handleAlertClose();
        runIfCallback(onConfirm, owner, {plat::Value(text)});
    });
    UIRedPoint::addUIPoint(cancel, [onCancel, owner](plat::Widget*, UIRedPoint::TouchType) {
        handleAlertClose();
        runIfCallback(onCancel, owner);
    });
    bool visible = req["visible"].truthy();
    setShown(*box, visible);
    // A request that hides the box leaves the prompt as it was, and so does one without a text or
    // number.
    const plat::Value& prompt = req["lblConfirm"];
    if (visible && (prompt.isString() || prompt.isNumber())) {
        if (auto label = box->get<plat::Text>("lblConfirm")) label->setString(prompt.toString());
    }
}

void showHint(const plat::Value& req) {
    auto box = ensureBox("Hint", dimBackground());
    if (!box) return;
    auto button = box->get<plat::Button>("btnAlert");
    if (button)
        button->setTitleText(req["alertTitle"].isString() ? req["alertTitle"].asString() : Const::str_titletext_alert);
    plat::Value start = req["startCallBack"];
    auto owner = ownerOf(req);
    UIRedPoint::addUIPoint(button, [start, owner](plat::Widget*, UIRedPoint::TouchType) {
        runIfCallback(start, owner);
        handleAlertClose();
    });
    // A request without a title keeps the last one, as a missing text does everywhere here.
    const plat::Value& heading = req["lblAlert1"];
    if (auto title = box->get<plat::Text>("lblAlert1"); title && (heading.isString() || heading.isNumber()))
        title->setString(heading.toString());
    // Unlike the title, the list is refilled each time: a request without lblAlert2 yields no
    // lines and empties it.
    if (auto list = box->get<plat::ListView>("listAlert2")) fillLines(*list, lines(req["lblAlert2"]), "", "", {});
    setShown(*box, req["visible"].truthy());
}

void showTips(const plat::Value& req) {
    // The layer root is the parent here, not the dim background, so this box can be shown without
    // dimming the screen.
    auto box = ensureBox("Tips", layerRoot());
    if (!box) return;
    auto list = box->get<plat::ListView>("tipsList");
    auto frame = box->get<plat::Widget>("tipsInfoBg");
    if (list) {
        const plat::Value& info = req["infoTable"];
        float total = fillLines(*list, lines(info), "<font color=#f1e8d0>", "</font>", 16.0f);
        // Without infoTable the list is emptied but list and frame keep their last height.
        // Otherwise both follow the text: three lines of 30 without margin total 90, which makes
        // the list 100 and the frame 140 high.
        if (!info.isNil()) {
            list->setContentSize({list->getContentSize().width, total + 10});
            if (frame) frame->setContentSize({frame->getContentSize().width, total + 50});
        }
    }
    box->root->setVisible(req["visible"].truthy());
    // The background follows its own flag, so a request that leaves bgVisible out hides it.
    if (auto bg = dimBackground()) bg->setVisible(req["bgVisible"].truthy());
}

// Raises the first letter only: "tips" becomes "Tips", while "editBox" becomes "EditBox" and
// matches no box.
std::string boxName(const std::string& kind) {
    if (kind.empty()) return kind;
    std::string s = kind;
    // The cast matters because toupper is undefined for a negative char, which a non-ASCII byte
    // can be.
    s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

// Kept outside State, so the installed handler survives a new init.
std::function<void(plat::Node&, const plat::Value&)>& attrPlusHandler() {
    static std::function<void(plat::Node&, const plat::Value&)> h;
    return h;
}

}  // namespace

plat::WidgetPtr init() {
    State& s = state();
    // Forgets the boxes of an earlier layer, so none of them is reused under the new root.
    s = State{};
    plat::Size screen = plat::Director::instance().getWinSize();
    auto root = plat::Widget::create();
    root->setName("LayerAlert");
    root->setContentSize(screen);
    root->setAnchorPoint({0.5f, 0.5f});
    root->setPosition(screenCentre());

    auto background = plat::ImageView::create("bg_4", plat::TextureResType::PLIST);
    background->setName("alertBg");
    background->setScale9Enabled(true);
    background->setContentSize(screen);
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(screenCentre());
    background->setTouchEnabled(true);
    background->setVisible(false);
    // Reached by taps beside a box, since the boxes swallow the touches on themselves.
    background->addClickEventListener([](plat::Widget*) { handleAlertClose(); });
    root->addChild(background);

    auto floater = plat::Widget::create();
    floater->setName("alertFloater");
    // Added after the background, so the floaters lie above it.
    root->addChild(floater);

    if (AppBus) {
        EventProxy proxy(AppBus, root);
        proxy.addEventListener(EVENT_PANEL_ON_ALERT, [](const plat::Value& e) { handlePanelOnAlert(e); });
        proxy.addEventListener(EVENT_MAIN_ATTR_PLUS, [](const plat::Value& e) { handleAttrPlus(e); });
    }
    // These handles are weak: the caller has to keep the returned root, by adding it to the scene,
    // or the layer is gone at once.
    s.root = root;
    s.background = background;
    s.floater = floater;
    return root;
}

// State owns no widget, so there is nothing to release.
void exit() {}

void handlePanelOnAlert(const plat::Value& request) {
    if (!request.isMap() || !layerRoot()) return;
    const std::string kind = request["panel"].toString();
    const bool visible = request["visible"].truthy();
    // "all" only closes; asking for it with a true "visible" does nothing.
    if (kind == "all") {
        if (!visible) handleAlertClose();
        return;
    }
    // Ignored here: it opens no box and sends no notice to the screens.
    if (kind == "buy") return;
    const std::string name = boxName(kind);
    if (name == "Welcome") showWelcome(request);
    else if (name == "Editbox") showEditbox(request);
    else if (name == "Hint") showHint(request);
    else if (name == "Tips") showTips(request);
    // The alert's own dim background replaces the screens' translucent ones meanwhile.
    if (visible && kind != "tips") dispatch(EVENT_HANDLE_ALL_TRANSLUCENTBG, {{"visible", false}});
}

void handleAlertClose() {
    State& s = state();
    if (!layerRoot()) return;
    // Covers hidden boxes too, which is harmless, and leaves the entries in place for the next
    // request.
    for (auto& [kind, box] : s.boxes) {
        if (auto root = box.root.lock()) {
            root->setVisible(false);
            root->stopAllActions();
        }
    }
    if (auto bg = dimBackground()) bg->setVisible(false);
    // Sent even when no alert was up. LayerPanel answers by showing the dim background of its top
    // panel again.
    dispatch(EVENT_HANDLE_ALL_TRANSLUCENTBG, {{"visible", true}});
}

void handleAttrPlus(const plat::Value& event) {
    // The floaters themselves belong to the HUD notices, which install the handler.
    auto floater = state().floater.lock();
    // The event is dropped when no handler is installed or the layer is gone.
    if (attrPlusHandler() && floater) attrPlusHandler()(*floater, event);
}

void setAttrPlusHandler(std::function<void(plat::Node&, const plat::Value&)> handler) {
    // Replaces the previous handler; an empty function switches the floaters off.
    attrPlusHandler() = std::move(handler);
}

plat::WidgetPtr root() { return layerRoot(); }
plat::WidgetPtr background() { return dimBackground(); }
plat::WidgetPtr floaterLayer() { return state().floater.lock(); }

plat::WidgetPtr box(const std::string& kind) {
    // The kind is compared as stored, so "Tips" finds the box and "tips" does not.
    auto it = state().boxes.find(kind);
    return it == state().boxes.end() ? nullptr : it->second.root.lock();
}

void registerScreens(ScreenRegistry& screens) {
    // Built by init on first use; no factory of their own.
    screens.add({"LayerAlert.Welcome", ScreenKind::Dialog, "AlertWelcome", needs({"btnStart", "welcome_bg"}), nullptr});
    // The ids are "LayerAlert." plus the kind, the form in which ensureBox looks them up.
    screens.add({"LayerAlert.Editbox", ScreenKind::Dialog, "AlertEditbox",
                 needs({"btnConfirm", "btnCancel", "lblConfirm"}), nullptr});
    screens.add({"LayerAlert.Hint", ScreenKind::Dialog, "AlertHint", needs({"btnAlert", "lblAlert1", "listAlert2"}),
                 nullptr});
    screens.add({"LayerAlert.Tips", ScreenKind::Dialog, "AlertTips", needs({"tipsInfoBg", "tipsList"}), nullptr});
    // Has no prefix and no entry in boxLayouts, so no request to this layer opens it.
    screens.add({"AlertConfirm", ScreenKind::Dialog, "AlertConfirm",
                 needs({"img_confirm_bg", "lbl_confirm_title", "lbl_confirm_content", "list_confirm_content",
                        "btnConfirm", "btnCancel"}),
                 nullptr});
}

}  // namespace app::LayerAlert
