/*
 * Checks the naming rules for a new character twice: directly through nameRefusal and getNameLen,
 * and through a SceneCreateRole driven by the edit events "began", "changed" and "return". After
 * each sequence the scene tests read back the shown name, the alert and the scene's flags. The
 * answer to a creation is handed straight to handleRoleCreated as a record.
 */
#include "src/app/scenes/scene_create_role.h"

#include <gtest/gtest.h>

using namespace app;

namespace {

TEST(CreateRoleNames, RulesInOrder) {
    struct Case { const char* name; const char* refusal; } cases[] = {
        {"武神一二三四五", nullptr},              // 7 CJK: measure 14
        {"武神一二三四五六", "名称过长"},         // 8 CJK
        {"一二三四五六abc", "名称过长"},          // 12 + 3
        {"abcdefghij1234", nullptr},              // 14 letters and digits
        {"a b", "名称不得包含非法字符"},
        {"a_b", "名称不得包含非法字符"},
        {"caf\xC3\xA9", "名称不得包含非法字符"},  // two-byte character
        {"", nullptr},
    };
    for (auto& c : cases) {
        auto r = nameRefusal(c.name);
        // The message may dereference r because gtest evaluates it only when the expectation
        // fails, which is when r holds a refusal.
        if (c.refusal) EXPECT_EQ(r.value_or("<pass>"), c.refusal) << c.name;
        else EXPECT_FALSE(r) << c.name << " refused with " << *r;
    }
    // A CJK character counts two and a letter one, so this name measures 2 + 1 = 3.
    EXPECT_EQ(getNameLen("武a"), 3);
}

TEST(CreateRoleNames, AnEmptyNameIsRefusedAtCreation) {
    SceneCreateRole scene;
    scene.onEditEvent("began", "");
    scene.onEditEvent("return", "");
    ASSERT_EQ(scene.shownName(), "");
    scene.createRole();
    EXPECT_FALSE(scene._pending);
    EXPECT_TRUE(scene.alertShown());
    EXPECT_EQ(scene.alertText(), "角色创建失败, 名称中包含非法字符");
}

TEST(CreateRoleNames, ATakenNameIsClearedByTheFirstEdit) {
    SceneCreateRole scene;
    scene.onEditEvent("began", "张三");
    scene.onEditEvent("return", "张三");
    scene.handleRoleCreated(app::CreateCharacterRecord{103, "", ""});
    EXPECT_TRUE(scene._isSameName);
    EXPECT_EQ(scene.alertText(), "名称已存在");
    scene.onEditEvent("began", "张三");
    EXPECT_FALSE(scene._isSameName);
    EXPECT_FALSE(scene.alertShown());
}

TEST(CreateRoleNames, AnInvalidEditKeepsTheLastValidName) {
    SceneCreateRole scene;
    scene.onEditEvent("began", "战神");
    scene.onEditEvent("changed", "战神 x");
    EXPECT_EQ(scene.shownName(), "战神");
    EXPECT_EQ(scene.alertText(), "名称不得包含非法字符");
}

}  // namespace
