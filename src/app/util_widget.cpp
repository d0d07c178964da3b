/*
 * Builds and adjusts widgets from parameter structs, in which an absent optional mostly means that
 * the toolkit's own default stays. The edit box helpers are layered: newCustomEditBox calls
 * createEditBox, which swaps in its own listener and calls addEditBoxTo, which fills in the
 * parameters for newEditBox. Helpers that take a weak node reference lock it first and do nothing,
 * or return an empty result, once the node is gone. Background image loads keep only such a
 * reference until the file arrives.
 */
#include "src/app/util_widget.h"

#include "platform/core/director.h"

#include "platform/core/actions.h"
#include "platform/core/native_alert.h"
#include "platform/native/anim_manager.h"
#include "platform/native/cache_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/stand_in_names.h"
#include "src/app/game.h"
#include "src/config.h"

namespace app::util {

using plat::EditBox;

// createEditBox compares against these exact strings, so a renamed event has to change there too.
std::string editEventName(EditBox::EventType type) {
    switch (type) {
        case EditBox::EventType::BEGAN: return "began";
        case EditBox::EventType::CHANGED: return "changed";
        case EditBox::EventType::ENDED: return "ended";
        case EditBox::EventType::RETURN: return "return";
    }
    // Reached only by a value outside the four enumerators.
    return "";
}

namespace {

void setListener(EditBox& box, EditBoxListener listener) {
    // With no listener, no handler is registered, so the lambda below can call it unchecked.
    if (!listener) return;
    box.registerScriptEditBoxHandler(
        [listener = std::move(listener)](EditBox::EventType t, EditBox* b) { listener(editEventName(t), b); });
}

}  // namespace

plat::EditBoxPtr newEditBox(const EditBoxParams& p) {
    plat::EditBoxPtr box;
    // "#null" becomes the sprite frame "null" from a sheet, while "box.png" is loaded as a file of
    // that name.
    if (!p.image.empty() && p.image[0] == '#')
        box = EditBox::create(p.size, p.image.substr(1), plat::TextureResType::PLIST);
    else
        box = EditBox::create(p.size, p.image, plat::TextureResType::LOCAL);
    box->setName(p.name);
    box->setFontName(config::FONT_NAME);
    if (p.fontSize) box->setFontSize(*p.fontSize);
    if (p.color) box->setFontColor(*p.color);
    box->setPlaceHolder(p.placeHolder);
    if (p.placeHolderColor) box->setPlaceholderFontColor(*p.placeHolderColor);
    if (p.maxlen) box->setMaxLength(*p.maxlen);
    box->setInputMode(p.inputMode);
    box->setAnchorPoint(p.anchor);
    if (p.position) box->setPosition(*p.position);
    // Registered last, so the setters above run before the listener is in place.
    setListener(*box, p.listener);
    return box;
}

plat::EditBoxPtr addEditBoxTo(const AttachedEditBoxParams& p) {
    if (!p.parent) return nullptr;
    EditBoxParams e;
    e.image = "#null";
    // The size is taken once, so the parent needs its final size before this call.
    e.size = p.parent->getContentSize();
    e.name = "numInput";
    e.color = Game::getColor(p.color);
    e.listener = p.listener;
    e.placeHolder = p.placeHolder;
    e.fontSize = p.fontSize;
    e.anchor = plat::Vec2(0, 0);
    e.position = plat::Vec2(0, 0);
    e.inputMode = p.inputMode;
    auto box = newEditBox(e);
    p.parent->addChild(box);
    box->setText("");
    return box;
}

// Replaces any `listener` in the parameters with its own; callers get the text through
// `endCallFunc` alone.
plat::EditBoxPtr createEditBox(const AttachedEditBoxParams& p) {
    AttachedEditBoxParams own = p;
    auto end = p.endCallFunc;
    // Captures just the end callback. Capturing the whole parameter struct would hold the parent,
    // which holds the box, in a cycle.
    own.listener = [end](const std::string& event, EditBox* box) {
        if (event == "began") {
            box->setText("");
        } else if (event == "return") {
            // Copied before the box is emptied, since the callback still needs the text. An empty
            // entry ends here without a callback.
            std::string text = box->getText();
            if (text.empty()) return;
            box->setText("");
            if (end) end(text);
        }
    };
    return addEditBoxTo(own);
}

// The label is only emptied here; writing the entered text into it is left to `endCallFunc`.
plat::EditBoxPtr newCustomEditBox(const AttachedEditBoxParams& p) {
    if (!p.parent || !p.bindLabel) return nullptr;
    p.bindLabel->setString("");
    return createEditBox(p);
}

plat::EditBoxPtr newTextField(const TextFieldParams& p) {
    auto box = EditBox::create(p.size);
    box->setFontName(config::FONT_NAME);
    box->setFontSize(p.fontsize);
    box->setPlaceHolder(p.place);
    if (p.maxlen) box->setMaxLength(*p.maxlen);
    box->setInputMode(EditBox::InputMode::SINGLE_LINE);
    if (p.anchor) box->setAnchorPoint(*p.anchor);
    box->setPosition(p.position);
    box->setTouchEnabled(true);
    setListener(*box, p.listener);
    return box;
}

std::shared_ptr<plat::Text> newUILabel(const LabelParams& p) {
    auto label = plat::Text::create(p.text, p.font.value_or(config::FONT_NAME), p.fontSize);
    label->setTextColor(plat::Color4B(p.color.r, p.color.g, p.color.b, 255));
    if (p.contentSize) {
        // Sizing to the text is switched off before the fixed size is applied, so the label keeps
        // the given box whatever its text.
        label->ignoreContentAdaptWithSize(false);
        label->setTextAreaSize(*p.contentSize);
        label->setContentSize(*p.contentSize);
    }
    if (p.anchor) label->setAnchorPoint(*p.anchor);
    if (p.position) label->setPosition(*p.position);
    if (!p.mName.empty()) label->setName(p.mName);
    if (p.opacity) label->setOpacity(*p.opacity);
    // A colour or a strength alone draws no outline.
    if (p.outlineColor && p.outlineStrength) label->enableOutline(*p.outlineColor, *p.outlineStrength);
    return label;
}

void showAlert(const std::string& title, const std::string& message, std::vector<std::string> buttons,
               std::function<void(int)> listener, const plat::NodePtr& owner) {
    plat::NativeAlert::instance().show(
        title, message, std::move(buttons),
        [listener = std::move(listener)](int index) {
            // Calling an empty std::function would throw, so an alert without a listener is
            // checked here.
            if (listener) listener(index);
        },
        owner);
}

std::optional<plat::Vec2> getWidgetCenterPos(const plat::NodeRef& widget) {
    auto w = widget.lock();
    if (!w) return std::nullopt;
    plat::Size s = w->getContentSize();
    // Starts from the content rectangle, so the anchor does not matter: a 200 x 80 widget gives
    // the local point (100, 40).
    return w->convertToWorldSpace(plat::Vec2(s.width / 2, s.height / 2));
}

// The result has three states. Used directly as a condition, the optional only tells that the node
// exists; the hit itself has to be read from its value.
std::optional<bool> hitTest(const plat::NodeRef& node, plat::Vec2 world) {
    auto n = node.lock();
    if (!n) return std::nullopt;
    // Scroll and table views answer their view size here; their inner container
    // carries the scrolled extent.
    plat::Size s = n->getContentSize();
    plat::Vec2 local = n->convertToNodeSpace(world);
    // All four edges count as inside: for a size of 100 x 40 the local point (100, 40) hits and
    // (101, 40) does not.
    return local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height;
}

std::optional<bool> hitTest(const plat::NodeRef& node, const plat::Widget& sender) {
    return hitTest(node, sender.getTouchEndPosition());
}

plat::NodePtr getChildFromNode(const plat::NodePtr& root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    // Each child's whole subtree is searched before its next sibling, so with duplicate names a
    // deep match under the first child wins over the second child itself.
    for (const auto& child : root->getChildren())
        if (auto found = getChildFromNode(child, name)) return found;
    return nullptr;
}

void btnSetEnable(plat::Widget* button, bool enabled) {
    if (!button) return;
    button->setTouchEnabled(enabled);
    button->setBright(enabled);
}

namespace {

// Shows a file that has just loaded on whichever image widget asked for it.
void showFile(plat::Node& w, const std::string& file) {
    // Other node types are left as they are.
    if (auto* image = dynamic_cast<plat::ImageView*>(&w)) image->loadTexture(file);
    else if (auto* button = dynamic_cast<plat::Button*>(&w)) button->loadTextureNormal(file);
    else if (auto* sprite = dynamic_cast<plat::Sprite*>(&w)) sprite->setTexture(file);
}

}  // namespace

bool asyncload(const plat::NodePtr& parent, const std::string& widgetName, const std::string& file,
               bool touchEnabled) {
    // Widgets and plain nodes have different lookup calls, hence the cast. A null parent ends as a
    // null target and returns false.
    auto holder = std::dynamic_pointer_cast<plat::Widget>(parent);
    plat::NodePtr target = holder ? plat::NodePtr(holder->getWidgetByName(widgetName))
                                  : (parent ? parent->findByName(widgetName) : nullptr);
    if (!target) return false;
    // Takes effect at once, not when the picture arrives. The flag defaults to false, so a caller
    // that omits it switches the widget's touch off.
    if (auto* w = dynamic_cast<plat::Widget*>(target.get())) w->setTouchEnabled(touchEnabled);
    // Weak, so a pending load does not keep a removed widget alive.
    plat::NodeRef ref = target;
    // A missing file is named on the widget all the same, as a load at once would: the
    // widget then draws the missing picture's stand-in instead of leaving a hole.
    bool started = plat::CacheManager::instance().asyncLoadAndListener(
        file,
        [ref](const std::string& path, const plat::TexturePtr&) {
            if (auto w = ref.lock()) showFile(*w, path);
        },
        false, ref);
    if (!started) showFile(*target, file);
    return started;
}

plat::NodePtr addHaloToButton(const plat::NodeRef& button, const std::string& frame, std::optional<plat::Vec2> pos,
                              float width, float height) {
    auto b = button.lock();
    if (!b) return nullptr;
    auto halo = b->getChildByName(kHaloName);
    // An existing halo is reused as it is: a new frame, position or size has no effect until
    // removeHaloFromButton has run.
    if (!halo) {
        auto image = plat::ImageView::create(frame, plat::TextureResType::PLIST);
        image->setName(kHaloName);
        image->setProp(plat::kStandInGlow, plat::Value(true));
        plat::Size s = b->getContentSize();
        image->setPosition(s.width / 2, s.height / 2);
        if (pos) image->setPosition(*pos);
        if (width > 0 || height > 0) {
            image->setScale9Enabled(true);
            image->setContentSize(plat::Size(width, height));
        }
        b->addChild(image);
        halo = image;
    }
    // Stopping first keeps repeated calls from stacking pulses on one halo. One pulse lasts a
    // second, half fading out and half fading in.
    halo->stopAllActions();
    halo->runAction(plat::RepeatForever::create(
        plat::Sequence::create(plat::FadeOut::create(0.5f), plat::FadeIn::create(0.5f))));
    return halo;
}

void removeHaloFromButton(const plat::NodeRef& button) {
    if (auto b = button.lock()) b->removeChildByName(kHaloName);
}

plat::SpritePtr addEffect(const plat::NodePtr& parent, const std::string& name, int /*group*/, int effectId,
                          std::optional<EffectPos> pos, std::optional<plat::Vec2> anchor, bool keepBlend) {
    // The name guards against duplicates, so repeated calls leave one effect. Null can therefore
    // mean that the effect is already there.
    if (!parent || name.empty() || parent->getChildByName(name)) return nullptr;
    auto sprite = std::make_shared<plat::Sprite>();
    sprite->setName(name);
    if (auto anim = plat::AnimManager::instance().getPlistAnimate(config::EFFECT, effectId, 4, 3))
        sprite->runAction(plat::RepeatForever::create(anim));
    else  // the drawer shows a stand-in of the effect instead of nothing
        sprite->setProp("missingEffect", plat::Value(plat::AnimManager::sheetName(config::EFFECT, effectId)));
    if (!keepBlend) sprite->setBlendAdditive(true);
    plat::Size ps = parent->getContentSize();
    sprite->setPosition(ps.width / 2, ps.height / 2);
    // Each coordinate overrides the centre on its own: only x = 10 on a 200 x 100 parent gives
    // (10, 50).
    if (pos && pos->x) sprite->setPositionX(*pos->x);
    if (pos && pos->y) sprite->setPositionY(*pos->y);
    sprite->setAnchorPoint(anchor.value_or(plat::Vec2(0.5f, 0.5f)));
    parent->addChild(sprite);
    return sprite;
}

std::shared_ptr<plat::DrawNode> addUnderLine(const plat::NodePtr& label, plat::Color4B color, float lineWidth,
                                             float y) {
    if (!label) return nullptr;
    auto line = plat::DrawNode::create();
    // The segment takes half the thickness, so a lineWidth of 2 passes 1. The length is measured
    // now and does not follow later text changes.
    line->drawSegment(plat::Vec2(1, y), plat::Vec2(label->getContentSize().width, y), lineWidth / 2, color);
    label->addChild(line);
    return line;
}

void updateNamePos(const plat::NodeRef& nameSprite) {
    auto plate = nameSprite.lock();
    if (!plate) return;
    auto vip = plate->getChildByName("mVipSprite");
    if (!vip) return;
    auto name = plate->getChildByName("mNameLabel");
    float nameWidth = name ? name->getContentSize().width : 0;
    // With a name 100 wide and a mark 30 wide this gives -65: centred there, the mark spans -80 to
    // -50 and touches the left edge of a name centred on 0. Without a name label the width counts
    // as 0.
    vip->setPositionX(-0.5f * (nameWidth + vip->getContentSize().width));
}

// The layer comes back without a parent and invisible; the caller adds it and shows it when
// needed.
plat::WidgetPtr newScreenLayer(const std::string& name, std::function<void()> onTap) {
    plat::Size screen = plat::Director::instance().getWinSize();
    auto layer = plat::Widget::create();
    layer->setName(name);
    layer->setContentSize(screen);
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setPosition({screen.width / 2, screen.height / 2});
    layer->setTouchEnabled(true);
    layer->setSwallowTouches(true);
    layer->setVisible(false);
    layer->addClickEventListener([tap = std::move(onTap)](plat::Widget*) {
        if (tap) tap();
    });
    return layer;
}

}  // namespace app::util
