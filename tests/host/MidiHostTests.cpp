/*
 * Each test renders consecutive stretches of audio from one instance, so a note or pedal sent in
 * one render call is still in force in the next. The tests then compare the level of chosen
 * windows with two thresholds. MidiHostTest's SetUp gives them a common start with the sequencer
 * stopped, and the sequencer tests switch it on themselves.
 */
#include "HostFixture.h"

// Notes and the step sequencer as a host drives them: MIDI events in blocks,
// parameters as normalised values, the transport through the play head.

namespace
{
    // render passes its MIDI to the first block only, so the position counts from the start of
    // that render call and must lie below 512.
    juce::MidiBuffer midiOf (const juce::MidiMessage& message, int samplePosition = 0)
    {
        juce::MidiBuffer midi;
        midi.addEvent (message, samplePosition);
        return midi;
    }

    class MidiHostTest : public HostFixture
    {
    protected:
        void SetUp() override
        {
            // The base SetUp must come first, because set searches the parameters of the plug-in
            // it creates.
            HostFixture::SetUp();
            set ("mode", 0.0f);          // MIDI: the voice follows the note table
            set ("seq_run", 0.0f);
            set ("a_attack", 0.0f);
            set ("a_release", 20.0f);
            set ("archive_level", 0.0f);
        }

        /** A sequencer running on its own tempo (120 BPM: 6000 samples per step). */
        void runSequencerFreely (float gatePercent = 80.0f)
        {
            // A beat at 120 BPM lasts 24000 samples and a step is a quarter of it; a gate of 80 %
            // then sounds for 4800 of the 6000.
            set ("seq_sync", 0.0f);
            set ("seq_tempo", 120.0f);
            set ("seq_gate_time", gatePercent);
            set ("seq_run", 1.0f);
        }

        // The thresholds lie a factor of ten apart, so a level between them passes neither check.
        static constexpr double audible = 1.0e-3;
        static constexpr double silent = 1.0e-4;
    };
}

TEST_F (MidiHostTest, NoteSoundsWhileHeldAndFallsSilentAfterRelease)
{
    const auto before = render (12000);
    EXPECT_LT (rmsOf (before, 0, 6000), silent);

    const auto held = render (24000, midiOf (juce::MidiMessage::noteOn (1, 48, 0.8f)));
    const auto heldLevel = rmsOf (held, 0, 12000);
    EXPECT_GT (heldLevel, audible);
    EXPECT_TRUE (allFinite (held));

    const auto released = render (48000, midiOf (juce::MidiMessage::noteOff (1, 48)));
    // Only the last 12000 samples are measured, which leaves the release time to die away. The
    // limit tightens for quiet notes: a held level of 0.005 gives 0.00005 instead of 0.0001.
    EXPECT_LT (rmsOf (released, 0, 36000), std::min (silent, heldLevel * 0.01));
    EXPECT_TRUE (allFinite (released));
}

TEST_F (MidiHostTest, VelocityZeroNoteOnReleasesLikeANoteOff)
{
    render (24000, midiOf (juce::MidiMessage::noteOn (3, 60, 0.8f)));
    // The cast selects the overload that takes a velocity byte; the float overload used above
    // takes 0 to 1.
    const auto released = render (48000, midiOf (juce::MidiMessage::noteOn (3, 60, (juce::uint8) 0)));
    EXPECT_LT (rmsOf (released, 0, 36000), silent);
}

TEST_F (MidiHostTest, SustainPedalKeepsReleasedNoteSounding)
{
    juce::MidiBuffer pressAndRelease;
    // The positions fix the order within the block: pedal down, note on, then note off while the
    // pedal is still down. What sounds after sample 12000 is therefore held by the pedal alone.
    pressAndRelease.addEvent (juce::MidiMessage::controllerEvent (1, 64, 127), 0);
    pressAndRelease.addEvent (juce::MidiMessage::noteOn (1, 48, 0.8f), 1);
    pressAndRelease.addEvent (juce::MidiMessage::noteOff (1, 48), 100);

    const auto sustained = render (24000, pressAndRelease);
    EXPECT_GT (rmsOf (sustained, 0, 12000), audible);

    const auto pedalUp = render (48000, midiOf (juce::MidiMessage::controllerEvent (1, 64, 0)));
    EXPECT_LT (rmsOf (pedalUp, 0, 36000), silent);
}

TEST_F (MidiHostTest, SequencerSoundsOnItsOwnTempoWithNoNoteHeld)
{
    runSequencerFreely();
    const auto out = render (48000);
    EXPECT_GT (rmsOf (out, 0, 6000), audible);
    EXPECT_TRUE (allFinite (out));

    // Stopping the sequencer must also end the step that is sounding, without any note-off from
    // the host.
    set ("seq_run", 0.0f);
    const auto stopped = render (48000);
    EXPECT_LT (rmsOf (stopped, 0, 36000), silent);
}

TEST_F (MidiHostTest, SequencerGatesEachStepByItsGateTime)
{
    // Half of every 6000-sample step sounds; with a short release the last
    // quarter of each step is far quieter than its second quarter.
    runSequencerFreely (50.0f);
    set ("a_release", 0.0f);
    const auto out = render (6000 * 8);

    double sounding = 0.0, gap = 0.0;
    // The first step is skipped as the start-up. For step 1 the windows are samples 7500 to 9000,
    // inside the gate, and 10500 to 12000, after it closed at 9000.
    for (int step = 1; step < 8; ++step)
    {
        sounding += rmsOf (out, 0, step * 6000 + 1500, step * 6000 + 3000);
        gap += rmsOf (out, 0, step * 6000 + 4500, step * 6000 + 6000);
    }

    // The sums cover seven steps, so this asks for an audible level on average.
    EXPECT_GT (sounding, 7 * audible);
    EXPECT_LT (gap, sounding * 0.1);
}

TEST_F (MidiHostTest, HostSyncedSequencerIsSilentWhileHostIsStoppedAndPlaysWhenItRuns)
{
    // Without hasPosition the play head reports no position at all, which is a different case from
    // a stopped transport.
    playHead.hasPosition = true;
    playHead.playing = false;
    playHead.bpm = 120.0;

    set ("seq_sync", 1.0f);
    set ("seq_gate_time", 80.0f);
    set ("seq_run", 1.0f);

    const auto stopped = render (48000);
    EXPECT_LT (rmsOf (stopped, 0, 6000), silent);

    // render advances the transport only while playing is set, so the song position still starts
    // from 0 here.
    playHead.playing = true;
    const auto playing = render (48000);
    EXPECT_GT (rmsOf (playing, 0, 6000), audible);
    EXPECT_TRUE (allFinite (playing));
}
