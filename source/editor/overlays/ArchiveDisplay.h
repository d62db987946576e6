#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The archive player's small phosphor screen: selected recording, title, file
    name, state with the playback mode, elapsed and total time. It holds only the
    snapshot the editor's timer gives it and never reads the processor.
    Message thread only. */
class ArchiveDisplay : public juce::Component
{
public:
    ArchiveDisplay();

    void paint (juce::Graphics&) override;

    /** "m:ss" of a time in seconds: negative or non-finite reads 0:00; a huge
        value is held at a bound before it is converted. */
    static juce::String timeText (float seconds);

    /** "DECODE ERROR", "PLAY", "END" or "STOP" for the snapshot. */
    juce::String stateWord() const;

    /** The state word and the playback mode: "END / ONCE", "PLAY / LOOP". */
    juce::String stateLine() const;

    /** "ARCHIVE MEMORY / nn OF 03" for the selected recording. */
    juce::String headerText() const;

    int shownClip = 0;
    bool shownLoop = false;
    bool shownPlaying = false;
    bool shownValid = true;
    float shownPosition = 0.0f;
    float shownLength = 0.0f;

private:
    /** shownClip held to a recording that exists, so the names are never read past their end. */
    int clipIndex() const;
    void drawTextLines (juce::Graphics&, float strength) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArchiveDisplay)
};
