// The activity hall frame: a server-sent list of tab buttons on the left and a page
// holder on the right, one page shown at a time, each page built on the first choice of
// its tab and afterwards only shown and hidden (its widgets and countdowns live on).
// Every hall is one `HallConfig` record given to this class; a hall's module derives
// from it only to add its page replies and its own opening step.
//
// Interface (src/app/panels/activities/ActivityHall.h):
// - `HallConfig`, the record: `open` (the frame's registry row, bound at build), `layout`
//   (the frame, "uilayout/<layout>.uif", holding `tabList`, a vertical UITableView whose
//   template `render` holds the button `btnMode` with its dot `imgRed`, and `tabBox`),
//   `script` and `replyTypes` (one or two), `tabListCmd` (the tab-list reply, whose
//   `tabTable` lists {`name`, `nameStr`, `index`}; one whose `tabTable` is no list is
//   dropped), `askTabList` (at build or at every opening), `redPointScript`
//   ("updateRedpoint" {`params` {}} goes there after every tab-list reload; empty:
//   `script`), `record` (the tab record keyed by `index` or by
//   `nameStr`), `clearRecordOnReload`, `recordUnnamed` (entries without `name` recorded
//   too, though left unbound), `redDots` (None; "updateTabRedShow" {`index`, `isshow`
//   present and not false}; "updateTabRed" {`name`, `show` true}), `defaultTab` with
//   `defaultKey` (row 1 while no tab was ever chosen, or the key's row once per reload,
//   when its cell fills), `reshow` (at a later opening: nothing, or choose `defaultKey`
//   when recorded), the button look (`outline` directive, `fillColor` of the caption at
//   fill, `captionColors` left/chosen at a switch, `hideDotOnFill`, `nameButtonsByKey`,
//   `buttonsPassTouches`) and `pages`.
// - `HallPage`: a tab key, the `slot` it shares with other keys (keys of one slot share
//   one root; two slots may load one layout), its layout (bound by the Dialog row of that
//   name, placed with its left-bottom corner on `tabBox`'s origin), a background picture
//   loaded into `backgroundWidget`, `onBuild` (first build: buttons, first requests) and
//   `onChoice` (every choice, after the build or show). A key without a page highlights
//   its button and leaves the page area empty.
// - Configuring a hall: derive from `ActivityHall`, pass the record to its constructor
//   (page steps may capture `this`), override `routePages(router)` to add the pages'
//   `cmd`s to the frame's router, `openHall(extend)` for the hall's own opening step
//   (runs before the frame's `askTabList`/`reshow` rules), `tabListDrawn(data)` for a
//   step after each tab-list reload (a title), `resetHall()` for its view state (at each
//   build). The registry row gets `frameWidgets()`; each of `pageLayouts(config)` gets a
//   Dialog row with its widgets.
// - From the pages: `page(slotOrKey)` (the built page or null: replies never build
//   pages), `shownPage()`, `tabButton(key)` (a Value: the `index` or the tab key),
//   `chooseTab(button)`, `chosenKey()`, `request(actionid, params)` and
//   `request(script, actionid, params)` ({`actionid`, `params`}, params {} by default).
// - `hall::updateCount(page, seconds, style)`: the event countdown on the page's
//   `labCount`, at most one per label, an action of the label (runs while hidden, ends
//   with it); `CountStyle` picks the outline, a `notStarted` text (shown first, kept when
//   the time is absent), the prefix "剩余时间：", the form (8) and the end text
//   ("活动已结束"). `hall::runCount(label, seconds, style)` does the same on any label.
// - `hall::awardCell(cell, award)`: the award {`id`, `num`, `effectRes`} as an item cell
//   whose child "effectSprite" is replaced by a new effect sprite at every call.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/value.h"
#include "platform/ui/button.h"
#include "platform/ui/widget.h"
#include "src/app/layers/PanelModule.h"
#include "src/app/ui/screen_registry.h"

namespace app {

class ReplyRouter;
class UITableView;

struct HallPage {
    std::string key;                 // the tab key (`nameStr`)
    std::string slot;                // keys of one slot share one page root; empty: the key
    std::string layout;              // "uilayout/<layout>.uif"; its Dialog row binds it
    std::string background;          // a picture loaded at build into `backgroundWidget`
    std::string backgroundWidget;
    std::function<void(const plat::WidgetPtr& page)> onBuild;   // first build: buttons, first requests
    std::function<void(const plat::WidgetPtr& page)> onChoice;  // every choice, after build or show
};

struct HallConfig {
    enum class Ask { AtBuild, AtEveryOpening };
    enum class Record { ByIndex, ByKey };            // the entry's `index` or its `nameStr`
    enum class RedDots { None, ByIndexIsShow, ByKeyShow };
    enum class DefaultTab { FirstRowWhileNone, KeyEachReload };
    enum class Reshow { Nothing, ChooseDefaultKey };

    std::string open;
    std::string layout;
    std::string script;
    std::vector<std::string> replyTypes;
    std::string tabListCmd;
    Ask askTabList = Ask::AtBuild;
    std::string redPointScript;
    Record record = Record::ByKey;
    bool clearRecordOnReload = true;
    bool recordUnnamed = false;       // an entry without `name` is recorded all the same
    // ByIndexIsShow: "updateTabRedShow" {`index`, `isshow` present and not false};
    // ByKeyShow: "updateTabRed" {`name`, `show` true}. The dot is the button's `imgRed`.
    RedDots redDots = RedDots::None;
    DefaultTab defaultTab = DefaultTab::FirstRowWhileNone;
    std::string defaultKey;           // for KeyEachReload and ChooseDefaultKey
    Reshow reshow = Reshow::Nothing;
    std::string outline = "outline(0e0600,1)";
    std::optional<plat::Color3B> fillColor;                                  // caption colour at fill
    std::optional<std::pair<plat::Color3B, plat::Color3B>> captionColors;    // left, chosen at a switch
    bool hideDotOnFill = false;
    bool nameButtonsByKey = false;    // the button's widget name becomes its tab key
    bool buttonsPassTouches = false;  // a drag that starts on a button scrolls the list
    std::vector<HallPage> pages;
};

class ActivityHall : public PanelModule {
public:
    // Tab-list entries and records kept at most; the rest are dropped with a log line.
    static constexpr size_t kMaxTabs = 100;
    static constexpr int kMaxSeconds = 2000000000;  // countdowns are held below this

    explicit ActivityHall(HallConfig config);
    const HallConfig& config() const { return mConfig; }

    plat::NodePtr initView(const plat::Value& extend) override;
    bool onPanelOpen(const plat::Value& extend) override;

    plat::WidgetPtr root() const { return mRoot.lock(); }
    // The built page of a slot (or of a key's slot), or null.
    plat::WidgetPtr page(const std::string& slotOrKey) const;
    // The page now shown, or null.
    plat::WidgetPtr shownPage() const { return mShown.lock(); }
    // The recorded tab button of a key (Record::ByKey) or of an `index` value's text
    // form (Record::ByIndex), or null.
    plat::ButtonPtr tabButton(const plat::Value& key) const;
    // The tab key of the chosen button, "" when none is chosen.
    std::string chosenKey() const;
    // The tab switch: the earlier button back to normal, the shown page hidden, the
    // key's page built or shown and its choice step run, the button highlighted.
    void chooseTab(const plat::ButtonPtr& button);
    // Sends {`actionid`, `params`} to the hall's script (params: an empty object by default).
    void request(const std::string& actionid, plat::ValueMap params = {}) const;
    void request(const std::string& script, const std::string& actionid, plat::ValueMap params) const;

    // The page layouts' rows, registered as dialogs so bindings and the layout sweep cover them.
    static std::vector<std::string> pageLayouts(const HallConfig& config);
    // The frame's widgets for its registry row.
    static std::vector<WidgetNeed> frameWidgets();

protected:
    // The hall's own replies (its pages'), added to the frame's router at build.
    virtual void routePages(ReplyRouter&) {}
    // The hall's own step at every opening, before the frame's reshow rule.
    virtual void openHall(const plat::Value&) {}
    // Runs after each tab-list reload (a title to set, for instance).
    virtual void tabListDrawn(const plat::Value&) {}
    // Resets the hall's own view state; runs at every build, before anything is asked.
    virtual void resetHall() {}

private:
    void onTabList(const plat::Value& data);
    void fillTab(plat::Widget& cell);
    plat::ButtonPtr tabButtonOf(plat::Widget& cell) const;
    void onRedDot(const plat::Value& data);
    const HallPage* pageOf(const std::string& key) const;
    plat::WidgetPtr buildPage(const HallPage& pageRow);
    static std::string recordKey(const plat::Value& v);

    HallConfig mConfig;
    std::weak_ptr<plat::Widget> mRoot, mTabBox, mShown;
    std::weak_ptr<UITableView> mTabList;
    std::weak_ptr<plat::Button> mChosen;
    std::vector<plat::Value> mTabs;
    std::map<std::string, std::weak_ptr<plat::Button>> mRecord;
    std::map<std::string, std::weak_ptr<plat::Widget>> mPages;  // by slot
    bool mHasChosen = false;    // a reload may drop the chosen button's cell, not the choice
    bool mDefaultDone = false;  // KeyEachReload: chosen once in this reload
};

namespace hall {

constexpr int kCountTag = 0x4841;  // the countdown action on a label
inline constexpr const char kEffectSprite[] = "effectSprite";
inline constexpr const char kEnded[] = "活动已结束";

struct CountStyle {
    bool outline = true;                      // a black outline of width 1 on the label
    std::optional<std::string> notStarted;    // shown first; stays when no time is given
    std::string prefix = "剩余时间：";
    int form = 8;                             // of util::setTimeFormat
    std::string ended = kEnded;
};
// The event countdown on the page's label `labCount`: stops any count on it, then for
// seconds above 0 shows the prefix and form 8 and counts down once a second (an action
// of the label, so it runs while hidden and ends with it), ending at `ended`; 0 or less
// shows `ended` at once. A nil or non-number `seconds` shows `notStarted` when
// the style has one, else counts as 0. Nothing without a page or label.
void updateCount(const plat::WidgetPtr& page, const plat::Value& seconds, const CountStyle& style = {});
void updateCount(const plat::WidgetPtr& page, double seconds, const CountStyle& style = {});
// The same on any label.
void runCount(const plat::WidgetPtr& label, const plat::Value& seconds, const CountStyle& style = {});

// The award-cell effect: the cell filled as an item cell (`typeId` `id`, `num`), its
// child "effectSprite" replaced by a sprite anchored at (0.5, 0) at (32, -318), scale
// 1.12, additive, playing effect `effectRes` (group 4, arguments 4, 0, 5) loaded in the
// background. Any redraw replaces the effect. A nil award empties the cell.
void awardCell(const plat::WidgetPtr& cell, const plat::Value& award);
void awardCell(const plat::WidgetPtr& cell, int typeId, double num, int effectId);

}  // namespace hall

}  // namespace app
