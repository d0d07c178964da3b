// The rich label: shows a text in the markup of RichTextMarkup through the platform's
// rich-text element. Links carry their action text in `user_data` and hand taps to the
// application's link handler with the label's context name.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"
#include "src/app/ui/rich_text_markup.h"

namespace app {

struct UIRichLabelParams {
    plat::Size size{20, 20};
    float space = 0;
    bool ignoreSize = false;
    plat::Vec2 anchor;
    std::vector<double> outline;  // red, green, blue, alpha, width; another length: none
    std::optional<plat::Color3B> shadowColor;
    plat::Vec2 shadowOffset{2, -2};
    float blurRadius = 0;
    std::string name;
};

class UIRichLabel : public plat::Widget {
public:
    // What a link tap runs: (element, the label's context name, the rich-text element).
    using LinkHandler = std::function<void(plat::Widget& element, const plat::Value& parentName, plat::RichText* rich)>;

    static std::shared_ptr<UIRichLabel> create(const UIRichLabelParams& params = {});
    const char* kindName() const override { return "UIRichLabel"; }

    // Replaces the content by `text` and answers the laid-out size, also the label's.
    // `color` is 0xRRGGBB as a number or a text that reads as one; nil is white.
    // `untrusted` marks every link of a text that holds another player's words.
    plat::Size setRichLabel(const std::string& text, const plat::Value& parentName = plat::Value("label"),
                            std::optional<float> fontSize = {}, const plat::Value& color = {},
                            bool untrusted = false);
    // The same for a text of pieces: only the links of the untrusted pieces are marked.
    plat::Size setRichLabel(const std::vector<utilapp::TextSpan>& spans, const plat::Value& parentName,
                            std::optional<float> fontSize = {}, const plat::Value& color = {});
    void setVerticalSpace(std::optional<float> space);
    UIRichLabel& setColor3B(plat::Color3B color);

    plat::RichTextPtr richlabel;
    // Set when the text holds a task-button marker: (marker text, its hidden label).
    std::optional<std::pair<std::string, plat::WidgetPtr>> param;

    // Overrides the application's link handler (`util.touchlink`), which links use by default.
    static void setLinkHandler(LinkHandler handler);
    // Item names for `p` and `item` tags; without one every item counts as not cached.
    static void setItemResolver(MarkupItemResolver resolver);

protected:
    // Clones as itself, with its settings; its parts are the clone's own children.
    plat::WidgetPtr createCloneInstance() const override;
    void copyKindProperties(const plat::Widget& model) override;
    void copyClonedWidgetChildren(const plat::Widget& model) override;

private:
    plat::NodePtr linkNode(const RichElement& e, const plat::Value& parentName);
    plat::NodePtr pictureNode(const RichElement& e, const plat::Value& parentName);
    void styleLabel(plat::Text& t) const;

    std::optional<std::pair<plat::Color4B, int>> mOutline;
    std::optional<plat::Color3B> mShadowColor;
    plat::Vec2 mShadowOffset{2, -2};
    // The last content set, so that a clone builds its own links and pictures.
    struct Content {
        std::vector<utilapp::TextSpan> spans;
        plat::Value parentName;
        std::optional<float> fontSize;
        plat::Value color;
    };
    std::optional<Content> mContent;
};

using UIRichLabelPtr = std::shared_ptr<UIRichLabel>;

}  // namespace app
