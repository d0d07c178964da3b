/*
 * Wires two dialogs whose callbacks outlive initView and share state through shared pointers: the
 * declaration text in one, a flag for a received position in the other. The callbacks hold widgets
 * weakly and a TipsInstance without its view, so they don't keep their dialog alive. Requests
 * leave through friendRequest; answers return as a bus event or through the route in trackReplies.
 * Both hooks start empty, and until they are installed nothing is sent or routed.
 */
#include "src/app/tips/social/enemy_dialogs.h"

#include <cmath>
#include <memory>

#include "platform/core/actions.h"
#include "platform/core/system_util.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/tips/tips_dialog_parts.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/util_text.h"
#include "src/app/util_widget.h"

namespace app {

using tips_parts::find;

namespace {

std::string utf8Chars(const std::string& text, int n) {
    return std::string(plat::SystemUtil::utf8Prefix(text, size_t(n)));
}

constexpr float kFont = 18, kLineSpace = 5, kEditHeight = 28;
constexpr char kColour[] = "#fdf5ea";

// A null widget is skipped, so callers can pass the result of find without checking it.
void onTap(const plat::WidgetPtr& w, std::function<void()> fn) {
    if (!w) return;
    w->setTouchEnabled(true);
    UIRedPoint::addUIPoint(w, [fn = std::move(fn)](plat::Widget*, UIRedPoint::TouchType) { fn(); });
}

// Accepts 12.0 as 12 and gives nothing for 12.5, NaN, infinity or a magnitude above 1e9. The bound
// also keeps the cast below defined, since a double outside the range of long long can't be
// converted.
std::optional<long long> wholeNumber(const plat::Value& v) {
    if (!v.isNumber() || !std::isfinite(v.asNumber()) || std::fabs(v.asNumber()) > 1e9) return std::nullopt;
    const double d = v.asNumber();
    if (d != std::trunc(d)) return std::nullopt;
    return static_cast<long long>(d);
}

void friendRequest(const FriendScriptFields& fields) {
    if (auto& send = TipsRevenge::friendScript()) send(fields);
}

}  // namespace

// The static is built on first use and returned by reference, so the installer and the dialogs
// work on the same object.
std::function<void(const FriendScriptFields&)>& TipsRevenge::friendScript() {
    static std::function<void(const FriendScriptFields&)> send;
    return send;
}

std::function<void(const plat::NodePtr&, std::function<void(const plat::Value&)>)>& TipsEnemyTrack::trackReplies() {
    static std::function<void(const plat::NodePtr&, std::function<void(const plat::Value&)>)> route;
    return route;
}

// The text is cut before it is escaped, so the limit counts the characters of the declaration and
// no escape sequence is split.
std::string TipsRevenge::shownMarkup(const std::string& declaration) {
    return std::string("<font color=") + kColour + ">" + util::escapeMarkup(utf8Chars(declaration, kMaxChars)) +
           "</font>";
}

void TipsRevenge::initView(TipsInstance& instance, const plat::Value&) {
    if (!instance.xmlTips) return;
    auto area = find<plat::Widget>(instance, "img_input_bg");
    if (!area) return;
    const plat::Size size = area->getContentSize();
    // The single copy of the text: the edit box and the server's push write it, the label and
    // btn_sure read it.
    auto declaration = std::make_shared<std::string>();
    UIRichLabelParams p;
    p.size = {size.width, 0};
    p.space = kLineSpace;
    p.name = "richRevenge";
    auto rich = UIRichLabel::create(p);
    rich->setAnchorPoint({0, 1});
    rich->setPosition(0, size.height);
    rich->setLocalZOrder(1);
    area->addChild(rich);
    util::EditBoxParams e;
    e.name = "editboxFind";
    e.image = "picicon/null.png";
    e.size = {size.width, kEditHeight};
    e.fontSize = kFont;
    e.maxlen = kMaxChars;
    e.anchor = {0, 1};
    e.position = plat::Vec2(0, size.height);
    // Weak, because the callbacks below are stored within the same widget tree, one of them in an
    // action on the label itself.
    std::weak_ptr<UIRichLabel> weakRich = rich;
    auto show = [declaration, weakRich] {
        if (auto r = weakRich.lock()) {
            r->setRichLabel(shownMarkup(*declaration), plat::Value("label"), kFont);
            r->setVisible(true);
        }
    };
    e.listener = [declaration, show](const std::string& event, plat::EditBox* box) {
        // Other events leave the declaration unchanged, so btn_sure sends the text last committed
        // by "return" or received from the server.
        if (event != "return" || !box) return;
        *declaration = box->getText();
        show();
        // The label now shows the text at the same place, so the box is emptied to avoid drawing
        // it twice.
        box->setText("");
    };
    auto box = util::newEditBox(e);
    // The area's tap opens the box instead, because it has to load the current declaration first.
    box->setTouchEnabled(false);
    area->addChild(box);
    std::weak_ptr<plat::EditBox> weakBox = box;
    onTap(area, [declaration, weakBox, weakRich] {
        auto b = weakBox.lock();
        auto r = weakRich.lock();
        if (!b || !r) return;
        b->setText(*declaration);
        // The label goes about 0.017 seconds after the tap; show() makes it visible again when the
        // edit returns.
        r->runAction(plat::Sequence::create({plat::DelayTime::create(kHideDelay), plat::CallFunc::create([weakRich] {
            if (auto label = weakRich.lock()) label->setVisible(false);
        })}));
        b->openKeyboard();
    });
    auto received = [declaration, show](const plat::Value& ev) {
        // A push without a string leaves the current text alone. A longer one is cut before it is
        // stored, as btn_sure sends the stored text back unchanged.
        if (!ev["str"].isString()) return;
        *declaration = utf8Chars(ev["str"].asString(), kMaxChars);
        show();
    };
    if (AppBus) EventProxy(AppBus, instance.xmlTips).addEventListener(EVENT_REVENGE_CHANGE, received);
    if (auto layer = find<plat::Widget>(instance, "layerbg")) {
        layer->setTouchEnabled(true);
        layer->setSwallowTouches(true);
    }
    TipsInstance self{instance.str, nullptr, instance.request};
    onTap(find<plat::Widget>(instance, "btn_sure"), [self, declaration] {
        friendRequest({{"actionid", "revengeChange"}, {"str", *declaration}});
        closeOwnTips(self);
    });
    onTap(find<plat::Widget>(instance, "btn_close"), [self] { closeOwnTips(self); });
    // Sent last, when the listener for the answer is already in place.
    friendRequest({{"actionid", "getRevenge"}});
}

// x 120 and y 45 give "120,45".
std::optional<std::string> TipsEnemyTrack::positionText(const plat::Value& push) {
    auto x = wholeNumber(push["x"]), y = wholeNumber(push["y"]);
    if (!x || !y) return std::nullopt;
    return std::to_string(*x) + "," + std::to_string(*y);
}

void TipsEnemyTrack::initView(TipsInstance& instance, const plat::Value& request) {
    if (!instance.xmlTips) return;
    const std::string enemy = request["enemyName"].isString() ? request["enemyName"].asString() : "";
    // Turns true with the first push that has whole coordinates and a map name. Until then btn_go
    // does nothing, and the dialog stays open.
    auto known = std::make_shared<bool>(false);
    auto label = [&](const char* name) { return find<plat::Text>(instance, name); };
    // Blanked at once, so that no text from the layout passes for a position before a push
    // arrives.
    if (auto l = label("lblmap")) l->setString("");
    if (auto l = label("lblposition")) l->setString("");
    std::weak_ptr<plat::Text> map = label("lblmap"), position = label("lblposition");
    if (auto& route = trackReplies())
        route(instance.xmlTips, [known, map, position](const plat::Value& data) {
            auto text = positionText(data);
            if (!text || !data["map"].isString()) return;
            *known = true;
            if (auto l = map.lock()) l->setString(data["map"].asString());
            if (auto l = position.lock()) l->setString(*text);
        });
    TipsInstance self{instance.str, nullptr, instance.request};
    onTap(find<plat::Widget>(instance, "btn_track"), [self, enemy] {
        if (!NetClient) return;
        // With 199 the track request is not sent: the server gets the showChongzhi message and the
        // dialog closes. With 200 or more the request goes out and the dialog stays open to show
        // the answer.
        if (NetClient->mCharacter.mVCoin < kPrice) {
            NetClient->PushLuaTable("server.showChongzhi", "check");
            closeOwnTips(self);
            return;
        }
        friendRequest({{"actionid", "enemyTrack"}, {"enemyName", enemy}});
    });
    onTap(find<plat::Widget>(instance, "btn_go"), [self, enemy, known] {
        if (!*known) return;
        friendRequest({{"actionid", "gotoEnemy"}, {"enemyName", enemy}});
        closeOwnTips(self);
    });
    onTap(find<plat::Widget>(instance, "btn_close"), [self] { closeOwnTips(self); });
}

}  // namespace app
