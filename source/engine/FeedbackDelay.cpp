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

void processFeedbackDelay (float* left, float* right, int numSamples, float feedback, float mix, bool mixOn,
                           FeedbackDelayPath& path) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        // Both lines are read before either is written.
        const float echoLeft = path.toneLeft.processSample (0, path.lineLeft.popSample (0));
        const float echoRight = path.toneRight.processSample (0, path.lineRight.popSample (0));

        path.lineLeft.pushSample (0, echoLeft * feedback + left[i]);
        path.lineRight.pushSample (0, echoRight * feedback + right[i]);

        if (mixOn)
        {
            left[i] = left[i] + mix * echoLeft;
            right[i] = right[i] + mix * echoRight;
        }
    }
}
