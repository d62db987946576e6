#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The editor's one look-and-feel. Every drawing is chosen from the control's
    component ID and its properties (referenceControl, lampX, lampY, lampOn,
    artIndex, visualPosition), never from its class or name: the IDs and
    properties the editor sets are the contract. Holds no state; the images and
    typefaces it draws from are process-wide and made on first use.
    Message thread only (inside component painting). */
class OmbrikLook : public juce::LookAndFeel_V4
{
public:
    OmbrikLook();
    ~OmbrikLook() override = default;

    //==============================================================================
    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool highlighted, bool down) override;
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;
    void drawComboBoxTextWhenNothingSelected (juce::Graphics&, juce::ComboBox&, juce::Label&) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPos, float minSliderPos, float maxSliderPos,
                           juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height,
                           float sliderPosProportional, float rotaryStartAngle,
                           float rotaryEndAngle, juce::Slider&) override;

    //==============================================================================
    // Knobs and scales

    struct KnobGeometry
    {
        double centreX, centreY, bodyRadius, tickInner, tickOuter, labelRadius;
    };

    struct ScaleTick
    {
        double value;
        juce::String label;
        bool major;
    };

    /** Main-panel knob body at a drawn angle (radians, 0 up, clockwise). */
    static void drawKnobBody (juce::Graphics&, juce::Point<float> centre, const juce::String& id, float angle);
    static float knobSkirtRadius (const juce::String& id);
    static void drawSequencerKnob (juce::Graphics&, juce::Point<float> centre, float radius, float angle,
                                   float startAngle, float endAngle, int dots);
    static KnobGeometry knobGeometry (double width, double height, bool modDepth);
    static std::vector<ScaleTick> scaleTicks (const juce::String& id);
    static juce::String tickLabel (int row, double value);
    static std::vector<juce::Rectangle<float>> tickLabelRects (juce::Slider&);

    //==============================================================================
    // Lamps, keys, captions

    static void drawPanelLamp (juce::Graphics&, int x, int y, bool lit, float radius);
    static void drawSwitchLamp (juce::Graphics&, float x, float y, float radius, juce::Colour colour, bool lit);
    static void drawKeyLed (juce::Graphics&, juce::Rectangle<float> r, bool on);
    static void drawWornKey (juce::Graphics&, juce::Rectangle<float> r, int seed, bool pressedOrLit, bool dark);
    static void drawSequencerOpenKey (juce::Graphics&, juce::Rectangle<float> r, bool lit);
    static void drawStepKeyCap (juce::Graphics&, juce::Rectangle<float> r, int index, bool lit);
    static void drawTexture (juce::Graphics&, juce::Rectangle<float> r, int tile, float alpha);
    static void drawStatusLed (juce::Graphics&, int x, bool lit);
    static juce::Path stencilLetter (char ch);
    static void drawStencilCaption (juce::Graphics&, juce::Rectangle<float> r, const char* text, int seed);

private:
    JUCE_DECLARE_NON_COPYABLE (OmbrikLook)
};
