#include "DistortionCabinet.h"

#include "Tanh.h"

DistortionShape DistortionShape::fromSettings (const EffectSettings& settings) noexcept
{
    DistortionShape shape;
    shape.driveFactor = 8.0f * settings.drive + 1.0f;
    shape.inverseTanhDrive = 1.0f / tanhSingle (shape.driveFactor);
    shape.wet = settings.distortionWet;
    shape.cabinetAmount = settings.cabinet;
    shape.lowBandFactor = 6.0f * settings.cabinet + 1.0f;
    shape.highBandFactor = 5.0f * settings.cabinet + 1.0f;
    return shape;
}

float distortSample (float x, const DistortionShape& shape) noexcept
{
    return x + (tanhSingle (shape.driveFactor * x) * shape.inverseTanhDrive - x) * shape.wet;
}

float cabinetBlend (float distorted, float low, float band, float high, const DistortionShape& shape) noexcept
{
    const float voiced = 0.58f * tanhSingle (shape.lowBandFactor * low)
                       + 1.38f * band
                       + 0.17f * tanhSingle (shape.highBandFactor * high);
    return distorted + (voiced - distorted) * shape.cabinetAmount;
}

StereoSample processDistortionCabinet (StereoSample in, const DistortionShape& shape, CabinetFilters& filters) noexcept
{
    const float dl = distortSample (in.left, shape);
    const float dr = distortSample (in.right, shape);

    // The three filters of a side all hear the same distorted signal.
    const float lowL = filters.lowLeft.processSample (0, dl);
    const float lowR = filters.lowRight.processSample (0, dr);
    const float highL = filters.highLeft.processSample (0, dl);
    const float highR = filters.highRight.processSample (0, dr);
    const float bandL = filters.bandLeft.processSample (0, dl);
    const float bandR = filters.bandRight.processSample (0, dr);

    return { cabinetBlend (dl, lowL, bandL, highL, shape),
             cabinetBlend (dr, lowR, bandR, highR, shape) };
}
