/*
 * Injects touches into the dispatcher's queue and steps the director after each one, so a gesture
 * unfolds over frames as it would on a screen. tapWidget turns a name into a world point through
 * findWidget and centreOf and then follows tapAt. A drag is dragWithoutRelease followed by
 * release, tied together by one touch id. The fixture wraps a case in resets, because the
 * director, caches and dispatchers are singletons that outlive it.
 */
#include "tests/support/platform/widget_helpers.h"

#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/ui/bitmap_font.h"
#include "platform/ui/key_dispatcher.h"
#include "platform/ui/sprite_frame_cache.h"
#include "platform/ui/text_metrics.h"
#include "platform/ui/texture_cache.h"
#include "platform/ui/touch_dispatcher.h"

namespace plat::testing {

namespace {
// Looks through a child's whole subtree before its next sibling. `root` itself is not tested, and
// a node with the right name that is no Widget is passed over while its children are still
// searched.
Widget* findWidget(const Node& root, const std::string& name) {
    for (auto& c : root.getChildren()) {
        if (c->getName() == name && dynamic_cast<Widget*>(c.get())) return static_cast<Widget*>(c.get());
        if (auto* w = findWidget(*c, name)) return w;
    }
    return nullptr;
}
}  // namespace

void resetUiServices() {
    Director::instance().reset();
    TextureCache::instance().reset();
    SpriteFrameCache::instance().reset();
    TouchDispatcher::instance().reset();
    KeyDispatcher::instance().reset();
    BitmapFontCache::instance().clear();
    setTextMetrics(nullptr);
}

Vec2 centreOf(const Node& node) {
    Size s = node.getContentSize();
    return node.convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

void tapAt(Vec2 world, int touchId) {
    auto& d = TouchDispatcher::instance();
    d.queueTouch(TouchPhase::Began, touchId, world);
    Director::instance().step();
    d.queueTouch(TouchPhase::Ended, touchId, world);
    Director::instance().step();
}

bool tapWidget(const Node& root, const std::string& name) {
    auto* w = findWidget(root, name);
    if (!w) return false;
    // The point is worked out once, before the press, so a widget that moves on the press still
    // gets the release at its old centre.
    tapAt(centreOf(*w));
    return true;
}

void dragWithoutRelease(Vec2 from, Vec2 to, int steps, int touchId) {
    auto& d = TouchDispatcher::instance();
    d.queueTouch(TouchPhase::Began, touchId, from);
    Director::instance().step();
    // Counting from 1 makes the first move leave `from` and the last one use t = 1. From x 0 to
    // 100 in 4 steps gives 25, 50, 75, 100. With `steps` at 0 only the press is sent and nothing
    // is divided.
    for (int i = 1; i <= steps; ++i) {
        float t = float(i) / float(steps);
        d.queueTouch(TouchPhase::Moved, touchId, from + (to - from) * t);
        Director::instance().step();
    }
}

void release(Vec2 at, int touchId) {
    TouchDispatcher::instance().queueTouch(TouchPhase::Ended, touchId, at);
    Director::instance().step();
}

void drag(Vec2 from, Vec2 to, int steps, int touchId) {
    dragWithoutRelease(from, to, steps, touchId);
    release(to, touchId);
}

namespace {
// Most significant byte first, the order PNG requires: 258 becomes 00 00 01 02.
void put32(std::string& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out += char((v >> s) & 0xFF);
}
// The length counts the data alone, while the CRC covers the type and the data. `type` must hold
// at least four characters.
void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, uint32_t(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}
}  // namespace

std::string writePng(const std::string& path, int width, int height) {
    std::string ihdr;
    put32(ihdr, uint32_t(width));
    put32(ihdr, uint32_t(height));
    // The explicit length is needed because the literal contains zero bytes, which would otherwise
    // end the string.
    ihdr += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit greyscale
    std::string raw;
    // Each row is a filter byte 0 followed by one byte per pixel, so a 3 by 2 image gives 2 * (1 +
    // 3) = 8 raw bytes.
    for (int y = 0; y < height; ++y) raw += '\0' + std::string(size_t(width), '\x80');
    // `len` starts as the worst case and compress overwrites it with the real size. The resize
    // then drops the unused tail, which would otherwise end up inside IDAT.
    uLongf len = compressBound(uLong(raw.size()));
    std::string z(len, '\0');
    compress(reinterpret_cast<Bytef*>(z.data()), &len, reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()));
    z.resize(len);
    std::string png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", z);
    chunk(png, "IEND", "");
    writeFile(path, png);
    return path;
}

void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The process id keeps parallel test programs apart and the counter keeps calls within one program
// apart, as in "ui_test_1234_0". A folder left by an earlier process with the same id is emptied
// first.
std::string makeTempDir(const std::string& prefix) {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path() /
                (prefix + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    return base.string();
}

void UiTest::SetUp() {
    resetUiServices();
    dir = makeTempDir("ui_test");
    TextureCache::instance().addSearchRoot(dir);
    scene = Scene::create();
    Director::instance().runWithScene(scene);
}

void UiTest::TearDown() {
    resetUiServices();
    // The fixture lets go of its scene only after the services have been reset.
    scene.reset();
    std::error_code ec;
    // With an error code, a failed removal does not throw out of the teardown.
    std::filesystem::remove_all(dir, ec);
}

}  // namespace plat::testing
