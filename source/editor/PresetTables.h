#pragma once

#include <array>

// One parameter value of a built-in preset, in the parameter's own plain
// units (waveform index, 0 or 1 for a switch).
struct PresetEntry
{
    const char* paramId;
    float value;
};

// The two built-in presets of the PRESETS menu. Both write the same 48
// parameters, in the same order: exactly those with a control in the
// editor. The 14 parameters without a control are never touched.
namespace Presets
{
    inline constexpr int numEntries = 48;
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
