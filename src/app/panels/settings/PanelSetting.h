// The settings screen ("menu_setting"): the assist page (potions, return to town,
// auto-pick, fighting back) and the display and sound page, the four steppers, the
// return-item drop-down, the player block and the change of character or account. It
// runs on the device alone: every change goes into the settings store at once, and the
// store is written to the device at every close.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/button.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"

namespace app {

class PanelSetting : public PanelModule {
public:
    static constexpr const char* kOpen = "menu_setting";
    static constexpr int kStep = 10;
    // What a stepper whose key has no stored value shows and writes.
    static constexpr int kUnsetStepper = 60;
    static constexpr float kEntryX = 63, kEntryY = 13, kEntryGap = 27;

    struct Box {
        const char* widget;
        const char* key;
        const char* label;
    };
    struct Stepper {
        const char* widget;
        const char* key;
        int low, high;
    };
    struct ReturnItem {
        const char* name;
        int typeId;
    };
    static const std::vector<std::vector<Box>>& pages();
    static const std::vector<Stepper>& percentKey();
    static const std::vector<ReturnItem>& transStone();
    static const std::vector<const char*>& sysBtnName();
    static std::vector<WidgetNeed> widgets();
    // The label of a stepper's value: "60%", "60级", "1转".
    static std::string stepperText(const std::string& key, int value);

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override;

    void refreshPage(int page);
    void initPercentBox(const plat::WidgetPtr& box, const std::string& name);
    void initMultiSelectBtn(const std::vector<std::string>& names, const std::string& head);
    // The stepper's value as shown (for tests and the screenshot checks).
    int stepperValue(const std::string& widget) const;

private:
    plat::WidgetPtr widget(const std::string& name) const;
    void selectPage(int page);
    void fillPlayer();
    void toggleList();
    void pickEntry(size_t index);

    std::weak_ptr<plat::Widget> mRoot;
    std::vector<std::pair<std::string, int>> mValues;  // stepper widget -> value
    std::vector<std::weak_ptr<plat::Button>> mEntries;
};

}  // namespace app
