/*
 * Holds the ID string of every host parameter, shared by the layout that creates the parameters
 * and by the code that looks them up, so both spell each ID the same way. Per-oscillator IDs are
 * "o", the oscillator digit and a suffix, and forOscillator composes the same strings at run time.
 * numParameters gives the total count.
 */
#pragma once

#include <juce_core/juce_core.h>

// The host parameter IDs. The host knows each parameter by a number derived
// from its ID string, so these strings are part of every saved project and
// automation lane: never rename one.
namespace ParameterIds
{
    // Seven IDs for each oscillator. The layout creates these through forOscillator rather than
    // through the constants, so a constant and its composed string must stay identical.
    inline constexpr const char* o1wave = "o1wave";
    inline constexpr const char* o1level = "o1level";
    inline constexpr const char* o1pan = "o1pan";
    inline constexpr const char* o1detune = "o1detune";
    inline constexpr const char* o1rate = "o1rate";
    inline constexpr const char* o1time = "o1time";
    inline constexpr const char* o1depth = "o1depth";

    inline constexpr const char* o2wave = "o2wave";
    inline constexpr const char* o2level = "o2level";
    inline constexpr const char* o2pan = "o2pan";
    inline constexpr const char* o2detune = "o2detune";
    inline constexpr const char* o2rate = "o2rate";
    inline constexpr const char* o2time = "o2time";
    inline constexpr const char* o2depth = "o2depth";

    inline constexpr const char* o3wave = "o3wave";
    inline constexpr const char* o3level = "o3level";
    inline constexpr const char* o3pan = "o3pan";
    inline constexpr const char* o3detune = "o3detune";
    inline constexpr const char* o3rate = "o3rate";
    inline constexpr const char* o3time = "o3time";
    inline constexpr const char* o3depth = "o3depth";

    inline constexpr const char* glide = "glide";
    inline constexpr const char* poly = "poly";

    // The layout also uses these four ID strings as the switches' display names, and it starts
    // each switch on.
    inline constexpr const char* diston = "diston";
    inline constexpr const char* delayon = "delayon";
    inline constexpr const char* revon = "revon";
    inline constexpr const char* filteron = "filteron";

    inline constexpr const char* ampdelay = "ampdelay";
    inline constexpr const char* ampattack = "ampattack";
    inline constexpr const char* amphold = "amphold";
    inline constexpr const char* ampdecay = "ampdecay";
    inline constexpr const char* ampsustain = "ampsustain";
    inline constexpr const char* amprelease = "amprelease";
    // The layout builds the three tension IDs as "amptension" plus "A", "D" or "R", so these
    // constants must equal that concatenation.
    inline constexpr const char* amptensionA = "amptensionA";
    inline constexpr const char* amptensionD = "amptensionD";
    inline constexpr const char* amptensionR = "amptensionR";

    inline constexpr const char* pitchdelay = "pitchdelay";
    inline constexpr const char* pitchattack = "pitchattack";
    inline constexpr const char* pitchhold = "pitchhold";
    inline constexpr const char* pitchdecay = "pitchdecay";
    inline constexpr const char* pitchsustain = "pitchsustain";
    inline constexpr const char* pitchrelease = "pitchrelease";
    // Built the same way in the layout, as "pitchtension" plus the stage letter.
    inline constexpr const char* pitchtensionA = "pitchtensionA";
    inline constexpr const char* pitchtensionD = "pitchtensionD";
    inline constexpr const char* pitchtensionR = "pitchtensionR";
    inline constexpr const char* pitchdepth = "pitchdepth";

    inline constexpr const char* cab = "cab";
    inline constexpr const char* distwet = "distwet";
    inline constexpr const char* drive = "drive";
    inline constexpr const char* delay = "delay";
    inline constexpr const char* delaytime = "delaytime";
    inline constexpr const char* feedback = "feedback";
    inline constexpr const char* cutoff = "cutoff";
    inline constexpr const char* revsize = "revsize";
    inline constexpr const char* revtime = "revtime";
    inline constexpr const char* revwet = "revwet";
    inline constexpr const char* hpf = "hpf";
    inline constexpr const char* lpf = "lpf";
    inline constexpr const char* filterwet = "filterwet";
    inline constexpr const char* res = "res";
    inline constexpr const char* envmod = "envmod";
    inline constexpr const char* master = "master";

    // Composes a per-oscillator ID such as "o2level" from the oscillator
    // number (1 to 3) and a suffix ("wave", "level", "pan", "detune",
    // "rate", "time", "depth"). Gives the same strings as the constants.
    inline juce::String forOscillator (int oscillator, const char* suffix)
    {
        // Example: oscillator 2 with suffix "level" gives "o" + "2" + "level" = "o2level". The
        // number is not range-checked, so 4 gives "o4level", which no parameter has.
        return "o" + juce::String (oscillator) + suffix;
    }

    // 21 oscillator IDs, glide and poly, 4 effect switches, 9 amp envelope IDs, 10 pitch envelope
    // IDs and 16 effect and master IDs make 62. The layout adds the same 62 entries, so this count
    // must change whenever either list does.
    inline constexpr int numParameters = 62;
}
