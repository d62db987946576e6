// Mouse and keys: panning by right-drag and arrows, the cable hit test on a left
// click, value-tag touches, and PLAY (HOLD) let go on every mouse-up.

#include "editor/OmbrikEditor.h"

#include "editor/layout/PanelLayout.h"

// Handles mouse and keyboard input for the scrolled panel and works out where an overlay fits in
// the visible part. Mouse events first refresh the touched control's value tag, except during a
// pan, and only presses on the canvas itself go on to panning or cable picking. A right press
// records the start of a pan, drags move the view from that start, and any release ends it. Arrow
// keys reach the same viewport through panByKey.
void OmbrikEditor::touchValueTag (juce::Component* control)
{
    stampValueTag (valueTags, control, millisecondClock());
}

void OmbrikEditor::mouseDown (const juce::MouseEvent& event)
{
    touchValueTag (event.eventComponent);

    if (event.eventComponent != &canvas)
        return;

    if (event.mods.isRightButtonDown())
    {
        canvas.grabKeyboardFocus();
        panning = true;
        // Screen coordinates are used because the canvas moves under the pointer during a pan,
        // which would make local positions drift.
        panStartScreen = event.getScreenPosition();
        panStartView = viewport.getViewPosition();
        return;
    }

    if (event.mods.isLeftButtonDown() && cablesShown && ! patchListShown && ! guideShown && ! sequencerShown)
    {
        const auto point = event.getEventRelativeTo (&canvas).position;
        const int slot = cableAt (point);

        if (slot >= 0)
        {
            selectedSource = 0;
            openCableEditor (slot, point.roundToInt());
        }
        else
        {
            closeCableEditor();
        }
    }
}

void OmbrikEditor::mouseDrag (const juce::MouseEvent& event)
{
    // The view moves against the pointer so the content follows it: from view x 200, dragging 30
    // pixels right gives 170.
    if (panning)
        viewport.setViewPosition (panStartView + (panStartScreen - event.getScreenPosition()));
    else
        touchValueTag (event.eventComponent);
}

void OmbrikEditor::mouseUp (const juce::MouseEvent& event)
{
    touchValueTag (event.eventComponent);
    panning = false;
    processor.playHold.exchange (false);
}

void OmbrikEditor::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails&)
{
    touchValueTag (event.eventComponent);
}

// Returns false for keys it does not use, so they remain available to other handlers.
bool OmbrikEditor::panByKey (const juce::KeyPress& key)
{
    if (! constructed)
        return false;

    constexpr int step = 96;
    juce::Point<int> delta;
    const int code = key.getKeyCode();

    if (code == juce::KeyPress::leftKey)       delta = { -step, 0 };
    else if (code == juce::KeyPress::rightKey) delta = { step, 0 };
    else if (code == juce::KeyPress::upKey)    delta = { 0, -step };
    else if (code == juce::KeyPress::downKey)  delta = { 0, step };
    else return false;

    viewport.setViewPosition (viewport.getViewPosition() + delta);
    return true;
}

bool OmbrikEditor::keyPressed (const juce::KeyPress& key)
{
    return panByKey (key);
}

bool OmbrikEditor::PanelCanvas::keyPressed (const juce::KeyPress& key)
{
    return editor.panByKey (key);
}

juce::Rectangle<float> OmbrikEditor::visiblePanelArea() const
{
    // The view area is in scaled pixels; dividing gives panel units. At scale 0.5, a view 600
    // pixels wide covers 1200 units.
    return viewport.getViewArea().toFloat() / panelScale;
}

void OmbrikEditor::placeOverlay (juce::Component& overlay)
{
    const auto visible = visiblePanelArea();
    const float x0 = visible.getX(), y0 = visible.getY(), w0 = visible.getWidth(), h0 = visible.getHeight();

    // Near the top of the panel the overlay starts at a fixed 170; further down it sits 8 units
    // below the visible edge, so y0 = 200 gives 208.
    const float top = y0 < 150.0f ? 170.0f : y0 + 8.0f;
    // Takes the tighter of the width and height fits, leaving 8 units at each side and at the
    // bottom, and never enlarges past 1.
    const float k = juce::jmin (1.0f, (w0 - 16.0f) / (float) PanelLayout::overlayWidth,
                                (y0 + h0 - top - 8.0f) / (float) PanelLayout::overlayHeight);
    const float left = x0 + 8.0f;

    const int x = juce::roundToInt (left), y = juce::roundToInt (top);
    overlay.setTransform ({});
    overlay.setBounds (x, y, PanelLayout::overlayWidth, PanelLayout::overlayHeight);
    // The scale pivots on (x, y), so the top-left corner stays put while the other edges draw in.
    overlay.setTransform (juce::AffineTransform::scale (k, k, (float) x, (float) y));
}
