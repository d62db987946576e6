/*
 * Builds state blobs and documents for the tests, reads and writes parameters in their own units,
 * and records a processor's state for comparison. Text from documentText goes through blobFromText
 * into restoreStateBlob, which load does in one call; savedDocument goes the other way, from a
 * processor to parsed XML. A test takes fingerprintOf before and after an operation and compares
 * the two records.
 */
#pragma once

#include "OmbrikProcessor.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

/** Helpers for state tests: blobs built by hand, documents from PARAM lists,
    and a record of everything a refused blob must leave alone. */
namespace StateTestSupport
{
    /** magic, little-endian length, text, NUL; the length field may be overridden. */
    inline juce::MemoryBlock blobFromText (const juce::String& text, int lengthField = -1)
    {
        /* The length field counts UTF-8 bytes, not characters, so an ö adds 2. */
        const auto utf8 = text.toStdString();
        juce::MemoryBlock blob;
        juce::MemoryOutputStream out (blob, false);
        out.write ("VC2!", 4);
        /* Any value from 0 up is written as given, so a test can claim an empty text; a negative
           one stands for the real byte count. */
        out.writeInt (lengthField >= 0 ? lengthField : (int) utf8.size());
        out.write (utf8.data(), utf8.size());
        out.writeByte (0);
        /* The stream may have reserved more room than it used; flushing trims the block to the
           bytes written, which the size checks depend on. */
        out.flush();
        return blob;
    }

    using ParamList = std::vector<std::pair<juce::String, juce::String>>;

    /** A single-line state document holding the given PARAM children. */
    inline juce::String documentText (const ParamList& params,
                                      const juce::String& rootAttributes = {},
                                      const juce::String& extraChildren = {})
    {
        /* Everything is inserted as it stands, without escaping, so callers pass attributes and
           children as ready XML. */
        juce::String text ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <OmbrikState schema=\"12\"");

        if (rootAttributes.isNotEmpty())
            text << " " << rootAttributes;

        text << ">";

        for (const auto& [id, value] : params)
            text << "<PARAM id=\"" << id << "\" value=\"" << value << "\"/>";

        return text + extraChildren + "</OmbrikState>";
    }

    inline bool load (OmbrikProcessor& processor, const juce::String& text)
    {
        const auto blob = blobFromText (text);
        return processor.restoreStateBlob (blob.getData(), (int) blob.getSize());
    }

    inline float valueOf (OmbrikProcessor& processor, const juce::String& id)
    {
        auto* parameter = processor.parameters.getParameter (id);
        /* ASSERT macros need a function that returns void, so an unknown id is recorded as a
           failure here and 0 is returned to avoid a null access. */
        EXPECT_NE (parameter, nullptr) << id;
        return parameter != nullptr ? parameter->convertFrom0to1 (parameter->getValue()) : 0.0f;
    }

    inline float defaultOf (OmbrikProcessor& processor, const juce::String& id)
    {
        auto* parameter = processor.parameters.getParameter (id);
        EXPECT_NE (parameter, nullptr) << id;
        return parameter != nullptr ? parameter->convertFrom0to1 (parameter->getDefaultValue()) : 0.0f;
    }

    inline void setValue (OmbrikProcessor& processor, const juce::String& id, float value)
    {
        auto* parameter = processor.parameters.getParameter (id);
        /* A failed ASSERT leaves this helper only; the calling test carries on with its next line. */
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    inline juce::String idOf (juce::AudioProcessorParameter* parameter)
    {
        /* A parameter without an id gives an empty string, which also works as a failure message. */
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter);
        return withId != nullptr ? withId->paramID : juce::String();
    }

    /** Everything a state load writes, to compare before and after. */
    struct Fingerprint
    {
        /* These are the raw 0 to 1 values in the processor's parameter order, compared exactly and
           without tolerance. */
        std::vector<float> values;
        std::vector<std::tuple<int, int, juce::String>> mappings;
        int uiScale = 0;
        juce::String presetName;
        int presetIndex = 0;
        uint64_t stateGeneration = 0;
        uint64_t presetGeneration = 0;
        bool resetRequest = false;

        bool operator== (const Fingerprint& other) const
        {
            /* A field added to the struct must be added to both ties and to fingerprintOf, or a
               change in it goes unnoticed. */
            return std::tie (values, mappings, uiScale, presetName, presetIndex, stateGeneration, presetGeneration, resetRequest)
                == std::tie (other.values, other.mappings, other.uiScale, other.presetName, other.presetIndex,
                             other.stateGeneration, other.presetGeneration, other.resetRequest);
        }
    };

    inline Fingerprint fingerprintOf (OmbrikProcessor& processor)
    {
        Fingerprint f;

        for (auto* parameter : processor.getParameters())
            f.values.push_back (parameter->getValue());

        for (const auto& entry : processor.getMidiMappings())
            f.mappings.emplace_back (entry.ch, entry.cc, entry.target);

        f.uiScale = processor.uiScalePercent.load();
        f.presetName = processor.getPresetName();
        f.presetIndex = processor.presetIndex.load();
        f.stateGeneration = processor.stateGeneration.load();
        f.presetGeneration = processor.presetGeneration.load();
        f.resetRequest = processor.resetRequest.load();
        return f;
    }

    /** The document text inside a saved blob. */
    inline std::unique_ptr<juce::XmlElement> savedDocument (OmbrikProcessor& processor)
    {
        juce::MemoryBlock blob;
        processor.getStateInformation (blob);
        /* JUCE's own reader checks the magic and length and returns null if they do not fit, so
           callers test the pointer first. A save is thus checked independently of StateDocument's
           reader. */
        return juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
    }
}
