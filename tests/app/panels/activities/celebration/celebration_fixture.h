// The celebration, merge and festival halls' tests: the reward screens' host with the
// three halls' names, their tab lists, the pages in the holder and a page's cells.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/director.h"
#include "src/app/panels/activities/celebration/PanelCelebrationAct.h"
#include "src/app/panels/activities/celebration/PanelJingCaiAct.h"
#include "tests/app/panels/rewards/rewards_fixture.h"

namespace celebrationtest {

using namespace rewardstest;
using app::PanelCelebrationAct;
using app::PanelHeQuAct;
using app::PanelJingCaiAct;

// One parameter set for the shared tests. The strings come from the panel classes' own constants.
// The kind lets a test branch where the halls behave differently.
struct HallCase {
    const char* open;
    const char* script;
    const char* type;
    const char* tabCmd;
    enum Kind { Celebration, Merge, Festival } kind;
};
// This hall and the merge hall use the same tab command, so a test tells their replies apart by
// type and their requests by script.
inline const HallCase kCelebration{PanelCelebrationAct::kOpen, PanelCelebrationAct::kScript, PanelCelebrationAct::kReplyType,
                                   "updateQinDianTabs", HallCase::Celebration};
inline const HallCase kMerge{PanelHeQuAct::kOpen, PanelHeQuAct::kScript, PanelHeQuAct::kReplyType, "updateQinDianTabs",
                             HallCase::Merge};
inline const HallCase kFestival{PanelJingCaiAct::kOpen, PanelJingCaiAct::kScript, PanelJingCaiAct::kReplyType,
                                "updateJingCaiTabs", HallCase::Festival};
// Used as the suffix of parameterized test names, where gtest accepts only unique names of
// letters, digits and underscores.
inline const char* nameOf(const HallCase& h) { return h.open; }
// Found by gtest through argument lookup, so a failure prints the hall's open name instead of the
// struct's bytes.
inline void PrintTo(const HallCase& h, std::ostream* os) { *os << h.open; }

// Builds the exact text expected on the wire. params is pasted in as raw JSON, and the result is
// compared as a string, so key order and spacing matter.
inline std::string asked(const std::string& script, const std::string& action, const std::string& params = "{}") {
    return framed(script, R"({"actionid":")" + action + R"(","params":)" + params + "}");
}
// The form without a "params" key. Extra fields in more must bring their own leading comma, as in
// ,"param":12.
inline std::string bare(const std::string& script, const std::string& action, const std::string& more = "") {
    return framed(script, R"({"actionid":")" + action + "\"" + more + "}");
}

class Halls : public Rewards {
protected:
    // The clock is pinned after the base set-up and released before the base tear-down, so the pin
    // never outlasts the fixture.
    void SetUp() override {
        Rewards::SetUp();
        plat::Director::instance().getClock().pinWallSeconds(kNow);
    }
    void TearDown() override {
        plat::Director::instance().getClock().unpinWall();
        Rewards::TearDown();
    }
    static constexpr int64_t kNow = 1800000000;

    // Sets the current hall first, because reply, tabs and inHall all read it. Only the address is
    // kept, so the case must outlive the test body.
    void openHall(const HallCase& h) {
        hall = &h;
        open(h.open);
    }
    void reply(const std::string& body) { push(hall->type, body); }
    // A tab list of "key:title" entries ("key" alone: an entry without a title).
    void tabs(const std::vector<std::string>& entries, const std::string& more = "") {
        // "tabName4:双倍" becomes {"nameStr":"tabName4","name":"双倍"}; the split is at the first
        // colon. No entries give an empty tabTable.
        std::string list;
        for (const auto& e : entries) {
            const auto colon = e.find(':');
            if (!list.empty()) list += ",";
            list += colon == std::string::npos ? R"({"nameStr":")" + e + "\"}"
                                               : R"({"nameStr":")" + e.substr(0, colon) + R"(","name":")" +
                                                     e.substr(colon + 1) + "\"}";
        }
        reply(R"({"cmd":")" + std::string(hall->tabCmd) + R"(","tabTable":[)" + list + "]" + more + "}");
        step(2);
    }
    // The hall's own widgets (a closed hall kept in the cache holds the same names).
    plat::NodePtr inHall(const std::string& name) {
        auto container = find(hall->open);
        return container ? container->findByName(name) : nullptr;
    }
    // Rows are counted from 1 and the scan ends at the first one without a model, so result 0 is
    // normally row 1. A row with no direct Button child adds nothing and shifts the later indexes.
    std::vector<plat::ButtonPtr> buttons() {
        std::vector<plat::ButtonPtr> out;
        auto list = std::dynamic_pointer_cast<app::UITableView>(inHall("tabList"));
        std::vector<plat::WidgetPtr> rows;
        for (int i = 1; list && i <= 1000; ++i)
            if (auto copy = list->getModelByIndex(i)) rows.push_back(copy);
            else break;
        for (const auto& c : rows)
            for (const auto& child : c->getChildren())
                if (auto b = std::dynamic_pointer_cast<plat::Button>(child)) out.push_back(b);
        return out;
    }
    // Takes a zero-based index into a freshly collected list. at() throws if there is no such
    // button.
    void choose(size_t i) {
        pressButton(buttons().at(i));
        step();
    }
    // Returns every visible page, so comparing with a one-name list also proves that the others
    // are hidden.
    std::vector<std::string> shownPages() {
        std::vector<std::string> out;
        if (auto box = inHall("tabBox"))
            for (const auto& child : box->getChildren())
                if (child->isVisible()) out.push_back(child->getName());
        return out;
    }
    // Hidden pages count too, which is how a test sees whether a page was reused or built again.
    size_t builtPages() {
        auto box = inHall("tabBox");
        return box ? box->getChildren().size() : 0;
    }
    // The page shown (its root), or null.
    plat::WidgetPtr shown() {
        if (auto box = inHall("tabBox"))
            for (const auto& child : box->getChildren())
                if (child->isVisible()) return std::dynamic_pointer_cast<plat::Widget>(child);
        return nullptr;
    }
    std::string text(const std::string& name) {
        auto p = shown();
        return p ? labelIn(*p, name) : "<no page>";
    }
    plat::WidgetPtr inPage(const std::string& name) {
        auto p = shown();
        return p ? std::dynamic_pointer_cast<plat::Widget>(p->findByName(name)) : nullptr;
    }
    // A missing page or widget also gives false, so a false result alone does not show that the
    // widget exists.
    bool visible(const std::string& name) {
        auto w = inPage(name);
        return w && w->isVisible();
    }
    // Opens the hall on one page: its tab list of that key alone, then the requests cleared.
    void onPage(const HallCase& h, const std::string& key) {
        // The list really holds two entries, with tabName4 first. That one is the default in all
        // three halls, so another key needs the explicit choice of button 1. The final wire()
        // drops the opening requests, so a test starts with none pending.
        openHall(h);
        tabs({"tabName4:双倍", key + ":页"});
        if (key != "tabName4") choose(1);
        wire();
    }
    const HallCase* hall = &kCelebration;
};

}  // namespace celebrationtest
