#include "platform/sdl/stand_ins.h"

#include <algorithm>

#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/sdl/draw_images.h"
#include "platform/ui/button.h"
#include "platform/ui/check_box.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/image_view.h"
#include "platform/ui/label.h"
#include "platform/ui/loading_bar.h"
#include "platform/ui/stand_in_names.h"
#include "platform/ui/text.h"

namespace plat::sdl {

namespace {

// The laid-out size is kept by the widget but not published; a member pointer taken
// through a derived class reads it without changing the widget's interface.
struct SizeAccess : Widget {
    static Size Widget::*customSize() { return &SizeAccess::mCustomSize; }
};

const Color4B kEditFrame{200, 200, 210, 255};
// A red dot's size.
const Size kDotSize{14, 14};
const Color4B kEditFill{20, 20, 28, 160};

std::string labelOf(const Node& n, const std::string& image) {
    const std::string& name = n.getName();
    if (name.empty()) return image;
    if (image.empty()) return name;
    return name + " (" + image + ")";
}

// The stand-in of a widget's missing image over `box`, quiet or outlined as the renderer says.
void drawWidgetStandIn(Renderer& r, const Node& n, const DrawState& st, Rect box, const std::string& image) {
    if (r.outlineNames()) return r.drawStandIn(st, box, labelOf(n, image));
    r.drawQuietStandIn(st, box, standInLook(n, st, box), standInLabel(n, image));
}

void drawButton(Renderer& r, Node& n, const DrawState& st, const std::function<void()>& inner) {
    auto& b = static_cast<Button&>(n);
    const ImageRef& img = b.getCurrentRenderer()->getImage();
    // A button with no image at all but a title is a text button: its title is its look.
    bool bare = img.empty() && b.getTitleText().empty();
    if (standInsShown() && (imageMissing(img) || bare)) {
        Size title = b.getTitleRenderer()->getContentSize();
        Size fallback{std::max(80.0f, title.width + 16), std::max(40.0f, title.height + 8)};
        drawWidgetStandIn(r, n, st, standInBox(n, laidOutSize(b), fallback), img.name);
    }
    inner();
}

// An image without a laid-out size that names what it shows (an item icon) labels the
// small cell it sits in. The parts of an item cell keep to the cell, or a row of cells
// would overlap: its centred images fill it, its corner badges take a quarter of it.
Size namedFallback(const Node& n, const std::string& image) {
    const Node* p = n.getParent();
    const bool inCell = p && std::string_view(p->kindName()) == "ItemCell";
    if (!p || (!inCell && standInLabel(n, image).empty())) return {80, 40};
    Size c = p->getContentSize();
    if (c.width <= 0 || c.height <= 0 || c.width > 240 || c.height > 240) return {80, 40};
    const bool badge = inCell && !(n.getAnchorPoint() == Vec2{0.5f, 0.5f});
    return badge ? Size{c.width / 4, c.height / 4} : c;
}

// An item cell's image showing the empty frame "null" (no icon, no silhouette) shows nothing.
bool emptyCellPart(const Node& n, const std::string& image) {
    const Node* p = n.getParent();
    return image == "null" && p && std::string_view(p->kindName()) == "ItemCell";
}

void drawImageView(Renderer& r, Node& n, const DrawState& st, const std::function<void()>& inner) {
    auto& v = static_cast<ImageView&>(n);
    const bool dot = n.getProp(kStandInDot).truthy();
    if (standInsShown() && imageMissing(v.getImage()) && !emptyCellPart(n, v.getImage().name))
        drawWidgetStandIn(r, n, st,
                          dot ? standInBox(n, kDotSize, kDotSize)
                              : standInBox(n, laidOutSize(v), namedFallback(n, v.getImage().name)),
                          v.getImage().name);
    inner();
}

void drawCheckBox(Renderer& r, Node& n, const DrawState& st, const std::function<void()>& inner) {
    auto& c = static_cast<CheckBox&>(n);
    const ImageRef& bg = c.getBackgroundRenderer()->getImage();
    if (standInsShown() && (imageMissing(bg) || bg.empty())) {
        Rect box = standInBox(n, laidOutSize(c), {32, 32});
        drawWidgetStandIn(r, n, st, box, bg.name);
        // The tick as a filled middle, so the state shows without its image.
        if (c.isSelected() && !c.getTickRenderer()->getImage().frame) {
            float inset = std::min(box.size.width, box.size.height) / 4;
            fillRect(r, st, Rect(box.minX() + inset, box.minY() + inset, box.size.width - 2 * inset,
                                 box.size.height - 2 * inset),
                     r.outlineNames() ? Color4B{255, 0, 255, 200} : Color4B{170, 200, 240, 230});
        }
    }
    inner();
}

// An edit box without its background still needs a frame: it is where one types.
void drawEditBox(Renderer& r, Node& n, const DrawState& st, const std::function<void()>& inner) {
    auto& e = static_cast<EditBox&>(n);
    const ImageRef& bg = e.getBackground()->getImage();
    if (standInsShown() && !bg.frame) {
        Size s = e.getContentSize();
        Rect box(0, 0, std::max(s.width, 40.0f), std::max(s.height, 24.0f));
        Color4B frame = kEditFrame;
        if (e.isEditing()) frame = {255, 255, 255, 255};
        r.drawStandIn(st, box, "", frame, kEditFill);
    }
    inner();
}

}  // namespace

bool standInsShown() { return log::debugLevel() > 0; }

namespace {
// An image that other parts sit on (a dialog's card, a panel's body): its art is opaque,
// so the world behind does not show through what it holds.
bool carriesParts(const Node& n) {
    if (n.getProp(kStandInBody).truthy()) return true;
    if (!dynamic_cast<const ImageView*>(&n)) return false;
    for (const auto& c : n.getChildren())
        if (c->isVisible() && !isWidgetImagePart(*c)) return true;
    return false;
}
}  // namespace

StandInLook standInLook(const Node& n, const DrawState& st, Rect local) {
    if (n.getProp(kStandInPaper).truthy()) return StandInLook::Paper;
    // A nine-slice image draws by its renderer part: the widget above says what it is.
    const Node* owner = isWidgetImagePart(n) ? n.getParent() : &n;
    if (owner->getProp(kStandInGlow).truthy()) return StandInLook::Effect;
    if (owner->getProp(kStandInDim).truthy()) return StandInLook::Dim;
    if (owner->getProp(kStandInDot).truthy()) return StandInLook::Dot;
    if (dynamic_cast<const Button*>(&n)) return StandInLook::Face;
    const Node* p = n.getParent();
    if (!p) return carriesParts(n) ? StandInLook::Backdrop : StandInLook::Plain;
    Size ps = p->getContentSize();
    Rect inParent = n.nodeToParentTransform().applyRect(local);
    constexpr float kCover = 0.9f;
    if (ps.width <= 0 || ps.height <= 0 || inParent.size.width < ps.width * kCover ||
        inParent.size.height < ps.height * kCover)
        return carriesParts(n) ? StandInLook::Backdrop : StandInLook::Plain;
    Size screen = Director::instance().getVisibleSize();
    Rect onScreen = st.world.applyRect(local);
    bool wholeScreen = onScreen.size.width >= screen.width * 0.95f && onScreen.size.height >= screen.height * 0.95f;
    return wholeScreen ? StandInLook::Dim : StandInLook::Backdrop;
}

namespace {
// A caption of its own among the button's children (a tab's title label): the stand-in
// then says nothing, so the caption is not written over its name.
bool holdsCaption(const Node& n) {
    for (const auto& c : n.getChildren()) {
        if (!c->isVisible()) continue;
        if (auto* t = dynamic_cast<const Text*>(c.get()); t && !t->getString().empty()) return true;
        if (auto* l = dynamic_cast<const Label*>(c.get()); l && !l->getString().empty()) return true;
    }
    return false;
}
// A picture of words laid on the button that says them without its art.
bool wordPictureOn(const Node& c, const Rect& box) {
    const Value& words = c.getProp("standInLabel");
    return dynamic_cast<const ImageView*>(&c) && c.isVisible() && words.isString() && !words.asString().empty() &&
           box.contains(c.getPosition());
}

// A label of the same parent written over the button (a price on a buy button), or a word
// picture laid on it, is its caption too.
bool captionedFromBeside(const Node& n) {
    const Node* p = n.getParent();
    if (!p) return false;
    Size s = n.getContentSize();
    Rect box = n.nodeToParentTransform().applyRect(Rect(0, 0, s.width, s.height));
    for (const auto& c : p->getChildren()) {
        if (wordPictureOn(*c, box)) return true;
        auto* t = dynamic_cast<const Text*>(c.get());
        if (!t || !t->isVisible() || t->getString().empty()) continue;
        Size ts = t->getContentSize();
        if (box.intersects(t->nodeToParentTransform().applyRect(Rect(0, 0, ts.width, ts.height)))) return true;
    }
    return false;
}
}  // namespace

std::string standInLabel(const Node& n, const std::string& image) {
    const Value& own = n.getProp("standInLabel");
    if (own.isString() && !own.asString().empty()) return own.asString();
    if (std::string named = standInName(image); !named.empty()) return named;
    if (auto* b = dynamic_cast<const Button*>(&n);
        b && b->getTitleText().empty() && !holdsCaption(n) && !captionedFromBeside(n))
        return n.getName();
    return {};
}

Size laidOutSize(const Widget& w) { return w.*SizeAccess::customSize(); }

Rect standInBox(const Node& n, Size wanted, Size fallback) {
    Size s = wanted.width > 0 && wanted.height > 0 ? wanted : fallback;
    Size c = n.getContentSize();
    Vec2 a = n.getAnchorPoint();
    // Art of size s would put the anchor point where a box of c puts it now.
    return Rect(a.x * (c.width - s.width), a.y * (c.height - s.height), s.width, s.height);
}

bool isWidgetImagePart(const Node& n) {
    Node* p = n.getParent();
    if (!p) return false;
    auto is = [&](const auto& part) { return part.get() == &n; };
    if (auto* b = dynamic_cast<Button*>(p))
        return is(b->getRendererNormal()) || is(b->getRendererClicked()) || is(b->getRendererDisabled());
    if (auto* v = dynamic_cast<ImageView*>(p)) return is(v->getRenderer());
    if (auto* c = dynamic_cast<CheckBox*>(p)) return is(c->getBackgroundRenderer()) || is(c->getTickRenderer());
    if (auto* e = dynamic_cast<EditBox*>(p)) return is(e->getBackground());
    if (auto* l = dynamic_cast<LoadingBar*>(p)) return is(l->getRenderer());
    return false;
}

void registerStandIns(Renderer& r) {
    r.registerWrapper("Button", drawButton);
    r.registerWrapper("ImageView", drawImageView);
    r.registerWrapper("CheckBox", drawCheckBox);
    r.registerWrapper("EditBox", drawEditBox);
}

}  // namespace plat::sdl
