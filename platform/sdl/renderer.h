// Draws a node tree onto a canvas: walks children in z-order with their transforms,
// cascading opacity and colour, and hands each node to the drawer registered for its
// kind name (children below z 0 draw behind it). A wrapper registered for a kind
// surrounds the node and all its children (clipping). Kinds without either draw only
// their children.
#pragma once

#include <SDL.h>

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/node.h"
#include "platform/sdl/canvas.h"
#include "platform/sdl/fonts.h"
#include "platform/sdl/texture_store.h"

namespace plat {
struct Texture;
struct SpriteFrame;
}

namespace plat::sdl {

struct DrawState {
    Affine world;        // node space to design space
    uint8_t opacity = 255;  // displayed opacity
    Color3B color;       // displayed colour
    Color4B tint() const { return {color.r, color.g, color.b, opacity}; }
};

// What a drawer asks of the look of one text run.
struct TextStyle {
    std::string font;
    int size = 20;
    Color3B color;
    int outline = 0;  // stroke width in pixels, 0 for none
    Color4B outlineColor{0, 0, 0, 255};
    bool shadow = false;
    Vec2 shadowOffset{2, -2};
    Color4B shadowColor{0, 0, 0, 160};
    float wrapWidth = 0;
    int align = 0;  // 0 left, 1 centre, 2 right
};

// How a quiet stand-in of a missing image looks (the labelled outlines are for layout work).
enum class StandInLook {
    Plain,     // a picture: a soft shape
    Backdrop,  // the background of its panel: opaque, nothing shows through the screen
    Dim,       // a mask over the whole screen: darkens what lies under it
    Face,      // a button face
    Paper,     // a light backdrop whose art carries dark text (the node asks for it)
    Effect,    // an animation without its frames: a faint outline that hides nothing
    Dot,       // a marker dot (a red dot): small and red
};

// One node whose own content was drawn, in drawing order (for tests of what covers what
// and the readability check). Rectangles are in design space; an empty one means none.
struct DrawRecord {
    const Node* node = nullptr;
    std::string kind;
    Rect box;       // the node's content box
    Rect clip;      // the clip in force, the whole canvas when none
    Rect text;      // the text it drew, as far as the clip lets it show
    Rect textFull;  // its own text before clipping (stand-in names are cut to their box on purpose)
    Rect cover;     // the opaque surface it drew (a stand-in, a backdrop, a face)
    Rect solid;     // the part of it nothing shows through
};

class Renderer {
public:
    // Draws the node's own content in its local space.
    using Drawer = std::function<void(Renderer&, Node&, const DrawState&)>;
    // Draws around `inner`, which draws the node and its children.
    using Wrapper = std::function<void(Renderer&, Node&, const DrawState&, const std::function<void()>& inner)>;

    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    Canvas& canvas() { return mCanvas; }
    TextureStore& textures() { return mTextures; }
    FontLibrary& fonts() { return *mFonts; }
    // For the layouts' text metrics: measuring with the fonts the renderer draws with
    // opens each size once and loads each glyph's metrics once.
    std::shared_ptr<FontLibrary> sharedFonts() const { return mFonts; }

    void registerDrawer(const std::string& kind, Drawer drawer) { mDrawers[kind] = std::move(drawer); }
    void registerWrapper(const std::string& kind, Wrapper wrapper) { mWrappers[kind] = std::move(wrapper); }
    bool hasDrawer(const std::string& kind) const { return mDrawers.count(kind) > 0; }

    // Clears and draws a whole tree with the identity transform at its root.
    void renderFrame(Node* root, Color4B clear = {0, 0, 0, 255});
    void visit(Node& node, const DrawState& parent);
    // A node with the state it already has (the root, a clipping stencil).
    void visitWithState(Node& node, const DrawState& st);
    static DrawState childState(Node& node, const DrawState& parent);

    // The SDL texture of a platform texture record (null when its file is missing).
    SDL_Texture* textureOf(const Texture* tex, TextureVariant variant = TextureVariant::Normal);
    // Draws part of a sprite frame: `src` is a rectangle of the frame as shown
    // (pixels, y down from its top-left, rotation in the sheet undone), stretched
    // over the local rectangle `dest`. False when the frame's texture is missing.
    bool drawFrame(const SpriteFrame& frame, Rect src, const DrawState& st, Rect dest, Color4B tint,
                   Blend blend = Blend::Normal, TextureVariant variant = TextureVariant::Normal);
    // Triangles cut from a frame: points are in the frame's shown box (y up), each
    // takes the texel under it.
    bool drawFrameTriangles(const SpriteFrame& frame, const std::vector<Vec2>& pts, const DrawState& st,
                            Color4B tint);
    // Draws one text run with its local bottom-left at `origin`; answers its size.
    Size drawText(const std::string& text, const TextStyle& style, const DrawState& st, Vec2 origin);
    Size measureText(const std::string& text, const TextStyle& style);
    // The size of what drawText draws of `text` unoutlined, rendered now and kept for
    // the draw: aligning a line by it spares measuring the line apart.
    Size drawnSize(const std::string& text, const TextStyle& style);
    // The stand-in for an image whose file or frame is missing, shown only when the
    // debug level is above 0: a quiet shape of the box, saying what it stands for where
    // the player must recognise it (`node` is the one the image belongs to, if known);
    // with outline names, a thin outline labelled with the image's name.
    void drawMissing(const DrawState& st, Rect local, const std::string& name, const Node* node = nullptr);
    // A quiet stand-in of `look` with `label` (may be empty) centred in it, clipped to it.
    void drawQuietStandIn(const DrawState& st, Rect local, StandInLook look, const std::string& label);
    // A thin outline over a light fill with a small label in its bottom-left corner.
    void drawStandIn(const DrawState& st, Rect local, const std::string& label, Color4B line = {255, 0, 255, 255},
                     Color4B fill = {255, 0, 255, 28});

    int drawnNodes() const { return mDrawn; }

    // Labelled magenta outlines for missing images instead of the quiet stand-ins.
    void setOutlineNames(bool on) { mOutlineNames = on; }
    bool outlineNames() const { return mOutlineNames; }
    // While set, every node whose drawer or wrapper runs is appended, in order.
    void recordDraws(std::vector<DrawRecord>* out) { mRecord = out; }
    // Tells the record of the node being drawn that it painted an opaque surface;
    // `solid` when nothing under it shows through.
    void markCover(Rect design, bool solid);
    // The kind whose drawer and wrapper a node of an unregistered kind borrows (a
    // subclass of a list keeps the list's clipping); empty for none.
    void setKindFallback(std::function<std::string(const Node&)> f) { mKindFallback = std::move(f); }

private:
    struct TextEntry {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        unsigned long long lastFrame = 0;
    };
    // The drawn text of `style` (its outline when `outline` > 0), made once and kept.
    TextEntry* textTexture(const std::string& text, const TextStyle& style, int outline);
    // A kept text made of `s`, which it frees; one without a texture for null.
    TextEntry textEntryOf(SDL_Surface* s);
    std::string drawKind(const Node& node) const;
    void recordText(Rect design);
    // The one-pixel outline of a box through its design corners, inside the box.
    void drawRim(const std::vector<Vec2>& corners, Color4B colour);
    void evictText();

    Canvas mCanvas;
    TextureStore mTextures;
    std::shared_ptr<FontLibrary> mFonts = std::make_shared<FontLibrary>();
    std::unordered_map<std::string, Drawer> mDrawers;
    std::unordered_map<std::string, Wrapper> mWrappers;
    std::unordered_map<std::string, TextEntry> mText;
    unsigned long long mFrame = 0;
    int mDrawn = 0;
    bool mOutlineNames = false;
    std::vector<DrawRecord>* mRecord = nullptr;
    bool mInStandIn = false;  // drawing a stand-in's own name
    std::function<std::string(const Node&)> mKindFallback;
};

}  // namespace plat::sdl
