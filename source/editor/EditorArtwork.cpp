/*
 * Fills an EditorArtwork with the knob picture and the four page pictures compiled into the
 * module, pairing each byte pointer with its size.
 */
#include "EditorArtwork.h"

#include <ZyrvaneArtwork.h>

EditorArtwork EditorArtwork::embedded()
{
    // Converts the module's int sizes to size_t for each Picture.
    auto picture = [] (const char* data, int size) {
        return Picture { data, static_cast<size_t> (size) };
    };

    EditorArtwork artwork;
    artwork.knob = picture (ZyrvaneArtwork::knob_png, ZyrvaneArtwork::knob_pngSize);
    artwork.oscillatorPage = picture (ZyrvaneArtwork::oscillator_page_png, ZyrvaneArtwork::oscillator_page_pngSize);
    artwork.volumeEnvelopePage = picture (ZyrvaneArtwork::volume_envelope_page_png, ZyrvaneArtwork::volume_envelope_page_pngSize);
    artwork.pitchEnvelopePage = picture (ZyrvaneArtwork::pitch_envelope_page_png, ZyrvaneArtwork::pitch_envelope_page_pngSize);
    artwork.effectsPage = picture (ZyrvaneArtwork::effects_page_png, ZyrvaneArtwork::effects_page_pngSize);
    return artwork;
}
