/*
 * Fills the plates above map objects: item names, NPC marks, countdowns, dart names and monster
 * titles. Callers pass a ghost id, a plate node or both; attributes are read from the ghost, and
 * item definitions come through worldSeams(). The countdown label and the NPC mark are children
 * found by name, so a repeated call updates them instead of adding more. A missing ghost, plate or
 * label mostly ends a call quietly.
 */
#include "src/app/world/object_plates.h"

#include <algorithm>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/native/anim_manager.h"
#include "platform/native/ghost_manager.h"
#include "platform/native/net_cc.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_frame_cache.h"
#include "src/app/const.h"
#include "src/app/native_events.h"
#include "src/app/play_audio.h"
#include "src/app/user_config.h"
#include "src/app/util_time.h"
#include "src/app/util_widget.h"
#include "src/app/world/main_role_services.h"
#include "src/app/world/plate_widgets.h"
#include "src/app/world/player_plates.h"
#include "src/app/world/world_seams.h"
#include "src/config.h"

namespace app {

using namespace plates;

// Pairs a piece of an NPC's name with the ending of its picture frame: a name containing 合成师 gives
// hecheng and so the frame img_NPC_hecheng. Rows are tried from the top, so order decides when a
// name contains two keywords.
const std::array<NpcKeyword, 12> npcKeywords = {{{"城战规则", "chengzhan"},
                                                 {"魏国奸细", "huodong"},
                                                 {"蜀国奸细", "huodong"},
                                                 {"吴国奸细", "huodong"},
                                                 {"战神吕布", "huodong"},
                                                 {"初级试练", "zhuangbei1"},
                                                 {"练级圣地", "jingyan"},
                                                 {"中级试练", "zhuangbei2"},
                                                 {"高级试练", "zhuangbei3"},
                                                 {"悬赏大使", "shengming"},
                                                 {"合成师", "hecheng"},
                                                 {"世界第一", "zhuangbei3"}}};

namespace {

constexpr int kEffectGroup = 4;
// Lets the countdown be stopped by tag without touching other actions on the label.
constexpr int kRefreshTag = 1;
// Comes to 3,153,600,000 seconds, which does not fit a 32-bit int, hence the long long factor at
// the start.
constexpr long long kMaxCollectSeconds = 100LL * 365 * 24 * 3600;

long long wallNow() { return plat::Director::instance().getClock().wallSeconds(); }

std::string refreshText(long long seconds) {
    return std::string("复活时间：") + util::timeText(double(seconds) * 1000.0, 2);
}

// The node may be the label itself or a plate that holds it.
plat::TextPtr itemLabelOf(const plat::NodePtr& node) {
    if (auto text = std::dynamic_pointer_cast<plat::Text>(node)) return text;
    return findLabel(node, "mNameLabel");
}

void placeNpcName(const plat::TextPtr& label) {
    if (!label) return;
    const std::string& name = label->getString();
    if (name == "龍装☆合成" || name == "神龍装☆合成") label->setPositionY(-80);
    if (name == "打金空间") label->setPositionY(-140);
}

void startTaskMark(const plat::SpritePtr& sprite, int flag) {
    // Without this an earlier mark's animation would go on running beside the new one.
    sprite->stopAllActions();
    plat::AnimManager::instance().getPlistAnimateAsync(sprite, kEffectGroup, npcTaskEffect(flag), 4, 0);
    sprite->setProp("effectId", npcTaskEffect(flag));
}

void newTaskSprite(int flags, const plat::NodePtr& plate) {
    auto nameLabel = findLabel(plate, "mNameLabel");
    // Taken before placeNpcName may move the label, so the mark is placed from the label's earlier
    // position.
    plat::Vec2 p = nameLabel ? nameLabel->getPosition() : plat::Vec2(0, 0);
    placeNpcName(nameLabel);
    auto sprite = std::make_shared<plat::Sprite>();
    sprite->setName("npc_task");
    sprite->setTag(kNpcTaskTag);
    sprite->setBlendAdditive(true);
    sprite->setPosition(p.x, p.y + 50);
    plate->addChild(sprite);
    // These three flags get an animated mark and 0 gets a picture chosen by name. With another
    // flag the sprite stays empty, but show_npc_flags will still find it.
    if (flags == 10 || flags == 1 || flags == -10) {
        startTaskMark(sprite, flags);
    } else if (flags == 0 && nameLabel) {
        std::string word = npcPictureWord(nameLabel->getString());
        if (word.empty()) return;
        std::string frame = std::string("img_NPC_") + word;
        if (plat::SpriteFrameCache::instance().getSpriteFrameByName(frame)) sprite->setSpriteFrame(frame);
        // The height is read after the frame is set, since the frame decides the sprite's size.
        sprite->setPosition(p.x, p.y + sprite->getContentSize().height + 10);
    }
}

}  // namespace

std::string npcPictureWord(const std::string& name) {
    for (const auto& k : npcKeywords)
        if (name.find(k.keyword) != std::string::npos) return k.picture;
    return "";
}

// -10 gives 50010, 10 gives 50011 and every other flag 50012.
int npcTaskEffect(int flag) { return flag == -10 ? 50010 : flag == 10 ? 50011 : 50012; }

void set_item_name(int srcid, const plat::NodePtr& node) {
    auto label = itemLabelOf(node);
    const plat::NetGhost* ghost = plat::NetCC::instance().getGhostByID(srcid);
    if (!label || !ghost) return;
    auto type = attrNumber(ghost->NetAttr(Const::net_itemtype));
    // Tells an absent or non-numeric type apart from a real number before the lookup.
    if (!type) return;
    auto def = worldSeams().getItemDefByID(attrInt(ghost->NetAttr(Const::net_itemtype)));
    if (!def) return;
    if (def->mEffectRes > 0) {
        if (auto fx = util::addEffect(label, "guangzhuEffect", kEffectGroup, def->mEffectRes,
                                      util::EffectPos{50.f, 0.f}, std::nullopt, true))
            fx->setProp("effectId", def->mEffectRes);
    }
    plat::Value name = ghost->NetAttr(Const::net_name);
    // The effect is already in place by now, so an item without a text name still shows it while
    // its label keeps the old text and colour.
    if (!name.isString()) return;
    setText(*label, name.asString());
    plat::Color3B c = worldSeams().getItemColor(def->mEquipLevel);
    label->setTextColor(plat::Color4B(c.r, c.g, c.b, 255));
}

void play_effect_sound(const plat::Value& soundid) {
    // A SwitchEffect of 1 or more silences effect sounds.
    if (G_["SwitchEffect"] >= 1 || !PlayAudio) return;
    std::string id = soundid.isString() ? soundid.asString() : soundid.isNumber() ? soundid.toString() : "";
    // The id becomes part of a file name, so only 1 to 16 plain digits pass: "10010" is played,
    // while "-5" or an empty text is just logged.
    bool digits = !id.empty() && id.size() <= 16 && std::all_of(id.begin(), id.end(), [](char c) {
        return c >= '0' && c <= '9';
    });
    if (!digits) {
        plat::log::debug("play_effect_sound: not a sound id, nothing played");
        return;
    }
    if (id == "10000") {
        plat::PixesGhost* own = MainRole ? MainRole->updateAttr() : nullptr;
        // A male role hears 10010 in place of 10000; without an own avatar the id stays as it is.
        if (own && attrInt(own->NetAttr(Const::net_gender)) == Const::SEX_MALE) id = "10010";
    }
    PlayAudio->play("sound/" + id + ".mp3");
}

void set_blood_pos() {}

void show_monster_name(const plat::NodePtr& plate, const std::string& name) {
    if (auto label = findLabel(plate, "mNameLabel")) setText(*label, name);
}

// Starts a countdown for neutral ghosts with a positive collect time; other ghosts are left alone.
void show_ghost_name(int srcid, const plat::NodePtr& plate) {
    plat::PixesGhost* avatar = plat::CCGhostManager::instance().getPixesGhostByID(srcid);
    if (!avatar || !plate || attrInt(avatar->NetAttr(Const::net_type)) != Const::GHOST_NEUTRAL) return;
    auto nameLabel = findLabel(plate, "mNameLabel");
    auto r = attrNumber(avatar->NetAttr(Const::net_collecttime));
    if (!nameLabel || !r || *r <= 0) return;
    long long seconds = std::min<long long>(attrInt(avatar->NetAttr(Const::net_collecttime)), kMaxCollectSeconds);
    plat::Vec2 at(nameLabel->getPositionX(), nameLabel->getPositionY() + 25);
    auto label = findOrCreateLabel(plate, "lbl_refresh_time", 16, plat::Color3B(0xFF, 0x3E, 0x3E), at);
    // A fixed end time lets each tick compute what is left from the clock, so late ticks do not
    // add up to drift.
    long long end = wallNow() + seconds;
    setText(*label, refreshText(seconds));
    // Removes the countdown of an earlier call; otherwise two would write different times into one
    // label.
    label->stopActionByTag(kRefreshTag);
    // The label owns the action that holds this callback, so a strong pointer would form a cycle
    // and keep the label alive.
    std::weak_ptr<plat::Text> weak = label;
    auto tick = plat::CallFunc::create([weak, end] {
        auto l = weak.lock();
        if (!l) return;
        long long left = end - wallNow();
        // Zero is still shown; the countdown stops on the first tick after it.
        if (left >= 0) {
            setText(*l, refreshText(left));
        } else {
            l->stopActionByTag(kRefreshTag);
        }
    });
    auto repeat = plat::RepeatForever::create(plat::Sequence::create(plat::DelayTime::create(1), tick));
    repeat->setTag(kRefreshTag);
    label->runAction(repeat);
}

void show_dart_name(const plat::NodePtr& plate, const std::string& name) {
    if (!plate || name.empty()) return;
    auto label = findLabel(plate, "mNameLabel");
    // The plate is moved only when the label has to be created; later calls just change the text.
    if (!label) {
        label = findOrCreateLabel(plate, "mNameLabel", 18, plat::Color3B(255, 255, 255), {0, 0});
        plate->setPosition(config::TILE_WIDTH * 0.5f, 140 - config::TILE_HEIGHT * 0.5f);
    }
    setText(*label, name);
}

void show_npc_flags(int flags, const plat::NodePtr& plate) {
    if (!plate) return;
    auto sprite = std::dynamic_pointer_cast<plat::Sprite>(plate->getChildByName("npc_task"));
    if (!sprite) {
        // A new mark accepts any flag, while an existing one changes only for 10 and 1 and
        // otherwise keeps what it shows.
        newTaskSprite(flags, plate);
    } else if (flags == 10 || flags == 1) {
        startTaskMark(sprite, flags);
    }
}

// Darts get their halo and leave early. The plate is tested only after the monster visibility
// call, so that call happens even without a plate.
void show_monster_title(int srcid, const plat::NodePtr& plate) {
    plat::PixesGhost* avatar = plat::CCGhostManager::instance().getPixesAvatarByID(srcid);
    if (!avatar) avatar = plat::CCGhostManager::instance().getPixesGhostByID(srcid);
    if (!avatar) return;
    int kind = avatar->ghostKind();
    if (kind == Const::GHOST_DART) {
        worldSeams().showDartHalo(kind, avatar);
        return;
    }
    const plat::NetGhost* ghost = plat::NetCC::instance().getGhostByID(srcid);
    if (kind == Const::GHOST_MONSTER && ghost) handleMonsterVisible(kind, *ghost, avatar);
    if (!plate) return;
    std::optional<std::string> frame;
    if (attrNumber(avatar->NetAttr(Const::net_show_head))) frame = titleFrame(attrInt(avatar->NetAttr(Const::net_show_head)));
    plate->setPosition(config::TILE_WIDTH * 0.5f, 110 - config::TILE_HEIGHT / 2.f);
    if (frame && G_["ShieldTitle"] == 0) {
        frameSprite(plate, "mTitleSprite", *frame, {0, 60});
    } else {
        // Also takes away a title from an earlier call once ShieldTitle is not 0 or there is no
        // frame.
        removeChild(plate, "mTitleSprite");
    }
    // A dead ghost keeps its title as a hidden child, so a later call can show it again.
    if (auto title = plate->getChildByName("mTitleSprite"))
        title->setVisible(!looksDead(avatar->NetAttr(Const::net_dead), avatar->NetAttr(Const::net_hp)));
}

}  // namespace app
