// The seven-circle stage page that the war-soul and the white-tiger screens share: a tier
// drawn as seven circle buttons on an arc over a radial progress ring. The page asks its
// server script for a refresh when shown, draws the reply, sends the upgrade when the
// next circle is tapped and, on the war soul, previews what another circle gives. One
// `StageRingConfig` holds every way the two pages differ.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/value.h"
#include "platform/ui/widget.h"
#include "src/app/ui/screen_registry.h"

namespace app {

struct StageRingConfig {
    const char* row;          // the registry row of the page's layout
    const char* layout;       // "uilayout/....uif"
    const char* path;         // the server script
    const char* freshAction, *upAction;
    const char* background, *backgroundFile;
    const char* ringTemplate;
    plat::Vec2 ringCentre;
    const char* tierImage, *tierPrefix;
    const char* needText;
    const char* nextHalo;     // null: no halo on the next circle
    bool fillNeedLayer;       // `attrstr`/`attrdata` of the need layer
    bool preview;             // a tap on another circle previews it
    bool scaled;              // attribute lines times the display factor
};
const StageRingConfig& warSoulRing();
const StageRingConfig& whiteTigerRing();

class StageRingPage {
public:
    static constexpr int kCircles = 7;
    static constexpr float kPageX = 464, kPageY = 284.5f;
    static constexpr float kRingRotation = -120, kRingSweep = 240;
    static constexpr int kRingZ = 1, kCircleZ = 2, kNeedLayerZ = 4, kPreviewZ = 5, kEffectZ = 6;
    static constexpr float kPreviewSeconds = 3;
    static constexpr int kPreviewTag = 0x5713;
    static constexpr uint32_t kNeedShort = 0xFF0000, kNeedMet = 0x00FF00;
    static constexpr long long kDisplayFactor = 10008;

    // One attribute row that the lists hold: its display line (1 to 5), label and value.
    struct AttrLine {
        int line;
        std::string label, value;
        bool operator==(const AttrLine& o) const { return line == o.line && label == o.label && value == o.value; }
    };
    // The rows of the fixed table present in the parallel lists, in table order.
    static std::vector<AttrLine> attrLines(const plat::Value& ids, const plat::Value& values, bool scaled);
    // The label of table row `row` (1 to 7), "" outside.
    static std::string rowLabel(int row);
    // The ring's percentage for a reply's `percentage`: clamped to 0..100 of the sweep.
    static float ringPercent(const plat::Value& percentage);
    static std::vector<WidgetNeed> widgets(const StageRingConfig& config);

    StageRingPage(const StageRingConfig& config, const plat::WidgetPtr& screenRoot);
    // Builds the page on the screen root; null when the layout does not load.
    plat::WidgetPtr build();
    plat::WidgetPtr root() const { return mRoot.lock(); }
    // Shows the page and asks for a refresh.
    void show();
    void hide();
    void refresh(const plat::Value& reply);
    void clickCircle(int i);
    // The circle marked next by the last refresh (0: none).
    int nextCircle() const;
    bool holdsData(int i) const;

private:
    struct Circle {
        plat::Value attrType, attrData;
        bool hasData = false;
        bool next = false;
    };
    plat::WidgetPtr circle(int i) const;
    void drawRing(const plat::Value& percentage);
    void playCircleEffect();
    void fillPair(const Circle& c, const char* labelName, const char* valueName);
    void showPreview(int i);

    const StageRingConfig& mConfig;
    std::weak_ptr<plat::Widget> mScreen, mRoot;
    std::array<Circle, kCircles> mCircles;
};

}  // namespace app
