// The depth check stands between outside text and the framework's recursive XML
// reader, which overflows the stack on deep nesting. Text that the reader nests
// deeply must be caught however it is dressed up.
#include "StateDocument.h"
#include "StateTestSupport.h"
#include "XmlScreening.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    juce::String repeated (const std::string& unit, int times)
    {
        std::string text;
        text.reserve (unit.size() * (size_t) times);

        for (int i = 0; i < times; ++i)
            text += unit;

        return juce::String (text);
    }

    const juce::String header ("<?xml version=\"1.0\"?> ");

    // Each nests the parser about 50000 elements deep, in a form a checker that
    // only skips quotes, comments and end tags by their look would pass.
    struct DisguisedNesting
    {
        const char* what;
        juce::String text;
    };

    std::vector<DisguisedNesting> disguisedNesting()
    {
        return {
            // The parser ends a tag at a stray quote and reads on as content;
            // a checker that takes the quote as opening a value sees no tags after it.
            { "stray quote in a tag", header + "<OmbrikState><b \"" + repeated ("<a>", 50000) },
            { "stray quote after a value", header + "<OmbrikState><b x=\"1\"\"" + repeated ("<a>", 50000) },
            // A decimal character reference takes up to 12 characters of any kind,
            // so the end tags inside it never close anything.
            { "end tags inside character references", header + "<OmbrikState>" + repeated ("<a>&#1</a>xxxxxxxx", 50000) },
        };
    }
}

TEST (XmlScreening, PlainDocumentsPassAndDeepOnesAreCaught)
{
    const juce::String valid = header + "<Root version=\"1\"><Map ch=\"1\" cc=\"2\" target=\"x\"/><Map ch=\"0\" cc=\"3\" target=\"y\"/></Root>";
    EXPECT_FALSE (XmlScreening::nestsDeeperThan (valid, 1));
    EXPECT_FALSE (XmlScreening::nestsDeeperThan (header + "<A><B><C></C></B></A>", 3));
    EXPECT_TRUE (XmlScreening::nestsDeeperThan (header + "<A><B><C></C></B></A>", 2));
    EXPECT_TRUE (XmlScreening::nestsDeeperThan (header + "<A>" + repeated ("<a>", 43000), 8));

    // Siblings do not add up: each closes before the next opens.
    EXPECT_FALSE (XmlScreening::nestsDeeperThan (header + "<A>" + repeated ("<a><b></b></a>", 5000) + "</A>", 3));

    // Tags inside comments, values and CDATA are text to the parser.
    EXPECT_FALSE (XmlScreening::nestsDeeperThan (header + "<A><!--" + repeated ("<a>", 1000) + "--></A>", 1));
    EXPECT_FALSE (XmlScreening::nestsDeeperThan (header + "<A x=\"" + repeated ("<a>", 1000) + "\"></A>", 1));
    EXPECT_FALSE (XmlScreening::nestsDeeperThan (header + "<A><![CDATA[" + repeated ("<a>", 1000) + "]]></A>", 1));

    // A comment between attributes does not end the tag for the parser.
    EXPECT_TRUE (XmlScreening::nestsDeeperThan (header + "<A>" + repeated ("<a <!-- > --> x='1'>", 100), 50));
}

TEST (XmlScreening, DisguisedNestingIsCaught)
{
    for (const auto& [what, text] : disguisedNesting())
        EXPECT_TRUE (XmlScreening::nestsDeeperThan (text, 64)) << what;
}

TEST (XmlScreening, EntitiesThatWouldBeReadAsMarkupAreRefused)
{
    // Without a declaration the parser reads an unknown entity's name back as content.
    EXPECT_TRUE (XmlScreening::nestsDeeperThan (header + "<A>&<a><b/>;</A>", 64));
    EXPECT_FALSE (XmlScreening::nestsDeeperThan (header + "<A>&lt;a&gt; &#60; &unknown;</A>", 64));
    EXPECT_TRUE (XmlScreening::nestsDeeperThan (header + "<!DOCTYPE A []><A/>", 64));
}

TEST (XmlScreening, TextOnWhichTheParserNeverFinishesIsRefused)
{
    // The parser skips the instruction, steps back to read text and finds it again, for ever.
    EXPECT_TRUE (XmlScreening::nestsDeeperThan (header + "<A><?x?>y</A>", 64));
    EXPECT_FALSE (XmlScreening::nestsDeeperThan (header + "<A> <?x?> <b/></A>", 64));

    const auto blob = StateTestSupport::blobFromText (header + "<OmbrikState><?x?>y</OmbrikState>");
    EXPECT_FALSE (StateDocument::readBlob (blob.getData(), (int) blob.getSize()).isValid());
}

TEST (XmlScreening, UnsupportedDeclarationsAreFoundInAnyCase)
{
    EXPECT_TRUE (XmlScreening::containsUnsupportedDeclaration ("<A><!-- <!doctype x> --></A>"));
    EXPECT_TRUE (XmlScreening::containsUnsupportedDeclaration ("<!Entity x 'y'>"));
    EXPECT_FALSE (XmlScreening::containsUnsupportedDeclaration ("<A>DOCTYPE ENTITY</A>"));
}

TEST (XmlScreening, StateBlobsWithDisguisedNestingAreRefusedWithoutCrashing)
{
    for (const auto& [what, text] : disguisedNesting())
    {
        const auto blob = StateTestSupport::blobFromText (text);
        ASSERT_LE (blob.getSize(), (size_t) StateDocument::maxBlobSize) << what;
        EXPECT_FALSE (StateDocument::readBlob (blob.getData(), (int) blob.getSize()).isValid()) << what;
    }
}

namespace
{
    int elementDepth (const juce::XmlElement& element)
    {
        int deepest = 0;

        for (auto* child : element.getChildIterator())
            if (! child->isTextElement())
                deepest = std::max (deepest, elementDepth (*child));

        return 1 + deepest;
    }
}

TEST (XmlScreening, NeverReportsLessDepthThanTheParserBuilds)
{
    // Short texts made of the pieces where parser and a naive checker disagree.
    const char* const pieces[] = { "<a>", "</a>", "<a/>", "<b x='1'>", "\"", "'", "=", " ", "x", ">", "/>",
                                   "<!--", "-->", "<?", "?>", "<![CDATA[", "]]>", "&#1", "&#x4", "&amp;", ";", "&",
                                   "<", "</", "<a", "\r\n" };
    juce::Random random (20240611);
    int checked = 0;

    for (int trial = 0; trial < 20000; ++trial)
    {
        juce::String text ("<R>");

        for (int i = random.nextInt (40); --i >= 0;)
            text << pieces[random.nextInt ((int) std::size (pieces))];

        constexpr int largest = 64;
        int reported = 0;

        while (reported <= largest && XmlScreening::nestsDeeperThan (text, reported))
            ++reported;

        if (reported > largest)
            continue;   // refused whatever the bound: nothing reaches the parser

        if (auto xml = juce::parseXML (text))
        {
            // An element closed by "/>" is built without a level of reading of its own.
            EXPECT_LE (elementDepth (*xml), reported + 1) << text;
            ++checked;
        }
    }

    EXPECT_GT (checked, 1000);
}
