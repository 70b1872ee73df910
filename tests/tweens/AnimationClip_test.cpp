/*
 * Pins down how clip curves are sampled and how clip JSON turns into AnimationClip values. Curves
 * are built directly and sampled without an engine, while parsing is fed inline JSON plus a source
 * name that error messages must quote. A parse gives either a list of clips or an error with no
 * clips, so callers can test ok() before they touch the list.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/AnimationClip.h"

using namespace capy;

namespace {

TEST(AnimationClip, CurvesSampleByTheirInterpolation) {
    struct Case {
        ClipInterp interp;
        float at, value;
    };
    // Times outside the keys hold the nearest end value: linear at -1 gives 0 and at 9 gives 4.
    // Step takes the new value exactly on its key, so 0.99 still gives 0 but 1 gives 2. Smooth
    // follows a half cosine: a quarter of the way from 0 to 2 is 2 * (1 - cos(45°)) / 2 = 0.2929,
    // and halfway it meets the linear value.
    const Case cases[] = {
        {ClipInterp::Linear, -1, 0},   {ClipInterp::Linear, 0.5f, 1},
        {ClipInterp::Linear, 1.5f, 3}, {ClipInterp::Linear, 9, 4},
        {ClipInterp::Step, 0.99f, 0},  {ClipInterp::Step, 1, 2},
        {ClipInterp::Step, 1.5f, 2},   {ClipInterp::Smooth, 0.25f, 0.2928932f},
        {ClipInterp::Smooth, 1.5f, 3}, // eased in and out between keys
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.interp) << " at " << c.at);
        ClipCurve curve{"", "scale.y", {{0, 0}, {1, 2}, {2, 4}}, c.interp};
        EXPECT_NEAR(curve.Sample(c.at), c.value, 1e-5f);
    }
}

TEST(AnimationClip, ParsesOneClipOrAListWithDefaults) {
    // The events are written out of order on purpose, 1.5 before 0.5, and no duration is given, so
    // sorting and the derived length are both exercised.
    auto one = AnimationClip::Parse(R"({"name":"idle","loop":true,"curves":[{"path":"Body","property":"scale.y",
        "keys":[[0,1],[1,1.03],[2,1]],"interp":"smooth"}],"events":[{"time":1.5,"name":"b"},{"time":0.5,"name":"a"}]})",
                                    "inline");
    ASSERT_TRUE(one.ok()) << one.error;
    ASSERT_EQ(one.clips.size(), 1u);
    const AnimationClip& idle = one.clips[0];
    EXPECT_EQ(idle.name, "idle");
    EXPECT_TRUE(idle.loop);
    EXPECT_FLOAT_EQ(idle.duration, 2); // the last key's time
    EXPECT_EQ(idle.curves[0].interp, ClipInterp::Smooth);
    EXPECT_EQ(idle.events[0].name, "a"); // events are kept in time order

    // A clip with no curves or events is still valid, and loop is false when left out.
    auto list = AnimationClip::Parse(R"({"animations":[{"name":"a","duration":0.5},{"name":"b"}]})", "inline");
    ASSERT_TRUE(list.ok()) << list.error;
    ASSERT_EQ(list.clips.size(), 2u);
    EXPECT_FLOAT_EQ(list.clips[0].duration, 0.5f);
    EXPECT_FALSE(list.clips[1].loop);
}

TEST(AnimationClip, BadDataIsRefusedWithTheFieldNamed) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // In a list the index of the bad clip is part of the message, and one bad entry rejects the
    // good ones beside it: clip "a" is fine here, yet no clips come back.
    const Case cases[] = {
        {"{", "malformed JSON"},
        {R"({"duration":1})", "clip.name"},
        {R"({"animations":{}})", "animations: must be a list"},
        {R"({"animations":[{"name":"a"},{"name":"b","loop":1}]})", "animations[1].loop"},
        {R"({"name":"a","curves":[{"property":"scale.y","keys":[[1,0],[0.5,1]]}]})",
         "curves[0].keys[1]: keys must be in time order"},
        {R"({"name":"a","curves":[{"property":"scale.y","keys":[]}]})", "curves[0].keys"},
        {R"({"name":"a","curves":[{"property":"scale.y","keys":[[0,"x"]]}]})", "keys[0]: must be [time, value]"},
        {R"({"name":"a","curves":[{"property":"scale.y","keys":[[0,1]],"interp":"cubic"}]})", "curves[0].interp"},
        {R"({"name":"a","curves":[{"keys":[[0,1]]}]})", "curves[0].property"},
        {R"({"name":"a","events":[{"time":"soon","name":"x"}]})", "events[0]"},
        {R"({"name":"a","duration":-1})", "duration"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto load = AnimationClip::Parse(c.json, "Skeletons/Bad.json");
        EXPECT_FALSE(load.ok());
        EXPECT_TRUE(load.clips.empty());
        EXPECT_NE(load.error.find("Skeletons/Bad.json"), std::string::npos) << load.error;
        EXPECT_NE(load.error.find(c.mentions), std::string::npos) << load.error;
    }
    // Load reports failure through the same result, both for a missing resource and for a path
    // that climbs with "..".
    EXPECT_FALSE(AnimationClip::Load("Skeletons/Missing").ok());
    EXPECT_FALSE(AnimationClip::Load("../etc/passwd").ok());
}

} // namespace
