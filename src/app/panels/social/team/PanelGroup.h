// The team screen: the own team's members, the nearby teams (one card per leader in
// view), the nearby players in no team and the relation list on four tabs; creating,
// applying to, leaving and dissolving a team; and the join mode that decides how
// invitations are answered. Built once per panel creation, it reopens as it was left.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/social/team/team_lists.h"

namespace app {

class PanelGroup : public PanelModule {
public:
    static constexpr int kTabs = 4;
    static constexpr char kScript[] = "gui.PanelGroup.handlePanelData";
    static const std::vector<const char*>& widgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelClose() override { return true; }

    // A tab press (1 to 4): the tab's list gathered and drawn, the buttons shown by tab.
    void pressTab(int tab);
    // With a mode: stored as GroupType; then the boxes show the stored mode.
    void groupPatternChange(std::optional<int> mode = std::nullopt);
    void tabChangeShow();
    // Taps on a card of tab 1 or 2, or a row of tab 3 or 4 (1-based).
    void tapCard(int index);
    void tapRow(int index);
    void onReq();

    int tab() const { return mTab; }
    std::optional<int> curGroupId() const { return mCurGroupId; }
    const std::vector<team_lists::Entry>& cards() const { return mCards; }
    const std::vector<team_lists::Entry>& rows() const { return mRows; }
    plat::WidgetPtr root() const { return mRoot.lock(); }

private:
    void fillTabs();
    void bindButtons();
    void drawCards();
    void drawRows();
    void fillCard(plat::Widget& cell);
    void fillRow(plat::Widget& cell);
    void showPopup(const plat::Value& data) const;

    std::weak_ptr<plat::Widget> mRoot;
    int mTab = 1;
    int mMemberSel = 0, mTeamSel = 0;
    std::optional<int> mCurGroupId;
    int mCurPlayerIndex = 0, mCurFriendIndex = 0;
    std::vector<team_lists::Entry> mCards, mRows;
};

}  // namespace app
