// Opening the editor: what the user waits for between clicking the plug-in's
// window open and seeing it.

#include "editor/KnobPicture.h"
#include "editor/ZyrvaneAudioProcessorEditor.h"
#include "engine/ZyrvaneAudioProcessor.h"

#include <ZyrvaneArtwork.h>

#include <benchmark/benchmark.h>

namespace
{
    // Decodes the knob PNG compiled into the module on every call, so each caller pays a full
    // decode. The preparation benchmarks call it once, before their timed loop.
    juce::Image decodedKnobPicture()
    {
        return juce::ImageFileFormat::loadFrom (ZyrvaneArtwork::knob_png, (size_t) ZyrvaneArtwork::knob_pngSize);
    }

    // A stand-in for a photographed knob: every pixel a different colour.
    juce::Image noisyKnobPicture()
    {
        // A fixed seed makes the noisy picture the same on every run, so timings for argument 1
        // stay comparable between runs.
        juce::Random random (42);
        juce::Image image (juce::Image::ARGB, 800, 800, false);

        // OR-ing in 0xff000000 sets the alpha byte to full while the random number supplies the
        // colour bits, so every pixel is opaque.
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 800; ++x)
                image.setPixelAt (x, y, juce::Colour ((juce::uint32) random.nextInt() | 0xff000000u));

        return image;
    }
}

// Construction (picture decoding and knob preparation included), the first
// layout pass and the first paint of the whole window into an image.
static void BM_OpenEditor (benchmark::State& state)
{
    // The processor is built once, outside the loop. Only the editor is built and destroyed in
    // each iteration, so the processor's construction is not timed.
    ZyrvaneAudioProcessor processor;

    for (auto _ : state)
    {
        auto editor = std::make_unique<ZyrvaneAudioProcessorEditor> (processor);
        // Snapshotting the editor's whole local bounds paints the editor and all its children into
        // an image, which stands for the window's first paint.
        auto snapshot = editor->createComponentSnapshot (editor->getLocalBounds());
        benchmark::DoNotOptimize (snapshot.getPixelData());
        // Resetting inside the loop adds the editor's destruction to each timed iteration.
        editor.reset();
    }
}
BENCHMARK (BM_OpenEditor)->Unit (benchmark::kMillisecond);

// The parts of opening, to see where the time goes.
static void BM_DecodeKnobPicture (benchmark::State& state)
{
    for (auto _ : state)
    {
        auto image = decodedKnobPicture();
        benchmark::DoNotOptimize (image.getPixelData());
    }
}
BENCHMARK (BM_DecodeKnobPicture)->Unit (benchmark::kMillisecond);

static void BM_PrepareKnobPicture (benchmark::State& state)
{
    // Argument 0 picks the decoded embedded picture and 1 the 800×800 noisy one. Either is built
    // before the loop, so only KnobPicture::prepare is timed.
    const auto decoded = state.range (0) == 0 ? decodedKnobPicture() : noisyKnobPicture();

    for (auto _ : state)
    {
        auto prepared = KnobPicture::prepare (decoded);
        benchmark::DoNotOptimize (prepared.getPixelData());
    }
}
// Argument 0: the embedded knob picture; 1: a picture of all different colours.
BENCHMARK (BM_PrepareKnobPicture)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

// The same preparation one framework pixel call at a time, for comparison.
static void BM_PrepareKnobPicturePixelByPixel (benchmark::State& state)
{
    const auto decoded = state.range (0) == 0 ? decodedKnobPicture() : noisyKnobPicture();

    for (auto _ : state)
    {
        // Crops 25 pixels off every edge: an 800×800 picture becomes 750×750, starting at (25,
        // 25).
        const auto crop = decoded.getClippedImage ({ 25, 25, decoded.getWidth() - 50, decoded.getHeight() - 50 });
        juce::Image result (juce::Image::ARGB, crop.getWidth(), crop.getHeight(), true);
        // The circle is centred on the crop. Its radius is 0.495 of the crop width: for 750 wide,
        // centre (375, 375) and radius 371.25.
        const float cx = (float) crop.getWidth() * 0.5f, cy = (float) crop.getHeight() * 0.5f;
        const float r = (float) crop.getWidth() * 0.495f;

        for (int y = 0; y < crop.getHeight(); ++y)
        {
            for (int x = 0; x < crop.getWidth(); ++x)
            {
                auto c = crop.getPixelAt (x, y);
                const bool outside = std::hypot (cx - (float) x, cy - (float) y) > r;
                // A pixel counts as white only when all three channels are 245 or above.
                const bool white = c.getRed() >= 245 && c.getGreen() >= 245 && c.getBlue() >= 245;
                // Pixels outside the circle or white keep their colour with zero alpha. All others
                // are darkened to 0.84 of their brightness.
                result.setPixelAt (x, y, outside || white ? c.withAlpha ((juce::uint8) 0) : c.withMultipliedBrightness (0.84f));
            }
        }

        benchmark::DoNotOptimize (result.getPixelData());
    }
}
BENCHMARK (BM_PrepareKnobPicturePixelByPixel)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond);

static void BM_DecodePagePictures (benchmark::State& state)
{
    for (auto _ : state)
    {
        // Each iteration decodes all four page pictures one after another, so the reported time
        // covers the four decodes together.
        for (const auto& [data, size] : { std::pair { ZyrvaneArtwork::oscillator_page_png, ZyrvaneArtwork::oscillator_page_pngSize },
                                          std::pair { ZyrvaneArtwork::volume_envelope_page_png, ZyrvaneArtwork::volume_envelope_page_pngSize },
                                          std::pair { ZyrvaneArtwork::pitch_envelope_page_png, ZyrvaneArtwork::pitch_envelope_page_pngSize },
                                          std::pair { ZyrvaneArtwork::effects_page_png, ZyrvaneArtwork::effects_page_pngSize } })
        {
            auto image = juce::ImageFileFormat::loadFrom (data, (size_t) size);
            benchmark::DoNotOptimize (image.getPixelData());
        }
    }
}
BENCHMARK (BM_DecodePagePictures)->Unit (benchmark::kMillisecond);

static void BM_PaintOpenEditor (benchmark::State& state)
{
    ZyrvaneAudioProcessor processor;
    // The editor is built before the loop, so each iteration times only painting the already built
    // window.
    ZyrvaneAudioProcessorEditor editor (processor);

    for (auto _ : state)
    {
        auto snapshot = editor.createComponentSnapshot (editor.getLocalBounds());
        benchmark::DoNotOptimize (snapshot.getPixelData());
    }
}
BENCHMARK (BM_PaintOpenEditor)->Unit (benchmark::kMillisecond);
