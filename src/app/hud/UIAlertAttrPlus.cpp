/*
 * Shows attribute changes in two ways on a host node: rich-text lines stacked at the anchor, and
 * picture flyers that rise, scroll and fade. Their state lives in the host's properties, so each
 * host has its own lists. Lines time themselves out, while flyers are driven by two repeating
 * actions: RUN_BOTTOM waits out the display interval, and RUN_BOTTOM_STACK feeds a backlog through
 * one entry per half second. Each hide step takes the front entry off the message table and the
 * front tag off the tag list, so both must stay in the same order, oldest first.
 */
#include "src/app/hud/UIAlertAttrPlus.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "src/app/layers/LayerAlert.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/util_text.h"

namespace app::UIAlertAttrPlus {

namespace {

constexpr const char kHints[] = "movingHints";
constexpr const char kTags[] = "movingHintTags";
// The last tag given out. It only counts up, so a new flyer does not share a tag with one still
// fading.
constexpr const char kLastTag[] = "curMovingHintAmount";
constexpr const char kDigits[] = "0123456789:";
// The sizes of the sign and the attribute-title art, for when it is missing.
const plat::Size kSignSize{22, 26}, kTitleSize{52, 26};
constexpr float kBgX = 100;

// Negative numbers become 0 and anything that is not a number gives the default, so callers can
// use the result as a count or distance.
int intProp(const plat::Node& host, const char* key, int def) {
    const plat::Value& v = host.getProp(key);
    return v.isNumber() ? std::max(0, v.asInt()) : def;
}

double secondsProp(const plat::Node& host, const char* key, double def) {
    const plat::Value& v = host.getProp(key);
    if (!v.isNumber()) return def;
    // A life of more than a minute would keep every line; a negative one is none.
    return std::clamp(v.asNumber(), 0.0, 60.0);
}

void giveDefaults(plat::Node& host) {
    if (!host.getProp("msgMidMax").isNumber()) host.setProp("msgMidMax", kDefaultMidMax);
    if (!host.getProp("msgMargin").isNumber()) host.setProp("msgMargin", kDefaultMargin);
    if (!host.getProp("disapperIntarval").isNumber()) host.setProp("disapperIntarval", kDefaultInterval);
}

// Capped at 16 however large the property is; 0 is allowed, and showFlyer raises it to 1 for
// itself.
int midMax(const plat::Node& host) { return std::min(intProp(host, "msgMidMax", kDefaultMidMax), 16); }
int margin(const plat::Node& host) { return intProp(host, "msgMargin", kDefaultMargin); }
double interval(const plat::Node& host) { return secondsProp(host, "disapperIntarval", kDefaultInterval); }

plat::Vec2 lineAnchor(const plat::Node& host) {
    const plat::Value& a = host.getProp("anchor");
    // The index is spelled size_t{0} because a bare 0 is also a null pointer constant and could
    // match the text-key operator.
    if (a.isList() && a.size() == 2 && a[size_t{0}].isNumber() && a[size_t{1}].isNumber())
        return {float(std::clamp(a[size_t{0}].asNumber(), 0.0, 1.0)), float(std::clamp(a[size_t{1}].asNumber(), 0.0, 1.0))};
    return {0.5f, 0};
}

// "#" and six hexadecimal digits, or nothing.
std::optional<std::string> htmlColour(const plat::Value& v) {
    if (!v.isString()) return std::nullopt;
    const std::string& s = v.asString();
    // The result is pasted unquoted into a font tag by handleAttrPlus, so only the exact form gets
    // through: "#ff8800" passes, "#f80" gives nothing.
    if (s.size() != 7 || s[0] != '#') return std::nullopt;
    for (size_t i = 1; i < 7; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return std::nullopt;
    return s;
}

std::vector<double> outlineOf(const plat::Value& v) {
    std::vector<double> out;
    if (!v.isList() || v.size() != 5) return out;
    for (const auto& n : v.asList()) {
        // One entry that is not a number voids the whole outline, so the result has either five
        // values or none.
        if (!n.isNumber()) return {};
        out.push_back(std::clamp(n.asNumber(), 0.0, 255.0));
    }
    return out;
}

// A handle on the host's list of that key (lists are shared, not copied), made on first use.
plat::Value listProp(plat::Node& host, const char* key) {
    if (!host.getProp(key).isList()) host.setProp(key, plat::Value::list());
    return host.getProp(key);
}

// Lays the stacked lines out, newest at the anchor; lines past the limit go at once.
void layOutLines(plat::Node& host) {
    plat::ValueList& hints = listProp(host, kHints).asList();
    const int max = midMax(host), gap = margin(host);
    // Survivors are gathered apart and moved in at the end, since the loop is still walking the
    // host's own list. With a gap of 30 they sit at 0, 30 and 60.
    plat::ValueList kept;
    for (const auto& h : hints) {
        auto line = h.asNode();
        if (!line) continue;
        if (static_cast<int>(kept.size()) >= max) {
            line->removeFromParent();
            continue;
        }
        line->setPositionY(float(gap * static_cast<int>(kept.size())));
        kept.push_back(h);
    }
    hints = std::move(kept);
}

// The pointer is only compared, not followed. Entries that no longer hold a node are swept out
// too, and a host that is gone needs no update.
void dropLine(const plat::NodeRef& hostRef, plat::Node* line) {
    auto host = hostRef.lock();
    if (!host) return;
    plat::ValueList& hints = listProp(*host, kHints).asList();
    hints.erase(std::remove_if(hints.begin(), hints.end(), [line](const plat::Value& h) {
                    auto n = h.asNode();
                    return !n || n.get() == line;
                }),
                hints.end());
}

void addBackground(plat::Widget& line, const std::string& frame, plat::Size declared) {
    auto bg = plat::Scale9Sprite::create(frame, plat::TextureResType::PLIST);
    plat::Size own = bg->getContentSize();
    // Only a text wider than the art stretches it, and just by its middle pixel, so the borders
    // keep their shape. Art 100 wide under a text of 170 becomes 190 wide at its own height.
    if (declared.width > own.width) {
        bg->setScale9Enabled(true);
        bg->setCapInsets(plat::Rect(own.width / 2, own.height / 2, 1, 1));
        bg->setPreferredSize({declared.width + 20, own.height});
    }
    bg->setPosition(declared.width / 2, declared.height / 2);
    line.addChild(bg, -1);
}

// ---- Flyers ----

const std::set<std::string>& knownCodes() {
    static const std::set<std::string> codes = {"mHp",      "mAC",    "mMAC",  "mDC",       "mMC",
                                                "mSC",      "critPoint", "critProb", "mLuck", "mDodge",
                                                "mAccuracy", "tenacity", "holyDam"};
    return codes;
}

// The caller's list itself (shared), so the hide steps take entries off it.
plat::Value flyerTable(const plat::Value& param) {
    if (param["msgTable"].isList()) return param["msgTable"];
    if (!NetClient) return plat::Value::list();
    if (!NetClient->msgMid.isList()) NetClient->msgMid = plat::Value::list();
    return NetClient->msgMid;
}

int countOf(const plat::Value& table) { return static_cast<int>(table.size()); }

struct FlyerText {
    std::string kind, code, value;
};

// Splits sign, code and value: "-mHp:12" gives red_sub, mHp and "12". A missing sign counts as
// plus. Without a colon or a known code there is no flyer.
std::optional<FlyerText> readFlyer(const std::string& text) {
    if (text.empty()) return std::nullopt;
    FlyerText f;
    f.kind = text[0] == '-' ? "red_sub" : "green_plus";
    size_t from = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    size_t colon = text.find(':', from);
    if (colon == std::string::npos) return std::nullopt;
    f.code = text.substr(from, colon - from);
    if (!knownCodes().count(f.code)) return std::nullopt;
    // Characters outside kDigits are dropped, so "+5" leaves "5", while a second colon stays, as
    // in "1:3". The zero test is needed because strchr also matches the terminator.
    for (char c : text.substr(colon + 1))
        if (c != '\0' && std::strchr(kDigits, c)) f.value += c;
    return f;
}

// A picture whose frame did not load has no size: give it the size of its art, so the
// parts after it keep their place instead of sliding under its stand-in.
std::shared_ptr<plat::Sprite> flyerPicture(const std::string& frame, plat::Size art) {
    auto sprite = plat::Sprite::createWithSpriteFrameName(frame);
    const plat::Size own = sprite->getContentSize();
    if (own.width <= 0 || own.height <= 0) sprite->setContentSize(art);
    return sprite;
}

plat::NodePtr buildFlyer(const FlyerText& f) {
    auto sign = flyerPicture("img_attribute_" + f.kind, kSignSize);
    auto title = flyerPicture("img_" + f.code + "_green_plus", kTitleSize);
    // Without its art the title still says which attribute the digits belong to.
    title->setProp("standInLabel", plat::Value(f.code));
    // The strip starts at "0", and ':' directly follows '9' in character order, which is why
    // kDigits may include it.
    auto value = plat::TextAtlas::create(f.value, "fonts/img_attribute_" + f.kind + "_Num.png", 18, 22, "0");
    const float sw = sign->getContentSize().width, tw = title->getContentSize().width;
    const float vw = value->getContentSize().width;
    // Without its art the background is a strip of one line's height to the value's end,
    // so it covers neither the line above nor the one below.
    auto bg = flyerPicture("valuebg", {std::max(sw + tw + vw - kBgX, kSignSize.width), kTitleSize.height});
    auto box = plat::Widget::create();
    box->setContentSize({sw + tw + vw, title->getContentSize().height});
    const float mid = box->getContentSize().height / 2;
    float x = 0;
    for (const plat::NodePtr& part : {plat::NodePtr(sign), plat::NodePtr(title), plat::NodePtr(value)}) {
        part->setAnchorPoint({0, 0.5f});
        part->setPosition(x, mid);
        x += part->getContentSize().width;
        box->addChild(part);
    }
    bg->setAnchorPoint({0, 0.5f});
    bg->setPosition(kBgX, mid);
    box->addChild(bg, -1);
    // The fades in showFlyer and hideStep run on the box alone; without the cascade its parts
    // would not follow them.
    box->setCascadeOpacityEnabled(true);
    return box;
}

// Starts the flyer below its slot and lets it rise there. With a limit of 3 and a gap of 30, the
// first of the table rises 90 to 0.75 of the window height, the second 60 and the third 30, each
// ending 30 below the one before.
void showFlyer(plat::Node& host, const plat::Value& table, const plat::Value& text) {
    // At least 1, or a limit of 0 would make the slot number n negative.
    const int max = std::max(midMax(host), 1), gap = margin(host);
    const int n = std::min(countOf(table) - 1, max - 1);
    const float rise = float(gap * (max - n));
    int tag = intProp(host, kLastTag, 0) + 1;
    host.setProp(kLastTag, tag);
    listProp(host, kTags).push(tag);
    // An unreadable text keeps its tag, so the hide steps stay in step with the list.
    auto f = text.isString() ? readFlyer(text.asString()) : std::nullopt;
    if (!f) return;
    auto box = buildFlyer(*f);
    const float h = plat::Director::instance().getWinSize().height;
    box->setAnchorPoint({0, 0.5f});
    box->setPosition(880, 0.75f * h - float(gap * max));
    box->setOpacity(0);
    box->setTag(tag);
    host.addChild(box);
    box->runAction(plat::Sequence::create(
        plat::DelayTime::create(0.1f),
        plat::Spawn::create(plat::MoveBy::create(0.5f, {-50, rise}), plat::FadeIn::create(0.5f))));
}

// Retires the oldest entry together with the oldest tag. A tag whose text was unreadable has no
// child, so only the lists shrink. If there are no tags, just the table entry goes.
void hideStep(plat::Node& host, plat::Value& table) {
    if (table.size() > 0) table.asList().erase(table.asList().begin());
    plat::ValueList& tags = listProp(host, kTags).asList();
    if (tags.empty()) return;
    const int tag = tags.front().asInt();
    tags.erase(tags.begin());
    if (auto flyer = host.getChildByTag(tag))
        flyer->runAction(plat::Sequence::create(plat::FadeOut::create(0.5f), plat::RemoveSelf::create()));
}

void scrollStep(plat::Node& host, plat::Value& table) {
    hideStep(host, table);
    const plat::ValueList& tags = listProp(host, kTags).asList();
    // The newest tag is left out because showFlyer has just started that flyer's own rise. The
    // hidden one lost its tag in hideStep, so it fades where it is.
    for (size_t i = 0; i + 1 < tags.size(); ++i)
        if (auto flyer = host.getChildByTag(tags[i].asInt()))
            flyer->runAction(plat::MoveBy::create(0.5f, {0, float(margin(host))}));
}

// Declared ahead because the three functions form a ring: pump calls startClearing, whose tick
// runs clearingSteps, whose tick runs pump.
void startClearing(plat::Node& host, const plat::Value& table);

// One backlog step. With a limit of 3 and entries a to e, the first tick shows d and drops a, the
// second shows e and drops b, and then three are left for the clearing timer.
void pump(plat::Node& host, plat::Value& table) {
    const int max = midMax(host);
    if (countOf(table) > max) {
        showFlyer(host, table, table[size_t(max)]);
        scrollStep(host, table);
    }
    // The timer is armed once at most one entry is still waiting. The tag test avoids a needless
    // second call while it is already running.
    if (!host.getActionByTag(RUN_BOTTOM) && countOf(table) <= max + 1) startClearing(host, table);
}

void clearingSteps(plat::Node& host, plat::Value& table) {
    // The timer repeats, so it is stopped first; for an empty table this is all that happens and
    // it does not tick again.
    host.stopActionByTag(RUN_BOTTOM);
    const int max = midMax(host);
    if (countOf(table) > max) {
        // A feed already running goes on by itself; a second one would show entries twice as fast.
        if (host.getActionByTag(RUN_BOTTOM_STACK)) return;
        plat::NodeRef ref = host.self();
        auto tick = plat::CallFunc::create([ref, table] {
            // Captures are const in a plain lambda, so the tick works on a copy of the handle. The
            // list behind it is shared, and erasures still reach the caller's table.
            plat::Value t = table;
            if (auto h = ref.lock()) pump(*h, t);
        });
        auto action = plat::RepeatForever::create(plat::Sequence::create(plat::DelayTime::create(0.5f), tick));
        action->setTag(RUN_BOTTOM_STACK);
        host.runAction(action);
    } else if (countOf(table) > 0) {
        // Everything left fits the limit, so the feed ends and all entries go in one pass. The
        // loop takes its count once, before hideStep shrinks the table.
        host.stopActionByTag(RUN_BOTTOM_STACK);
        for (int i = countOf(table); i > 0; --i) hideStep(host, table);
    }
}

void startClearing(plat::Node& host, const plat::Value& table) {
    if (host.getActionByTag(RUN_BOTTOM)) return;
    plat::NodeRef ref = host.self();
    auto tick = plat::CallFunc::create([ref, table] {
        plat::Value t = table;
        if (auto h = ref.lock()) clearingSteps(*h, t);
    });
    auto action = plat::RepeatForever::create(plat::Sequence::create(plat::DelayTime::create(float(interval(host))), tick));
    action->setTag(RUN_BOTTOM);
    host.runAction(action);
}

}  // namespace

void handleAttrPlus(plat::Node& parent, const plat::Value& param) {
    giveDefaults(parent);
    listProp(parent, kHints);
    const plat::Value& table = param["msgTable"];
    // The defaults and the hint list are set up before this exit, so the host has them even when
    // no line is shown.
    if (!table.isList() || table.size() == 0 || !param["richlabel"].truthy()) return;
    const plat::Value& last = table[table.size() - 1];
    if (!last.isString() && !last.isNumber()) return;
    const std::string text = last.toString();
    const float fontSize = param["fontSize"].isNumber() ? float(std::clamp(param["fontSize"].asNumber(), 6.0, 64.0)) : 15.f;
    // The width is an estimate from the text length: at size 15, six characters give 17 * 6 = 102.
    const plat::Size declared((fontSize + 2) * float(util::getColorJsonLength(text)), fontSize);

    UIRichLabelParams p;
    p.size = declared;
    p.outline = outlineOf(param["outline"]);
    auto line = UIRichLabel::create(p);
    line->setContentSize(declared);
    line->setAnchorPoint(lineAnchor(parent));
    line->setPosition(0, 0);
    std::string shown = util::clearJsonColor(text);
    if (auto colour = htmlColour(param["htmlcolor"])) shown = "<font color=" + *colour + " >" + shown + "</font>";
    line->setRichLabel(shown, plat::Value(""), fontSize);
    if (param["resBg"].isString() && !param["resBg"].asString().empty())
        addBackground(*line, param["resBg"].asString(), declared);
    line->setCascadeOpacityEnabled(true);
    parent.addChild(line);

    // The line's action holds a weak host reference and a raw pointer to the line; an owning
    // pointer would make the line keep itself alive through its own action.
    plat::NodeRef hostRef = parent.self();
    plat::Node* raw = line.get();
    line->runAction(plat::Sequence::create(plat::DelayTime::create(float(interval(parent))), plat::FadeOut::create(1),
                                           plat::CallFunc::create([hostRef, raw] { dropLine(hostRef, raw); }),
                                           plat::RemoveSelf::create()));
    plat::ValueList& hints = listProp(parent, kHints).asList();
    // The newest goes in front, because layOutLines gives index 0 the anchor position and removes
    // from the far end. It has to run after addChild, as it may take this very line off again when
    // the limit is 0.
    hints.insert(hints.begin(), plat::Value(plat::NodePtr(line)));
    layOutLines(parent);
}

void handleValueChange(plat::Node& parent, const plat::Value& param) {
    giveDefaults(parent);
    plat::Value table = flyerTable(param);
    // Hides all but the last entry: five entries take four steps, and the one left is the one
    // shown below.
    if (param["firstInQueue"].truthy())
        for (int i = countOf(table) - 1; i > 0; --i) hideStep(parent, table);
    // Without this stop startClearing would return early and the new flyer would get only the rest
    // of the old interval.
    parent.stopActionByTag(RUN_BOTTOM);
    if (countOf(table) > midMax(parent)) clearingSteps(parent, table);
    else if (countOf(table) > 0) showFlyer(parent, table, table[table.size() - 1]);
    startClearing(parent, table);
}

void install() {
    // Alerts routed through this hook reach handleValueChange; handleAttrPlus is not installed
    // here.
    LayerAlert::setAttrPlusHandler([](plat::Node& host, const plat::Value& event) { handleValueChange(host, event); });
}

std::vector<plat::NodePtr> movingHints(const plat::Node& parent) {
    std::vector<plat::NodePtr> out;
    // Reads the property directly instead of using listProp, which would create the list and needs
    // a host it can change.
    const plat::Value& hints = parent.getProp(kHints);
    if (!hints.isList()) return out;
    for (const auto& h : hints.asList())
        if (auto n = h.asNode()) out.push_back(n);
    return out;
}

}  // namespace app::UIAlertAttrPlus
