#pragma once

#include "EffectSettings.h"
#include "EffectTypes.h"

// The block-constant values of the distortion and cabinet stage.
struct DistortionShape
{
    float driveFactor = 1.0f;         // 8 * drive + 1, 1 .. 9
    float inverseTanhDrive = 1.0f;    // 1 / tanh(driveFactor): full scale stays full scale
    float wet = 0.0f;
    float cabinetAmount = 0.0f;
    float lowBandFactor = 1.0f;       // 6 * cab + 1, how hard the low band is squashed
    float highBandFactor = 1.0f;      // 5 * cab + 1, how hard the high band is squashed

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

// Distortion then cabinet on one stereo sample; steps all six filters.
StereoSample processDistortionCabinet (StereoSample in, const DistortionShape& shape, CabinetFilters& filters) noexcept;
