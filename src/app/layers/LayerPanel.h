// The panel manager: opens every full screen by its open name on EVENT_OPEN_PANEL,
// wraps it in a container with a dim and a frame, tells the server and the client,
// closes it on request, and keeps up to six closed screens hidden for a fast reopen.
// The game scene adds its one instance at depth 50.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/value.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/widget.h"
#include "src/app/bus/event_bus.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/ui/screen_registry.h"

namespace app {

// What `checkFuncOpened` answers for an open name.
struct FuncOpenInfo {
    bool opened = true;
    int level = 0;
    std::string name;
};

// Services of modules above or beside the manager; each does nothing (or answers the
// harmless value) until its owner installs it.
struct PanelHooks {
    std::function<FuncOpenInfo(const std::string& openName)> checkFuncOpened;  // open by default
    std::function<bool()> isAvatarDead;                                         // false by default
    std::function<void()> updateAttr;                                           // MainRole.updateAttr
    std::function<void()> stopAutoFight;                                        // game.stopAutoFight
    std::function<bool()> checkMainTaskUsable;                                  // game.checkMainTaskUsable
    // Loads a screen module (start-up routes it through require_ex); the maker by default.
    std::function<std::shared_ptr<ScreenModule>(const std::string& module, const ModuleMaker& make)> requireModule;
    // Drops a sheet's frames and texture, then every unused texture; the native release by default.
    std::function<void(const std::string& sheet)> releaseSheet;
};
PanelHooks& panelHooks();

class LayerPanel : public plat::Widget {
public:
    static constexpr size_t cacheLength = 6;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr float kSlideDistance = 1000;

    // One screen's widgets and state.
    struct Container {
        plat::ImageViewPtr dim;      // absent with noMask
        plat::WidgetPtr widget;      // the container itself, named with the open name
        plat::WidgetPtr mainWidget;  // frame and root
        plat::NodePtr root;          // the screen root, once built
        plat::Vec2 createPos;        // its place at creation: the screen centre
        bool loaded = false;         // finished opening at least once
        std::string openedAs;        // the open name asked for last (a name of its family)
    };

    static std::shared_ptr<LayerPanel> create();
    // The instance in the running game scene, or null.
    static LayerPanel* current();
    const char* kindName() const override { return "LayerPanel"; }
    void onEnter() override;
    void onExit() override;

    // Event entries.
    void handleOpenPanel(const plat::Value& request);
    void handleClosePanel(const plat::Value& event);
    void handleGestureClose(const plat::Value& event);

    void openPanel(const plat::Value& request);
    void closePanel(const std::string& openName);
    void slideOut(const std::string& openName, int dir);
    static std::string familyOf(const std::string& openName);
    void closeAll();
    void updateTranslucentBg(bool hideAll = false);

    // The descendant named `wName` of the registered (else cached) screen `pName` (any
    // name of its family), and whether its container is visible.
    std::optional<std::pair<plat::NodePtr, bool>> getGuideWidget(const std::string& pName,
                                                                 const std::string& wName) const;
    // A "panel_close" button on the widget's top-right corner, unless it has one.
    static plat::ButtonPtr addButtonClose(const plat::WidgetPtr& widget);

    // State, for the red dots and tests.
    const plat::Value& panelDict() const { return m_panelDict; }
    const std::vector<std::string>& stack() const { return existPanels; }
    std::vector<std::string> cachedNames() const;
    // By any open name of the screen's family.
    const Container* container(const std::string& openName) const;
    std::shared_ptr<PanelModule> module(const std::string& openName) const;

private:
    bool passesGates(const std::string& name, const ScreenRow*& row) const;
    bool isRegistered(const std::string& name) const { return m_containers.count(name) > 0; }
    bool isCurrent(const std::string& name, const plat::WidgetPtr& widget) const;
    void openByName(const std::string& name, const ScreenRow& row, const plat::Value& request);
    Container buildContainer(const std::string& name, const PanelEntry& entry);
    void addFrame(Container& c, const PanelEntry& entry);
    void buildView(const std::string& name, const ScreenRow& row, const plat::Value& request);
    void bindCloseButton(const std::string& name, const plat::NodePtr& button, const plat::Value& request);
    void finishOpen(const std::string& name, const plat::Value& request);
    void reportBlockedArea(const std::string& name);
    void putInCache(const std::string& name, Container c);
    void destroyContainer(const Container& c, const PanelEntry& entry);
    void onOutsideTap(const std::string& name);
    void sendGuideNotice(const char* action, const std::string& name);
    void registerContainer(const std::string& name, Container c);
    void unregister(const std::string& name);
    std::shared_ptr<PanelModule> loadModule(const std::string& name, const ScreenRow& row);

    plat::Value m_panelDict = plat::Value::map();  // open name -> container; handed out by reference
    std::map<std::string, Container> m_containers;
    std::map<std::string, std::shared_ptr<PanelModule>> m_panelFiles;  // kept for the run
    std::vector<std::pair<std::string, Container>> m_panelCache;      // oldest first
    std::vector<std::string> existPanels;
};

}  // namespace app
