// File names from outside the client (other players' markup, the client's own texts,
// layout records, server-named pictures) follow one rule: a plain name under the game's
// data. A refused name asks the texture layer for nothing, draws nothing and logs once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/ui/image_view.h"
#include "platform/ui/texture_cache.h"
#include "src/app/native_hooks_asyncload.h"
#include "src/app/ui/UILuaLoader.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/safe_format.h"
#include "src/app/widget_patches.h"
#include "tests/support/platform/headless_app.h"

namespace app {
namespace {

// The 24 bytes of a PNG header the texture layer reads for the size (1 x 1).
const std::string kPng("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01", 24);

// The sandbox: <tmp>/data is the one search path, holding needload/ok.png; a sentinel
// picture sits beside the data folder, where a name that climbs out would reach.
class OutsideFileNames : public plat::test::HeadlessApp {
protected:
    void SetUp() override {
        HeadlessApp::SetUp();
        plat::TextureCache::instance().reset();
        data = writablePath() + "data/";
        std::filesystem::create_directories(data + "needload");
        std::ofstream(data + "needload/ok.png", std::ios::binary) << kPng;
        sentinel = writablePath() + "secret.png";
        std::ofstream(sentinel, std::ios::binary) << kPng;
        plat::FileUtils::instance().setSearchPaths({data});
        plat::log::setDebugLevel(1);
        plat::log::setSink([this](std::string_view line) {
            if (line.find("not a plain file name") != std::string_view::npos) refusals.emplace_back(line);
        });
    }
    void TearDown() override {
        plat::log::setSink({});
        plat::log::setDebugLevel(0);
        plat::TextureCache::instance().reset();
        HeadlessApp::TearDown();
    }
    // Every name the texture layer is asked to find, found under the data folder only.
    void recordTextureLookups() {
        plat::TextureCache::instance().setResolver([this](const std::string& name) -> std::optional<std::string> {
            asked.push_back(name);
            std::string full = plat::FileUtils::instance().fullPathForFilename(name);
            return full.empty() ? std::nullopt : std::optional<std::string>(full);
        });
    }
    std::shared_ptr<UIRichLabel> richLabel(const std::string& text, bool untrusted) {
        UIRichLabelParams p;
        p.size = {400, 0};
        auto label = UIRichLabel::create(p);
        scene()->addChild(label);
        label->setRichLabel(text, plat::Value("chat"), {}, {}, untrusted);
        return label;
    }
    std::string data, sentinel;
    std::vector<std::string> refusals, asked;
};

TEST_F(OutsideFileNames, TheRuleAndItsTwoNamesAgree) {
    struct Case {
        std::string name;
        bool plain;
    };
    const Case cases[] = {
        {"ok.png", true},
        {"needload/ok.png", true},
        {"图标/一.png", true},
        {"", false},
        {"../secret.png", false},
        {"needload/../../secret.png", false},
        {"needload/..", false},
        {"/etc/passwd", false},
        {"needload\\ok.png", false},
        {std::string("ok.png\0../x", 11), false},
        {"a\nb.png", false},
        {"a\x7f.png", false},
        {std::string(plat::kMaxPlainFileName, 'a'), true},
        {std::string(plat::kMaxPlainFileName + 1, 'a'), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plat::isPlainFileName(c.name), c.plain) << c.name;
        EXPECT_EQ(isPlainFileName(c.name), c.plain) << c.name;
    }
    // Long names are checked eight bytes at a time: a refused byte is seen wherever it
    // stands, and a ".." part across a word's edge still climbs.
    for (char refused : {'\n', '\x01', '\x7f', '\\'}) {
        for (size_t at = 0; at < 24; ++at) {
            std::string name(24, 'a');
            name[at] = refused;
            EXPECT_FALSE(plat::isPlainFileName(name)) << int(refused) << " at " << at;
        }
    }
    EXPECT_FALSE(plat::isPlainFileName("needloa/../secret.png"));
    EXPECT_TRUE(plat::isPlainFileName("needload/icons/一二三四.png"));
    EXPECT_TRUE(plat::isPlainFileName("needload/a..b/c.png"));
    // The resolver finds a plain name under the data only, and never an outside one.
    EXPECT_EQ(plat::FileUtils::instance().fullPathForOutsideName("needload/ok.png", "test"), data + "needload/ok.png");
    EXPECT_EQ(plat::FileUtils::instance().fullPathForOutsideName(sentinel, "test"), "");
    EXPECT_EQ(plat::FileUtils::instance().fullPathForOutsideName("../secret.png", "test"), "");
    EXPECT_EQ(refusals.size(), 2u);
}

// Each source of an outside name, fed a plain name and hostile ones: the plain one is
// looked up, a hostile one is refused with one debug line and reaches no file look-up.
TEST_F(OutsideFileNames, EverySourceRefusesNamesThatAreNotPlain) {
    recordTextureLookups();
    struct Source {
        const char* name;
        std::function<void(const std::string& file)> feed;
    };
    const Source sources[] = {
        {"another player's chat line", [this](const std::string& f) { richLabel("<pic src=" + f + " href=x/>看", true); }},
        {"the client's own text", [this](const std::string& f) { richLabel("<pic src=" + f + " href=x/>看", false); }},
        {"a sprite-frame picture in markup", [this](const std::string& f) { richLabel("<pic src=" + f + "/>", true); }},
        {"a server-named picture loaded later", [](const std::string& f) { asyncload_callback(f, nullptr, {}); }},
        {"a server-named picture on a widget",
         [](const std::string& f) { loadTexture(plat::ImageView::create().get(), f, plat::TextureResType::LOCAL); }},
        {"a layout record", [this](const std::string& f) {
             std::string quoted;  // the layout text escapes a backslash
             for (char ch : f) quoted += ch == '\\' ? std::string("\\\\") : std::string(1, ch);
             std::ofstream(data + "Hostile.uif") << "LUA_RET={\n{n=\"root\",id=1,parent=0,type=0,w=80,h=60,},\n"
                                                 << "{n=\"pic\",id=2,parent=1,type=1,res=\"" << quoted << "\",w=8,h=8,},\n}\n";
             UILuaLoader::load("Hostile.uif");
         }},
    };
    const std::string hostile[] = {"../secret.png", "needload/../../secret.png", sentinel, "needload\\ok.png",
                                   std::string("ok.png\0.txt", 11), std::string(300, 'a') + ".png"};
    for (const auto& s : sources) {
        SCOPED_TRACE(s.name);
        refusals.clear();
        asked.clear();
        s.feed("needload/ok.png");
        EXPECT_TRUE(refusals.empty());
        for (const auto& name : hostile) {
            SCOPED_TRACE(name);
            refusals.clear();
            asked.clear();
            s.feed(name);
            step();
            EXPECT_EQ(refusals.size(), 1u);
            EXPECT_TRUE(asked.empty());
        }
    }
}

// A crafted chat line, in a working folder from which "../secret.png" is the sentinel:
// neither the climbing nor the absolute name opens it, while a plain picture still loads.
TEST_F(OutsideFileNames, ACraftedChatLineOpensNoFile) {
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(data);
    for (const std::string& src : {std::string("../secret.png"), sentinel}) {
        richLabel("<pic src=" + src + " href=event:x/>来看", true);
        step(2);
        EXPECT_FALSE(plat::TextureCache::instance().hasTexture(src)) << src;
    }
    richLabel("<pic src=needload/ok.png href=event:x/>来看", true);
    step(2);
    std::filesystem::current_path(before);
    EXPECT_TRUE(plat::TextureCache::instance().hasTexture("needload/ok.png"));
    EXPECT_EQ(refusals.size(), 2u);
}

}  // namespace
}  // namespace app
