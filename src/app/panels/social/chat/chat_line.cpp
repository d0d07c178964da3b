/*
 * Turns one chat record into what a list can show: a voice row copied from a template, or a rich
 * label with an estimated width. newModelBox makes that choice; for text it goes through
 * lineMarkup, which keeps the screen's prefix, the sender's words and the closing tag as separate
 * spans. The width comes from byte and character counts, corrected for each piece of text that
 * becomes a picture or an item name, so no layout is needed beforehand. callength applies the same
 * corrections to a single text. The functions keep no state between calls; they read constant
 * tables and the record they are given.
 */
#include "src/app/panels/social/chat/chat_line.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/system_util.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/util_text.h"

namespace app::chat {

namespace {

const LabelLook kLooks[] = {
    {Const::str_chat_all, "img_chat_world", "fff843"},      {Const::str_chat_system, "img_chat_system", "1E90FF"},
    {Const::str_chat_world, "img_chat_world", "3ff200"},    {Const::str_chat_private, "img_chat_private", "FF11CF"},
    {Const::str_chat_guild, "img_chat_guild", "f2e900"},    {Const::str_chat_group, "img_chat_group", "009af2"},
    {Const::str_chat_shout, "img_chat_horn", "ffffff"},     {Const::str_chat_horn, "img_chat_horn", "ffffff"},
    {Const::str_chat_common, "img_chat_common", "ffffff"},  {Const::str_chat_near, "img_chat_near", "fde5b2"},
};

// The position is the channel number minus one, so reordering changes channelLabel. labelPicture
// also walks this list and dereferences labelLook's result, so each label here needs a row in
// kLooks.
const char* const kChannelInfo[] = {Const::str_chat_system, Const::str_chat_world, Const::str_chat_guild,
                                    Const::str_chat_group,  Const::str_chat_near,  Const::str_chat_private};

// Voice messages longer than this are taken as nonsense and show 0 seconds.
constexpr double kMaxVoiceMs = 10 * 60 * 1000;

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Bytes plus characters, times a quarter of the size: an ASCII letter counts 1 + 1 and gets half
// the font size, a three-byte Chinese character counts 3 + 1 and gets all of it. At size 22 that
// is 11 and 22. Markup is stripped first, so pictures and item names have to be added by the
// callers.
double plainWidth(const std::string& text, double size) {
    const std::string plain = Game::clearHtmlText(text).first;
    return static_cast<double>(plain.size() + plat::SystemUtil::getUtf8StrLen(plain)) * size / 4;
}

// A record without a sender yields a single blank and no link. The href holds linkName's form
// because it stands inside single quotes, while the visible text needs markup escaping only.
std::string namePart(const NetChat& line, const std::string& ownName) {
    const std::string sender = line.m_strName.value_or("");
    if (sender.empty()) return " ";
    const std::string link = "<a color=#00cae2 outline='0,0,0,0,1' href='event:local_chat_" + linkName(sender) + "'>";
    const std::string shown = util::escapeMarkup(sender);
    // A private line whose m_MyName is our own name is one we sent, so it is worded as spoken to
    // the named player instead of by them.
    if (line.m_strType == Const::str_chat_private && line.m_MyName && *line.m_MyName == ownName)
        return link + "我对" + shown + "说:</a>";
    return link + shown + ":</a>";
}

}  // namespace

// The limit handed down is what remains of the shared budget, so the cap holds for the whole text
// and not per code. Codes are taken in table order, which decides the ones left as text once the
// budget is spent.
int emoticonPictures(std::string& text) {
    int n = 0;
    for (const auto& [code, frame] : Const::expressions_item)
        n += util::replaceAll(text, code, "<pic src='img_" + frame + "'/>", util::kMaxEmoticonPictures - n);
    return n;
}

// The byte length of each item markup's name ("<item src=\"name,level,zlevel\"/>").
double itemNameBytes(const std::string& text) {
    double bytes = 0;
    // The name's end found for one markup serves the next ones that start before it, so
    // markups without an end cost one scan, not one each.
    size_t end = 0;
    for (size_t at = text.find("<item src="); at != std::string::npos; at = text.find("<item src=", at + 1)) {
        // 10 is the length of "<item src=". For <item src="Sword,3,0"/> the quote is skipped too,
        // the end is the first comma, and 5 bytes are added.
        size_t from = at + 10;
        if (from < text.size() && (text[from] == '"' || text[from] == '\'')) ++from;
        // An end at or after this start is still the nearest one, because it was searched from an
        // earlier point. Once a search finds none, npos is kept: no later markup can have an end
        // either, and its name then counts up to the end of the text.
        if (end != std::string::npos && end < from) end = text.find_first_of(",\"'>", from);
        bytes += static_cast<double>((end == std::string::npos ? text.size() : end) - from);
    }
    return bytes;
}

// The result points into the constant table, so it stays valid and must not be freed; null means
// the label has no row.
const LabelLook* labelLook(const std::string& label) {
    for (const auto& l : kLooks)
        if (label == l.label) return &l;
    return nullptr;
}

// These numbers agree with the Channel enum from 2 to 6 only: 1 is ALL there but the system label
// here, and SYSTEM (7) gets null.
const char* channelLabel(int channel) { return channel >= 1 && channel <= 6 ? kChannelInfo[channel - 1] : nullptr; }

// Only the ALL tab asks for text; the world and guild tabs go by the label alone, and any other
// tab number shows nothing.
bool isMsgShow(const NetChat& line, int tab) {
    if (tab == ALL) return !line.m_strMsg.empty();
    if (tab == WORLD) return line.m_strType == Const::str_chat_world;
    if (tab == GUILD) return line.m_strType == Const::str_chat_guild;
    return false;
}

// The result differs from the raw name as soon as one character is replaced, so a link is matched
// to a sender by passing the sender's name through this function as well.
std::string linkName(const std::string& name) {
    std::string out = util::escapeMarkup(name);
    util::replaceAll(out, "'", "\xEF\xBC\x87");   // U+FF07
    util::replaceAll(out, "\"", "\xEF\xBC\x82");  // U+FF02
    util::replaceAll(out, " ", "\xE3\x80\x80");   // U+3000
    return out;
}

namespace {

// A leading label of channelInfo becomes its picture (the horn label stays text); the
// change of the width estimate.
double labelPicture(std::string& text, double size) {
    // Only a label at the very start counts, and at most one is replaced. The returned change
    // takes off four full-width characters and adds the picture: at size 22, 46 - 88 = -42.
    for (const char* label : kChannelInfo) {
        if (!startsWith(text, label)) continue;
        text = "<pic src='" + std::string(labelLook(label)->picture) + "'/>" + text.substr(std::string(label).size());
        return kImgChannelLength - size * 4;
    }
    return 0;
}

// Each face swaps three half-width characters for a picture counted as 31 wide: -2 per face at
// size 22, +7 at size 16.
double faceWidth(int faces, double size) { return faces * (31 - size * 3 / 2); }

}  // namespace

Estimate callength(const std::string& text, double size) {
    // The width starts from the untouched text, because the corrections below are differences
    // against the codes and the label still being counted as characters.
    Estimate e{text, plainWidth(text, size)};
    e.width += faceWidth(emoticonPictures(e.text), size);
    e.width += labelPicture(e.text, size);
    // A third of the size per byte gives a three-byte character the full font size, in line with
    // plainWidth.
    e.width += size * itemNameBytes(e.text) / 3;
    return e;
}

LineMarkup lineMarkup(const NetChat& line, const std::string& ownName, double size) {
    const LabelLook* look = labelLook(line.m_strType);
    const std::string colour = look ? look->colour : "ffffff";
    // The label and the name are the screen's own; only the words are the sender's, so
    // emoticons are looked for there alone (a name never turns into a picture).
    std::string head = line.m_strType + namePart(line, ownName);
    double width = plainWidth(head, size) + labelPicture(head, size);
    std::string words = line.m_strMsg;
    width += plainWidth(words, size) + faceWidth(emoticonPictures(words), size) + size * itemNameBytes(words) / 3;
    LineMarkup out;
    out.width = width;
    // An empty name counts as no sender, the same test namePart uses to leave out the link.
    const bool untrusted = line.m_strName && !line.m_strName->empty();
    // The font tag opened in the first span is closed in the last, so the three must stay together
    // and in this order for the colour to cover the words.
    out.spans = {{head + "<font outline='0,0,0,0,1' color=#" + colour + ">", false},
                 {std::move(words), untrusted},
                 {"</font>", false}};
    return out;
}

// 1200 ms shows 2 and 600000 ms shows 600, but 600001 ms shows 0. Testing for finite values and
// the upper bound first keeps the cast to int within range.
int voiceSeconds(double durationMs) {
    if (!std::isfinite(durationMs) || durationMs <= 0 || durationMs > kMaxVoiceMs) return 0;
    return static_cast<int>(std::ceil(durationMs / 1000));
}

// Presence is what counts: a path that is set but empty still makes a voice line.
bool hasVoice(const NetChat& line) { return line.localPath.has_value() || line.httpPath.has_value(); }

namespace {

// Lays the row out from left to right, with `right` carrying the edge reached so far. A child
// missing from the template is skipped and the next one starts from the last edge found. Working
// on a clone leaves the shared template unchanged.
plat::WidgetPtr voiceBox(const NetChat& line, const std::string& ownName, const plat::WidgetPtr& model,
                         std::function<void()> onName) {
    auto box = model->clone();
    box->setVisible(true);
    box->setAnchorPoint({0, 0});
    box->setName("voice");
    const std::string sender = line.m_strName.value_or("");
    float right = 0;
    if (auto channel = std::dynamic_pointer_cast<plat::Button>(box->findByName("btn_channel"))) {
        if (const LabelLook* look = labelLook(line.m_strType))
            channel->loadTextureNormal(look->picture, plat::TextureResType::PLIST);
        channel->setTitleText("");
        // The right edge follows from the anchor: at x 30, width 40 and anchor 0.5 it is 30 + 20 =
        // 50.
        right = channel->getPositionX() + channel->getContentSize().width * (1 - channel->getAnchorPoint().x);
    }
    if (auto name = std::dynamic_pointer_cast<plat::Text>(box->findByName("lbl_name"))) {
        name->setString(sender);
        name->setPositionX(right + 4);
        right = name->getPositionX() + name->getContentSize().width;
        if (!sender.empty() && onName) {
            name->setTouchEnabled(true);
            name->setSwallowTouches(false);
            UIRedPoint::addUIPoint(name, [onName](plat::Widget*, UIRedPoint::TouchType) { onName(); });
        }
    }
    if (auto voice = std::dynamic_pointer_cast<plat::Widget>(box->findByName("btn_model_voice"))) {
        voice->setContentSize({100, 30});
        voice->setAnchorPoint({0, 0.5f});
        voice->setPositionX(right + 10);
        // The button carries its own data because the tap handler receives just the widget; it
        // must not capture `line`, a reference that may be gone by the time of the tap.
        voice->setProp("filepath", line.localPath ? plat::Value(*line.localPath) : plat::Value());
        voice->setProp("url", line.httpPath ? plat::Value(*line.httpPath) : plat::Value());
        voice->setProp("duration", line.duration);
        voice->setProp("flag", line.flag);
        voice->setProp("selfvoice", sender == ownName);
        voice->setTouchEnabled(true);
        voice->setSwallowTouches(false);
        UIRedPoint::addUIPoint(voice, [](plat::Widget* w, UIRedPoint::TouchType) {
            if (!w) return;
            // Without a playVoice hook a tap does nothing.
            if (auto& play = gameHooks().playVoice) play(w->shared_from_this());
        });
        if (auto time = std::dynamic_pointer_cast<plat::Text>(voice->findByName("chatTime")))
            time->setString(std::to_string(voiceSeconds(line.duration)) + "\"");
    }
    return box;
}

}  // namespace

plat::WidgetPtr newModelBox(const NetChat& line, const std::string& ownName, float viewWidth,
                            const plat::WidgetPtr& voiceTemplate, std::function<void()> onName) {
    if (hasVoice(line) && voiceTemplate) return voiceBox(line, ownName, voiceTemplate, std::move(onName));
    LineMarkup markup = lineMarkup(line, ownName);
    // The upper bound is raised to at least 30 since std::clamp needs ordered bounds: a view 20
    // wide gives 30, and an estimate of 500 in a view of 400 gives 400.
    const double width = std::clamp(markup.width, static_cast<double>(kMinLineWidth),
                                    std::max(static_cast<double>(kMinLineWidth), static_cast<double>(viewWidth)));
    UIRichLabelParams p;
    p.size = {static_cast<float>(width), 0};
    p.space = 8;
    p.name = "other";
    auto label = UIRichLabel::create(p);
    label->setRichLabel(markup.spans, plat::Value(kLinkContext), kCharSize);
    return label;
}

}  // namespace app::chat
