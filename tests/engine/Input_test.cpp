/*
 * Queues pointer events and checks the mouse and touch state that can be read after each frame.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"

using namespace capy;

TEST(InputTest, PressAndReleaseQueuedTogetherLandOnSeparateFrames) {
    Input in;
    in.QueuePointerDown({10, 20});
    in.QueuePointerMove({15, 25});
    in.QueuePointerUp({15, 25});
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_EQ(in.mousePosition(), (Vec2{10, 20}));
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    // The queued release waits for this frame, so a press shorter than one frame is still seen as
    // held, and the move shows up with it.
    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButtonUp(0));
    EXPECT_EQ(in.mousePosition(), (Vec2{15, 25}));
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
    // A release without a press is ignored.
    in.QueuePointerUp({1, 1});
    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonUp(0));
}
