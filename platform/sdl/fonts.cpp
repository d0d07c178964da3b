/*
 * Turns a font name and pixel size into an open SDL_ttf font, then measures or renders text with
 * it. A request enters through get, which asks fileFor for a path and opens it over bytes held in
 * memory for the whole process. Paths are cached by name and fonts by name and size, so a repeated
 * request is a map lookup. When no font opens, the measuring methods return estimates made from
 * the size, and render returns null.
 */
#include "platform/sdl/fonts.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>

#ifdef HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "platform/core/file_utils.h"
#include "platform/core/log.h"
#include "platform/sdl/text_outline.h"

namespace plat::sdl {

namespace {
// Shows only that the path opens; whether it holds a usable font comes out later, in openFont.
bool readable(const std::string& path) {
    if (path.empty()) return false;
    std::ifstream f(path, std::ios::binary);
    return f.good();
}

#ifdef HAVE_FONTCONFIG
// The best match for Chinese text, asked of the library in-process: starting the
// command-line tool cost a noticeable part of the start-up.
std::string askFontconfig() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return "";
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn"));
    if (pattern) {
        // Both substitutions must run before the match, which expects a pattern completed with the
        // configured rules and the defaults.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* path = nullptr;
            // The string belongs to the matched pattern, so it is copied into file before that
            // pattern is destroyed.
            if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
                file = reinterpret_cast<const char*>(path);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return file;
}
#else
// Without the library, the command-line tool answers; a fixed command line: nothing
// from data reaches the shell.
std::string askFontconfig() {
    // The format prints no newline, so the output is the bare path and needs no trimming.
    FILE* p = popen("fc-match -f '%{file}' ':lang=zh-cn' 2>/dev/null", "r");
    if (!p) return "";
    char buf[1024];
    std::string out;
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    pclose(p);
    return out;
}
#endif

// The bytes of a font file, read once per run through the file layer and shared by every
// size and every library: opened from a file, each size read the whole font again and
// FreeType sought the file for every glyph. Kept for the run (fonts stay open to the end).
const std::string* fontBytes(const std::string& path) {
    // Allocated and left alive on purpose: open fonts read straight from these bytes, even during
    // static destruction. Map entries do not move, so returned pointers stay valid as more files
    // are added.
    static auto& files = *new std::map<std::string, std::string>;
    auto it = files.find(path);
    // An empty result is stored too, so such a path is read once and gives null from then on.
    if (it == files.end()) it = files.emplace(path, FileUtils::readFile(path)).first;
    return it->second.empty() ? nullptr : &it->second;
}

TTF_Font* openFont(const std::string& path, int size) {
    const std::string* bytes = path.empty() ? nullptr : fontBytes(path);
    // SDL takes the length as an int, so a larger file is refused before the cast could overflow.
    if (!bytes || bytes->size() > size_t(INT32_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    // The 1 makes SDL_ttf close the stream itself, with the font or when opening fails; the bytes
    // stay with fontBytes.
    return rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
}

// Unlike plain getline, this keeps a last empty line: "a\n" gives two lines and "" gives one, so
// measure counts their height.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream ss(text);
    std::string line;
    while (std::getline(ss, line, '\n')) lines.push_back(line);
    if (lines.empty() || (!text.empty() && text.back() == '\n')) lines.emplace_back();
    return lines;
}
}  // namespace

const std::vector<std::string>& standardFontLocations() {
    static const std::vector<std::string> list = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/noto-cjk/NotoSansCJK-Regular.ttc",
        "/System/Library/Fonts/PingFang.ttc",
        "C:/Windows/Fonts/msyh.ttc",
        "C:/Windows/Fonts/simhei.ttf",
    };
    return list;
}

std::string findFallbackFont() {
    std::string fc = askFontconfig();
    if (readable(fc)) return fc;
    for (const auto& p : standardFontLocations())
        if (readable(p)) return p;
    return "";
}

FontLibrary::FontLibrary() {
    if (!TTF_WasInit()) TTF_Init();
}

FontLibrary::~FontLibrary() { clear(); }

// Pointers handed out by get are dead after this. The fallback path is kept, so the search for it
// does not run again.
void FontLibrary::clear() {
    for (auto& [key, f] : mFonts) TTF_CloseFont(f);
    mFonts.clear();
    mFiles.clear();
}

std::string FontLibrary::fileFor(const std::string& name) {
    auto it = mFiles.find(name);
    if (it != mFiles.end()) return it->second;
    std::string path;
    if (!name.empty()) path = mResolver ? mResolver(name) : FileUtils::instance().fullPathForFilename(name);
    // A name that the lookup cannot place may itself be a path that opens.
    if (!readable(path) && readable(name)) path = name;
    if (!readable(path)) {
        // Searched once per library even when nothing turns up, as the search asks fontconfig and
        // probes files.
        if (!mFallbackSearched) {
            mFallback = findFallbackFont();
            mFallbackSearched = true;
            if (mFallback.empty()) log::error("no font covering Chinese text was found");
        }
        log::debug("font " + name + " not found, using " + mFallback, 2);
        path = mFallback;
    }
    // The fallback is remembered under the name as well, so a resolver set later affects this name
    // only after clear.
    mFiles[name] = path;
    return path;
}

TTF_Font* FontLibrary::get(const std::string& name, int size) {
    // Clamped before the key is built, so sizes 0 and -3 share the entry of size 1.
    size = std::max(size, 1);
    auto key = std::make_pair(name, size);
    auto it = mFonts.find(key);
    if (it != mFonts.end()) return it->second;
    std::string file = fileFor(name);
    TTF_Font* f = openFont(file, size);
    if (!f && file != mFallback && !mFallback.empty()) f = openFont(mFallback, size);
    // A failure is not cached, so the next call tries to open the font again.
    if (f) mFonts[key] = f;
    return f;
}

float FontLibrary::lineHeight(const std::string& name, int size) {
    TTF_Font* f = get(name, size);
    return f ? float(TTF_FontLineSkip(f)) : float(size);
}

float FontLibrary::advance(const std::string& name, int size, char32_t cp) {
    TTF_Font* f = get(name, size);
    int minx, maxx, miny, maxy, adv = 0;
    // At size 20 the estimate is 10 for "a" and 20 for U+4E2D.
    if (!f || TTF_GlyphMetrics32(f, Uint32(cp), &minx, &maxx, &miny, &maxy, &adv) != 0)
        return cp >= 0x1100 ? float(size) : float(size) / 2;
    return float(adv);
}

Size FontLibrary::measure(const std::string& name, int size, const std::string& text) {
    TTF_Font* f = get(name, size);
    auto lines = splitLines(text);
    float lh = f ? float(TTF_FontLineSkip(f)) : float(size);
    float w = 0;
    for (const auto& line : lines) {
        int lw = 0, h = 0;
        // Empty lines add no width but still count in the height below.
        if (f && !line.empty()) TTF_SizeUTF8(f, line.c_str(), &lw, &h);
        w = std::max(w, float(lw));
    }
    return {w, lh * lines.size()};
}

SDL_Surface* FontLibrary::render(const std::string& name, int size, const std::string& text, int outline,
                                 int wrapWidth, int align) {
    if (text.empty()) return nullptr;
    TTF_Font* f = get(name, size);
    if (!f) return nullptr;
    // Alignment is state of the shared cached font, so it is set on each render, or the last
    // caller's choice would carry over.
    TTF_SetFontWrappedAlign(f, align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                          : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Color white{255, 255, 255, 255};
    // Wrapped rendering also honours '\n', so multi-line text takes that path.
    bool multi = wrapWidth > 0 || text.find('\n') != std::string::npos;
    // A wrap width of 0 breaks only at newlines.
    SDL_Surface* s = multi ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, std::max(wrapWidth, 0))
                           : TTF_RenderUTF8_Blended(f, text.c_str(), white);
    if (!s || outline <= 0) return s;
    SDL_Surface* grown = grownOutline(s, outline);
    SDL_FreeSurface(s);
    return grown;
}

}  // namespace plat::sdl
