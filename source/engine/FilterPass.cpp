/*
 * Runs each side's high-pass then low-pass sample by sample and mixes the result with the dry
 * sample by the wet amount.
 */
#include "FilterPass.h"

namespace
{
    inline float filterAndBlend (float x, float wet, EffectFilter& highPass, EffectFilter& lowPass) noexcept
    {
        const float y = lowPass.processSample (0, highPass.processSample (0, x));
        // Wet 0 returns x and wet 1 returns the filtered y; the filters still advance at wet 0.
        return (y - x) * wet + x;
    }
}

void applyFilterPass (float* left, float* right, int numSamples, float wet, FilterPassFilters& filters) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        if (left != nullptr)
            left[i] = filterAndBlend (left[i], wet, filters.highPassLeft, filters.lowPassLeft);

        if (right != nullptr)
            right[i] = filterAndBlend (right[i], wet, filters.highPassRight, filters.lowPassRight);
    }
}
