/*
 * Implements the distortion and cabinet stage: a soft clipper blended with the dry signal, then
 * three filters per side whose outputs are squashed and mixed into a cabinet voicing. fromSettings
 * turns a block's effect settings into a DistortionShape once. processDistortionCabinet then makes
 * three passes over a stretch: it distorts each side into scratch, steps the six filters, and
 * blends the result back into the caller's buffers. The scalar functions distortSample and
 * cabinetBlend also finish the four-wide loops, so both paths use the same formula.
 */
#include "DistortionCabinet.h"

#include "Tanh.h"
#include "VectorTanh.h"

#include <algorithm>

DistortionShape DistortionShape::fromSettings (const EffectSettings& settings) noexcept
{
    DistortionShape shape;
    // With drive 0.5 the factor is 5 and tanh(5) is about 0.9999, so inverseTanhDrive is just
    // above 1.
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
    // Scaling by inverseTanhDrive makes an input of 1 come out at about 1 at any drive. Wet 0
    // returns x unchanged; wet 1 returns the shaped value alone.
    return x + (tanhApprox (shape.driveFactor * x) * shape.inverseTanhDrive - x) * shape.wet;
}

float cabinetBlend (float distorted, float low, float band, float high, const DistortionShape& shape) noexcept
{
    const float voiced = 0.58f * tanhApprox (shape.lowBandFactor * low)
                       + 1.38f * band
                       + 0.17f * tanhApprox (shape.highBandFactor * high);
    // A cabinetAmount of 0 returns the distorted sample unchanged and 1 returns the voiced mix
    // alone; only the low and high parts are squashed, the band part is not.
    return distorted + (voiced - distorted) * shape.cabinetAmount;
}

namespace
{
    // distortSample over a run, four at a time where it can.
    void distort (const float* in, float* out, int count, const DistortionShape& shape) noexcept
    {
        // Both loops share i. The vector loop stops at the largest multiple of 4 not above count,
        // and the scalar loop finishes the rest: a count of 10 gives two vector steps, then
        // samples 8 and 9 one at a time.
        int i = 0;

#if ZYRVANE_HAS_SSE2
        const __m128 drive = _mm_set1_ps (shape.driveFactor);
        const __m128 inverseTanhDrive = _mm_set1_ps (shape.inverseTanhDrive);
        const __m128 wet = _mm_set1_ps (shape.wet);

        // The test i + 4 <= count stops the loop before a load could read past the end of the run.
        for (; i + 4 <= count; i += 4)
        {
            const __m128 x = _mm_loadu_ps (in + i);
            const __m128 shaped = _mm_mul_ps (tanhApprox (_mm_mul_ps (drive, x)), inverseTanhDrive);
            _mm_storeu_ps (out + i, _mm_add_ps (x, _mm_mul_ps (_mm_sub_ps (shaped, x), wet)));
        }
#endif

        for (; i < count; ++i)
            out[i] = distortSample (in[i], shape);
    }

    // cabinetBlend over a run, four at a time where it can.
    void blend (const float* distorted, const float* low, const float* band, const float* high,
                float* out, int count, const DistortionShape& shape) noexcept
    {
        int i = 0;

#if ZYRVANE_HAS_SSE2
        const __m128 lowFactor = _mm_set1_ps (shape.lowBandFactor);
        const __m128 highFactor = _mm_set1_ps (shape.highBandFactor);
        const __m128 amount = _mm_set1_ps (shape.cabinetAmount);

        for (; i + 4 <= count; i += 4)
        {
            const __m128 d = _mm_loadu_ps (distorted + i);
            // The weights 0.58, 1.38 and 0.17 and the squashed low and high parts match
            // cabinetBlend, so vector samples and tail samples get the same arithmetic.
            const __m128 lowPart = _mm_mul_ps (_mm_set1_ps (0.58f), tanhApprox (_mm_mul_ps (lowFactor, _mm_loadu_ps (low + i))));
            const __m128 bandPart = _mm_mul_ps (_mm_set1_ps (1.38f), _mm_loadu_ps (band + i));
            const __m128 highPart = _mm_mul_ps (_mm_set1_ps (0.17f), tanhApprox (_mm_mul_ps (highFactor, _mm_loadu_ps (high + i))));
            const __m128 voiced = _mm_add_ps (_mm_add_ps (lowPart, bandPart), highPart);
            _mm_storeu_ps (out + i, _mm_add_ps (d, _mm_mul_ps (_mm_sub_ps (voiced, d), amount)));
        }
#endif

        for (; i < count; ++i)
            out[i] = cabinetBlend (distorted[i], low[i], band[i], high[i], shape);
    }
}

void processDistortionCabinet (float* left, float* right, int numSamples, const DistortionShape& shape,
                               CabinetFilters& filters, CabinetScratch& scratch) noexcept
{
    // Clamping to 0..maxStretchLength keeps every scratch write inside its array. A negative count
    // processes nothing; a longer stretch is processed only up to maxStretchLength samples.
    const int n = std::clamp (numSamples, 0, maxStretchLength);
    auto& s = scratch;

    // The distorted copies stay in scratch because the filters and the final blend both read them;
    // left and right are overwritten only in the last pass.
    distort (left, s.distortedLeft.data(), n, shape);
    distort (right, s.distortedRight.data(), n, shape);

    // The three filters of a side all hear the same distorted signal. Each
    // filter's samples go through it in order; the six are independent, so
    // stepping them side by side lets their work overlap.
    for (int i = 0; i < n; ++i)
    {
        const auto k = (size_t) i;
        s.lowLeft[k] = filters.lowLeft.processSample (0, s.distortedLeft[k]);
        s.lowRight[k] = filters.lowRight.processSample (0, s.distortedRight[k]);
        s.highLeft[k] = filters.highLeft.processSample (0, s.distortedLeft[k]);
        s.highRight[k] = filters.highRight.processSample (0, s.distortedRight[k]);
        s.bandLeft[k] = filters.bandLeft.processSample (0, s.distortedLeft[k]);
        s.bandRight[k] = filters.bandRight.processSample (0, s.distortedRight[k]);
    }

    // The blend writes straight into left and right, which is what makes the stage work in place.
    blend (s.distortedLeft.data(), s.lowLeft.data(), s.bandLeft.data(), s.highLeft.data(), left, n, shape);
    blend (s.distortedRight.data(), s.lowRight.data(), s.bandRight.data(), s.highRight.data(), right, n, shape);
}
