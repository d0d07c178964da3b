// The revive dialog the server opens when the player dies: the killer, the place, a
// countdown, and the return-to-town and on-the-spot choices (free while free revives
// are left, then for diamonds). When the countdown ends the server's default choice
// goes out by itself.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"

namespace app {

// The open request's `mParam`; a missing or mistyped field reads as absent.
struct ReliveParam {
    int time = 0;
    std::optional<int> reliveflag;
    std::string enemy, map, btnName1, btnName2;
    std::optional<int> x, y;
    int freeTimes = 0, needVcoin = 0;
    static ReliveParam read(const plat::Value& mParam);
};

class PanelRelive : public PanelModule {
public:
    static inline const std::vector<const char*> kWidgets = {
        "label_enemy", "label_1", "label_2", "labXy", "btn_back", "btn_local", "label_relive_first",
        "label_relive_second", "label_relive_third", "time"};
    static constexpr float kDialogWidth = 412;

    plat::NodePtr initView(const plat::Value& extend) override;

    // Sends the choice to the server and closes the dialog.
    static void choose(const std::string& actionid);
    void onLocal();

private:
    void tick();
    std::weak_ptr<plat::Widget> mRoot;
    ReliveParam mParam;
    int mLeft = 0;
    bool mAffordable = false;
    bool mChosen = false;
};

}  // namespace app
