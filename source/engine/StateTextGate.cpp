#include "StateTextGate.h"

#include <juce_core/juce_core.h>

#include <cstring>

// What gets through, and why each rule is there:
//
// - At most 1 MB of text. A real state is about 4 KB; the cap bounds the work
//   of everything after this check.
// - Strictly valid UTF-8 throughout, the part after the root element
//   included: no overlong forms, surrogates or code points above U+10FFFF,
//   and no sequence cut short by the end of the text or by a zero byte. The
//   parser steps over a multi-byte character by its first byte alone, so a
//   stray lead byte makes it step past the end of its text.
// - Optional whitespace and an XML declaration ("<?xml", whitespace, anything
//   up to the first "?>"), then whitespace and comments, then one root
//   element.
// - No other processing instruction, and no DOCTYPE, CDATA or other "<!"
//   construct anywhere. Inside an element the parser skips a processing
//   instruction as whitespace, finds text behind it, steps back to read that
//   text, stops at the instruction and starts again, forever. A DOCTYPE
//   brings entities whose text the parser parses again.
// - Elements: "<" directly followed by the name; each attribute after
//   whitespace, "=" with optional whitespace around it, the value in double
//   or single quotes without "<"; then "/>", or ">", the content and a close
//   tag naming the same element. Names are ASCII, [A-Za-z_:][A-Za-z0-9_:.-]*:
//   for other characters the parser's idea of a name depends on the locale.
// - In values and text, "&" only as "&amp; &lt; &gt; &quot; &apos;" (in any
//   letter case, as the parser reads them) or as a numeric reference of 1 to
//   8 hex or 1 to 12 decimal digits (the parser's own limits) naming a
//   Unicode scalar value other than 0. After an unfinished reference the
//   parser reads on past the end of its text, and it looks other names up in
//   a DOCTYPE.
// - Comments between the parts of the document and in element content, from
//   "<!--" to the first "-->" as the parser ends them; none inside tags.
// - At most 32 nested elements: the parser recurses once a level. The store
//   keeps two levels.
// - At most 64 attributes an element besides one named "value": every save
//   writes a tree's properties back one by one, each after a search for an
//   earlier attribute of the same name, so it costs the square of that
//   number (100,000 attributes take minutes). The store gives a parameter's
//   element a "value" when it has none, so "value" stays out of the count
//   and the restore takes every element a save writes.
// - Whatever follows the root element's close tag is never parsed and may
//   stay.

namespace
{
    using Byte = unsigned char;

    constexpr juce::uint32 stateMagic = 0x21324356;  // "VC2!"
    constexpr size_t maximumTextBytes = 1 << 20;
    constexpr int maximumDepth = 32;
    constexpr int maximumAttributes = 64;

    // Length of the well-formed UTF-8 sequence at p, or 0 when there is none.
    int utf8SequenceLength (const Byte* p, const Byte* end) noexcept
    {
        const auto lead = p[0];

        if (lead < 0x80)
            return 1;

        int length = 0;
        Byte low = 0x80, high = 0xbf;

        if (lead >= 0xc2 && lead <= 0xdf)
        {
            length = 2;
        }
        else if (lead == 0xe0)
        {
            length = 3;
            low = 0xa0;  // overlong below U+0800
        }
        else if (lead == 0xed)
        {
            length = 3;
            high = 0x9f;  // surrogates
        }
        else if (lead >= 0xe1 && lead <= 0xef)
        {
            length = 3;
        }
        else if (lead == 0xf0)
        {
            length = 4;
            low = 0x90;  // overlong below U+10000
        }
        else if (lead >= 0xf1 && lead <= 0xf3)
        {
            length = 4;
        }
        else if (lead == 0xf4)
        {
            length = 4;
            high = 0x8f;  // above U+10FFFF
        }
        else
        {
            return 0;
        }

        if (end - p < length || p[1] < low || p[1] > high)
            return 0;

        for (int i = 2; i < length; ++i)
            if (p[i] < 0x80 || p[i] > 0xbf)
                return 0;

        return length;
    }

    bool isStrictUtf8 (const Byte* p, const Byte* end) noexcept
    {
        while (p < end)
        {
            const auto length = utf8SequenceLength (p, end);

            if (length == 0)
                return false;

            p += length;
        }

        return true;
    }

    bool isSpace (Byte c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    bool isLetter (Byte c) noexcept { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    bool isDigit (Byte c) noexcept { return c >= '0' && c <= '9'; }
    bool isNameStart (Byte c) noexcept { return isLetter (c) || c == '_' || c == ':'; }
    bool isNameChar (Byte c) noexcept { return isNameStart (c) || isDigit (c) || c == '-' || c == '.'; }

    int hexDigitValue (Byte c) noexcept
    {
        if (isDigit (c)) return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Reads the document from the front. The text holds no zero byte, so 0
    // stands for "past the end".
    class DocumentScanner
    {
    public:
        DocumentScanner (const Byte* start, const Byte* endOfText) noexcept
            : pos (start), end (endOfText)
        {
        }

        bool readDocument() noexcept
        {
            skipSpace();

            if (lookingAt ("<?xml") && isSpace (peek (5)))
            {
                pos += 5;

                if (! skipPast ("?>"))
                    return false;
            }

            for (;;)
            {
                skipSpace();

                if (! lookingAt ("<!--"))
                    break;

                pos += 4;

                if (! skipPast ("-->"))
                    return false;
            }

            return peek() == '<' && isNameStart (peek (1)) && readRootElement();
        }

    private:
        struct Name
        {
            const Byte* start = nullptr;
            size_t length = 0;
        };

        const Byte* pos;
        const Byte* const end;

        Byte peek (size_t ahead = 0) const noexcept
        {
            return (size_t) (end - pos) > ahead ? pos[ahead] : 0;
        }

        bool lookingAt (const char* literal) const noexcept
        {
            const auto length = std::strlen (literal);
            return (size_t) (end - pos) >= length && std::memcmp (pos, literal, length) == 0;
        }

        bool skip (const char* literal) noexcept
        {
            if (! lookingAt (literal))
                return false;

            pos += std::strlen (literal);
            return true;
        }

        bool lookingAtIgnoringCase (const char* literal) const noexcept
        {
            const auto length = std::strlen (literal);

            if ((size_t) (end - pos) < length)
                return false;

            for (size_t i = 0; i < length; ++i)
            {
                auto c = pos[i];

                if (c >= 'A' && c <= 'Z')
                    c = (Byte) (c - 'A' + 'a');

                if (c != (Byte) literal[i])
                    return false;
            }

            return true;
        }

        // Returns whether there was any whitespace.
        bool skipSpace() noexcept
        {
            const auto start = pos;

            while (pos < end && isSpace (*pos))
                ++pos;

            return pos != start;
        }

        // Moves past the first occurrence of the literal; false without one.
        bool skipPast (const char* literal) noexcept
        {
            const auto length = std::strlen (literal);

            for (auto p = pos; (size_t) (end - p) >= length; ++p)
            {
                if (std::memcmp (p, literal, length) == 0)
                {
                    pos = p + length;
                    return true;
                }
            }

            return false;
        }

        bool readName (Name& name) noexcept
        {
            if (! isNameStart (peek()))
                return false;

            name.start = pos;

            while (isNameChar (peek()))
                ++pos;

            name.length = (size_t) (pos - name.start);
            return true;
        }

        // pos is at the '&'.
        bool readReference() noexcept
        {
            ++pos;

            if (skip ("#"))
            {
                const bool hex = skip ("x") || skip ("X");
                const int maximumDigits = hex ? 8 : 12;
                juce::uint64 value = 0;
                int digits = 0;

                for (;;)
                {
                    const auto digit = hex ? hexDigitValue (peek()) : (isDigit (peek()) ? peek() - '0' : -1);

                    if (digit < 0)
                        break;

                    if (++digits > maximumDigits)
                        return false;

                    value = value * (hex ? 16u : 10u) + (juce::uint64) digit;
                    ++pos;
                }

                return digits > 0 && skip (";")
                    && ((value >= 1 && value < 0xd800) || (value >= 0xe000 && value <= 0x10ffff));
            }

            for (auto* entity : { "amp;", "lt;", "gt;", "quot;", "apos;" })
            {
                if (lookingAtIgnoringCase (entity))
                {
                    pos += std::strlen (entity);
                    return true;
                }
            }

            return false;
        }

        bool readQuotedValue() noexcept
        {
            const auto quote = peek();

            if (quote != '"' && quote != '\'')
                return false;

            ++pos;

            for (;;)
            {
                const auto c = peek();

                if (c == quote)
                {
                    ++pos;
                    return true;
                }

                if (c == 0 || c == '<')
                    return false;

                if (c == '&')
                {
                    if (! readReference())
                        return false;
                }
                else
                {
                    ++pos;
                }
            }
        }

        // Character data up to the next '<' or the end.
        bool readText() noexcept
        {
            while (pos < end && *pos != '<')
            {
                if (*pos == '&')
                {
                    if (! readReference())
                        return false;
                }
                else
                {
                    ++pos;
                }
            }

            return true;
        }

        // pos is at the '<' of a start tag; tells whether the tag is empty.
        bool readStartTag (Name& tag, bool& isEmpty) noexcept
        {
            ++pos;

            if (! readName (tag))
                return false;

            int attributes = 0;
            bool hasValue = false;

            for (;;)
            {
                const bool spaced = skipSpace();

                if (skip ("/>"))
                {
                    isEmpty = true;
                    return true;
                }

                if (skip (">"))
                {
                    isEmpty = false;
                    return true;
                }

                Name attribute;

                if (! spaced || ! readName (attribute))
                    return false;

                const bool isFirstValue = ! hasValue && attribute.length == 5 && std::memcmp (attribute.start, "value", 5) == 0;
                hasValue = hasValue || isFirstValue;

                if (! isFirstValue && ++attributes > maximumAttributes)
                    return false;

                skipSpace();

                if (! skip ("="))
                    return false;

                skipSpace();

                if (! readQuotedValue())
                    return false;
            }
        }

        // The root element and everything in it, without recursion: the names
        // of the open elements wait on a fixed stack.
        bool readRootElement() noexcept
        {
            Name open[maximumDepth];
            int depth = 0;

            for (;;)
            {
                // pos is at the '<' of a start tag.
                if (depth == maximumDepth)
                    return false;

                Name tag;
                bool isEmpty = false;

                if (! readStartTag (tag, isEmpty))
                    return false;

                if (! isEmpty)
                    open[depth++] = tag;

                // Content up to the next start tag, closing elements on the way.
                for (;;)
                {
                    if (depth == 0)
                        return true;

                    if (! readText() || pos == end)
                        return false;

                    if (skip ("<!--"))
                    {
                        if (! skipPast ("-->"))
                            return false;

                        continue;
                    }

                    if (skip ("</"))
                    {
                        Name closing;

                        if (! readName (closing))
                            return false;

                        skipSpace();

                        const auto& opening = open[--depth];

                        if (! skip (">")
                            || closing.length != opening.length
                            || std::memcmp (closing.start, opening.start, closing.length) != 0)
                            return false;

                        continue;
                    }

                    // A child's start tag; anything else after '<' ("<?",
                    // "<!" other than a comment) is refused.
                    if (! isNameStart (peek (1)))
                        return false;

                    break;
                }
            }
        }
    };
}

bool isSafeStateText (const void* data, int sizeInBytes) noexcept
{
    // The text exactly as getXmlFromBinary cuts it: the smaller of the
    // counted length and the bytes there are, ended by the first zero byte.
    if (data == nullptr || sizeInBytes <= 8)
        return false;

    const auto* bytes = static_cast<const Byte*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != stateMagic)
        return false;

    const auto counted = (int) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (counted <= 0)
        return false;

    const auto length = (size_t) juce::jmin (sizeInBytes - 8, counted);

    if (length > maximumTextBytes)
        return false;

    const auto* text = bytes + 8;
    const auto* zero = static_cast<const Byte*> (std::memchr (text, 0, length));
    const auto* end = zero != nullptr ? zero : text + length;

    return isStrictUtf8 (text, end) && DocumentScanner (text, end).readDocument();
}
