// The recycling screen's part of the local test server: "huishou" takes the listed bag
// positions that hold equipment, sends the item changes and the bag refresh, and answers
// the experience gained; a level crossed opens the level-up popup. "actStop" is logged,
// "flyHuiShou1" answers a notice. The account of the guide scenario gets the main task
// at the recycling step, opens the screen with the guide when it asks for the task's
// tips, and finds the step completed after a recycle.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "tools/devserver/feature.h"

namespace devserver {

class ItemsFeature;

class RecycleFeature : public Feature {
public:
    static constexpr const char* kPath = "gui.PanelUpgrade.onPanelData";
    static constexpr const char* kGuideAccount = "scenario_recycle_guide";
    static constexpr int kGuideStep = 10034, kGuideLevel = 3;
    static constexpr size_t kMaxPositions = 200;
    // The experience of one piece: a base and a share of its level need.
    static constexpr int kBaseExp = 12, kExpPerNeed = 2;

    explicit RecycleFeature(ItemsFeature* items) : mItems(items) {}
    const char* name() const override { return "recycle"; }
    void addRequests(std::map<uint16_t, RequestFn>& out) override;
    void onEnterGame(Session& session, Answers& out) override;
    void setWorld(GameWorld* world) override { mWorld = world; }

private:
    // Nothing for a request this feature does not know.
    std::optional<Answers> onScript(Session& session, const std::string& path, const std::string& text);
    Answers recycle(Session& session, const plat::Value& body);

    ItemsFeature* mItems = nullptr;
    GameWorld* mWorld = nullptr;
};

// Finds the items feature among those made before it.
std::unique_ptr<Feature> makeRecycleFeature(const std::vector<std::unique_ptr<Feature>>& before);

}  // namespace devserver
