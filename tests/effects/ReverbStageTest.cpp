#include "ChainHarness.h"

#include "engine/ReverbStage.h"

#include <gtest/gtest.h>

TEST (ReverbStage, RoomSizeFoldsTimeAndSize)
{
    struct Case
    {
        float time, size, room;
    };
    const Case cases[] {
        { 0.05f, 0.0f, 0.12f },                                          // smallest in range
        { 5.0f, 1.0f, 0.92f },                                           // largest in range
        { 4.4f, 0.8f, 0.52f * 0.8f + 0.12f + (4.35f / 4.95f) * 0.28f },  // defaults
        { 0.05f, 0.5f, 0.38f },                                          // time adds nothing at its minimum
        { 5.0f, 0.0f, 0.40f },                                           // time alone adds 0.28
    };

    for (const auto& c : cases)
        EXPECT_NEAR (reverbRoomSize (c.time, c.size), c.room, 1e-6f) << "time " << c.time << " size " << c.size;
}

TEST (ReverbStage, RoomSizeIsHeldTo8To92Hundredths)
{
    // Values outside the parameters' ranges (a hand-edited state, say).
    EXPECT_FLOAT_EQ (reverbRoomSize (5.0f, 2.0f), 0.92f);
    EXPECT_FLOAT_EQ (reverbRoomSize (10.0f, 1.0f), 0.92f);
    EXPECT_FLOAT_EQ (reverbRoomSize (0.05f, -0.5f), 0.08f);
    EXPECT_FLOAT_EQ (reverbRoomSize (0.0f, -0.1f), 0.08f);

    // Inside the ranges the hold never acts.
    for (float size = 0.0f; size <= 1.0f; size += 0.125f)
        for (float time = 0.05f; time <= 5.0f; time += 0.55f)
        {
            const float room = reverbRoomSize (time, size);
            EXPECT_GE (room, 0.12f - 1e-6f);
            EXPECT_LE (room, 0.92f + 1e-6f);
        }
}

TEST (ReverbStage, ZeroSampleBlockStillSetsTheReverb)
{
    ChainHarness h;
    h.set ("revtime", 5.0f);
    h.set ("revsize", 1.0f);
    h.set ("revwet", 0.5f);
    h.render (0);

    const auto& p = h.processor.reverb.getParameters();
    EXPECT_FLOAT_EQ (p.roomSize, 0.92f);
    EXPECT_FLOAT_EQ (p.damping, 0.42f);
    EXPECT_FLOAT_EQ (p.wetLevel, 0.17f);
    EXPECT_FLOAT_EQ (p.dryLevel, 1.0f);
    EXPECT_FLOAT_EQ (p.width, 1.0f);
    EXPECT_FLOAT_EQ (p.freezeMode, 0.0f);

    // Switched off, the reverb is not given new settings.
    h.set ("revon", 0.0f);
    h.set ("revwet", 1.0f);
    h.render (0);
    EXPECT_FLOAT_EQ (h.processor.reverb.getParameters().wetLevel, 0.17f);
}
