// The own second equipment set as a paper doll ("main_wjie"): the ten slots, a look from
// the second set's weapon and cloth with the avatar's wing, name, job, bars, attribute rows
// and fight power, and a check box that asks the server to hide the set's look. The
// divine-gear page ("main_shenzhuang") is the same screen reduced to the weapon and
// cloth slots and the look. Both keep their role page while the panel manager keeps them.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/panels/avatar/avatar_common.h"

namespace app {

class UILoadingBar;
class UITab;

class PanelWjie : public PanelModule {
public:
    struct Variant {
        const char* open;
        const char* module;     // also the frame layout; the page layout adds "_role"
        const char* replyType;  // the replies it reads
        int rows;               // slot rows 1 to `rows` of the second set's table
        bool full;              // background, name, job, bars, rows and fight power
        plat::Vec2 bodyAt;      // centre of the body and weapon sprites
        int bareBody;           // the body picture without a shown cloth
    };
    static const Variant& secondSet();
    static const Variant& divineGear();
    static constexpr const char* kScript = "gui.PanelFashion.onOpenPanel";
    static inline const plat::Vec2 kWingAt{356, 370};

    explicit PanelWjie(const Variant& variant) : mVariant(variant) {}

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;
    bool onPanelClose() override { return true; }

    void initPageRole();
    void evaluateLook();
    void writeAttributes();

    // What tests read: the role page (null before it is built), the look's layers and
    // the preview record of the last reply.
    plat::WidgetPtr rolePage() const { return mView ? mView->page : nullptr; }
    const avatar::LookLayer* layer(const std::string& name) const;
    plat::Value preview() const { return mView ? mView->preview : plat::Value(); }
    const Variant& variant() const { return mVariant; }

private:
    // One instance's view, replaced at every build.
    struct View {
        plat::WidgetPtr frame, page, powerNum;
        std::shared_ptr<UITab> tab;
        std::shared_ptr<UILoadingBar> barHp, barMp, barPower;
        avatar::LookLayer wing{"img_wing"}, body{"img_role"}, weapon{"img_weapon"};
        bool made = false;  // the look's sprites exist
        plat::Value preview;
    };
    void showPage(int tab);
    void listen(const std::string& event, std::function<void()> fn);
    void animateBars(bool hpmp);

    const Variant& mVariant;
    std::shared_ptr<View> mView;
};

}  // namespace app
