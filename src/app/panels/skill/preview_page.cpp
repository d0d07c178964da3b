/*
 * Runs the preview page: a list of skills from the server, the chosen skill's texts, and a stage
 * that plays its effect. openPageShow asks for the list, and the reply arrives as a pushed event
 * that onReply checks and turns into entries. Filling the list selects its first row, selecting a
 * row resets the stage, and the start button plays the scene. These steps share one Page object,
 * which the event subscription owns; the widget callbacks hold it weakly.
 */
#include "src/app/panels/skill/preview_page.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/bus/event_bus.h"
#include "src/app/bus/events.h"
#include "src/app/const.h"
#include "src/app/net/main_role_hooks.h"
#include "src/app/net/net_client.h"
#include "platform/native/pixes_main_avatar.h"
#include "src/app/panels/skill/preview_stage.h"
#include "src/app/panels/skill/skill_page.h"
#include "src/app/panels/skill/skill_rows.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITableView.h"
#include "src/app/ui/screen_registry.h"
#include "src/app/util_widget.h"
#include "src/app/world/main_role.h"

namespace app::skill_preview {

namespace {

struct Entry {
    std::optional<int> skill_id;
    std::string name, desp;
    int mEffectResID = 0;
    bool angrySkill = false, staticSkill = false;
};

// Holds strong pointers to the bound widgets. Callbacks stored in those widgets must therefore
// capture the page weakly, or page and widgets would keep each other alive.
struct Page {
    BoundWidgets w;
    std::vector<Entry> entries;
    int selected = 0;  // index from 1; 0 for none
};
using PagePtr = std::shared_ptr<Page>;

template <class T>
std::shared_ptr<T> widget(const Page& p, const std::string& name) {
    auto it = p.w.find(name);
    return it == p.w.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
}

// Read anew at each selection and start, so a change of clothing shows the next time. Without an
// avatar the default looks are used.
Looks ownLooks() {
    Looks l;
    plat::PixesMainAvatar* a = own::avatar();
    if (!a) return l;
    l.cloth = a->NetAttr(Const::net_cloth).asInt();
    l.weapon = a->NetAttr(Const::net_weapon).asInt();
    l.wing = a->NetAttr(Const::net_wing).asInt();
    l.job = a->NetAttr(Const::net_job).asInt();
    return l;
}

std::string textOf(const plat::Value& v) { return v.isString() ? v.asString() : std::string(); }

// The caller has checked that this is a list. Items that are not maps are skipped and do not count
// towards the limit; a field of the wrong kind becomes empty, 0 or false, and the row is kept.
std::vector<Entry> readEntries(const plat::Value& skills) {
    std::vector<Entry> out;
    for (const plat::Value& s : skills.asList()) {
        if (out.size() >= kMaxEntries) {
            plat::log::debug("skill preview: entries beyond " + std::to_string(kMaxEntries) + " dropped");
            break;
        }
        if (!s.isMap()) continue;
        Entry e;
        if (s["skill_id"].isNumber()) e.skill_id = s["skill_id"].asInt();
        e.name = textOf(s["name"]);
        e.desp = textOf(s["desp"]);
        e.mEffectResID = s["mEffectResID"].isNumber() ? s["mEffectResID"].asInt() : 0;
        e.angrySkill = s["angrySkill"].isBool() && s["angrySkill"].asBool();
        e.staticSkill = s["staticSkill"].isBool() && s["staticSkill"].asBool();
        out.push_back(std::move(e));
    }
    return out;
}

void setCaption(const Page& p, const char* name, const std::string& text) {
    if (auto t = widget<plat::Text>(p, name)) t->setString(text);
}

void showStart(const Page& p, bool on) {
    if (auto b = p.w.count("btnStart") ? p.w.at("btnStart") : nullptr) b->setVisible(on);
}

// Rows count from 1, so index 1 reads entries[0]. The start button comes back here, even if a
// scene had hidden it.
void selectRow(const PagePtr& p, int index) {
    if (index < 1 || index > static_cast<int>(p->entries.size())) return;
    // Must come before the list refresh: fillRow marks the row equal to `selected`, and with 0
    // still there a refill of row 1 would select itself again without end.
    p->selected = index;
    if (auto list = widget<UITableView>(*p, "listSkill")) list->updateCellInView();
    const Entry& e = p->entries[static_cast<size_t>(index - 1)];
    showStart(*p, true);
    if (auto ground = p->w["playGround"]) resetStage(*ground, e.mEffectResID, ownLooks());
    setCaption(*p, "lbl_skill_desp", e.desp);
    setCaption(*p, "lbl_skill_name", e.name);
}

void fillRow(const PagePtr& p, plat::Widget& copy) {
    const int index = UITableView::itemIndexOf(copy);
    if (index < 1 || index > static_cast<int>(p->entries.size())) return;
    const Entry& e = p->entries[static_cast<size_t>(index - 1)];
    auto self = copy.shared_from_this();
    if (auto icon = std::dynamic_pointer_cast<plat::ImageView>(util::getChildFromNode(self, "skillIcon")))
        icon->loadTexture(e.skill_id ? skill_page::skillIcon(*e.skill_id, e.angrySkill) : std::string());
    if (auto t = std::dynamic_pointer_cast<plat::Text>(util::getChildFromNode(self, "skillName"))) t->setString(e.name);
    // After a new reply nothing is selected, so the first row selects itself as it is filled. This
    // stands before the highlight below, which then already sees row 1 as selected.
    if (p->selected == 0 && index == 1) selectRow(p, 1);
    if (auto click = util::getChildFromNode(self, "imgClick")) click->setVisible(index == p->selected);
    std::weak_ptr<Page> weak = p;
    copy.setTouchEnabled(true);  // a layout container takes no touches by itself
    UIRedPoint::addUIPoint(&copy, [weak, index](plat::Widget*, UIRedPoint::TouchType) {
        if (auto page = weak.lock()) selectRow(page, index);
    });
}

// The event also carries data for other panels, so type, JSON form, command and list are checked
// in turn, and the old entries stay until all of them fit.
void onReply(const PagePtr& p, const plat::Value& event) {
    if (textOf(event["type"]) != "PanelSkill") return;
    auto data = event["data"].isString() ? plat::Value::fromJson(event["data"].asString()) : std::nullopt;
    if (!data || !data->isMap()) {
        plat::log::debug("skill preview: a reply that is not a JSON object ignored");
        return;
    }
    if (textOf((*data)["cmd"]) != "preview") return;
    if (!(*data)["skills"].isList()) {
        plat::log::debug("skill preview: a reply without a skill list ignored");
        return;
    }
    p->entries = readEntries((*data)["skills"]);
    // Entries and selection are replaced before reloadData, whose fill callback reads both. With
    // an empty list no row selects itself, and startScene does nothing.
    p->selected = 0;
    auto list = widget<UITableView>(*p, "listSkill");
    if (!list) return;
    std::weak_ptr<Page> weak = p;
    list->reloadData(static_cast<int>(p->entries.size()), [weak](plat::Widget& copy) {
        if (auto page = weak.lock()) fillRow(page, copy);
    });
}

void startScene(const PagePtr& p) {
    if (p->selected < 1 || p->selected > static_cast<int>(p->entries.size())) return;
    auto ground = p->w["playGround"];
    if (!ground) return;
    // Hidden before playScene, so that a callback arriving during that call can still bring the
    // button back. Either callback restores it.
    showStart(*p, false);
    std::weak_ptr<Page> weak = p;
    StageCallbacks cb;
    cb.sceneEnded = [weak] {
        if (auto page = weak.lock()) showStart(*page, true);
    };
    cb.missingEffect = [weak] {
        if (NetClient) NetClient->alertLocalMsg("该技能无特效", "alert");
        if (auto page = weak.lock()) showStart(*page, true);
    };
    playScene(*ground, p->entries[static_cast<size_t>(p->selected - 1)].mEffectResID, ownLooks(), std::move(cb));
}

}  // namespace

plat::WidgetPtr initPageShow() {
    auto root = UILuaLoader::load(std::string("uilayout/") + kLayout + ".uif");
    if (!root) return nullptr;
    auto bound = bindScreen(root, kLayout);
    if (!bound) return nullptr;
    auto p = std::make_shared<Page>();
    p->w = std::move(*bound);
    if (auto start = p->w["btnStart"]) {
        // Stays hidden until a row is selected, as there is nothing to play before that.
        start->setVisible(false);
        start->setLocalZOrder(6);
    }
    if (auto list = widget<UITableView>(*p, "listSkill")) {
        auto model = widget<plat::Widget>(*p, "showItem");
        // The layout's sample row is taken out of the page and serves only as the model for the
        // list's cells. The local pointer keeps it alive in between.
        model->removeFromParent();
        model->setVisible(true);
        list->setModel(model);
    }
    std::weak_ptr<Page> weak = p;
    UIRedPoint::addUIPoint(widget<plat::Widget>(*p, "btnStart"), [weak](plat::Widget*, UIRedPoint::TouchType) {
        if (auto page = weak.lock()) startScene(page);
    });
    if (NetClient) {
        EventProxy proxy(NetClient, root);
        // The page state lives as long as the subscription, which ends with the page.
        proxy.addEventListener(EVENT_PUSH_PANEL_DATA, [p](const plat::Value& e) { onReply(p, e); });
    }
    return root;
}

// The request names "skillPreview", while the reply that onReply accepts is named "preview".
// PanelSkill calls this after initPageShow, so the listener is in place before the answer can
// come.
void openPageShow() {
    if (NetClient) NetClient->PushLuaTable(skill_page::kServerScript, R"({"cmd":"skillPreview"})");
}

}  // namespace app::skill_preview
