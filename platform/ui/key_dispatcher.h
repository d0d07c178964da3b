// Back and Menu key events. A listener is owned by a node and ends with it; the most
// recently added listener of a running node hears a key first.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/node.h"

namespace plat {

enum class KeyCode { KEY_BACK, KEY_MENU };

class KeyDispatcher {
public:
    static KeyDispatcher& instance();
    // Answer true from the handler to stop the key from reaching older listeners.
    using Handler = std::function<bool(KeyCode)>;
    int addListener(Node* owner, Handler onReleased);
    void removeListener(int id);
    // Delivers a released key to the listeners of running nodes, newest first.
    void dispatchKey(KeyCode key);
    size_t count() const;
    void reset() { mListeners.clear(); }

private:
    struct Entry {
        int id;
        NodeRef owner;
        Handler handler;
    };
    std::vector<Entry> mListeners;
    int mNextId = 1;
};

}  // namespace plat
