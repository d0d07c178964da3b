// The reward hall's tests: the shop screens' host with the hall's replies, its tabs and
// the lookups below one page (several pages hold cells of the same names).
#pragma once

#include <string>

#include "src/app/panels/rewards/PanelRewardHall.h"
#include "src/app/ui/UITab.h"
#include "tests/app/panels/rewards/rewards_fixture.h"
#include "tests/support/anim_double.h"

namespace rewardstest {

class RewardHall : public Rewards {
protected:
    void reply(const std::string& body) { push(app::rewardhall::kReplyType, body); }
    void chooseTab(int i) {
        auto tabs = std::dynamic_pointer_cast<app::UITab>(find("box_tab"));
        ASSERT_TRUE(tabs);
        ASSERT_TRUE(pressButton(tabs->getItemByIndex(i)));
        step();
    }
    // The hall open on `tab`, every request so far read.
    void openOn(int tab) {
        open(app::PanelRewardHall::kOpen);
        if (tab != 1) chooseTab(tab);
        wire();
    }
    std::shared_ptr<plat::Node> in(const std::string& page, const std::string& name) {
        auto root = find(page);
        return root ? root->findByName(name) : nullptr;
    }
    template <class T>
    std::shared_ptr<T> in(const std::string& page, const std::string& name) {
        return std::dynamic_pointer_cast<T>(in(page, name));
    }
    static std::string picture(const std::shared_ptr<plat::Node>& w) {
        if (auto b = std::dynamic_pointer_cast<plat::Button>(w)) return b->getRendererNormal()->getImage().name;
        if (auto i = std::dynamic_pointer_cast<plat::ImageView>(w)) return i->getImage().name;
        return "<none>";
    }
    test::AnimDouble anim;
};

}  // namespace rewardstest
