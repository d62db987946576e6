/*
 * Runs the step sequencer's overlay: attachments tie its buttons and knobs to the processor's
 * parameters, and a timer that runs while the panel is visible carries the playing state back to
 * the screen. Painting puts the order icons and the run lamp over a cached picture of everything
 * that stays still, so a moving step does not redraw the plate. The timer compares the processor's
 * step and running flag with the values last shown and repaints only what differs. It also places
 * the value tags beside knobs that are hovered, held or recently touched, which the panel learns
 * by listening to their mouse events. A knob's own text function has to be set after its
 * attachment, which would otherwise replace it.
 */
#include "editor/overlays/SequencerPanel.h"

#include "editor/layout/SequencerLayout.h"
#include "editor/look/OmbrikLook.h"
#include "editor/look/PanelFonts.h"
#include "editor/panel/EmbeddedImages.h"
#include "editor/panel/QueuedWindowEvents.h"
#include "OmbrikProcessor.h"

#include <cmath>

namespace
{
using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;

constexpr float pi = juce::MathConstants<float>::pi;

// Every sequencer knob turns over the panel's common arc, 1.25 pi .. 2.75 pi, and stops at its ends.
constexpr float arcStart = 1.25f * pi;
// The angles are in radians clockwise from twelve o'clock, so the arc covers 270 degrees from
// lower left over the top, at 2 pi, to lower right.
constexpr float arcEnd = 2.75f * pi;

// The order names, the icon shapes and the icon spacing along the arc all follow this count and
// the same numbering.
constexpr int numOrders = 4;

// For literals with Cyrillic text: a juce::String made straight from a char pointer expects ASCII.
juce::String utf8 (const char* text)
{
    return juce::String (juce::CharPointer_UTF8 (text));
}

// Gives the two-digit step numbers of the parameter ids: 3 becomes "03", 16 stays "16".
juce::String twoDigits (int number)
{
    return juce::String (number).paddedLeft ('0', 2);
}

/** The order index shown for a knob value: rounded, clamped to 0..3; a value that
    is not a number reads as the first order. */
int orderIndex (double value)
{
    // Infinities go to the nearer end. A NaN fails the comparison and gives 0.
    if (! std::isfinite (value))
        return value > 0.0 ? numOrders - 1 : 0;

    // Clamped while still a double, because converting an out-of-range double to int is undefined.
    // 1.5 rounds to 2, and 7.0 ends at 3.
    return (int) juce::jlimit (0.0, (double) (numOrders - 1), std::round (value));
}

// An interval of 0 makes the knob continuous. The slider's own text box is off because the value
// tags show the value instead.
void styleSequencerKnob (juce::Slider& knob, const juce::String& parameterId,
                         double minimum, double maximum, double interval)
{
    knob.setComponentID (parameterId);
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob.setRotaryParameters (arcStart, arcEnd, true);
    knob.setRange (minimum, maximum, interval);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
}

//==============================================================================
void drawPlateGroove (juce::Graphics& g, float y)
{
    // A dark line with a thinner light one 2 pixels below it, inset at both ends, reads as a cut
    // with a lit lower edge.
    g.setColour (juce::Colour (0x9c050706));
    g.drawLine (SequencerLayout::grooveLeft, y, SequencerLayout::grooveRight, y, 1.5f);
    g.setColour (juce::Colour (0x5aab9068));
    g.drawLine (SequencerLayout::grooveLeft + 2.0f, y + 2.0f, SequencerLayout::grooveRight - 2.0f, y + 2.0f, 0.7f);

    g.setColour (juce::Colour (0x792c2119));
    // Scatters 15 short marks by arithmetic instead of a random generator, so every redraw gives
    // the same plate. k = 0 gives x = 123; k = 7 gives 1142 % 1025 + 80 = 197. Lengths run through
    // 5, 6 and 7 pixels.
    for (int k = 0; k < 15; ++k)
    {
        const auto x = (float) (((43 + 157 * k) % 1025) + 80);
        g.drawLine (x, y, x + 5.0f + (float) (k % 3), y + 0.7f, 0.6f);
    }
}

// The point (g, e) is the icon's centre, and the shapes reach 5 pixels to either side of it. The
// path holds open lines meant for stroking, not filling.
juce::Path orderIconPath (int order, float g, float e)
{
    juce::Path path;
    // Each call adds one separate open line. The list needs at least one point, since the first is
    // read without a test.
    auto stroke = [&path] (std::initializer_list<juce::Point<float>> points)
    {
        auto point = points.begin();
        path.startNewSubPath (*point);
        while (++point != points.end())
            path.lineTo (*point);
    };

    if (order == 2)   // random: two crossing lines, each with its head
    {
        stroke ({ { g - 5.0f, e - 3.0f }, { g + 5.0f, e + 3.0f } });
        stroke ({ { g - 5.0f, e + 3.0f }, { g + 5.0f, e - 3.0f } });
        stroke ({ { g + 1.3f, e - 3.5f }, { g + 5.0f, e - 3.0f }, { g + 3.5f, e + 0.4f } });
        stroke ({ { g + 2.0f, e + 3.4f }, { g + 5.0f, e + 3.0f }, { g + 3.7f, e - 0.2f } });
        return path;
    }

    // The remaining orders share one shaft: 0 has its head on the right, 1 on the left, and 3 has
    // both.
    stroke ({ { g - 5.0f, e }, { g + 5.0f, e } });

    if (order == 0 || order == 3)
        stroke ({ { g + 1.7f, e - 3.0f }, { g + 5.0f, e }, { g + 1.7f, e + 3.0f } });

    if (order == 1 || order == 3)
        stroke ({ { g - 1.7f, e - 3.0f }, { g - 5.0f, e }, { g - 1.7f, e + 3.0f } });

    return path;
}

/** The four order icons around the order knob's centre, the selected one brighter. */
void drawOrderIcons (juce::Graphics& g, juce::Point<float> centre, int selected)
{
    for (int order = 0; order < numOrders; ++order)
    {
        // Spreads the icons over the knob's own arc, at 1.25, 1.75, 2.25 and 2.75 pi, so each
        // stands where the knob points for that value. Sine for x and minus cosine for y fit an
        // angle measured clockwise from the top with y growing downwards: order 0 lands at the
        // lower left.
        const auto angle = arcStart + (float) order * (arcEnd - arcStart) / (float) (numOrders - 1);
        const auto path = orderIconPath (order,
                                         centre.x + SequencerLayout::orderIconRadius * std::sin (angle),
                                         centre.y - SequencerLayout::orderIconRadius * std::cos (angle));

        // A wider dark stroke, slightly offset, goes under the icon as its shadow, so it has to be
        // drawn first.
        g.setColour (juce::Colour (0xb4070a08));
        g.strokePath (path, juce::PathStrokeType (2.6f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt),
                      juce::AffineTransform::translation (0.7f, 1.0f));

        const bool isSelected = order == selected;
        g.setColour (juce::Colour (isSelected ? 0xffe5d9b9 : 0xffa99c7f));
        g.strokePath (path, juce::PathStrokeType (isSelected ? 1.8f : 1.35f, juce::PathStrokeType::curved,
                                                  juce::PathStrokeType::rounded));
    }
}

void fillGradientEllipse (juce::Graphics& g, juce::ColourGradient gradient, juce::Rectangle<float> area)
{
    g.setGradientFill (gradient);
    g.fillEllipse (area);
}

void drawRunLamp (juce::Graphics& g, float cx, float cy, bool lit)
{
    // The glow lies under the housing and fades to nothing 25 pixels from the centre, inside its
    // ellipse of radius 26. runLampArea has to cover that radius, or parts of the glow would stay
    // behind when the lamp goes out.
    if (lit)
        fillGradientEllipse (g, juce::ColourGradient (juce::Colour (0x8cff5936), cx, cy,
                                                      juce::Colour (0x00ff5936), cx + 25.0f, cy, true),
                             { cx - 26.0f, cy - 26.0f, 52.0f, 52.0f });

    // The housing is built from the outside in: a shadow centred 1 pixel right and 3 down, a metal
    // ring 26 across, a dark recess of 20 and the lens of 16. Each later ellipse covers the middle
    // of the one before.
    g.setColour (juce::Colour (0xb9000000));
    g.fillEllipse (cx - 15.0f, cy - 13.0f, 32.0f, 32.0f);

    fillGradientEllipse (g, juce::ColourGradient (juce::Colour (0xffb6a079), cx - 10.0f, cy - 11.0f,
                                                  juce::Colour (0xff332a22), cx + 12.0f, cy + 13.0f, false),
                         { cx - 13.0f, cy - 13.0f, 26.0f, 26.0f });

    g.setColour (juce::Colour (0xff17100d));
    g.fillEllipse (cx - 10.0f, cy - 10.0f, 20.0f, 20.0f);

    const juce::Rectangle<float> lens { cx - 8.0f, cy - 8.0f, 16.0f, 16.0f };
    fillGradientEllipse (g, juce::ColourGradient (juce::Colour (lit ? 0xffff8d64 : 0xff672b26), cx - 5.0f, cy - 7.0f,
                                                  juce::Colour (lit ? 0xffa1160d : 0xff220d0d), cx + 7.0f, cy + 9.0f, false),
                         lens);

    // The small highlight lies above and left of the centre, on the side where the ring and lens
    // gradients start.
    g.setColour (juce::Colour (lit ? 0xdffff3ce : 0x66745a4b));
    g.fillEllipse (cx - 4.0f, cy - 6.0f, 5.0f, 3.0f);

    g.setColour (juce::Colour (0x85442317));
    g.drawEllipse (lens, 0.8f);
}

juce::Justification justificationOf (SequencerLayout::CaptionAlign align)
{
    switch (align)
    {
        case SequencerLayout::CaptionAlign::left:  return juce::Justification::centredLeft;
        case SequencerLayout::CaptionAlign::right: return juce::Justification::centredRight;
        case SequencerLayout::CaptionAlign::centred: break;
    }
    // Reached by the centred case, which breaks out of the switch; without a default label a
    // compiler can warn when an alignment is added and not handled.
    return juce::Justification::centred;
}

/** Each caption twice: its shadow one pixel right and down, then the caption. */
void drawCaptions (juce::Graphics& g)
{
    const juce::Colour shadowColour (0xb0050807), captionColour (0xffc2b698), rowColour (0xffe3d9b8);

    for (const auto& caption : SequencerLayout::captions)
    {
        const auto text = utf8 (caption.utf8);
        const auto area = caption.box.toRectangle();
        const auto justification = justificationOf (caption.align);

        g.setFont (panelFont (caption.fontHeight, true));
        g.setColour (shadowColour);
        g.drawText (text, area.translated (1, 1), justification, true);
        g.setColour (caption.rowTitle ? rowColour : captionColour);
        g.drawText (text, area, justification, true);
    }
}
} // namespace

//==============================================================================
SequencerPanel::StepKey::StepKey (int number)
    : stepNumber (number)
{
    // The toggle state is the gate: a click flips it, and the attachment made by the panel carries
    // it to the parameter.
    setClickingTogglesState (true);
}

SequencerPanel::StepKey::~StepKey() = default;

void SequencerPanel::StepKey::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto bounds = getLocalBounds().toFloat();
    // The cap is 2 pixels smaller than the key on each side, which leaves a margin for the outline
    // of the current step.
    const auto cap = bounds.reduced (2.0f);

    // The key shows pressed while its gate is open or while it is held.
    OmbrikLook::drawStepKeyCap (g, cap, stepNumber, getToggleState() || down);

    // The flag is set by the panel's timerCallback, which repaints this key when it changes.
    if (isCurrentStep)
    {
        g.setColour (juce::Colour (0xffffaa55));
        g.drawRoundedRectangle (bounds, 3.0f, 2.2f);
    }

    if (highlighted)
    {
        g.setColour (juce::Colour (0x886c3c1f));
        g.drawRoundedRectangle (cap.reduced (2.0f), 2.0f, 1.0f);
    }

    // The number sits centred in the lowest 10 pixels of the cap, in a box 26 pixels wide.
    const int centreX = juce::roundToInt (cap.getCentreX());
    const int bottom = juce::roundToInt (cap.getBottom());
    g.setColour (juce::Colour (0xff272720));
    g.setFont (panelFont (10.0f, true));
    g.drawText (juce::String (stepNumber), juce::Rectangle<int> (centreX - 13, bottom - 10, 26, 10),
                juce::Justification::centred, false);
}

//==============================================================================
SequencerPanel::SequencerPanel (OmbrikProcessor& owner)
    : millisecondClock ([] { return juce::Time::getMillisecondCounter(); }),
      processor (owner),
      runButton (utf8 ("ПУСК")),
      stopButton (utf8 ("СТОП")),
      syncButton (utf8 ("СИНХР.")),
      resetButton (utf8 ("СБРОС")),
      closeButton (utf8 ("ЗАКРЫТЬ"))
{
    auto& state = processor.parameters;

    setComponentID ("sequencer_overlay");

    // The plate covers the whole panel: what lies under it need not be painted.
    setOpaque (plateImage().isValid());

    // The attachment comes after the button is made a toggle; once made, it sets the button from
    // the parameter's current value.
    runButton.setComponentID ("seq_run");
    runButton.setClickingTogglesState (true);
    addAndMakeVisible (runButton);
    runAttachment = std::make_unique<ButtonAttachment> (state, "seq_run", runButton);

    syncButton.setComponentID ("seq_sync");
    syncButton.setClickingTogglesState (true);
    addAndMakeVisible (syncButton);
    syncAttachment = std::make_unique<ButtonAttachment> (state, "seq_sync", syncButton);

    addAndMakeVisible (stopButton);
    addAndMakeVisible (resetButton);
    addAndMakeVisible (closeButton);
    stopButton.setComponentID ("seq_stop");
    resetButton.setComponentID ("seq_reset");
    closeButton.setComponentID ("seq_close");
    // Stop has no parameter of its own. It writes 0 to the run parameter, and the attachment then
    // releases the run button.
    stopButton.onClick = [this] { processor.setParameterWithGesture ("seq_run", 0.0f); };
    resetButton.onClick = [this] { resetSteps(); };
    // onClose is tested at the click, so it can be set after the panel has been built.
    closeButton.onClick = [this] { if (onClose) onClose(); };

    // Each attachment right after its knob is set up; the text functions only once
    // every attachment exists, since an attachment installs the parameter's own text.
    setUpSequencerKnob (tempoKnob, "seq_tempo", 30.0, 300.0);
    tempoAttachment = std::make_unique<SliderAttachment> (state, "seq_tempo", tempoKnob);
    setUpSequencerKnob (lengthKnob, "seq_length", 1.0, 16.0);
    lengthAttachment = std::make_unique<SliderAttachment> (state, "seq_length", lengthKnob);
    setUpSequencerKnob (gateTimeKnob, "seq_gate_time", 5.0, 100.0);
    gateTimeAttachment = std::make_unique<SliderAttachment> (state, "seq_gate_time", gateTimeKnob);
    setUpSequencerKnob (orderKnob, "seq_order", 0.0, 3.0);
    orderAttachment = std::make_unique<SliderAttachment> (state, "seq_order", orderKnob);

    tempoKnob.textFromValueFunction = [] (double value) { return juce::String (juce::roundToInt (value)) + " BPM"; };
    gateTimeKnob.textFromValueFunction = [] (double value) { return juce::String (juce::roundToInt (value)) + " %"; };
    orderKnob.textFromValueFunction = [] (double value) { return orderName (value); };
    // The whole panel is repainted, which stays cheap because the plate comes from the cached
    // layer.
    orderKnob.onValueChange = [this] { repaint(); };   // the order icons follow the knob

    // Steps count from 1 here because the number is both the key's label and the end of the
    // parameter ids, as in seq_gate_01. The array index is one less.
    for (int step = 1; step <= numSequencerSteps; ++step)
    {
        auto key = std::make_unique<StepKey> (step);
        const auto number = twoDigits (step);
        const auto gateId = "seq_gate_" + number;
        const auto pitchId = "seq_pitch_" + number;

        key->setComponentID (gateId);
        styleSequencerKnob (key->pitchKnob, pitchId, -24.0, 24.0, 1.0);

        // The pitch knob belongs to the StepKey object but is a child component of the panel, so
        // it can lie outside the key's bounds and its clicks do not toggle the gate.
        addAndMakeVisible (*key);
        addAndMakeVisible (key->pitchKnob);
        addSequencerValueTag (key->pitchKnob);
        key->gateAttachment = std::make_unique<ButtonAttachment> (state, gateId, *key);
        key->pitchAttachment = std::make_unique<SliderAttachment> (state, pitchId, key->pitchKnob);

        // Set after this knob's attachment for the same reason as above. Rising values get a sign:
        // 7 reads "+7", 0 reads "0" and -5 reads "-5".
        key->pitchKnob.textFromValueFunction = [] (double value)
        {
            const int semitones = juce::roundToInt (value);
            return (semitones > 0 ? "+" : "") + juce::String (semitones);
        };

        // Moving the pointer does not move the key itself, so the knob address already stored in
        // valueTags stays valid.
        stepKeys[(size_t) (step - 1)] = std::move (key);
    }
}

SequencerPanel::~SequencerPanel()
{
    // Nothing may call back into the panel while its members go: the timer first,
    // then the knobs' mouse listener registrations.
    stopTimer();

    for (auto& entry : valueTags)
        entry.control->removeMouseListener (this);
}

void SequencerPanel::setUpSequencerKnob (juce::Slider& knob, const juce::String& parameterId,
                                         double minimum, double maximum)
{
    // Length and order move in whole steps. Tempo and gate time are set up as continuous, and
    // their text functions round only what is shown.
    const bool stepped = parameterId == "seq_length" || parameterId == "seq_order";
    styleSequencerKnob (knob, parameterId, minimum, maximum, stepped ? 1.0 : 0.0);
    addAndMakeVisible (knob);
    addSequencerValueTag (knob);
}

// To be called once per knob, since each call registers the listener and adds an entry. The entry
// keeps the knob's plain address, so the knob has to live until the destructor has removed the
// listener.
void SequencerPanel::addSequencerValueTag (juce::Slider& knob)
{
    auto tag = makeValueTag (knob);
    knob.addMouseListener (this, false);
    // Added without being made visible; refreshValueTags shows it when there is a reason to.
    addChildComponent (*tag);
    valueTags.push_back ({ &knob, std::move (tag), 0, false });
}

// The names follow the same numbering as orderIconPath, so the text in the tag and the bright icon
// agree.
juce::String SequencerPanel::orderName (double value)
{
    static const char* const names[numOrders] = { "ПРЯМО", "НАЗАД", "СЛУЧАЙНО", "МАЯТНИК" };
    return utf8 (names[orderIndex (value)]);
}

// The lookup runs once, on the first call, and the reference is kept from then on. An invalid
// image is a normal result, which callers test with isValid().
const juce::Image& SequencerPanel::plateImage()
{
    // Looked up by name, so a build without the plate art still links and draws the rest.
    static const juce::Image& image = embeddedImage ("SequencerPlate_png");
    return image;
}

//==============================================================================
void SequencerPanel::resetSteps()
{
    // Stops the sequence before its steps change, so it is not told to run on through a half-reset
    // pattern.
    processor.setParameterWithGesture ("seq_run", 0.0f);

    // Steps count from 0 for stepParameterId, unlike the key loop in the constructor. Pitches go
    // to 0 and gates open for all steps, including those beyond the length set below. Tempo, gate
    // time, order and sync are left as they are.
    for (int step = 0; step < numSequencerSteps; ++step)
    {
        processor.setParameterWithGesture (stepParameterId (step, "pitch"), 0.0f);
        processor.setParameterWithGesture (stepParameterId (step, "gate"), 1.0f);
    }

    // Values are passed in the parameter's own units, here 8 steps, not as a 0..1 fraction.
    processor.setParameterWithGesture ("seq_length", 8.0f);
}

void SequencerPanel::resized()
{
    // Has to be dropped here: drawStaticLayer rebuilds the picture when it is missing or the scale
    // differs, but does not compare its size with the panel's.
    staticLayer = {};

    runButton.setBounds (SequencerLayout::runButton.toRectangle());
    stopButton.setBounds (SequencerLayout::stopButton.toRectangle());
    syncButton.setBounds (SequencerLayout::syncButton.toRectangle());
    resetButton.setBounds (SequencerLayout::resetButton.toRectangle());
    closeButton.setBounds (SequencerLayout::closeButton.toRectangle());

    tempoKnob.setBounds (SequencerLayout::tempoKnob.toRectangle());
    lengthKnob.setBounds (SequencerLayout::lengthKnob.toRectangle());
    gateTimeKnob.setBounds (SequencerLayout::gateTimeKnob.toRectangle());
    orderKnob.setBounds (SequencerLayout::orderKnob.toRectangle());

    // Both rectangles are in panel coordinates, since key and knob are siblings.
    for (int i = 0; i < numSequencerSteps; ++i)
    {
        stepKeys[(size_t) i]->setBounds (SequencerLayout::stepKey (i).toRectangle());
        stepKeys[(size_t) i]->pitchKnob.setBounds (SequencerLayout::pitchKnob (i).toRectangle());
    }
}

void SequencerPanel::paint (juce::Graphics& g)
{
    // Goes first because it covers the whole panel. The scale includes the display's and any
    // transform above, so the cached picture matches real screen pixels.
    drawStaticLayer (g, g.getInternalContext().getPhysicalPixelScaleFactor());
    drawOrderIcons (g, orderKnob.getBounds().getCentre().toFloat(), orderIndex (orderKnob.getValue()));
    // Uses the flag stored by timerCallback, not the processor's live one, so the lamp agrees with
    // the state that the repaints are decided by.
    drawRunLamp (g, SequencerLayout::runLampX, SequencerLayout::runLampY, shownRunning);
}

void SequencerPanel::drawStaticLayer (juce::Graphics& g, float physicalScale)
{
    // Written as a negation so that a NaN scale is turned away too; a scale of 0 would make the
    // inverse below infinite.
    if (! (physicalScale > 0.0f) || getLocalBounds().isEmpty())
        return;

    // A single picture is kept. Moving the window to a display with another scale rebuilds it on
    // the next paint.
    if (staticLayer.isNull() || physicalScale != staticLayerScale)
    {
        staticLayerScale = physicalScale;
        // Rounded up so that the last partial pixel is kept: a width of 1170 at a scale of 1.25
        // needs 1462.5 and gets 1463. The image starts out transparent, which matters when there
        // is no plate to fill it.
        staticLayer = juce::Image (juce::Image::ARGB,
                                   juce::jmax (1, (int) std::ceil ((float) getWidth() * physicalScale)),
                                   juce::jmax (1, (int) std::ceil ((float) getHeight() * physicalScale)), true);

        juce::Graphics layer (staticLayer);
        // Lets the drawing below use panel coordinates while it lands at full screen resolution.
        layer.addTransform (juce::AffineTransform::scale (physicalScale));

        if (const auto& plate = plateImage(); plate.isValid())
            layer.drawImage (plate, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);

        for (const auto y : SequencerLayout::grooveY)
            drawPlateGroove (layer, y);

        for (const auto& label : SequencerLayout::paperLabels)
            OmbrikLook::drawStencilCaption (layer, label.box.toRectangle().toFloat(), label.text, label.seed);

        drawCaptions (layer);
    }

    // One physical pixel of the layer on one physical pixel of the screen: copied,
    // never resampled (low quality makes the renderer round a fractional position).
    juce::Graphics::ScopedSaveState state (g);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    // The inverse scale cancels the one already in the graphics context, which would otherwise
    // enlarge the picture a second time.
    g.drawImageTransformed (staticLayer, juce::AffineTransform::scale (1.0f / physicalScale));
}

//==============================================================================
void SequencerPanel::visibilityChanged()
{
    // A hidden panel does no polling. The step and flag last shown may be out of date when it
    // returns, and the first tick then finds the difference and catches up.
    if (isVisible())
        startTimerHz (30);
    else
        stopTimer();
}

void SequencerPanel::timerCallback()
{
    // The knob is locked only when sync is on and the host really supplies a tempo; with sync on
    // but no valid host tempo it stays usable.
    tempoKnob.setEnabled (! (syncButton.getToggleState() && processor.hostTempoValid.load()));

    // Each value is loaded once, so the comparison, the stored copy and the key outlines of this
    // tick all work from the same pair.
    const int step = processor.sequencerStep.load();
    const bool running = processor.sequencerRunning.load();

    if (step != shownStep || running != shownRunning)
    {
        // Only what shows the change is repainted: the keys whose outline came or
        // went (a key draws its own), and the run lamp when the running flag moved.
        if (running != shownRunning)
            repaint (runLampArea());

        shownStep = step;
        shownRunning = running;

        for (size_t i = 0; i < stepKeys.size(); ++i)
        {
            auto& key = *stepKeys[i];
            // Requires the running flag as well, so stopping clears the outline even though the
            // step number may stay where it was.
            const bool current = running && step == (int) i;
            if (key.isCurrentStep != current)
            {
                key.isCurrentStep = current;
                key.repaint();
            }
        }
    }

    // Outside the change test above, because tags depend on the pointer and on time passing, also
    // while the sequencer stands still.
    refreshValueTags();

    // The pointer query may have left window events waiting unhandled.
    QueuedWindowEvents::wakeIfWaiting (*this);
}

//==============================================================================
void SequencerPanel::mouseDown (const juce::MouseEvent& e)                                  { stampTouch (e); }
void SequencerPanel::mouseDrag (const juce::MouseEvent& e)                                  { stampTouch (e); }
void SequencerPanel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails&) { stampTouch (e); }

void SequencerPanel::stampTouch (const juce::MouseEvent& e)
{
    // The panel hears its own events and, as their mouse listener, those of the
    // tagged knobs; only a knob's own event stamps its tag.
    stampValueTag (valueTags, e.eventComponent, millisecondClock());
}

// The 56 pixel square leaves room for the cast to int: a centre at 100.9 gives 72 to 128, while
// the glow ends at 126.9.
juce::Rectangle<int> SequencerPanel::runLampArea()
{
    // The lamp with its glow (radius 26 about its centre).
    return juce::Rectangle<int> ((int) SequencerLayout::runLampX - 28, (int) SequencerLayout::runLampY - 28, 56, 56);
}

void SequencerPanel::refreshValueTags()
{
    // One reading serves all the tags, so their hold times are judged at the same moment.
    const auto now = millisecondClock();

    // Where the pointer is costs a round trip to the window system: it is asked
    // only while the pointer is over the plate at all, as the mouse events tell.
    const auto mouseSource = juce::Desktop::getInstance().getMainMouseSource();
    const auto* underMouse = mouseSource.getComponentUnderMouse();
    // The pointer counts as over the plate when it is on the panel itself or on something inside
    // it, such as a knob or a key.
    const bool showing = isShowing() && underMouse != nullptr && (underMouse == this || isParentOf (underMouse));
    const auto mouse = showing ? mouseSource.getScreenPosition().roundToInt() : juce::Point<int>();

    for (auto& entry : valueTags)
    {
        auto& knob = *static_cast<juce::Slider*> (entry.control);
        auto& tag = *entry.tag;

        const bool hovered = showing && knob.getScreenBounds().contains (mouse);

        // Three reasons keep a tag up: the pointer is over the knob, the knob is held, even if a
        // drag has left its bounds, or it was touched a short while ago. The hold lets a tag
        // outlast a wheel turn or a release.
        if (! (hovered || knob.isMouseButtonDown (false) || withinTouchHold (entry, now)))
        {
            tag.setVisible (false);
            continue;
        }

        // Set before the size is asked for, so the tag is measured with its new text.
        tag.setText (knob.getTextFromValue (knob.getValue()));

        // Right of the knob, centred on it, pulled inside the panel by 8 (x) and 4 (y).
        const auto size = tag.preferredSize();
        // The largest position that still leaves the margin. In a panel 1170 wide a tag of 60
        // gives 1102, so beside a knob whose right edge is at 1140 the tag moves from 1137 back to
        // 1102 and overlaps the knob.
        const int maxX = getWidth() - size.getWidth() - 8;
        const int maxY = getHeight() - size.getHeight() - 4;
        int x = knob.getRight() - 3;
        int y = knob.getY() + knob.getHeight() / 2 - size.getHeight() / 2;
        x = x > maxX ? maxX : juce::jmax (8, x);
        y = y > maxY ? maxY : juce::jmax (4, y);

        tag.setBounds (x, y, size.getWidth(), size.getHeight());
        tag.setVisible (true);
        // Raised above knobs and keys added after it; false keeps it from taking the keyboard
        // focus.
        tag.toFront (false);
    }
}
