/*
 * Checks bitmap fonts at three levels: parsing font text held in memory, laying out and measuring
 * with a font loaded from the fixture directory, and sharing fonts through the process-wide cache.
 * The parse tests call the parser directly and touch no files. The widget tests go through the
 * file search paths and the cache, both global, so their fixture resets them around each test and
 * the cache counts they check start from zero.
 */
#include <gtest/gtest.h>

#include "platform/core/file_utils.h"
#include "platform/ui/bitmap_font.h"
#include "platform/ui/text.h"
#include "tests/support/platform/widget_helpers.h"

namespace plat {
namespace {

// The trailing slash matters: the string serves as a search path and is also joined directly to
// file names.
const std::string kFonts = std::string(SOURCE_ROOT) + "/tests/data/ui/fonts/";

const std::string kHeader =
    "info face=\"My Font\" size=-10\n"
    "common lineHeight=12 base=10 scaleW=32 scaleH=16 pages=1\n"
    "page id=0 file=\"p.png\"\n";

TEST(BitmapFontParseTest, AcceptsGoodLinesAndSkipsOrRefusesBadOnes) {
    struct Case {
        const char* name;
        std::string text;
        bool parses;
        size_t glyphs;
        // Line numbers count from 1; 0 means nothing was skipped.
        int skipped, firstSkipped;
    };
    const std::string a = "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=1 xadvance=9 page=0\n";
    const std::string common = "common lineHeight=12 scaleW=32 scaleH=16\n";
    const Case cases[] = {
        {"good", kHeader + a, true, 1, 0, 0},
        {"crlf and blank lines", "common lineHeight=12\r\n\r\npage id=0 file=p.png\r\n" + a, true, 1, 0, 0},
        {"lines in any order", a + "page id=0 file=p.png\n" + common, true, 1, 0, 0},
        {"char without advance", kHeader + "char id=66 x=0 y=0 width=8 height=10\n" + a, true, 1, 1, 4},
        {"number with trailing junk", kHeader + a + "char id=66 x=1a y=0 width=8 height=10 xadvance=9\n", true, 1, 1,
         5},
        {"unclosed quote", kHeader + a + "info face=\"open\n", true, 1, 1, 5},
        {"glyph outside the page", kHeader + a + "char id=66 x=30 y=0 width=8 height=10 xadvance=9\n", true, 1, 1,
         5},
        {"huge coordinate", kHeader + a + "char id=66 x=0 y=0 width=99999999 height=10 xadvance=9\n", true, 1, 1, 5},
        {"code point past unicode", kHeader + a + "char id=1114112 x=0 y=0 width=1 height=1 xadvance=1\n", true, 1,
         1, 5},
        {"glyph on a page without file", kHeader + a + "char id=66 x=0 y=0 width=1 height=1 xadvance=1 page=3\n",
         true, 1, 1, 5},
        {"bad kerning line", kHeader + a + "kerning first=65 amount=-2\n", true, 1, 1, 5},
        {"no common line", "page id=0 file=p.png\n" + a, false, 0, 0, 0},
        {"zero line height", "common lineHeight=0\npage id=0 file=p.png\n" + a, false, 0, 1, 1},
        {"no glyph", kHeader, false, 0, 0, 0},
        {"page climbing out", common + "page id=0 file=\"../x.png\"\n" + a, false, 0, 2, 2},
        {"absolute page", common + "page id=0 file=\"/abs/x.png\"\n" + a, false, 0, 2, 2},
        {"binary bytes", std::string("BMF\x03\x01\x00\x00\xff", 8), false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BitmapFontParse p = parseBitmapFont(c.text, "fonts");
        // Stops the test before a null font could be dereferenced below.
        ASSERT_EQ(p.font != nullptr, c.parses) << p.error;
        EXPECT_EQ(p.skippedLines, c.skipped);
        EXPECT_EQ(p.firstSkippedLine, c.firstSkipped);
        if (!c.parses) {
            EXPECT_FALSE(p.error.empty());
            continue;
        }
        EXPECT_EQ(p.font->glyphs.size(), c.glyphs);
        EXPECT_EQ(p.font->lineHeight, 12);
        // The second argument to the parser becomes the directory in front of the page name.
        EXPECT_EQ(p.font->pages, std::vector<std::string>{"fonts/p.png"});
    }
}

TEST(BitmapFontParseTest, ReadsEveryField) {
    auto p = parseBitmapFont(kHeader +
                             "char id=20013 x=16 y=2 width=12 height=11 xoffset=-1 yoffset=3 xadvance=13 page=0\n"
                             "kerning first=65 second=66 amount=-2\n");
    ASSERT_TRUE(p.font);
    const BitmapFont& f = *p.font;
    EXPECT_EQ(f.face, "My Font");
    // The header says -10; the sign is dropped.
    EXPECT_EQ(f.size, 10);
    EXPECT_EQ(f.base, 10);
    EXPECT_EQ(f.pages, std::vector<std::string>{"p.png"});
    // Code point 20013 from the text above.
    const BitmapGlyph* g = f.glyph(U'中');
    ASSERT_TRUE(g);
    EXPECT_EQ(std::vector<int>({g->x, g->y, g->width, g->height, g->xoffset, g->yoffset, g->xadvance}),
              std::vector<int>({16, 2, 12, 11, -1, 3, 13}));
    EXPECT_EQ(f.kerningBetween(U'A', U'B'), -2);
    // Kerning depends on order: the reversed pair has no entry and gives 0.
    EXPECT_EQ(f.kerningBetween(U'B', U'A'), 0);
}

class BitmapFontTest : public plat::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        FileUtils::instance().reset();
        FileUtils::instance().addSearchPath(kFonts);
        // A font cached by an earlier test would otherwise satisfy a lookup here without the file
        // being read.
        BitmapFontCache::instance().clear();
    }
    void TearDown() override {
        BitmapFontCache::instance().clear();
        FileUtils::instance().reset();
        UiTest::TearDown();
    }
};

TEST_F(BitmapFontTest, MeasuresWithAdvancesKerningAndLines) {
    auto font = BitmapFontCache::instance().get("tiny.fnt");
    ASSERT_TRUE(font);
    EXPECT_EQ(font->pages, std::vector<std::string>{kFonts + "tiny.png"});
    struct Case {
        const char* text;
        float width;
        int lines;
    };
    // A advances 9, B 10, space and anything missing 5, 中 13; A then B kerns -2.
    const Case cases[] = {
        {"A", 9, 1},       {"AB", 17, 1},      {"BA", 19, 1},   {"AzB", 24, 1},
        {"中A", 22, 1},    {"AB\nA", 17, 2},   {"A\n", 9, 2},   {"", 0, 1},
        {"A\xff", 14, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto t = TextBMFont::create(c.text, "tiny.fnt");
        EXPECT_EQ(t->getBitmapFont(), font);
        EXPECT_EQ(t->getContentSize(), Size(c.width, 12.0f * float(c.lines)));
    }
    auto layout = layoutBitmapText(*font, "AzB");
    ASSERT_EQ(layout.glyphs.size(), 3u);
    // A character the font lacks keeps its place in the layout with a null glyph, so code that
    // draws must check for it.
    EXPECT_EQ(layout.glyphs[1].glyph, nullptr);
    // The pen position, 9 + 5, before B's own offset is added.
    EXPECT_FLOAT_EQ(layout.glyphs[2].x, 14);
}

TEST_F(BitmapFontTest, FallsBackToTheDefaultFontWithoutAUsableFile) {
    plat::testing::writeFile(dir + "/broken.fnt", "this is not a font\n");
    FileUtils::instance().addSearchPath(dir + "/");
    for (const char* file : {"absent.fnt", "broken.fnt", ""}) {
        SCOPED_TRACE(file);
        auto t = TextBMFont::create("AB", file);
        EXPECT_EQ(t->getBitmapFont(), nullptr);
        // The headless default font: 10 per letter, lines 24 high at size 20.
        EXPECT_EQ(t->getContentSize(), Size(20, 24));
    }
    // Failed loads leave no entry behind.
    EXPECT_EQ(BitmapFontCache::instance().count(), 0u);
}

TEST_F(BitmapFontTest, ClonesShareTheCachedFont) {
    auto t = TextBMFont::create("AB", "tiny.fnt");
    auto copy = std::static_pointer_cast<TextBMFont>(t->clone());
    EXPECT_EQ(copy->getBitmapFont(), t->getBitmapFont());
    // 17 rather than the default font's 20 shows the clone measures with the bitmap font, kerning
    // included.
    EXPECT_EQ(copy->getContentSize(), Size(17, 12));
    EXPECT_EQ(BitmapFontCache::instance().count(), 1u);
}

}  // namespace
}  // namespace plat
