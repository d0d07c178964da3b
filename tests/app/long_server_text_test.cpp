// The wire's longest strings in the shapes that break text readers, through every path
// that a server or another player can fill: the client stays up and shows something of
// sane size. A reader that recurses per character or per nesting level shows here as a
// crash; one that rescans from the start as a run that does not end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/json_reader.h"
#include "platform/net/byte_array.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "protocol/message_table.h"
#include "src/app/game.h"
#include "src/app/net/net_client.h"
#include "src/app/panels/social/chat/chat_line.h"
#include "src/app/panels/social/friend/friend_chat.h"
#include "src/app/ui/UIRichLabel.h"
#include "src/app/ui/rich_text_markup.h"
#include "src/app/util_richtext.h"
#include "src/app/util_text.h"
#include "src/app/world/plate_widgets.h"
#include "src/app/world/player_plates.h"
#include "src/app/world/util_links.h"
#include "tests/support/fuzz_game.h"
#include "tests/support/long_server_texts.h"
#include "tests/support/platform/headless_app.h"

namespace app {
namespace {

constexpr size_t kLongest = test::kLongestWireString;

// Starts a server message: the id goes first as a short, and the callers append the fields in the
// order the parser reads them.
plat::ByteArray message(int id) {
    plat::ByteArray b;
    b.writeShort(id);
    return b;
}

// Parses from a fresh array built from the written bytes, so the writer's own position plays no
// part.
void parse(const plat::ByteArray& written) {
    plat::ByteArray in(written.bytes());
    NetClient->ParseMsg(in);
}

// The text as a message's string field reads it (its bytes made UTF-8).
std::string offTheWire(const std::string& text) {
    // Writes the text and reads it back, because reading may change bytes that are not UTF-8; a
    // stored text has to be compared with this result, not with the bytes sent.
    plat::ByteArray b;
    b.writeString(text);
    plat::ByteArray in(b.bytes());
    return in.readString();
}

// The sign checks alone would let infinity through, so isfinite is needed as well; NaN fails
// either way.
bool finite(plat::Size s) { return std::isfinite(s.width) && std::isfinite(s.height) && s.width >= 0 && s.height >= 0; }

// One way in for outside text. run gets a freshly reset game and the full-length string, and name
// appears in the trace of a failure.
struct Path {
    const char* name;
    std::function<void(test::FuzzGame&, const std::string&)> run;
};

const std::vector<Path>& paths() {
    // Built on the first call and returned by reference; the lambdas capture nothing, so the same
    // rows serve each shape.
    static const std::vector<Path> rows = {
        {"tag stripping",
         [](test::FuzzGame&, const std::string& text) {
             auto [plain, tags] = Game::clearHtmlText(text);
             EXPECT_LE(plain.size(), text.size());
             // A tag takes at least two characters, its brackets, so a text of 10 can hold 5 at
             // most; a higher count would mean that something was counted twice.
             EXPECT_LE(size_t(tags) * 2, text.size());
         }},
        {"notices of every placement",
         [](test::FuzzGame& game, const std::string& text) {
             for (const char* placement : {"alert", "mid", "bottom", "post", "right"}) {
                 NetClient->alertLocalMsg(text, placement);
                 game.step(2);
             }
         }},
        {"a server notice on every placement and the chat",
         [](test::FuzzGame& game, const std::string& text) {
             // Taken before the two sends, so before + 2 shows that neither message was dropped,
             // whichever flags it carried.
             const uint64_t before = NetClient->mServerNotices;
             for (int flags : {0, 2}) {
                 auto b = message(plat::msg::cNotifyAlert);
                 b.writeInt(111111);
                 b.writeInt(flags);
                 b.writeString(text);
                 parse(b);
                 game.step(2);
             }
             EXPECT_EQ(NetClient->mServerNotices, before + 2);
         }},
        {"a gain notice naming the item",
         [](test::FuzzGame& game, const std::string& sent) {
             // This path builds its line in the client and skips the message parser, so the text
             // gets its wire decoding here by hand.
             const std::string text = offTheWire(sent);
             const plat::Value line(plat::ValueList{plat::Value(plat::ValueList{plat::Value(text), plat::Value("30FF00")})});
             const double width = util::getColorJsonLength(line.toJson());
             // Bounds the width by one unit per byte, which catches a sum that runs away as well
             // as one that is NaN.
             EXPECT_TRUE(std::isfinite(width) && width >= 0 && width <= double(text.size()));
             NetClient->alertLocalLine(line, "right");
             game.step(2);
         }},
        {"another player's words on the chat strip and the chat screen",
         [](test::FuzzGame& game, const std::string& text) {
             auto b = message(plat::msg::cNotifyWorldChat);
             b.writeInt(7);
             b.writeString("路人");
             for (int i = 0; i < 4; ++i) b.writeInt(1);
             b.writeString("");
             b.writeString(text);
             parse(b);
             game.step(2);
             // back() needs an entry, so a failed ASSERT has to leave the lambda before it; that
             // ends this path, not the whole run.
             ASSERT_GT(NetClient->mChatHistroy.size(), 0u);
             EXPECT_EQ(NetClient->mChatHistroy.back().m_strMsg, offTheWire(text));
             game.open("panel_chat", 0);
             game.step(2);
         }},
        {"a chat line's widget",
         [](test::FuzzGame&, const std::string& text) {
             NetChat line;
             // Cut short to keep the message as the long part of the line; substr also accepts a
             // text under 600 bytes.
             line.m_strName = text.substr(0, 600);
             line.m_strType = "[世界]";
             line.m_strMsg = text;
             auto box = chat::newModelBox(line, "自己", 600, nullptr, nullptr);
             ASSERT_TRUE(box);
             EXPECT_TRUE(finite(box->getContentSize()));
             EXPECT_TRUE(std::isfinite(chat::callength(text).width));
             std::string faces = text;
             // However many face codes the text holds, the number of pictures has to stay within
             // kMaxEmoticonPictures.
             EXPECT_LE(chat::emoticonPictures(faces), util::kMaxEmoticonPictures);
         }},
        {"a friend's words in a conversation",
         [](test::FuzzGame&, const std::string& text) {
             EXPECT_TRUE(std::isfinite(friend_chat::bubbleWidth(text)));
             EXPECT_LE(friend_chat::stripAddress(text).size(), text.size());
         }},
        {"a rich label",
         [](test::FuzzGame&, const std::string& text) {
             auto built = buildRichElements(text, 20, 0xffffff, nullptr);
             // An element needs at least one byte of source, so a count above the text's size
             // would mean elements made from nothing.
             EXPECT_LE(built.elements.size(), text.size());
             UIRichLabelParams p;
             p.size = {400, 0};
             auto label = UIRichLabel::create(p);
             EXPECT_TRUE(finite(label->setRichLabel(text, plat::Value("label"), 18.f, {}, true)));
         }},
        {"the HTML reader",
         [](test::FuzzGame&, const std::string& text) {
             EXPECT_LE(utilapp::parseHtml(text).size(), text.size());
             auto label = utilapp::newRichLabel({400, 0});
             utilapp::setRichLabel(label, text, "label", 18, {}, true);
             EXPECT_TRUE(finite(label->getContentSize()));
         }},
        {"a tapped link",
         [](test::FuzzGame& game, const std::string& text) {
             for (const std::string& data : {"event:" + text, "event:local_" + text, "event:local_goto_" + text}) {
                 auto link = plat::Text::create("link", "", 18);
                 link->setProp("user_data", plat::Value(data));
                 // The same link is tapped with the flag set and again with it cleared, so the
                 // three prefixes are tried both ways, six taps in all.
                 link->setProp(utilapp::kUntrustedLink, true);
                 util::touchlink(link.get(), "panel_chat");
                 link->setProp(utilapp::kUntrustedLink, false);
                 util::touchlink(link.get(), "panel_chat");
                 game.step(1);
             }
         }},
        {"a name plate",
         [](test::FuzzGame&, const std::string& text) {
             auto plate = plat::Node::create();
             plates::ensurePlateLabels(plate, text, true);
             auto name = plates::findLabel(plate, "mNameLabel");
             ASSERT_TRUE(name);
             EXPECT_TRUE(finite(name->getContentSize()));
             // The tokens are dropped: returning at all is the check.
             readTitleTokens(text, false);
         }},
        {"a mail's body",
         [](test::FuzzGame& game, const std::string& text) {
             auto b = message(plat::msg::cResGetMails);
             b.writeInt(1);
             b.writeString("1");
             b.writeString(text.substr(0, 200));
             b.writeString(text);
             for (int i = 0; i < 3; ++i) b.writeInt(0);
             b.writeInt(0);
             parse(b);
             // Checked before mails[0] is read, since a message that was not parsed to the end
             // might leave no entry to index.
             ASSERT_EQ(NetClient->mails.size(), 1u);
             EXPECT_EQ(NetClient->mails[0].content, offTheWire(text));
             game.open("panel_mail", 0);
             game.step(2);
         }},
        {"an announcement",
         [](test::FuzzGame& game, const std::string& text) {
             auto b = message(plat::msg::cNotifyBlackBoard);
             b.writeInt(1);
             b.writeString(text.substr(0, 100));
             b.writeString(text);
             parse(b);
             game.step(2);
         }},
        {"NPC talk",
         [](test::FuzzGame& game, const std::string& text) {
             // The suffix is 9 characters long, so cutting the text at kLongest - 9 keeps the
             // second talk at exactly the longest length the wire carries.
             for (const std::string& talk : {text, text.substr(0, kLongest - 9) + "m_tasknpc"}) {
                 auto b = message(plat::msg::cResNPCTalk);
                 b.writeUInt(1);
                 b.writeInt(0);
                 b.writeInt(0);
                 b.writeString("");
                 b.writeString(talk);
                 parse(b);
                 game.step(2);
             }
         }},
        {"a script push of every type",
         [](test::FuzzGame& game, const std::string& text) {
             // The pushes are parsed back to back and the step comes after the loop, so their
             // effects meet in the same frames.
             for (const std::string& type : game.pushTypes()) {
                 auto b = message(plat::msg::cNotifyPushLuaTable);
                 b.writeString(type);
                 b.writeInt(0);
                 b.writeString(text);
                 parse(b);
             }
             game.step(2);
         }},
        {"JSON text",
         [](test::FuzzGame&, const std::string& text) {
             auto library = plat::Value::fromJson(text);
             auto direct = plat::readJson(text);
             // The two readers have to agree on whether the text is JSON at all; the values they
             // read are not compared.
             EXPECT_EQ(library.has_value(), direct.has_value());
         }},
    };
    return rows;
}

class LongServerText : public plat::test::HeadlessApp {};

TEST_F(LongServerText, EveryShapeThroughEveryPathLeavesTheClientUp) {
    test::FuzzGame game(env());
    for (const test::LongText& shape : test::longServerTexts()) {
        // A shorter shape would test less than the limit and would upset the cut at kLongest - 9
        // above, so a wrong length stops the whole test.
        ASSERT_EQ(shape.text.size(), kLongest) << shape.name;
        for (const Path& path : paths()) {
            SCOPED_TRACE(std::string(path.name) + ", " + shape.name);
            // Clears what the previous path left, so a failure belongs to the path named in the
            // trace.
            game.reset();
            path.run(game, shape.text);
        }
    }
    game.reset();
    // Gives the last path's after-effects a chance to show: three more frames on the reset game
    // have to pass without a crash.
    game.step(3);
    EXPECT_TRUE(NetClient);
}

}  // namespace
}  // namespace app
