// Sprite sheets of the native layer. A sheet "<file>" is the frame list "<file>.atlas"
// with its image "<file><ext>"; loaded sheets are announced to the registered listeners.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace plat {

class SpriteManager {
public:
    static SpriteManager& instance();
    // (file, loaded) after an asynchronous load; the application connects its
    // native event hook here.
    using FramesLoaded = std::function<void(const std::string& file, bool ok)>;
    int addFramesLoadedListener(FramesLoaded fn);
    void removeFramesLoadedListener(int id);

    // Starts a background load; false when the sheet's frame list does not exist.
    bool asyncLoadFrames(const std::string& file, const std::string& ext = ".png");
    bool loadFrames(const std::string& file, const std::string& ext = ".png");
    bool isLoaded(const std::string& file) const;
    void removeFramesByFile(const std::string& file);
    void removeAllFrames();
    void reset();

private:
    void announce(const std::string& file, bool ok);
    std::vector<std::pair<int, FramesLoaded>> mListeners;
    int mNextId = 1;
};

}  // namespace plat
