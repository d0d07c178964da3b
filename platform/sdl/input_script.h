// Scripted input for testing the desktop build: a text file of frame-stamped taps,
// typed text and keys, replayed through the same injection path as mouse and
// keyboard. One event a line:
//   40 tap X Y           a tap at design coordinates (y up)
//   40 tapname NAME      a tap on the first widget so named that can be tapped: shown,
//                        enabled with the widgets above it, at the middle of its part on
//                        the window and inside its clips, standing where it stood a frame
//                        before; until there is one the script holds, as a wait does
//   45 text 中文          typing into the focused edit box (the rest of the line)
//   50 key back          back, menu, backspace or return; clear empties the focused
//                        edit box (a field the screen filled in, such as the last account)
//   60 down 1 X Y        finger 1 (0 to 9) touches down; also move, up and cancel,
//                        for gestures of several fingers (a tap is finger 0)
//   90 expect visible NAME       a check of the frame as drawn: a node so named (a
//   90 expect text NAME TEXT     widget, a label, an avatar) is shown, its text holding
//                                TEXT
//   90 expect readable NAME      the widget's text lies wholly inside its panel and the
//                                window, uncovered and over no other text
//   90 wait visible NAME         the script holds until NAME is shown
//   # comment
// Holding stops the script's clock: later lines and the run's end move back as many
// frames, so a slow server's answer delays the script instead of breaking it. The checks
// of one frame hold until they all pass on one drawn frame. A hold lasts at most
// kMaxScriptWait frames; past that the tap, wait or check fails the run.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/node.h"
#include "platform/sdl/renderer.h"
#include "platform/ui/touch.h"

namespace plat {
class Widget;
}

namespace plat::sdl {

enum class ScriptAction { Tap, TapName, Text, Key, Finger, ExpectVisible, ExpectText, ExpectReadable, WaitVisible };
enum class ScriptKey { Back, Menu, Backspace, Return, Clear };

struct ScriptEvent {
    int frame = 0;
    ScriptAction action = ScriptAction::Tap;
    Vec2 point;         // Tap
    std::string text;   // TapName, Expect…, Wait…: the widget name; Text: what is typed
    std::string wanted; // ExpectText: the text the widget shows
    ScriptKey key = ScriptKey::Back;
    TouchPhase phase = TouchPhase::Began;  // Finger
    int finger = 0;                        // Finger
    int line = 0;       // where it stands in the file, for messages
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct InputScript {
    std::vector<ScriptEvent> events;  // in frame order; lines of one frame keep their order
    std::vector<ScriptError> errors;  // bad lines, which are skipped
};

InputScript parseInputScript(std::string_view text);

// Where scripted input goes; the desktop host wires it to its touch, text and key paths.
struct InputInjector {
    std::function<void(TouchPhase, Vec2)> touch;
    std::function<void(const std::string&)> text;
    std::function<void(ScriptKey)> key;
    // One finger by id; without it, finger lines go to `touch`.
    std::function<void(TouchPhase, int finger, Vec2)> finger;
    // The frame just drawn, drawn again with its records (for readability checks).
    std::function<std::vector<DrawRecord>()> draws;
};

inline constexpr int kMaxScriptFinger = 9;
// How long a hold lasts at most: a slow server's answer, not a screen that never comes.
inline constexpr int kMaxScriptWait = 600;

// The first widget named `name` below `root`, depth-first, that a tap can reach on the
// window `screen`, and where the tap lands (in world coordinates); null when there is none.
Widget* findTappableWidget(Node* root, const std::string& name, Rect screen, Vec2* at);
// The first node named `name` below `root` that is shown: it and every node above it
// visible, not faded out, and its box on the screen. Null when there is none.
Node* findShownWidget(Node* root, const std::string& name, Rect screen);
// The text a node shows: a label's, a text field's, a button's title; rich text and
// other widgets as the words of the labels they hold.
std::string shownText(Node& widget);

// Plays a script one frame at a time: a tap presses on its frame and lifts on the next.
class InputScriptPlayer {
public:
    InputScriptPlayer(InputScript script, InputInjector injector, std::function<Node*()> scene);
    // Runs the events of the next frame (the first call is frame 1).
    void step();
    int frame() const { return mFrame; }
    // Frames the script has been held: the run's end moves back as many.
    int held() const { return mHeld; }
    bool finished() const {
        return mNext >= mScript.events.size() && mLifts.empty() && !mWait && mNextCheck >= mChecks.size();
    }
    // Checks of frames the run never reached fail too; call once the run ends.
    void finish();
    // Each failed check, as a line that says what was expected and what was found.
    const std::vector<std::string>& failures() const { return mFailures; }

private:
    void fireDue();
    // False when the event cannot happen yet (a tap with nothing to tap): it holds.
    bool fire(const ScriptEvent& e);
    // Why the check fails on the frame drawn, empty when it passes.
    std::string check(const ScriptEvent& e);
    std::string checkReadable(Node* widget, Rect window);
    void fail(const ScriptEvent& e, const std::string& why);
    // True while the due checks hold the script; failed ones are reported at the bound.
    bool checksHold();
    // True while the wait or tap in force holds the script.
    bool waitHolds();
    // Where the tap lands, when its widget can be tapped and has not moved since the step
    // before.
    bool steadyTarget(const ScriptEvent& e, Vec2* at);
    Rect window() const;

    InputScript mScript;
    InputInjector mInject;
    std::function<Node*()> mScene;
    size_t mNext = 0;
    int mFrame = 0;
    std::vector<Vec2> mLifts;  // taps pressed last frame
    const ScriptEvent* mWait = nullptr;  // the wait, or the tap with nothing to tap yet
    int mWaited = 0;                     // frames it has held
    int mHeld = 0;                       // frames all holds have held
    std::vector<ScriptEvent> mChecks;  // in frame order, run on the frame they name
    size_t mNextCheck = 0;
    int mChecksWaited = 0;             // frames the due checks have held
    const ScriptEvent* mSighted = nullptr;  // the tap whose widget was seen on the last step
    Rect mSightedBox;                       // and where it was
    std::vector<std::string> mFailures;
};

}  // namespace plat::sdl
