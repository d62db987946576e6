#pragma once

#include "editor/panel/ValueTag.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class OmbrikProcessor;

/** The front plate of the 16-step sequencer, shown as an overlay over the panel
    in its own 1170 x 615 coordinates. Edits the sequencer parameters through
    attachments and gestures, and shows which step sounds from the processor's
    status. Its 30 Hz timer runs only while it is visible. Message thread only. */
class SequencerPanel : public juce::Component,
                       private juce::Timer
{
public:
    explicit SequencerPanel (OmbrikProcessor&);
    ~SequencerPanel() override;

    /** One step: a toggle key for its gate, with its pitch knob (a child of the panel). */
    class StepKey : public juce::TextButton
    {
    public:
        explicit StepKey (int stepNumber);
        ~StepKey() override;

        void paintButton (juce::Graphics&, bool highlighted, bool down) override;

        int stepNumber;
        bool isCurrentStep = false;
        juce::Slider pitchKnob;
        std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> gateAttachment;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> pitchAttachment;
    };

    /** Called by ЗАКРЫТЬ when set; the editor hides the overlay with it. */
    std::function<void()> onClose;

    /** The millisecond counter the value tags run on; tests may replace it. */
    std::function<uint32_t()> millisecondClock;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void visibilityChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    /** One 30 Hz tick (also callable directly while visible). */
    void timerCallback() override;

    /** Order names by index, the index rounded and clamped to 0..3. */
    static juce::String orderName (double value);

    /** The decoded plate art, made once per process on first use and shared by
        every panel; invalid (nothing drawn) when the build carries no plate. */
    static const juce::Image& plateImage();

private:
    friend struct SequencerPanelTestAccess;

    void setUpSequencerKnob (juce::Slider&, const juce::String& parameterId, double minimum, double maximum);
    void addSequencerValueTag (juce::Slider&);
    void stampTouch (const juce::MouseEvent&);
    void refreshValueTags();
    void resetSteps();
    static juce::Rectangle<int> runLampArea();
    void drawStaticLayer (juce::Graphics&, float physicalScale);

    OmbrikProcessor& processor;
    std::array<std::unique_ptr<StepKey>, 16> stepKeys;
    juce::TextButton runButton, stopButton, syncButton, resetButton, closeButton;
    juce::Slider tempoKnob, lengthKnob, gateTimeKnob, orderKnob;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> runAttachment, syncAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> tempoAttachment, lengthAttachment,
                                                                          gateTimeAttachment, orderAttachment;
    std::vector<ValueTagEntry> valueTags;
    int shownStep = -1;
    bool shownRunning = false;

    // The parts of the plate that never change (art, grooves, labels, captions),
    // painted once per size and physical scale and then copied.
    juce::Image staticLayer;
    float staticLayerScale = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SequencerPanel)
};
