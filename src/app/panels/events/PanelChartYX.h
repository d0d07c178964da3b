// The event score ranking ("panel_chart_yx"), opened by the server when a scored event
// ends: the final ranking, the player's own rank and score, and a countdown. When it runs
// out, or on "回到主城", the server's own callback goes out once and the screen closes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/ui/UITableView.h"

namespace app {

class PanelChartYX : public PanelModule {
public:
    static constexpr const char* kOpen = "panel_chart_yx";
    static constexpr const char* kLayout = "PanelChartYX";
    static constexpr size_t kMaxRows = 100;
    static constexpr int kDefaultSeconds = 60, kMaxSeconds = 3600;
    static constexpr uint32_t kFirstRowColour = 0xffd800, kRowColour = 0xfddfae;

    static std::vector<WidgetNeed> widgets();

    plat::NodePtr initView(const plat::Value& extend) override;
    // The kept screen shows each opening's own request.
    bool onPanelOpen(const plat::Value& extend) override;
    // Closed by another screen's opening before the count ran out: the callback still goes.
    bool onPanelClose() override;

    int secondsLeft() const { return mLeft; }

private:
    struct Row {
        std::string name, level, job, score;
    };
    void draw(const plat::Value& param);
    void fillRow(plat::Widget& cell);
    void startCountdown(const plat::Value& seconds);
    void tick();
    void finish();  // the callback once, then close
    void sendCallback();
    static void stopTracker();

    std::weak_ptr<plat::Widget> mRoot;
    std::vector<Row> mRows;
    std::string mCallFunc, mBook;
    int mLeft = 0;
    bool mSent = true;  // nothing to send before the first opening
};

}  // namespace app
