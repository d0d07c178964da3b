// The phone's native alert box. Alerts queue until answered: the desktop window and
// tests read the pending one and answer it by button index (counted from 1).
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class Node;

class NativeAlert {
public:
    using Callback = std::function<void(int buttonIndex)>;
    struct Alert {
        int id = 0;
        std::string title, message;
        std::vector<std::string> buttons;
        Callback callback;
        std::weak_ptr<Node> guard;
        bool guarded = false;
    };

    static NativeAlert& instance();
    void reset() { mPending.clear(); }

    // Queues an alert; without labels it gets a single "确定" button. With a guard
    // node the answer is dropped once that node is gone. Answers the alert's id.
    int show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
             Callback callback, const std::shared_ptr<Node>& guard = nullptr);

    bool hasPending() const { return !mPending.empty(); }
    size_t pendingCount() const { return mPending.size(); }
    // The oldest unanswered alert, or null.
    const Alert* pending() const { return mPending.empty() ? nullptr : &mPending.front(); }
    // Answers the oldest alert with button `index` (from 1). An index outside its
    // buttons is refused (false) and the alert stays.
    bool answer(int index);

private:
    NativeAlert() = default;
    std::deque<Alert> mPending;
    int mNextId = 1;
};

}  // namespace plat
