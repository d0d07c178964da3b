/*
 * Shows the characters held by NetClient in numbered slots and turns taps into entering the game,
 * creating a character or asking to delete one. A normal start draws the list at once; a re-login
 * start connects and authenticates, and draws when the list event arrives. The selection is kept
 * as a copy in _curChar and as a slot number in _curCharTag, and the two must change together.
 * While isWaiting is set, an empty slot does not open character creation. Moves to a named scene
 * go through enterScene, while a lost connection or a logout ends in game.ExitToRelogin.
 */
#include "src/app/scenes/scene_select_role.h"

#include "platform/core/director.h"
#include "platform/core/native_alert.h"
#include "platform/ui/button.h"
#include "platform/ui/image_view.h"
#include "platform/ui/sprite_frame_cache.h"
#include "platform/ui/texture_cache.h"
#include "platform/ui/widget.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/play_audio.h"
#include "src/app/scenes/scene_helpers.h"

namespace app {

namespace {
// Indexed by job code minus 100, so code 101 picks "fs" and the frame img_fs_sel.
const char* const kJobShort[] = {"zs", "fs", "ds"};
std::string slotName(int i) { return "box_role_" + std::to_string(i); }
}  // namespace

// Each job has two pictures in a row, one per gender: job 101 with gender 201 gives 1 * 2 + 1 = 3.
int rolePicture(int jobCode, int genderCode) { return (jobCode - 100) * 2 + (genderCode - 200); }

// Turns a slot number from 1 into a list index from 0; slot 3 with two characters gives null. The
// pointer leads into NetClient's own list and must not be kept past a change to it, which is why
// the selection is stored as a copy.
const NetChar* SceneSelectRole::entry(int slot) const {
    if (!NetClient || slot < 1 || slot > int(NetClient->_netChars.size())) return nullptr;
    return &NetClient->_netChars[slot - 1];
}

void SceneSelectRole::onEnter() {
    plat::Scene::onEnter();
    // Music that is already playing is left to run on instead of starting over.
    if (PlayAudio && PlayAudio->musicName != "sound/role.mp3") PlayAudio->music(std::string("sound/role.mp3"));
    auto proxy = scenes::netProxy(self());
    // The handlers capture this, so each one first checks through the weak reference that the
    // scene still exists.
    std::weak_ptr<Node> me = ref();
    proxy.addEventListener(EVENT_SOCKET_ERROR, [this, me](const plat::Value&) { if (me.lock()) onSocketError(); });
    proxy.addEventListener(EVENT_KEYBOARD_PASSED, [this, me](const plat::Value& ev) {
        if (me.lock()) onKeyboard(ev.get("key").toString());
    });
    proxy.addEventListener(EVENT_LOADCHAR_LIST, [this, me](const plat::Value&) { if (me.lock()) handleCharLoaded(); });
    proxy.addEventListener(EVENT_PLATFORM_LOGOUT, [this, me](const plat::Value&) { if (me.lock()) onPlatformLogout(); });
    // Comes before the list is drawn or requested, because drawing needs the slots and the preview
    // made here.
    build();
    // Re-login runs as a chain: connect, onConnect sends the ticket, onAuth asks for the
    // characters, and the list event ends in handleCharLoaded. Both extra listeners are added
    // before connect, so that no answer can come too early for them.
    if (_relogin) {
        proxy.addEventListener(EVENT_CONNECT_ON, [this, me](const plat::Value&) { if (me.lock()) onConnect(); });
        proxy.addTypedListener<AuthenticateRecord>([this, me](const AuthenticateRecord& ev) { if (me.lock()) onAuth(ev); });
        isWaiting = true;
        if (NetClient) NetClient->connect(plat::Value(game.serverIP), plat::Value(game.serverPort));
    } else {
        handleCharLoaded();
    }
}

void SceneSelectRole::onExit() {
    scenes::releaseSceneSheet("uipic/SceneSelectRole");
    plat::Scene::onExit();
}

void SceneSelectRole::build() {
    mRoot = scenes::loadScreen("SceneSelectRole");
    if (!mRoot) return;
    addChild(mRoot);
    // The role art is drawn for 1334 x 750 and scaled with the screen height.
    mContent = plat::Node::create();
    mContent->setContentSize({1334, 750});
    mContent->setAnchorPoint({0.5f, 0.5f});
    mContent->setPosition(Const::center());
    mRoot->addChild(mContent, 10);
    float h = plat::Director::instance().getFrameSize().height;
    float scale = scenes::tallScreenScale();
    if (auto bg = std::dynamic_pointer_cast<plat::ImageView>(scenes::child(mRoot, "img_selectRole_bottom"))) {
        bg->setPosition(Const::center());
        bg->loadTexture("needload/img_gate_closed.jpg");
        bg->setScale(scenes::backgroundScale());
    }
    if (auto node = scenes::child(mRoot, "node_role")) node->setPosition(Const::top(0, 150));
    mContent->setScale(scale);
    if (auto title = scenes::child(mRoot, "node_title")) {
        title->setAnchorPoint({0.5f, 1});
        title->setScale(scale);
        // The offset grows with frames taller than 640: a height of 800 gives -44 * 1.25 = -55,
        // while 640 or less keeps -44.
        title->setPosition(Const::top(0, -44 * (h > 640 ? h / 640 : 1)));
    }
    if (auto back = scenes::child(mRoot, "btn_back")) back->setPosition(Const::leftBottom(20, 45));
    if (auto enter = scenes::child(mRoot, "btn_entergame")) enter->setPosition(Const::rightBottom(-20, 45));
    // The button goes the same way as the back key, so both ask the same question before leaving.
    scenes::onClick(mRoot, "btn_back", [this] { onKeyboard("back"); });
    scenes::onClick(mRoot, "btn_entergame", [this] { pushEnterGame(); });
    for (int i = 1; i <= kSlots; ++i) {
        auto box = scenes::child(mRoot, slotName(i));
        if (!box) continue;
        box->setTag(i);
        if (auto w = std::dynamic_pointer_cast<plat::Widget>(box)) w->setPressedActionEnabled(false);
        scenes::onClick(box, slotName(i), [this, i] { tapSlot(i); });
        if (auto del = scenes::child(box, "btn_delete")) del->setTag(i);
        // The character is looked up at the tap, since the list may not have arrived when the
        // slots are set up and may change later. An empty slot does nothing.
        scenes::onClick(box, "btn_delete", [this, i] {
            if (const NetChar* c = entry(i)) pushDeleteRole(c->mName);
        });
        for (const char* l : {"lbl_name", "lbl_lv", "lbl_job", "lbl_plus"}) scenes::setOutline(box, l);
    }
    auto preview = plat::ImageView::create();
    preview->setPosition(650, 280);
    preview->setScale(0.8f);
    mContent->addChild(preview, 2);
    mPreview = preview;
    mConfirm = scenes::child(mRoot, "layer_confirm");
    if (mConfirm) {
        // Lies above mContent, which was added to the same parent with order 10.
        mConfirm->setLocalZOrder(200);
        // The question lies over the role slots on purpose, as a dialog does.
        mConfirm->setProp("screen", plat::Value("SceneSelectRole.confirm"));
        mConfirm->setProp("screenIsDialog", plat::Value(true));
        mConfirm->setPosition(Const::center());
        if (auto w = std::dynamic_pointer_cast<plat::Widget>(mConfirm)) w->setTouchEnabled(true);
        if (auto panel = scenes::child(mConfirm, "panel_confirm")) {
            const std::string bg = "needload/panel_prompt_bg.png";
            // The picture may arrive after the panel has gone, so the callback holds only a weak
            // reference.
            plat::NodeRef pref = panel->ref();
            plat::TextureCache::instance().addImageAsync(bg, [pref, bg](const plat::TexturePtr& tex) {
                auto view = std::dynamic_pointer_cast<plat::ImageView>(pref.lock());
                if (view && tex) view->loadTexture(bg);
            }, pref, true);
        }
        scenes::setText(mConfirm, "lbl_confirm", "角色删除后将无法恢复\n\r确定删除吗？");
        scenes::setOutline(mConfirm, "lbl_confirm");
        scenes::onClick(mConfirm, "btn_confirm", [this] { confirmDelete(); });
        scenes::onClick(mConfirm, "btn_cancel", [this] { cancelDelete(); });
        mConfirm->setVisible(false);
    }
}

// During the wait a tap on an empty slot falls through to selectOneRole, which clears the
// selection instead of opening character creation.
void SceneSelectRole::tapSlot(int slot) {
    if (!entry(slot) && !isWaiting) {
        enterScene("SceneCreateRole");
        return;
    }
    selectOneRole(slot);
}

// Each list event puts the selection back on slot 1, whatever was chosen before. An empty list
// leads straight to character creation.
void SceneSelectRole::handleCharLoaded() {
    if (!NetClient || NetClient->_netChars.empty()) {
        enterScene("SceneCreateRole");
        return;
    }
    _curChar = NetClient->_netChars[0];
    _curCharTag = 1;
    // Needs _curCharTag set beforehand, because the redraw marks the selected slot by it.
    updateListCharactor();
    // The animation helpers count job and gender from 1: job 101 gives 2 and gender 200 gives 1.
    int job = _curChar->mJob - 99, gender = _curChar->mGender - 199;
    if (mPreview) {
        // The first frame replaces the still picture as soon as it arrives.
        const std::string first = scenes::heroFrame(job, gender, 1);
        plat::NodeRef pref = mPreview->ref();
        plat::TextureCache::instance().addImageAsync(first, [pref, first](const plat::TexturePtr& tex) {
            auto view = std::dynamic_pointer_cast<plat::ImageView>(pref.lock());
            if (view && tex) view->loadTexture(first);
        }, pref, true);
    }
    scenes::playHeroAnim(job, gender, mPreview);
}

void SceneSelectRole::updateListCharactor() {
    for (int i = 1; i <= kSlots; ++i) {
        auto box = scenes::child(mRoot, slotName(i));
        const NetChar* c = entry(i);
        auto button = std::dynamic_pointer_cast<plat::Button>(box);
        if (c) {
            int job = c->mJob - 99;
            // Keeps the index inside kJobShort; with an unknown job code the button keeps the
            // picture it has.
            if (button && job >= 1 && job <= 3)
                button->loadTextureNormal(std::string("img_") + kJobShort[job - 1] + "_sel", plat::TextureResType::PLIST);
            scenes::setText(box, "lbl_name", c->mName);
            scenes::setText(box, "lbl_lv", std::to_string(c->mLevel) + "级");
            // A job code without a name leaves the label empty.
            auto jn = Const::job_name.find(c->mJob);
            scenes::setText(box, "lbl_job", jn == Const::job_name.end() ? "" : jn->second);
            for (const char* n : {"lbl_name", "lbl_lv", "lbl_job", "btn_delete"}) scenes::setVisible(box, n, true);
            scenes::setVisible(box, "lbl_plus", false);
            bool selected = i == _curCharTag;
            scenes::setVisible(box, "imgMask", selected);
            if (selected) {
                if (auto img = std::dynamic_pointer_cast<plat::ImageView>(mPreview))
                    img->loadTexture("needload/create_role_" + std::to_string(rolePicture(c->mJob, c->mGender)) + ".png");
            }
        } else {
            if (button) button->loadTextureNormal("img_null", plat::TextureResType::PLIST);
            for (const char* n : {"imgMask", "lbl_name", "lbl_lv", "lbl_job", "btn_delete"}) scenes::setVisible(box, n, false);
            scenes::setVisible(box, "lbl_plus", true);
        }
    }
    // The slots now match the list, so an empty one may lead to character creation.
    isWaiting = false;
}

void SceneSelectRole::selectOneRole(int slot) {
    const NetChar* c = entry(slot);
    if (!c) {
        // With no selection, pushEnterGame opens character creation once the wait is over.
        _curChar.reset();
        _curCharTag = 0;
        return;
    }
    // A copy stays valid when NetClient replaces its list.
    _curChar = *c;
    _curCharTag = slot;
    scenes::playHeroAnim(c->mJob - 99, c->mGender - 199, mPreview);
    updateListCharactor();
}

// Only remembers the name and shows the question; the request goes out in confirmDelete.
void SceneSelectRole::pushDeleteRole(const std::string& name) {
    _delName = name;
    if (mConfirm) mConfirm->setVisible(true);
}

void SceneSelectRole::confirmDelete() {
    if (_delName && NetClient) NetClient->DeleteCharacter(*_delName);
    // Forgotten even if nothing was sent, so another press on confirm cannot repeat the deletion.
    _delName.reset();
    if (mConfirm) mConfirm->setVisible(false);
}

void SceneSelectRole::cancelDelete() {
    _delName.reset();
    if (mConfirm) mConfirm->setVisible(false);
}

void SceneSelectRole::pushEnterGame() {
    if (_curChar) {
        // The connection is checked before game is touched, so a lost one leads to a new login
        // with the old values in place.
        if (!NetClient || !NetClient->_connected) {
            game.ExitToRelogin();
            return;
        }
        game.chrName = _curChar->mName;
        game.seedName = _curChar->mSeedName;
        // The codes are stored as text, so job 101 becomes "101".
        game.job = std::to_string(_curChar->mJob);
        game.gender = std::to_string(_curChar->mGender);
        game.level = std::to_string(_curChar->mLevel);
        // Checked after the copy into game: on an error the scene stays, but the fields above
        // already hold this character.
        if (game.chrName.empty() || game.seedName.empty()) {
            scenes::toast("角色信息错误");
            return;
        }
        enterScene("SceneLoading");
        return;
    }
    if (!isWaiting) enterScene("SceneCreateRole");
}

void SceneSelectRole::onKeyboard(const std::string& key) {
    if (key != "back" || isEditing) return;
    std::weak_ptr<Node> me = ref();
    plat::NativeAlert::instance().show("提示", "要返回游戏信息界面么？", {"确定", "取消"}, [this, me](int button) {
        // Buttons count from 1 in the order given, so 1 is the confirm button.
        if (!me.lock() || button != 1) return;
        if (NetClient) {
            // The client is closed and set up afresh before leaving, so the next login does not
            // start on this connection.
            NetClient->disconnect();
            NetClient->init();
        }
        enterScene("SceneNotice");
    }, self());
}

void SceneSelectRole::onConnect() {
    if (NetClient) NetClient->Authenticate(101, game.gameTicket, 0);
}

void SceneSelectRole::onAuth(const AuthenticateRecord& event) {
    // Only the number 100 lets the login go on. A missing or unreadable result reads as -1 and
    // counts as a failure.
    if (event.result.toNumber().value_or(-1) != 100) game.ExitToRelogin();
    else if (NetClient) NetClient->ListCharacter();
}

void SceneSelectRole::onSocketError() {
    scenes::toast("服务器连接已断开");
    game.ExitToRelogin();
}

void SceneSelectRole::onPlatformLogout() { game.ExitToRelogin(); }

void SceneSelectRole::enterScene(const std::string& name) {
    // While isEditing is set, no move to another scene gets through here.
    if (isEditing) return;
    scenes::switchScene(self(), name);
}

}  // namespace app
