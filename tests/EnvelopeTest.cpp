/*
 * Checks envelopeShape and envelopeLevel against values worked out by hand. envelopeShape raises a
 * position clamped to [0, 1] to the power exp(-1.6 * tension). envelopeLevel takes the settings,
 * whether the key is held, a time t from the start of the note, a time p within the post-hold
 * stages, and a postHold flag it may set. The cases follow the stages in order: delay, attack and
 * hold, then, once the key is up past them, decay to 0.55, a sustain time falling to 0.2, and a
 * release to 0.
 */
#include "engine/Envelope.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (EnvelopeShape, FollowsPowerCurveAndClampsPosition)
{
    struct Case
    {
        float x, tension, expected;
    };
    // Tension 0.9 gives the exponent exp(-1.44), about 0.237, so 0.5 rises to about 0.85; tension
    // -0.9 gives about 4.22, so 0.5 falls to about 0.054.
    const Case cases[] {
        { 0.25f, 0.0f, 0.25f },  // straight line
        { 0.5f, 0.0f, 0.5f },
        { 0.5f, 0.9f, std::pow (0.5f, std::exp (-1.44f)) },  // fast start
        { 0.5f, -0.9f, std::pow (0.5f, std::exp (1.44f)) },  // slow start
        { -0.3f, 0.4f, 0.0f },                               // below 0 counts as 0
        { 1.7f, -0.4f, 1.0f },                               // above 1 counts as 1
        { 1.0f, 0.9f, 1.0f },
    };

    for (const auto& c : cases)
        EXPECT_FLOAT_EQ (envelopeShape (c.x, c.tension), c.expected) << "x " << c.x << " tension " << c.tension;

    EXPECT_NEAR (std::exp (-1.6f * 0.9f), 0.237f, 0.001f);
    EXPECT_NEAR (std::exp (-1.6f * -0.9f), 4.22f, 0.01f);
    // A positive tension lifts the curve above the straight line and a negative one drops it
    // below, shown here at x 0.1.
    EXPECT_GT (envelopeShape (0.1f, 0.9f), 0.1f);
    EXPECT_LT (envelopeShape (0.1f, -0.9f), 0.1f);
}

namespace
{
    // Sets the six stage times in the order the envelope runs them; the tensions stay as
    // EnvelopeSettings sets them.
    EnvelopeSettings settings (float delay, float attack, float hold, float decay, float sustain, float release)
    {
        EnvelopeSettings s;
        s.delay = delay;
        s.attack = attack;
        s.hold = hold;
        s.decay = decay;
        s.sustainTime = sustain;
        s.release = release;
        return s;
    }
}

TEST (EnvelopeLevel, HeldKeyRunsDelayAndAttackThenStaysFull)
{
    const auto s = settings (0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f);

    struct Case
    {
        float t;
        float expected;
    };
    // t 0.2 is 0.1 s into a 0.2 s attack, so a straight attack stands at 0.5.
    const Case cases[] {
        { 0.0f, 0.0f },  // delay
        { 0.099f, 0.0f },
        { 0.1f, 0.0f },  // attack begins at 0
        { 0.2f, 0.5f },  // half-way through a straight attack
        { 0.3f, 1.0f },  // attack ends as soon as its time has passed
        { 5.0f, 1.0f },  // hold and decay wait for the note-off
        { 500.0f, 1.0f },
    };

    for (const auto& c : cases)
    {
        bool postHold = false;
        // With the key held, postHold is never set however late t is, so the level stays at 1
        // after the attack.
        EXPECT_NEAR (envelopeLevel (s, true, c.t, 0.0f, postHold), c.expected, 1e-5f) << "t " << c.t;
        EXPECT_FALSE (postHold);
    }
}

TEST (EnvelopeLevel, ReleasedKeyEntersPostHoldOnlyAfterDelayAttackAndHold)
{
    const auto s = settings (0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f);
    const float dah = s.delay + s.attack + s.hold;

    bool postHold = false;
    // 0.45 s lies within the hold, which runs from 0.3 to 0.6 s, so the level is still full.
    EXPECT_FLOAT_EQ (envelopeLevel (s, false, 0.45f, 0.0f, postHold), 1.0f);
    EXPECT_FALSE (postHold) << "still within the hold";

    EXPECT_FLOAT_EQ (envelopeLevel (s, false, dah, 0.0f, postHold), 1.0f);
    EXPECT_TRUE (postHold) << "t >= delay + attack + hold sets the flag";

    // Once set, the flag stays even if the clock would not set it again.
    EXPECT_FLOAT_EQ (envelopeLevel (s, true, 0.0f, 0.0f, postHold), 1.0f);
    EXPECT_TRUE (postHold);
}

TEST (EnvelopeLevel, PostHoldStagesFallThroughDecaySustainAndRelease)
{
    const auto s = settings (0.0f, 0.0f, 0.0f, 0.4f, 0.5f, 0.6f);
    // Sustain falls from 0.55 to 0.2; in float arithmetic the drop is 0.35000002, the value the
    // later cases reuse.
    constexpr float sustainDrop = 0.55f - 0.2f;
    EXPECT_EQ (sustainDrop, 0.35000002f);

    struct Case
    {
        float p;
        float expected;
    };
    // With decay 0.4, sustain 0.5 and release 0.6: p 0.65 is half-way through sustain, giving 0.55
    // - 0.175 = 0.375, and p 1.2 is 0.3 s into release, halving 0.2 to 0.1.
    const Case cases[] {
        { 0.0f, 1.0f },                 // decay starts at full level
        { 0.2f, 1.0f - 0.45f * 0.5f },  // half-way down to 0.55
        { 0.4f, 0.55f },                // sustain time starts at 0.55
        { 0.65f, 0.55f - sustainDrop * 0.5f },
        { 0.9f, 0.2f },  // release starts at 0.2
        { 1.2f, 0.1f },
        { 1.5f, 0.0f },  // exactly 0 once released
        { 9.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        // postHold starts true and t is far past every pre-hold stage, so p alone picks the stage.
        bool postHold = true;
        EXPECT_NEAR (envelopeLevel (s, false, 10.0f, c.p, postHold), c.expected, 1e-5f) << "p " << c.p;
    }
}

TEST (EnvelopeLevel, ZeroLengthStagesAreSkipped)
{
    struct Case
    {
        const char* what;
        EnvelopeSettings s;
        float t;
        float p;
        bool postHold;
        float expected;
    };
    // A zero release is treated as 0.001 s, so at p 0.0005 half of the 0.2 starting level remains.
    const Case cases[] {
        { "attack 0 gives full level right after the delay", settings (0.1f, 0.0f, 0, 0, 0, 0), 0.1f, 0.0f, false, 1.0f },
        { "decay 0 steps to 0.55", settings (0, 0, 0, 0.0f, 0.5f, 0.5f), 1.0f, 0.0f, true, 0.55f },
        { "decay and sustain 0 step to 0.2", settings (0, 0, 0, 0.0f, 0.0f, 0.5f), 1.0f, 0.0f, true, 0.2f },
        { "release 0 lasts 0.001 s", settings (0, 0, 0, 0, 0, 0.0f), 1.0f, 0.0005f, true, 0.1f },
        { "release 0 is over after 0.001 s", settings (0, 0, 0, 0, 0, 0.0f), 1.0f, 0.001f, true, 0.0f },
    };

    for (const auto& c : cases)
    {
        bool postHold = c.postHold;
        // The key counts as held exactly when postHold starts false, so each case lies either
        // before the hold or after it.
        const float level = envelopeLevel (c.s, ! c.postHold, c.t, c.p, postHold);
        EXPECT_NEAR (level, c.expected, 1e-5f) << c.what;
        // Stages of zero length must not produce NaN or infinity.
        EXPECT_TRUE (std::isfinite (level)) << c.what;
    }
}

TEST (EnvelopeLevel, DecayAndSustainUseTheDecayTensionAndReleaseItsOwn)
{
    auto s = settings (0, 0, 0, 1.0f, 1.0f, 1.0f);
    s.tensionA = -0.9f;
    s.tensionD = 0.9f;
    s.tensionR = -0.5f;

    bool postHold = true;
    // Decay and sustain both bend with tensionD, here at the middle of each 1 s stage.
    EXPECT_FLOAT_EQ (envelopeLevel (s, false, 5.0f, 0.5f, postHold), 1.0f - 0.45f * envelopeShape (0.5f, 0.9f));
    EXPECT_FLOAT_EQ (envelopeLevel (s, false, 5.0f, 1.5f, postHold), 0.55f - 0.35000002f * envelopeShape (0.5f, 0.9f));
    // Release scales 1 minus its own tensionR curve by the 0.2 level it starts from.
    EXPECT_FLOAT_EQ (envelopeLevel (s, false, 5.0f, 2.5f, postHold), (1.0f - envelopeShape (0.5f, -0.5f)) * 0.2f);

    auto attack = settings (0, 1.0f, 0, 0, 0, 0);
    attack.tensionA = -0.9f;
    bool held = false;
    // The attack alone follows tensionA.
    EXPECT_FLOAT_EQ (envelopeLevel (attack, true, 0.5f, 0.0f, held), envelopeShape (0.5f, -0.9f));
}
