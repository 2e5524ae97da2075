#include "FeedbackDelay.h"

float toneCutoffFrequency (float cutoff) noexcept
{
    return 20000.0f - 19800.0f * cutoff;
}

float delayLengthSamples (float sampleRate, float seconds) noexcept
{
    // The line would clamp this itself; doing it here keeps its debug
    // assertion quiet at high sample rates.
    return juce::jlimit (0.0f, static_cast<float> (maximumDelaySamples), sampleRate * seconds);
}

StereoSample processFeedbackDelay (StereoSample in, float feedback, float mix, bool mixOn,
                                   FeedbackDelayPath& path) noexcept
{
    // Both lines are read before either is written.
    const float echoLeft = path.toneLeft.processSample (0, path.lineLeft.popSample (0));
    const float echoRight = path.toneRight.processSample (0, path.lineRight.popSample (0));

    path.lineLeft.pushSample (0, echoLeft * feedback + in.left);
    path.lineRight.pushSample (0, echoRight * feedback + in.right);

    if (mixOn)
    {
        in.left = in.left + mix * echoLeft;
        in.right = in.right + mix * echoRight;
    }

    return in;
}
