#pragma once

#include "EffectSettings.h"
#include "EffectTypes.h"
#include "Stretch.h"

#include <array>

// The block-constant values of the distortion and cabinet stage.
struct DistortionShape
{
    float driveFactor = 1.0f;       // 8 * drive + 1, 1 .. 9
    float inverseTanhDrive = 1.0f;  // 1 / tanh(driveFactor): full scale stays full scale
    float wet = 0.0f;
    float cabinetAmount = 0.0f;
    float lowBandFactor = 1.0f;   // 6 * cab + 1, how hard the low band is squashed
    float highBandFactor = 1.0f;  // 5 * cab + 1, how hard the high band is squashed

    static DistortionShape fromSettings (const EffectSettings& settings) noexcept;
};

// Soft clipping of one sample, blended with the dry sample by the wet amount.
float distortSample (float x, const DistortionShape& shape) noexcept;

// Blends the distorted sample with the cabinet's voicing of it: a squashed
// low band, a band-pass around the speaker's presence and a squashed top.
float cabinetBlend (float distorted, float low, float band, float high, const DistortionShape& shape) noexcept;

// The six cabinet filters: low-pass 175 Hz, high-pass 1850 Hz, band-pass 780 Hz.
struct CabinetFilters
{
    EffectFilter& lowLeft;
    EffectFilter& lowRight;
    EffectFilter& highLeft;
    EffectFilter& highRight;
    EffectFilter& bandLeft;
    EffectFilter& bandRight;
};

// Where the stage keeps the distorted signal and the filters' outputs of a
// stretch between its passes.
struct CabinetScratch
{
    std::array<float, maxStretchLength> distortedLeft {}, distortedRight {};
    std::array<float, maxStretchLength> lowLeft {}, lowRight {}, highLeft {}, highRight {}, bandLeft {}, bandRight {};
};

// Distortion then cabinet over a stretch of up to maxStretchLength samples
// of both sides, in place; steps each of the six filters once a sample. The
// hyperbolic tangents are worked out four at a time (VectorTanh.h); every
// other step is the same arithmetic as sample by sample, and a filter's
// samples go through it in their order, so the stage differs from a
// sample-by-sample one only by the tangents' last place.
void processDistortionCabinet (float* left, float* right, int numSamples, const DistortionShape& shape,
                               CabinetFilters& filters, CabinetScratch& scratch) noexcept;
