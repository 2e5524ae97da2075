#pragma once

#include "engine/ParameterIds.h"

#include <array>
#include <iterator>

// One parameter value of a built-in preset, in the parameter's own plain
// units (waveform index, 0 or 1 for a switch).
struct PresetEntry
{
    const char* paramId;
    float value;
};

// The two built-in presets of the PRESETS menu.
namespace Presets
{
    // Both presets write the same parameters, in the same order: exactly
    // those with a control in the editor, so that a preset sets everything
    // the editor shows and nothing the user cannot see. Each row is one
    // parameter with its value in either preset.
    struct Row
    {
        const char* paramId;
        float possesion;
        float bass;
    };

    inline constexpr Row rows[] {
        { ParameterIds::o1wave, 0.0f, 0.0f },
        { ParameterIds::o1level, 0.041f, 0.788f },
        { ParameterIds::o1detune, 12.0f, -12.0f },
        { ParameterIds::o1pan, 0.247f, 1.0f },
        { ParameterIds::o2wave, 0.0f, 0.0f },
        { ParameterIds::o2level, 0.305f, 0.788f },
        { ParameterIds::o2detune, 7.0f, -12.0f },
        { ParameterIds::o2pan, -0.393f, -1.0f },
        { ParameterIds::o3wave, 1.0f, 0.0f },
        { ParameterIds::o3level, 0.298f, 0.788f },
        { ParameterIds::o3detune, 0.0f, -12.0f },
        { ParameterIds::o3pan, 0.0f, 1.0f },
        { ParameterIds::ampdelay, 0.0f, 0.0f },
        { ParameterIds::ampattack, 0.0f, 0.001f },
        { ParameterIds::amphold, 0.17f, 0.0f },
        { ParameterIds::ampdecay, 0.0f, 0.055f },
        { ParameterIds::ampsustain, 0.589f, 0.055f },
        { ParameterIds::amprelease, 0.85f, 0.055f },
        { ParameterIds::amptensionA, 0.0f, 0.0f },
        { ParameterIds::amptensionD, 0.0f, 0.0f },
        { ParameterIds::amptensionR, 0.0f, 0.0f },
        { ParameterIds::pitchdelay, 0.0f, 0.0f },
        { ParameterIds::pitchattack, 0.055f, 0.011f },
        { ParameterIds::pitchhold, 0.497f, 1.5f },
        { ParameterIds::pitchdecay, 0.475f, 0.5f },
        { ParameterIds::pitchsustain, 0.205f, 0.282f },
        { ParameterIds::pitchrelease, 0.147f, 0.15f },
        { ParameterIds::pitchtensionA, 0.9f, 0.9f },
        { ParameterIds::pitchtensionD, 0.0f, 0.0f },
        { ParameterIds::pitchtensionR, 0.4f, -0.4f },
        { ParameterIds::pitchdepth, 12.0f, 12.0f },
        { ParameterIds::diston, 1.0f, 1.0f },
        { ParameterIds::drive, 1.0f, 0.074f },
        { ParameterIds::cab, 1.0f, 0.477f },
        { ParameterIds::distwet, 1.0f, 1.0f },
        { ParameterIds::delayon, 1.0f, 0.0f },
        { ParameterIds::delaytime, 0.436f, 0.24f },
        { ParameterIds::feedback, 0.6f, 0.28f },
        { ParameterIds::cutoff, 0.758f, 0.0f },
        { ParameterIds::delay, 0.734f, 0.08f },
        { ParameterIds::revon, 1.0f, 1.0f },
        { ParameterIds::revsize, 0.8f, 0.5f },
        { ParameterIds::revtime, 4.4f, 3.0f },
        { ParameterIds::revwet, 1.0f, 0.346f },
        { ParameterIds::filteron, 1.0f, 1.0f },
        { ParameterIds::hpf, 748.228f, 300.0f },
        { ParameterIds::lpf, 614.72f, 300.0f },
        { ParameterIds::filterwet, 1.0f, 1.0f },
    };

    inline constexpr int numEntries = static_cast<int> (std::size (rows));
    using Table = std::array<PresetEntry, numEntries>;

    struct Preset
    {
        int menuItemId;
        const char* menuText;
        const Table& entries;
    };

    // Menu item 1: the parameters' default values.
    extern const Preset possesion;

    // Menu item 2: a short, dry bass.
    extern const Preset bass;

    // The preset for a menu item id: item 1 is "POSSESION", any other id "BASS".
    const Preset& forMenuItem (int menuItemId) noexcept;
}
