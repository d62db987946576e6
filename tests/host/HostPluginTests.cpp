/*
 * These tests query a hosted instance and compare its answers with fixed values or with
 * ReferenceParameters, which builds the same parameter layout outside the module. Parameters are
 * matched through hashed ids, since a host never sees the string ids. Tests that change the
 * channel layout release the plug-in first, and it must be prepared again before it renders.
 */
#include "HostFixture.h"

// What a host sees of the module: its description, buses, parameters and audio.

TEST (HostedModule, DescribesAnInstrumentFromVelkAudioLab)
{
    const auto description = HostedPlugin::description();
    EXPECT_EQ (description.name, "VORTALUNE");
    EXPECT_EQ (description.manufacturerName, "Velk Audio Lab");
    EXPECT_EQ (description.version, "0.5.0");
    EXPECT_TRUE (description.isInstrument);
    EXPECT_TRUE (description.category.contains ("Instrument")) << description.category;
    EXPECT_TRUE (description.category.contains ("Synth")) << description.category;
    EXPECT_EQ (description.pluginFormatName, "VST3");
}

TEST_F (HostFixture, PublishesThe161ProcessorParametersInOrder)
{
    const auto& reference = ReferenceParameters::get();
    const auto expectedIds = reference.ids();
    // This is an assertion because the comparisons below index into this list.
    ASSERT_EQ (expectedIds.size(), 161);

    // The wrapper adds its own parameters (bypass, MIDI controllers) after ours.
    juce::StringArray expectedHostedIds;
    for (const auto& id : expectedIds)
        expectedHostedIds.add (hostedIdOf (id));

    // Collecting in the host's own order, and only the ids we expect, leaves out the wrapper's
    // parameters but still exposes a missing, repeated or reordered one.
    juce::StringArray hostedIds;
    juce::Array<juce::AudioProcessorParameter*> hosted;
    for (auto* p : plugin->getParameters())
        if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
            if (expectedHostedIds.contains (withId->getParameterID()))
            {
                hostedIds.add (withId->getParameterID());
                hosted.add (p);
            }

    // The loop below pairs both lists by index, so it makes sense only once they are equal.
    ASSERT_EQ (hostedIds, expectedHostedIds);

    for (int i = 0; i < hosted.size(); ++i)
    {
        auto* expected = reference.list()[i];
        EXPECT_EQ (hosted[i]->getName (100), expected->getName (100)) << expectedIds[i];
        EXPECT_NEAR (hosted[i]->getDefaultValue(), expected->getDefaultValue(), 1.0e-6) << expectedIds[i];
        // The instance is new and nothing has been set, so current values must still be the
        // defaults.
        EXPECT_NEAR (hosted[i]->getValue(), expected->getDefaultValue(), 1.0e-6) << expectedIds[i];
    }

    bool hasBypass = false;
    // Bypass belongs to the wrapper and has no id in our table, so it is looked for by name.
    for (auto* p : plugin->getParameters())
        hasBypass = hasBypass || p->getName (100).containsIgnoreCase ("bypass");
    EXPECT_TRUE (hasBypass);
}

TEST_F (HostFixture, HasOneOutputBusStereoOrMonoAndNoInput)
{
    EXPECT_EQ (plugin->getBusCount (true), 0);
    ASSERT_EQ (plugin->getBusCount (false), 1);
    EXPECT_EQ (plugin->getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (plugin->getBus (false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());

    // A bus layout may only change while the plug-in is not prepared to play.
    plugin->releaseResources();
    EXPECT_TRUE (plugin->setChannelLayoutOfBus (false, 0, juce::AudioChannelSet::mono()));
    EXPECT_FALSE (plugin->setChannelLayoutOfBus (false, 0, juce::AudioChannelSet::create5point1()));

    // This asks about a layout without applying it, so the instance keeps its current one.
    juce::AudioProcessor::BusesLayout withInput;
    withInput.inputBuses.add (juce::AudioChannelSet::stereo());
    withInput.outputBuses.add (juce::AudioChannelSet::stereo());
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (withInput));
}

TEST_F (HostFixture, ReportsLatencyTailProgramAndMidi)
{
    EXPECT_EQ (plugin->getLatencySamples(), 4);
    EXPECT_GE (plugin->getTailLengthSeconds(), 60.0);
    // The processor has one program, "Current"; JUCE 7's VST3 wrapper publishes
    // a program list only for more than one, so a host sees at most that one.
    EXPECT_LE (plugin->getNumPrograms(), 1);
    if (plugin->getNumPrograms() == 1)
    {
        EXPECT_EQ (plugin->getProgramName (0), "Current");
    }
    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
}

TEST_F (HostFixture, RendersFiniteBlocksInStereoAndMono)
{
    set ("mode", 1.0f);
    // 48000 samples make 93 full blocks of 512 and a last one of 384, so a short block is rendered
    // too.
    auto stereo = render (48000);
    EXPECT_TRUE (allFinite (stereo));

    plugin->releaseResources();
    ASSERT_TRUE (plugin->setChannelLayoutOfBus (false, 0, juce::AudioChannelSet::mono()));
    plugin->prepareToPlay (sampleRate, blockSize);
    // The channel count passed here must match the mono layout, because render sizes its blocks
    // from it.
    auto mono = render (48000, {}, 1);
    EXPECT_TRUE (allFinite (mono));
}
