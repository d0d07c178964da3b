/*
 * Turns the pre-game scenes into screen rows that tie a name and a list of expected widgets to a
 * factory. registerPregameScreens fills the registry it is given, while sceneClassOf and
 * defineDeclaredScenes read the shared registry instance, so the rows must be added there before
 * scene classes can be made from them. A scene opened by its class goes by name through the
 * registry to the row's factory. The open request arrives as one value, which sceneFactory reduces
 * to a bool.
 */
#include "src/app/scenes/pregame_screens.h"

#include "src/app/scenes/scene_create_role.h"
#include "src/app/scenes/scene_kuafu.h"
#include "src/app/scenes/scene_loading.h"
#include "src/app/scenes/scene_login.h"
#include "src/app/scenes/scene_notice.h"
#include "src/app/scenes/scene_select_role.h"
#include "src/app/scenes/scene_select_server.h"
#include "src/app/scenes/scene_update.h"
#include "src/app/scenes/scene_waiting.h"

namespace app::scenes {

namespace {

// The true in the third field sets this need apart from the entries that give just a name and a
// type, such as tab_gender below.
WidgetNeed optional(const char* name) { return {name, "", true}; }

// Both server selection rows use this list, so a widget added here is expected in both layouts.
std::vector<WidgetNeed> selectServerWidgets() {
    auto list = needs({"panelLogin", "panelServerList", "Panel_Connect", "Text_Connect", "btnEnterGame",
                       "btnLastServer", "btnLogout", "btnSelectServer", "lblSVRLast", "imgSVRStatus", "lblSVRName",
                       "img_role_num_bg", "lbl_role_num", "listServer", "serverListBg", "img_left", "img_right",
                       "Image_1"});
    // The server tag shows on list cells that carry one.
    list.push_back(optional("imgSVRTag"));
    return list;
}

std::vector<WidgetNeed> createRoleWidgets() {
    auto list = needs({"box_roleBase", "node_title", "img_createRole_bottom", "btn_job_1", "btn_job_2", "btn_job_3",
                       "img_job_1", "img_job_2", "img_job_3", "img_jobFeature", "btn_randomName", "btn_back",
                       "btn_entergame", "img_editBoxBg", "lbl_editBoxText", "lbl_alert"});
    // The gender buttons are tabs of their group, which reports the tapped one.
    list.push_back({"tab_gender", "GuiTabGroup"});
    for (const char* b : {"btn_gender_1", "btn_gender_2"}) list.push_back({b, "Button"});
    return list;
}

// Adapts a maker that takes a bool to the registry's factory signature. The maker is copied into
// the closure, so the temporary lambdas passed in below may end with their statement.
template <class Make>
ScreenFactory sceneFactory(Make make) {
    return [make](const plat::Value& extend) -> plat::NodePtr { return make(extend.truthy()); };
}

}  // namespace

// Only the SceneSelectRole factory reads the flag of the open request. The two server selection
// rows share one class and differ by the constant they pass to create, whatever the request says.
void registerPregameScreens(ScreenRegistry& screens) {
    const ScreenKind S = ScreenKind::Scene;
    ScreenRow rows[] = {
        {"SceneUpdate", S, "SceneUpdate", needs({"Image_Bg", "Panel_1", "Text_Init", "Text_Loading"}),
         sceneFactory([](bool) { return SceneUpdate::create(); })},
        {"SceneHealthNotice", S, "SceneHealthNotice", needs({"title", "notice"}),
         sceneFactory([](bool) { return SceneHealthNotice::create(); })},
        {"SceneLogin", S, "SceneLogin", needs({"img_bg", "box_login", "Text_Prompt"}),
         sceneFactory([](bool) { return SceneLogin::create(); })},
        {"SceneNotice", S, "SceneNotice", needs({"Image_Bg", "box_annc", "btn_enter", "list_type", "scroll_annc"}),
         sceneFactory([](bool) { return SceneNotice::create(); })},
        {"SceneSelectServer", S, "SceneSelectServer", selectServerWidgets(),
         sceneFactory([](bool) { return SceneSelectServer::create(false); })},
        {"SceneSelectServer2", S, "SceneSelectServer2", selectServerWidgets(),
         sceneFactory([](bool) { return SceneSelectServer::create(true); })},
        {"SceneSelectRole", S, "SceneSelectRole",
         needs({"img_selectRole_bottom", "node_role", "node_title", "btn_back", "btn_entergame", "box_role_1",
                "box_role_2", "box_role_3", "btn_delete", "lbl_name", "lbl_lv", "lbl_job", "lbl_plus", "imgMask",
                "layer_confirm", "panel_confirm", "lbl_confirm", "btn_confirm", "btn_cancel"}),
         sceneFactory([](bool relogin) { return SceneSelectRole::create(relogin); })},
        {"SceneCreateRole", S, "SceneCreateRole",
         createRoleWidgets(),
         sceneFactory([](bool) { return SceneCreateRole::create(); })},
        {"SceneLoading", S, "SceneLoading", needs({"seceneBg", "box_loadingBar", "labPer", "bar_light", "mask", "labDesp"}),
         sceneFactory([](bool) { return SceneLoading::create(); })},
        {"SceneWaiting", S, "SceneWaiting", needs({"img_sceneBg", "seceneBarBg", "lbl_hint", "mask", "bar_light"}),
         sceneFactory([](bool) { return SceneWaiting::create(); })},
        {"SceneKuaFu", S, "SceneKuaFu", needs({"seceneBg", "lbl_hint", "seceneBarBg", "bar", "bar_light"}),
         sceneFactory([](bool) { return SceneKuaFu::create(); })},
    };
    // Moving empties the local rows, so nothing may read them after this loop.
    for (auto& row : rows) screens.add(std::move(row));
}

// The closure keeps the name and not the row pointer, so the row is looked up again at each
// opening. A row of another kind gives null, just as an unknown name does.
SceneClass sceneClassOf(const std::string& name) {
    const ScreenRow* row = ScreenRegistry::instance().find(name);
    if (!row || row->kind != ScreenKind::Scene) return nullptr;
    return [name](bool flag) -> plat::ScenePtr {
        // Factories return a plain node, hence the cast. It gives null when no node was made or
        // the node is not a scene, so callers must check the result.
        return std::dynamic_pointer_cast<plat::Scene>(ScreenRegistry::instance().open(name, plat::Value(flag)));
    };
}

void defineDeclaredScenes() {
    for (const ScreenRow* row : ScreenRegistry::instance().rowsOfKind(ScreenKind::Scene))
        if (!hasScene(row->name)) setSceneClass(row->name, sceneClassOf(row->name));
}

}  // namespace app::scenes
