// The fighters of the sect-duel replay: each acts out its command list one command at a
// time on the fighters' layer, with its avatar layers, name label and health bars; and
// the two companions a fighter can call, the dog and the guard.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/value.h"

namespace app::LayerBattle {

class Fighter : public std::enable_shared_from_this<Fighter> {
public:
    // `nodeName` names its node on the fighters' layer ("player1").
    Fighter(std::string nodeName, const plat::NodePtr& battleLayer, const plat::NodePtr& headBox);

    // Plays `commands` (a list; anything else is an empty list), at most kMaxCommands.
    void start(const plat::Value& commands);
    void setEnemy(const std::shared_ptr<Fighter>& enemy) { mEnemy = enemy; }
    // Called when the "win" command ends the duel.
    std::function<void()> onWin;

    // Actions (STATE ids): stand, ready stance and death on all layers.
    void showAction(int action, std::optional<int> followUp = std::nullopt);
    void die();
    void takeDamage(int dmg);
    void stopCommands();

    int hp = 100, maxHp = 100, level = 1, job = 100, gender = 200, dir = 0, guardLv = 1;
    int clothId = 0, weaponId = 0, wingId = 0, currentAction = 0;
    std::string name;
    bool dead = false;
    plat::NodePtr node() const { return mNode.lock(); }
    size_t pendingCommands() const { return mCommands.size() - std::min(mNext, mCommands.size()); }

private:
    void runNext();
    // Each command's handler; false: the command was bad and is skipped.
    bool doNew(const plat::Value& c);
    bool doStandAt(const plat::Value& c);
    bool doStand(const plat::Value& c);
    bool doGuard(const plat::Value& c);
    bool doMove(const plat::Value& c);
    bool doSkill(const plat::Value& c);
    bool doReady(const plat::Value& c);
    bool doWin(const plat::Value& c);
    void after(double seconds);
    void layerAction(const char* layer, int kind, int appearance, int action, std::optional<int> followUp);
    // The head box's bar runs to the new HP when animated, else jumps there.
    void refreshHp(bool animated);
    // The seconds the effect of skill `sid` takes, having started it; nothing when the
    // effect cannot be played (the step is then a plain wait).
    std::optional<double> playSkillEffect(int sid);

    std::string mNodeName;
    plat::NodeRef mLayer, mHead, mNode;
    std::weak_ptr<Fighter> mEnemy;
    std::vector<plat::Value> mCommands;
    size_t mNext = 0;
};

// A fighter's dog: made with (name, owner, enemy, direction); its node is named after
// the owner followed by "dog".
class Dog {
public:
    Dog(const std::string& name, Fighter& owner, int dir);
    void stand();
    void useSkill();
    plat::NodePtr node() const { return mNode.lock(); }

private:
    plat::NodeRef mNode;
    int mDir;
};

// A fighter's guard: made with (name, owner, enemy, direction, guard level); it stands
// beside its owner.
class Guard {
public:
    Guard(const std::string& name, Fighter& owner, int dir, int level);
    void stand(plat::Vec2 at);

private:
    plat::NodeRef mNode;
    int mDir, mLevel;
};

}  // namespace app::LayerBattle
