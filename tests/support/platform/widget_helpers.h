// Test helpers for widgets: a fixture with a clean director and UI services, taps and
// drags by widget name or position, injected through the touch queue and stepped frames.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/director.h"
#include "platform/core/scene.h"
#include "platform/ui/widget.h"

namespace plat::testing {

// Clears the director, the caches, the dispatchers and the metrics.
void resetUiServices();

// World-space centre of a node.
Vec2 centreOf(const Node& node);
// Down and up at a point, each followed by a frame.
void tapAt(Vec2 world, int touchId = 1);
// Finds the widget by name below `root` (depth-first) and taps its centre; false when
// there is no such widget.
bool tapWidget(const Node& root, const std::string& name);
// Down at `from`, `steps` moves to `to`, then up; a frame after each event.
void drag(Vec2 from, Vec2 to, int steps = 4, int touchId = 1);
// The same, without the release (a finger still on the screen).
void dragWithoutRelease(Vec2 from, Vec2 to, int steps = 4, int touchId = 1);
void release(Vec2 at, int touchId = 1);

// Writes a valid PNG of the given size (one grey colour) and answers its path.
std::string writePng(const std::string& path, int width, int height);
// Writes a text file, making its folders.
void writeFile(const std::string& path, const std::string& text);
// A fresh folder under the system's temporary folder.
std::string makeTempDir(const std::string& prefix);

// A director with a running scene and clean UI services.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    ScenePtr scene;
    std::string dir;  // a fresh folder, also the texture search root
};

}  // namespace plat::testing
