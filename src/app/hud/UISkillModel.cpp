/*
 * Drives the skill wheel: draws the icon of each slot, casts on a tap, and shows cooldowns and
 * switch states with a radial mark over the icon. The slots and learned skills are read from
 * NetClient, which also holds the cooldown flags; the module itself keeps only widget references
 * and touch positions in one State. init attaches and builds the boxes, paints them and then
 * subscribes to the events that repaint them or start a cooldown. showSkillCD sets a skill's flag
 * and blocks its button, and onCDEnded, run at the end of the sweep, undoes both.
 */
#include "src/app/hud/UISkillModel.h"

#include <algorithm>
#include <array>

#include "platform/core/actions.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/progress_timer.h"
#include "platform/ui/sprite.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/hud/skill_wheel.h"
#include "src/app/net/net_client.h"
#include "src/app/util_widget.h"
#include "src/app/world/game_skills.h"
#include "src/app/world/main_role.h"

namespace app::UISkillModel {

namespace {

using skill_wheel::kBoxes;
constexpr int kSweepTag = 0xcd;
// Each sweep is shorter than the cooldown by this much, so the box opens again just before the
// full time is over.
constexpr double kSweepLead = 1.0 / 60;
constexpr int kSkillRecord = 2, kItemRecord = 1;
const char* const kNullIcon = "picicon/null.png";

// The widgets of one slot. The mark and the cool area are children of the icon and are placed in
// its coordinates.
struct Box {
    plat::NodeRef box, button, icon, mark, coolArea;
    // The skill whose cooldown this box is sweeping. It is kept apart from the slot's record
    // because the record may change during the sweep, and onCDEnded must clear the flag that was
    // set.
    int cdSkill = 0;
};

struct State {
    plat::NodeRef host;
    std::array<Box, kBoxes> boxes;
    // Kept for a cancelled press, where the swipe is measured up to the last move.
    plat::Vec2 attackStart, attackLastMove;
};

State& state() {
    static State s;
    return s;
}

// Gives null both when the widget has gone and when it is of another type.
template <class T = plat::Node>
std::shared_ptr<T> get(const plat::NodeRef& ref) {
    return std::dynamic_pointer_cast<T>(ref.lock());
}

// `i` runs from 1 to kBoxes. The 0 that boxOfSkill returns for "none" must be ruled out before, as
// it would index outside the array.
Box& boxAt(int i) { return state().boxes[size_t(i - 1)]; }

std::string cdKey(int skill) { return std::to_string(skill); }

// The pointer leads into NetClient's own map, so use it at once and do not store it.
const NetSkill* learned(int skill) {
    auto it = NetClient->m_netSkill.find(skill);
    return it == NetClient->m_netSkill.end() ? nullptr : &it->second;
}

// The skill of a slot's skill record (type 2, param not 0), or 0.
int skillOfSlot(int slot) {
    const ShortCut* rec = slotRecord(slot);
    return rec && rec->type == kSkillRecord && rec->param != 0 ? rec->param : 0;
}

// The first box whose skill record holds the skill, or 0.
int boxOfSkill(int skill) {
    for (int i = 1; i <= kBoxes; ++i)
        if (skill != 0 && skillOfSlot(i) == skill) return i;
    return 0;
}

// Any skill other than SKILL_TYPE_BanYueWanDao reads the m_bCiShaOn flag, so callers test
// IsSwitchSkill first.
bool switchOn(int skill) {
    return skill == Const::SKILL_TYPE_BanYueWanDao ? NetClient->m_bBanYueOn : NetClient->m_bCiShaOn;
}

void setMarkFull(Box& b, bool shown) {
    if (auto mark = get<plat::ProgressTimer>(b.mark)) {
        mark->setVisible(shown);
        if (shown) mark->setPercentage(100);
    }
}

void setCoolAreaTouch(Box& b, bool on) {
    if (auto area = get<plat::Widget>(b.coolArea)) {
        area->setTouchEnabled(on);
        // The touch is not swallowed, so it also goes on to what lies beneath.
        area->setSwallowTouches(false);
    }
}

void setButtonTouch(Box& b, bool on) {
    if (auto button = get<plat::Widget>(b.button)) {
        button->setTouchEnabled(on);
        button->setSwallowTouches(false);
    }
}

void loadIcon(Box& b, const std::string& file) {
    auto icon = get<plat::ImageView>(b.icon);
    if (!icon) return;
    icon->loadTexture(file);
    // The size is read after the load because the new picture may differ in size; mark and area
    // are then centred on it again, at (36, 36) for a 72 by 72 icon.
    const plat::Size size = icon->getContentSize();
    if (auto mark = get(b.mark)) mark->setPosition(size.width / 2, size.height / 2);
    if (auto area = get(b.coolArea)) area->setPosition(size.width / 2, size.height / 2);
}

// Ends the cooldown of box `i`. The flag is cleared by the remembered cdSkill, while the rest
// looks at the record the slot holds now.
void onCDEnded(int i) {
    Box& b = boxAt(i);
    if (auto mark = get(b.mark)) mark->setVisible(false);
    setCoolAreaTouch(b, false);
    setButtonTouch(b, true);
    NetClient->m_skillCD.erase(cdKey(b.cdSkill));
    const ShortCut* rec = slotRecord(i);
    if (!rec) return;
    const int t = rec->param;
    // The mark was hidden above; for a switch skill that is off this covers the icon again.
    if (IsSwitchSkill(t)) updateSkillState(t);
    if (NetClient->mLiehuoAction && NetClient->mLiehuoType == t) {
        NetClient->mLiehuoAction = false;
        NetClient->mLiehuoType = 0;
    }
}

void runSweep(int i, double seconds) {
    Box& b = boxAt(i);
    auto mark = get<plat::ProgressTimer>(b.mark);
    if (!mark) return;
    // Without this the older sweep would still reach its end and call onCDEnded while the new one
    // is running.
    mark->stopActionByTag(kSweepTag);
    mark->setPercentage(100);
    // Times below 1/60 s would turn negative and are raised to 0.
    const float d = float(std::max(0.0, seconds - kSweepLead));
    auto sweep = plat::Sequence::create(plat::ProgressTo::create(d, 0), plat::CallFunc::create([i] { onCDEnded(i); }));
    sweep->setTag(kSweepTag);
    mark->runAction(sweep);
    // The button is blocked during the sweep, so this area takes the taps in its place.
    setCoolAreaTouch(b, true);
}

// `cast` is the skill that was used, which may differ from the skill in box `i` when the two share
// a cooldown.
void showSkillCD(int i, double seconds, int cast) {
    const ShortCut* rec = slotRecord(i);
    if (!rec || !learned(rec->param)) return;
    const int t = rec->param;
    Box& b = boxAt(i);
    // A skill that is currently the selected grid skill gets no sweep; its full mark from
    // updateGridSkillState stays.
    if (!isCooling(t) && NetClient->mSelectGridSkill != plat::Value(t)) {
        NetClient->m_skillCD.set(cdKey(t), true);
        if (auto mark = get(b.mark)) mark->setVisible(true);
        if (auto button = get<plat::Widget>(b.button)) button->setTouchEnabled(false);
        b.cdSkill = t;
        // A running sweep is restarted only for a cast of mLiehuoType and only for more than one
        // second: a time of exactly 1.0 s leaves the old sweep alone.
        runSweep(i, seconds);
    } else if (isCooling(t) && cast == NetClient->mLiehuoType && seconds > 1.0) {
        runSweep(i, seconds);
    }
}

void pushSkillButton(int i, plat::Widget::TouchEventType type) {
    using T = plat::Widget::TouchEventType;
    // A slot without a learned skill opens the quick-set panel on release. Past this check
    // slotRecord(i) cannot be null, so it is used directly below.
    if (!isLive(i)) {
        if (type == T::ENDED) NetClient->dispatchEvent(EVENT_OPEN_PANEL, {{"str", plat::Value("panel_quickset")}});
        return;
    }
    const int skill = slotRecord(i)->param;
    if (isCooling(skill)) return;
    auto box = get(boxAt(i).box);
    if (!box) return;
    if (type == T::BEGAN) {
        box->runAction(plat::ScaleTo::create(0.3f, 0.95f));
        return;
    }
    if (type != T::ENDED && type != T::CANCELED) return;
    // Runs on a cancelled press as well, so that the box does not stay shrunk.
    box->runAction(plat::Sequence::create(plat::ScaleTo::create(0.2f, 1.05f), plat::ScaleTo::create(0.2f, 1.0f)));
    // The press may have been a drag of the wheel; the skill is cast only if the wheel has turned
    // no further than the tap tolerance.
    if (type == T::ENDED && std::fabs(skill_wheel::skillRotation()) <= skill_wheel::kTapTolerance && MainRole)
        MainRole->quickAttack(skill);
}

void onCoolAreaTap(int i) {
    const ShortCut* rec = slotRecord(i);
    // During auto-fight a tap on a cooling skill is remembered in mCDWaitNextSKill and not simply
    // lost.
    if (MainRole && MainRole->_autoFight && rec && rec->param != 0) NetClient->mCDWaitNextSKill = rec->param;
}

void buildBox(const plat::WidgetPtr& host, int i) {
    const std::string n = std::to_string(i);
    auto box = std::dynamic_pointer_cast<plat::Widget>(host->findByName("box_skill" + n));
    // A missing widget leaves its reference empty, and the functions that use the reference test
    // for that.
    if (!box) return;
    box->setTag(i);
    Box& b = boxAt(i);
    b.box = box;
    if (auto button = std::dynamic_pointer_cast<plat::Widget>(box->findByName("btn_skill" + n))) {
        button->setTag(i);
        // The drawing order within the box is button 1, icon 3, frame 4, so the frame lies over
        // the icon and its mark.
        button->setLocalZOrder(1);
        button->setPressedActionEnabled(false);
        button->setTouchEnabled(true);
        button->setSwallowTouches(false);
        button->addTouchEventListener([i](plat::Widget*, plat::Widget::TouchEventType type) { pushSkillButton(i, type); });
        b.button = button;
    }
    auto icon = std::dynamic_pointer_cast<plat::ImageView>(box->findByName("img_skill" + n));
    if (auto frame = box->findByName("Image_10")) frame->setLocalZOrder(4);
    if (!icon) return;
    icon->setLocalZOrder(3);
    icon->setAnchorPoint({0.5f, 0.5f});
    icon->setPosition(box->getContentSize().width / 2 - 1, box->getContentSize().height / 2 - 1);
    icon->setScale(1);
    b.icon = icon;
    auto mark = plat::ProgressTimer::create(plat::Sprite::create("picicon/mark_circle.png"));
    mark->setType(plat::ProgressTimer::Type::RADIAL);
    mark->setReverseDirection(true);
    mark->setScale(kMarkScale);
    mark->setPercentage(0);
    mark->setTag(i);
    icon->addChild(mark, kMarkZ);
    b.mark = mark;
    auto area = plat::Widget::create();
    area->setContentSize({80, 80});
    area->setTag(i);
    // Off until runSweep turns it on; otherwise it would lie ready over a button that is free to
    // be tapped.
    area->setTouchEnabled(false);
    area->addClickEventListener([i](plat::Widget*) { onCoolAreaTap(i); });
    icon->addChild(area, kCoolAreaZ);
    b.coolArea = area;
    loadIcon(b, kNullIcon);
}

void bindAttackButton(const plat::WidgetPtr& attack) {
    if (!attack) return;
    attack->setTouchEnabled(true);
    attack->setSwallowTouches(true);
    attack->setPressedActionEnabled(false);
    attack->addTouchEventListener([](plat::Widget* sender, plat::Widget::TouchEventType type) {
        using T = plat::Widget::TouchEventType;
        State& s = state();
        if (type == T::BEGAN) {
            // Both points start equal, so a press cancelled without any move has a travel of 0 and
            // switches nothing.
            s.attackStart = s.attackLastMove = sender->getTouchBeganPosition();
        } else if (type == T::MOVED) {
            s.attackLastMove = sender->getTouchMovePosition();
        } else if (type == T::ENDED) {
            // The switch of target kind is requested before the attack is started.
            changeAttackTarget(s.attackStart.y - sender->getTouchEndPosition().y);
            if (MainRole) MainRole->quickAttack();
        } else if (type == T::CANCELED) {
            // Released off the button: the travel up to the last move (none: no switch).
            changeAttackTarget(s.attackStart.y - s.attackLastMove.y);
        }
    });
}

// Accepts a map with x and y or a list whose first two entries are numbers; at1 counts from 1.
// Anything else gives no point, and the caller drops the flight.
std::optional<plat::Vec2> pointOf(const plat::Value& v) {
    if (v.isMap() && v.get("x").isNumber() && v.get("y").isNumber())
        return plat::Vec2{float(v.get("x").asInt()), float(v.get("y").asInt())};
    if (v.isList() && v.size() >= 2 && v.at1(1).isNumber() && v.at1(2).isNumber())
        return plat::Vec2{float(v.at1(1).asInt()), float(v.at1(2).asInt())};
    return std::nullopt;
}

void subscribe(const plat::WidgetPtr& host) {
    EventProxy proxy(NetClient, host);
    proxy.addEventListener(EVENT_SKILL_COOLDOWN, [](const plat::Value& e) { handleSkillCD(e.get("type").asInt()); });
    proxy.addEventListener(EVENT_SET_SHORTCUT, [](const plat::Value&) { updateSkillShortCut(); });
    proxy.addEventListener(EVENT_GRID_SKILL_STATE, [](const plat::Value&) { updateGridSkillState(); });
    proxy.addEventListener(EVENT_GROUND_SKILL_STATE, [](const plat::Value& e) {
        const plat::Value& skill = e.get("skill_type");
        // An event without a numeric skill type repaints the whole wheel.
        updateSkillShortCut(skill.isNumber() ? std::optional<int>(skill.asInt()) : std::nullopt);
    });
    proxy.addEventListener(EVENT_FLY_NEW_SKILL, [](const plat::Value& e) {
        const auto point = pointOf(e.get("position"));
        if (!e.get("skillId").isNumber() || !point) {
            plat::log::debug("skill wheel: new-skill flight without a skill or a position; dropped");
            return;
        }
        handleNewSkillMaster(e.get("skillId").asInt(), *point);
    });
    proxy.addEventListener(EVENT_SKILL_STATE, [](const plat::Value& e) {
        const int skill = e.get("skill_type").asInt();
        // During a cooldown the mark belongs to the sweep; onCDEnded refreshes the switch state
        // afterwards.
        if (!isCooling(skill)) updateSkillState(skill);
    });
    proxy.addEventListener(EVENT_SKILL_LEVEL_UP, [](const plat::Value& e) { onSkillLevelUp(e.get("skill_type").asInt()); });
}

}  // namespace

// Null when there is no client, the slot is empty or the record is of another kind. The pointer
// leads into NetClient's map and must not outlive a change of the slot.
const ShortCut* slotRecord(int slot) {
    if (!NetClient) return nullptr;
    auto it = NetClient->mShortCut.find(slot);
    if (it == NetClient->mShortCut.end()) return nullptr;
    if (it->second.type != kSkillRecord && it->second.type != kItemRecord) return nullptr;
    return &it->second;
}

// True also guarantees that slotRecord(slot) is not null, which pushSkillButton and
// updateSkillShortCut rely on.
bool isLive(int slot) {
    const ShortCut* rec = slotRecord(slot);
    return rec && rec->param != 0 && learned(rec->param);
}

bool isCooling(int skillId) { return NetClient->m_skillCD.get(cdKey(skillId)).truthy(); }

// The level comes before the open state: skill 12 gives "skill12_angry.png" above kAngryLevel,
// else "skill12_open.png" while it is mCastGridSkill, else "skill12.png".
std::string skillIconFile(int skillId) {
    const std::string stem = "picicon/skill" + std::to_string(skillId);
    const NetSkill* s = learned(skillId);
    if (s && s->mLevel > kAngryLevel) return stem + "_angry.png";
    if (NetClient->mCastGridSkill == plat::Value(skillId)) return stem + "_open.png";
    return stem + ".png";
}

void updateSkillShortCut(std::optional<int> skillType) {
    for (int i = 1; i <= kBoxes; ++i) {
        const ShortCut* rec = NetClient->mShortCut.count(i) ? &NetClient->mShortCut.at(i) : nullptr;
        if (rec && !slotRecord(i) && !skillType)
            plat::log::debug("skill wheel: slot " + std::to_string(i) + " holds a record of kind " +
                             std::to_string(rec->type) + "; shown empty");
        // An empty name means "leave the icon as it is". With a skill given only its own box is
        // repainted; without one, each box that is not live falls back to the null icon.
        std::string image = skillType ? "" : kNullIcon;
        if (isLive(i) && (!skillType || slotRecord(i)->param == *skillType)) {
            const int skill = slotRecord(i)->param;
            image = skillIconFile(skill);
            updateSkillState(skill);
        }
        if (!image.empty()) loadIcon(boxAt(i), image);
    }
}

// A switch skill that is off is covered by a full mark and one that is on is left clear. The
// button keeps its touch either way, so the player can still flip it.
void updateSkillState(int skill) {
    if (!IsSwitchSkill(skill)) return;
    const int i = boxOfSkill(skill);
    if (i == 0) return;
    Box& b = boxAt(i);
    if (switchOn(skill)) {
        if (auto mark = get(b.mark)) mark->setVisible(false);
    } else {
        setMarkFull(b, true);
    }
    setCoolAreaTouch(b, false);
}

void updateGridSkillState() {
    if (!MainRole) return;
    for (int i = 1; i <= kBoxes; ++i) {
        const int skill = skillOfSlot(i);
        if (skill == 0 || !MainRole->isSelectGridSkill(skill)) continue;
        Box& b = boxAt(i);
        // The first step removes an old selection mark but leaves a running sweep visible; the
        // second covers the icon again if the skill is the selected one.
        if (!isCooling(skill)) {
            if (auto mark = get(b.mark)) mark->setVisible(false);
            setCoolAreaTouch(b, false);
        }
        if (NetClient->mSelectGridSkill == plat::Value(skill) && learned(skill)) {
            setMarkFull(b, true);
            setCoolAreaTouch(b, false);
        }
    }
}

// Starts the sweeps that follow a cast of `s`. Times are in milliseconds: the first of the pair is
// the skill's own cooldown and the second is compared between skills. If `s` has (10000, 1000) and
// another slot's skill has (3000, 1000), the box of `s` sweeps for 10 s and the other for 1 s.
void handleSkillCD(int s) {
    const auto own = getSkillCDTime(s);
    if (!own) return;
    for (int i = 1; i <= kBoxes; ++i) {
        const int t = skillOfSlot(i);
        if (t == 0 || !learned(t)) continue;
        if (t == s) {
            if (!IsSwitchSkill(s)) showSkillCD(i, own->first / 1000.0, s);
            continue;
        }
        // A switch that is off keeps its full mark, which a sweep would run down.
        if (IsSwitchSkill(t) && !switchOn(t)) continue;
        const auto other = getSkillCDTime(t);
        if (other && other->second == own->second) showSkillCD(i, other->second / 1000.0, s);
    }
}

// Here the icon depends on the level alone; the open variant of skillIconFile is not considered.
void onSkillLevelUp(int skill) {
    const int i = boxOfSkill(skill);
    if (i == 0 || !learned(skill) || !getSkillDesp(skill)) return;
    const std::string stem = "picicon/skill" + std::to_string(skill);
    loadIcon(boxAt(i), learned(skill)->mLevel > kAngryLevel ? stem + "_angry.png" : stem + ".png");
}

// Flies the icon of a new skill to its box. A skill that has no slot yet takes the first free one;
// if none is free, nothing is shown or saved.
void handleNewSkillMaster(int skill, plat::Vec2 worldPoint) {
    auto host = get(state().host);
    if (!host || skill == 0) return;
    int i = boxOfSkill(skill);
    if (i == 0) {
        // The range must lie within 1 to kBoxes, because the slot found is passed to boxAt below.
        for (int slot = Const::SHORT_BEGIN; slot <= Const::SHORT_SKILL_END && i == 0; ++slot)
            if (!NetClient->mShortCut.count(slot)) i = slot;
        if (i == 0) return;
        // The slot is filled and saved before the flight starts, so the skill is kept even if the
        // animation is cut off.
        NetClient->mShortCut[i] = ShortCut{i, kSkillRecord, skill, 1};
        NetClient->SaveShortcut(true);
    }
    const auto target = util::getWidgetCenterPos(boxAt(i).icon);
    auto flying = plat::ImageView::create("picicon/skill" + std::to_string(skill) + ".png");
    flying->setScale(kFlightScale);
    flying->setPosition(host->convertToNodeSpace(worldPoint));
    host->addChild(flying, 1000);
    // Without a known target the icon stays where it is for the length of the flight and is then
    // removed.
    const plat::Vec2 end = target ? host->convertToNodeSpace(*target) : flying->getPosition();
    flying->runAction(plat::Sequence::create(plat::MoveTo::create(kFlightSeconds, end), plat::CallFunc::create([] {
                                                 // The wheel is repainted on arrival, just before the
                                                 // flying icon removes itself, so the picture seems
                                                 // to land in the box.
                                                 updateSkillShortCut();
                                             }),
                                             plat::RemoveSelf::create()));
}

// `travel` is the start y minus the end y, so it is positive when the touch ends at a smaller y:
// from 200 to 80 it is 120. A travel of exactly the threshold, in either direction, switches
// nothing.
void changeAttackTarget(float travel) {
    int kind = 0;
    if (travel > kSwipeThreshold) {
        NetClient->alertLocalMsg("攻击怪物", "alert");
        kind = Const::GHOST_MONSTER;
    } else if (travel < -kSwipeThreshold) {
        NetClient->alertLocalMsg("攻击玩家", "alert");
        kind = Const::GHOST_PLAYER;
    }
    if (kind) NetClient->dispatchEvent(EVENT_HANDLE_CHG_AVA, {{"targetType", plat::Value(kind)}});
}

void init(const plat::WidgetPtr& host) {
    // Reset before the null check, so a call without a host leaves no references to an old wheel.
    state() = State{};
    if (!host) return;
    state().host = host;
    auto wheel = std::dynamic_pointer_cast<plat::Widget>(host->findByName("box_skills"));
    auto attack = std::dynamic_pointer_cast<plat::Widget>(host->findByName("btn_main_attack"));
    if (auto arrow = host->findByName("img_skill_scroll_arrow")) {
        arrow->setRotation(-20.73f);
        arrow->setScale(0.8f);
    }
    if (auto arrow = host->findByName("img_skill_scroll_arrow_0")) {
        arrow->setRotation(289.33f);
        arrow->setScaleX(-0.8f);
        arrow->setScaleY(0.8f);
    }
    std::array<plat::NodeRef, kBoxes> boxes;
    for (int i = 1; i <= kBoxes; ++i)
        if (wheel) boxes[size_t(i - 1)] = wheel->findByName("box_skill" + std::to_string(i));
    // The wheel module receives the boxes first, then works out their angles, and only then places
    // them at rotation 0.
    skill_wheel::attach(wheel, boxes);
    skill_wheel::initSkillBoxRadian();
    skill_wheel::updateSkillPosition(0);
    for (int i = 1; i <= kBoxes; ++i)
        if (wheel) buildBox(wheel, i);
    // Needs the boxes built above, as it loads pictures into their icons.
    updateSkillShortCut();
    bindAttackButton(attack);
    // updateSkillShortCut refreshes switch states only for learned skills; these two calls also
    // reach a slot whose skill is not learned yet.
    updateSkillState(Const::SKILL_TYPE_BanYueWanDao);
    updateSkillState(Const::SKILL_TYPE_CiShaJianShu);
    // Comes last, so that the handlers meet a finished wheel.
    subscribe(host);
}

}  // namespace app::UISkillModel
