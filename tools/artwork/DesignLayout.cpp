#include "DesignLayout.h"

namespace artwork::layout
{
std::vector<KnobSpot> oscillatorKnobs()
{
    constexpr float levelDefaults[] { 0.041f, 0.305f, 0.298f };
    constexpr float panDefaults[] { 0.247f, -0.393f, 0.0f };
    constexpr float pitchDefaults[] { 12.0f, 7.0f, 0.0f };
    static const char* levelIds[] { "o1level", "o2level", "o3level" };
    static const char* detuneIds[] { "o1detune", "o2detune", "o3detune" };
    static const char* panIds[] { "o1pan", "o2pan", "o3pan" };

    std::vector<KnobSpot> spots;

    for (int band = 0; band < 3; ++band)
    {
        const int dy = 305 * band;
        spots.push_back ({ levelIds[band], { 570, 125 + dy, 170, 175 }, "VOLUME", false, nullptr, nullptr, 0.0f, 1.0f, levelDefaults[band] });
        spots.push_back ({ detuneIds[band], { 799, 125 + dy, 170, 175 }, "PITCH", true, "-12", "+12", -12.0f, 12.0f, pitchDefaults[band] });
        spots.push_back ({ panIds[band], { 1030, 176 + dy, 110, 120 }, "PAN", true, nullptr, nullptr, -1.0f, 1.0f, panDefaults[band] });
    }

    return spots;
}

static std::vector<KnobSpot> envelopeKnobs (bool pitch)
{
    static const char* captions[] { "DELAY", "ATTACK", "HOLD", "DECAY", "SUSTAIN", "RELEASE" };
    static const char* ampIds[] { "ampdelay", "ampattack", "amphold", "ampdecay", "ampsustain", "amprelease" };
    static const char* pitchIds[] { "pitchdelay", "pitchattack", "pitchhold", "pitchdecay", "pitchsustain", "pitchrelease" };
    constexpr float maxima[] { 0.3f, 0.5f, 1.5f, 2.0f, 2.0f, 1.5f };
    constexpr float ampDefaults[] { 0.0f, 0.0f, 0.17f, 0.0f, 0.589f, 0.85f };
    constexpr float pitchDefaults[] { 0.0f, 0.055f, 0.497f, 0.475f, 0.205f, 0.147f };
    static const char* ampTensionIds[] { "amptensionA", "amptensionD", "amptensionR" };
    static const char* pitchTensionIds[] { "pitchtensionA", "pitchtensionD", "pitchtensionR" };
    constexpr float pitchTensionDefaults[] { 0.9f, 0.0f, 0.4f };

    std::vector<KnobSpot> spots;

    for (int i = 0; i < 6; ++i)
        spots.push_back ({ pitch ? pitchIds[i] : ampIds[i], { 135 + 200 * i, 393, 150, 170 }, captions[i], false, nullptr, nullptr,
                           0.0f, maxima[i], pitch ? pitchDefaults[i] : ampDefaults[i] });

    for (int i = 0; i < 3; ++i)
        spots.push_back ({ pitch ? pitchTensionIds[i] : ampTensionIds[i], { 340 + 200 * i, 684, 140, 145 }, "TENSION", true, nullptr, nullptr,
                           -0.9f, 0.9f, pitch ? pitchTensionDefaults[i] : 0.0f });

    if (pitch)
        spots.push_back ({ "pitchdepth", { 1010, 654, 185, 200 }, "AMOUNT", true, "-24", "+24", -24.0f, 24.0f, 12.0f });

    return spots;
}

std::vector<KnobSpot> volumeEnvelopeKnobs() { return envelopeKnobs (false); }
std::vector<KnobSpot> pitchEnvelopeKnobs() { return envelopeKnobs (true); }

std::vector<KnobSpot> effectsKnobs()
{
    return {
        { "drive", { 195, 138, 120, 120 }, "GAIN", false, nullptr, nullptr, 0.0f, 1.0f, 1.0f },
        { "cab", { 435, 138, 120, 120 }, "CAB AMT.", false, nullptr, nullptr, 0.0f, 1.0f, 1.0f },
        { "distwet", { 1070, 138, 120, 120 }, "WET", false, nullptr, nullptr, 0.0f, 1.0f, 1.0f },
        { "delaytime", { 195, 378, 120, 120 }, "TIME", false, nullptr, nullptr, 0.02f, 0.8f, 0.436f },
        { "feedback", { 435, 378, 120, 120 }, "DECAY", false, nullptr, nullptr, 0.0f, 0.85f, 0.6f },
        { "cutoff", { 752, 378, 120, 120 }, "CUTOFF", false, nullptr, nullptr, 0.0f, 1.0f, 0.758f },
        { "delay", { 1070, 378, 120, 120 }, "WET", false, nullptr, nullptr, 0.0f, 1.0f, 0.734f },
        { "revsize", { 195, 623, 120, 120 }, "SIZE", false, nullptr, nullptr, 0.0f, 1.0f, 0.8f },
        { "revtime", { 435, 623, 120, 120 }, "TIME", false, nullptr, nullptr, 0.05f, 5.0f, 4.4f },
        { "revwet", { 1070, 619, 120, 120 }, "WET", false, nullptr, nullptr, 0.0f, 1.0f, 1.0f },
        { "hpf", { 195, 848, 120, 120 }, "HPF", false, nullptr, nullptr, 300.0f, 4000.0f, 748.228f },
        { "lpf", { 435, 848, 120, 120 }, "LPF", false, nullptr, nullptr, 20.0f, 1000.0f, 614.72f },
        { "filterwet", { 1070, 848, 120, 120 }, "WET", false, nullptr, nullptr, 0.0f, 1.0f, 1.0f },
    };
}

juce::Rectangle<int> waveformButton (int oscillator, int waveform)
{
    return { 119 + 140 * waveform, 190 + 305 * oscillator, 110, 105 };
}

juce::Rectangle<int> effectSwitch (int band)
{
    constexpr int ys[] { 85, 330, 570, 810 };
    return { 420, ys[band], 85, 40 };
}

juce::Rectangle<int> toWindow (juce::Rectangle<int> d)
{
    return { windowWidth * d.getX() / pageWidth, windowHeight * d.getY() / pageHeight,
             windowWidth * d.getWidth() / pageWidth, windowHeight * d.getHeight() / pageHeight };
}

juce::Point<float> drawnKnobCentre (juce::Rectangle<int> design)
{
    const auto w = toWindow (design).toFloat();
    const auto cx = w.getX() + 4.0f + juce::jmax (0.0f, w.getWidth() - 8.0f) * 0.5f;
    const auto cy = w.getY() + 4.0f + juce::jmax (0.0f, w.getHeight() - 8.0f) * 0.5f;
    return { cx * designPerWindowPixel, cy * designPerWindowPixel };
}

int drawnKnobSize (juce::Rectangle<int> design, const juce::String& name)
{
    const auto w = toWindow (design);
    const auto m = juce::jmin (w.getWidth(), w.getHeight());
    const int base = m >= 180 ? 126 : m >= 165 ? 122 : m >= 145 ? 138 : m >= 135 ? 88 : m >= 120 ? 78 : 56;

    int adjustment = 0;

    if (name.endsWith ("level") || name.endsWith ("detune"))
        adjustment = 24;
    else if (name.endsWith ("pan"))
        adjustment = 13;
    else if ((name.startsWith ("amp") || name.startsWith ("pitch")) && ! name.contains ("tension") && name != "pitchdepth")
        adjustment = 39;
    else if (name.contains ("tension"))
        adjustment = 4;
    else if (name != "pitchdepth")
        adjustment = 16;

    return base + adjustment;
}

static juce::Rectangle<float> toDesign (juce::Rectangle<float> window)
{
    return { window.getX() * designPerWindowPixel, window.getY() * designPerWindowPixel,
             window.getWidth() * designPerWindowPixel, window.getHeight() * designPerWindowPixel };
}

juce::Rectangle<float> litGlowArea (juce::Rectangle<int> design)
{
    const auto w = toWindow (design).toFloat();
    const auto gw = juce::jmax (0.0f, w.getWidth() - 10.0f), gh = juce::jmax (0.0f, w.getHeight() - 10.0f);
    return toDesign ({ w.getX() + 5.0f, w.getY() + 5.0f, gw, gh });
}

juce::Rectangle<float> litCoreArea (juce::Rectangle<int> design)
{
    const auto w = toWindow (design).toFloat();
    const auto gw = juce::jmax (0.0f, w.getWidth() - 10.0f), gh = juce::jmax (0.0f, w.getHeight() - 10.0f);
    return toDesign ({ w.getX() + 5.0f + 0.27f * gw, w.getY() + 5.0f + 0.38f * gh,
                       juce::jmax (0.0f, gw - 0.54f * gw), juce::jmax (0.0f, gh - 0.76f * gh) });
}
} // namespace artwork::layout
