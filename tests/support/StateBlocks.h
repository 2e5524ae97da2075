#pragma once

#include <juce_core/juce_core.h>

#include <string>

// Saved-state blocks made by hand, for the tests that hand the plug-in
// damaged or hostile state, in this process or through its VST3 interface.

// A block around any bytes, as copyXmlToBinary frames its text: "VC2!", the
// byte count, the bytes and a zero byte.
inline juce::MemoryBlock blockOfBytes (const std::string& bytes)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) bytes.size());
    out.write (bytes.data(), bytes.size());
    out.writeByte (0);
    return block;
}

inline std::string repeated (const std::string& piece, int times)
{
    std::string result;
    result.reserve (piece.size() * (size_t) times);
    for (int i = 0; i < times; ++i)
        result += piece;
    return result;
}

// count attributes a0="" a1="" ..., each with a space before it.
inline std::string emptyAttributes (int count)
{
    std::string attributes;
    for (int i = 0; i < count; ++i)
        attributes += " a" + std::to_string (i) + "=\"\"";
    return attributes;
}
