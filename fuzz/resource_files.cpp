// Resource files arrive with hot updates and downloaded art: any frame list, avatar data
// file, map file or picture must load or be refused without a crash, and what loads must be
// usable (frames inside their texture, a map that writes back to the same bytes).
//   byte 0: the kind (low two bits: frame animation, sprite sheet, avatar data, map,
//           or with the top bit beside the map's a picture) and its parameters (upper bits)
//   rest:   the file
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_env.h"
#include "platform/core/file_utils.h"
#include "platform/native/anim_manager.h"
#include "platform/native/bin_manager.h"
#include "platform/native/map_grid.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_frame_cache.h"
#include "platform/ui/texture_cache.h"
#include "tests/support/platform/widget_helpers.h"

namespace {

struct Folder {
    plat::test::HeadlessEnv& env = fuzzenv::quietEnv(true);
    std::string root;  // a search path of its own, with one 64 x 32 picture per sheet
    Folder() {
        root = env.writablePath + "res";
        plat::FileUtils::instance().addSearchPath(root, true);
        plat::testing::writePng(root + "/anim/3/7.png", 64, 32);
        plat::testing::writePng(root + "/sheet.png", 64, 32);
    }
    void write(const std::string& name, const std::string& text) {
        plat::FileUtils::instance().writeStringToFile(text, root + "/" + name);
    }
};

void checkFrames(const std::string& atlas) {
    for (int i = 0; i < 4; ++i) {
        for (const char* name : {"a", "icon.png", "7_0_0", "7_1_0", "7_0_1"}) {
            auto f = plat::SpriteFrameCache::instance().getSpriteFrameByName(name);
            if (!f || f->sheet != atlas) continue;
            const plat::Rect& r = f->rect;
            if (!(r.minX() >= 0 && r.minY() >= 0 && r.maxX() <= f->texture->width && r.maxY() <= f->texture->height))
                std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Folder& folder = *new Folder;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const uint8_t param = data[0] >> 2;
    auto& frames = plat::SpriteFrameCache::instance();
    switch (data[0] & 3) {
    case 0: {  // a numbered frame animation of group 3, resource 7, played on a sprite
        auto& anims = plat::AnimManager::instance();
        anims.remAllAnimate();
        folder.write("anim/3/7.atlas", text);
        if (auto a = anims.getPlistAnimate(3, 7, param % 3, param / 3 % 4)) {
            auto sprite = plat::Sprite::create();
            folder.env.scene->addChild(sprite);
            sprite->runAction(a);
            folder.env.step(3);
            sprite->removeFromParent();
        }
        checkFrames(plat::AnimManager::sheetName(3, 7) + ".atlas");
        anims.remAllAnimate();
        break;
    }
    case 1: {  // a sprite sheet, its frames drawn by name
        frames.removeSpriteFramesFromFile("sheet.atlas");
        folder.write("sheet.atlas", text);
        if (frames.addSpriteFramesWithFile("sheet.atlas")) {
            checkFrames("sheet.atlas");
            for (const char* name : {"a", "icon.png"}) (void)plat::loadImageRef(name, plat::TextureResType::PLIST);
        }
        frames.removeSpriteFramesFromFile("sheet.atlas");
        break;
    }
    case 2: {  // avatar base or difference data
        auto& bins = plat::BinManager::instance();
        bins.reset();
        folder.write("avatar.dat", text);
        const bool loaded = param & 1 ? bins.loadDiff(1, "avatar.dat") : bins.loadBiz(1, "avatar.dat");
        if (!loaded && bins.recordCount(1) != 0) std::abort();  // a refused file changes nothing
        for (int id : {0, 1, 7, -1}) (void)bins.getRecord(1, id);
        break;
    }
    default: {
        if (param & 0x20) {  // a picture: its header gives the texture's size
            auto& textures = plat::TextureCache::instance();
            textures.removeTextureForKey("pic.png");
            folder.write("pic.png", text);
            const auto size = plat::readPngSize(text);
            auto texture = textures.addImage("pic.png");
            if (bool(texture) != bool(size)) std::abort();
            if (size && (size->first < 1 || size->second < 1 || size->first > 65536 || size->second > 65536))
                std::abort();
            textures.removeTextureForKey("pic.png");
            break;
        }
        // a map file
        std::vector<uint8_t> bytes(data + 1, data + size);
        std::string why;
        auto grid = plat::MapGrid::fromBytes(bytes, &why);
        if (!grid) {
            if (why.empty()) std::abort();
            break;
        }
        if (grid->width() > plat::MapGrid::kMaxSide || grid->height() > plat::MapGrid::kMaxSide) std::abort();
        // A grid read from a file writes back to a file that reads the same.
        auto again = plat::MapGrid::fromBytes(grid->toBytes());
        if (!again || again->toBytes() != grid->toBytes()) std::abort();
        for (int y = -1; y <= grid->height(); y += 1 + grid->height() / 4)
            for (int x = -1; x <= grid->width(); x += 1 + grid->width() / 4) (void)grid->isWalkable(x, y);
        break;
    }
    }
    return 0;
}
