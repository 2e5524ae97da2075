#pragma once

#include "EffectTypes.h"

// The filter pass: a high-pass then a low-pass on each side.
struct FilterPassFilters
{
    EffectFilter& highPassLeft;
    EffectFilter& lowPassLeft;
    EffectFilter& highPassRight;
    EffectFilter& lowPassRight;
};

// Filters a block in place, blending the filtered signal with the dry one by
// `wet`. A null channel pointer is skipped and its filters stand still.
void applyFilterPass (float* left, float* right, int numSamples, float wet, FilterPassFilters& filters) noexcept;
