/*
 * Carries the requests, widget access and pictures that the character and inspection screens have
 * in common. Requests run from sendAction through sendScript to the installed sender or, without
 * one, to NetClient; replies are read with decodeObject and numberOf. Widget helpers look a node
 * up by name and do nothing when it is absent. Paper-doll pictures go through showLook, clearLook
 * and showWornByType, which share a LookLayer: its generation is copied to the sprite's tag, and a
 * finished load applies only while that tag still holds the generation it started with.
 */
#include "src/app/panels/avatar/avatar_common.h"

#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "src/app/const.h"
#include "src/app/native_hooks_asyncload.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/util_widget.h"
#include "src/app/world/game_items.h"

namespace app::avatar {

ScriptSender& scriptSender() {
    static ScriptSender sender;
    return sender;
}

void sendScript(const std::string& path, const std::string& text) {
    if (scriptSender()) {
        scriptSender()(path, text);
        return;
    }
    if (NetClient) NetClient->PushLuaTable(path, text);
}

void sendAction(const std::string& path, const std::string& actionid, plat::ValueMap fields) {
    // Written after the caller's fields, so it replaces an entry of the same name among them.
    fields["actionid"] = actionid;
    sendScript(path, plat::Value(std::move(fields)).toJson());
}

plat::NodePtr findNode(const plat::NodePtr& root, const std::string& name) {
    return root ? util::getChildFromNode(root, name) : nullptr;
}

void setText(const plat::NodePtr& root, const std::string& label, const std::string& text) {
    auto node = findNode(root, label);
    if (auto t = std::dynamic_pointer_cast<plat::Text>(node)) t->setString(text);
    else if (auto a = std::dynamic_pointer_cast<plat::TextAtlas>(node)) a->setString(text);
    else if (auto b = std::dynamic_pointer_cast<plat::TextBMFont>(node)) b->setString(text);
    else if (auto btn = std::dynamic_pointer_cast<plat::Button>(node)) btn->setTitleText(text);
}

void setVisible(const plat::NodePtr& root, const std::string& name, bool visible) {
    if (auto n = findNode(root, name)) n->setVisible(visible);
}

void onPress(const plat::NodePtr& root, const std::string& name, std::function<void()> action) {
    auto w = find<plat::Widget>(root, name);
    if (!w) return;
    w->setTouchEnabled(true);
    UIRedPoint::addUIPoint(w, [action = std::move(action)](plat::Widget*, UIRedPoint::TouchType) { action(); });
}

plat::Value decodeObject(const plat::Value& event, const char* who) {
    const plat::Value& data = event["data"];
    std::optional<plat::Value> body;
    // The body may arrive already decoded or as JSON text; text that parses to a list or a bare
    // number fails the map check below just like broken text.
    if (data.isMap()) body = data;
    else if (data.isString()) body = plat::Value::fromJson(data.asString());
    if (!body || !body->isMap()) {
        plat::log::debug(std::string(who) + ": reply body that is not a JSON object ignored");
        return {};
    }
    return *body;
}

std::optional<double> numberOf(const plat::Value& v) {
    if (v.isNumber()) return v.asNumber();
    if (!v.isString()) return std::nullopt;
    auto parsed = plat::Value::fromJson(v.asString());
    if (parsed && parsed->isNumber()) return parsed->asNumber();
    return std::nullopt;
}

std::string numText(double v) {
    if (!std::isfinite(v)) return "0";
    return plat::formatNumber(v);
}

int intOf(const plat::Value& v) { return v.isNumber() ? v.asInt() : 0; }

long long scaled(long long v) {
    constexpr long long f = Const::STAT_DISPLAY_FACTOR;
    // The bound is tested before multiplying because signed overflow is undefined. Anything above
    // it gives top * f, the highest multiple of the factor that fits, and negative values mirror
    // this.
    constexpr long long top = std::numeric_limits<long long>::max() / f;
    if (v > top) return top * f;
    if (v < -top) return -top * f;
    return v * f;
}

std::string hundredthsPercent(double v) { return numText(v / 100) + "%"; }

namespace {

// A tab number, or (for `mParam.tab`) whatever was sent.
std::optional<int> tabFrom(const plat::Value& v) {
    if (!v.isNumber()) return std::nullopt;
    const double d = v.asNumber();
    // 2.5 differs from its int form and gives 0 rather than absent, so requestedTab stops here
    // instead of trying its next field.
    if (d != static_cast<double>(v.asInt())) return 0;  // no tab has a fractional tag
    return v.asInt();
}

}  // namespace

int requestedTab(const plat::Value& extend) {
    // A present `mParam.tab` decides alone: the text "3" there gives 0 even when `tab` or `index`
    // holds a number. Outside `mParam` a text is passed over, so `tab` "3" with `index` 2 gives 2.
    if (extend["mParam"].isMap() && extend["mParam"].has("tab")) return tabFrom(extend["mParam"]["tab"]).value_or(0);
    if (auto t = tabFrom(extend["tab"])) return *t;
    if (auto i = tabFrom(extend["index"])) return *i;
    return 1;
}

AttrSource& attrSource() {
    static AttrSource source;
    return source;
}

plat::Value avatarAttr(int index) { return attrSource() ? attrSource()(index) : mainAvatarAttr(index); }

std::string jobFrame(int job) {
    switch (job) {
    case Const::JOB_ZS: return "img_role_zhan";
    case Const::JOB_FS: return "img_role_fa";
    case Const::JOB_DS: return "img_role_dao";
    default: return "";
    }
}

void writeNameAndJob(const plat::NodePtr& page) {
    const plat::Value name = avatarAttr(Const::net_name);
    setText(page, "lbl_role_name", name.isString() ? name.asString() : "");
    const std::string frame = jobFrame(avatarAttr(Const::net_job).asInt());
    // A job without a frame leaves the picture already in `img_Job`, whereas a name that is not
    // text blanks its label.
    if (auto job = find<plat::ImageView>(page, "img_Job"); job && !frame.empty())
        job->loadTexture(frame, plat::TextureResType::PLIST);
}

// Each call adds another "powerNum" node, so call it once per frame and keep the result for
// setFightDigits.
plat::WidgetPtr makeFightDigits(const plat::NodePtr& frame) {
    if (!frame) return nullptr;
    auto digits = plat::TextAtlas::create("0", "fonts/www.png", 20, 32, "0");
    digits->setName("powerNum");
    digits->setAnchorPoint({0, 0.5f});
    digits->setPosition({110, 25});
    frame->addChild(digits);
    return digits;
}

void setFightDigits(const plat::WidgetPtr& digits, long long value) {
    if (auto atlas = std::dynamic_pointer_cast<plat::TextAtlas>(digits)) atlas->setString(std::to_string(value));
}

long long fightPointFigure() { return NetClient ? scaled(NetClient->mCharacter.mFightPoint) : 0; }

void addGlow(const plat::NodePtr& cell, int effectBase, int grade, plat::Vec2 centre) {
    // A cell reused for another grade keeps its first effect until "spriteEffect" is removed.
    // Grade 5 plays effectBase + 2.
    if (!cell || grade < 3 || cell->getChildByName("spriteEffect")) return;
    auto sprite = util::addEffect(cell, "spriteEffect", 4, effectBase + (grade - 3), util::EffectPos{centre.x, centre.y});
    if (sprite) sprite->setBlendAdditive(true);
}

std::optional<int> cachedGrade(int typeId) {
    if (!NetClient) return std::nullopt;
    auto it = NetClient->mItemDesp.find(typeId);
    if (it == NetClient->mItemDesp.end()) return std::nullopt;
    return it->second.mItemBg;
}

void notice(const std::string& text) {
    if (NetClient) NetClient->alertLocalMsg(text, "alert");
}

std::string closedFunctionText(const std::optional<std::string>& name, const std::optional<int>& level) {
    return name.value_or("") + "功能暂未开放，" + (level ? std::to_string(*level) : "") + "级开放";
}

// The centre counts only when the sprite is made; later calls return the existing one where it
// stands. It starts hidden because it has no picture until a load ends.
plat::NodePtr lookSprite(const plat::NodePtr& parent, const std::string& name, plat::Vec2 centre) {
    if (!parent) return nullptr;
    if (auto found = parent->getChildByName(name)) return found;
    auto sprite = plat::Sprite::create();
    sprite->setName(name);
    sprite->setPosition(centre);
    sprite->setVisible(false);
    parent->addChild(sprite);
    return sprite;
}

// The id is recorded when the load is requested, not when it ends, so repeated refreshes with one
// id start one load. If id 5 is followed by id 7, the tag goes from 1 to 2; the load of 5 then
// finds 2 instead of its own 1 and stops. With showOnArrival false the texture is set but
// visibility is left to the caller.
void showLook(const plat::NodePtr& parent, LookLayer& layer, const std::string& folder, int id, plat::Vec2 centre,
              bool showOnArrival) {
    auto sprite = std::dynamic_pointer_cast<plat::Sprite>(lookSprite(parent, layer.name, centre));
    if (!sprite || layer.lastId == id) return;
    layer.lastId = id;
    const int generation = ++layer.generation;
    const std::string file = folder + std::to_string(id) + ".png";
    std::weak_ptr<plat::Sprite> weak = sprite;
    // `layer` lives in a view state that may go before the load ends: compare through a
    // copy of the sprite's own tag instead of the record.
    sprite->setTag(generation);
    asyncload_callback(file, sprite, [weak, generation, file, showOnArrival](const std::string&, const plat::TexturePtr&) {
        auto s = weak.lock();
        if (!s || s->getTag() != generation) return;
        s->setTexture(file);
        if (showOnArrival) s->setVisible(true);
    });
}

// The raised generation in the tag makes a load still under way fail its check, so it cannot bring
// the old picture back. Forgetting lastId lets the same id load again later.
void clearLook(const plat::NodePtr& parent, LookLayer& layer, plat::Vec2 centre) {
    auto sprite = std::dynamic_pointer_cast<plat::Sprite>(lookSprite(parent, layer.name, centre));
    layer.lastId.reset();
    ++layer.generation;
    if (!sprite) return;
    sprite->setTag(layer.generation);
    sprite->setTexture("");
    sprite->setVisible(false);
}

void showWornByType(const plat::NodePtr& parent, LookLayer& layer, std::optional<int> typeId,
                    const std::string& folder, plat::Vec2 centre) {
    if (!typeId) {
        clearLook(parent, layer, centre);
        return;
    }
    // Without NetClient nothing is remembered, so a later call tries again.
    if (layer.lastId == *typeId || !NetClient) return;
    const ItemDef* def = NetClient->getItemDefByID(*typeId);
    // showLook compares picture ids while this layer's lastId holds an item type, so the request
    // runs on a temporary record without a last id. The generation is carried in and back out,
    // from 4 to 5 for example; restarting at 0 would reuse tags that an older pending load may
    // still hold.
    LookLayer byIcon(layer.name);
    byIcon.generation = layer.generation;
    if (def) showLook(parent, byIcon, folder, def->mIconID, centre);
    layer.generation = byIcon.generation;
    layer.lastId = *typeId;
}

// `last` itself is inside the range: 70001 becomes 50000, 70005 becomes 50004, and ids outside
// come back unchanged.
int mappedWing(int id, int last) { return id >= 70001 && id <= last ? id - 20001 : id; }

}  // namespace app::avatar
