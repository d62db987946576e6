/*
 * These tests save the plug-in's state as a host would, alter or reload it, and read the
 * parameters back in their own units. The host's state is XML that wraps the component's bytes in
 * base64, and those bytes begin with the instrument's own blob. instrumentBlob builds such a blob
 * and rewrapHostState puts it in place of the saved one, so hand-written documents reach the
 * plug-in by the normal route. After each load the message loop must run before values are read,
 * because hosted parameters update asynchronously.
 */
#include "HostFixture.h"

#include <map>

namespace
{
    // These are expected to read 0 after a restore, whatever they were when the state was saved.
    const char* const momentarySwitches[] = { "damp", "archive_play", "archive_retrigger", "archive_stop" };

    bool isMomentary (const juce::String& id)
    {
        for (auto* m : momentarySwitches)
            if (id == m)
                return true;
        return false;
    }

    /** magic, little-endian length, text, NUL: the instrument's own state blob. */
    juce::MemoryBlock instrumentBlob (const juce::String& text)
    {
        // The length field counts UTF-8 bytes without the closing NUL, so a blob is 9 bytes longer
        // than its text: "ab" gives a length of 2 and 11 bytes in all.
        const auto utf8 = text.toStdString();
        juce::MemoryBlock blob;
        juce::MemoryOutputStream out (blob, false);
        out.write ("VC2!", 4);
        out.writeInt ((int) utf8.size());
        out.write (utf8.data(), utf8.size());
        out.writeByte (0);
        // The stream may grow the block beyond what was written; flushing trims it to the real
        // size before it is returned.
        out.flush();
        return blob;
    }

    /** Replaces the instrument's blob inside a state the host saved, keeping the
        wrapper's own data that follows it, as a host project would hold it. */
    juce::MemoryBlock rewrapHostState (const juce::MemoryBlock& savedByHost, const juce::MemoryBlock& instrumentBytes)
    {
        auto head = juce::AudioProcessor::getXmlFromBinary (savedByHost.getData(), (int) savedByHost.getSize());
        // ASSERT macros cannot be used in a function that returns a value, so a failure is
        // recorded here and an empty block returned.
        EXPECT_NE (head, nullptr);
        if (head == nullptr)
            return {};

        auto* component = head->getChildByName ("IComponent");
        EXPECT_NE (component, nullptr);
        if (component == nullptr)
            return {};

        juce::MemoryBlock componentState;
        EXPECT_TRUE (componentState.fromBase64Encoding (component->getAllSubText()));
        EXPECT_GT (componentState.getSize(), 9u);
        EXPECT_EQ (std::memcmp (componentState.getData(), "VC2!", 4), 0);

        // The blob's end comes from its length field at offset 4: a length of 100 puts the
        // wrapper's data at byte 109.
        const auto ownLength = 9 + (size_t) juce::ByteOrder::littleEndianInt (static_cast<const char*> (componentState.getData()) + 4);
        EXPECT_LE (ownLength, componentState.getSize());

        juce::MemoryBlock replaced (instrumentBytes);
        replaced.append (static_cast<const char*> (componentState.getData()) + ownLength, componentState.getSize() - ownLength);

        // The old text has to go first, or the element would hold both encodings one after the
        // other.
        component->deleteAllTextElements();
        component->addTextElement (replaced.toBase64Encoding());

        juce::MemoryBlock result;
        juce::AudioProcessor::copyXmlToBinary (*head, result);
        return result;
    }

    struct StateHostFixture : HostFixture
    {
        std::map<juce::String, float> valuesInUnits()
        {
            std::map<juce::String, float> values;
            for (const auto& id : ReferenceParameters::get().ids())
                values[id] = valueOf (id);
            return values;
        }

        juce::MemoryBlock saveHostState()
        {
            juce::MemoryBlock blob;
            plugin->getStateInformation (blob);
            return blob;
        }

        /** Sends one controller message in a block of its own, then lets the
            message thread apply it. */
        void sendController (int channel, int controller, int value)
        {
            juce::MidiBuffer midi;
            midi.addEvent (juce::MidiMessage::controllerEvent (channel, controller, value), 0);
            // Blocks and message loop alternate twice, so that a parameter changed during the
            // first loop can pass through another block and be reported back in the second.
            render (blockSize, midi);
            runMessageLoop (100);
            render (blockSize);
            runMessageLoop (50);
        }
    };
}

TEST_F (StateHostFixture, SaveAndRestoreIntoAFreshInstanceKeepsEveryParameter)
{
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    juce::Random random (2024);

    for (const auto& id : ReferenceParameters::get().ids())
        if (auto* p = parameter (id))
            p->setValueNotifyingHost (random.nextFloat());

    // They are switched on before saving, so that a 0 after the restore shows the state did not
    // bring them back.
    for (auto* id : momentarySwitches)
        set (id, 1.0f);

    render (blockSize);
    runMessageLoop();

    // Expected values are read back from the plug-in, not taken from the random numbers, since a
    // switch or choice settles on one of its steps.
    const auto saved = valuesInUnits();
    const auto blob = saveHostState();

    auto fresh = HostedPlugin::create (sampleRate, blockSize);
    ASSERT_NE (fresh, nullptr);
    fresh->enableAllBuses();
    fresh->prepareToPlay (sampleRate, blockSize);
    fresh->setStateInformation (blob.getData(), (int) blob.getSize());
    runMessageLoop();

    // valueOf and render work on the fixture's plug-in, so the restored instance has to take its
    // place, and the saved values must be read before this.
    plugin = std::move (fresh);

    for (const auto& [id, value] : saved)
    {
        const auto expected = isMomentary (id) ? 0.0f : value;
        // The tolerance scales with each parameter's range: one running from 0 to 100 may be off
        // by 0.01.
        const auto span = ReferenceParameters::get().inUnits (id, 1.0f) - ReferenceParameters::get().inUnits (id, 0.0f);
        EXPECT_NEAR (valueOf (id), expected, 1e-4f * std::abs (span)) << id;
    }

    EXPECT_TRUE (allFinite (render (8192)));
}

TEST_F (StateHostFixture, MalformedStatesLeaveEverythingAsItWasAndAudioFinite)
{
    set ("mode", 1.0f);
    // The documents below carry 1.0 for core_shape, so starting from 50 makes a wrongly accepted
    // one show up.
    set ("core_shape", 50.0f);
    set ("route_2_depth", -30.0f);
    set ("seq_length", 5.0f);
    render (blockSize);
    runMessageLoop();

    const auto template_ = saveHostState();
    const auto before = valuesInUnits();

    // The damaged cases start from this well-formed document, so each is wrong in the one respect
    // its label names.
    const juce::String valid ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <OmbrikState><PARAM id=\"core_shape\" value=\"1.0\"/></OmbrikState>");

    auto wrongMagic = instrumentBlob (valid);
    static_cast<char*> (wrongMagic.getData())[0] = 'X';

    auto zeroLength = instrumentBlob (valid);
    // Bytes 4 to 7 are the length field; the text after it stays intact.
    std::memset (static_cast<char*> (zeroLength.getData()) + 4, 0, 4);

    auto tooLarge = instrumentBlob (valid);
    // The blob grows to one byte over 1 MiB with zeros, while its length field keeps the original
    // small value.
    tooLarge.setSize (0x100001, true);

    const std::pair<juce::MemoryBlock, const char*> cases[] = {
        { juce::MemoryBlock ("V", 1), "one byte" },
        { wrongMagic, "wrong magic" },
        { zeroLength, "zero length" },
        { tooLarge, "1048577 bytes" },
        { instrumentBlob ("definitely not XML"), "not XML" },
        { instrumentBlob ("<?xml version=\"1.0\"?> <SomethingElse><PARAM id=\"core_shape\" value=\"1.0\"/></SomethingElse>"), "other root" },
        { instrumentBlob ("<?xml version=\"1.0\"?> <!DOCTYPE OmbrikState [<!ENTITY big \"1.0\">]>"
                          "<OmbrikState><PARAM id=\"core_shape\" value=\"&big;\"/></OmbrikState>"), "entity" },
    };

    // The cases run in turn on the same instance without a reset, so a change that slips through
    // one of them also fails those after it.
    for (const auto& [bytes, what] : cases)
    {
        const auto hostState = rewrapHostState (template_, bytes);
        plugin->setStateInformation (hostState.getData(), (int) hostState.getSize());
        runMessageLoop();

        // Values are compared exactly, as a rejected state must not even cause a round trip
        // through a conversion.
        EXPECT_TRUE (valuesInUnits() == before) << what;
        EXPECT_TRUE (allFinite (render (4096))) << what;
    }

    // The same wrapping with a sound document is taken.
    const auto accepted = rewrapHostState (template_, instrumentBlob (valid));
    plugin->setStateInformation (accepted.getData(), (int) accepted.getSize());
    runMessageLoop();
    EXPECT_NEAR (valueOf ("core_shape"), 1.0f, 1e-3f);
    // The document names only core_shape, so mode must keep the 1 set at the start.
    EXPECT_EQ (valueOf ("mode"), 1.0f);
}

TEST_F (StateHostFixture, AMappingStoredInTheStateMovesItsParameter)
{
    const auto template_ = saveHostState();
    const juce::String document (
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <OmbrikState>"
        "<PARAM id=\"core_shape\" value=\"20.0\"/>"
        "<MidiAssignments><Map ch=\"1\" cc=\"74\" target=\"core_shape\"/><Map ch=\"0\" cc=\"20\" target=\"a_attack\"/></MidiAssignments>"
        "</OmbrikState>");

    const auto hostState = rewrapHostState (template_, instrumentBlob (document));
    plugin->setStateInformation (hostState.getData(), (int) hostState.getSize());
    runMessageLoop();
    render (blockSize);
    // The start value of 20 lies away from both ends, so the moves to 100 and 0 below can only
    // come from the controller.
    ASSERT_NEAR (valueOf ("core_shape"), 20.0f, 1e-3f);

    sendController (1, 74, 127);
    EXPECT_NEAR (valueOf ("core_shape"), 100.0f, 1e-2f);

    sendController (1, 74, 0);
    EXPECT_NEAR (valueOf ("core_shape"), 0.0f, 1e-2f);

    // An any-channel mapping goes through the knob taper: 64 of 127 is just past 100 ms.
    sendController (5, 20, 64);
    EXPECT_NEAR (valueOf ("a_attack"), 104.5f, 0.5f);

    // The saved state carries the mappings on.
    const auto resaved = saveHostState();
    // This instance never receives the document itself, so its mapping can come only from the
    // saved state. core_shape was saved at 0, which makes the move to 100 visible.
    auto fresh = HostedPlugin::create (sampleRate, blockSize);
    ASSERT_NE (fresh, nullptr);
    fresh->enableAllBuses();
    fresh->prepareToPlay (sampleRate, blockSize);
    fresh->setStateInformation (resaved.getData(), (int) resaved.getSize());
    runMessageLoop();
    plugin = std::move (fresh);
    render (blockSize);

    sendController (1, 74, 127);
    EXPECT_NEAR (valueOf ("core_shape"), 100.0f, 1e-2f);
}
