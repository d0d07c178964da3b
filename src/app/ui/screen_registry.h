// Every scene, panel, tips dialog and HUD part, declared once: its open name, kind,
// layout file, the widgets its module looks up, and its factory. The registry feeds the
// openers (panel table, scene switches, module reload), the checked widget binding and
// the layout sweep test.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/node.h"
#include "platform/core/value.h"

namespace app {

enum class ScreenKind { Scene, Panel, Tips, Hud, Dialog };

// A widget the module looks up by name. `kind` is the widget's kind name ("Button",
// "ListView"...; empty for any kind). An optional widget may be missing.
struct WidgetNeed {
    std::string name;
    std::string kind;
    bool optional = false;
};

// Makes the screen's root. `extend` is the open request's free-form record (nil for
// scenes and HUD parts).
using ScreenFactory = std::function<plat::NodePtr(const plat::Value& extend)>;

// A screen module kept by its opener (panel manager, tips manager); each opener casts
// it to its own contract.
class ScreenModule {
public:
    virtual ~ScreenModule() = default;
};
using ModuleMaker = std::function<std::shared_ptr<ScreenModule>()>;

// The panel manager's fields of a panel row (absent means off).
struct PanelEntry {
    std::string name;       // module name; also the name of its sprite sheet
    bool res = false;       // needs "uipic/<name>.png" before it is built
    bool noBoader = false;  // no frame images
    bool noCache = false;   // destroyed on close
    bool btnClose = false;  // a close button when the layout has none
    bool closeCall = false; // onPanelClose also for a destroyed view
    int innerRes = 0;       // 2: the inner frame becomes "needload/img_inner_bg2.jpg"
    bool noBg = false;      // an outside tap or slide does not close it
    bool noMask = false;    // no dim background
    std::optional<int> closeDir;  // an outside tap slides it out (0 left, else right)
    std::string pos;        // "left": against the left edge
    std::string family;     // another open name whose one screen serves this one too
};

struct ScreenRow {
    std::string name;    // open name: "SceneLogin", "panel_bag", "tips_item", "hud_skill"
    ScreenKind kind = ScreenKind::Panel;
    std::string layout;  // stem under res/uilayout ("AlertHint"), empty for none
    std::vector<WidgetNeed> widgets;
    ScreenFactory factory;  // null: declared, not built yet; refuses to open
    PanelEntry panel{};     // panels only
    ModuleMaker module{};   // panels and tips dialogs: their module; null until built
};

// The widgets a binding found, by name (optional ones that are missing are absent).
using BoundWidgets = std::map<std::string, plat::NodePtr>;

class ScreenRegistry {
public:
    static ScreenRegistry& instance();

    // False (one error line) for an empty or already declared name.
    bool add(ScreenRow row);
    const ScreenRow* find(const std::string& name) const;
    // For the module that completes a row declared before it was built.
    ScreenRow* edit(const std::string& name);
    // Every row in declaration order.
    const std::vector<ScreenRow>& rows() const { return mRows; }
    std::vector<const ScreenRow*> rowsOfKind(ScreenKind kind) const;
    // The rows that use a layout (several screens may share one), names merged.
    std::map<std::string, std::vector<WidgetNeed>> layoutNeeds() const;
    void clear();

    // Makes the screen through its factory; null (one log line) for an unknown name or
    // a row without a factory.
    plat::NodePtr open(const std::string& name, const plat::Value& extend = {}) const;

private:
    std::vector<ScreenRow> mRows;
    std::map<std::string, size_t> mIndex;
};

// Finds every needed widget below `root` (the root itself counts). A missing required
// widget, or one of the wrong kind, logs one line naming the layout file and the widget,
// and the whole binding answers nullopt so the caller builds nothing.
std::optional<BoundWidgets> bindWidgets(const plat::NodePtr& root, const std::string& layout,
                                        const std::vector<WidgetNeed>& needs);
// The same for a declared screen's layout and widgets.
std::optional<BoundWidgets> bindScreen(const plat::NodePtr& root, const std::string& screenName);

// Shorthand for required widgets of any kind.
std::vector<WidgetNeed> needs(std::initializer_list<const char*> names);

}  // namespace app
