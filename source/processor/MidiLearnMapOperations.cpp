/*
 * Maintains the controller mappings and carries incoming controller values to the parameters.
 * Edits change the mapping list under the mutex and then rebuild the two atomic tables that
 * handleMidiMessage reads without locking. That method parks values, and a finished learn, in
 * atomics and triggers handleAsyncUpdate, which adds the learned mapping first and then applies
 * each parked value through the knob taper.
 */
#include "KnobTaper.h"
#include "OmbrikProcessor.h"

#include <algorithm>
#include <cmath>

namespace
{
    bool isValidMapping (int ch, int cc)
    {
        // Unsigned tests, so negative values fail as well.
        return static_cast<unsigned> (ch) <= static_cast<unsigned> (MidiLearnMap::numChannels)
            && static_cast<unsigned> (cc) <= static_cast<unsigned> (MidiLearnMap::maxController);
    }

    /** Rewrites both lookup tables from the list. Call with the map's mutex held.
        The audio thread may meanwhile see a half-rebuilt table; a controller then
        goes unmapped or to its new parameter for the length of one rebuild. */
    void rebuildMidiLookup (OmbrikProcessor& processor)
    {
        auto& map = processor.midiMap;

        for (auto& slot : map.ccLookup)     slot.store (-1, std::memory_order_relaxed);
        for (auto& slot : map.omniCcLookup) slot.store (-1, std::memory_order_relaxed);

        // The list runs oldest first, so if two entries share a channel and controller, the later
        // one wins. Ids are resolved again on each rebuild, and an unknown one is skipped but
        // stays in the list.
        for (const auto& entry : map.midiMappings)
        {
            const int index = processor.parameterIndexOf (entry.target);

            if (index < 0 || index >= MidiLearnMap::maxParameterIndex || ! isValidMapping (entry.ch, entry.cc))
                continue;

            // Any-channel entries have a table of their own, which handleMidiMessage consults only
            // when the exact key holds -1. Channel 2, controller 21 goes to key 1 * 128 + 21 =
            // 149.
            if (entry.ch == 0)
                map.omniCcLookup[entry.cc].store (index, std::memory_order_relaxed);
            else
                map.ccLookup[(entry.ch - 1) * 128 + entry.cc].store (index, std::memory_order_relaxed);
        }
    }

    int parameterTableRowOf (const juce::String& parameterId)
    {
        for (int row = 0; row < numParameterRows; ++row)
            if (parameterId == parameterTable[row].id)
                return row;

        return -1;
    }

    /** Controller travel 0..1 to the internal tempo: 30..300 BPM with 120 at mid travel. */
    float bpmFromTravel (float x)
    {
        auto e = juce::jlimit (0.0f, 1.0f, x);
        // k is about 0.631, so mid travel gives 0.5^(1/k) = 1/3 and 30 + 270 / 3 = 120 BPM.
        const auto k = std::log (0.5f) / std::log (1.0f / 3.0f);

        // Zero skips the curve because its logarithm is not finite; it stays 0 and gives 30 BPM.
        if (k != 1.0f && e > 0.0f)
            e = std::exp (std::log (e) / k);

        return 30.0f + 270.0f * e;
    }

    struct BuiltInProfileEntry
    {
        const char* parameterId;
        int profile1Controller;
        int profile2Controller;
    };

    // The generic profile maps the first eight ids to controllers 20..27.
    constexpr BuiltInProfileEntry builtInProfileEntries[] =
    {
        { "core_tune",          21, 74 },
        { "core_shape",         22, 71 },
        { "core_fm",            23, 76 },
        { "corelevel",          24, 77 },
        { "structure_material", 25, 73 },
        { "structuremix",       26, 75 },
        { "pressure_cutoff",    27, 79 },
        { "chamber_mix",        28, 72 },
        { "lfo_rate",           41, 18 },
        { "random_rate",        42, 19 },
        { "instability",        43, 16 },
        { "output",             44, 17 },
        { "seq_tempo",          45, 80 },
        { "seq_length",         46, 81 },
        { "seq_gate_time",      47, 82 },
        { "archive_level",      48, 83 },
    };

    // The generic profile takes its ids from the top of the table above, so reordering those rows
    // changes it.
    constexpr int genericProfileSize = 8;
    constexpr int genericFirstController = 20;
}

int OmbrikProcessor::parameterIndexOf (const juce::String& parameterId) const
{
    // The position in this list is the index used by the lookup tables, the pending slots and
    // handleAsyncUpdate.
    const auto& list = getParameters();

    for (int i = 0; i < list.size(); ++i)
        if (auto* p = dynamic_cast<juce::AudioProcessorParameterWithID*> (list[i]))
            if (p->paramID == parameterId)
                return i;

    return -1;
}

int OmbrikProcessor::armMidiLearn (const juce::String& parameterId)
{
    const int index = parameterIndexOf (parameterId);
    // An unknown id stores -1, which also disarms a learn already waiting.
    midiMap.midiLearnTarget.store (index);
    return index;
}

void OmbrikProcessor::cancelMidiLearn()
{
    midiMap.midiLearnTarget.exchange (-1);
}

void OmbrikProcessor::addMidiMapping (int ch, int cc, const juce::String& parameterId)
{
    if (! isValidMapping (ch, cc) || parameterIndexOf (parameterId) < 0)
        return;

    const std::lock_guard<std::mutex> lock (midiMap.midiMapMutex);
    auto& list = midiMap.midiMappings;

    // Removing the same channel and controller first keeps one mapping per pair, and the
    // replacement counts as the newest. One parameter may still have several controllers.
    list.erase (std::remove_if (list.begin(), list.end(),
                                [ch, cc] (const MidiMapEntry& e) { return e.ch == ch && e.cc == cc; }),
                list.end());

    // Makes room by dropping the oldest: with 128 entries, 128 - 128 + 1 = 1 goes, and the push
    // below brings the list back to 128.
    if (list.size() >= (size_t) MidiLearnMap::maxEntries)
        list.erase (list.begin(), list.begin() + (std::ptrdiff_t) (list.size() - MidiLearnMap::maxEntries + 1));

    list.push_back ({ ch, cc, parameterId });
    rebuildMidiLookup (*this);
    midiMapGeneration.fetch_add (1);
}

void OmbrikProcessor::removeMidiMapping (int index)
{
    const std::lock_guard<std::mutex> lock (midiMap.midiMapMutex);
    auto& list = midiMap.midiMappings;

    // Checked under the lock, since the size could change before it is taken.
    if (index < 0 || index >= (int) list.size())
        return;

    list.erase (list.begin() + index);
    rebuildMidiLookup (*this);
    midiMapGeneration.fetch_add (1);
}

void OmbrikProcessor::clearMidiMappings()
{
    const std::lock_guard<std::mutex> lock (midiMap.midiMapMutex);
    midiMap.midiMappings.clear();
    rebuildMidiLookup (*this);
    midiMapGeneration.fetch_add (1);
}

void OmbrikProcessor::applyBuiltInProfile (int profile)
{
    midiMap.midiLearnTarget.exchange (-1);
    // This call and addMidiMapping each lock the mutex themselves. It is not recursive, so it must
    // not be held here.
    clearMidiMappings();

    if (profile == 1 || profile == 2)
    {
        for (const auto& entry : builtInProfileEntries)
            addMidiMapping (0, profile == 1 ? entry.profile1Controller : entry.profile2Controller, entry.parameterId);

        return;
    }

    // Any profile number other than 1 or 2 ends up here. core_tune gets controller 20 and
    // chamber_mix 27.
    for (int i = 0; i < genericProfileSize; ++i)
        addMidiMapping (0, genericFirstController + i, builtInProfileEntries[i].parameterId);
}

bool OmbrikProcessor::replaceMidiMappings (const std::vector<MidiMapEntry>& entries)
{
    if (entries.size() > (size_t) MidiLearnMap::maxEntries)
        return false;

    // The whole list is checked before anything changes, so one bad entry leaves the current map
    // and an armed learn as they were.
    for (const auto& entry : entries)
        if (! isValidMapping (entry.ch, entry.cc) || parameterIndexOf (entry.target) < 0)
            return false;

    midiMap.midiLearnTarget.exchange (-1);

    const std::lock_guard<std::mutex> lock (midiMap.midiMapMutex);
    midiMap.midiMappings = entries;
    rebuildMidiLookup (*this);
    midiMapGeneration.fetch_add (1);
    return true;
}

std::vector<MidiMapEntry> OmbrikProcessor::getMidiMappings() const
{
    const std::lock_guard<std::mutex> lock (midiMap.midiMapMutex);
    return midiMap.midiMappings;
}

// Message thread: completes a learn and applies the controller values that the
// audio thread parked since the last update, each as one host gesture.
void OmbrikProcessor::handleAsyncUpdate()
{
    const auto& list = getParameters();
    const int numParams = list.size();

    const int learned = midiMap.learnedMapping.exchange (-1);

    if (learned >= 0)
    {
        // Packed 76295 gives key 149 and parameter 7, and key 149 gives channel 2, controller 21.
        // A learned mapping is thus tied to the channel it came from.
        const int key = MidiLearnMap::learnedKeyOf (learned);
        const int index = MidiLearnMap::learnedParameterOf (learned);

        if (index < numParams)
            if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (list[index]))
                addMidiMapping (key / 128 + 1, key % 128, withId->paramID);
    }

    const int limit = std::min (numParams, MidiLearnMap::maxParameterIndex);

    for (int i = 0; i < limit; ++i)
    {
        // Taking the value and clearing the slot in one step means a value that arrives later is
        // kept for the next update. Only the newest value per parameter survives.
        const int value = midiMap.pendingCcValues[i].exchange (-1);

        if (value < 0)
            continue;

        auto* parameter = list[i];
        float x = (float) value / 127.0f;

        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
        {
            if (ranged->paramID == "bpm")
            {
                x = ranged->convertTo0to1 (bpmFromTravel (x));
            }
            else
            {
                const int row = parameterTableRowOf (ranged->paramID);

                // The taper answers in the row's own units, while the host call below needs 0..1,
                // hence the conversion. For Row::output, 127 gives +6 dB and 64 about 0.05 dB.
                if (row >= 0)
                    x = ranged->convertTo0to1 ((float) taperFrom0to1 (row, x));
            }
        }

        // An unchanged value sends no gesture to the host.
        if (std::abs (parameter->getValue() - x) > 1.0e-7f)
        {
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (x);
            parameter->endChangeGesture();
        }
    }
}
