// The canvas: the prepared plate and the live elements drawn over it (needle,
// event LEDs, lamps, meters, the info line and the status sentence). Paints draw
// the state the timer last decided to show (PanelRepaintState), so a partial
// repaint always matches a full one.

#include "editor/OmbrikEditor.h"

#include "editor/layout/PanelLayout.h"
#include "editor/look/Palette.h"
#include "editor/look/PanelFonts.h"
#include "editor/panel/PanelImages.h"

OmbrikEditor::PanelCanvas::PanelCanvas (OmbrikEditor& owner)
    : editor (owner)
{
}

// The canvas keeps no state of its own: the editor holds the drawn state and the background cache,
// so painting is handed straight to it.
void OmbrikEditor::PanelCanvas::paint (juce::Graphics& g)
{
    editor.paintPanelStatus (g);
}

void OmbrikEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (PanelLayout::editorFillColour));
}

// Reads the mode button and the processor's counters afresh, so the result can be ahead of the
// line on screen, which paints take from drawn.info.
juce::String OmbrikEditor::infoLine() const
{
    return PanelStatus::infoLine (modeButton.getToggleState(), processor.outputRms.load(),
                                  processor.detectorEventCount.load());
}

// Draws the plate at logical size whatever the display scale. A copy at physical resolution is
// kept between paints and rebuilt only when the scale changes.
void OmbrikEditor::drawPanelBackground (juce::Graphics& g)
{
    const auto& background = panelBackground();
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();

    // At a physical scale other than 1 the plate is drawn from a copy made once
    // for that scale, under the inverse scale: the renderer then copies pixels
    // instead of resampling the whole plate on every repaint.
    if (std::abs (scale - 1.0f) < 0.001f)
    {
        g.drawImageAt (background, 0, 0);
        return;
    }

    // The scale is compared exactly because it is only a cache key: any other value means the copy
    // has the wrong pixel size.
    if (scaledBackgroundScale != scale || ! scaledBackground.isValid())
    {
        // Rounding gives whole pixels: a plate 1199 wide at scale 1.25 gives 1498.75, so 1499. The
        // transform below therefore uses 1499 / 1199 rather than 1.25, which makes the plate fill
        // the copy to its last column. The minimum of 1 avoids an empty image at tiny scales.
        const int width = juce::jmax (1, juce::roundToInt ((float) background.getWidth() * scale));
        const int height = juce::jmax (1, juce::roundToInt ((float) background.getHeight() * scale));
        // The pixels are not cleared, since the draw below covers the whole copy.
        scaledBackground = juce::Image (juce::Image::RGB, width, height, false, juce::SoftwareImageType());
        juce::Graphics sg (scaledBackground);
        sg.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        sg.drawImageTransformed (background, juce::AffineTransform::scale ((float) width / (float) background.getWidth(),
                                                                           (float) height / (float) background.getHeight()));
        scaledBackgroundScale = scale;
    }

    // Restores the resampling quality on exit, so the low setting does not leak into the LEDs,
    // lamps and text drawn afterwards.
    juce::Graphics::ScopedSaveState state (g);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.drawImageTransformed (scaledBackground,
                            juce::AffineTransform::scale ((float) background.getWidth() / (float) scaledBackground.getWidth(),
                                                          (float) background.getHeight() / (float) scaledBackground.getHeight()));
}

// Draws back to front, plate first, and takes every live value from drawn. It draws all elements
// each time and leaves it to the clip region to limit a partial repaint.
void OmbrikEditor::paintPanelStatus (juce::Graphics& g)
{
    // This check has to come before refreshPanelState, which dereferences the instability knob.
    if (! constructed)
        return;

    // Fills the state for a first paint or after invalidate(). No repaints are requested, because
    // a paint is already under way.
    if (! drawn.valid)
        refreshPanelState (false);

    drawPanelBackground (g);

    {
        // The line starts at the pivot and is cut to the VU face by the clip. The scope ends the
        // clip before the LEDs are drawn, which would otherwise be cut away too.
        juce::Graphics::ScopedSaveState state (g);
        const auto& face = PanelLayout::vuFace;
        g.reduceClipRegion (face.toRectangle());
        g.setColour (juce::Colour (0xff45331c));
        const auto tip = PanelStatus::needleTip (drawn.needleAngle);
        g.drawLine (PanelLayout::vuPivotX, PanelLayout::vuPivotY, tip.x, tip.y, 1.5f);
    }

    for (int i = 0; i < 20; ++i)
        OmbrikLook::drawStatusLed (g, PanelLayout::eventLedX[i], (drawn.litLeds >> i) & 1u);

    for (int i = 0; i < 3; ++i)
        OmbrikLook::drawPanelLamp (g, PanelLayout::statusLampX, PanelLayout::statusLampY[i],
                                   drawn.statusLamps[(size_t) i], PanelLayout::statusLampRadius);

    // At most one of these lamps is lit, the one whose index equals drawn.rangeLamp.
    for (int i = 0; i < 4; ++i)
        OmbrikLook::drawPanelLamp (g, PanelLayout::rangeLampX, PanelLayout::rangeLampTop + PanelLayout::rangeLampStep * i,
                                   i == drawn.rangeLamp, PanelLayout::rangeLampRadius);

    for (int meter = 0; meter < 2; ++meter)
        drawLedMeter (g, PanelLayout::meterX[meter], drawn.meterLevels[(size_t) meter]);

    // Paints one text strip: an opaque fill over the strip box, then the line inside its text box,
    // shortened with an ellipsis when it is too wide.
    const auto fillStrip = [&g] (const PanelLayout::Box& strip, const PanelLayout::Box& text,
                                 float fontHeight, const juce::String& line)
    {
        g.setColour (juce::Colour (0xff183b31));
        g.fillRect (strip.x, strip.y, strip.width, strip.height);
        g.setFont (panelFont (fontHeight, false));
        g.setColour (Palette::paper);
        g.drawText (line, text.x, text.y, text.width, text.height, juce::Justification::centredLeft, true);
    };

    fillStrip (PanelLayout::infoDisplay, PanelLayout::infoText, 9.0f, drawn.info);
    fillStrip (PanelLayout::statusStrip, PanelLayout::statusTextBox, 11.0f, drawn.status);
}

// Segments are counted from the bottom up, so y falls as i grows. A level of 0.1 is -20 dB and
// lights two segments, those with thresholds -24 and -21.3 dB.
void OmbrikEditor::drawLedMeter (juce::Graphics& g, int x, float level) const
{
    const int litSegments = PanelStatus::litMeterSegments (level);

    for (int i = 0; i < PanelLayout::meterSegments; ++i)
    {
        const int y = PanelLayout::meterBottomSegmentY - PanelLayout::meterSegmentStep * i;
        const bool lit = i < litSegments;
        // Segments 0 to 9 share one lit colour; from segment 10, whose threshold is about +3 dB,
        // the warning colour is used.
        g.setColour (juce::Colour (! lit ? 0xff25251a : (i < 10 ? 0xffc4bc42 : 0xffffb54b)));
        g.fillRoundedRectangle ((float) x, (float) y, 7.0f, 7.0f, 2.0f);
    }
}

//==============================================================================
void OmbrikEditor::refreshPanelState (bool requestRepaints)
{
    // Each block below works the same way: compute the new value, compare it with the stored one,
    // request the area if it differs, then store it. When the state was invalid there is nothing
    // to compare with, so the blocks only store and the whole canvas is requested once at the end.
    auto& d = drawn;
    const bool full = ! d.valid;
    const auto repaintCanvas = [this, requestRepaints] (juce::Rectangle<int> area)
    {
        if (requestRepaints)
            canvas.repaint (area);
    };

    const auto angle = PanelStatus::needleAngle (vuLevel);
    const auto tip = PanelStatus::needleTip (angle).roundToInt();
    // The needle counts as moved only when its tip reaches another pixel. Until then the old angle
    // stays stored, so a partial repaint for another reason draws the same needle as before.
    if (full || tip != d.needleTip)
    {
        if (! full)
        {
            // Both areas are needed, the old one to erase the needle and the new one to draw it.
            // The old area must be requested before needleAngle is overwritten.
            repaintCanvas (PanelStatus::needleArea (d.needleAngle));
            repaintCanvas (PanelStatus::needleArea (angle));
        }
        d.needleAngle = angle;
        d.needleTip = tip;
    }

    const auto leds = PanelStatus::litEventLeds (eventMeter);
    // The exclusive-or leaves only the changed bits: going from 0b0011 to 0b0111 gives 0b0100, so
    // only LED 2 is repainted.
    if (! full)
        for (int i = 0; i < 20; ++i)
            if (((leds ^ d.litLeds) >> i) & 1u)
                repaintCanvas (PanelStatus::eventLedArea (i));
    d.litLeds = leds;

    // The first lamp is constantly lit, the second is lit while the reset count is 0, and the
    // third lights when the RMS is above 1.0e-5 (-100 dB) or the event meter is above 0.5.
    const std::array<bool, 3> lamps { true, processor.engineResetCount.load() == 0,
                                      processor.outputRms.load() > 1.0e-5f || eventMeter > 0.5f };
    for (int i = 0; i < 3; ++i)
        if (! full && lamps[(size_t) i] != d.statusLamps[(size_t) i])
            repaintCanvas (PanelStatus::lampArea (PanelLayout::statusLampX, PanelLayout::statusLampY[i],
                                                   PanelLayout::statusLampRadius));
    d.statusLamps = lamps;

    const int range = PanelStatus::rangeLampIndex (knobs[(size_t) Row::instability]->slider.getValue());
    // The newly lit lamp and the one going out both need repainting, so this runs before rangeLamp
    // is replaced.
    if (! full && range != d.rangeLamp)
        for (int lamp : { range, d.rangeLamp })
            repaintCanvas (PanelStatus::lampArea (PanelLayout::rangeLampX,
                                                   PanelLayout::rangeLampTop + PanelLayout::rangeLampStep * lamp,
                                                   PanelLayout::rangeLampRadius));
    d.rangeLamp = range;

    // The peaks are loaded once, so the segment count compared and the level stored come from the
    // same reading.
    const std::array<float, 2> peaks { processor.outputPeakLeft.load(), processor.outputPeakRight.load() };
    for (int meter = 0; meter < 2; ++meter)
    {
        const int segments = PanelStatus::litMeterSegments (peaks[(size_t) meter]);
        if (full || segments != d.meterSegments[(size_t) meter])
        {
            if (! full)
                repaintCanvas (PanelStatus::meterArea (meter));
            // The level is stored only together with its count. Paints derive the segments from
            // the level again, and so arrive at this same count.
            d.meterSegments[(size_t) meter] = segments;
            d.meterLevels[(size_t) meter] = peaks[(size_t) meter];
        }
    }

    // The line is formatted again only when what it says may have changed.
    const InfoReading reading { modeButton.getToggleState(), processor.outputRms.load(), processor.detectorEventCount.load() };
    if (full || ! infoReadingValid || ! (reading == lastInfoReading))
    {
        lastInfoReading = reading;
        infoReadingValid = true;
        const auto info = PanelStatus::infoLine (reading.drone, reading.rms, reading.events);
        // A new reading can still give the same text, as the RMS has one decimal: 0.1 and 0.1001
        // both read -20.0. In that case no repaint is requested.
        if (! full && info != d.info)
            repaintCanvas (PanelLayout::infoDisplay.toRectangle());
        d.info = info;
    }

    if (! full && statusText != d.status)
        repaintCanvas (PanelLayout::statusStrip.toRectangle());
    d.status = statusText;

    if (full && requestRepaints)
        canvas.repaint();

    d.valid = true;
}
