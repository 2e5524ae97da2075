#include "FeedbackDelay.h"

#include <algorithm>
#include <cmath>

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

float processFeedbackDelay (float* left, float* right, int numSamples, float feedback, float mix, bool mixOn,
                            FeedbackDelayPath& path) noexcept
{
    float loudest = 0.0f;

    for (int i = 0; i < numSamples; ++i)
    {
        // Both lines are read before either is written.
        const float echoLeft = path.toneLeft.processSample (0, path.lineLeft.popSample (0));
        const float echoRight = path.toneRight.processSample (0, path.lineRight.popSample (0));

        const float writeLeft = echoLeft * feedback + left[i];
        const float writeRight = echoRight * feedback + right[i];
        path.lineLeft.pushSample (0, writeLeft);
        path.lineRight.pushSample (0, writeRight);
        loudest = std::max (loudest, std::max (std::abs (writeLeft), std::abs (writeRight)));

        if (mixOn)
        {
            left[i] = left[i] + mix * echoLeft;
            right[i] = right[i] + mix * echoRight;
        }
    }

    return loudest;
}
