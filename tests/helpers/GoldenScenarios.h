#pragma once

// Fixed scenarios rendered through the real processor, whose output is stored once
// (tests/data/golden-output.bin, written by vortalune_golden_writer) and compared by
// the golden-output test: the same state, notes and commands give the same samples.
//
// A scenario is a setup, timed actions (parameter changes, commands, blocks of a
// fixed length such as a zero-length or a full-reset block) and timed MIDI events.
// The renderer cuts the host's blocks at every action, so the output does not depend
// on the block sizes it is rendered with.

#include "ProcessorPatches.h"
#include "ProcessorTestSupport.h"

#include <cstring>
#include <functional>
#include <vector>

namespace GoldenScenarios
{
    constexpr double sampleRate = 48000.0;
    constexpr int numSamples = 96000;        // two seconds
    constexpr int decimation = 13;           // every 13th sample is stored: coprime with every block and stretch length

    struct Action
    {
        int at = 0;                                   // sample position
        std::function<void (OmbrikProcessor&)> apply; // may be empty
        int blockLength = -1;                         // >= 0: the block starting here has exactly this length
    };

    struct Event
    {
        int at = 0;
        juce::MidiMessage message;
    };

    struct Scenario
    {
        const char* name;
        int numChannels = 2;
        bool hostTransport = false;                   // a playing host at 126 BPM, else no play head
        std::function<void (OmbrikProcessor&)> setup;
        std::vector<Action> actions;                  // by time
        std::vector<Event> events;                    // by time
    };

    /** What the processor publishes after the last block: the meters see every sample. */
    struct FinalStatus
    {
        float rms = 0, peakLeft = 0, peakRight = 0, peakHold = 0, archivePosition = 0;
        int sequencerStep = -1;
        int64_t detectorEvents = 0;
    };

    struct Rendered
    {
        std::vector<std::vector<float>> channels;     // decimated
        FinalStatus status;
    };

    inline Action setParameter (int at, const char* id, float value)
    {
        return { at, [id, value] (OmbrikProcessor& p) { ProcessorPatches::set (p, id, value); } };
    }

    inline Action archiveCommand (int at, int bits)
    {
        return { at, [bits] (OmbrikProcessor& p) { p.archiveCommands.fetch_or (bits); } };
    }

    inline juce::MidiMessage sysex (int length)
    {
        std::vector<juce::uint8> body ((size_t) length, 0x11);
        return juce::MidiMessage::createSysExMessage (body.data(), length);
    }

    inline std::vector<Scenario> all()
    {
        using juce::MidiMessage;
        std::vector<Scenario> scenarios;

        scenarios.push_back ({ "INIT drone", 2, false, ProcessorPatches::initDrone,
                               { setParameter (30000, "output", -6.0f),
                                 { 60000, [] (OmbrikProcessor& p) { p.loadFactoryPreset (0); } } },
                               {} });

        scenarios.push_back ({ "INIT notes", 2, false, [] (OmbrikProcessor&) {},
                               { { 24000, {}, 0 },                                   // a zero-length block with its events
                                 { 48000, [] (OmbrikProcessor& p) { p.resetRequest = true; }, 64 },
                                 { 60000, [] (OmbrikProcessor& p) { p.playHold = true; } },
                                 { 72000, [] (OmbrikProcessor& p) { p.playHold = false; } } },
                               { { 100, MidiMessage::noteOn (1, 48, (juce::uint8) 100) },
                                 { 6001, MidiMessage::noteOn (3, 55, (juce::uint8) 90) },
                                 { 6001, sysex (300) },
                                 { 9000, MidiMessage::pitchWheel (1, 12000) },
                                 { 12007, MidiMessage::noteOff (3, 55) },
                                 { 15000, MidiMessage::controllerEvent (1, 64, 127) },
                                 { 18250, MidiMessage::noteOff (1, 48) },
                                 { 24000, MidiMessage::noteOn (2, 60, (juce::uint8) 80) },
                                 { 24000, sysex (40) },
                                 { 30000, MidiMessage::controllerEvent (1, 64, 0) },
                                 { 36333, MidiMessage::noteOn (1, 43, (juce::uint8) 127) },
                                 { 42000, MidiMessage::controllerEvent (2, 123, 0) },
                                 { 48010, MidiMessage::noteOn (1, 50, (juce::uint8) 100) },   // dropped by the reset block
                                 { 50000, MidiMessage::noteOn (1, 52, (juce::uint8) 100) },
                                 { 80000, MidiMessage::noteOff (1, 52) } } });

        scenarios.push_back ({ "DRONE sequencer", 2, false, ProcessorPatches::droneSequencer,
                               { setParameter (48000, "seq_order", 3.0f),
                                 setParameter (72000, "seq_length", 3.0f) },
                               {} });

        const auto archiveSetup = [] (OmbrikProcessor& p)
        {
            ProcessorPatches::initDrone (p);
            ProcessorPatches::set (p, "archive_clip", 2.0f);
            ProcessorPatches::set (p, "archive_mode", 1.0f);
            ProcessorPatches::set (p, "archive_level", 80.0f);
            ProcessorPatches::set (p, "archive_play", 1.0f);
        };

        const std::vector<Action> archiveActions = {
            setParameter (36000, "archive_level", 30.0f),
            archiveCommand (54000, 2),                    // STOP: fades out and stays stopped
            archiveCommand (72000, 1),                    // PLAY
            setParameter (84000, "mute", 1.0f) };

        scenarios.push_back ({ "archive playing", 2, true, archiveSetup, archiveActions, {} });
        scenarios.push_back ({ "archive playing, mono", 1, true, archiveSetup, archiveActions, {} });

        scenarios.push_back ({ "CORIUM FRACTURE 16 routes", 2, false, ProcessorPatches::heavy,
                               { setParameter (60000, "pressure_drive", 20.0f) }, {} });

        return scenarios;
    }

    /** Renders a scenario in host blocks of the given lengths, used round and round
        and cut short at every action. */
    inline Rendered render (const Scenario& scenario, const std::vector<int>& blockLengths)
    {
        OmbrikProcessor processor;
        ManualTransport transport;
        transport.playing = true;
        transport.bpm = 126.0;

        if (scenario.hostTransport)
            processor.setPlayHead (&transport);

        juce::AudioProcessor::BusesLayout layout;
        layout.outputBuses.add (scenario.numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo());
        processor.setBusesLayout (layout);

        scenario.setup (processor);
        processor.prepareToPlay (sampleRate, 512);

        Rendered rendered;
        rendered.channels.resize ((size_t) scenario.numChannels);

        juce::AudioBuffer<float> buffer (scenario.numChannels, 4096);
        juce::MidiBuffer midi;
        size_t nextAction = 0, nextEvent = 0, nextLength = 0;
        int position = 0;

        while (position < numSamples)
        {
            int length = blockLengths[nextLength];
            nextLength = (nextLength + 1) % blockLengths.size();
            bool fixedLength = false;

            for (; nextAction < scenario.actions.size() && scenario.actions[nextAction].at == position; ++nextAction)
            {
                const auto& action = scenario.actions[nextAction];

                if (action.apply)
                    action.apply (processor);

                if (action.blockLength >= 0)
                {
                    length = action.blockLength;
                    fixedLength = true;
                    ++nextAction;
                    break;
                }
            }

            if (! fixedLength && nextAction < scenario.actions.size())
                length = juce::jmin (length, scenario.actions[nextAction].at - position);

            length = juce::jmin (length, numSamples - position);

            midi.clear();

            for (; nextEvent < scenario.events.size()
                   && (scenario.events[nextEvent].at < position + length
                       || (length == 0 && scenario.events[nextEvent].at == position));
                 ++nextEvent)
                midi.addEvent (scenario.events[nextEvent].message, scenario.events[nextEvent].at - position);

            buffer.setSize (scenario.numChannels, length, false, false, true);
            buffer.clear();
            processor.processBlock (buffer, midi);

            for (int c = 0; c < scenario.numChannels; ++c)
                for (int i = 0; i < length; ++i)
                    if ((position + i) % decimation == 0)
                        rendered.channels[(size_t) c].push_back (buffer.getSample (c, i));

            position += length;
            *transport.time += length;
        }

        rendered.status = { processor.outputRms.load(), processor.outputPeakLeft.load(), processor.outputPeakRight.load(),
                            processor.outputPeakHold.load(), processor.archivePosition.load(),
                            processor.sequencerStep.load(), processor.detectorEventCount.load() };
        return rendered;
    }

    /** The block lengths the reference is written with. */
    inline std::vector<int> referenceBlocks()   { return { 128 }; }

    //==============================================================================
    // The stored form: "VGO1", the scenario count, then per scenario its name, channel
    // count, frames per channel, the decimated samples channel by channel (float32)
    // and the final status. Little-endian throughout.

    inline void write (juce::OutputStream& out, const std::vector<std::pair<juce::String, Rendered>>& all)
    {
        out.write ("VGO1", 4);
        out.writeInt ((int) all.size());

        for (const auto& [name, rendered] : all)
        {
            out.writeString (name);
            out.writeInt ((int) rendered.channels.size());
            out.writeInt ((int) rendered.channels.front().size());

            for (const auto& channel : rendered.channels)
                for (auto sample : channel)
                    out.writeFloat (sample);

            const auto& s = rendered.status;
            for (auto value : { s.rms, s.peakLeft, s.peakRight, s.peakHold, s.archivePosition })
                out.writeFloat (value);

            out.writeInt (s.sequencerStep);
            out.writeInt64 (s.detectorEvents);
        }
    }

    /** Reads what write() stored; an empty result for anything else. */
    inline std::vector<std::pair<juce::String, Rendered>> read (juce::InputStream& in)
    {
        std::vector<std::pair<juce::String, Rendered>> all;
        char magic[4] {};

        if (in.read (magic, 4) != 4 || std::memcmp (magic, "VGO1", 4) != 0)
            return {};

        const auto count = in.readInt();

        for (int k = 0; k < count && ! in.isExhausted(); ++k)
        {
            const auto name = in.readString();
            const auto numChannels = in.readInt();
            const auto frames = in.readInt();

            if (numChannels < 1 || numChannels > 2 || frames < 0 || frames > numSamples)
                return {};

            Rendered rendered;
            rendered.channels.assign ((size_t) numChannels, std::vector<float> ((size_t) frames));

            for (auto& channel : rendered.channels)
                for (auto& sample : channel)
                    sample = in.readFloat();

            auto& s = rendered.status;
            for (auto* value : { &s.rms, &s.peakLeft, &s.peakRight, &s.peakHold, &s.archivePosition })
                *value = in.readFloat();

            s.sequencerStep = in.readInt();
            s.detectorEvents = in.readInt64();
            all.emplace_back (name, std::move (rendered));
        }

        return all;
    }
}
