/*
 * Each page is drawn on a fresh canvas of the layout's page size, with a PanelPainter seeded for
 * that page. Elements are painted back to front: panel and frame, screws, dividers, then controls,
 * legends and logos. finish() then darkens towards the corners and converts the canvas to an RGB
 * image. The order matters because later steps paint over and darken what is already there. Both
 * envelope pages use drawEnvelopePage and the same seed 202, so they differ only in which button
 * is lit, which knobs are drawn, and whether the logo appears.
 */
#include "Pages.h"

#include "DesignLayout.h"
#include "PanelPainter.h"

namespace artwork::pages
{
    namespace
    {
        // The same logo width is used on every page that shows the logo.
        constexpr int logoWidth = 154;

        Canvas makeCanvas() { return Canvas (layout::pageWidth, layout::pageHeight); }

        // The gentle fall-off of light towards the corners that a photograph shows.
        juce::Image finish (Canvas& canvas)
        {
            // The bright centre sits a little left of and above the middle. On a page 1448 by
            // 1086, the factor is 1.04 at the centre, about 0.957 at the top-left pixel (dx −0.6,
            // dy −0.4) and about 0.896 at the bottom-right.
            const auto cx = 0.45f * static_cast<float> (canvas.getWidth()), cy = 0.40f * static_cast<float> (canvas.getHeight());
            const auto reach = 0.75f * static_cast<float> (canvas.getWidth());

            for (int y = 0; y < canvas.getHeight(); ++y)
                for (int x = 0; x < canvas.getWidth(); ++x)
                {
                    const auto dx = (static_cast<float> (x) - cx) / reach, dy = (static_cast<float> (y) - cy) / reach;
                    canvas.at (x, y) = canvas.at (x, y) * (1.04f - 0.16f * (dx * dx + dy * dy));
                }

            return canvas.toImage (juce::Image::RGB);
        }

        // pitch chooses which view button is lit and which knob set is drawn. The logo is left off
        // the pitch page.
        void drawEnvelopePage (PanelPainter& painter, const Typefaces& fonts, bool pitch)
        {
            painter.drawPanelAndFrame (FrameStyle::darkMetal);
            painter.drawScrews();

            // Two dividers split the page into three bands, each running from x 90 to 1358.
            painter.drawDivider (362.0f, 90.0f, 1358.0f);
            painter.drawDivider (640.0f, 90.0f, 1358.0f);

            painter.drawTextButton (layout::volumeViewButton, "VOLUME ENV", ! pitch, 28.0f);
            painter.drawTextButton (layout::pitchViewButton, "PITCH ENV", pitch, 28.0f);
            painter.drawBackButton (layout::envelopeBackButton, 46.0f);

            painter.drawLegend ("ON/OFF", fonts.legendFont (20.0f, 0.1f), { 713.0f, 282.0f }, Justify::centre, PanelPainter::paintColour);
            painter.drawLampHousing ({ 713.0f, 321.0f });

            // Each knob spot places its own shadow, washer, scale dots and caption, so the
            // layout's list fully decides which knobs appear.
            for (const auto& spot : pitch ? layout::pitchEnvelopeKnobs() : layout::volumeEnvelopeKnobs())
                painter.drawKnobScale (spot);

            if (! pitch)
                painter.drawLogo ({ 1033, 790, logoWidth, 74 });
        }
    }  // namespace

    juce::Image drawOscillatorPage (const Typefaces& fonts)
    {
        auto canvas = makeCanvas();
        // Each page passes a different seed, which offsets every noise lookup the painter makes,
        // so panel and frame textures differ between pages.
        PanelPainter painter (canvas, fonts, 101u);

        painter.drawPanelAndFrame (FrameStyle::wood);
        painter.drawScrews();
        painter.drawDivider (387.0f, 80.0f, 1368.0f);
        painter.drawDivider (690.0f, 80.0f, 1368.0f);

        // Indexed by band, these heights put each title between the dividers at 387 and 690.
        const float titleY[] { 157.0f, 462.0f, 763.0f };
        const char* titles[] { "OSCILLATOR 01", "OSCILLATOR 02", "OSCILLATOR 03" };

        for (int band = 0; band < 3; ++band)
        {
            painter.drawTitle (titles[band], { 121.0f, titleY[band] });

            // w is cast straight to Waveform, so values 0, 1 and 2 choose the three symbols. Only
            // the middle button of the middle band gets the warm face.
            for (int w = 0; w < 3; ++w)
                painter.drawWaveformButton (layout::waveformButton (band, w), static_cast<Waveform> (w), band == 1 && w == 1);
        }

        // The two lamps sit at the same heights as the second and third titles.
        painter.drawIndicatorLamp ({ 97.0f, 462.0f }, 7.0f, Rgb { 1.0f, 0.16f, 0.10f });
        painter.drawIndicatorLamp ({ 96.0f, 763.0f }, 7.0f, Rgb { 1.0f, 0.16f, 0.10f });

        for (const auto& spot : layout::oscillatorKnobs())
            painter.drawKnobScale (spot);

        painter.drawTextButton (layout::envelopeButton, "ENVELOPE", false, 24.0f);
        painter.drawTextButton (layout::effectsButton, "FX", false, 24.0f);

        painter.drawLogo ({ 1186, 524, logoWidth, 70 });
        painter.drawLogo ({ 1186, 828, logoWidth, 70 });

        return finish (canvas);
    }

    juce::Image drawVolumeEnvelopePage (const Typefaces& fonts)
    {
        auto canvas = makeCanvas();
        PanelPainter painter (canvas, fonts, 202u);
        drawEnvelopePage (painter, fonts, false);
        return finish (canvas);
    }

    juce::Image drawPitchEnvelopePage (const Typefaces& fonts)
    {
        auto canvas = makeCanvas();
        PanelPainter painter (canvas, fonts, 202u);
        drawEnvelopePage (painter, fonts, true);
        return finish (canvas);
    }

    juce::Image drawEffectsPage (const Typefaces& fonts)
    {
        auto canvas = makeCanvas();
        PanelPainter painter (canvas, fonts, 303u);

        painter.drawPanelAndFrame (FrameStyle::darkMetal);
        painter.drawScrews();

        // Three dividers separate the four effect bands.
        for (auto y : { 307.0f, 549.0f, 784.0f })
            painter.drawDivider (y, 80.0f, 1368.0f);

        const char* titles[] { "DISTORTION", "DELAY", "REVERB", "FILTER" };

        for (int band = 0; band < 4; ++band)
        {
            // The switch rectangle positions its band: the title sits on the switch's centre line,
            // and the ON/OFF legend starts 26 pixels to the right of the switch.
            const auto sw = layout::effectSwitch (band);
            painter.drawTitle (titles[band], { 116.0f, static_cast<float> (sw.getCentreY()) });
            painter.drawSlideSwitch (sw);
            painter.drawLegend ("ON/OFF", fonts.legendFont (18.0f, 0.1f), { static_cast<float> (sw.getRight()) + 26.0f, static_cast<float> (sw.getCentreY()) },
                                Justify::left, PanelPainter::paintColour);
        }

        for (const auto& spot : layout::effectsKnobs())
            painter.drawKnobScale (spot);

        // The back button is drawn after the knobs, so its shadow falls over anything painted
        // beneath it.
        painter.drawBackButton (layout::effectsBackButton, 34.0f);

        return finish (canvas);
    }
}  // namespace artwork::pages
