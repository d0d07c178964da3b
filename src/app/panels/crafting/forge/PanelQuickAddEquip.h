// The quick refine dialog: opened by using an enhancement scroll, it asks which worn slot
// the scroll goes to and, once confirmed, sends that slot, the scroll's level and its id
// to the refine script. It reads no reply and stays open for further slots.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "src/app/layers/PanelModule.h"

namespace app {

class PanelQuickAddEquip : public PanelModule {
public:
    struct Slot {
        const char* button;  // null: the layout has no button for it
        int pos;
        const char* name;    // as the confirmation names it
    };
    static const std::vector<Slot>& slots();
    static std::vector<const char*> widgets();
    static constexpr char kPath[] = "gui.PanelXiLian.handlePanelData";

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override { return true; }

    // A press on the slot of entry `index` (from 1).
    void pressSlot(size_t index);

private:
    void remember(const plat::Value& extend);
    std::optional<int> mLevel, mScrollId;
};

}  // namespace app
