// Opening the editor: what the user waits for between clicking the plug-in's
// window open and seeing it.

#include "editor/KnobPicture.h"
#include "editor/ZyrvaneAudioProcessorEditor.h"
#include "engine/ZyrvaneAudioProcessor.h"

#include <ZyrvaneArtwork.h>

#include <benchmark/benchmark.h>

namespace
{
    // The framework's GUI side, started once for the whole run.
    struct JuceGui
    {
        juce::ScopedJuceInitialiser_GUI initialiser;
    };

    void ensureJuceGui()
    {
        static JuceGui gui;
    }
}

// Construction (picture decoding and knob preparation included), the first
// layout pass and the first paint of the whole window into an image.
static void BM_OpenEditor (benchmark::State& state)
{
    ensureJuceGui();
    ZyrvaneAudioProcessor processor;

    for (auto _ : state)
    {
        auto editor = std::make_unique<ZyrvaneAudioProcessorEditor> (processor);
        auto snapshot = editor->createComponentSnapshot (editor->getLocalBounds());
        benchmark::DoNotOptimize (snapshot.getPixelData());
        editor.reset();
    }
}
BENCHMARK (BM_OpenEditor)->Unit (benchmark::kMillisecond);

// The parts of opening, to see where the time goes.
static void BM_DecodeKnobPicture (benchmark::State& state)
{
    ensureJuceGui();

    for (auto _ : state)
    {
        auto image = juce::ImageFileFormat::loadFrom (ZyrvaneArtwork::knob_png, (size_t) ZyrvaneArtwork::knob_pngSize);
        benchmark::DoNotOptimize (image.getPixelData());
    }
}
BENCHMARK (BM_DecodeKnobPicture)->Unit (benchmark::kMillisecond);

static void BM_PrepareKnobPicture (benchmark::State& state)
{
    ensureJuceGui();
    const auto decoded = juce::ImageFileFormat::loadFrom (ZyrvaneArtwork::knob_png, (size_t) ZyrvaneArtwork::knob_pngSize);

    for (auto _ : state)
    {
        auto prepared = KnobPicture::prepare (decoded);
        benchmark::DoNotOptimize (prepared.getPixelData());
    }
}
BENCHMARK (BM_PrepareKnobPicture)->Unit (benchmark::kMillisecond);

// The same preparation one framework pixel call at a time, for comparison.
static void BM_PrepareKnobPicturePixelByPixel (benchmark::State& state)
{
    ensureJuceGui();
    const auto decoded = juce::ImageFileFormat::loadFrom (ZyrvaneArtwork::knob_png, (size_t) ZyrvaneArtwork::knob_pngSize);

    for (auto _ : state)
    {
        const auto crop = decoded.getClippedImage ({ 25, 25, decoded.getWidth() - 50, decoded.getHeight() - 50 });
        juce::Image result (juce::Image::ARGB, crop.getWidth(), crop.getHeight(), true);
        const float cx = (float) crop.getWidth() * 0.5f, cy = (float) crop.getHeight() * 0.5f;
        const float r = (float) crop.getWidth() * 0.495f;

        for (int y = 0; y < crop.getHeight(); ++y)
        {
            for (int x = 0; x < crop.getWidth(); ++x)
            {
                auto c = crop.getPixelAt (x, y);
                const bool outside = std::hypot (cx - (float) x, cy - (float) y) > r;
                const bool white = c.getRed() >= 245 && c.getGreen() >= 245 && c.getBlue() >= 245;
                result.setPixelAt (x, y, outside || white ? c.withAlpha ((juce::uint8) 0) : c.withMultipliedBrightness (0.84f));
            }
        }

        benchmark::DoNotOptimize (result.getPixelData());
    }
}
BENCHMARK (BM_PrepareKnobPicturePixelByPixel)->Unit (benchmark::kMillisecond);

static void BM_PaintOpenEditor (benchmark::State& state)
{
    ensureJuceGui();
    ZyrvaneAudioProcessor processor;
    ZyrvaneAudioProcessorEditor editor (processor);

    for (auto _ : state)
    {
        auto snapshot = editor.createComponentSnapshot (editor.getLocalBounds());
        benchmark::DoNotOptimize (snapshot.getPixelData());
    }
}
BENCHMARK (BM_PaintOpenEditor)->Unit (benchmark::kMillisecond);

BENCHMARK_MAIN();
