#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

#include "ParameterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

/** The built VORTALUNE.vst3, loaded through JUCE's VST3 hosting the way a host
    loads it. One module and one message manager for the whole test program. */
class HostedPlugin
{
public:
    static juce::PluginDescription description()
    {
        static const auto found = []
        {
            juce::VST3PluginFormat format;
            juce::OwnedArray<juce::PluginDescription> types;
            format.findAllTypesForFile (types, VORTALUNE_VST3_PATH);
            return types.isEmpty() ? juce::PluginDescription() : *types[0];
        }();
        return found;
    }

    static std::unique_ptr<juce::AudioPluginInstance> create (double sampleRate = 48000.0, int blockSize = 512)
    {
        juce::VST3PluginFormat format;
        juce::String error;
        auto instance = format.createInstanceFromDescription (description(), sampleRate, blockSize, error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }
};

/** The instrument's own parameter layout, built from the same table as the
    plug-in, so the tests can convert between units and normalised values. */
class ReferenceParameters : private juce::AudioProcessor
{
public:
    static const ReferenceParameters& get()
    {
        static const ReferenceParameters instance;
        return instance;
    }

    float normalised (const juce::String& id, float valueInUnits) const
    {
        auto* p = state.getParameter (id);
        EXPECT_NE (p, nullptr) << id;
        return p != nullptr ? p->convertTo0to1 (valueInUnits) : 0.0f;
    }

    float inUnits (const juce::String& id, float normalisedValue) const
    {
        auto* p = state.getParameter (id);
        return p != nullptr ? p->convertFrom0to1 (normalisedValue) : 0.0f;
    }

    float defaultInUnits (const juce::String& id) const
    {
        auto* p = state.getParameter (id);
        return p != nullptr ? p->convertFrom0to1 (p->getDefaultValue()) : 0.0f;
    }

    juce::StringArray ids() const
    {
        juce::StringArray result;
        for (auto* p : getParameters())
            result.add (dynamic_cast<juce::AudioProcessorParameterWithID*> (p)->paramID);
        return result;
    }

    const juce::Array<juce::AudioProcessorParameter*>& list() const { return getParameters(); }

private:
    ReferenceParameters() : state (*this, nullptr, "OmbrikState", createParameterLayout()) {}

    const juce::String getName() const override { return {}; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    juce::AudioProcessorValueTreeState state;
};

/** A host transport the tests drive by hand. */
struct TestPlayHead : juce::AudioPlayHead
{
    bool hasPosition = false;
    bool playing = false;
    std::optional<double> bpm;
    int64_t timeInSamples = 0;

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};

        PositionInfo info;
        info.setIsPlaying (playing);
        info.setTimeInSamples (timeInSamples);
        if (bpm)
            info.setBpm (*bpm);
        return info;
    }
};

/** Runs the message loop for a moment so that asynchronous work (parameter
    notifications, controller updates) reaches its listeners: at least until every
    message posted before the call has been delivered, however busy the machine. */
inline void runMessageLoop (int milliseconds = 50)
{
    auto delivered = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([delivered] { *delivered = true; });

    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    while (! *delivered || juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
}

/** A hosted instance, prepared in stereo at 48 kHz, with helpers that read like the behaviour they check. */
class HostFixture : public ::testing::Test
{
protected:
    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;

    void SetUp() override
    {
        createAndPrepare (sampleRate);
    }

    /** A fresh instance on this fixture's transport, prepared in stereo at the rate. */
    void createAndPrepare (double rate)
    {
        plugin = HostedPlugin::create (rate, blockSize);
        ASSERT_NE (plugin, nullptr);
        plugin->setPlayHead (&playHead);
        plugin->enableAllBuses();
        plugin->setRateAndBufferSizeDetails (rate, blockSize);
        plugin->prepareToPlay (rate, blockSize);
    }

    void TearDown() override
    {
        if (plugin != nullptr)
            plugin->releaseResources();
        plugin.reset();
    }

    /** The id a VST3 host sees for one of our parameter ids: the wrapper's
        31-bit hash of the string id, written in decimal. */
    static juce::String hostedIdOf (const juce::String& id)
    {
        return juce::String ((juce::uint32) (id.hashCode() & 0x7fffffff));
    }

    juce::AudioProcessorParameter* parameter (const juce::String& id) const
    {
        const auto hostedId = hostedIdOf (id);
        for (auto* p : plugin->getParameters())
            if (auto* withId = dynamic_cast<juce::HostedAudioProcessorParameter*> (p))
                if (withId->getParameterID() == hostedId)
                    return p;
        ADD_FAILURE() << "no parameter " << id;
        return nullptr;
    }

    /** Sets a parameter from its own units (a choice or switch as its index or
        0/1) through the normalised value a host sends. */
    void set (const juce::String& id, float valueInUnits)
    {
        if (auto* p = parameter (id))
            p->setValueNotifyingHost (ReferenceParameters::get().normalised (id, valueInUnits));
    }

    /** A parameter's current value in its own units. */
    float valueOf (const juce::String& id) const
    {
        auto* p = parameter (id);
        return p != nullptr ? ReferenceParameters::get().inUnits (id, p->getValue()) : 0.0f;
    }

    /** Renders a number of samples in blocks, with the MIDI given for the first block. */
    juce::AudioBuffer<float> render (int numSamples, juce::MidiBuffer firstBlockMidi = {}, int channels = 2)
    {
        juce::AudioBuffer<float> out (channels, numSamples);
        juce::AudioBuffer<float> block (channels, blockSize);
        bool first = true;

        for (int start = 0; start < numSamples; start += blockSize)
        {
            const auto length = juce::jmin (blockSize, numSamples - start);
            block.setSize (channels, length, false, false, true);
            block.clear();
            juce::MidiBuffer midi;
            if (first)
                midi = firstBlockMidi;
            first = false;
            plugin->processBlock (block, midi);
            if (playHead.playing)
                playHead.timeInSamples += length;

            for (int c = 0; c < channels; ++c)
                out.copyFrom (c, start, block, c, 0, length);
        }
        return out;
    }

    static double rmsOf (const juce::AudioBuffer<float>& buffer, int channel = 0, int from = 0, int to = -1)
    {
        if (to < 0)
            to = buffer.getNumSamples();
        double sum = 0.0;
        for (int i = from; i < to; ++i)
            sum += (double) buffer.getSample (channel, i) * buffer.getSample (channel, i);
        return to > from ? std::sqrt (sum / (to - from)) : 0.0;
    }

    static bool allFinite (const juce::AudioBuffer<float>& buffer)
    {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (! std::isfinite (buffer.getSample (c, i)))
                    return false;
        return true;
    }

    /** Frequency from positive-going zero crossings, interpolated. */
    static double frequencyOf (const juce::AudioBuffer<float>& buffer, double rate, int from = 0)
    {
        double first = -1.0, last = -1.0;
        int crossings = 0;
        for (int i = from + 1; i < buffer.getNumSamples(); ++i)
        {
            const auto a = buffer.getSample (0, i - 1), b = buffer.getSample (0, i);
            if (a <= 0.0f && b > 0.0f)
            {
                const auto t = (i - 1) + (double) (-a) / (double) (b - a);
                if (first < 0.0) first = t;
                last = t;
                ++crossings;
            }
        }
        return crossings > 1 ? rate * (crossings - 1) / (last - first) : 0.0;
    }

    TestPlayHead playHead;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};
