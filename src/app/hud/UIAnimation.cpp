/*
 * Keeps a queue, a clip window and the label on show as properties of the anchor, with no state of
 * its own. onMessage queues a notice and starts showNext only when no label is up. showNext leaves
 * the entry at the head of the queue, builds its label and runs the moves, whose last step calls
 * finish. finish drops the label and that head entry, then calls showNext again or hides the
 * anchor. The entry at index 0 is therefore the one on show for as long as kShown is set.
 */
#include "src/app/hud/UIAnimation.h"

#include <cctype>
#include <cmath>

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/ui/layout.h"
#include "src/app/ui/UIRichLabel.h"

namespace app::UIAnimation {

namespace {

constexpr const char kQueue[] = "msgTable";
constexpr const char kWindow[] = "mLayout";
constexpr const char kShown[] = "lastMsg";
constexpr const char kDir[] = "animDir";
constexpr const char kColour[] = "animColor";

// Fast at first, slowing towards the end: 1 - 2^(-10 t).
class EaseExponentialOut : public plat::ActionEase {
public:
    explicit EaseExponentialOut(plat::FiniteActionPtr inner) : ActionEase(std::move(inner)) {}
    static std::shared_ptr<EaseExponentialOut> create(plat::FiniteActionPtr inner) {
        return std::make_shared<EaseExponentialOut>(std::move(inner));
    }
    plat::ActionPtr clone() const override { return create(mInner->cloneFinite()); }

protected:
    // Halfway through, the move is already at 1 - 2^-5, about 97 percent. The formula gives only
    // 1023/1024 at t = 1, so the end is pinned to 1 to land exactly on the target.
    float ease(float t) const override { return t >= 1 ? 1.f : 1.f - std::pow(2.f, -10.f * t); }
};

// Creates the list on first use. Callers change the returned list in place and never store it
// back, so they rely on it being the very list kept on the anchor.
plat::Value queueOf(plat::Node& anchor) {
    if (!anchor.getProp(kQueue).isList()) anchor.setProp(kQueue, plat::Value::list());
    return anchor.getProp(kQueue);
}

// Accepts exactly '#' and six hex digits, such as "#ff8800". The text is pasted into a font tag,
// so anything else must be refused here. The cast matters because isxdigit is undefined for
// negative char values.
bool validColour(const plat::Value& v) {
    if (!v.isString() || v.asString().size() != 7 || v.asString()[0] != '#') return false;
    for (size_t i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(v.asString()[i]))) return false;
    return true;
}

// Made once per anchor and then reused. Its size is the anchor's at that first call; a later
// resize of the anchor is not followed.
plat::WidgetPtr windowOf(plat::Node& anchor) {
    if (auto w = std::dynamic_pointer_cast<plat::Widget>(anchor.getProp(kWindow).asNode())) return w;
    auto window = plat::Layout::create();
    window->setName("mLayout");
    window->setClippingEnabled(true);
    window->setContentSize(anchor.getContentSize());
    window->setAnchorPoint({0, 0});
    window->setPosition(0, 0);
    anchor.addChild(window);
    anchor.setProp(kWindow, plat::Value(plat::NodePtr(window)));
    return window;
}

void showNext(plat::Node& anchor);

// Holds the anchor weakly, as it may be gone when the moves end. kShown is cleared before the
// queue advances, because showNext sets it again for the next label.
void finish(const plat::NodeRef& anchorRef) {
    auto anchor = anchorRef.lock();
    if (!anchor) return;
    if (auto label = anchor->getProp(kShown).asNode()) label->removeFromParent();
    anchor->eraseProp(kShown);
    plat::Value q = queueOf(*anchor);
    if (q.size() > 0) q.asList().erase(q.asList().begin());
    if (q.size() > 0) showNext(*anchor);
    else anchor->setVisible(false);
}

plat::FiniteActionPtr movesFor(bool marquee, plat::Node& label, plat::Size window, float w, float h) {
    const float W = window.width, H = window.height;
    if (marquee) {
        // Half the whole path at kMarqueeSpeed. With a window 400 wide and a label of 200, the
        // centre runs from 500 to 200 to -100, which is two legs of 300 pixels and 3 seconds each.
        const float leg = (W + w) / (2 * kMarqueeSpeed);
        label.setPosition(W + w / 2, H / 2);
        return plat::Sequence::create(plat::MoveTo::create(leg, {W / 2, H / 2}), plat::MoveTo::create(leg, {-w / 2, H / 2}));
    }
    // The slide enters from just below the window, holds centred in it, and leaves
    // upwards out of it: the text reads whole while it holds.
    label.setPosition(W / 2, -h / 2);
    // Positions are of the label's centre. With H = 40 and h = 24 it goes from -12 to 20 and on to
    // 52, taking 1 + 3 + 1 seconds.
    return plat::Sequence::create(EaseExponentialOut::create(plat::MoveTo::create(1, {W / 2, H / 2})),
                                  plat::DelayTime::create(3),
                                  EaseExponentialOut::create(plat::MoveTo::create(1, {W / 2, H + h / 2})));
}

void showNext(plat::Node& anchor) {
    plat::Value q = queueOf(anchor);
    if (q.size() == 0) return;
    // Read without removing it; finish erases it once the moves are over, which is why queued()
    // counts the notice on show.
    const plat::Value entry = q[size_t{0}];
    auto window = windowOf(anchor);
    UIRichLabelParams p;
    p.ignoreSize = true;
    p.space = 2;
    p.anchor = {0.5f, 0.5f};
    auto label = UIRichLabel::create(p);
    std::string text = entry["msg"].toString();
    const plat::Value& colour = anchor.getProp(kColour);
    if (validColour(colour)) text = "<font color=" + colour.asString() + " >" + text + "</font>";
    const plat::Size size = label->setRichLabel(text, plat::Value("alert"), 22.f);
    label->setAnchorPoint({0.5f, 0.5f});
    window->addChild(label);
    const plat::Value onClick = entry["onClick"];
    // Only a notice with a callback takes touches.
    if (onClick.isCallback()) {
        label->setTouchEnabled(true);
        label->addClickEventListener([onClick](plat::Widget*) { onClick.call({}); });
    }
    anchor.setProp(kShown, plat::Value(plat::NodePtr(label)));
    const bool marquee = anchor.getProp(kDir).toString() == "h";
    plat::NodeRef anchorRef = anchor.self();
    label->runAction(plat::Sequence::create(movesFor(marquee, *label, window->getContentSize(), size.width, size.height),
                                            plat::CallFunc::create([anchorRef] { finish(anchorRef); })));
}

void enqueue(plat::Node& anchor, const plat::Value& param) {
    plat::Value q = queueOf(anchor);
    plat::ValueList& list = q.asList();
    // Never the one on show: it stays first until it has left.
    const size_t firstWaiting = anchor.getProp(kShown).asNode() ? 1 : 0;
    // With 20 entries and one on show, index 1 is erased and the new entry goes to the back, so
    // the size stays 20. The second test keeps the erase inside the list.
    if (list.size() >= kMaxQueued && list.size() > firstWaiting) {
        list.erase(list.begin() + static_cast<long>(firstWaiting));
        plat::log::info("notices: an anchor's queue is full; the oldest waiting notice is dropped");
    }
    plat::ValueMap e{{"msg", param["msg"]}};
    if (param["onClick"].isCallback()) e["onClick"] = param["onClick"];
    list.push_back(plat::Value(std::move(e)));
}

}  // namespace

void onMessage(const plat::Value& param) {
    auto anchor = param["parent"].asNode();
    if (!anchor) return;
    anchor->setVisible(true);
    // A msg that is neither text nor number queues nothing; with an empty queue the anchor is
    // hidden again below.
    if (param["msg"].isString() || param["msg"].isNumber()) enqueue(*anchor, param);
    windowOf(*anchor);
    if (anchor->getProp(kShown).asNode()) return;
    if (queueOf(*anchor).size() == 0) {
        anchor->setVisible(false);
        return;
    }
    // Set only when a run starts from idle. Notices that join while a label is up are shown with
    // the direction and colour of that run.
    anchor->setProp(kDir, param["dir"].isString() && param["dir"].asString() == "h" ? "h" : "v");
    anchor->setProp(kColour, param["htmlcolor"]);
    showNext(*anchor);
}

size_t queued(const plat::Node& anchor) {
    const plat::Value& q = anchor.getProp(kQueue);
    return q.isList() ? q.size() : 0;
}

plat::NodePtr shownLabel(const plat::Node& anchor) { return anchor.getProp(kShown).asNode(); }

}  // namespace app::UIAnimation
