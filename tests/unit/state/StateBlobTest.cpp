/*
 * Checks how the processor saves its state to a binary blob and loads it back, mostly through
 * restoreStateBlob. The fixture gives a processor recognisable settings; a test then builds a
 * document by hand or takes a saved one, loads it, and compares parameters, mappings and counters.
 * Three outcomes are kept apart: a refused blob changes nothing, an accepted one replaces what it
 * names, and what it leaves out is either kept or set to a default, depending on the item. Later
 * tests cover old depth scales, which are folded into route depths on load, and the rules for MIDI
 * mappings.
 */
#include "StateTestSupport.h"
#include "StateDocument.h"

using namespace StateTestSupport;

namespace
{
    /** A processor with a state of its own, so a refused blob visibly changes nothing. */
    struct StateFixture : ::testing::Test
    {
        OmbrikProcessor processor;

        // Later tests rely on these exact values: they expect them to survive a load that does not
        // mention them, or to give way to a default. resetRequest is cleared last so that a load
        // which raises it can be seen.
        void SetUp() override
        {
            setValue (processor, "core_shape", 50.0f);
            setValue (processor, "mode", 1.0f);
            setValue (processor, "route_3_depth", -40.0f);
            setValue (processor, "seq_length", 5.0f);
            processor.addMidiMapping (1, 74, "core_tune");
            processor.uiScalePercent = 77;
            processor.setPresetName ("Keep me");
            processor.presetIndex = 3;
            processor.resetRequest = false;
        }

        bool restore (const juce::MemoryBlock& blob)
        {
            return processor.restoreStateBlob (blob.getData(), (int) blob.getSize());
        }

        // The record includes both generation counters and the reset request, so a load that began
        // a write and then put the old values back would still be noticed if it had touched any of
        // those.
        void expectRefusedLeavesStateAlone (const juce::MemoryBlock& blob, const char* what)
        {
            const auto before = fingerprintOf (processor);
            EXPECT_FALSE (restore (blob)) << what;
            EXPECT_TRUE (fingerprintOf (processor) == before) << what;
        }

        // The value 12 differs from corelevel's default of 70, so reading 12 afterwards proves
        // that the document was applied.
        static juce::String minimalDocument()
        {
            return documentText ({ { "corelevel", "12.0" } });
        }
    };
}

TEST_F (StateFixture, SavedBlobIsMagicLengthSingleLineTextAndNul)
{
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);

    // The frame takes 9 bytes: 4 of magic, 4 of length and the closing NUL. Stopping here on a
    // shorter blob keeps the reads and the subtractions of 9 below within bounds.
    ASSERT_GT (blob.getSize(), 9u);
    const auto* bytes = static_cast<const char*> (blob.getData());
    EXPECT_EQ (std::string (bytes, 4), "VC2!");
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), (juce::uint32) (blob.getSize() - 9));
    EXPECT_EQ (bytes[blob.getSize() - 1], 0);

    const juce::String text (juce::CharPointer_UTF8 (bytes + 8), blob.getSize() - 9);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <OmbrikState"));
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
}

TEST_F (StateFixture, SavedDocumentCarriesAttributesEveryParameterAndMappingsLast)
{
    auto xml = savedDocument (processor);
    ASSERT_NE (xml, nullptr);

    EXPECT_EQ (xml->getTagName(), "OmbrikState");
    EXPECT_EQ (xml->getIntAttribute ("schema"), 12);
    EXPECT_EQ (xml->getIntAttribute ("uiScale"), 77);
    EXPECT_EQ (xml->getStringAttribute ("presetName"), "Keep me");

    int params = 0;
    for (auto* child : xml->getChildWithTagNameIterator ("PARAM"))
    {
        ++params;
        EXPECT_TRUE (child->hasAttribute ("id"));
        EXPECT_TRUE (child->hasAttribute ("value"));
    }
    EXPECT_EQ (params, numParameters);

    // The mapping list has to follow the PARAM children, so the last child is looked up by
    // position and not by name.
    auto* last = xml->getChildElement (xml->getNumChildElements() - 1);
    ASSERT_NE (last, nullptr);
    EXPECT_EQ (last->getTagName(), "MidiAssignments");

    auto* core = xml->getChildByAttribute ("id", "core_shape");
    ASSERT_NE (core, nullptr);
    EXPECT_EQ (core->getStringAttribute ("value"), "50.0");
}

TEST_F (StateFixture, SavedMappingsComeInMapOrderWithChannelControllerAndTarget)
{
    // Channel 0 is added after the fixture's channel 1 mapping and is still expected second, so
    // the order is that of adding, not of channel number.
    processor.addMidiMapping (0, 20, "output");
    auto xml = savedDocument (processor);
    ASSERT_NE (xml, nullptr);

    auto* assignments = xml->getChildByName ("MidiAssignments");
    ASSERT_NE (assignments, nullptr);
    ASSERT_EQ (assignments->getNumChildElements(), 2);

    auto* first = assignments->getChildElement (0);
    EXPECT_EQ (first->getTagName(), "Map");
    EXPECT_EQ (first->getIntAttribute ("ch"), 1);
    EXPECT_EQ (first->getIntAttribute ("cc"), 74);
    EXPECT_EQ (first->getStringAttribute ("target"), "core_tune");
    EXPECT_EQ (assignments->getChildElement (1)->getStringAttribute ("target"), "output");
}

TEST_F (StateFixture, MomentarySwitchesAreSavedReleasedAndLoadReleased)
{
    for (auto* id : { "damp", "archive_play", "archive_retrigger", "archive_stop" })
        setValue (processor, id, 1.0f);

    auto xml = savedDocument (processor);
    ASSERT_NE (xml, nullptr);

    for (auto* id : { "damp", "archive_play", "archive_retrigger", "archive_stop" })
    {
        auto* child = xml->getChildByAttribute ("id", id);
        ASSERT_NE (child, nullptr) << id;
        // The fallback of -1 makes a missing value attribute fail, where a fallback of 0 would
        // pass for a released switch.
        EXPECT_EQ (child->getDoubleAttribute ("value", -1.0), 0.0) << id;
    }

    // The live switches are untouched by a save.
    EXPECT_EQ (valueOf (processor, "damp"), 1.0f);

    // A document that says the switches are pressed must load them released too, so the rule does
    // not depend on how the document was saved.
    ASSERT_TRUE (load (processor, documentText ({ { "damp", "1.0" }, { "archive_play", "1.0" },
                                                  { "archive_retrigger", "1.0" }, { "archive_stop", "1.0" } })));

    for (auto* id : { "damp", "archive_play", "archive_retrigger", "archive_stop" })
        EXPECT_EQ (valueOf (processor, id), 0.0f) << id;
}

TEST_F (StateFixture, SaveThenRestoreIntoAFreshProcessorKeepsEverything)
{
    // The fixed seed gives the same parameter values on each run, so a failure can be repeated.
    juce::Random random (1234);

    for (auto* parameter : processor.getParameters())
        parameter->setValueNotifyingHost (random.nextFloat());

    processor.addMidiMapping (0, 20, "output");
    // Channel 16 and controller 119 are the highest that load; the mapping test further down has
    // 17 and 120 dropped.
    processor.addMidiMapping (16, 119, "seq_gate_16");
    processor.uiScalePercent = 60;
    // The name mixes a two-byte UTF-8 character with an ampersand, angle brackets and quotes,
    // which must be escaped in an XML attribute to come back unchanged.
    processor.setPresetName (juce::CharPointer_UTF8 ("Dr\xc3\xb6hnen & <Co> \"1\""));

    juce::MemoryBlock blob;
    processor.getStateInformation (blob);

    OmbrikProcessor restored;
    const auto generationBefore = restored.stateGeneration.load();
    ASSERT_TRUE (restored.restoreStateBlob (blob.getData(), (int) blob.getSize()));

    for (auto* parameter : processor.getParameters())
    {
        const auto id = idOf (parameter);
        const bool momentary = id == "damp" || id == "archive_play" || id == "archive_retrigger" || id == "archive_stop";
        // The source processor may still hold a random value for a momentary switch, because
        // saving leaves the live value alone; the restored one must read 0.
        const auto expected = momentary ? 0.0f : valueOf (processor, id);
        // Values pass through decimal text and the 0 to 1 range, so the tolerance grows with their
        // size: about 0.0001 near 0 and about 0.01 at 100.
        EXPECT_NEAR (valueOf (restored, id), expected, 1e-4f * (1.0f + std::abs (expected))) << id;
    }

    const auto savedMappings = fingerprintOf (processor).mappings;
    EXPECT_EQ (fingerprintOf (restored).mappings, savedMappings);
    EXPECT_EQ (restored.uiScalePercent.load(), 60);
    EXPECT_EQ (restored.getPresetName(), processor.getPresetName());
    // A load sets the preset index to -2 whatever it was before; the hold test sees the same
    // change from the fixture's 3.
    EXPECT_EQ (restored.presetIndex.load(), -2);
    EXPECT_TRUE (restored.resetRequest.load());
    EXPECT_FALSE (restored.playHold.load());

    // One complete write: the counter is even again and its new value is published.
    EXPECT_EQ (restored.stateGeneration.load(), generationBefore + 2);
    EXPECT_EQ (restored.presetGeneration.load(), restored.stateGeneration.load());
}

TEST_F (StateFixture, LoadReleasesHoldAndRequestsAFullReset)
{
    processor.playHold = true;
    ASSERT_TRUE (load (processor, minimalDocument()));
    EXPECT_FALSE (processor.playHold.load());
    EXPECT_TRUE (processor.resetRequest.load());
    EXPECT_EQ (processor.presetIndex.load(), -2);
    EXPECT_EQ (valueOf (processor, "corelevel"), 12.0f);
}

TEST_F (StateFixture, BlobSizeLimits)
{
    EXPECT_FALSE (processor.restoreStateBlob (nullptr, 0));
    expectRefusedLeavesStateAlone (juce::MemoryBlock(), "0 bytes");
    expectRefusedLeavesStateAlone (juce::MemoryBlock ("V", 1), "1 byte");
    // The length field promises 5 bytes of text but the blob ends right after it.
    expectRefusedLeavesStateAlone (juce::MemoryBlock ("VC2!\x05\0\0\0", 8), "header only");

    // The same valid document padded behind its NUL to the limit, and one byte past it.
    auto atLimit = blobFromText (minimalDocument());
    // Passing true zero-fills the added bytes. The length field still gives the document's own
    // size, so the padding takes no part in the text and the total size alone decides between the
    // two blobs.
    atLimit.setSize ((size_t) StateDocument::maxBlobSize, true);
    auto pastLimit = atLimit;
    pastLimit.setSize ((size_t) StateDocument::maxBlobSize + 1, true);

    expectRefusedLeavesStateAlone (pastLimit, "1048577 bytes");
    EXPECT_TRUE (restore (atLimit));
    EXPECT_EQ (valueOf (processor, "corelevel"), 12.0f);
}

// With N bytes of text the field claims N + 5000 while N are present. The reader must stop at the
// end of the data and must not count on a terminating NUL.
TEST_F (StateFixture, LengthFieldLongerThanTheDataIsCutToTheBytesPresent)
{
    const auto text = minimalDocument();
    auto blob = blobFromText (text, (int) text.getNumBytesAsUTF8() + 5000);
    blob.setSize (blob.getSize() - 1);   // not even the NUL

    EXPECT_TRUE (restore (blob));
    EXPECT_EQ (valueOf (processor, "corelevel"), 12.0f);
}

// The last 20 bytes are the 14 of the closing root tag and 6 of the PARAM, so the text breaks off
// at value="1. It must be refused, not loaded as the value 1.
TEST_F (StateFixture, LengthFieldShorterThanTheDocumentCutsTheText)
{
    const auto text = minimalDocument();
    expectRefusedLeavesStateAlone (blobFromText (text, (int) text.getNumBytesAsUTF8() - 20), "cut document");
}

TEST_F (StateFixture, TrailingBytesAfterTheDocumentAreIgnored)
{
    auto blob = blobFromText (minimalDocument());
    // The appended bytes lie behind the NUL and outside the stated length, so even a second root
    // element there has no effect.
    blob.append ("garbage<OmbrikState/>", 21);
    EXPECT_TRUE (restore (blob));
    EXPECT_EQ (valueOf (processor, "corelevel"), 12.0f);
}

// Each blob is compared against a fresh record of the processor, so one that slipped through is
// reported under its own label and does not make the following cases fail as well.
TEST_F (StateFixture, MalformedBlobsChangeNothing)
{
    auto wrongMagic = blobFromText (minimalDocument());
    static_cast<char*> (wrongMagic.getData())[3] = '?';

    // These 100000 tags are never closed. A parser that recurses once per element could exhaust
    // its stack on them, so the load has to give up at some depth and return false.
    juce::String deep ("<?xml version=\"1.0\"?> <OmbrikState>");
    for (int i = 0; i < 100000; ++i)
        deep << "<a>";

    // The doctype and entity cases show that such declarations are refused in upper, lower and
    // mixed case, even inside a comment where XML gives them no meaning. The root name, by
    // contrast, must match in case. A length field of 0 means no text at all, although the
    // document follows it.
    const std::pair<juce::MemoryBlock, const char*> cases[] = {
        { wrongMagic, "wrong magic" },
        { blobFromText (minimalDocument(), 0), "zero length" },
        { blobFromText ("this is not xml"), "not XML" },
        { blobFromText ("<?xml version=\"1.0\"?> <OmbrikState><PARAM id=\"corelevel\" value=\"1\""), "unterminated" },
        { blobFromText ("<?xml version=\"1.0\"?> <VortaluneState><PARAM id=\"corelevel\" value=\"1.0\"/></VortaluneState>"), "other root" },
        { blobFromText ("<?xml version=\"1.0\"?> <ombrikstate><PARAM id=\"corelevel\" value=\"1.0\"/></ombrikstate>"), "root in other case" },
        { blobFromText ("<?xml version=\"1.0\"?> <!DOCTYPE OmbrikState [<!ENTITY a \"12.0\">]>"
                        "<OmbrikState><PARAM id=\"corelevel\" value=\"&a;\"/></OmbrikState>"), "entity" },
        { blobFromText ("<?xml version=\"1.0\"?> <!-- <!doctype x> --><OmbrikState><PARAM id=\"corelevel\" value=\"1.0\"/></OmbrikState>"),
          "doctype in lower case inside a comment" },
        { blobFromText ("<?xml version=\"1.0\"?> <OmbrikState><!-- <!Entity x 'y'> --><PARAM id=\"corelevel\" value=\"1.0\"/></OmbrikState>"),
          "entity declaration inside a comment" },
        { blobFromText (juce::String::fromUTF8 ("<?xml version=\"1.0\"?> <OmbrikState presetName=\"") + "\xff\xfe\"/>"), "not UTF-8" },
        { blobFromText (deep), "nested too deep" },
    };

    for (const auto& [blob, what] : cases)
        expectRefusedLeavesStateAlone (blob, what);
}

// The 1e39 for note is finite as a double but exceeds the largest float, about 3.4e38, so it
// counts as non-finite too. The fixture set core_shape to 50 and route_3_depth to -40; reading 0
// for both shows that the default was loaded and the old value not kept.
TEST_F (StateFixture, NonFiniteValuesReadAsAbsentValues)
{
    // A PARAM without a usable value loads its parameter's default.
    ASSERT_TRUE (load (processor, documentText ({ { "core_shape", "nan" }, { "corium_heat", "inf" },
                                                  { "corelevel", "-inf" }, { "note", "1e39" },
                                                  { "route_3_source", "5.0" }, { "route_3_target", "9.0" },
                                                  { "route_3_depth", "NaN" } })));

    EXPECT_EQ (valueOf (processor, "core_shape"), 0.0f);
    EXPECT_EQ (valueOf (processor, "corium_heat"), 65.0f);
    EXPECT_EQ (valueOf (processor, "corelevel"), 70.0f);
    EXPECT_EQ (valueOf (processor, "note"), 36.0f);
    EXPECT_EQ (valueOf (processor, "route_3_depth"), 0.0f);

    // NaN compares false with any limit, so range checks can let it through; this sweep looks for
    // one that reached a parameter, including those the document does not name.
    for (auto* parameter : processor.getParameters())
        EXPECT_TRUE (std::isfinite (parameter->getValue())) << idOf (parameter);
}

TEST_F (StateFixture, UiScaleIsClampedAndDefaultsTo100)
{
    // The accepted range is 50 to 100: 30 and -7 come up to 50, and 120 comes down to 100.
    const std::pair<juce::String, int> cases[] = {
        { "uiScale=\"30\"", 50 }, { "uiScale=\"120\"", 100 }, { "", 100 }, { "uiScale=\"85\"", 85 },
        { "uiScale=\"-7\"", 50 },
    };

    for (const auto& [attribute, expected] : cases)
    {
        // Starting from 77 each time shows that a missing attribute gives 100 and does not keep
        // the current scale.
        processor.uiScalePercent = 77;
        ASSERT_TRUE (load (processor, documentText ({}, attribute)));
        EXPECT_EQ (processor.uiScalePercent.load(), expected) << attribute;
    }
}

TEST_F (StateFixture, PresetNameIsReadAndClearedWhenAbsent)
{
    ASSERT_TRUE (load (processor, documentText ({}, "presetName=\"Night Shift\"")));
    EXPECT_EQ (processor.getPresetName(), "Night Shift");

    // The first load left a name behind, so an empty result here means that the load cleared it.
    ASSERT_TRUE (load (processor, documentText ({})));
    EXPECT_EQ (processor.getPresetName(), "");
}

// A parameter with no PARAM at all keeps its value, unlike one whose PARAM has an unusable value,
// which goes to its default. An unknown id does not make the load fail.
TEST_F (StateFixture, MissingOrdinaryParametersKeepTheirValues)
{
    ASSERT_TRUE (load (processor, documentText ({ { "corelevel", "12.0" }, { "no_such_parameter", "3.0" } })));

    EXPECT_EQ (valueOf (processor, "mode"), 1.0f);
    EXPECT_EQ (valueOf (processor, "core_shape"), 50.0f);
    // The depth is stored in the 0 to 1 range and converted back, which may not give exactly -40.
    EXPECT_NEAR (valueOf (processor, "route_3_depth"), -40.0f, 1e-4f);
}

// These parameters are the exception to the rule above: without a PARAM they return to their
// defaults. The hand-built document carries schema 12, the number a current save writes, so the
// missing PARAM triggers this and not an old schema number. A parameter added to this group
// belongs in the list below, with a value other than its default; otherwise the check proves
// nothing.
TEST_F (StateFixture, ParametersOlderDocumentsLackComeBackAtTheirDefaults)
{
    for (int step = 0; step < numSequencerSteps; ++step)
    {
        setValue (processor, stepParameterId (step, "pitch"), 7.0f);
        setValue (processor, stepParameterId (step, "gate"), 0.0f);
    }

    const std::pair<const char*, float> changed[] = {
        { "seq_run", 1.0f }, { "seq_sync", 0.0f }, { "seq_tempo", 200.0f }, { "seq_gate_time", 30.0f },
        { "seq_order", 3.0f }, { "corium_heat", 10.0f }, { "corium_coupling", 10.0f },
        { "evolution_rate", 5.0f }, { "fracture_stress", 10.0f }, { "fracture_brittle", 10.0f },
        { "archive_level", 10.0f }, { "detector_env_decay", 900.0f }, { "core_type", 1.0f },
        { "detector_type", 1.0f }, { "evolution_hold", 1.0f }, { "archive_mode", 1.0f },
        { "archive_clip", 2.0f }, { "structure_normal", 0.0f },
    };

    for (const auto& [id, value] : changed)
        setValue (processor, id, value);

    ASSERT_TRUE (load (processor, documentText ({ { "corelevel", "12.0" } })));

    for (const auto& [id, value] : changed)
        EXPECT_EQ (valueOf (processor, id), defaultOf (processor, id)) << id;

    // The fixture set the length to 5, so 8 comes from the load.
    EXPECT_EQ (valueOf (processor, "seq_length"), 8.0f);

    for (int step = 0; step < numSequencerSteps; ++step)
    {
        EXPECT_EQ (valueOf (processor, stepParameterId (step, "pitch")), 0.0f) << step;
        EXPECT_EQ (valueOf (processor, stepParameterId (step, "gate")), 1.0f) << step;
    }
}

// The defaults fill gaps only; a value given in the document wins.
TEST_F (StateFixture, ParametersOlderDocumentsLackKeepTheValueTheDocumentGives)
{
    ASSERT_TRUE (load (processor, documentText ({ { "seq_length", "3.0" }, { "corium_heat", "12.5" } })));
    EXPECT_EQ (valueOf (processor, "seq_length"), 3.0f);
    EXPECT_EQ (valueOf (processor, "corium_heat"), 12.5f);
}

//==============================================================================
namespace
{
    // The arguments are text, not numbers, so that cases can pass spellings such as 3e9 or values
    // out of range.
    ParamList route1 (const char* source, const char* target, const char* depth)
    {
        return { { "route_1_source", source }, { "route_1_target", target }, { "route_1_depth", depth } };
    }

    // The list is taken by value, so a shared list passed in is not extended from one case to the
    // next.
    ParamList withExtra (ParamList list, const ParamList& extra)
    {
        list.insert (list.end(), extra.begin(), extra.end());
        return list;
    }
}

// For a compatible route the depth is limited to ±100, then multiplied by the target's input scale
// and the source's scale as percentages: 80 × 0.5 × 0.5 = 20. An absent scale counts as 100 and a
// non-finite one as 0. Input scales are limited to ±100, so they can invert a depth, while a
// negative source scale becomes 0. Incompatible routes keep their depth.
TEST_F (StateFixture, LegacyDepthScalesFoldIntoRouteDepths)
{
    struct Case
    {
        ParamList params;
        float expectedDepth;
        const char* what;
    };

    // Both scales are present even where one should apply, so a wrongly applied one shows: 40
    // would become 20.
    const ParamList halfScales { { "input_depth_cutoff", "50.0" }, { "mod_depth_lfo", "50.0" } };

    // The order of steps matters for 150 with a 50 percent scale: limiting first gives 100 × 0.5 =
    // 50, while scaling first would give 75. The values 3e9 and -3e9 do not fit a 32-bit int, so
    // they must be rejected as numbers before any conversion to an index. The target 37.6 rounds
    // to 38, which names no target, and the depth stays 80.
    const Case cases[] = {
        { withExtra (route1 ("5.0", "9.0", "80.0"), halfScales), 20.0f, "LFO to cutoff, both scales" },
        { withExtra (route1 ("1.0", "9.0", "80.0"), halfScales), 80.0f, "incompatible event source untouched" },
        { withExtra (route1 ("1.0", "5.0", "80.0"), { { "input_depth_excite", "50.0" } }), 80.0f, "event target has no input scale" },
        { withExtra (route1 ("3.0", "9.0", "80.0"), halfScales), 40.0f, "other source: input scale only" },
        { withExtra (route1 ("5.0", "2.0", "80.0"), halfScales), 40.0f, "other target: source scale only" },
        { route1 ("5.0", "9.0", "150.0"), 100.0f, "compatible route clamped" },
        { withExtra (route1 ("5.0", "9.0", "150.0"), { { "input_depth_cutoff", "50.0" } }), 50.0f, "clamped before scaling" },
        { withExtra (route1 ("5.0", "9.0", "60.0"), { { "input_depth_cutoff", "-50.0" } }), -30.0f, "negative input scale inverts" },
        { withExtra (route1 ("5.0", "9.0", "60.0"), { { "mod_depth_lfo", "-50.0" } }), 0.0f, "negative source scale is 0" },
        { withExtra (route1 ("5.0", "9.0", "60.0"), { { "input_depth_cutoff", "400.0" } }), 60.0f, "input scale clamped to 100" },
        { withExtra (route1 ("4.5", "9.4", "60.0"), { { "input_depth_cutoff", "50.0" } }), 30.0f, "source rounds half to even" },
        { withExtra (route1 ("1.0", "9.0", "150.0"), halfScales), 100.0f, "incompatible 150 only clamped by the parameter" },
        { withExtra (route1 ("5.0", "9.0", "80.0"), { { "input_depth_cutoff", "nan" } }), 0.0f, "non-finite input scale counts as 0" },
        { withExtra (route1 ("5.0", "9.0", "80.0"), { { "mod_depth_lfo", "inf" } }), 0.0f, "non-finite source scale counts as 0" },
        { withExtra (route1 ("5.0", "9.0", "80.0"), { { "input_depth_cutoff", "1e39" } }), 0.0f, "scale beyond single precision counts as 0" },
        { withExtra (route1 ("1.0", "9.0", "80.0"), { { "input_depth_cutoff", "nan" } }), 80.0f, "non-finite scale leaves incompatible routes alone" },
        { withExtra (route1 ("3e9", "9.0", "80.0"), halfScales), 80.0f, "huge source names no source" },
        { withExtra (route1 ("5.0", "-3e9", "80.0"), halfScales), 80.0f, "huge negative target names no target" },
        { withExtra (route1 ("5.0", "37.6", "80.0"), halfScales), 80.0f, "target past the last one names no target" },
    };

    for (const auto& c : cases)
    {
        // Several neighbouring cases expect the same depth, so a distinct value is set first; a
        // load that left the depth alone would then read -77.
        setValue (processor, "route_1_depth", -77.0f);
        ASSERT_TRUE (load (processor, documentText (c.params))) << c.what;
        EXPECT_NEAR (valueOf (processor, "route_1_depth"), c.expectedDepth, 1e-4f) << c.what;
    }
}

// If the scales stayed in the state after being folded in, saving and loading again would apply
// them twice and turn 80 into 20 and then 5. Scales that this route does not use must go as well.
TEST_F (StateFixture, LegacyScalesAreRemovedFromTheState)
{
    ASSERT_TRUE (load (processor, documentText (withExtra (route1 ("5.0", "9.0", "80.0"),
                                                           { { "input_depth_cutoff", "50.0" }, { "mod_depth_lfo", "50.0" },
                                                             { "input_depth_pitch", "10.0" }, { "mod_depth_random", "0.0" } }))));
    auto xml = savedDocument (processor);
    ASSERT_NE (xml, nullptr);

    for (auto* child : xml->getChildIterator())
    {
        const auto id = child->getStringAttribute ("id");
        EXPECT_FALSE (id.startsWith ("input_depth_") || id.startsWith ("mod_depth_")) << id;
    }
}

TEST_F (StateFixture, ADocumentWithoutMappingsKeepsTheCurrentOnes)
{
    const auto before = fingerprintOf (processor).mappings;
    // There must be a mapping to keep, or the comparison after the load would prove nothing.
    ASSERT_EQ (before.size(), 1u);
    ASSERT_TRUE (load (processor, documentText ({})));
    EXPECT_EQ (fingerprintOf (processor).mappings, before);
}

// A list that is present but empty is an instruction to clear, unlike a missing list, which keeps
// the current mappings.
TEST_F (StateFixture, AnEmptyMappingListClearsTheMap)
{
    ASSERT_TRUE (load (processor, documentText ({}, {}, "<MidiAssignments/>")));
    EXPECT_TRUE (processor.getMidiMappings().empty());
}

TEST_F (StateFixture, MappingsLoadInOrderDroppingInvalidEntriesOneByOne)
{
    // Dropped are channel 17, controller 120, the entry without a channel, the unknown target and
    // the element not named Map. Channel 0 is valid, so a missing channel must not be read as 0.
    // The second entry for channel 2, controller 30 replaces the first and takes its place at the
    // end, which is why output comes before core_fm.
    const juce::String assignments =
        "<MidiAssignments>"
        "<Map ch=\"2\" cc=\"30\" target=\"a_attack\"/>"
        "<Map ch=\"17\" cc=\"10\" target=\"core_tune\"/>"
        "<Map ch=\"1\" cc=\"120\" target=\"core_tune\"/>"
        "<Map cc=\"10\" target=\"core_tune\"/>"
        "<Map ch=\"1\" cc=\"10\" target=\"no_such_parameter\"/>"
        "<Map ch=\"0\" cc=\"20\" target=\"output\"/>"
        "<Other ch=\"3\" cc=\"3\" target=\"output\"/>"
        "<Map ch=\"2\" cc=\"30\" target=\"core_fm\"/>"
        "</MidiAssignments>";

    ASSERT_TRUE (load (processor, documentText ({}, {}, assignments)));

    const std::vector<std::tuple<int, int, juce::String>> expected {
        { 0, 20, "output" }, { 2, 30, "core_fm" },
    };
    EXPECT_EQ (fingerprintOf (processor).mappings, expected);
}

TEST_F (StateFixture, OnlyTheFirstMappingListCountsAndNoneLingersInTheSavedState)
{
    const juce::String assignments =
        "<MidiAssignments><Map ch=\"1\" cc=\"10\" target=\"core_fm\"/></MidiAssignments>"
        "<MidiAssignments><Map ch=\"2\" cc=\"20\" target=\"output\"/></MidiAssignments>";

    ASSERT_TRUE (load (processor, documentText ({}, {}, assignments)));

    const std::vector<std::tuple<int, int, juce::String>> expected { { 1, 10, "core_fm" } };
    EXPECT_EQ (fingerprintOf (processor).mappings, expected);

    auto xml = savedDocument (processor);
    ASSERT_NE (xml, nullptr);
    // A leftover second list would not show in the live mappings, so the saved document is counted
    // as well, and a second processor confirms that the blob still gives the first list.
    int lists = 0;
    for (auto* child : xml->getChildIterator())
        lists += child->hasTagName ("MidiAssignments") ? 1 : 0;
    EXPECT_EQ (lists, 1);

    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    OmbrikProcessor restored;
    ASSERT_TRUE (restored.restoreStateBlob (blob.getData(), (int) blob.getSize()));
    EXPECT_EQ (fingerprintOf (restored).mappings, expected);
}

// Calls the reader without a processor, to show that a non-finite value is already dropped while
// the blob is read. The PARAM then has no value property, the condition under which a load falls
// back to the default.
TEST (StateDocumentReader, ReadsTheRootAndDropsNonFiniteValues)
{
    const auto blob = blobFromText (documentText ({ { "corelevel", "inf" }, { "note", "40.0" } }, "uiScale=\"90\""));
    const auto tree = StateDocument::readBlob (blob.getData(), (int) blob.getSize());

    ASSERT_TRUE (tree.isValid());
    EXPECT_TRUE (tree.hasType ("OmbrikState"));
    EXPECT_EQ ((int) tree.getProperty ("uiScale"), 90);
    EXPECT_FALSE (tree.getChildWithProperty ("id", "corelevel").hasProperty ("value"));
    EXPECT_EQ ((double) tree.getChildWithProperty ("id", "note").getProperty ("value"), 40.0);
}
