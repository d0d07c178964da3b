// What the character screen's pages and the inspection screens share: the script-channel
// sender, widget lookups, the name and job plate, the fight-point digits, number texts,
// quality glows and the paper-doll layers that load their pictures in the background.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/node.h"
#include "platform/core/value.h"
#include "platform/ui/widget.h"

namespace app::avatar {

// Every request of these screens goes through here; tests record it instead.
using ScriptSender = std::function<void(const std::string& path, const std::string& text)>;
ScriptSender& scriptSender();
void sendScript(const std::string& path, const std::string& text);
// {"actionid": id} plus the given fields, as a JSON object text.
void sendAction(const std::string& path, const std::string& actionid, plat::ValueMap fields = {});

// Depth-first by name below the root (the root itself counts); null when absent or of
// another kind.
plat::NodePtr findNode(const plat::NodePtr& root, const std::string& name);
template <class T = plat::Widget>
std::shared_ptr<T> find(const plat::NodePtr& root, const std::string& name) {
    return std::dynamic_pointer_cast<T>(findNode(root, name));
}

void setText(const plat::NodePtr& root, const std::string& label, const std::string& text);
void setVisible(const plat::NodePtr& root, const std::string& name, bool visible);
// Binds through the common binder (button sound, acts on touch end).
void onPress(const plat::NodePtr& root, const std::string& name, std::function<void()> action);

// The reply body of a script push: a JSON object, or nil (one debug line) for anything else.
plat::Value decodeObject(const plat::Value& event, const char* who);
// A number, or a numeric text; anything else is absent.
std::optional<double> numberOf(const plat::Value& v);
// Shortest plain decimal form, no exponent, no trailing zeros.
std::string numText(double v);
// A number from outside as an int (saturating); absent or not a number: 0.
int intOf(const plat::Value& v);
// A display figure: v × the stat display factor, in 64 bits.
long long scaled(long long v);
// "15.5%" from hundredths of a percent.
std::string hundredthsPercent(double v);

// The tab an open request names: `mParam.tab` when present (0 when it is no whole
// number), else `tab`, else `index` when numbers, else 1.
int requestedTab(const plat::Value& extend);

// The main avatar's net attribute (nil without an avatar); tests install their own source.
using AttrSource = std::function<plat::Value(int index)>;
AttrSource& attrSource();
plat::Value avatarAttr(int index);
// "img_role_zhan" / "img_role_fa" / "img_role_dao" for jobs 100 / 101 / 102 (else none).
std::string jobFrame(int job);
// Writes the own name into `lbl_role_name` and the job frame into `img_Job`.
void writeNameAndJob(const plat::NodePtr& page);

// Image digits of "fonts/www.png" (20 by 32, from "0") at (110, 25), left-centre, inside `frame`.
plat::WidgetPtr makeFightDigits(const plat::NodePtr& frame);
void setFightDigits(const plat::WidgetPtr& digits, long long value);
long long fightPointFigure();

// The looping quality glow "spriteEffect" of a cell: effect base + (grade - 3) for
// grades 3 and up; a cell that already glows keeps its glow.
void addGlow(const plat::NodePtr& cell, int effectBase, int grade, plat::Vec2 centre);
// The quality grade of a definition already in the client's cache, without asking.
std::optional<int> cachedGrade(int typeId);

// A local notice of placement "alert".
void notice(const std::string& text);
// The notice of a closed function: name, "功能暂未开放，", level, "级开放".
std::string closedFunctionText(const std::optional<std::string>& name, const std::optional<int>& level);

// One paper-doll sprite: created on first use under its parent, loaded in the background;
// a load that was overtaken by a newer one, or that finishes after the sprite went, is dropped.
struct LookLayer {
    explicit LookLayer(std::string layerName = "") : name(std::move(layerName)) {}
    std::string name;
    std::optional<int> lastId;
    int generation = 0;
};
// Requests "<folder><id>.png" into the layer when the id differs from the last one.
void showLook(const plat::NodePtr& parent, LookLayer& layer, const std::string& folder, int id, plat::Vec2 centre,
              bool showOnArrival = true);
// Clears and hides the layer and forgets its id.
void clearLook(const plat::NodePtr& parent, LookLayer& layer, plat::Vec2 centre);
// A worn piece's look that remembers the piece's item type, not its picture: the same type
// loads nothing again, even when its definition was missing the first time; no piece
// (nullopt) clears the layer.
void showWornByType(const plat::NodePtr& parent, LookLayer& layer, std::optional<int> typeId,
                    const std::string& folder, plat::Vec2 centre);
// The layer's sprite, made on first use.
plat::NodePtr lookSprite(const plat::NodePtr& parent, const std::string& name, plat::Vec2 centre);

// Wing looks 70001 to `last` become 50000 onwards (id - 20001).
int mappedWing(int id, int last);

}  // namespace app::avatar
