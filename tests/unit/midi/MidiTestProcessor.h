/*
 * Base fixture for the MIDI tests: each test gets its own processor, controllers are fed straight
 * into its message handler, and the helpers read back queued values, parameter values and the map
 * generation.
 */
#pragma once

#include "OmbrikProcessor.h"

#include <gtest/gtest.h>

/** A processor with helpers to feed MIDI and read parameters in their own units. */
struct MidiProcessorFixture : ::testing::Test
{
    OmbrikProcessor processor;

    void controller (int channel, int number, int value)
    {
        processor.handleMidiMessage (juce::MidiMessage::controllerEvent (channel, number, value));
    }

    int indexOf (const char* id) const
    {
        const int index = processor.parameterIndexOf (id);
        /* A misspelt id is reported here by name, at the place where it was used. */
        EXPECT_GE (index, 0) << id;
        return index;
    }

    int pending (const char* id) const
    {
        return processor.midiMap.pendingCcValues[indexOf (id)].load();
    }

    int pendingCount() const
    {
        int n = 0;
        for (const auto& slot : processor.midiMap.pendingCcValues)
            n += slot.load() >= 0 ? 1 : 0;
        return n;
    }

    float value (const char* id)
    {
        auto* raw = processor.parameters.getRawParameterValue (id);
        EXPECT_NE (raw, nullptr) << id;
        return raw != nullptr ? raw->load() : 0.0f;
    }

    juce::RangedAudioParameter& parameter (const char* id)
    {
        auto* p = processor.parameters.getParameter (id);
        EXPECT_NE (p, nullptr) << id;
        return *p;
    }

    int generation() const { return processor.midiMapGeneration.load(); }
};
