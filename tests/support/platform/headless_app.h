// The headless application for platform and client tests: a reset director running an
// empty scene on the virtual clock, a temporary writable folder (removed afterwards)
// and a recording audio backend. Frames are stepped by hand; nothing sleeps.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/audio.h"
#include "platform/core/director.h"
#include "platform/core/scene.h"

namespace plat::test {

// Usable outside GoogleTest (benchmarks, the dev tools): set up on construction,
// torn down on destruction.
struct HeadlessEnv {
    HeadlessEnv();
    ~HeadlessEnv();
    HeadlessEnv(const HeadlessEnv&) = delete;
    HeadlessEnv& operator=(const HeadlessEnv&) = delete;

    Director& director() { return Director::instance(); }
    // Runs `frames` frames of the fixed 1/40 s delta.
    void step(int frames = 1) { director().step(frames); }
    // Runs frames until `seconds` of frame time have passed.
    void advance(double seconds) { director().advance(seconds); }

    ScenePtr scene;                         // the running empty scene
    std::shared_ptr<RecordingAudio> audio;  // the installed audio backend
    std::string writablePath;               // ends with '/'
};

class HeadlessApp : public ::testing::Test {
protected:
    void SetUp() override { mEnv = std::make_unique<HeadlessEnv>(); }
    void TearDown() override { mEnv.reset(); }

    HeadlessEnv& env() { return *mEnv; }
    Director& director() { return Director::instance(); }
    const ScenePtr& scene() { return mEnv->scene; }
    RecordingAudio& audio() { return *mEnv->audio; }
    const std::string& writablePath() { return mEnv->writablePath; }
    void step(int frames = 1) { mEnv->step(frames); }
    void advance(double seconds) { mEnv->advance(seconds); }

private:
    std::unique_ptr<HeadlessEnv> mEnv;
};

}  // namespace plat::test
