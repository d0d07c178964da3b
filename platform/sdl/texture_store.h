// Textures loaded from image files by name, cached per renderer, with the tinted
// variants the renderer needs (grey, silhouette for outlines).
#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <unordered_map>

namespace plat::sdl {

enum class TextureVariant { Normal, Grey, Silhouette };

class TextureStore {
public:
    explicit TextureStore(SDL_Renderer* renderer);
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // Maps a resource name to a readable file path ("" when not found). The default
    // takes the name as a path.
    void setResolver(std::function<std::string(const std::string&)> resolver) { mResolver = std::move(resolver); }

    // Null when the file is missing or unreadable; a failed name is not retried
    // until clear(), so a missing image costs one lookup.
    SDL_Texture* get(const std::string& name, TextureVariant variant = TextureVariant::Normal);
    // Registers a surface under a name (the store copies it); tests and generated
    // images use it.
    void put(const std::string& name, SDL_Surface* surface);
    void remove(const std::string& name);
    void clear();

private:
    struct Entry {
        SDL_Surface* surface = nullptr;  // RGBA32, kept to build variants
        SDL_Texture* tex[3] = {nullptr, nullptr, nullptr};
    };
    Entry* load(const std::string& name);
    static void release(Entry& e);

    SDL_Renderer* mRenderer;
    std::function<std::string(const std::string&)> mResolver;
    std::unordered_map<std::string, Entry> mEntries;
    std::unordered_map<std::string, bool> mMissing;
};

}  // namespace plat::sdl
