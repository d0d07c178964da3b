// The NPC talk dialog ("panel_npctalk"): a conversation the server describes whole as one
// record (`talk_tab`): a title, freely placed texts, buttons, item cells, images and an
// embedded ranking layout, and a row of fixed buttons. Every button sends its request
// text to the record's script path; the dialog then closes unless the button says a
// next page follows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/button.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "src/app/layers/PanelModule.h"

namespace app {

class PanelTalkNpc : public PanelModule {
public:
    static constexpr const char* kOpen = "panel_npctalk";
    static constexpr const char* kChartLayout = "NpcChart110";
    static constexpr int kChartType = 110, kChartRows = 100;
    static constexpr float kContentWidth = 800, kFullHeight = 500, kUntitledHeight = 340, kTitleShrink = 40;
    // Bounds on one record: what the server may make the dialog build.
    static constexpr size_t kMaxContentItems = 200, kMaxFixedButtons = 20;
    static constexpr double kMaxScrollHeight = 20000;
    static constexpr size_t kMaxLayoutNameBytes = 64;
    static inline const float kListItemPos[5] = {75, 250, 400, 500, 600};

    static std::vector<WidgetNeed> widgets();
    static std::vector<WidgetNeed> chartWidgets();

    plat::NodePtr initView(const plat::Value& extend) override;

    void updateNpc(const plat::Value& talkTab);
    void handleFreshNpc(const plat::Value& event);
    void handleChartList();

    // True until a titled drawing has shrunk the content area (reset at every opening).
    bool scrollState = true;

    // A server-named layout: letters, digits and "_" only, and not over-long.
    static bool isLayoutName(const std::string& name);
    // The request text of a button's `funcIndex`: a text as it is, a number in its
    // shortest decimal form; nothing for any other value.
    static std::optional<std::string> requestText(const plat::Value& funcIndex);

private:
    void drawTitle(const plat::Value& title);
    void drawItem(const plat::Value& item);
    void drawText(const plat::Value& item);
    void drawItemIcon(const plat::Value& item);
    void drawImage(const plat::Value& item);
    void drawLayout(const plat::Value& item);
    void insertRanking(const plat::WidgetPtr& layout);
    plat::ButtonPtr createButton(const plat::Value& item, const std::string& func);
    void drawFixed(const plat::Value& fixedTab, const std::string& func);

    std::weak_ptr<plat::Widget> mRoot;
    std::weak_ptr<plat::ScrollView> mScroll;
    std::weak_ptr<plat::Widget> mFixed;
    std::weak_ptr<plat::Text> mTitle;
    std::string mFunc;  // the script path of the record drawn last
};

}  // namespace app
