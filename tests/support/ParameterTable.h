/*
 * Holds each host parameter as one constexpr row: host index, ID, display name, kind, plain range
 * and defaults. A test can loop over the rows and compare each with what the plug-in reports. A
 * compile-time check ties every row's hostIndex to its position, so the array order is the host
 * order.
 */
#pragma once

#include <iterator>

// The plug-in's host parameters as a host must see them, written down once
// for every test that checks them: the engine's own layout test and the
// end-to-end test through the VST3 interface. Saved projects and automation
// lanes depend on the order, so it is stated here, not read from the code.
namespace ParameterTable
{
    // Tells a test how to read a row. Floating rows cover a continuous plain range and write their
    // default with three decimals. Choice rows name their default option ("SINE" for 0, "SQUARE"
    // for 1). Toggle rows write "On" or "Off".
    enum class Kind
    {
        floating,
        choice,
        toggle
    };

    struct Row
    {
        int hostIndex;  // the number under which the host lists and automates it
        const char* id;
        const char* name;  // the display name; several parameters share one
        Kind kind;
        float min, max;  // plain values: a choice counts 0 to 2, a switch 0 to 1
        // Given in plain units and kept inside [min, max]: hpf's 748.228 Hz lies between 300 and
        // 4000, and a toggle's 1 reads as "On".
        float defaultValue;
        const char* defaultText;  // the default as the plug-in writes it for the host
    };

    // Display names repeat across oscillators and envelope tensions, such as "OSC LEVEL" or "AMP
    // TENSION", so a test must tell rows apart by id rather than by name.
    inline constexpr Row rows[] {
        { 0, "o1wave", "OSC 1 WAVE", Kind::choice, 0.0f, 2.0f, 0.0f, "SINE" },
        { 1, "o1level", "OSC LEVEL", Kind::floating, 0.0f, 1.0f, 0.041f, "0.041" },
        { 2, "o1pan", "OSC PAN", Kind::floating, -1.0f, 1.0f, 0.247f, "0.247" },
        { 3, "o1detune", "OSC PITCH", Kind::floating, -12.0f, 12.0f, 12.0f, "12.000" },
        { 4, "o1rate", "VIB RATE", Kind::floating, 0.0f, 20.0f, 0.0f, "0.000" },
        { 5, "o1time", "VIB TIME", Kind::floating, 0.0f, 2.0f, 0.0f, "0.000" },
        { 6, "o1depth", "VIB DEPTH", Kind::floating, 0.0f, 24.0f, 0.0f, "0.000" },
        { 7, "o2wave", "OSC 2 WAVE", Kind::choice, 0.0f, 2.0f, 0.0f, "SINE" },
        { 8, "o2level", "OSC LEVEL", Kind::floating, 0.0f, 1.0f, 0.305f, "0.305" },
        { 9, "o2pan", "OSC PAN", Kind::floating, -1.0f, 1.0f, -0.393f, "-0.393" },
        { 10, "o2detune", "OSC PITCH", Kind::floating, -12.0f, 12.0f, 7.0f, "7.000" },
        { 11, "o2rate", "VIB RATE", Kind::floating, 0.0f, 20.0f, 0.0f, "0.000" },
        { 12, "o2time", "VIB TIME", Kind::floating, 0.0f, 2.0f, 0.0f, "0.000" },
        { 13, "o2depth", "VIB DEPTH", Kind::floating, 0.0f, 24.0f, 0.0f, "0.000" },
        { 14, "o3wave", "OSC 3 WAVE", Kind::choice, 0.0f, 2.0f, 1.0f, "SQUARE" },
        { 15, "o3level", "OSC LEVEL", Kind::floating, 0.0f, 1.0f, 0.298f, "0.298" },
        { 16, "o3pan", "OSC PAN", Kind::floating, -1.0f, 1.0f, 0.0f, "0.000" },
        { 17, "o3detune", "OSC PITCH", Kind::floating, -12.0f, 12.0f, 0.0f, "0.000" },
        { 18, "o3rate", "VIB RATE", Kind::floating, 0.0f, 20.0f, 0.0f, "0.000" },
        { 19, "o3time", "VIB TIME", Kind::floating, 0.0f, 2.0f, 0.0f, "0.000" },
        { 20, "o3depth", "VIB DEPTH", Kind::floating, 0.0f, 24.0f, 0.0f, "0.000" },
        { 21, "glide", "GLIDE", Kind::toggle, 0.0f, 1.0f, 0.0f, "Off" },
        { 22, "poly", "POLY", Kind::toggle, 0.0f, 1.0f, 0.0f, "Off" },
        { 23, "diston", "diston", Kind::toggle, 0.0f, 1.0f, 1.0f, "On" },
        { 24, "delayon", "delayon", Kind::toggle, 0.0f, 1.0f, 1.0f, "On" },
        { 25, "revon", "revon", Kind::toggle, 0.0f, 1.0f, 1.0f, "On" },
        { 26, "filteron", "filteron", Kind::toggle, 0.0f, 1.0f, 1.0f, "On" },
        { 27, "ampdelay", "AMP DELAY", Kind::floating, 0.0f, 0.3f, 0.0f, "0.000" },
        { 28, "ampattack", "AMP ATTACK", Kind::floating, 0.0f, 0.5f, 0.0f, "0.000" },
        { 29, "amphold", "AMP HOLD", Kind::floating, 0.0f, 1.5f, 0.17f, "0.170" },
        { 30, "ampdecay", "AMP DECAY", Kind::floating, 0.0f, 2.0f, 0.0f, "0.000" },
        { 31, "ampsustain", "AMP SUSTAIN TIME", Kind::floating, 0.0f, 2.0f, 0.589f, "0.589" },
        { 32, "amprelease", "AMP RELEASE", Kind::floating, 0.0f, 1.5f, 0.85f, "0.850" },
        { 33, "amptensionA", "AMP TENSION", Kind::floating, -0.9f, 0.9f, 0.0f, "0.000" },
        { 34, "amptensionD", "AMP TENSION", Kind::floating, -0.9f, 0.9f, 0.0f, "0.000" },
        { 35, "amptensionR", "AMP TENSION", Kind::floating, -0.9f, 0.9f, 0.0f, "0.000" },
        { 36, "pitchdelay", "PITCH DELAY", Kind::floating, 0.0f, 0.3f, 0.0f, "0.000" },
        { 37, "pitchattack", "PITCH ATTACK", Kind::floating, 0.0f, 0.5f, 0.055f, "0.055" },
        { 38, "pitchhold", "PITCH HOLD", Kind::floating, 0.0f, 1.5f, 0.497f, "0.497" },
        { 39, "pitchdecay", "PITCH DECAY", Kind::floating, 0.0f, 2.0f, 0.475f, "0.475" },
        { 40, "pitchsustain", "PITCH SUSTAIN TIME", Kind::floating, 0.0f, 2.0f, 0.205f, "0.205" },
        { 41, "pitchrelease", "PITCH RELEASE", Kind::floating, 0.001f, 1.5f, 0.147f, "0.147" },
        { 42, "pitchtensionA", "PITCH TENSION", Kind::floating, -0.9f, 0.9f, 0.9f, "0.900" },
        { 43, "pitchtensionD", "PITCH TENSION", Kind::floating, -0.9f, 0.9f, 0.0f, "0.000" },
        { 44, "pitchtensionR", "PITCH TENSION", Kind::floating, -0.9f, 0.9f, 0.4f, "0.400" },
        { 45, "pitchdepth", "PITCH DEPTH", Kind::floating, -24.0f, 24.0f, 12.0f, "12.000" },
        { 46, "cab", "CAB AMOUNT", Kind::floating, 0.0f, 1.0f, 1.0f, "1.000" },
        { 47, "distwet", "DIST WET", Kind::floating, 0.0f, 1.0f, 1.0f, "1.000" },
        { 48, "drive", "DRIVE", Kind::floating, 0.0f, 1.0f, 1.0f, "1.000" },
        { 49, "delay", "DELAY MIX", Kind::floating, 0.0f, 1.0f, 0.734f, "0.734" },
        { 50, "delaytime", "DELAY TIME", Kind::floating, 0.02f, 0.8f, 0.436f, "0.436" },
        { 51, "feedback", "FEEDBACK", Kind::floating, 0.0f, 0.85f, 0.6f, "0.600" },
        { 52, "cutoff", "DELAY CUTOFF", Kind::floating, 0.0f, 1.0f, 0.758f, "0.758" },
        { 53, "revsize", "REVERB SIZE", Kind::floating, 0.0f, 1.0f, 0.8f, "0.800" },
        { 54, "revtime", "REVERB TIME", Kind::floating, 0.05f, 5.0f, 4.4f, "4.400" },
        { 55, "revwet", "REVERB WET", Kind::floating, 0.0f, 1.0f, 1.0f, "1.000" },
        { 56, "hpf", "HPF", Kind::floating, 300.0f, 4000.0f, 748.228f, "748.228" },
        { 57, "lpf", "LPF", Kind::floating, 20.0f, 1000.0f, 614.72f, "614.720" },
        { 58, "filterwet", "FILTER WET", Kind::floating, 0.0f, 1.0f, 1.0f, "1.000" },
        { 59, "res", "RESONANCE", Kind::floating, 0.1f, 0.95f, 0.65f, "0.650" },
        { 60, "envmod", "FILTER ENV", Kind::floating, 0.0f, 1.0f, 0.55f, "0.550" },
        { 61, "master", "MASTER", Kind::floating, 0.0f, 1.0f, 0.75f, "0.750" },
    };

    // std::size counts the rows at compile time, 62 here, so host indices run from 0 to 61, the
    // bypass lands at 62 and numHostParameters is 63.
    inline constexpr int numParameters = static_cast<int> (std::size (rows));

    // The framework lists its own bypass parameter behind the plug-in's.
    inline constexpr int numHostParameters = numParameters + 1;

    // Walks the table and returns false at the first row whose hostIndex differs from its
    // position. Being constexpr, it can run inside the static_assert below.
    constexpr bool rowsAreInHostOrder()
    {
        for (int i = 0; i < numParameters; ++i)
            if (rows[i].hostIndex != i)
                return false;

        return true;
    }

    // Inserting, removing or reordering a row without renumbering the rest stops the build here,
    // rather than failing a test at run time.
    static_assert (rowsAreInHostOrder(), "each row's host index must be its position in the table");
}
