// The merit screen ("menu_gongxun"): merit on a bar to 120 with four boxes at 30, 60, 90
// and 120, the big boxes waiting and the big box that opens them, the merit tasks with
// their teleports on a page laid over the right half, and the log of what opened boxes
// gave, kept per role in the settings store.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"

namespace app {

class PanelGongXun : public PanelModule {
public:
    static constexpr const char* kOpen = "menu_gongxun";
    static constexpr const char* kLayout = "PanelGongXun";
    static constexpr const char* kPageRow = "PanelGongXun.page";
    static constexpr const char* kPageLayout = "PanelGongXun_Page";
    static constexpr const char* kScript = "gui.PanelGongXun.handlePanelData";
    static constexpr double kMaxMerit = 120;
    static constexpr std::array<int, 4> kThresholds = {30, 60, 90, 120};
    // Rows one list reply may draw.
    static constexpr size_t kMaxRows = 50;
    static constexpr float kLogWidth = 520, kLogSpace = 8, kLogFont = 18, kLogMargin = 2;

    static std::vector<WidgetNeed> widgets();
    static std::vector<WidgetNeed> pageWidgets();
    static plat::Value helpLines();

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;

    // The page, once the first list reply made it.
    plat::WidgetPtr page() const { return mPage.lock(); }

private:
    void drawMerit(const plat::Value& data);
    void drawBox(size_t i, double merit, const plat::Value& state);
    void addRecord(const plat::Value& data);
    void drawLog(const std::vector<std::string>& lines);
    void fly(const plat::Value& data);
    void takeList(const plat::Value& data, bool tasks);
    void ensurePage();
    void fillTask(plat::Widget& row);
    void fillShop(plat::Widget& row);
    void pressGet();
    void setBoxCount(double count);

    std::weak_ptr<plat::Widget> mRoot;
    std::weak_ptr<plat::Widget> mPage;
    std::optional<std::string> mRole;
    std::vector<plat::Value> mTasks, mShop;
    double mBoxCount = 0;
};

}  // namespace app
