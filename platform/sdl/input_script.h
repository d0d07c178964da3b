// Scripted input for testing the desktop build: a text file of frame-stamped taps,
// typed text and keys, replayed through the same injection path as mouse and
// keyboard. One event a line:
//   40 tap X Y           a tap at design coordinates (y up)
//   40 tapname NAME      a tap at the centre of the first visible widget so named
//   45 text 中文          typing into the focused edit box (the rest of the line)
//   50 key back          back, menu, backspace or return
//   60 down 1 X Y        finger 1 (0 to 9) touches down; also move, up and cancel,
//                        for gestures of several fingers (a tap is finger 0)
//   90 expect visible NAME       a check of the frame as drawn: a node so named (a
//   90 expect text NAME TEXT     widget, a label, an avatar) is shown, its text holding
//                                TEXT; a failed check fails the run
//   90 expect readable NAME      the widget's text lies wholly inside its panel and the
//                                window, uncovered and over no other text
//   90 wait visible NAME         the script holds (later lines and the run's end move
//                                back as many frames) until NAME is shown, at most
//                                kMaxScriptWait frames; past that the run fails
//   # comment
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/node.h"
#include "platform/sdl/renderer.h"
#include "platform/ui/touch.h"

namespace plat::sdl {

enum class ScriptAction { Tap, TapName, Text, Key, Finger, ExpectVisible, ExpectText, ExpectReadable, WaitVisible };
enum class ScriptKey { Back, Menu, Backspace, Return };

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
// How long a wait holds at most: a slow server's answer, not a screen that never comes.
inline constexpr int kMaxScriptWait = 600;

// The centre of the first visible widget named `name` below `root`, depth-first
// (in world coordinates); false when there is none.
bool findWidgetCentre(Node* root, const std::string& name, Vec2* centre);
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
    // Frames the script's waits have held it: the run's end moves back as many.
    int held() const { return mHeld; }
    bool finished() const { return mNext >= mScript.events.size() && mLifts.empty() && !mWait; }
    // Checks of frames the run never reached fail too; call once the run ends.
    void finish();
    // Each failed check, as a line that says what was expected and what was found.
    const std::vector<std::string>& failures() const { return mFailures; }

private:
    void fire(const ScriptEvent& e);
    void check(const ScriptEvent& e);
    void checkReadable(const ScriptEvent& e, Node* widget, Rect window);
    void fail(const ScriptEvent& e, const std::string& why);
    bool holding();

    InputScript mScript;
    InputInjector mInject;
    std::function<Node*()> mScene;
    size_t mNext = 0;
    int mFrame = 0;
    std::vector<Vec2> mLifts;  // taps pressed last frame
    const ScriptEvent* mWait = nullptr;  // the wait in force
    int mWaited = 0;                     // frames it has held
    int mHeld = 0;                       // frames all waits have held
    std::vector<ScriptEvent> mChecks;  // in frame order, run on the frame they name
    size_t mNextCheck = 0;
    std::vector<std::string> mFailures;
};

}  // namespace plat::sdl
