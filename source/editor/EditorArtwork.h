#pragma once

#include <cstddef>

// The PNG bytes the editor decodes when it opens: the knob picture and the
// four page pictures. The plug-in uses the pictures compiled into the
// module; tests and tools may hand the editor other bytes.
struct EditorArtwork
{
    struct Picture
    {
        const void* data = nullptr;
        size_t size = 0;
    };

    Picture knob;
    Picture oscillatorPage;
    Picture volumeEnvelopePage;
    Picture pitchEnvelopePage;
    Picture effectsPage;

    // The five pictures compiled into the module.
    static EditorArtwork embedded();
};
