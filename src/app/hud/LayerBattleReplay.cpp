// The sect-duel replay layer: the arena, the two fighters, the result card and the
// five flip cards.
#include <algorithm>

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/log.h"
#include "platform/native/anim_manager.h"
#include "platform/native/cache_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/layout.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "src/app/bus/events.h"
#include "src/app/hud/LayerBattle.h"
#include "src/app/hud/LayerBattleFighter.h"
#include "src/app/native_hooks_asyncload.h"
#include "src/app/net/net_client.h"
#include "src/app/ui/UIItem.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRedPoint.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/screen_registry.h"
#include "src/app/util_text.h"

namespace app::LayerBattle {

namespace {

const char kSheet[] = "uipic/MenPaiLayer";
const char kServerPath[] = "npc.menpai.onPanelData";
constexpr float kMapSize = 2605;
constexpr int kMapRows = 9, kMapCols = 11, kTile = 256;
constexpr int kResultSeconds = 5, kCardSeconds = 10, kExitSeconds = 5, kStartCount = 3;
constexpr float kCardSlide = 0.2f, kFlipHalf = 0.4f;
constexpr int kDefaultCardItem = 23060001;

struct Replay {
    plat::NodeRef layer, imgMap, view, battleLayer;
    std::shared_ptr<Fighter> f1, f2;
    plat::Value result;  // the stored duel result; nil when none
    bool cardsShown = false, turning = false;
    plat::Value cards;   // the five card records in their current places
};

Replay& replay() {
    static Replay r;
    return r;
}

void pushServer(const char* actionid, plat::ValueMap extra = {}) {
    if (!NetClient) return;
    extra["actionid"] = plat::Value(actionid);
    NetClient->PushLuaTable(kServerPath, plat::Value(std::move(extra)).toJson());
}

void setHudVisible(bool visible, bool leftCentre) {
    const SceneParts& p = sceneParts();
    for (const auto* get : {&p.leftTop, &p.rightTop})
        if (*get)
            if (auto n = (*get)()) n->setVisible(visible);
    if (leftCentre && p.leftCentre)
        if (auto n = p.leftCentre()) n->setVisible(visible);
}

plat::NodePtr viewChild(const std::string& name) {
    auto v = replay().view.lock();
    return v ? v->findByName(name) : nullptr;
}

template <class T>
std::shared_ptr<T> viewChildAs(const std::string& name) {
    return std::dynamic_pointer_cast<T>(viewChild(name));
}

void setText(const plat::NodePtr& n, const std::string& text) {
    if (auto t = std::dynamic_pointer_cast<plat::Text>(n)) t->setString(text);
}

// Counts `seconds` down once a second on `owner`, showing "N<suffix>", then calls `done`.
void countDown(const plat::NodePtr& label, int seconds, const std::string& suffix, std::function<void()> done) {
    if (!label) return;
    label->stopAllActions();
    std::vector<plat::FiniteActionPtr> steps;
    for (int left = seconds; left > 0; --left) {
        steps.push_back(plat::CallFunc::create([ref = label->ref(), left, suffix] {
            if (auto l = ref.lock()) setText(l, std::to_string(left) + suffix);
        }));
        steps.push_back(plat::DelayTime::create(1));
    }
    steps.push_back(plat::CallFunc::create(std::move(done)));
    label->runAction(plat::Sequence::create(std::move(steps)));
}

// "selected" from 1 to 5; anything else counts as 1.
int selectedIndex() {
    const plat::Value& s = replay().result.get("selected");
    const int i = s.isNumber() ? s.asInt() : 1;
    return i >= 1 && i <= int(kCards) ? i : 1;
}

plat::Value cardRecords() {
    const plat::Value& given = replay().result.get("turncardTable");
    plat::ValueList out;
    if (given.isList())
        for (const auto& c : given.asList()) {
            if (out.size() >= kCards) break;
            if (c.isMap()) out.push_back(c);
        }
    for (size_t i = out.size(); i < kCards; ++i)
        out.push_back(plat::Value(plat::ValueMap{{"id", plat::Value(kDefaultCardItem)},
                                                 {"name", plat::Value("name")},
                                                 {"num", plat::Value(int(i) + 1)}}));
    return plat::Value(std::move(out));
}

void renderMap() {
    auto img = replay().imgMap.lock();
    if (!img) return;
    img->removeAllChildren();
    const float h = plat::Director::instance().getWinSize().height;
    for (int row = 1; row <= kMapRows; ++row)
        for (int col = 1; col <= kMapCols; ++col) {
            const std::string r = std::to_string(row), c = std::to_string(col);
            auto tile = plat::ImageView::create("map/v406/v406_r" + r + "_c" + c + ".jpg");
            tile->setName(r + c);
            tile->setAnchorPoint({0, 1});
            tile->setContentSize({float(kTile), float(kTile)});
            tile->setPosition(float((col - 1) * kTile - 730), h - float((row - 1) * kTile) + 640);
            tile->setTouchEnabled(true);
            tile->setSwallowTouches(true);
            img->addChild(tile);
        }
}

void turnCard(int index);

void openCards() {
    Replay& r = replay();
    if (r.cardsShown) return;
    auto panel = viewChild("PanelResult");
    auto model = std::dynamic_pointer_cast<plat::Widget>(viewChild("card"));
    if (!panel || !model) return;
    r.cardsShown = true;
    r.cards = cardRecords();
    for (size_t i = 1; i <= kCards; ++i) {
        auto card = model->clone();
        card->setName("card" + std::to_string(i));
        card->setVisible(true);
        card->setPosition(400, 200);
        for (const char* part : {"cellbg", "name", "num"})
            if (auto p = card->findByName(part)) p->setVisible(false);
        if (auto l = std::dynamic_pointer_cast<plat::Layout>(card)) l->setBackGroundImage("img_card_background", plat::TextureResType::PLIST);
        card->setTouchEnabled(true);
        UIRedPoint::addUIPoint(card.get(), [i](plat::Widget*, UIRedPoint::TouchType) { turnCard(int(i)); });
        panel->addChild(card);
        card->runAction(plat::MoveTo::create(kCardSlide, {400.0f + (float(i) - 3) * 140, 200}));
    }
    if (auto op = viewChildAs<plat::Button>("btn_operate")) {
        op->setPositionY(80);
        op->setTitleText("退出");
        op->setEnabled(false);
    }
    countDown(viewChild("lblcountdown"), kCardSeconds, "秒后自动翻牌", [] { turnCard(selectedIndex()); });
}

void showCardFace(int index) {
    auto card = viewChild("card" + std::to_string(index));
    if (!card) return;
    const plat::Value& rec = replay().cards.asList()[size_t(index - 1)];
    if (auto l = std::dynamic_pointer_cast<plat::Layout>(card)) l->setBackGroundImage("img_menpai_forgroud", plat::TextureResType::PLIST);
    for (const char* part : {"cellbg", "name", "num"})
        if (auto p = card->findByName(part)) p->setVisible(true);
    setText(card->findByName("name"), rec.get("name").toString());
    setText(card->findByName("num"), rec.get("num").toString());
    if (auto cell = std::dynamic_pointer_cast<plat::Widget>(card->findByName("cellbg"))) {
        UIItem::ItemCellParam p;
        p.parent = cell;
        p.typeId = rec.get("id").asInt();
        p.num = rec.get("num");
        UIItem::getItem(p);
    }
}

void turnCard(int index) {
    Replay& r = replay();
    if (r.turning || !r.cardsShown || index < 1 || index > int(kCards)) return;
    r.turning = true;
    const int given = selectedIndex();
    // The turned card always shows the item the player is given.
    if (index != given) std::swap(r.cards.asList()[size_t(index - 1)], r.cards.asList()[size_t(given - 1)]);
    auto card = viewChild("card" + std::to_string(index));
    if (!card) return;
    card->runAction(plat::Sequence::create({plat::ScaleTo::create(kFlipHalf, 0.01f, 1),
                                            plat::CallFunc::create([index] { showCardFace(index); }),
                                            plat::ScaleTo::create(kFlipHalf, 1, 1), plat::CallFunc::create([given] {
                                                if (auto op = viewChildAs<plat::Button>("btn_operate")) op->setEnabled(true);
                                                pushServer("getBattleAward", {{"cid", plat::Value(given)}});
                                            })}));
    countDown(viewChild("lblcountdown"), kExitSeconds, "秒后自动退出", [] { exitBattle(); });
}

void startDuel(const plat::Value& event) {
    Replay& r = replay();
    auto img = r.imgMap.lock();
    if (!img) return;
    auto battle = r.battleLayer.lock();
    if (!battle) {
        battle = plat::Node::create();
        battle->setName("battleLayer");
        battle->setContentSize({kMapSize, kMapSize});
        battle->setPosition(-(kMapSize - 1500) / 2, -(kMapSize - 1200) / 2);
        img->addChild(battle, 3);
        r.battleLayer = battle;
    }
    battle->removeAllChildren();
    r.f1 = std::make_shared<Fighter>("player1", battle, viewChild("headLayout1"));
    r.f2 = std::make_shared<Fighter>("player2", battle, viewChild("headLayout2"));
    if (auto n = r.f1->node()) n->setPosition(logicPosToPixesPos(15, 18));
    if (auto n = r.f2->node()) n->setPosition(logicPosToPixesPos(25, 18));
    r.f1->setEnemy(r.f2);
    r.f2->setEnemy(r.f1);
    r.f1->onWin = r.f2->onWin = [] { showResult(); };
    plat::ValueMap stored;
    for (const char* key : {"result", "scoreTable", "turncardTable", "selected", "posChange", "rank"})
        stored[key] = event.get(key);
    r.result = plat::Value(std::move(stored));
    r.cardsShown = r.turning = false;
    r.f1->start(event.get("mine").get("seq"));
    r.f2->start(event.get("other").get("seq"));
}

void initLayerView(const plat::Value& event) {
    Replay& r = replay();
    auto layer = r.layer.lock();
    if (!layer) return;
    setHudVisible(false, false);
    auto view = r.view.lock();
    if (!view) {
        view = UILuaLoader::load("uilayout/MenPaiLayer.uif");
        if (!view || !bindScreen(view, "MenPaiLayer")) return;
        const plat::Size s = plat::Director::instance().getWinSize();
        view->setAnchorPoint({0.5f, 0.5f});
        view->setPosition(s.width / 2, s.height / 2);
        layer->addChild(view, 5);
        r.view = view;
        renderMap();
    }
    auto exit = viewChildAs<plat::Button>("btnExit");
    if (!exit) {
        exit = plat::Button::create("btn_menpai_exit", "btn_menpai_exit", "", plat::TextureResType::PLIST);
        exit->setName("btnExit");
        exit->setAnchorPoint({1, 0});
        const plat::Size s = plat::Director::instance().getWinSize();
        exit->setPosition(s.width - 300, 160);
        exit->setPressedActionEnabled(true);
        view->addChild(exit, 9);
    }
    exit->setVisible(true);
    exit->setTouchEnabled(true);
    UIRedPoint::addUIPoint(exit.get(), [](plat::Widget*, UIRedPoint::TouchType) { exitBattle(true); });
    if (auto result = viewChild("PanelResult")) result->setVisible(false);
    auto box = viewChild("battlecountdown");
    if (box) {
        box->setVisible(true);
        auto num = box->getChildByName("countDownNum");
        if (!num) {
            auto label = plat::TextBMFont::create("", "fonts/font_green.fnt");
            label->setName("countDownNum");
            label->setPosition(box->getContentSize().width / 2, -30);
            box->addChild(label);
            num = label;
        }
        std::vector<plat::FiniteActionPtr> steps;
        for (int n = kStartCount; n >= 0; --n) {
            steps.push_back(plat::CallFunc::create([ref = num->ref(), n] {
                if (auto l = std::dynamic_pointer_cast<plat::TextBMFont>(ref.lock())) l->setString(std::to_string(n));
            }));
            if (n > 0) steps.push_back(plat::DelayTime::create(1));
        }
        steps.push_back(plat::Hide::create());
        box->stopAllActions();
        box->runAction(plat::Sequence::create(std::move(steps)));
    }
    if (!event.isNil()) startDuel(event);
}

void msgHandler(const plat::Value& event) {
    if (event.get("visible").truthy()) showBattle(event);
    else exitBattle();
}

}  // namespace

SceneParts& sceneParts() {
    static SceneParts p;
    return p;
}

plat::NodePtr layer() { return replay().layer.lock(); }

plat::NodePtr init() {
    replay() = Replay{};
    const plat::Size s = plat::Director::instance().getWinSize();
    auto root = plat::Layout::create();
    root->setContentSize(s);
    root->setBackGroundImage("bg_4", plat::TextureResType::PLIST);
    root->setTouchEnabled(true);
    root->setSwallowTouches(true);
    root->setVisible(false);
    auto img = plat::Widget::create();
    img->setName("imgMap");
    img->setAnchorPoint({0, 0});
    img->setContentSize({kMapSize, kMapSize});
    root->addChild(img);
    replay().layer = root;
    replay().imgMap = img;
    EventProxy proxy(AppBus, root);
    proxy.addEventListener(EVENT_MENPAI_BATTLE, msgHandler);
    proxy.addEventListener(EVENT_CHANGE_MAP, [](const plat::Value&) {
        auto l = layer();
        if (l && l->isVisible() && NetClient && NetClient->mNetMap.mMapID.toString() != "menpai") exitBattle();
    });
    return root;
}

void installCreator(const plat::NodePtr& scene) {
    if (!scene) return;
    plat::NodeRef sceneRef = scene;
    EventProxy(AppBus, scene).addEventListener(EVENT_MENPAI_BATTLE, [sceneRef](const plat::Value& event) {
        auto s = sceneRef.lock();
        if (!s || layer() || !event.get("visible").truthy()) return;
        auto made = init();
        s->addChild(made, kLayerZ);
        // The layer's own listener was added during this dispatch and does not hear it.
        showBattle(event);
    });
}

void showBattle(const plat::Value& event) {
    auto l = layer();
    if (!l) return;
    l->setVisible(true);
    if (sceneParts().leftCentre)
        if (auto lc = sceneParts().leftCentre()) lc->setVisible(false);
    if (!replay().view.lock()) {
        plat::NodeRef guard = l;
        asyncload_frames(kSheet, ".png", [guard, event](const std::string&) {
            if (guard.lock()) initLayerView(event);
        }, l);
    } else {
        initLayerView(event);
    }
}

void showResult(const plat::Value& data) {
    const plat::Value& d = data.isNil() ? replay().result : data;
    auto panel = viewChild("PanelResult");
    if (!panel) return;
    panel->setVisible(true);
    if (auto exit = viewChild("btnExit")) exit->setVisible(false);
    const bool win = d.get("result").toString() == "success";
    const std::string rank = util::escapeMarkup(d.get("rank").toString());  // a text, not markup
    std::string chart;
    if (!win) chart = "<font color=#99958e>很遗憾挑战失败，您的排名依旧是</font><font color=#ffae00 size=24>" + rank + "</font>";
    else if (d.get("posChange").truthy()) chart = "<font color=#30ff00 size=22>我的排名上升到" + rank + "</font>";
    else chart = "<font color=#30ff00 size=22>我的排名" + rank + "(排名不变)</font>";
    if (auto box = std::dynamic_pointer_cast<plat::Widget>(viewChild("mychart"))) {
        auto rich = std::dynamic_pointer_cast<UIRichLabel>(box->getChildByName("lblchart"));
        if (!rich) {
            UIRichLabelParams p;
            p.name = "lblchart";
            p.size = box->getContentSize();
            rich = UIRichLabel::create(p);
            rich->setName("lblchart");
            box->addChild(rich);
        }
        rich->setRichLabel(chart, plat::Value("label"), 22.0f);
    }
    if (auto img = std::dynamic_pointer_cast<plat::ImageView>(viewChild("img_result")))
        img->loadTexture(win ? "img_menpai_vectory" : "img_menpai_lose", plat::TextureResType::PLIST);
    if (auto award = viewChild("Image_award")) award->setPosition(320, win ? 345 : 365);
    const float cellY = win ? 345 : 300;
    for (int i = 1; i <= 3; ++i)
        if (auto cell = viewChild("cellbg" + std::to_string(i))) {
            cell->setPosition(float(200 + 100 * i), cellY);
            cell->setVisible(i == 2);
        }
    if (auto cell = std::dynamic_pointer_cast<plat::Widget>(viewChild("cellbg2"))) {
        const plat::Value& score = d.get("scoreTable");
        if (score.isMap() && score.get("id").isNumber()) {
            UIItem::ItemCellParam p;
            p.parent = cell;
            p.typeId = score.get("id").asInt();
            p.num = score.get("num");
            UIItem::getItem(p);
        }
    }
    if (auto op = viewChildAs<plat::Button>("btn_operate")) {
        op->setPositionY(215);
        op->setTitleText(win ? "领取翻牌" : "退出");
        op->setEnabled(true);
        op->setTouchEnabled(true);
        UIRedPoint::addUIPoint(op.get(), [](plat::Widget* sender, UIRedPoint::TouchType) {
            auto* b = dynamic_cast<plat::Button*>(sender);
            if (b && b->getTitleText() == "退出") {
                exitBattle();
                return;
            }
            if (auto label = viewChild("lblcountdown")) label->stopAllActions();
            openCards();
        });
    }
    if (win) countDown(viewChild("lblcountdown"), kResultSeconds, "秒后开启翻牌", [] { openCards(); });
    else countDown(viewChild("lblcountdown"), kResultSeconds, "秒后自动退出", [] { exitBattle(); });
}

void exitBattle(bool byExitButton) {
    Replay& r = replay();
    if (auto v = r.view.lock()) v->removeFromParent();
    if (auto b = r.battleLayer.lock()) b->removeFromParent();
    r.f1.reset();
    r.f2.reset();
    if (auto l = layer()) l->setVisible(false);
    setHudVisible(true, true);
    r.result = plat::Value();
    r.cardsShown = r.turning = false;
    remove_frames(kSheet, ".png");
    plat::CacheManager::instance().releaseUnused(false);
    plat::AnimManager::instance().remAllAnimate();
    if (!byExitButton) pushServer("freshlefttips");
}

void registerScreens(ScreenRegistry& screens) {
    screens.add({"MenPaiLayer", ScreenKind::Hud, "MenPaiLayer",
                 needs({"headLayout1", "headLayout2", "PanelResult", "mychart", "Image_award", "cellbg1", "cellbg2",
                        "cellbg3", "img_result", "btn_operate", "lblcountdown", "battlecountdown", "card"}),
                 nullptr});
}

}  // namespace app::LayerBattle
