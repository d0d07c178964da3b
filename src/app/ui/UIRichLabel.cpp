/*
 * Turns a marked-up text into the elements of one rich-text child and sizes the label to the
 * result. setRichLabel remembers its input, has buildRichElements parse it, pushes the elements in
 * order and lets formatText lay them out; links and clickable pictures become nodes with a tap
 * listener. The tap handler and the item resolver are shared by all labels: the handler is looked
 * up at the tap, the resolver when a text is set. Content can be set only once richlabel exists,
 * which create and the clone copy see to.
 */
#include "src/app/ui/UIRichLabel.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/log.h"
#include "platform/ui/draw_nodes.h"
#include "platform/ui/image_view.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_frame_cache.h"
#include "platform/ui/text.h"
#include "src/app/number_text.h"
#include "src/app/util_richtext.h"
#include "src/config.h"
#include "src/app/ui/widget_clone.h"

namespace app {

namespace {

// A function-local static is built at its first use, so a handler can be set from start-up code
// whatever the order in which files are initialised.
UIRichLabel::LinkHandler& linkHandler() {
    static UIRichLabel::LinkHandler h;
    return h;
}

MarkupItemResolver& itemResolver() {
    static MarkupItemResolver r;
    return r;
}

plat::Color3B rgb(uint32_t c) { return plat::Color3B::fromRGB(c); }

// Keeps the low 24 bits, so 0xFF00FF00 becomes 0x00FF00. Nil, another kind of value or a text that
// is no integer gives white.
uint32_t readDefaultColor(const plat::Value& v) {
    if (v.isNumber()) return static_cast<uint32_t>(v.asInt64()) & 0xffffff;
    if (v.isString()) {
        if (auto n = numtext::readInteger(v.asString())) return static_cast<uint32_t>(*n) & 0xffffff;
    }
    return 0xffffff;
}

}  // namespace

void UIRichLabel::setLinkHandler(LinkHandler handler) { linkHandler() = std::move(handler); }
// Texts already laid out keep the names they were built with; a new resolver counts from the next
// setRichLabel.
void UIRichLabel::setItemResolver(MarkupItemResolver resolver) { itemResolver() = std::move(resolver); }

std::shared_ptr<UIRichLabel> UIRichLabel::create(const UIRichLabelParams& p) {
    auto label = std::make_shared<UIRichLabel>();
    label->richlabel = plat::RichText::create();
    label->richlabel->setAnchorPoint({0, 0});
    label->richlabel->setPosition(0, 0);
    label->richlabel->setVerticalSpace(p.space);
    label->setCascadeOpacityEnabled(true);
    label->richlabel->setCascadeOpacityEnabled(true);
    // Only the fixed-size branch sets a wrap width. The size given here holds until the first
    // setRichLabel, which replaces the label's size by the laid-out one.
    if (p.ignoreSize) {
        label->richlabel->ignoreContentAdaptWithSize(true);
    } else {
        label->richlabel->ignoreContentAdaptWithSize(false);
        label->richlabel->setWrapWidth(p.size.width);
        label->richlabel->setContentSize(p.size);
        label->setContentSize(p.size);
    }
    label->setAnchorPoint(p.anchor);
    // Five numbers or nothing: {300, -5, 0, 255, 2} gives the colour (255, 0, 0, 255) and the
    // width 2, which is not clamped.
    if (p.outline.size() == 5) {
        // Layout numbers: saturated into a colour byte and a width, never an undefined cast.
        auto c = [&](int i) { return static_cast<uint8_t>(std::clamp(plat::Value(p.outline[i]).asInt(), 0, 255)); };
        label->mOutline = {{plat::Color4B(c(0), c(1), c(2), c(3)), plat::Value(p.outline[4]).asInt()}};
    }
    label->mShadowColor = p.shadowColor;
    label->mShadowOffset = p.shadowOffset;
    if (!p.name.empty()) label->setName(p.name);
    label->addChild(label->richlabel);
    return label;
}

void UIRichLabel::setVerticalSpace(std::optional<float> space) {
    if (space) richlabel->setVerticalSpace(*space);
}

UIRichLabel& UIRichLabel::setColor3B(plat::Color3B color) {
    richlabel->setColor(color);
    return *this;
}

// Called for links only; plain text gets its outline through makeText in setRichLabel.
void UIRichLabel::styleLabel(plat::Text& t) const {
    if (mOutline) t.enableOutline(mOutline->first, mOutline->second);
    if (mShadowColor)
        t.enableShadow(plat::Color4B(mShadowColor->r, mShadowColor->g, mShadowColor->b, 255), mShadowOffset);
}

// Clickable elements take touches without swallowing them, so a list under the label
// still scrolls when a drag starts on a link.
static void makeClickable(plat::Widget& w, const std::string& userData, const plat::Value& parentName,
                          std::weak_ptr<plat::RichText> rich) {
    w.setUserData(userData);
    w.setProp("user_data", userData);
    w.setTouchEnabled(true);
    w.setSwallowTouches(false);
    // The listener belongs to a node inside the rich text, so a shared pointer here would be a
    // cycle that keeps both alive. Once the rich text is gone, the handler gets a null pointer for
    // it.
    w.addClickEventListener([parentName, rich](plat::Widget* sender) {
        auto r = rich.lock();
        // Read at the tap, so links made before a handler was set use it too. The handler from
        // setLinkHandler comes first, then the application's hook, which takes the context name as
        // a string, empty for nil.
        if (linkHandler()) {
            linkHandler()(*sender, parentName, r.get());
        } else if (auto& touchlink = utilapp::touchlinkHook()) {
            touchlink(sender, parentName.isNil() ? std::string() : parentName.toString(), r.get());
        } else {
            plat::log::debug("rich label link \"" + sender->getUserData().toString() + "\" has no link handler yet");
        }
    });
}

plat::NodePtr UIRichLabel::linkNode(const RichElement& e, const plat::Value& parentName) {
    auto t = plat::Text::create(e.text, config::FONT_NAME, e.size);
    t->setTextColor(plat::Color4B(uint8_t(e.color >> 16), uint8_t(e.color >> 8), uint8_t(e.color), 255));
    t->setAnchorPoint({0, 0});
    styleLabel(*t);
    // The optional value is the line's colour. The line is a child of the text, so it moves and
    // hides with it.
    if (e.underline) {
        auto line = plat::DrawNode::create();
        uint32_t c = *e.underline;
        line->drawSegment({1, 0}, {t->getContentSize().width, 0}, 0.5f,
                          plat::Color4B(uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255));
        t->addChild(line);
    }
    // A hidden link is still returned and pushed into the rich text, because param can hand it out
    // as the marker's label. It gets no user data and no listener.
    if (e.hidden) {
        t->setVisible(false);
        t->setTouchEnabled(false);
    } else {
        makeClickable(*t, e.userData, parentName, richlabel);
        if (e.untrusted) t->setProp(utilapp::kUntrustedLink, true);
    }
    return t;
}

// The rich text is given the box, not the picture: the box takes the picture's size and the
// picture turns inside it, so a rotation does not change the room it gets in the line.
plat::NodePtr UIRichLabel::pictureNode(const RichElement& e, const plat::Value& parentName) {
    auto box = plat::Widget::create();
    box->setAnchorPoint({0, 0});
    if (!e.clickable) {
        // A frame that is not in the cache gives an empty sprite, so the element still exists but
        // shows nothing.
        bool exists = plat::SpriteFrameCache::instance().isSpriteFrameExist(e.src);
        auto sprite = exists ? plat::Sprite::createWithSpriteFrameName(e.src) : plat::Sprite::create();
        plat::Size s = sprite->getContentSize();
        box->setContentSize(s);
        // Two units below the middle: a 30 by 20 frame sits at (15, 8), while a clickable picture
        // of that size sits at (15, 10).
        sprite->setPosition(s.width / 2, s.height / 2 - 2);
        sprite->setRotation(e.rotation);
        box->addChild(sprite);
        return box;
    }
    auto image = plat::ImageView::create();
    image->loadTexture(e.src, e.fromFile ? plat::TextureResType::LOCAL : plat::TextureResType::PLIST);
    plat::Size s = image->getContentSize();
    box->setContentSize(s);
    image->setPosition(s.width / 2, s.height / 2);
    image->setRotation(e.rotation);
    box->addChild(image);
    makeClickable(*image, e.userData, parentName, richlabel);
    if (e.untrusted) image->setProp(utilapp::kUntrustedLink, true);
    return box;
}

// The bare label has no richlabel yet; copyClonedWidgetChildren supplies it.
plat::WidgetPtr UIRichLabel::createCloneInstance() const { return std::make_shared<UIRichLabel>(); }

void UIRichLabel::copyKindProperties(const plat::Widget& model) {
    const auto& label = static_cast<const UIRichLabel&>(model);
    mOutline = label.mOutline;
    mShadowColor = label.mShadowColor;
    mShadowOffset = label.mShadowOffset;
}

// Links and pictures are nodes with listeners, which a plain copy leaves out: the clone
// builds its content again from the same text.
void UIRichLabel::copyClonedWidgetChildren(const plat::Widget& model) {
    // The base copy has to run first: clonedPartAs then finds this label's own counterpart of the
    // model's rich text.
    plat::Widget::copyClonedWidgetChildren(model);
    const auto& label = static_cast<const UIRichLabel&>(model);
    richlabel = clonedPartAs(model, *this, label.richlabel);
    if (richlabel && label.mContent) {
        plat::Size size = getContentSize();
        // Refers to the model's content, not to this label's, which setRichLabel overwrites.
        const Content& c = *label.mContent;
        setRichLabel(c.spans, c.parentName, c.fontSize, c.color);
        setContentSize(size);  // the model's, as the plain copy had it
    }
}

plat::Size UIRichLabel::setRichLabel(const std::string& text, const plat::Value& parentName,
                                     std::optional<float> fontSize, const plat::Value& color, bool untrusted) {
    return setRichLabel(std::vector<utilapp::TextSpan>{{text, untrusted}}, parentName, fontSize, color);
}

plat::Size UIRichLabel::setRichLabel(const std::vector<utilapp::TextSpan>& spans, const plat::Value& parentName,
                                     std::optional<float> fontSize, const plat::Value& color) {
    // Stored as given, an absent font size staying absent, so that a clone passes the same
    // arguments.
    mContent = Content{spans, parentName, fontSize, color};
    richlabel->removeAllElements();
    // The old marker label belongs to the elements just removed.
    param.reset();
    const float size = fontSize.value_or(20);
    auto built = buildRichElements(spans, size, readDefaultColor(color), itemResolver());
    // Tags count the pushed elements, not built.elements: a text, a break with a height and
    // another text take 1, then 2 and 3, then 4.
    int tag = 0;
    for (size_t i = 0; i < built.elements.size(); ++i) {
        const RichElement& e = built.elements[i];
        switch (e.kind) {
        case RichElement::Kind::Text: {
            int outlineSize = mOutline ? mOutline->second : -1;
            plat::Color4B outline = mOutline ? mOutline->first : plat::Color4B(0, 0, 0, 255);
            richlabel->pushBackElement(plat::RichElement::makeText(++tag, rgb(e.color), 255, e.text,
                                                                   config::FONT_NAME, e.size, outlineSize, outline));
            break;
        }
        case RichElement::Kind::Link: {
            auto node = linkNode(e, parentName);
            // markerIndex counts built.elements, so it is compared with i and not with the tag.
            // param stays empty unless the element at that index is a link.
            if (built.marker && built.markerIndex == i) param = {{*built.marker, plat::widgetCast<plat::Widget>(node)}};
            richlabel->pushBackElement(plat::RichElement::makeCustom(++tag, rgb(0xffffff), 255, node));
            break;
        }
        case RichElement::Kind::Picture:
            richlabel->pushBackElement(plat::RichElement::makeCustom(++tag, rgb(0xffffff), 255, pictureNode(e, parentName)));
            break;
        case RichElement::Kind::Break:
            // Breaks after the first add an empty line of their height.
            if (e.breakHeight > 0) {
                // An item with a height but no width, pushed before the new line, so it stands on
                // the line that the break ends.
                auto gap = plat::Node::create();
                gap->setContentSize({0, e.breakHeight});
                richlabel->pushBackElement(plat::RichElement::makeCustom(++tag, rgb(0xffffff), 255, gap));
            }
            richlabel->pushBackElement(plat::RichElement::makeNewLine(++tag));
            break;
        }
    }
    // The size is read after the layout, so that it covers the elements just pushed.
    richlabel->formatText();
    plat::Size s = richlabel->getContentSize();
    setContentSize(s);
    richlabel->setPosition(0, 0);
    return s;
}

}  // namespace app
