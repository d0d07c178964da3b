// The program-wide rules for a few widget operations, as helpers every module calls in
// place of the toolkit's own: lookups through dead widgets answer null, buttons click
// with a sound, loaders leave the picture alone when the image is missing, and text
// takes only numbers and strings.
#pragma once

#include <functional>
#include <string>

#include "platform/core/node.h"
#include "platform/core/value.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "platform/ui/widget.h"

namespace app {

// The node's name, or "" when it no longer exists.
std::string getName(const plat::NodeRef& node);

// Click listener that first plays the button sound: "sound/btnclose.mp3" for a button
// named "panel_close", "sound/click.mp3" for any other button, nothing for other widgets.
// Every button click plays "sound/click.mp3" ("sound/btnclose.mp3" for "panel_close"),
// whoever registered the listener; the start-up installs it.
void installWidgetPatches();
plat::Widget* addClickEventListener(plat::Widget* widget, plat::Widget::ClickCallback callback = {});
const plat::WidgetPtr& addClickEventListener(const plat::WidgetPtr& widget, plat::Widget::ClickCallback callback = {});

// Lookup below a widget that may be gone: null (and an error report) instead of a crash.
plat::WidgetPtr getWidgetByName(const plat::NodeRef& parent, const std::string& name);

// Shows the widget's red point (drawing it first when it has none) or hides it.
void setRedPointVisible(const plat::WidgetPtr& widget, bool vis);
// Draws the red point on a widget; the red-dot system replaces the plain drawing.
std::function<void(const plat::WidgetPtr&)>& redPointAdder();

// Anchors at (x, y), at a point, or, with nothing usable, prints an error line and
// leaves the node as it was. The value form takes two numbers or one {x, y} record.
plat::Node* setAnchorPoint(plat::Node* node);
plat::Node* setAnchorPoint(plat::Node* node, plat::Vec2 point);
plat::Node* setAnchorPoint(plat::Node* node, float x, float y);
plat::Node* setAnchorPoint(plat::Node* node, const plat::Value& x, const plat::Value& y = {});

// Sets the text only for a number (shortest form) or a string.
plat::Text* setString(plat::Text* text, const plat::Value& value);

// Loaders that change the picture only when the image exists: the frame in the sprite
// frame cache, or the file. Empty names are skipped by loadTextures.
plat::ImageView* loadTexture(plat::ImageView* image, const std::string& texture,
                             plat::TextureResType restype = plat::TextureResType::LOCAL);
plat::Button* loadTextureNormal(plat::Button* button, const std::string& texture,
                                plat::TextureResType restype = plat::TextureResType::LOCAL);
plat::Button* loadTexturePressed(plat::Button* button, const std::string& texture,
                                 plat::TextureResType restype = plat::TextureResType::LOCAL);
plat::Button* loadTextureDisabled(plat::Button* button, const std::string& texture,
                                  plat::TextureResType restype = plat::TextureResType::LOCAL);
plat::Button* loadTextures(plat::Button* button, const std::string& normal, const std::string& selected,
                           const std::string& disabled, plat::TextureResType restype = plat::TextureResType::LOCAL);
// Whether a loader would find the image.
bool imageExists(const std::string& texture, plat::TextureResType restype);

}  // namespace app
