// Widget shortcuts of `util`: edit boxes, text fields and labels in the game's font,
// the native alert box, positions, hit tests and lookups, background image loads,
// breathing halos, looping effects, underlines and the VIP mark of a name plate.
// Everything that calls back later checks first that its widget still exists.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/node.h"
#include "platform/ui/draw_nodes.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"

namespace app::util {

// The edit events by name: "began", "changed", "ended", "return".
using EditBoxListener = std::function<void(const std::string& event, plat::EditBox* box)>;
std::string editEventName(plat::EditBox::EventType type);

struct EditBoxParams {
    // A file; "#" and a sprite-frame name gives a nine-slice image of that frame.
    std::string image;
    plat::Size size;
    std::string name;
    std::optional<plat::Color3B> color;
    EditBoxListener listener;
    std::optional<plat::Vec2> position;
    std::string placeHolder;
    std::optional<plat::Color3B> placeHolderColor;
    std::optional<float> placeHolderSize;  // the toolkit draws the placeholder in the text's size
    std::optional<float> fontSize;
    plat::Vec2 anchor{0.5f, 0.5f};
    std::optional<int> maxlen;
    plat::EditBox::InputMode inputMode = plat::EditBox::InputMode::SINGLE_LINE;
};
plat::EditBoxPtr newEditBox(const EditBoxParams& p);

// An edit box laid over a parent widget (a number field on a button or label).
struct AttachedEditBoxParams {
    plat::NodePtr parent;
    plat::EditBox::InputMode inputMode = plat::EditBox::InputMode::ANY;
    float fontSize = 20;
    long long color = 0xD6BEA9;
    std::string placeHolder;
    EditBoxListener listener;
    std::shared_ptr<plat::Text> bindLabel;
    std::function<void(const std::string& text)> endCallFunc;
};
// Named "numInput", filling the parent from its lower-left corner; null without a parent.
plat::EditBoxPtr addEditBoxTo(const AttachedEditBoxParams& p);
// Empties on "began"; on "return" with a text, empties and hands the text on.
plat::EditBoxPtr createEditBox(const AttachedEditBoxParams& p);
// Null unless both the parent and the bound label are given; empties the label first.
plat::EditBoxPtr newCustomEditBox(const AttachedEditBoxParams& p);

struct TextFieldParams {
    plat::Size size;
    plat::Vec2 position;
    std::string place;
    float fontsize = 22;
    std::optional<int> maxlen;
    std::optional<plat::Vec2> anchor;
    EditBoxListener listener;
};
// One line of input without a background; its touch area is its size.
plat::EditBoxPtr newTextField(const TextFieldParams& p);

struct LabelParams {
    std::string text;
    std::optional<std::string> font;  // the configured game font when absent
    float fontSize = 24;
    plat::Color3B color{255, 255, 255};
    std::optional<plat::Size> contentSize;
    std::optional<plat::Vec2> anchor;
    std::optional<plat::Vec2> position;
    std::string mName;
    std::optional<uint8_t> opacity;
    std::optional<plat::Color4B> outlineColor;
    std::optional<int> outlineStrength;
};
std::shared_ptr<plat::Text> newUILabel(const LabelParams& p);

// The native alert; the listener gets the pressed button counted from 1, and only
// while the owner (when one is given) still exists.
void showAlert(const std::string& title, const std::string& message, std::vector<std::string> buttons,
               std::function<void(int buttonIndex)> listener, const plat::NodePtr& owner = nullptr);

// World position of the centre of the widget's content; nothing once it is gone.
std::optional<plat::Vec2> getWidgetCenterPos(const plat::NodeRef& widget);
// Whether a world point lies in the node's rectangle (0, 0)-(size); nothing once it is gone.
std::optional<bool> hitTest(const plat::NodeRef& node, plat::Vec2 world);
// The same for the point where the sender's last touch ended.
std::optional<bool> hitTest(const plat::NodeRef& node, const plat::Widget& sender);
// Depth-first by name, the root itself first.
plat::NodePtr getChildFromNode(const plat::NodePtr& root, const std::string& name);
void btnSetEnable(plat::Widget* button, bool enabled);

// Finds the named descendant, sets its touch flag and shows the file once it has
// loaded in the background. False when there is no such widget or file; a missing
// file is named on the widget at once, so it shows as a missing picture.
bool asyncload(const plat::NodePtr& parent, const std::string& widgetName, const std::string& file,
               bool touchEnabled = false);

inline constexpr const char kHaloName[] = "img_bln";
// Adds once a pulsing halo image of a sprite frame, centred unless a position is given;
// a width or height above 0 makes it nine-slice of that size.
plat::NodePtr addHaloToButton(const plat::NodeRef& button, const std::string& frame,
                              std::optional<plat::Vec2> pos = std::nullopt, float width = 0, float height = 0);
void removeHaloFromButton(const plat::NodeRef& button);

struct EffectPos {
    std::optional<float> x, y;
};
// A looping effect animation on a new sprite named `name`; null when the parent or the
// name is missing or the parent already has that child. An effect without frames leaves
// the sprite empty. `group` is not read: effects always come from avatar group 4. The
// anchor is the centre unless one is given.
plat::SpritePtr addEffect(const plat::NodePtr& parent, const std::string& name, int group, int effectId,
                          std::optional<EffectPos> pos = std::nullopt,
                          std::optional<plat::Vec2> anchor = std::nullopt, bool keepBlend = false);

// A line from x 1 to the label's width at height `y`.
std::shared_ptr<plat::DrawNode> addUnderLine(const plat::NodePtr& label, plat::Color4B color, float lineWidth,
                                             float y = 0);

// Puts "mVipSprite" left of the centred "mNameLabel" of a name plate.
void updateNamePos(const plat::NodeRef& nameSprite);

// A hidden screen-sized layer, centred, that takes every touch; a tap on it calls `onTap`.
plat::WidgetPtr newScreenLayer(const std::string& name, std::function<void()> onTap);

}  // namespace app::util
