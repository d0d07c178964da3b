// The request inbox: the team invitations or applications of the queue "tip_group" (the
// kind of the request that came last), or the friend requests of "tip_friend", each with
// agree and refuse. Each answer takes its request out of the queue; the last one closes
// the inbox. Closing it otherwise drops what is left of that queue unanswered.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"

namespace app {

class PanelGroupApply : public PanelModule {
public:
    static constexpr char kOpen[] = "panel_groupapply";
    static const std::vector<const char*>& widgets();

    // One shown row: the entry and its position in the whole queue (0-based).
    struct Row {
        plat::Value entry;
        size_t index = 0;
    };
    // inviteGroupArrs: the team requests of the kind of the last entry, and its title
    // ("" for an empty queue).
    static std::vector<Row> inviteGroupArrs(plat::Value& queue, std::string& title);

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override;

    void initAppilList();
    void answer(int row, bool agree);
    void removeCurData(int row);

    const std::string& key() const { return mKey; }
    const std::vector<Row>& shown() const { return mShown; }
    const std::string& title() const { return mTitle; }
    plat::WidgetPtr root() const { return mRoot.lock(); }

private:
    void fillRow(plat::Widget& cell);
    void setTitle(const std::string& frame);

    std::weak_ptr<plat::Widget> mRoot;
    std::string mKey = "tip_group";
    std::string mTitle;
    std::vector<Row> mShown;
};

}  // namespace app
