/*
 * Checks the plug-in's saved-state block end to end with the helpers from SavedStateSupport.h: the
 * byte layout of a fresh save, round trips between instances, blocks that must be refused without
 * touching any parameter, partial or odd XML that is restored as far as it goes, and mutated or
 * random blocks that must leave every value in range. Most tests first move parameters away from
 * their defaults with changeEveryParameter. That way a restore that silently resets or skips a
 * value shows up as a difference in allValues. Each test builds its own processors, and only the
 * fuzz loop reuses one processor across rounds.
 */
#include "SavedStateSupport.h"
#include "support/ParameterTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

// A fresh save is framed as four magic bytes, a little-endian 32-bit length, the XML text and one
// zero byte, so the text length is the block size minus 9. Its children must be exactly one PARAM
// per parameter at its default, sorted by id.
TEST (SavedState, BlockLayoutOfAFreshInstance)
{
    ZyrvaneAudioProcessor processor;
    const auto block = save (processor);
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());

    // More than 9 bytes means at least one byte of text, which keeps the header reads and the
    // last-byte read below inside the block.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (std::memcmp (bytes, "VC2!", 4), 0);
    // The length counts the text only, not the header or the trailing zero; xmlText relies on the
    // same split, reading from offset 8 for size minus 9 bytes.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const auto text = xmlText (block);
    // containsAnyOf tests each character separately, so neither a CR nor an LF may appear: the
    // whole text is on one line.
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Zyrvane"));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Zyrvane");
    // ASSERT rather than EXPECT, since the loop and the front and back checks below assume exactly
    // one child per parameter.
    ASSERT_EQ (xml->getNumChildElements(), ParameterTable::numParameters);

    std::vector<std::string> ids;
    for (auto* child : xml->getChildIterator())
    {
        EXPECT_EQ (child->getTagName(), "PARAM");
        // Exactly two attributes, in the order id then value; anything extra in a fresh save fails
        // here.
        ASSERT_EQ (child->getNumAttributes(), 2);
        EXPECT_EQ (child->getAttributeName (0), "id");
        EXPECT_EQ (child->getAttributeName (1), "value");

        const auto id = child->getStringAttribute ("id");
        auto* param = processor.apvts.getParameter (id);
        ASSERT_NE (param, nullptr) << id;
        // The saved value is the plain value, so the normalised default is converted back through
        // the parameter's range before comparing.
        EXPECT_NEAR (child->getDoubleAttribute ("value"), param->convertFrom0to1 (param->getDefaultValue()), 1e-4) << id;
        ids.push_back (id.toStdString());
    }

    auto sorted = ids;
    // strcmp orders by byte value, so uppercase sorts before lowercase and the check does not
    // depend on locale collation.
    std::sort (sorted.begin(), sorted.end(), [] (const auto& a, const auto& b) { return std::strcmp (a.c_str(), b.c_str()) < 0; });
    EXPECT_EQ (ids, sorted);
    EXPECT_EQ (ids.front(), "ampattack");
    EXPECT_EQ (ids.back(), "revwet");
}

// A save from one instance restored into a fresh one must reproduce every value, and saving again
// must give the identical block.
TEST (SavedState, RoundTripRestoresEveryParameter)
{
    ZyrvaneAudioProcessor source;
    changeEveryParameter (source, 3);
    const auto saved = allValues (source);
    const auto block = save (source);

    ZyrvaneAudioProcessor target;
    const auto defaults = allValues (target);
    restore (target, block);

    const auto restored = allValues (target);
    for (size_t i = 0; i < saved.size(); ++i)
    {
        // Guards the fixture: a parameter left at its default would let the restore pass without
        // carrying any value across.
        EXPECT_NE (saved[i], defaults[i]) << "parameter " << i << " was not moved by the fixture";
        EXPECT_FLOAT_EQ (restored[i], saved[i]) << "parameter " << i;
    }

    // Saving what was restored gives the same block back.
    EXPECT_EQ (save (target), block);
}

// Each block in refused is malformed in one way. Restoring it into an instance whose parameters
// were moved must change nothing, and the same holds for a null pointer or a negative size.
TEST (SavedState, RefusedBlocksLeaveEveryParameterUnchanged)
{
    ZyrvaneAudioProcessor donor;
    changeEveryParameter (donor, 5);
    const auto valid = save (donor);
    const auto* validBytes = static_cast<const char*> (valid.getData());

    // Copies the valid block and overwrites bytes 4 to 7 with length in little-endian order; for
    // example 0x80000000 becomes the bytes 00 00 00 80, which is negative when read as a signed
    // 32-bit int.
    auto withLength = [&] (juce::uint32 length) {
        juce::MemoryBlock b (valid);
        static_cast<juce::uint8*> (b.getData())[4] = (juce::uint8) (length & 0xff);
        static_cast<juce::uint8*> (b.getData())[5] = (juce::uint8) ((length >> 8) & 0xff);
        static_cast<juce::uint8*> (b.getData())[6] = (juce::uint8) ((length >> 16) & 0xff);
        static_cast<juce::uint8*> (b.getData())[7] = (juce::uint8) ((length >> 24) & 0xff);
        return b;
    };

    std::vector<std::pair<std::string, juce::MemoryBlock>> refused;
    // Sizes 0 to 8 hold at most the magic and the length field, never any text.
    for (size_t size = 0; size <= 8; ++size)
        refused.emplace_back ("first " + std::to_string (size) + " bytes", juce::MemoryBlock (validBytes, size));

    juce::MemoryBlock otherMagic (valid);
    // Changes only the fourth magic byte, so the magic differs by one character.
    static_cast<char*> (otherMagic.getData())[3] = '?';
    refused.emplace_back ("another magic", otherMagic);
    refused.emplace_back ("length 0", withLength (0));
    refused.emplace_back ("negative length", withLength (0x80000000u));
    refused.emplace_back ("length -1", withLength (0xffffffffu));

    // Four bytes from writeInt, then a length field of 11 and the bytes "this is not xml" with a
    // zero; the 11 counted bytes are "this is not", which do not parse as XML.
    juce::MemoryBlock notXml;
    juce::MemoryOutputStream (notXml, false).writeInt (0x21324356);
    notXml.append ("\x0b\0\0\0this is not xml\0", 20);
    refused.emplace_back ("text that is not XML", notXml);

    // Every prefix that cuts the XML short no longer parses.
    for (size_t size = 9; size < valid.getSize() - 1; size += 97)
        refused.emplace_back ("prefix of " + std::to_string (size) + " bytes", juce::MemoryBlock (validBytes, size));

    // Every case gets a fresh processor moved with seed 1, so a restore that fell back to defaults
    // or applied part of the text would differ from before.
    for (const auto& [what, block] : refused)
    {
        ZyrvaneAudioProcessor processor;
        changeEveryParameter (processor, 1);
        const auto before = allValues (processor);

        restore (processor, block);
        EXPECT_EQ (allValues (processor), before) << what;
    }

    ZyrvaneAudioProcessor processor;
    const auto before = allValues (processor);
    // A null pointer with size 0 and a valid pointer with a negative size must both be ignored.
    processor.setStateInformation (nullptr, 0);
    processor.setStateInformation (validBytes, -5);
    EXPECT_EQ (allValues (processor), before);
}

// Three framings that differ from what the plug-in writes still restore all of the donor's values.
// The text is taken up to its own end, not up to the counted length or the end of the block.
TEST (SavedState, LengthBeyondTheDataIsCutAndTrailingBytesAreIgnored)
{
    ZyrvaneAudioProcessor donor;
    changeEveryParameter (donor, 7);
    const auto expected = allValues (donor);
    const auto valid = save (donor);

    // The length claims more than there is: the text still ends the document.
    juce::MemoryBlock longer (valid);
    // Byte 7 is the top byte of the length, so the field now claims at least 0x10000000 bytes, far
    // more than the block holds.
    static_cast<juce::uint8*> (longer.getData())[7] = 0x10;

    // Without the final zero byte, and with bytes after the text.
    juce::MemoryBlock noTerminator (valid.getData(), valid.getSize() - 1);
    juce::MemoryBlock trailer (valid);
    // 23 bytes appended after the final zero, which must not change what is read.
    trailer.append ("JUCEPrivateData garbage", 23);

    for (const auto* block : { &longer, &noTerminator, &trailer })
    {
        ZyrvaneAudioProcessor processor;
        restore (processor, *block);
        EXPECT_EQ (allValues (processor), expected);
    }
}

// Restores hand-written XML over known values. Each named parameter takes its child's value
// clamped to its range, and a child without a value gives the default. Parameters no child names
// keep their values, and unknown children survive into the next save.
TEST (SavedState, PartialAndOddContentIsRestoredAsFarAsItGoes)
{
    ZyrvaneAudioProcessor processor;
    // These three are set away from anything the XML would give them, so keeping or resetting them
    // is visible.
    setPlain (processor, { { "master", 0.2f }, { "drive", 0.3f }, { "o2wave", 2 } });

    restore (processor, blockFromXml (R"(<Zyrvane>
        <PARAM id="master"/>
        <PARAM id="hpf" value="10000"/>
        <PARAM id="lpf" value="-5"/>
        <PARAM id="o1level" value="0.5"/>
        <PARAM id="nosuchparam" value="3"/>
        <EXTRA note="kept"/>
    </Zyrvane>)"));

    EXPECT_FLOAT_EQ (plain (processor, "master"), 0.75f) << "a child without value gives the default";
    EXPECT_FLOAT_EQ (plain (processor, "hpf"), 4000.0f) << "clamped to the range";
    // -5 is below the range, so lpf is clamped to its lower end, 20.
    EXPECT_FLOAT_EQ (plain (processor, "lpf"), 20.0f);
    EXPECT_FLOAT_EQ (plain (processor, "o1level"), 0.5f);
    EXPECT_FLOAT_EQ (plain (processor, "drive"), 0.3f) << "a parameter no child names keeps its value";
    // o2wave has no child in the XML, so its choice index 2 must survive.
    EXPECT_EQ (plain (processor, "o2wave"), 2.0f);

    const auto xml = juce::parseXML (xmlText (save (processor)));
    ASSERT_NE (xml, nullptr);
    // The save writes every parameter and keeps the unknown PARAM and the EXTRA child, so the
    // count is two above the parameter count.
    EXPECT_EQ (xml->getNumChildElements(), ParameterTable::numParameters + 2) << "every parameter plus the two unknown children";
    EXPECT_NE (xml->getChildByAttribute ("id", "nosuchparam"), nullptr);
    EXPECT_NE (xml->getChildByName ("EXTRA"), nullptr);
    EXPECT_NEAR (xml->getChildByAttribute ("id", "drive")->getDoubleAttribute ("value"), 0.3, 1e-6);
    // The saved hpf is the clamped 4000, not the 10000 that came in.
    EXPECT_NEAR (xml->getChildByAttribute ("id", "hpf")->getDoubleAttribute ("value"), 4000.0, 1e-6);
}

// Values that are NaN of either sign are treated like a missing value and give the default, while
// infinities are numbers and are clamped to the ends of the range.
TEST (SavedState, ValuesThatAreNotNumbersCountAsMissing)
{
    ZyrvaneAudioProcessor processor;
    // Moved off their defaults, so a NaN falling back to the default can be told apart from
    // keeping the old value.
    setPlain (processor, { { "master", 0.2f }, { "lpf", 100 } });

    restore (processor, blockFromXml (R"(<Zyrvane><PARAM id="master" value="nan"/><PARAM id="lpf" value="-NaN"/>)"
                                      R"(<PARAM id="drive" value="inf"/><PARAM id="cab" value="-inf"/></Zyrvane>)"));

    EXPECT_FLOAT_EQ (plain (processor, "master"), 0.75f);
    // By the rule above, the "-NaN" child resets lpf from 100 to its default, 614.72.
    EXPECT_NEAR (plain (processor, "lpf"), 614.72f, 1e-3f);
    EXPECT_FLOAT_EQ (plain (processor, "drive"), 1.0f) << "infinity is clamped like any value out of range";
    EXPECT_FLOAT_EQ (plain (processor, "cab"), 0.0f);

    // The sound stays finite.
    processor.prepareToPlay (44100.0, 256);
    juce::AudioBuffer<float> buffer (2, 256);
    auto midi = midiAt ({ { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0 } });
    processor.processBlock (buffer, midi);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 256; ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (c, i)));
}

// A root other than Zyrvane is read the same way, and its name is kept when the state is saved
// again, with every parameter written under it.
TEST (SavedState, AnotherRootNameIsRestoredAndWrittenAgain)
{
    ZyrvaneAudioProcessor processor;
    restore (processor, blockFromXml (R"(<Elsewhere><PARAM id="revsize" value="0.25"/><PARAM id="diston" value="0"/></Elsewhere>)"));

    EXPECT_FLOAT_EQ (plain (processor, "revsize"), 0.25f);
    EXPECT_EQ (plain (processor, "diston"), 0.0f);

    const auto xml = juce::parseXML (xmlText (save (processor)));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Elsewhere");
    // Only the parameter children, since the XML held no unknown ones.
    EXPECT_EQ (xml->getNumChildElements(), ParameterTable::numParameters);
}

// A restore between blocks takes effect in the very next processBlock call without another
// prepareToPlay. Halving o1level in the restored state halves the sample, from 0.34 to 0.17.
TEST (SavedState, RestoreReachesTheSoundFromTheNextBlock)
{
    ZyrvaneAudioProcessor processor;
    bypassEffects (processor);
    singleOscillator (processor, 1);
    processor.prepareToPlay (44100.0, 64);

    juce::AudioBuffer<float> buffer (2, 64);
    auto midi = midiAt ({ { juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0 } });
    // The note started here keeps sounding into the next block, which gets no MIDI.
    processor.processBlock (buffer, midi);
    EXPECT_FLOAT_EQ (buffer.getSample (0, 1), 0.34f);

    ZyrvaneAudioProcessor quieter;
    bypassEffects (quieter);
    singleOscillator (quieter, 1);
    setPlain (quieter, "o1level", 0.5f);
    // quieter differs from processor only in o1level, so the restore changes nothing else in the
    // sound.
    restore (processor, save (quieter));

    juce::MidiBuffer none;
    processor.processBlock (buffer, none);
    EXPECT_FLOAT_EQ (buffer.getSample (0, 1), 0.17f);
}

// Fuzzes the restore with 1500 damaged copies of a valid block. Whether each is accepted or
// refused, every parameter must stay in range and the next save must parse. The fixed seed makes
// every run the same.
TEST (SavedState, MutatedBlocksNeverBreakTheStore)
{
    ZyrvaneAudioProcessor donor;
    changeEveryParameter (donor, 9);
    const auto valid = save (donor);

    std::mt19937 random (20261214);
    ZyrvaneAudioProcessor processor;

    for (int round = 0; round < 1500; ++round)
    {
        juce::MemoryBlock block (valid);
        auto* bytes = static_cast<juce::uint8*> (block.getData());
        // One to eight edits per round, all applied to the same copy so the damage accumulates.
        const int edits = 1 + (int) (random() % 8);

        for (int e = 0; e < edits; ++e)
        {
            // Drawn against the current size, which a truncation in an earlier edit may have
            // shrunk.
            const auto at = (size_t) random() % block.getSize();
            switch (random() % 4)
            {
                case 0: bytes[at] = (juce::uint8) random(); break;
                case 1: bytes[at] ^= (juce::uint8) (1u << (random() % 8)); break;
                // Picks one of the 19 characters of the string, all of them characters of XML or
                // number syntax, so edits land where the parser and the number reader look.
                case 2: bytes[at] = (juce::uint8) "<>\"=/ 0123456789.-e"[random() % 19]; break;
                default:
                    // Truncates the block so it ends at this byte.
                    block.setSize (at + 1);
                    // setSize may move the data, so the pointer is fetched again before the next
                    // edit writes through it.
                    bytes = static_cast<juce::uint8*> (block.getData());
                    break;
            }
        }

        // One processor receives every round, so a bad value left by one round also stays visible
        // to the checks of later rounds.
        restore (processor, block);

        // Whatever arrived, every value stays inside its range and the
        // state can be saved and read back.
        for (auto* p : processor.getParameters())
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
            const float value = processor.apvts.getRawParameterValue (ranged->getParameterID())->load();
            ASSERT_GE (value, ranged->getNormalisableRange().start) << ranged->getParameterID() << " round " << round;
            ASSERT_LE (value, ranged->getNormalisableRange().end) << ranged->getParameterID() << " round " << round;
        }

        const auto resaved = save (processor);
        // getXmlFromBinary gives null for a block it cannot read as a state, so this checks that
        // the resave is one.
        ASSERT_NE (juce::AudioProcessor::getXmlFromBinary (resaved.getData(), (int) resaved.getSize()), nullptr) << round;
    }

    // A random block that is not even shaped like a state.
    for (int round = 0; round < 200; ++round)
    {
        // Random bytes of size 0 to 299; the only check is that the restore returns.
        juce::MemoryBlock noise ((size_t) (random() % 300));
        for (size_t i = 0; i < noise.getSize(); ++i)
            static_cast<juce::uint8*> (noise.getData())[i] = (juce::uint8) random();
        restore (processor, noise);
    }
}

// A NaN held by a non-choice parameter is never written: the save is byte-identical to a fresh
// instance's. A restore that does not name that parameter resets it to its default.
TEST (SavedState, ANaNParameterIsSavedAndRestoredAsItsDefault)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    ZyrvaneAudioProcessor fresh;
    const auto freshBlock = save (fresh);

    // Saving: the block is the one a fresh instance writes, whichever
    // parameter holds the NaN. (A choice never holds one: the framework
    // rounds a NaN to an index as it stores it.)
    for (auto* p : fresh.getParameters())
    {
        if (dynamic_cast<juce::AudioParameterChoice*> (p) != nullptr)
            continue;

        const auto id = dynamic_cast<juce::RangedAudioParameter*> (p)->getParameterID();
        ZyrvaneAudioProcessor processor;
        // The host call takes a normalised value, and the assertion below confirms the NaN reaches
        // the plain value.
        processor.apvts.getParameter (id)->setValueNotifyingHost (nan);
        ASSERT_TRUE (std::isnan (plain (processor, id.toRawUTF8())));

        const auto block = save (processor);
        EXPECT_FALSE (xmlText (block).containsIgnoreCase ("nan")) << id;
        // Identical to the fresh block means the NaN was written as the default value, not as just
        // some finite number.
        EXPECT_EQ (block, freshBlock) << id;
    }

    // Restoring a block that leaves out a parameter holding NaN gives it
    // its default, not the NaN it had.
    ZyrvaneAudioProcessor processor;
    // Only master holds NaN, and the restored XML names only drive, so master is a parameter the
    // block leaves out.
    processor.apvts.getParameter ("master")->setValueNotifyingHost (nan);
    restore (processor, blockFromXml (R"(<Zyrvane><PARAM id="drive" value="0.5"/></Zyrvane>)"));
    // Compared with fresh rather than a literal, so the check follows whatever default master has.
    EXPECT_EQ (plain (processor, "master"), plain (fresh, "master"));
    EXPECT_FALSE (xmlText (save (processor)).containsIgnoreCase ("nan"));
}
