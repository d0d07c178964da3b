/*
 * Draws what surrounds a player's name: title lines, guild line, title picture, countdown, name
 * colour, level effect and kingdom mark. The main path reads the ghost's attributes, splits the
 * name prefix into tokens and passes them to one drawing step per plate part. Labels and sprites
 * go on the plate passed in, while effects and the name colour go to the avatar found by id, so
 * either half can be missing on its own. Children are found again by name on the next call, so
 * redrawing updates them in place. The countdown is the one part that keeps running between calls.
 */
#include "src/app/world/player_plates.h"

#include <algorithm>
#include <climits>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "src/app/const.h"
#include "src/app/net/net_client.h"
#include "src/app/user_config.h"
#include "src/app/util_time.h"
#include "src/app/world/plate_widgets.h"
#include "src/app/world/world_seams.h"
#include "src/config.h"

namespace app {

using namespace plates;

// Looked up from 1, so the order is part of the data: 1 is "kingofkings" and 5 is "king_title",
// both of which the ruling guild uses.
const std::array<const char*, 18> titleRes = {
    "kingofkings", "img_title_warrior", "img_title_wizard", "img_title_taoist", "king_title", "jingying1",
    "boss1",       "boss2",             "boss3",            "boss4",            "boss5",      "boss6",
    "boss7",       "boss10",            "boss8",            "boss9",            "guowang",    "zhanshen"};

// Indexed by the kingdom token minus 1. The last three entries must stay in the order of
// kFamilies, because tokens 5 to 7 select from both tables.
const std::array<BossTitle, 7> bossTitle = {{{"[玩家]", 0xFFFF00},
                                             {"[未激活]", 0x778899},
                                             {"[BOSS]", 0xFF0000},
                                             {"[未选国家]", 0xFFFF00},
                                             {"[魏国]", 0xFF8C00},
                                             {"[蜀国]", 0xB22222},
                                             {"[吴国]", 0x4169E1}}};

const std::array<const char*, 10> jueweiTitle = {"[Lv：散仙]", "[Lv：真仙]", "[Lv：玄仙]", "[Lv：金仙]",
                                                 "[Lv：九天]", "[Lv：罗天]", "[Lv：大罗]", "[Lv：圣人]",
                                                 "[Lv：天道]", "[Lv：武者]"};

const std::array<const char*, 10> jueweiTitle2 = {"[Lv：门下督]", "[Lv：裨将军]", "[Lv：偏将军]", "[Lv：牙门将]",
                                                  "[Lv：都 护]",  "[Lv：护 军]",  "[Lv：领 军]",  "[Lv：军 师]",
                                                  "[Lv：大将军]", "[Lv：平 民]"};

namespace {

// Shared by the level effect and the kingdom marks.
constexpr int kEffectGroup = 4;  // the effect group of the avatar effects
constexpr int kCountDownTag = 1;
constexpr int kCorpseKingSeconds = 180;
const plat::Color3B kCyan(0, 255, 255);

// Splits 0xRRGGBB; 0xFF8C00 becomes (255, 140, 0).
plat::Color3B rgb(unsigned c) { return plat::Color3B(uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)); }

// Table positions count from 1. Index 0, negatives and anything past the end give null instead of
// a read outside the table.
template <size_t N>
const char* entry(const std::array<const char*, N>& table, int index) {
    return index >= 1 && index <= int(N) ? table[index - 1] : nullptr;
}

struct KingdomFamily {
    const char* key;
    int base;  // effect id of grade n is n * 100 + base + 76000
    plat::Vec2 offset;
};
// Grade 3 of "shu" gives 3 * 100 + 2 + 76000 = 76302.
const KingdomFamily kFamilies[] = {{"wei", 1, {35, 0}}, {"shu", 2, {35, -10}}, {"wu", 3, {35, -10}}};

const KingdomFamily* familyOf(const std::string& key) {
    for (const auto& f : kFamilies)
        if (key == f.key) return &f;
    return nullptr;
}

// A candidate guild counts the same as the king's guild. Without a client no guild rules.
bool inRulingGuild(const std::string& guild) {
    if (!NetClient) return false;
    return guild == NetClient->mKingGuild || guild == NetClient->KHcandidate;
}

long long wallNow() { return plat::Director::instance().getClock().wallSeconds(); }

// Seconds become milliseconds for the clock text, and a negative remainder shows as zero.
std::string countdownText(long long seconds) {
    // A time from outside never formats beyond what the clock text can hold.
    return util::timeText(double(std::clamp(seconds, 0LL, 1000000000LL)) * 1000.0, 3);
}

// Shows the remaining time at once and then refreshes it each second. The absolute time `t` is
// captured rather than a counter, so late ticks do not make the display drift.
void startCorpseKingCountdown(const plat::TextPtr& count, const plat::SpritePtr& icon, long long t) {
    // A redraw would otherwise leave the previous countdown running beside the new one on the same
    // label.
    count->stopActionByTag(kCountDownTag);
    count->setVisible(true);
    setText(*count, countdownText(corpseKingRemaining(t, wallNow())));
    icon->setVisible(true);
    // The label runs the action that holds this callback, so strong pointers here would let the
    // label keep itself alive.
    std::weak_ptr<plat::Text> weakCount = count;
    std::weak_ptr<plat::Sprite> weakIcon = icon;
    auto tick = plat::CallFunc::create([weakCount, weakIcon, t] {
        auto c = weakCount.lock();
        if (!c) return;
        long long left = corpseKingRemaining(t, wallNow());
        if (left > 0) {
            setText(*c, countdownText(left));
            return;
        }
        c->setVisible(false);
        if (auto i = weakIcon.lock()) i->setVisible(false);
        // Stopping comes last because it may release the action whose callback is still executing.
        c->stopActionByTag(kCountDownTag);
    });
    auto repeat = plat::RepeatForever::create(plat::Sequence::create(plat::DelayTime::create(1), tick));
    repeat->setTag(kCountDownTag);
    count->runAction(repeat);
}

// The icon is created even without a time, but stays hidden. A missing or non-positive time
// removes the label, and its running countdown with it.
void drawCorpseKing(const plat::NodePtr& plate, std::optional<long long> t) {
    auto icon = frameSprite(plate, "icon_book", "img_flag_shiwang", {0, 144});
    icon->setVisible(false);
    if (!t || *t <= 0) {
        removeChild(plate, "mCountDown");
        return;
    }
    auto count = findOrCreateLabel(plate, "mCountDown", 20, rgb(0xFF0000), {0, 144});
    // The placeholder gives a new label a realistic width for the centring below.
    if (count->getString().empty()) count->setString("00:00");
    // Icon and text are centred as a pair. With a text 50 wide and an icon 40 wide, the icon goes
    // to x = -45 and the text to x = 20.
    icon->setPositionX(-count->getContentSize().width / 2 - 20);
    count->setPositionX(icon->getContentSize().width / 2);
    startCorpseKingCountdown(count, icon, *t);
}

// Tokens 1 to 7 pick a title; anything else, including none, removes the label.
void drawKingdomTitle(const plat::NodePtr& plate, int srcid, const TitleTokens& tokens) {
    int k = tokens.kingdom.value_or(0);
    if (k < 1 || k > 7) {
        removeChild(plate, "mBossTitle");
        return;
    }
    auto label = findOrCreateLabel(plate, "mBossTitle", 18, rgb(bossTitle[k - 1].color), {0, -100});
    setText(*label, bossTitle[k - 1].text);
    int grade = tokens.armyRank.value_or(0);
    // Tokens 5 to 7 are kingdoms and also put a mark on the avatar. Token 6 with army rank 3
    // writes "[蜀国]" and marks "shu" grade 3.
    if (k >= 5 && grade >= 1 && grade <= 9) show_kingdom_mark(kFamilies[k - 5].key, grade, srcid);
}

// A positive rank wins over the army rank, and the label goes away when neither is positive.
void drawRankTitle(const plat::NodePtr& plate, const TitleTokens& tokens) {
    const char* text = nullptr;
    if (tokens.rank.value_or(0) > 0) {
        text = entry(jueweiTitle, *tokens.rank);
    } else if (tokens.armyRank.value_or(0) > 0) {
        text = entry(jueweiTitle2, *tokens.armyRank);
    } else {
        removeChild(plate, "mJueweiTitle");
        return;
    }
    if (text) setText(*findOrCreateLabel(plate, "mJueweiTitle", 18, rgb(0xFFFF00), {100, -100}), text);
}

// Needs an existing "mGuildLabel" and does nothing without one. A rank without a suffix empties
// the line, and the cyan colour is set just when the ruling prefix is not used.
void drawGuildLine(const plat::NodePtr& plate, const std::string& guild, int rank, bool ruling) {
    auto label = findLabel(plate, "mGuildLabel");
    if (!label) return;
    auto suffix = guildRankSuffix(rank);
    std::string line = suffix ? guild + *suffix : "";
    if (!line.empty() && ruling) {
        setText(*label, kKingPrefix + line);
    } else {
        setText(*label, line);
        label->setTextColor(plat::Color4B(kCyan.r, kCyan.g, kCyan.b, 255));
    }
    // The title lines share the row at -100 so that the guild line fits beneath them at -125.
    for (const char* name : {"mOfficialTitle", "mJueweiTitle", "mBossTitle"})
        if (auto n = plate->getChildByName(name)) n->setPositionY(-100);
    label->setPositionY(-125);
}

}  // namespace

// Nothing and an empty text differ here: below 102 the guild line is left blank, while an unlisted
// rank such as 150 still shows the guild name without a suffix.
std::optional<std::string> guildRankSuffix(int rank) {
    if (rank < 102) return std::nullopt;
    switch (rank) {
    case 102: return std::string("(精英)");
    case 200: return std::string("(长老)");
    case 300: return std::string("(副帮主)");
    case 1000: return std::string("(帮主)");
    default: return std::string();
    }
}

std::optional<std::string> titleFrame(int index) {
    if (const char* f = entry(titleRes, index)) return std::string(f);
    return std::nullopt;
}

// Splits at '|' and reads the digits after a known key. "ggggggg_6|ganjie_3" gives kingdom 6 and
// armyRank 3. The digits are taken at a fixed offset from the token's start, so a key must stand
// at the front, and a later token of the same kind overwrites an earlier one.
TitleTokens readTitleTokens(const std::string& text, bool frameTaken) {
    TitleTokens t;
    size_t start = 0;
    while (start <= text.size()) {
        size_t bar = text.find('|', start);
        std::string_view token(text.data() + start, (bar == std::string::npos ? text.size() : bar) - start);
        // A token no longer than its key yields an empty view, since substr past the end would
        // throw.
        auto from = [&](size_t n) { return token.size() > n ? token.substr(n) : std::string_view(); };
        if (token.find("ggggggg_") != std::string_view::npos) t.kingdom = leadingDigits(from(8));
        if (token.find("guanwei_") != std::string_view::npos) {
            t.killCount = leadingDigits(from(8));
        } else if (token.find("juewei_") != std::string_view::npos) {
            t.rank = leadingDigits(from(7));
        } else if (token.find("ganjie_") != std::string_view::npos) {
            // A frame already chosen for the ruling guild makes the "highplay_" token ignored.
            t.armyRank = leadingDigits(from(7));
        } else if (!frameTaken && token.find("highplay_") != std::string_view::npos) {
            t.frame = leadingDigits(from(9));
        }
        if (token.find("shiwangTime_") != std::string_view::npos) {
            // Skips the 12 characters of the key and keeps at most 11 digits.
            auto digits = from(12).substr(0, 11);
            if (auto n = leadingDigits(digits)) {
                // Eleven digits can exceed an int: read them whole, saturating.
                long long v = 0;
                for (char c : digits) {
                    if (c < '0' || c > '9') break;
                    v = std::min<long long>(v * 10 + (c - '0'), 99999999999LL);
                }
                t.corpseKingTime = v;
            }
        }
        // The last token has no bar after it; an empty text still passes through once and sets
        // nothing.
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return t;
}

// Seconds left of a 180-second span that starts at `t`: with t = 1000 and now = 1060, 120 remain.
// Clamping `t` keeps the addition from overflowing, and the result turns negative once the span is
// over.
long long corpseKingRemaining(long long t, long long now) {
    return std::clamp(t, 0LL, LLONG_MAX / 4) + kCorpseKingSeconds - now;
}

// Does nothing without a plate or a network ghost. The ruling guild's frame is settled before the
// tokens are read, because it decides whether their frame counts.
void show_player_title(int srcid, const plat::NodePtr& plate) {
    if (!plate) return;
    const plat::NetGhost* ghost = plat::NetCC::instance().getGhostByID(srcid);
    if (!ghost) return;
    if (!config::PLATFORM_BANSHU) show_player_vip(srcid);

    std::string guild = attrText(ghost->NetAttr(Const::net_guild_name));
    int guildRank = attrInt(ghost->NetAttr(Const::net_guild_title));
    bool ruling = inRulingGuild(guild);
    std::optional<std::string> frame;
    // In the ruling guild, rank 1000 gets the first picture and ranks 102, 200 and 300 the fifth;
    // other ranks leave the choice to the tokens.
    if (ruling) frame = guildRank == 1000 ? titleFrame(1) : (guildRank == 102 || guildRank == 200 || guildRank == 300) ? titleFrame(5) : std::nullopt;

    TitleTokens tokens;
    plat::Value pre = ghost->NetAttr(Const::net_name_pre);
    // Without a prefix text the tokens stay empty, and the steps below then clear the kingdom
    // title, rank title and countdown.
    if (pre.isString() && !pre.asString().empty()) tokens = readTitleTokens(pre.asString(), frame.has_value());
    if (tokens.frame)
        if (auto f = titleFrame(*tokens.frame)) frame = f;

    if (tokens.killCount.value_or(0) > 0)
        setText(*findOrCreateLabel(plate, "mOfficialTitle", 18, rgb(0xFFFF00), {-100, -100}),
                "[斩杀：" + std::to_string(*tokens.killCount) + "人]");
    drawKingdomTitle(plate, srcid, tokens);
    drawRankTitle(plate, tokens);
    drawCorpseKing(plate, tokens.corpseKingTime);

    if (frame && G_["ShieldTitle"] == 0) {
        // The position is set again because frameSprite leaves an existing sprite where it was.
        frameSprite(plate, "mTitleSprite", *frame, {75, -25})->setPosition(75, -25);
    } else {
        removeChild(plate, "mTitleSprite");
    }
    // The guild step returns early without its label, so the title row is aligned here as well.
    for (const char* name : {"mOfficialTitle", "mJueweiTitle", "mBossTitle"})
        if (auto n = plate->getChildByName(name)) n->setPositionY(-100);
    drawGuildLine(plate, guild, guildRank, ruling);
    updateNameColor(srcid);
    if (auto title = plate->getChildByName("mTitleSprite"))
        title->setVisible(!looksDead(ghost->NetAttr(Const::net_dead), ghost->NetAttr(Const::net_hp)));
}

namespace {

// The order decides: a value of 400 or more beats an active state, and the state beats a value
// from 100 to 399. A value of 150 with state 1 gives 0x7E5D48.
std::optional<plat::Color3B> pkColor(const plat::PixesGhost& g) {
    int pk = attrInt(g.NetAttr(Const::net_pkvalue));
    int state = attrInt(g.NetAttr(Const::net_pkstate));
    if (pk >= 400) return rgb(0xF50428);
    if (state > 0) return rgb(0x7E5D48);
    if (pk >= 100) return rgb(0xE4ED50);
    return std::nullopt;
}

// Colour by attack mode: 102 marks group members, 103 compares guilds and 105 uses the team id.
// Nothing means the colour chosen earlier stays.
std::optional<plat::Color3B> modeColor(const plat::PixesGhost& g, int mode) {
    int kind = g.ghostKind();
    switch (mode) {
    case 102:
        if (kind != Const::GHOST_THIS && NetClient && NetClient->isGroupMember(attrText(g.NetAttr(Const::net_name))))
            return plat::Color3B(11, 232, 0);
        return std::nullopt;
    case 103: {
        if (kind == Const::GHOST_THIS) return plat::Color3B(0, 0, 255);
        if (kind != Const::GHOST_PLAYER) return std::nullopt;
        auto* own = plat::CCGhostManager::instance().getMainAvatar();
        std::string ownGuild = own ? attrText(own->NetAttr(Const::net_guild_name)) : "";
        return attrText(g.NetAttr(Const::net_guild_name)) == ownGuild ? plat::Color3B(0, 0, 255)
                                                                        : plat::Color3B(255, 156, 0);
    }
    case 105:
        switch (attrInt(g.NetAttr(Const::net_teamid))) {
        case 1: return plat::Color3B(255, 165, 0);
        case 2: return plat::Color3B(178, 34, 34);
        case 3: return plat::Color3B(30, 144, 255);
        default: return std::nullopt;
        }
    default: return std::nullopt;
    }
}

plat::TextPtr nameLabelOf(plat::PixesGhost* avatar) {
    return avatar ? findLabel(avatar->getNameSprite(), "mNameLabel") : nullptr;
}

}  // namespace

// Starts from white, lets the pk colour replace it and the mode colour replace that. A group
// member with pk value 450 is therefore green in mode 102. Mode 101 stands in when there is no
// client and adds no colour.
void updateNameColor(int srcid) {
    plat::PixesGhost* avatar = plat::CCGhostManager::instance().getPixesAvatarByID(srcid);
    auto label = nameLabelOf(avatar);
    if (!label) return;
    plat::Color3B color(255, 255, 255);
    if (auto pk = pkColor(*avatar)) color = *pk;
    if (auto byMode = modeColor(*avatar, NetClient ? NetClient->mAttackMode : 101)) color = *byMode;
    label->setTextColor(plat::Color4B(color.r, color.g, color.b, 255));
}

// The label check also covers a missing avatar, so the pointer is valid from there on. A positive
// model value wins over the state attribute.
void show_player_vip(int srcid) {
    plat::PixesGhost* avatar = plat::CCGhostManager::instance().getPixesAvatarByID(srcid);
    if (!nameLabelOf(avatar)) return;
    std::optional<int> level;
    if (int model = NetClient ? NetClient->getPlayerModel(srcid, 5) : 0; model > 0) {
        level = model;
    } else if (attrNumber(avatar->NetAttr(Const::net_state))) {
        level = attrInt(avatar->NetAttr(Const::net_state));
    }
    // Removed before the level is checked, so an avatar that lost its level loses the old effect
    // too.
    avatar->remEffect("dengji");
    if (!level) return;
    plat::Vec2 at = *level < 8 ? plat::Vec2(-30, 97) : plat::Vec2(-20, 75);
    // Level 5 gives effect 90005. The sum is done in long long because a saturated attribute plus
    // 90000 would overflow an int.
    int id = int(std::clamp<long long>(90000LL + *level, INT_MIN, INT_MAX));
    avatar->addEffect("dengji", id, 10, at, kEffectGroup);
}

// Unknown families, grades outside 1 to 9 and missing avatars are ignored. The family key doubles
// as the effect's name, so removing it first lets a new grade take the place of the old one.
void show_kingdom_mark(const std::string& family, int grade, int srcid) {
    const KingdomFamily* f = familyOf(family);
    plat::PixesGhost* avatar = plat::CCGhostManager::instance().getPixesAvatarByID(srcid);
    if (!f || grade < 1 || grade > 9 || !avatar) return;
    avatar->remEffect(f->key);
    avatar->addEffect(f->key, 76000 + grade * 100 + f->base, -10, f->offset, kEffectGroup);
}

}  // namespace app
