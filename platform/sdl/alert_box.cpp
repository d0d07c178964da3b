/*
 * Keeps the alert on screen in step with the pending one by comparing its id, the running scene
 * and the life of the box, and rebuilds the nodes when one of them differs. update() decides,
 * takeDown() removes the old nodes and build() lays out new ones. The nodes are held weakly here,
 * so a scene that goes away takes its box with it. A tap goes through the button's listener to
 * NativeAlert, and the box stays up until a later update() finds the pending alert changed.
 */
#include "platform/sdl/alert_box.h"

#include <algorithm>
#include <string>

#include "platform/core/director.h"
#include "platform/core/native_alert.h"
#include "platform/ui/label.h"
#include "platform/ui/layout.h"

namespace plat::sdl {

namespace {

constexpr float kBoxWidth = 640;
constexpr float kPadding = 32;
constexpr float kTitleGap = 20;
constexpr float kMessageGap = 36;
constexpr float kButtonHeight = 72;
constexpr float kButtonGap = 24;
constexpr float kTitleSize = 32;
constexpr float kTextSize = 28;
const Color3B kBoxColour{246, 246, 246};
const Color3B kButtonColour{222, 226, 232};
const Color4B kTitleColour{20, 20, 20, 255};
const Color4B kMessageColour{50, 50, 50, 255};
const Color4B kButtonTextColour{20, 90, 200, 255};

// Shade, box and buttons are all made here, so a tap on the box beside a button is swallowed as
// well.
std::shared_ptr<Layout> solidPanel(const std::string& name, Color3B colour, uint8_t opacity, Size size) {
    auto panel = Layout::create();
    panel->setName(name);
    panel->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    panel->setBackGroundColor(colour);
    panel->setBackGroundColorOpacity(opacity);
    panel->setContentSize(size);
    // Modal: nothing under the alert takes a touch while it is up.
    panel->setTouchEnabled(true);
    panel->setSwallowTouches(true);
    return panel;
}

std::shared_ptr<Label> textLine(const std::string& name, const std::string& text, float size, Color4B colour,
                                float width) {
    auto label = Label::create(text, "", size);
    label->setName(name);
    // Anchored at the bottom left corner, so the positions worked out below are left and bottom
    // edges.
    label->setAnchorPoint({0, 0});
    label->setTextColor(colour);
    label->setMaxLineWidth(width);
    label->setHorizontalAlignment(TextHAlignment::CENTER);
    return label;
}

// Centres a text of the box horizontally with its bottom at `y`.
void placeCentred(Label& label, float width, float y) {
    label.setPosition({(width - label.getContentSize().width) / 2, y});
}

// Answers the alert `id` with `index` only while it is still the pending one: a second
// tap before the box is taken down must not answer the next alert.
void answerIfPending(int id, int index) {
    auto& alerts = NativeAlert::instance();
    if (alerts.pending() && alerts.pending()->id == id) alerts.answer(index);
}

}  // namespace

void AlertBox::update() {
    const auto* alert = NativeAlert::instance().pending();
    auto scene = Director::instance().getRunningScene();
    if (!alert || !scene) {
        takeDown();
        return;
    }
    // The box follows a scene change, since the alert outlives the scene that asked.
    if (alert->id == mShownId && mScene.lock() == scene && !mBox.expired()) return;
    // Also clears a box left in the former scene; with nothing up it has no effect.
    takeDown();
    build(*scene, alert->id);
    mScene = scene;
}

// The pending alert is dereferenced without a test, so update() calls this only after finding one.
void AlertBox::build(Node& scene, int alertId) {
    const auto& alert = *NativeAlert::instance().pending();
    auto& director = Director::instance();
    Vec2 origin = director.getVisibleOrigin();
    Size visible = director.getVisibleSize();

    auto shade = solidPanel("NativeAlertShade", {0, 0, 0}, 140, visible);
    shade->setPosition(origin);
    scene.addChild(shade, kZOrder);

    const float inner = kBoxWidth - 2 * kPadding;
    auto title = alert.title.empty() ? nullptr
                                     : textLine("NativeAlertTitle", alert.title, kTitleSize, kTitleColour, inner);
    auto message = textLine("NativeAlertMessage", alert.message, kTextSize, kMessageColour, inner);
    // The texts are made before the box because their wrapped heights decide its height. With a
    // message 34 high and a title 40 high the box is 32 + 72 + 36 + 34 + 60 + 32 = 266; without a
    // title the gap goes too.
    const float titleHeight = title ? title->getContentSize().height + kTitleGap : 0;
    const float height =
        kPadding + kButtonHeight + kMessageGap + message->getContentSize().height + titleHeight + kPadding;

    auto box = solidPanel("NativeAlert", kBoxColour, 255, {kBoxWidth, height});
    // The readability check and the scripts' checks take the box as the screen on top.
    box->setProp("screen", Value("NativeAlert"));
    box->setPosition({origin.x + (visible.width - kBoxWidth) / 2, origin.y + (visible.height - height) / 2});
    scene.addChild(box, kZOrder);

    const int count = static_cast<int>(alert.buttons.size());
    // Two buttons share the inner 576 units as (576 - 24) / 2 = 276 each, at x 32 and 332, so the
    // second ends at 608, one padding from the edge. The max keeps an alert without buttons from
    // dividing by zero.
    const float buttonWidth = (inner - kButtonGap * float(count - 1)) / float(std::max(count, 1));
    for (int i = 0; i < count; ++i) {
        auto button = solidPanel("NativeAlertButton" + std::to_string(i + 1), kButtonColour, 255,
                                 {buttonWidth, kButtonHeight});
        button->setPosition({kPadding + float(i) * (buttonWidth + kButtonGap), kPadding});
        auto caption = textLine("NativeAlertButtonText", alert.buttons[size_t(i)], kTextSize, kButtonTextColour,
                                buttonWidth - 8);
        caption->setPosition({(buttonWidth - caption->getContentSize().width) / 2,
                              (kButtonHeight - caption->getContentSize().height) / 2});
        button->addChild(caption);
        // Button indices count from 1. The alert's id is captured by value, so a late tap is
        // checked against whichever alert is pending then.
        button->addClickEventListener([alertId, i](Widget*) { answerIfPending(alertId, i + 1); });
        box->addChild(button);
    }
    // Texts stack upwards from the buttons: the message starts at 140, and in the example above
    // the title starts at 194 and ends at 234, one padding below the top.
    float y = kPadding + kButtonHeight + kMessageGap;
    placeCentred(*message, kBoxWidth, y);
    box->addChild(message);
    if (title) {
        placeCentred(*title, kBoxWidth, y + message->getContentSize().height + kTitleGap);
        box->addChild(title);
    }
    mShade = shade;
    mBox = box;
    mShownId = alertId;
}

void AlertBox::takeDown() {
    // The nodes may already have gone with their scene, hence the lock.
    if (auto box = mBox.lock()) box->removeFromParent();
    if (auto shade = mShade.lock()) shade->removeFromParent();
    mBox.reset();
    mShade.reset();
    mShownId = 0;
}

}  // namespace plat::sdl
