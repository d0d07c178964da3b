/*
 * Runs the character creation scene, from the choice of gender and name to the server's answer.
 * onEnter builds the widgets, subscribes to the network events and then sets the starting choice
 * and the edit box. The name to be sent is kept in mName, which both random names and accepted
 * edits reach through setShownName; the edit box is just the input for it. createRole sends the
 * request and marks it pending. handleRoleCreated then either leaves for SceneLoading or unlocks
 * the edit box for another try.
 */
#include "src/app/scenes/scene_create_role.h"

#include "platform/core/actions.h"
#include "platform/core/director.h"
#include "platform/core/native_alert.h"
#include "platform/core/random.h"
#include "platform/native/anim_manager.h"
#include "platform/ui/edit_box.h"
#include "platform/ui/image_view.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_frame_cache.h"
#include "platform/ui/tab_group.h"
#include "platform/ui/texture_cache.h"
#include "platform/ui/widget.h"
#include "src/app/const.h"
#include "src/app/game.h"
#include "src/app/bus/events.h"
#include "src/app/net/net_client.h"
#include "src/app/play_audio.h"
#include "src/app/scene_registry.h"
#include "src/app/scenes/scene_helpers.h"
#include "src/app/util_text.h"

namespace app {

namespace {
// Indexed by job - 1 to form the frame name of the feature picture: job 1 shows img_info_zs.
const char* const kJobShort[] = {"zs", "fs", "ds"};
// preview is added to the common centre, effect to the preview's already shifted position.
struct Offsets {
    plat::Vec2 preview, effect;
};
// Per picture number: the art of each job and gender sits differently on the stand.
const Offsets kOffsets[6] = {
    {{5, 10}, {-5, 0}}, {{-10, 8}, {0, -5}}, {{-10, 30}, {6, 10}},
    {{-10, 10}, {0, 0}}, {{-5, 30}, {0, 0}}, {{-50, -15}, {0, 0}},
};
// In the coordinates of mContent, which are 1334 x 750 units and scaled as a whole, not in screen
// coordinates.
const plat::Vec2 kPreviewCentre{650, 280};
}  // namespace

// A wide character counts twice: two wide and three narrow ones make 2 * 2 + 3 = 7, which is then
// compared with kMaxNameLen.
int getNameLen(const std::string& name) {
    auto [wide, narrow] = util::getStrLen(name);
    return 2 * wide + narrow;
}

// Length is tested first, so a name that is both too long and has a forbidden character gets the
// length message. Emptiness is not tested explicitly here; createRole does that before sending.
std::optional<std::string> nameRefusal(const std::string& name) {
    if (getNameLen(name) > SceneCreateRole::kMaxNameLen) return std::string("名称过长");
    if (util::checkInvalidChar(name)) return std::string("名称不得包含非法字符");
    return std::nullopt;
}

void SceneCreateRole::onEnter() {
    plat::Scene::onEnter();
    // Left alone when this track is already the current one, so that entering the scene does not
    // start it over.
    if (PlayAudio && PlayAudio->musicName != "sound/role.mp3") PlayAudio->music(std::string("sound/role.mp3"));
    build();
    auto proxy = scenes::netProxy(self());
    // The listeners hold a raw this, which is valid only while the node lives, so each one locks
    // this weak reference before calling a method.
    std::weak_ptr<Node> me = ref();
    proxy.addTypedListener<CreateCharacterRecord>([this, me](const CreateCharacterRecord& ev) {
        if (me.lock()) handleRoleCreated(ev);
    });
    proxy.addEventListener(EVENT_SOCKET_ERROR, [this, me](const plat::Value&) { if (me.lock()) onSocketError(); });
    proxy.addEventListener(EVENT_PLATFORM_LOGOUT, [this, me](const plat::Value&) { if (me.lock()) onPlatformLogout(); });
    // Comes last because it uses the layout and the preview node that build creates.
    refreshScene();
}

void SceneCreateRole::onExit() {
    scenes::releaseSceneSheet("uipic/SceneCreateRole");
    plat::Scene::onExit();
}

// mRoot stays null when the layout cannot be loaded, and the lookups below then find nothing. The
// preview and the effect are created in code, so they exist even so.
void SceneCreateRole::build() {
    mRoot = scenes::loadScreen("SceneCreateRole");
    if (mRoot) addChild(mRoot);
    if (auto stand = scenes::child(mRoot, "box_roleBase")) {
        stand->setAnchorPoint({0.5f, 0});
        stand->setPosition(Const::bottom(0, 200));
    }
    if (auto title = scenes::child(mRoot, "node_title")) title->setPosition(Const::top());
    float scale = scenes::tallScreenScale();
    if (auto bg = std::dynamic_pointer_cast<plat::ImageView>(scenes::child(mRoot, "img_createRole_bottom"))) {
        bg->setPosition(Const::center());
        bg->loadTexture("needload/img_gate_closed.jpg");
        bg->setScale(scenes::backgroundScale());
    }
    // The role art is drawn for 1334 x 750 and scaled with the screen height.
    mContent = plat::Node::create();
    mContent->setContentSize({1334, 750});
    mContent->setAnchorPoint({0.5f, 0.5f});
    mContent->setPosition(Const::center());
    mContent->setScale(scale);
    addChild(mContent, 10);
    auto preview = plat::ImageView::create();
    preview->setPosition(kPreviewCentre);
    preview->setScale(0.8f);
    // Order 2 against the effect's 1 draws the figure in front of its effect.
    mContent->addChild(preview, 2);
    mPreview = preview;
    auto effect = plat::Sprite::create();
    effect->setName("animeSprite");
    effect->setPosition(kPreviewCentre);
    mContent->addChild(effect, 1);
    mEffect = effect;
    for (int j = 1; j <= 3; ++j) {
        std::string name = "btn_job_" + std::to_string(j);
        scenes::onClick(mRoot, name, [this, j] { selectJob(j); });
        // Only the warrior can be created.
        if (j > 1) scenes::setVisible(mRoot, name, false);
    }
    bindGenderTabs();
    scenes::onClick(mRoot, "btn_randomName", [this] {
        // Asking for a random name gives up the typed one, so later changes of gender or job may
        // replace the name again.
        _customInput = false;
        putRandomName();
    });
    if (auto back = scenes::child(mRoot, "btn_back")) back->setPosition(Const::leftBottom(20, 45));
    if (auto enter = scenes::child(mRoot, "btn_entergame")) enter->setPosition(Const::rightBottom(-20, 45));
    scenes::onClick(mRoot, "btn_back", [this] { onKeyboard("back"); });
    scenes::onClick(mRoot, "btn_entergame", [this] { createRole(); });
    hideAlert();
}

// The group reports the tapped gender button; its number follows the name's last "_".
void SceneCreateRole::bindGenderTabs() {
    auto group = std::dynamic_pointer_cast<plat::GuiTabGroup>(scenes::child(mRoot, "tab_gender"));
    if (!group) return;
    for (auto& tab : group->getTabs()) tab->setTouchEnabled(true);
    // Done before the listener is added, so this first selection cannot reach it as a tap.
    group->setSelectedIndex(0);
    std::weak_ptr<Node> me = ref();
    group->addTabEventListener([this, me](plat::Button* pressed) {
        if (!me.lock() || !pressed) return;
        const std::string& name = pressed->getName();
        for (int g = 1; g <= 2; ++g)
            if (name == "btn_gender_" + std::to_string(g)) {
                if (PlayAudio) PlayAudio->play(std::string("sound/btnclick.mp3"));
                selectGender(g);
                // The group hears the tap before the release takes the pressed look off;
                // the chosen button gets it back on the next frame.
                pressed->runAction(plat::CallFunc::create([pressed] {
                    // Being untouchable marks the chosen button, as selectGender sets it. The test
                    // skips the highlight if another button has been chosen by the time this runs.
                    // The raw pointer holds because the button itself runs the action.
                    if (!pressed->isTouchEnabled()) pressed->setHighlighted(true);
                }));
            }
    });
}

void SceneCreateRole::refreshScene() {
    // The first gender is the starting one: highlighted, untouchable, no preview yet.
    _curGender = 1;
    if (auto g = std::dynamic_pointer_cast<plat::Widget>(scenes::child(mRoot, "btn_gender_1"))) {
        g->setHighlighted(true);
        g->setTouchEnabled(false);
    }
    // mEdit does not exist yet, so selectJob picks no name here; the call at the end of this
    // method does it once the box is ready.
    selectJob(1);
    auto bg = scenes::child(mRoot, "img_editBoxBg");
    mEdit = plat::EditBox::create({240, 45}, "picicon/null.png");
    mEdit->setPlaceHolder("请输入角色姓名");
    mEdit->setFontSize(22);
    mEdit->setFontColor({255, 255, 255});
    mEdit->setAnchorPoint({0, 0.5f});
    // Without the background widget the box goes onto the scene itself, so a name can still be
    // typed.
    if (bg) {
        mEdit->setPosition(27, bg->getContentSize().height / 2);
        bg->addChild(mEdit, -1);
    } else {
        addChild(mEdit, -1);
    }
    std::weak_ptr<Node> me = ref();
    mEdit->registerScriptEditBoxHandler([this, me](plat::EditBox::EventType t, plat::EditBox* box) {
        if (!me.lock()) return;
        // Turns the event into the words that onEditEvent compares. Both "ended" and "changed" get
        // no branch of their own there and lead just to the name check.
        const char* type = t == plat::EditBox::EventType::BEGAN    ? "began"
                           : t == plat::EditBox::EventType::RETURN ? "return"
                           : t == plat::EditBox::EventType::ENDED  ? "ended"
                                                                   : "changed";
        onEditEvent(type, box->getText());
    });
    putRandomName();
}

// randomName has already stored the name and set the label; this copies it into the box so that an
// edit starts from the same text.
void SceneCreateRole::putRandomName() {
    std::string name = randomName();
    if (mEdit) mEdit->setText(name);
    drawNameOnce();
}

// The label shows the name over the edit box, whose own text would be a second copy
// beside it, and after a refused edit an other name than the one sent. So the box's text
// shows only while the player types, and its placeholder while it is empty.
void SceneCreateRole::drawNameOnce() {
    if (!mEdit) return;
    if (auto text = mEdit->getLabel()) text->setVisible(isEditing || mEdit->isShowingPlaceholder());
}

// A repeated or out-of-range job is ignored, which keeps the index into kJobShort and kOffsets
// valid.
void SceneCreateRole::selectJob(int job) {
    if (job == _curJob || job < 1 || job > 3) return;
    _curJob = job;
    for (int j = 1; j <= 3; ++j) scenes::setVisible(mRoot, "img_job_" + std::to_string(j), j == job);
    if (auto feature = std::dynamic_pointer_cast<plat::ImageView>(scenes::child(mRoot, "img_jobFeature"))) {
        feature->setVisible(true);
        feature->loadTexture(std::string("img_info_") + kJobShort[job - 1], plat::TextureResType::PLIST);
    }
    // A name the player has begun to edit survives the change; a random one is drawn anew.
    if (mEdit && !_customInput) putRandomName();
    refreshPreview();
}

// The old button must be released before _curGender changes, since its name is built from that
// field. The new value must be set before putRandomName, because randomName picks the second part
// of a name by gender.
void SceneCreateRole::selectGender(int gender) {
    if (gender == _curGender || gender < 1 || gender > 2) return;
    if (auto prev = std::dynamic_pointer_cast<plat::Widget>(scenes::child(mRoot, "btn_gender_" + std::to_string(_curGender)))) {
        prev->setTouchEnabled(true);
        prev->setHighlighted(false);
        prev->setLocalZOrder(4);
    }
    _curGender = gender;
    refreshPreview();
    if (auto now = std::dynamic_pointer_cast<plat::Widget>(scenes::child(mRoot, "btn_gender_" + std::to_string(gender)))) {
        now->setHighlighted(true);
        now->setTouchEnabled(false);
    }
    if (mEdit && !_customInput) putRandomName();
}

void SceneCreateRole::refreshPreview() {
    if (!mPreview || _curJob == 0) return;
    // Numbers the six pictures 0 to 5 by job, then gender: job 1 with gender 2 gives 0 * 2 + 1 =
    // 1, which selects kOffsets[1] and effect 80001.
    int k = (_curJob - 1) * 2 + (_curGender - 1);
    std::string first = scenes::heroFrame(_curJob, _curGender, 1);
    plat::NodeRef image = mPreview->ref();
    // Copied so that the callback needs only the weak image reference and not the scene.
    int job = _curJob, gender = _curGender;
    plat::TextureCache::instance().addImageAsync(first, [image, first, job, gender](const plat::TexturePtr& tex) {
        auto view = std::dynamic_pointer_cast<plat::ImageView>(image.lock());
        if (!view) return;
        if (tex) view->loadTexture(first);
        // Outside the texture test, so the animation starts even if the first frame failed to
        // load.
        scenes::playHeroAnim(job, gender, view);
    }, image, true);
    if (mEffect) {
        mEffect->stopAllActions();
        // Effect group 4, one resource per picture number, facing the viewer.
        if (auto anim = plat::AnimManager::instance().getPlistAnimate(4, 80000 + k, 4, 7))
            mEffect->runAction(plat::RepeatForever::create(anim));
    }
    mPreview->setPosition(kPreviewCentre + kOffsets[k].preview);
    // Reads the position set just above, so the order matters. For picture 0 the preview moves to
    // (655, 290) and the effect to (650, 290).
    if (mEffect) mEffect->setPosition(mPreview->getPosition() + kOffsets[k].effect);
}

// Draws a list, then an entry from it. An entry of the first list gets a second part that matches
// the current gender; entries of the other lists are used as they are. With no lists loaded the
// name is empty, which createRole refuses.
std::string SceneCreateRole::randomName() {
    _isSameName = false;
    hideAlert();
    std::string name;
    const auto& lists = Const::familyName;
    if (!lists.empty()) {
        auto& rnd = plat::Random::instance();
        // r counts from 1, hence lists[r - 1]; both bounds of range must be possible results for
        // the last list to be reachable.
        int r = rnd.range(1, int(lists.size()));
        const auto& list = lists[r - 1];
        if (!list.empty()) name = list[rnd.range(0, int(list.size()) - 1)];
        if (r == 1) {
            auto it = Const::firstName.find(_curGender);
            if (it != Const::firstName.end() && !it->second.empty())
                name += it->second[rnd.range(0, int(it->second.size()) - 1)];
        }
    }
    setShownName(name);
    return name;
}

// Shows the reason on refusal but leaves an earlier alert standing on success, so a caller that
// wants it gone must hide it.
bool SceneCreateRole::checkName(const std::string& name) {
    if (auto refusal = nameRefusal(name)) {
        showAlert(*refusal);
        return false;
    }
    return true;
}

// Each event checks the text, and only an accepted one replaces mName. After a refused edit the
// label therefore returns with the last accepted name, and that is the name createRole would send.
void SceneCreateRole::onEditEvent(const std::string& type, const std::string& text) {
    std::string current = text;
    if (type == "began") {
        isEditing = true;
        if (_isSameName) {
            if (mEdit) mEdit->setText("");
            // The parameter still holds the refused duplicate, so the copy is cleared as well;
            // otherwise the check below would store that name again.
            current.clear();
            _isSameName = false;
            hideAlert();
        }
        scenes::setVisible(mRoot, "lbl_editBoxText", false);
        // Set as soon as editing begins, even if nothing is changed, so from then on a new gender
        // or job no longer replaces the name.
        _customInput = true;
    } else if (type == "return") {
        isEditing = false;
        scenes::setVisible(mRoot, "lbl_editBoxText", true);
    }
    if (checkName(current)) {
        hideAlert();
        setShownName(current);
    }
    drawNameOnce();
}

void SceneCreateRole::createRole() {
    // Blocks a second request while one is unanswered or after one succeeded, and waits until
    // typing has ended so that mName is settled.
    if (isEditing || _pending || _accepted) return;
    std::string name = shownName();
    if (!checkName(name)) return;
    // An empty name would only come back as an invalid name from the server.
    if (name.empty()) {
        showAlert("角色创建失败, 名称中包含非法字符");
        return;
    }
    game.chrName = name;
    game.level = "1";
    if (!NetClient) return;
    // The server's numbers start at 100 for jobs and 200 for genders: job 1 is sent as 100, gender
    // 2 as 201.
    NetClient->mCreateJob = _curJob + 99;
    NetClient->mCreateGender = _curGender + 199;
    int serverId = 0;
    // Stays 0 when no last server is recorded as a map or its serial is not a number.
    if (game.lastSvr.isMap()) serverId = int(game.lastSvr.get("serial").toNumber().value_or(0));
    // The scene waits only if the request was really sent; after a false result the button works
    // at once for another try. The box is locked so the name cannot be edited before the answer.
    if (NetClient->CreateCharacter(name, _curJob + 99, _curGender + 199, serverId, "")) {
        _pending = true;
        setEditLocked(true);
    }
}

void SceneCreateRole::handleRoleCreated(const CreateCharacterRecord& event) {
    if (_accepted) return;  // a later answer must not flash over the leaving scene
    _pending = false;
    int result = event.result;
    if (result == 100) {
        _accepted = true;
        // Entering the game needs the connection, so a success that finds it gone leads back to
        // the login.
        if (!NetClient || !NetClient->_connected) {
            game.ExitToRelogin();
            return;
        }
        // Copied because event is a reference that may be gone by the time the sheet has loaded.
        std::string seed = event.seedname;
        game.job = std::to_string(_curJob + 99);
        game.gender = std::to_string(_curGender + 199);
        std::weak_ptr<Node> me = ref();
        scenes::loadSheet("uipic/SceneLoading", [seed] {
            game.seedName = seed;
            if (auto next = newScene("SceneLoading")) plat::Director::instance().replaceScene(next);
        }, ref());
        return;
    }
    // Reached only on failure: the name can be changed again, and the cleared _pending lets
    // createRole send once more.
    setEditLocked(false);
    switch (result) {
    case 101: showAlert("角色创建失败,系统错误"); break;
    case 102: showAlert("角色创建失败,不能创建更多的人物了"); break;
    case 103: handleSameName(); break;
    case 104: showAlert("角色创建失败, 名称中包含非法字符"); break;
    // Codes without a text of their own show the message that came with the answer.
    default: showAlert(event.msg); break;
    }
}

void SceneCreateRole::handleSameName() {
    // Makes the next edit start with an empty box, since the taken name is of no use; randomName
    // clears the flag too.
    _isSameName = true;
    showAlert("名称已存在");
}

void SceneCreateRole::onKeyboard(const std::string& key) {
    if (key != "back" || isEditing) return;
    // With characters on the account there is a selection scene to go back to; without them the
    // way back is the login, so the player is asked first.
    if (NetClient && !NetClient->_netChars.empty()) {
        scenes::switchScene(self(), "SceneSelectRole");
        return;
    }
    std::weak_ptr<Node> me = ref();
    plat::NativeAlert::instance().show("提示", "要返回登录界面么？", {"确定", "取消"}, [me](int button) {
        // The dialog can outlive the scene, and an answer given after that is ignored.
        if (me.lock() && button == 1) game.ExitToRelogin2();
    }, self());
}

// Makes no reconnection attempts, unlike the game scene's overlay: a loss here leads straight to
// the login.
void SceneCreateRole::onSocketError() {
    scenes::toast("服务器连接已断开");
    game.ExitToRelogin();
}

void SceneCreateRole::onPlatformLogout() { game.ExitToRelogin(); }

std::string SceneCreateRole::shownName() const { return mName; }
std::string SceneCreateRole::alertText() const { return mAlert; }
bool SceneCreateRole::alertShown() const { return mAlertShown; }

// Text and state are kept in fields besides the label, so they can be read even when the layout
// has no lbl_alert.
void SceneCreateRole::showAlert(const std::string& text) {
    mAlert = text;
    mAlertShown = true;
    scenes::setText(mRoot, "lbl_alert", text);
    scenes::setVisible(mRoot, "lbl_alert", true);
}

// mAlert keeps its old text, so alertText is current only while alertShown is true.
void SceneCreateRole::hideAlert() {
    mAlertShown = false;
    scenes::setVisible(mRoot, "lbl_alert", false);
}

// Sets the stored name and the label together; writing mName directly would leave the player
// looking at a different name from the one sent.
void SceneCreateRole::setShownName(const std::string& name) {
    mName = name;
    scenes::setText(mRoot, "lbl_editBoxText", name);
}

void SceneCreateRole::setEditLocked(bool locked) {
    if (mEdit) mEdit->setTouchEnabled(!locked);
}

}  // namespace app
