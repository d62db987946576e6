#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <vector>

/** A small pop-up label that shows a knob's or selector's value beside it. It
    takes no clicks; its owner shows, places and fills it (the panel's timer,
    or the sequencer plate's). */
class ValueTag : public juce::Component
{
public:
    ValueTag();

    /** Stores the text (lines split at "\n"); repaints only when it changed.
        Returns whether it changed. */
    bool setText (const juce::String& newText);
    const juce::String& getText() const noexcept { return text; }

    /** Size that fits the text: width max(widest line + 12, 24), 14 px a line + 8. */
    juce::Rectangle<int> preferredSize() const;

    void paint (juce::Graphics&) override;

    static constexpr float fontHeight = 11.5f;
    static constexpr uint32_t holdMilliseconds = 1100;

private:
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueTag)
};

/** Ties a tag to its control. touchTime is the millisecond counter at the last
    touch (a uint32 that wraps; compare by unsigned difference). */
struct ValueTagEntry
{
    juce::Component* control = nullptr;   // not owned
    std::unique_ptr<ValueTag> tag;
    uint32_t touchTime = 0;
    bool touched = false;
};

/** A new hidden tag with the component ID "value_" + the control's ID. */
std::unique_ptr<ValueTag> makeValueTag (const juce::Component& control);

/** Stamps the entry of a control (first match): touchTime := now, touched := true.
    Returns false when the control has no entry. */
bool stampValueTag (std::vector<ValueTagEntry>& entries, const juce::Component* control, uint32_t now);

/** Whether a tag still shows after its last touch: touched and now - touchTime < 1100 ms
    in unsigned 32-bit arithmetic, so the rule holds across the counter's wrap. */
bool withinTouchHold (const ValueTagEntry& entry, uint32_t now);
