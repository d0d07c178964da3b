/*
 * Checks the JSON text made from a list of script fields, and that the same text reaches the
 * server. Each case is converted directly and also sent with pushScript, with one expected request
 * queued for it on the fake server. A single pump then lets the server read them all, and the
 * received bodies are compared with the cases by position.
 */
#include "src/app/panels/kit/script_request.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "protocol/message_table.h"
#include "tests/support/panel_host.h"

namespace app {
namespace {

using plat::Value;
using plat::ValueList;
using plat::ValueMap;

class ScriptRequests : public test::PanelHost {};

TEST_F(ScriptRequests, TheServerReceivesTheFieldsAsOneJsonObject) {
    struct Case {
        const char* name;
        ScriptFields fields;
        std::string json;
    };
    // A key given twice keeps its first place and takes its last value: a=1, b=2, a=3 gives a:3
    // before b:2, and a later nil removes the key. A nil or a callback is dropped from an object,
    // but a nil in a list becomes null so that later entries keep their index. Only the top level
    // follows the given order; in the nested map newPos comes out before oldPos.
    const Case cases[] = {
        {"keys in the order given", {{"actionid", "strengthen"}, {"pos", -2}, {"flag1", true}},
         R"({"actionid":"strengthen","pos":-2,"flag1":true})"},
        {"nil dropped", {{"actionid", "buy"}, {"id", Value()}, {"tab", 3}}, R"({"actionid":"buy","tab":3})"},
        {"whole numbers as integers", {{"a", 3.0}, {"b", 2.5}, {"c", 1e10}, {"d", -0.0}},
         R"({"a":3,"b":2.5,"c":10000000000,"d":0})"},
        {"not a finite number", {{"a", std::nan("")}, {"b", INFINITY}}, R"({"a":null,"b":null})"},
        {"nested arrays", {{"list", ValueList{ValueList{1, 2}, ValueList{3.5, "x"}, ValueList{}}}},
         R"({"list":[[1,2],[3.5,"x"],[]]})"},
        {"nil keeps its place in a list", {{"list", ValueList{1, Value(), 3}}}, R"({"list":[1,null,3]})"},
        {"nested object without its nil", {{"actionid", "startJiCheng"}, {"params", ValueMap{{"oldPos", -4}, {"newPos", 7}, {"skip", Value()}}}},
         R"({"actionid":"startJiCheng","params":{"newPos":7,"oldPos":-4}})"},
        {"empty params", {{"actionid", "dissolveGroup"}, {"params", Value::map()}}, R"({"actionid":"dissolveGroup","params":{}})"},
        {"no fields", {}, "{}"},
        {"a key given twice", {{"a", 1}, {"b", 2}, {"a", 3}}, R"({"a":3,"b":2})"},
        {"a key set to nil later", {{"a", 1}, {"b", 2}, {"a", Value()}}, R"({"b":2})"},
        {"no JSON form", {{"call", Value(plat::Callback([](const ValueList&) { return Value(); }))}, {"n", 1}},
         R"({"n":1})"},
        {"texts escaped", {{"msg", "引号\"\\\n"}}, R"({"msg":"引号\"\\\n"})"},
        {"bad UTF-8 replaced", {{"msg", std::string("a\xff")}}, "{\"msg\":\"a\xef\xbf\xbd\"}"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scriptRequestText(c.fields), c.json) << c.name;
        pushScript("gui.PanelTest.handlePanelData", c.fields);
        gameServer().expect(plat::msg::cReqPushLuaTable);
    }
    ASSERT_TRUE(gameServer().pumpScript());
    ASSERT_EQ(gameServer().failure(), "");
    auto got = gameServer().received();
    // Has to stop the test on a mismatch, because the loop below uses the index of a request to
    // find its case.
    ASSERT_EQ(got.size(), std::size(cases));
    for (size_t i = 0; i < got.size(); ++i) {
        auto body = got[i].body();
        EXPECT_EQ(body.readString(), "gui.PanelTest.handlePanelData") << cases[i].name;
        EXPECT_EQ(body.readString(), cases[i].json) << cases[i].name;
        EXPECT_FALSE(body.isShort()) << cases[i].name;
    }
}

}  // namespace
}  // namespace app
