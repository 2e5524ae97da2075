#include "StateTreeGate.h"

#include <cstring>
#include <utility>
#include <vector>

// The framework makes each attribute a property of the same name, except that
// an attribute named "base64:NAME" whose value holds a '.' becomes a property
// NAME holding a block of bytes. Both functions run on elements that passed
// isSafeStateText, so a tree is at most 32 levels deep and an element has at
// most 64 attributes besides one "value".

namespace
{
    constexpr const char* base64Prefix = "base64:";
    constexpr int base64PrefixLength = 7;
    constexpr const char* base64Alphabet = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+";

    // The framework's number reader builds the exponent in an int, digit by
    // digit after leading zeros, and adds one for each mantissa digit it
    // drops past the eighteenth: ten exponent digits overflow. Five keep far
    // clear of that (the shift is at most the text's length, about a
    // million) and far above any exponent a double can use.
    constexpr int maximumExponentDigits = 5;

    // Whether the number reader, given this text, takes a mantissa and then
    // an exponent of more than maximumExponentDigits significant digits. It
    // follows the reader step by step: its own whitespace test, one sign,
    // digits with at most one point (at least one digit), 'e' or 'E', one
    // sign, the exponent's digits. Text it stops reading earlier ("nan",
    // "inf", ".e5", "x1e999999") never reaches an exponent.
    bool hasOversizedExponent (const juce::String& value)
    {
        auto p = value.getCharPointer().findEndOfWhitespace();

        if (*p == '-' || *p == '+')
            ++p;

        bool anyDigit = false, point = false;

        for (;; ++p)
        {
            if (p.isDigit())
                anyDigit = true;
            else if (*p == '.' && ! point)
                point = true;
            else
                break;
        }

        if (! anyDigit || (*p != 'e' && *p != 'E'))
            return false;

        ++p;

        if (*p == '-' || *p == '+')
            ++p;

        while (*p == '0')
            ++p;

        int significantDigits = 0;

        for (; p.isDigit(); ++p)
            ++significantDigits;

        return significantDigits > maximumExponentDigits;
    }

    // Whether the value is what the framework writes for a block of bytes:
    // the size in decimal, '.', and exactly as many characters of its
    // alphabet as that size needs. The reader allocates the stated size
    // before it decodes anything, so "-1." asks for all memory there is and
    // "2000000000." turns eleven characters into gigabytes that every later
    // save writes out again.
    bool isWrittenBase64 (const juce::String& value)
    {
        auto p = value.getCharPointer();
        size_t size = 0;
        int sizeDigits = 0;

        for (; p.isDigit(); ++p)
        {
            if (++sizeDigits > 7)
                return false;

            size = size * 10 + (size_t) (*p - '0');
        }

        if (sizeDigits == 0 || (sizeDigits > 1 && value[0] == '0') || *p != '.')
            return false;

        size_t characters = 0;

        for (++p; ! p.isEmpty(); ++p, ++characters)
        {
            const auto c = *p;

            if (c >= 128 || std::strchr (base64Alphabet, (int) c) == nullptr)
                return false;
        }

        return characters == (size * 8 + 5) / 6;
    }

    bool isBase64Name (const juce::String& attributeName)
    {
        return attributeName.startsWith (base64Prefix);
    }

    // The property an attribute becomes; after isSafeStateTree every
    // "base64:" attribute is one the framework decodes.
    juce::String propertyName (const juce::String& attributeName)
    {
        return isBase64Name (attributeName) ? attributeName.substring (base64PrefixLength) : attributeName;
    }
}

bool isSafeStateTree (const juce::XmlElement& element)
{
    // Text in an element stays out of the tree.
    if (element.isTextElement())
        return true;

    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        const auto& name = element.getAttributeName (i);
        const auto& value = element.getAttributeValue (i);

        if (isBase64Name (name))
        {
            // A property without a name breaks the framework's identifiers.
            if (name.length() == base64PrefixLength || ! isWrittenBase64 (value))
                return false;
        }
        else if (hasOversizedExponent (value))
        {
            return false;
        }
    }

    for (auto* child : element.getChildIterator())
        if (! isSafeStateTree (*child))
            return false;

    return true;
}

void dropRepeatedAttributes (juce::XmlElement& element)
{
    if (element.isTextElement())
        return;

    // The store and the framework's own attribute lookup read the first of
    // repeated attributes, but a save writes each property over the attribute
    // of that name, so the last would win there: one name, one meaning, the
    // first.
    juce::StringArray properties;
    std::vector<std::pair<juce::String, juce::String>> kept;

    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        const auto& name = element.getAttributeName (i);
        const auto property = propertyName (name);

        if (! properties.contains (property))
        {
            properties.add (property);
            kept.emplace_back (name, element.getAttributeValue (i));
        }
    }

    if ((int) kept.size() != element.getNumAttributes())
    {
        element.removeAllAttributes();

        for (const auto& [name, value] : kept)
            element.setAttribute (juce::Identifier (name), value);
    }

    for (auto* child : element.getChildIterator())
        dropRepeatedAttributes (*child);
}
