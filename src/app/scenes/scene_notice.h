// The announcement scene: the titles of the announcements the central login stored, the
// chosen one's text as rich text, and the enter button on to server selection.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/core/value.h"

namespace app {

struct Announcement {
    std::string title, content;
    bool operator==(const Announcement&) const = default;
};

// The most announcements listed: each is a row built in the scene's first frame, and a
// stored text of tiny pieces would build thousands.
inline constexpr size_t kMaxAnnouncements = 100;

// Reads the announcement text: pieces split at "###", each title "|||" content (further
// parts ignored, pieces without "|||" skipped, those past kMaxAnnouncements dropped with
// one log line). The text is taken as stored, backslashes included. Second: the number
// of pieces.
std::pair<std::vector<Announcement>, size_t> parseAnnouncements(const std::string& text);

}  // namespace app
namespace plat {
class ListView;
class Widget;
}
namespace app {
// Takes the row template (the first item) out of a list.
std::shared_ptr<plat::Widget> firstItem(plat::ListView& list);

class SceneNotice : public plat::Scene {
public:
    static std::shared_ptr<SceneNotice> create() { return std::make_shared<SceneNotice>(); }
    const char* kindName() const override { return "SceneNotice"; }
    void onEnter() override;
    void onExit() override;

    void showAnnc();
    void getAnncInfo();
    // Shows announcement `index` (from 0) in the scroll view.
    void showContent(size_t index);
    void doLogin();

    plat::NodePtr root() const { return mRoot; }
    bool enterFlag() const { return mEnterFlag; }

private:
    plat::NodePtr mRoot;
    // Taken out of the title list as the scene is built; rows are copies of it.
    std::shared_ptr<plat::Widget> mRowTemplate;
    bool mEnterFlag = false;
    bool mListBuilt = false;
};

}  // namespace app
