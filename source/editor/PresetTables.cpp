#include "PresetTables.h"

#include "engine/ParameterIds.h"

namespace Presets
{
    namespace
    {
        namespace id = ParameterIds;

        const Table possesionEntries { {
            { id::o1wave, 0.0f },
            { id::o1level, 0.041f },
            { id::o1detune, 12.0f },
            { id::o1pan, 0.247f },
            { id::o2wave, 0.0f },
            { id::o2level, 0.305f },
            { id::o2detune, 7.0f },
            { id::o2pan, -0.393f },
            { id::o3wave, 1.0f },
            { id::o3level, 0.298f },
            { id::o3detune, 0.0f },
            { id::o3pan, 0.0f },
            { id::ampdelay, 0.0f },
            { id::ampattack, 0.0f },
            { id::amphold, 0.17f },
            { id::ampdecay, 0.0f },
            { id::ampsustain, 0.589f },
            { id::amprelease, 0.85f },
            { id::amptensionA, 0.0f },
            { id::amptensionD, 0.0f },
            { id::amptensionR, 0.0f },
            { id::pitchdelay, 0.0f },
            { id::pitchattack, 0.055f },
            { id::pitchhold, 0.497f },
            { id::pitchdecay, 0.475f },
            { id::pitchsustain, 0.205f },
            { id::pitchrelease, 0.147f },
            { id::pitchtensionA, 0.9f },
            { id::pitchtensionD, 0.0f },
            { id::pitchtensionR, 0.4f },
            { id::pitchdepth, 12.0f },
            { id::diston, 1.0f },
            { id::drive, 1.0f },
            { id::cab, 1.0f },
            { id::distwet, 1.0f },
            { id::delayon, 1.0f },
            { id::delaytime, 0.436f },
            { id::feedback, 0.6f },
            { id::cutoff, 0.758f },
            { id::delay, 0.734f },
            { id::revon, 1.0f },
            { id::revsize, 0.8f },
            { id::revtime, 4.4f },
            { id::revwet, 1.0f },
            { id::filteron, 1.0f },
            { id::hpf, 748.228f },
            { id::lpf, 614.72f },
            { id::filterwet, 1.0f },
        } };

        const Table bassEntries { {
            { id::o1wave, 0.0f },
            { id::o1level, 0.788f },
            { id::o1detune, -12.0f },
            { id::o1pan, 1.0f },
            { id::o2wave, 0.0f },
            { id::o2level, 0.788f },
            { id::o2detune, -12.0f },
            { id::o2pan, -1.0f },
            { id::o3wave, 0.0f },
            { id::o3level, 0.788f },
            { id::o3detune, -12.0f },
            { id::o3pan, 1.0f },
            { id::ampdelay, 0.0f },
            { id::ampattack, 0.001f },
            { id::amphold, 0.0f },
            { id::ampdecay, 0.055f },
            { id::ampsustain, 0.055f },
            { id::amprelease, 0.055f },
            { id::amptensionA, 0.0f },
            { id::amptensionD, 0.0f },
            { id::amptensionR, 0.0f },
            { id::pitchdelay, 0.0f },
            { id::pitchattack, 0.011f },
            { id::pitchhold, 1.5f },
            { id::pitchdecay, 0.5f },
            { id::pitchsustain, 0.282f },
            { id::pitchrelease, 0.15f },
            { id::pitchtensionA, 0.9f },
            { id::pitchtensionD, 0.0f },
            { id::pitchtensionR, -0.4f },
            { id::pitchdepth, 12.0f },
            { id::diston, 1.0f },
            { id::drive, 0.074f },
            { id::cab, 0.477f },
            { id::distwet, 1.0f },
            { id::delayon, 0.0f },
            { id::delaytime, 0.24f },
            { id::feedback, 0.28f },
            { id::cutoff, 0.0f },
            { id::delay, 0.08f },
            { id::revon, 1.0f },
            { id::revsize, 0.5f },
            { id::revtime, 3.0f },
            { id::revwet, 0.346f },
            { id::filteron, 1.0f },
            { id::hpf, 300.0f },
            { id::lpf, 300.0f },
            { id::filterwet, 1.0f },
        } };
    }

    const Preset possesion { 1, "POSSESION", possesionEntries };
    const Preset bass { 2, "BASS", bassEntries };

    const Preset& forMenuItem (int menuItemId) noexcept
    {
        return menuItemId == possesion.menuItemId ? possesion : bass;
    }
}
