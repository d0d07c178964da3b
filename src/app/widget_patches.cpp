/*
 * Wraps toolkit widget calls so that a missing widget, image or value leaves the screen as it was.
 * Most helpers hand back the widget they were given, so calls can be chained. The image loaders
 * share one path: name check, existence check, then the toolkit's own load. Clicks get their sound
 * from one observer set on the widget class, and red points are drawn through a replaceable
 * function held in a static.
 */
#include "src/app/widget_patches.h"

#include "platform/core/file_utils.h"

#include "platform/core/log.h"
#include "platform/ui/sprite_frame_cache.h"
#include "platform/ui/stand_in_names.h"
#include "platform/ui/texture_cache.h"
#include "src/app/play_audio.h"

namespace app {

namespace {
// The name is the only link to the dot: drawing, showing and hiding all find it by this child
// name.
constexpr const char* kRedPoint = "redPoint";

// The red dot as the red-dot system draws it, for widgets marked before it exists.
void drawPlainRedPoint(const plat::WidgetPtr& widget) {
    // A widget that already has a dot is left alone, so a repeated call does not stack a second
    // one.
    if (widget->findByName(kRedPoint)) return;
    auto dot = plat::ImageView::create("tip_show", plat::TextureResType::PLIST);
    plat::Size s = widget->getContentSize();
    // Measured from the widget's size: 100 by 60 puts the dot at (30, 38), 20 left of the right
    // edge and 8 above the middle.
    dot->setPosition(s.width / 2 - 20, s.height / 2 + 8);
    dot->setName(kRedPoint);
    dot->setProp(plat::kStandInDot, plat::Value(true));
    widget->addChild(dot);
}

// Common path of the single-image loaders. The widget comes back whether or not the picture
// changed; null means only that there was no widget. `load` runs before the return, so the
// callers' lambdas may capture their arguments by reference.
template <class W, class Load>
W* loadIfExists(W* widget, const std::string& texture, plat::TextureResType restype, Load load) {
    if (!widget) return nullptr;
    // Names from data and the server: a name that is not plain keeps the picture too.
    if (!plat::acceptOutsideFileName(texture, "picture")) return widget;
    // Checked after the name test, so a refused name never reaches the cache or file lookup.
    if (!imageExists(texture, restype)) {
        plat::log::debug(std::string(restype == plat::TextureResType::PLIST ? "sprite frame" : "image file") +
                         " not found, picture kept: " + texture);
        return widget;
    }
    load(widget);
    return widget;
}
}  // namespace

// The locked pointer keeps the node alive while its name is copied out.
std::string getName(const plat::NodeRef& node) {
    auto n = node.lock();
    return n ? n->getName() : "";
}

void installWidgetPatches() {
    plat::Widget::setClickObserver([](plat::Widget& sender) {
        // PlayAudio is read at click time, so the observer may be installed before it is set;
        // clicks until then are silent.
        if (!PlayAudio || !dynamic_cast<plat::Button*>(&sender)) return;
        bool close = sender.getName() == "panel_close";
        PlayAudio->play(std::string(close ? "sound/btnclose.mp3" : "sound/click.mp3"), 1);
    });
}

plat::Widget* addClickEventListener(plat::Widget* widget, plat::Widget::ClickCallback callback) {
    if (!widget) return nullptr;
    installWidgetPatches();  // the sound comes from the click observer
    // An empty listener still makes the widget click, so the sound plays.
    widget->addClickEventListener(callback ? std::move(callback) : [](plat::Widget*) {});
    return widget;
}

// Returns the very reference it was given, so the result must not be kept longer than the caller's
// pointer.
const plat::WidgetPtr& addClickEventListener(const plat::WidgetPtr& widget, plat::Widget::ClickCallback callback) {
    addClickEventListener(widget.get(), std::move(callback));
    return widget;
}

// A widget parent searches with its own lookup, any other node with findByName. There, a match
// that is not a widget also answers null, but without the error report that a dead parent gets.
plat::WidgetPtr getWidgetByName(const plat::NodeRef& parent, const std::string& name) {
    auto node = parent.lock();
    if (!node) {
        plat::log::reportError("parent widget is null", "getWidgetByName:" + name);
        return nullptr;
    }
    if (auto* w = dynamic_cast<plat::Widget*>(node.get())) return w->getWidgetByName(name);
    return std::dynamic_pointer_cast<plat::Widget>(node->findByName(name));
}

// Assigning through the returned reference replaces the drawing for later calls; dots already
// drawn stay as they are.
std::function<void(const plat::WidgetPtr&)>& redPointAdder() {
    static std::function<void(const plat::WidgetPtr&)> adder = drawPlainRedPoint;
    return adder;
}

void setRedPointVisible(const plat::WidgetPtr& widget, bool vis) {
    if (!widget) return;
    if (vis) {
        // A replacement adder must add a direct child named "redPoint". Otherwise each show calls
        // it again and a hide finds nothing. An empty adder is skipped, and the child is looked up
        // afresh below because nothing may have been drawn.
        if (!widget->getChildByName(kRedPoint) && redPointAdder()) redPointAdder()(widget);
        if (auto dot = widget->getChildByName(kRedPoint)) dot->setVisible(true);
    } else if (auto dot = widget->getChildByName(kRedPoint)) {
        dot->setVisible(false);
    }
}

// Fallback for unusable arguments: it logs the node's name, or an empty one for null, and changes
// nothing.
plat::Node* setAnchorPoint(plat::Node* node) {
    plat::log::info("node setAnchorPoint params error " + (node ? node->getName() : std::string()));
    return node;
}

plat::Node* setAnchorPoint(plat::Node* node, plat::Vec2 point) {
    if (node) node->setAnchorPoint(point);
    return node;
}

plat::Node* setAnchorPoint(plat::Node* node, float x, float y) { return setAnchorPoint(node, plat::Vec2(x, y)); }

// The record form counts only while y is nil: {x = 0.5, y = 1} alone anchors at (0.5, 1). Numeric
// strings are not numbers here and end in the error line.
plat::Node* setAnchorPoint(plat::Node* node, const plat::Value& x, const plat::Value& y) {
    if (x.isNumber() && y.isNumber()) return setAnchorPoint(node, float(x.asNumber()), float(y.asNumber()));
    if (y.isNil() && x.isMap() && x["x"].isNumber() && x["y"].isNumber())
        return setAnchorPoint(node, float(x["x"].asNumber()), float(x["y"].asNumber()));
    return setAnchorPoint(node);
}

// Nil, booleans and tables leave the old text standing.
plat::Text* setString(plat::Text* text, const plat::Value& value) {
    if (text && (value.isNumber() || value.isString())) text->setString(value.toString());
    return text;
}

bool imageExists(const std::string& texture, plat::TextureResType restype) {
    if (texture.empty()) return false;
    // Frame names are answered by the frame cache alone and never fall through to the file lookup.
    if (restype == plat::TextureResType::PLIST) return plat::SpriteFrameCache::instance().isSpriteFrameExist(texture);
    auto& textures = plat::TextureCache::instance();
    // The cache is asked first, so the file lookup runs only for a texture not yet loaded.
    return textures.hasTexture(texture) || textures.resolve(texture).has_value();
}

plat::ImageView* loadTexture(plat::ImageView* image, const std::string& texture, plat::TextureResType restype) {
    return loadIfExists(image, texture, restype, [&](plat::ImageView* w) { w->loadTexture(texture, restype); });
}

plat::Button* loadTextureNormal(plat::Button* button, const std::string& texture, plat::TextureResType restype) {
    return loadIfExists(button, texture, restype, [&](plat::Button* w) { w->loadTextureNormal(texture, restype); });
}

plat::Button* loadTexturePressed(plat::Button* button, const std::string& texture, plat::TextureResType restype) {
    return loadIfExists(button, texture, restype, [&](plat::Button* w) { w->loadTexturePressed(texture, restype); });
}

plat::Button* loadTextureDisabled(plat::Button* button, const std::string& texture, plat::TextureResType restype) {
    return loadIfExists(button, texture, restype, [&](plat::Button* w) { w->loadTextureDisabled(texture, restype); });
}

plat::Button* loadTextures(plat::Button* button, const std::string& normal, const std::string& selected,
                           const std::string& disabled, plat::TextureResType restype) {
    if (!button) return nullptr;
    // Each state is loaded on its own, so one missing image leaves the other two unaffected.
    // Skipping empty names here also spares a pointless "not found" line for each.
    if (!normal.empty()) loadTextureNormal(button, normal, restype);
    if (!selected.empty()) loadTexturePressed(button, selected, restype);
    if (!disabled.empty()) loadTextureDisabled(button, disabled, restype);
    return button;
}

}  // namespace app
