// Skills on the local test server: each job's skills with their levels, experience and
// descriptions, cooldowns enforced per role, the warrior's switch skills toggled and
// charge skills armed, levels raised and a later skill taught through the ledger.
#pragma once

#include <functional>

#include "tools/devserver/feature.h"

namespace devserver {

// The skills feature's per-role levels as the skill screen's commands reach them.
class SkillLedger {
public:
    virtual ~SkillLedger() = default;
    // Raises the skill by one when `shownLevel` is its level, it is below its cap and its
    // experience suffices (which it spends): the new description and the skill change.
    virtual bool levelUp(Session& session, int skillId, int shownLevel, Answers& out) = 0;
    // Teaches the job's later skill once: its description and the change of a new skill.
    virtual bool teach(Session& session, Answers& out) = 0;
    // A switch skill's state (its parameter above 0).
    virtual bool switchOn(Session& session, int skillId) = 0;
};

std::unique_ptr<Feature> makeSkillsFeature();
// With the server's clock in milliseconds given (tests step their own).
std::unique_ptr<Feature> makeSkillsFeatureWithClock(std::function<double()> nowMs);

}  // namespace devserver
