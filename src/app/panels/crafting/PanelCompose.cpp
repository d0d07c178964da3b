/*
 * Runs the synthesis screen as a chain of requests and replies. Choosing a tab asks for its view;
 * the reply fills the category list, and drawing the row of the current page selects it, which
 * asks for that page's recipes. The recipe rows then carry the buttons that start a synthesis, at
 * once or after a confirmation depending on the second luck option. Everything shared along the
 * way, such as tab, page, category type and the two options, lives in mState, and the widgets are
 * looked up by name from a weak root each time.
 */
#include "src/app/panels/crafting/PanelCompose.h"

#include <map>

#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/crafting/craft_kit.h"
#include "src/app/panels/kit/reply_router.h"
#include "src/app/panels/kit/script_request.h"
#include "src/app/panels/npc/npc_dialog_kit.h"
#include "src/app/play_audio.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UITab.h"
#include "src/app/ui/UITableView.h"
#include "src/app/ui/safe_format.h"

namespace app {

namespace {

using plat::Value;

constexpr uint32_t kOwnedEnough = 0x00ff00, kOwnedShort = 0xff0000;
constexpr float kTabFontSize = 16;
constexpr float kCountX = 220, kCountY = 65;
constexpr const char* kCountFont = "fonts/hecheng.fnt";
constexpr const char* kConfirmText = "您确定不使用高级幸运石合成吗？合成失败将扣除所有材料！是否继续合成？";

// A picture of "picicon/" named by an item type: only a whole number makes a name.
std::string typePicture(const Value& typeId) {
    // Type 4107 gives "picicon/4107.png". A value that is no whole number, or a name that
    // isPlainFileName turns down, gives an empty name.
    auto id = npc::wholeInt(typeId);
    if (!id) return "";
    std::string file = "picicon/" + std::to_string(*id) + ".png";
    return isPlainFileName(file) ? file : "";
}

}  // namespace

const PanelCompose::Hint* PanelCompose::equipTypeDesp(int equipType) {
    // The table is static, so a returned pointer stays valid for as long as the program runs. Keys
    // 11 to 15 carry a level text, keys 21 to 32 have none, and the gap from 16 to 20 yields null.
    static const std::map<int, Hint> table = {
        {11, {"<font color=#ffff00>16转龍装</font>可用来合成<font color=#00ff00>16转神龍</font>装部位", "16转"}},
        {12, {"<font color=#ffff00>17转龍装</font>可用来合成<font color=#00ff00>17转神龍</font>装部位", "17转"}},
        {13, {"<font color=#ffff00>18转龍装</font>可用来合成<font color=#00ff00>18转神龍</font>装部位", "18转"}},
        {14, {"<font color=#ffff00>19转龍装</font>可用来合成<font color=#00ff00>19转神龍</font>装部位", "19转"}},
        {15, {"<font color=#ffff00>20转龍装</font>可用来合成<font color=#00ff00>20转神龍</font>装部位", "20转"}},
        {21, {"<font color=#ffff00>90</font>本职业装备，可用来合成<font color=#00ff00>95</font>套装部位", nullptr}},
        {22, {"<font color=#ffff00>95</font>本职业装备，可用来合成<font color=#00ff00>100</font>套装部位", nullptr}},
        {23, {"<font color=#ffff00>100</font>本职业装备，可用来合成<font color=#00ff00>105</font>套装部位", nullptr}},
        {24, {"<font color=#ffff00>105</font>本职业装备，可用来合成<font color=#00ff00>110</font>套装部位", nullptr}},
        {25, {"<font color=#ffff00>110</font>本职业装备，可用来合成<font color=#00ff00>115</font>套装部位", nullptr}},
        {26, {"<font color=#ffff00>115</font>本职业装备，可用来合成<font color=#00ff00>120</font>套装部位", nullptr}},
        {27, {"<font color=#ffff00>120</font>本职业装备，可用来合成<font color=#00ff00>125</font>套装部位", nullptr}},
        {28, {"<font color=#ffff00>125</font>本职业装备，可用来合成<font color=#00ff00>130</font>套装部位", nullptr}},
        {29, {"<font color=#ffff00>130</font>本职业装备，可用来合成<font color=#00ff00>135</font>套装部位", nullptr}},
        {30, {"<font color=#ffff00>135</font>本职业装备，可用来合成<font color=#00ff00>140</font>套装部位", nullptr}},
        {31, {"<font color=#ffff00>140</font>本职业装备，可用来合成<font color=#00ff00>145</font>套装部位", nullptr}},
        {32, {"<font color=#ffff00>145</font>本职业装备，可用来合成<font color=#00ff00>150</font>套装部位", nullptr}},
    };
    auto it = table.find(equipType);
    return it == table.end() ? nullptr : &it->second;
}

std::string PanelCompose::materialName(const std::string& info) {
    // "X" is one byte that no UTF-8 sequence holds inside, so the cut falls between
    // characters; an over-long text is cut back to the start of a character.
    std::string name = info.substr(0, info.find('X'));
    // The byte at the cut is looked at, not the one before it: if it continues a character, the
    // cut moves back. A name of 100 three-byte characters is cut at 256, which lies inside the
    // 86th, so it moves to 255 and leaves 85 whole ones.
    if (name.size() > kMaxInfoBytes) {
        size_t cut = kMaxInfoBytes;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return name;
}

std::vector<WidgetNeed> PanelCompose::widgets() {
    return {{"forgroudbg", "ImageView"}, {"panel_cheng", "Text"},     {"panel_close", "Button"},
            {"tablistv", "UITab"},       {"tabhecheng", "UITableView"}, {"listhecheng", "UITableView"},
            {"btnOneKey", "Button"},     {"oneKeyDesp", "Text"},      {"btnOneKey1", "Button"},
            {"oneKeyDesp1", "Text"},     {"oneKeyDesp2", "Text"},     {"img_mask", "ImageView"},
            {"lbl_5z", "Text"},          {"Image_25", ""},
            // The rows' models are outside the tree the binding walks.
            {"model_sel", "", true},     {"model_lvstr", "", true},   {"model_icon", "", true},
            {"model_icon1", "", true},   {"model_icon1_bg", "", true}, {"model_icon2", "", true},
            {"model_lbl1", "", true},    {"model_lbl2", "", true},    {"model_lbl3", "", true},
            {"btn_hecheng", "", true}};
}

plat::NodePtr PanelCompose::initView(const Value&) {
    // State and root are cleared before loading, so a failed load leaves no choices and no widgets
    // of an earlier opening behind.
    mState = State{};
    mRoot.reset();
    auto root = UILuaLoader::load(std::string("uilayout/PanelCompose.uif"));
    if (!root || !bindScreen(root, kOpen)) return nullptr;
    mRoot = root;
    // Each switch flips its flag and returns the new value to the toggle helper. This one travels
    // as flag1; the next one travels as flag2 and also decides whether start() asks for
    // confirmation.
    craft::bindLuckToggle(craft::find<plat::Widget>(root, "btnOneKey"), [this] { return mState.openYunTie = !mState.openYunTie; });
    craft::bindLuckToggle(craft::find<plat::Widget>(root, "btnOneKey1"), [this] { return mState.openVcion = !mState.openVcion; });
    ReplyRouter(root, {"PanelCompose"}).on("getComposeData", [this](const Reply& r) { onComposeData(r.data); });
    if (auto tabs = craft::find<UITab>(root, "tablistv")) {
        tabs->setFontSize(kTabFontSize);
        // The button's tag serves as the tab number that is sent to the server.
        tabs->addTabEventListener([this](plat::Button* tab) {
            if (tab) onTab(tab->getTag());
        });
    }
    craft::show(root, "Image_25", false);
    if (PlayAudio) PlayAudio->play(std::string("sound/soundnpc_15.mp3"));
    return root;
}

bool PanelCompose::onPanelOpen(const Value&) {
    // The listener is already attached at this point, because initView does that while building
    // the screen.
    if (auto tabs = craft::find<UITab>(mRoot.lock(), "tablistv")) tabs->setSelectedTab(1);
    return true;
}

void PanelCompose::onTab(int tab) {
    mState.tab = tab;
    // Going back to page 1 matters beyond the request: fillCategory selects the row whose number
    // equals the page, so the new tab starts on its first category.
    mState.page = 1;
    pushScript(kPath, {{"actionid", "reqTabView"}, {"tab", tab}, {"page", mState.page}});
}

void PanelCompose::onComposeData(const Value& data) {
    // The two halves of a reply are independent, and one without rightData leaves recipes and
    // notice as they are. Categories come first because selecting one sets the equipType that the
    // recipe rows use for their material cards.
    if (data["leftData"].isList()) fillCategories(npc::entries(data["leftData"], "compose categories", kMaxCategories));
    if (!data["rightData"].isList()) return;
    fillRecipes(npc::entries(data["rightData"], "compose recipes", kMaxRecipes));
    auto root = mRoot.lock();
    auto mask = craft::find<plat::Widget>(root, "img_mask");
    if (!mask) return;
    const Value& notice = data["notice"];
    // Only a text raises the mask; any other notice, or none, takes it down again, so an earlier
    // notice does not linger over new recipes.
    const bool shown = notice.isString();
    mask->setVisible(shown);
    if (shown) {
        mask->setOpacity(kMaskOpacity);
        // The mask stands over the recipes: what lies under it cannot be tapped.
        mask->setTouchEnabled(true);
        mask->setSwallowTouches(true);
    }
    craft::setText(root, "lbl_5z", npc::text(notice));
}

void PanelCompose::fillCategories(std::vector<Value> rows) {
    auto list = craft::find<UITableView>(mRoot.lock(), "tabhecheng");
    if (!list) return;
    // The records must be in place before the reload, since the row callback reads them by index.
    // The remembered selection belongs to the old rows and is dropped with them.
    mState.categories = std::move(rows);
    mState.selected.reset();
    list->setSliderVisible(false);
    list->reloadData(static_cast<int>(mState.categories.size()), [this](plat::Widget& row) { fillCategory(row); },
                     false);
}

void PanelCompose::fillCategory(plat::Widget& row) {
    // Row numbers start at 1 and the records at 0, hence the k - 1 below. A number outside the
    // list is ignored, so a row cannot read past the records.
    const int k = UITableView::itemIndexOf(row);
    if (k < 1 || k > static_cast<int>(mState.categories.size())) return;
    const Value& record = mState.categories[k - 1];
    auto self = row.self();
    craft::setText(self, "model_lvstr", npc::text(record["str"]));
    if (auto icon = craft::find<plat::Button>(self, "model_icon")) {
        icon->loadTextureNormal(typePicture(record["typeId"]));
        // The picture takes no touches itself, so a tap on it is left to the row.
        icon->setTouchEnabled(false);
    }
    craft::show(self, "model_sel", false);
    row.setTouchEnabled(true);
    // The handler keeps the row number and gets the widget as the sender; the row reference is not
    // captured, as it could outlive the widget.
    UIRedPoint::addUIPoint(&row, [this, k](plat::Widget* sender, UIRedPoint::TouchType) {
        if (sender) selectCategory(*sender, k);
    });
    // Selecting the current row here also sends reqPageData. Filling the categories therefore
    // brings the matching recipes without a tap, but it also means that a reply with leftData
    // causes a further request.
    if (k == mState.page) selectCategory(row, k);
}

void PanelCompose::selectCategory(plat::Widget& row, int k) {
    if (k < 1 || k > static_cast<int>(mState.categories.size())) return;
    // The old highlight goes off before the new one comes on; in the other order, tapping the
    // selected row again would leave it dark.
    if (auto previous = mState.selected.lock()) craft::show(previous, "model_sel", false);
    auto self = std::static_pointer_cast<plat::Widget>(row.self());
    mState.selected = self;
    mState.page = k;
    // Without a whole number the type becomes empty, and the cards of this category then show no
    // level and no hint.
    mState.equipType = npc::wholeInt(mState.categories[k - 1]["equipType"]);
    craft::show(self, "model_sel", true);
    // Sent after tab and page are stored, so the request and the later startCom name the same
    // category.
    pushScript(kPath, {{"actionid", "reqPageData"}, {"tab", mState.tab}, {"page", mState.page}});
    craft::show(mRoot.lock(), "Image_25", false);
}

void PanelCompose::fillRecipes(std::vector<Value> rows) {
    auto list = craft::find<UITableView>(mRoot.lock(), "listhecheng");
    if (!list) return;
    // Stored ahead of the reload for the same reason as the categories: the callback finds its
    // record through mState.
    mState.recipes = std::move(rows);
    list->setSliderVisible(false);
    list->reloadData(static_cast<int>(mState.recipes.size()), [this](plat::Widget& row) { fillRecipe(row); }, false);
}

void PanelCompose::fillRecipe(plat::Widget& row) {
    const int k = UITableView::itemIndexOf(row);
    if (k < 1 || k > static_cast<int>(mState.recipes.size())) return;
    const Value r = mState.recipes[k - 1];
    auto self = row.self();
    // Sent back exactly as it came; a table is no identifier.
    const Value id = r["id"].isNumber() || r["id"].isString() ? r["id"] : Value();
    if (auto button = craft::find<plat::Widget>(self, "btn_hecheng")) {
        button->setTouchEnabled(true);
        // The identifier is captured by value, so the button keeps the one its row was filled with
        // even when mState.recipes is replaced.
        UIRedPoint::addUIPoint(button, [this, id](plat::Widget*, UIRedPoint::TouchType) { start(id); });
    }
    // The layout lacks a place for this number, so it is added in code. Naming it lets a second
    // filling of the same row find it again and not stack another on top.
    auto count = craft::find<plat::TextBMFont>(self, "lbl_beishu");
    if (!count) {
        count = plat::TextBMFont::create("", kCountFont);
        count->setName("lbl_beishu");
        count->setPosition({kCountX, kCountY});
        row.addChild(count);
    }
    count->setString(craft::countText(r["needNum"]));
    const std::string name = materialName(npc::text(r["info"]));
    craft::setText(self, "model_lbl1", name);
    const auto owned = craft::count(r["num"]), need = craft::count(r["needNum"]);
    craft::setText(self, "model_lbl2", craft::countText(r["num"]));
    // Both counts must be readable for the "enough" colour: 5 owned of 5 needed qualifies, while a
    // missing count on either side shows as short.
    craft::setColor(self, "model_lbl2", owned && need && *owned >= *need ? kOwnedEnough : kOwnedShort);
    const auto result = npc::wholeInt(r["typeId"]);
    if (result && NetClient)
        if (const ItemDef* def = NetClient->getItemDefByID(*result)) craft::setText(self, "model_lbl3", def->mName);
    auto material = craft::find<plat::ImageView>(self, "model_icon1");
    if (material) material->loadTexture(kMaterialIcon);
    if (auto cell = craft::find<plat::Widget>(self, "model_icon2")) {
        UIItem::ItemCellParam p;
        p.parent = cell;
        // An unreadable result type is passed on as empty, so the cell is still set up through the
        // same call.
        p.typeId = result;
        p.num = 1;
        p.compare = true;
        UIItem::getItem(p);
    }
    if (!material) return;
    // The card is built now, with the category type in force while the row is filled, and the
    // listener holds its own copy.
    const Value card = cardRecord(name);
    material->setTouchEnabled(true);
    // The card comes up as the finger goes down, not at its release.
    material->addTouchEventListener([card](plat::Widget*, plat::Widget::TouchEventType type) {
        // Moves, releases and cancels are ignored, so one press asks for the card once.
        if (type != plat::Widget::TouchEventType::BEGAN || !NetClient) return;
        NetClient->dispatchEvent(EVENT_SHOW_TIPS, plat::ValueMap{{"str", "compose"}, {"tipsdata", card}});
    });
}

Value PanelCompose::cardRecord(const std::string& name) const {
    Value card = Value::map();
    card.set("name", name);
    card.set("icon", kMaterialIcon);
    // Without a selected category, or for a type the table lacks, the card has no level
    // and no lines.
    if (const Hint* hint = mState.equipType ? equipTypeDesp(*mState.equipType) : nullptr) {
        card.set("desp", hint->desp);
        // Key 12 sets both line and level; key 23 has a null level, so that entry is left out of
        // the card altogether.
        if (hint->level) card.set("level", hint->level);
    }
    return card;
}

void PanelCompose::start(const Value& id) {
    // With the second option on, the order goes straight out; otherwise the player must first
    // accept that a failure takes the materials.
    if (mState.openVcion) {
        sendStart(id);
        return;
    }
    if (!NetClient) return;
    // Held weakly, since the dialog may outlive the screen: a strong pointer would keep the closed
    // screen's widgets alive. The callback tests it before it touches this object.
    std::weak_ptr<plat::Node> root = mRoot;
    Value confirm(plat::Callback([this, id, root](const plat::ValueList&) {
        // A confirmation answered after the screen closed starts nothing.
        if (root.lock()) sendStart(id);
        return Value();
    }));
    NetClient->dispatchEvent(EVENT_SHOW_TIPS, plat::ValueMap{{"str", "confirm"},
                                                             {"lblConfirm", kConfirmText},
                                                             {"btnConfirm", "是"},
                                                             {"btnCancel", "否"},
                                                             {"confirmCallBack", confirm}});
}

void PanelCompose::sendStart(const Value& id) {
    // Tab, page and both flags are read when the order is sent, not when the button was pressed;
    // after a confirmation only the id dates from the press.
    pushScript(kPath, {{"actionid", "startCom"},
                       {"id", id},
                       {"tab", mState.tab},
                       {"page", mState.page},
                       {"flag1", mState.openYunTie},
                       {"flag2", mState.openVcion}});
}

}  // namespace app
