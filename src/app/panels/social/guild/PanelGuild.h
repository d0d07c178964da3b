// The guild screen: a shell with a vertical tab bar over the guild pages. A page is built
// from its own layout on its first showing and kept; its build and show functions come
// from the page table by key, which further pages extend by rows. The shell keeps the
// view state every page shares (reset at each build), the red-packet red dot, the
// dismiss and leave confirmations and the numeric input box the pages reuse.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/social/guild/guild_rules.h"

namespace app {

class PanelGuild : public PanelModule {
public:
    static constexpr float orignY = 508, gapY = 100;
    static constexpr int kTabZ = 100;
    static constexpr uint32_t kTabNormal = 0xb6aa9a, kTabSelected = 0xeab065;

    // Every page, in order, and the pages that have a tab, from the top.
    static const std::vector<std::string>& pageKeys();
    static const std::vector<std::string>& tabKeys();
    // "info" -> "Info": the suffix of the page's names (xmlPageInfo, initPageInfo, ...).
    static std::string keySuffix(const std::string& key);
    // The registry row of a page's layout ("PanelGuild.info").
    static std::string pageRow(const std::string& key) { return "PanelGuild." + key; }

    // One row of the page table: its layout, its build function ("initPage" + key: loads
    // the layout into the shell, binds it, subscribes; answers the page root or null) and
    // its show function ("openPage" + key; absent: the page is only made visible).
    struct Page {
        std::string layout;
        std::function<plat::WidgetPtr(PanelGuild&)> build;
        std::function<void(PanelGuild&)> show;
    };
    static const std::map<std::string, Page>& pageTable();

    // The view state; a fresh one at every build.
    struct View {
        std::weak_ptr<plat::Widget> xmlPanel;
        std::map<std::string, std::weak_ptr<plat::Widget>> xmlPages;  // by "xmlPage" + suffix
        std::optional<std::string> mCurPageKey, mPrePageKey;
        std::vector<guild::GuildRow> mSortedGuilds;
        std::optional<std::string> myGuildName;
        std::vector<guild::MemberRow> mGuildMembers;
        bool showOnlineMember = false;
        std::string mGuildNotice;
        double mDonateMoney = 1;
        std::optional<plat::Value> mGuildAssets;
        int mGuildLevel = 0;
        bool isEditingNotice = false;
        std::optional<bool> isFirstInSelfGuild;
        std::vector<guild::MemberRow> mGuildApply;
        std::vector<std::string> mSelectedApplicants;
        bool mDepotJob = false, mDepotConvertible = false;
        long long myGuildPoint = 0;
        std::vector<guild::GuildDepotEntry> depotItems;
        int mDepotOwnJob = 0;           // read once, when the depot page is built
        plat::Value mDepotLogs = plat::Value::list();
        double mHongBaoVcoin = 0, mHongBaoNum = 0, mHongBaoTime = 0;
        plat::Value mHongBaoLogs = plat::Value::list();
        double mHongBaoGot = 0;
        // The list page's own title for the war rules, taken once per list answer.
        int mListTitle = guild::GUILD_TITLE_TYPE_OUT;
    };

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override;

    // The opening steps; run again without a request when the own guild changes.
    void openSteps(const plat::Value& extend);
    void updateTabButtons();
    // A tab's touch: the end selects it and shows its page; a cancel on the last pressed
    // tab gives it its selected look back.
    void pushTabButtons(plat::Widget* button, plat::Widget::TouchEventType type);
    void showPanelPage(const std::string& key);

    // For the page builders: the page's layout loaded, bound and added to the shell at
    // its lower-left corner, under the tab column; null when it cannot be built.
    plat::WidgetPtr loadPage(const std::string& key);

    // The confirmations of dismissing the own guild and of leaving it.
    static void checkAndDismissGuild();
    void checkAndLeaveGuild();

    // A numeric edit box the size of the image `pName` under `root`, laid over it; the
    // label `lblName` is cleared; `updateFunc` runs when the input is finished. Null
    // without any of the three.
    struct NumInput {
        plat::WidgetPtr root;
        std::string lblName, pName, name;
        std::function<void()> updateFunc;
    };
    static plat::EditBoxPtr createNumInputEditBox(const NumInput& params);

    View& view() { return mView; }
    const View& view() const { return mView; }
    plat::WidgetPtr root() const { return mView.xmlPanel.lock(); }
    plat::WidgetPtr page(const std::string& key) const;
    void setPage(const std::string& key, const plat::WidgetPtr& root);

private:
    void onGuildMsg(const plat::Value& event);
    void onRedPacket(const plat::Value& data);

    View mView;
};

}  // namespace app
