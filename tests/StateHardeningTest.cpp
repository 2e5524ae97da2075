// Saved state from outside: blocks that hung, crashed or poisoned the restore
// are refused, text the framework's parser reads safely is restored as the
// framework reads it, and repeated attributes keep one meaning.

#include "SavedStateSupport.h"
#include "engine/StateTextGate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace
{
    using namespace std::chrono_literals;

    // A label and the raw text that blockOfBytes turns into a state block for the restore.
    struct Case
    {
        const char* what;
        std::string bytes;
    };

    // Restores and saves on a worker thread and waits for it a while. One
    // that does not come back is reported, and its processor is left to it.
    bool restoreAndSaveReturnPromptly (ZyrvaneAudioProcessor*& processor, const juce::MemoryBlock& block, juce::MemoryBlock& saved)
    {
        // The promise is shared with the thread, so it stays alive if this function returns first
        // and the detached thread sets it later.
        auto done = std::make_shared<std::promise<juce::MemoryBlock>>();
        auto result = done->get_future();

        // The thread captures the pointer and its own copy of the block, so its input outlives
        // this call.
        std::thread ([processor, block, done] {
            restore (*processor, block);
            done->set_value (save (*processor));
        })
            .detach();

        // Five seconds for the restore and the save together; a block that takes longer counts as
        // not returning.
        if (result.wait_for (5s) != std::future_status::ready)
        {
            // The caller's pointer is cleared, so the caller can neither use nor delete a
            // processor the detached thread may still be working on. That processor stays
            // allocated.
            processor = nullptr;
            return false;
        }

        // get is called only once the future is ready, so it does not wait.
        saved = result.get();
        return true;
    }

    std::string savedText (ZyrvaneAudioProcessor& processor)
    {
        return xmlText (save (processor)).toStdString();
    }

    // Inserts piece right after the first occurrence of after and leaves the rest of the text
    // unchanged.
    std::string withPiece (std::string text, const std::string& after, const std::string& piece)
    {
        const auto at = text.find (after);
        return text.insert (at + after.size(), piece);
    }

    // The search resumes after the inserted text, so a replacement that contains from, such as
    // "\n" to "\r\n", is not replaced again.
    std::string replaced (std::string text, const std::string& from, const std::string& to)
    {
        for (auto at = text.find (from); at != std::string::npos; at = text.find (from, at + to.size()))
            text.replace (at, from.size(), to);

        return text;
    }

    // Fails for an element, or one below it, that holds two attributes for
    // one property ("x" and "base64:x" give the same).
    void expectNoRepeatedProperties (const juce::XmlElement& element, const char* what)
    {
        // Collects each attribute's property name with any "base64:" prefix removed. A
        // case-sensitive removal of duplicates then shrinks the list only when two attributes name
        // one property: id and base64:id both become id, leaving one entry for two attributes.
        juce::StringArray properties;

        for (int i = 0; i < element.getNumAttributes(); ++i)
        {
            const auto& name = element.getAttributeName (i);
            properties.add (name.startsWith ("base64:") ? name.substring (7) : name);
        }

        properties.removeDuplicates (false);
        EXPECT_EQ (properties.size(), element.getNumAttributes())
            << what << ": " << element.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());

        for (auto* child : element.getChildIterator())
            expectNoRepeatedProperties (*child, what);
    }

    // The text of a state in which every parameter was moved with seed 11, used as the base for
    // the edited texts.
    std::string realState()
    {
        ZyrvaneAudioProcessor donor;
        changeEveryParameter (donor, 11);
        return savedText (donor);
    }
}

// Each case must be refused as a whole. The restore and the following save must return within the
// time limit, every parameter keeps its moved value, and the save is the same block as before the
// restore.
TEST (StateHardening, BlocksThatBrokeTheRestoreAreRefusedPromptly)
{
    const auto real = realState();
    const std::string oneParameter = R"(<Zyrvane><PARAM id="master" value="0.5"/>)";

    const Case cases[] = {
        // The parser skips the instruction as whitespace, finds text, steps
        // back, and so on for ever.
        { "processing instruction inside an element", "<Zyrvane><?x?>1</Zyrvane>" },
        { "processing instruction and text in a real state", withPiece (real, "/>", "<?x?>1") },
        // One parser call a level: a stack overflow.
        { "100,000 nested elements", repeated ("<a>", 100000) + repeated ("</a>", 100000) },
        // A UTF-8 lead byte makes the parser step past the end of its text.
        { "a byte 0xFF after a start tag", "<x>\xff" },
        { "a byte 0xFF after a real child", oneParameter + "\xff" },
        { "a lead byte cut off by the end", oneParameter + "\xf0\x9f" },
        // So does an unfinished character reference.
        { "an unfinished hex reference at the end", R"(<Zyrvane><PARAM id="master" value="&#x)" },
        // The framework's number reader overflows an int building the exponent.
        { "an exponent of ten digits", R"(<Zyrvane><PARAM id="master" value="1e4160000080"/></Zyrvane>)" },
        { "an exponent of ten digits in another attribute", R"(<Zyrvane><NOTE at="-7.5E-9999999999"/></Zyrvane>)" },
        // A "base64:" attribute states the size of the block it becomes.
        { "a block of -1 bytes", R"(<Zyrvane><BLOB base64:data="-1.AAAA"/></Zyrvane>)" },
        { "a block of -2^31 bytes", R"(<Zyrvane><BLOB base64:data="-2147483648.AAAA"/></Zyrvane>)" },
        { "a block of 2 GB in 12 characters", R"(<Zyrvane><BLOB base64:data="2000000000.A"/></Zyrvane>)" },
        // Each save then searches the element's attributes once per attribute.
        { "40,000 attributes on one element", oneParameter + "<BIG" + emptyAttributes (40000) + "/></Zyrvane>" },
        // A DOCTYPE's entities are parsed again as elements.
        { "elements from a DOCTYPE entity", R"(<!DOCTYPE Zyrvane [<!ENTITY p "<PARAM id='master' value='0.5'/>">]><Zyrvane>&p;</Zyrvane>)" },
    };

    for (const auto& c : cases)
    {
        // Allocated on the heap so that a restore that never returns can keep its processor while
        // the loop goes on.
        auto* processor = new ZyrvaneAudioProcessor();
        changeEveryParameter (*processor, 1);
        const auto before = allValues (*processor);
        const auto savedBefore = save (*processor);

        juce::MemoryBlock savedAfter;

        // A case that times out is reported and skipped; its processor is not touched again.
        if (! restoreAndSaveReturnPromptly (processor, blockOfBytes (c.bytes), savedAfter))
        {
            ADD_FAILURE() << c.what << ": the restore and a save did not return within 5 s";
            continue;
        }

        EXPECT_EQ (allValues (*processor), before) << c.what;
        // The refused restore must leave nothing behind in the saved state either, such as unknown
        // children from the text.
        EXPECT_EQ (savedAfter, savedBefore) << c.what;
        // Deleted only here, after its thread has finished with it.
        delete processor;
    }
}

// When an element names one property twice, the restore reads the first and the save writes only
// the first, in every element at every depth. A second instance restored from that save then gets
// the same values and writes the same block.
TEST (StateHardening, RepeatedAttributesMeanTheFirstThroughSaveAndRestore)
{
    struct Repeat
    {
        const char* child;
        const char* parameter;
        float expected;  // NaN: the parameter keeps its value
    };

    // A sentinel for expected; NaN never compares equal, so the loop tests it with isnan.
    const float keeps = std::numeric_limits<float>::quiet_NaN();

    // In the third row the first id is "x", so the child names no known parameter. In the last row
    // the first value is "nan", which counts as missing, so revsize gets its default, 0.8.
    const Repeat repeats[] = {
        // Saving wrote the last "id" over the first: "filterwet" lost its
        // child, and a fresh instance restored its default, 1.
        { R"(<PARAM id="filterwet" value="0.25" id="x"/>)", "filterwet", 0.25f },
        { R"(<PARAM id="filterwet" value="0.25" value="0.75"/>)", "filterwet", 0.25f },
        { R"(<PARAM value="0.25" id="x" id="filterwet"/>)", "filterwet", keeps },
        { R"(<PARAM id="filterwet" base64:id="3.AAAA" value="0.25"/>)", "filterwet", 0.25f },
        { R"(<PARAM id="filterwet" value="0.25" base64:value="3.AAAA"/>)", "filterwet", 0.25f },
        { R"(<PARAM id="revsize" value="nan" value="0.125"/>)", "revsize", 0.8f },
    };

    for (const auto& r : repeats)
    {
        ZyrvaneAudioProcessor first;
        setPlain (first, { { "filterwet", 0.5f }, { "revsize", 0.5f } });
        // The OTHER element and its IN child carry repeated attributes of their own, so the rule
        // is also checked below the parameter children.
        restore (first, blockOfBytes (std::string ("<Zyrvane>") + r.child + "<OTHER a=\"1\" b=\"2\" a=\"3\"><IN c=\"4\" c=\"5\"/></OTHER></Zyrvane>"));

        // A kept value is the 0.5 set just above.
        const float expected = std::isnan (r.expected) ? 0.5f : r.expected;
        EXPECT_FLOAT_EQ (plain (first, r.parameter), expected) << r.child;

        // The save keeps only the first of each, in every element.
        const auto saved = save (first);
        const auto xml = juce::parseXML (xmlText (saved));
        ASSERT_NE (xml, nullptr) << r.child;

        // Walks the whole saved tree, counting "x" and "base64:x" as one property.
        expectNoRepeatedProperties (*xml, r.child);

        const auto* other = xml->getChildByName ("OTHER");
        ASSERT_NE (other, nullptr);
        // The first "a" is 1 and the first "c" is 4; the later duplicates are dropped.
        EXPECT_EQ (other->getStringAttribute ("a"), "1");
        EXPECT_EQ (other->getChildByName ("IN")->getStringAttribute ("c"), "4");

        // A fresh instance reads the same from that save, and saves it again.
        ZyrvaneAudioProcessor second;
        setPlain (second, { { "filterwet", 0.5f }, { "revsize", 0.5f } });
        restore (second, saved);
        // Comparing with first rather than with the row's expectation covers every parameter, not
        // only the one the row names.
        EXPECT_EQ (allValues (second), allValues (first)) << r.child;
        EXPECT_EQ (save (second), saved) << r.child;
    }
}

// Well-formed texts that differ from the plug-in's own output in layout, quoting, references or
// extra content. Each must restore exactly as the framework reads it, with a reference instance
// restoring the framework's re-encoding of the same text.
TEST (StateHardening, WellFormedVariantsRestoreAsTheFrameworkReadsThem)
{
    const auto real = realState();
    // toString with the default format gives the framework's indented multi-line form, declaration
    // included.
    const auto pretty = juce::parseXML (juce::String (real))->toString().toStdString();

    const Case variants[] = {
        { "as saved", real },
        { "the framework's indented form", pretty },
        { "CR LF line ends", replaced (pretty, "\n", "\r\n") },
        { "no declaration, leading whitespace", "\n\t " + real.substr (real.find ("<Zyrvane")) },
        { "comments everywhere between elements",
          withPiece (withPiece (withPiece (real, "?>", "<!-- saved by hand --> <!---->"), "<Zyrvane>", "<!-- 62 <PARAM> -->"), "/>", "\n<!-- x -- y -->\n") + "<!-- end -->" },
        { "single quotes", replaced (real, "\"", "'") },
        { "whitespace around = and in close tags",
          replaced (replaced (replaced (real, "\"/>", "\" />"), " value=", " value =\n "), "</Zyrvane>", "</Zyrvane\n>") },
        { "entities and character references",
          withPiece (replaced (real, "id=\"master\"", "id=\"&#109;a&#x73;ter\""), "<Zyrvane>",
                     R"(<NOTE text="a &amp; b &lt;c&gt; &quot;q&quot; &apos;s&apos; &#233; &#x1F600; &AMP; &#10;"/>)") },
        { "raw UTF-8 in values and text",
          withPiece (real, "<Zyrvane>", "<NOTE text=\"caf\xc3\xa9 \xe2\x9c\x93 \xf0\x9f\x98\x80\">d\xc3\xa9j\xc3\xa0 vu</NOTE>") },
        { "unknown attributes, nested unknown children and text",
          withPiece (withPiece (real, "<Zyrvane>", R"(<EXTRA kind="x"><DEEP level="2">some text<DEEPER/></DEEP></EXTRA>)"),
                     "<PARAM ", R"(comment="by hand" )") },
        { "a block attribute as the framework writes it", withPiece (real, "<Zyrvane>", R"(<BLOB base64:data="3.AAAA" base64:none="0."/>)") },
        { "another root name", replaced (replaced (real, "<Zyrvane>", "<Project>"), "</Zyrvane>", "</Project>") },
        { "missing children", [&] {
             // Removes the first ten PARAM children: from the first "<PARAM", ten searches for
             // "/>" end just past the tenth child, and that span is erased.
             auto text = real;
             const auto from = text.find ("<PARAM");
             auto to = from;
             for (int i = 0; i < 10; ++i)
                 to = text.find ("/>", to) + 2;
             return text.erase (from, to - from);
         }() },
        { "values out of range and with exponents", replaced (replaced (real, "id=\"hpf\" value=\"", "id=\"hpf\" value=\"1e4"), "id=\"lpf\" value=\"", "id=\"lpf\" value=\"-") },
        { "bytes after the root element", real + "\n<!-- end --> <?x?> <a> \xc3\xa9 & garbage" },
    };

    for (const auto& v : variants)
    {
        // The framework's own reading: its parser alone, its writer's plain
        // form of what it read, and the restore of that.
        const auto element = juce::parseXML (juce::String::fromUTF8 (v.bytes.data(), (int) v.bytes.size()));
        ASSERT_NE (element, nullptr) << v.what;
        juce::MemoryBlock plainForm;
        // The plain form is all the reference's restore sees, so a difference between the two
        // instances can only come from reading the variant's own bytes.
        juce::AudioProcessor::copyXmlToBinary (*element, plainForm);

        ZyrvaneAudioProcessor variant, reference;
        // Both start from the same moved values, so differences after the restores come only from
        // the two blocks.
        changeEveryParameter (variant, 2);
        changeEveryParameter (reference, 2);
        const auto before = allValues (variant);

        restore (variant, blockOfBytes (v.bytes));
        restore (reference, plainForm);

        // The reference restore must change something; if it were refused as well, the equality
        // below would pass without anything having been read.
        EXPECT_NE (allValues (reference), before) << v.what;
        EXPECT_EQ (allValues (variant), allValues (reference)) << v.what;
        EXPECT_EQ (save (variant), save (reference)) << v.what;
    }
}

// States the restore accepts but that differ from what the plug-in writes must save to text the
// gate admits. That save must restore to the same values and save to the same block.
TEST (StateHardening, SavesOfOddStatesRestoreToTheSameValues)
{
    // 63 extra attributes plus id make 64, the gate's limit. The value the store adds makes 65,
    // which the gate still admits as "64 attributes and a value".
    const auto others = emptyAttributes (63);

    const Case cases[] = {
        // The store adds a "value" to a child without one.
        { "64 attributes and no value", "<Zyrvane><PARAM id=\"master\"" + others + "/></Zyrvane>" },
        { "64 attributes and a value that is not a number", "<Zyrvane><PARAM id=\"master\" value=\"nan\"" + others + "/></Zyrvane>" },
        { "a value that is a block of bytes", R"(<Zyrvane><PARAM id="master" base64:value="3.AAAA"/></Zyrvane>)" },
        { "32 levels", R"(<Zyrvane><PARAM id="master" value="0.25"/>)" + repeated ("<a>", 31) + repeated ("</a>", 31) + "</Zyrvane>" },
        { "two children for one parameter", R"(<Zyrvane><PARAM id="master" value="0.25"/><PARAM id="master" value="5"/></Zyrvane>)" },
    };

    for (const auto& c : cases)
    {
        ZyrvaneAudioProcessor first;
        setPlain (first, "master", 0.5f);
        restore (first, blockOfBytes (c.bytes));
        // The restore must take each case, moving master off the 0.5 set before it.
        EXPECT_NE (plain (first, "master"), 0.5f) << c.what;

        const auto saved = save (first);
        // The plug-in's own save of an odd state must pass the gate, since the next lines restore
        // that save into a second instance.
        EXPECT_TRUE (isSafeStateText (saved.getData(), (int) saved.getSize())) << c.what;

        ZyrvaneAudioProcessor second;
        restore (second, saved);
        EXPECT_EQ (allValues (second), allValues (first)) << c.what;
        EXPECT_EQ (save (second), saved) << c.what;
    }
}

// Checks isSafeStateText directly with texts at and just past each limit it keeps: 32 levels of
// nesting, 64 attributes plus one value, 1,048,576 bytes of text, valid UTF-8 and numeric
// references, and no processing instructions, CDATA, DOCTYPE or malformed markup.
TEST (StateHardening, GateAdmitsOnlyWellFormedText)
{
    const std::string child = R"(<PARAM id="master" value="0.5"/>)";
    auto inRoot = [&] (const std::string& content) { return "<Zyrvane>" + content + "</Zyrvane>"; };
    auto withValue = [&] (const std::string& value) { return inRoot ("<NOTE v=\"" + value + "\"/>"); };
    auto nested = [&] (int depth) { return repeated ("<a>", depth) + repeated ("</a>", depth); };
    // Builds a self-closed Zyrvane root with count single-quoted attributes named a0, a1 and so
    // on, placed after any text in more.
    auto attributes = [&] (int count, const std::string& more = {}) {
        std::string text = "<Zyrvane" + more;
        for (int i = 0; i < count; ++i)
            text += " a" + std::to_string (i) + "='" + std::to_string (i) + "'";
        return text + "/>";
    };

    struct Row
    {
        const char* what;
        std::string text;
        bool admitted;
    };

    // Root, child and a comment filling the text up to the cap.
    const auto filling = (size_t) (1 << 20) - inRoot (child).size() - 7;

    // Each row gives a complete text and whether the gate admits it; several rows come in pairs on
    // either side of a limit.
    const Row rows[] = {
        { "the declaration, comments and an empty root", "<?xml version=\"1.0\"?>\n<!-- c --><Zyrvane/>", true },
        { "32 nested elements", nested (32), true },
        { "33 nested elements", nested (33), false },
        { "64 attributes", attributes (64), true },
        { "65 attributes", attributes (65), false },
        { "64 attributes and a value", attributes (64, " value='1'"), true },
        { "64 attributes and two values", attributes (64, " value='1' value='2'"), false },
        { "1 MB of text", inRoot (child) + "<!--" + std::string (filling, 'x') + "-->", true },
        { "1 MB and a byte", inRoot (child) + "<!--" + std::string (filling + 1, 'x') + "-->", false },
        { "two-, three- and four-byte characters", withValue ("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf"), true },
        { "an overlong '/'", withValue ("\xc0\xaf"), false },
        { "an overlong three-byte form", withValue ("\xe0\x80\xaf"), false },
        { "a surrogate", withValue ("\xed\xa0\x80"), false },
        { "a code point above U+10FFFF", withValue ("\xf4\x90\x80\x80"), false },
        { "a stray continuation byte", withValue ("\x80"), false },
        { "a bad byte after the root element", inRoot (child) + "\xfe", false },
        { "references the parser decodes", withValue ("&amp;&LT;&Gt;&quot;&apos;&#9;&#x10FFFF;&#000000000065;&#X0041;"), true },
        { "a reference to U+0000", withValue ("&#0;"), false },
        { "a reference to a surrogate", withValue ("&#xD800;"), false },
        { "a reference above U+10FFFF", withValue ("&#x110000;"), false },
        { "a reference of 13 decimal digits", withValue ("&#0000000000065;"), false },
        { "a reference of 9 hex digits", withValue ("&#x000000041;"), false },
        { "a reference without digits", withValue ("&#x;"), false },
        { "a named entity", withValue ("&nbsp;"), false },
        { "a bare ampersand", withValue ("a & b"), false },
        { "'<' in a value", withValue ("a < b"), false },
        { "a processing instruction before the root", "<?xml version='1.0'?><?style x?><Zyrvane/>", false },
        { "a declaration after a comment", "<!-- c --><?xml version='1.0'?><Zyrvane/>", false },
        { "a processing instruction after a comment in text", inRoot ("text<!-- c --><?x?>" + child), false },
        { "a CDATA section", inRoot ("<![CDATA[x]]>" + child), false },
        { "a DOCTYPE", "<!DOCTYPE Zyrvane><Zyrvane/>", false },
        { "an element declaration in content", inRoot ("<!ELEMENT a ANY>"), false },
        { "an unterminated comment", inRoot ("<!-- " + child), false },
        { "a comment inside a tag", "<Zyrvane <!-- c -->/>", false },
        { "mismatched close tag", "<Zyrvane><a></b></Zyrvane>", false },
        { "no close tag", "<Zyrvane>" + child, false },
        { "space after '<'", "< Zyrvane/>", false },
        { "attributes without space between", "<Zyrvane a='1'b='2'/>", false },
        { "an unquoted value", "<Zyrvane a=1/>", false },
        { "an attribute without a value", "<Zyrvane a/>", false },
        { "a name starting with a digit", "<1Zyrvane/>", false },
        { "a non-ASCII name", "<Zyrvan\xc3\xa9/>", false },
        { "text before the root", "x<Zyrvane/>", false },
        { "nothing but whitespace", " \n", false },
    };

    for (const auto& row : rows)
    {
        const auto block = blockOfBytes (row.text);
        // blockOfBytes frames the text as a state block before the gate sees it.
        EXPECT_EQ (isSafeStateText (block.getData(), (int) block.getSize()), row.admitted) << row.what;

        if (row.admitted)
        {
            // An admitted row must also be one the framework's reader accepts.
            EXPECT_NE (juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize()), nullptr) << row.what;
        }
    }

    // The text ends where getXmlFromBinary ends it: at the first zero byte or
    // at the counted length, whatever lies behind.
    auto framed = blockOfBytes (inRoot (child) + std::string ("\0\xff<?x?>", 7));
    // The zero byte ends the text, so the 0xFF and the processing instruction after it are not
    // examined.
    EXPECT_TRUE (isSafeStateText (framed.getData(), (int) framed.getSize()));

    auto counted = blockOfBytes (inRoot (child) + "\xff<?x?>");
    // Byte 4 is the lowest byte of the length. The 51-byte text fits in it, so the count now stops
    // before the 0xFF.
    static_cast<juce::uint8*> (counted.getData())[4] = (juce::uint8) inRoot (child).size();
    EXPECT_TRUE (isSafeStateText (counted.getData(), (int) counted.getSize()));

    // The zero cuts a two-byte UTF-8 character after its lead byte, and that incomplete sequence
    // is refused even though its continuation byte follows the zero.
    const auto cutByZero = blockOfBytes (inRoot (child) + std::string ("\xc3\0\xa9", 3));
    EXPECT_FALSE (isSafeStateText (cutByZero.getData(), (int) cutByZero.getSize()));
}

// By the rows, an exponent with six or more significant digits after a mantissa digit refuses the
// whole restore, while five are taken. Any other value restores as the framework's reader reads
// it, clamped to master's range.
TEST (StateHardening, NumbersAreTakenOnlyWithExponentsTheReaderCanBuild)
{
    struct Row
    {
        const char* value;
        bool admitted;
    };

    const Row rows[] = {
        { "1e4160000080", false },
        { "0.5e123456", false },
        { " \t-1.5E+123456", false },
        { "+.5e-000123456", false },
        { "5.e99999", true },  // five digits: infinity, brought into the range
        { "1e-99999", true },
        { "1e0000000000000000005", true },  // leading zeros are not significant
        { "-0.25", true },
        { "nan", true },
        { ".e1234567890", true },  // no mantissa digit: the reader stops before the 'e'
        { "x1e1234567890", true },
        { "0x1e1234567890", true },  // the reader stops at the 'x'
        { "inf1e1234567890", true },
    };

    for (const auto& row : rows)
    {
        ZyrvaneAudioProcessor processor;
        // master starts at 0.2, so a refused block leaves exactly that value.
        setPlain (processor, "master", 0.2f);
        restore (processor, blockOfBytes (std::string (R"(<Zyrvane><PARAM id="master" value=")") + row.value + "\"/></Zyrvane>"));

        if (! row.admitted)
        {
            EXPECT_FLOAT_EQ (plain (processor, "master"), 0.2f) << row.value;
            continue;
        }

        // What the framework reads from the value, in the parameter's range;
        // a value that is not a number gives the default.
        auto* param = processor.apvts.getParameter ("master");
        // juce::String::getDoubleValue gives the expectation. Its result goes through
        // convertTo0to1 and back, which brings it into the range, as "5.e99999" reading as
        // infinity shows.
        const auto read = juce::String (row.value).getDoubleValue();
        // 0.75 is master's default, given when the value is not a number.
        const float expected = std::isnan (read) ? 0.75f : param->convertFrom0to1 (param->convertTo0to1 ((float) read));
        EXPECT_FLOAT_EQ (plain (processor, "master"), expected) << row.value;
    }
}

// A "base64:" attribute is taken only as a decimal size without leading zeros, a dot, and exactly
// the number of base64 characters that size needs; any other form refuses the whole restore. For
// example, 5 bytes are 40 bits, and 40 / 6 rounds up to 7 characters, so "5.ABCDEFG" passes and
// "5.ABC" does not.
TEST (StateHardening, BlockAttributesOnlyInTheFormTheFrameworkWrites)
{
    struct Row
    {
        const char* attribute;
        bool admitted;
    };

    const Row rows[] = {
        { R"(base64:data="3.AAAA")", true },
        { R"(base64:data="0.")", true },
        { R"(base64:data="5.ABCDEFG")", true },
        { R"(base64:data="5.ABC")", false },    // fewer characters than the size needs
        { R"(base64:data="3.AAAAA")", false },  // more
        { R"(base64:data="03.AAAA")", false },
        { R"(base64:data="3.AA*A")", false },
        { R"(base64:data=" 3.AAAA")", false },
        { R"(base64:data="hello")", false },
        { R"(base64:data="99999999.A")", false },
        { R"(base64:="2.AAA")", false },  // a property without a name
    };

    for (const auto& row : rows)
    {
        ZyrvaneAudioProcessor processor;
        setPlain (processor, "master", 0.2f);
        // The BLOB child follows a valid master child, so master shows whether the restore took
        // the block: 0.5 if it did, 0.2 if not.
        const auto text = std::string (R"(<Zyrvane><PARAM id="master" value="0.5"/><BLOB )") + row.attribute + "/></Zyrvane>";
        restore (processor, blockOfBytes (text));

        EXPECT_FLOAT_EQ (plain (processor, "master"), row.admitted ? 0.5f : 0.2f) << row.attribute;

        // A block the restore took is saved as it came.
        if (row.admitted)
        {
            // The attribute is written back character for character in the saved text.
            EXPECT_TRUE (xmlText (save (processor)).contains (juce::String ("<BLOB ") + row.attribute + "/>")) << row.attribute;
        }
    }
}
