/*
 * Keeps listeners in the order they were added and offers a key to them from the back until one
 * answers true. Entries refer weakly to their owners, and dead ones are purged at the next key.
 */
#include "platform/ui/key_dispatcher.h"

#include <algorithm>

namespace plat {

KeyDispatcher& KeyDispatcher::instance() {
    // Never destroyed: nodes and hooks may still reach it while the process exits.
    static KeyDispatcher& d = *new KeyDispatcher;
    return d;
}

int KeyDispatcher::addListener(Node* owner, Handler onReleased) {
    // Ids start at 1, so 0 means refused and matches no listener.
    if (!owner || !onReleased) return 0;
    int id = mNextId++;
    mListeners.push_back({id, owner->ref(), std::move(onReleased)});
    return id;
}

void KeyDispatcher::removeListener(int id) {
    std::erase_if(mListeners, [id](const Entry& e) { return e.id == id; });
}

void KeyDispatcher::dispatchKey(KeyCode key) {
    std::erase_if(mListeners, [](const Entry& e) { return e.owner.expired(); });
    // Handlers may add or remove listeners, so the walk uses a copy; one added meanwhile waits for
    // the next key.
    auto copy = mListeners;
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) {
        auto owner = it->owner.lock();
        if (!owner || !owner->isRunning()) continue;
        bool stillListening = std::any_of(mListeners.begin(), mListeners.end(),
                                          [&](const Entry& e) { return e.id == it->id; });
        if (stillListening && it->handler(key)) return;
    }
}

size_t KeyDispatcher::count() const {
    return std::count_if(mListeners.begin(), mListeners.end(), [](const Entry& e) { return !e.owner.expired(); });
}

}  // namespace plat
