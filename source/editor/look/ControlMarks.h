#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include "editor/look/ControlProperties.h"

/** Reading the marks the editor puts on a control for the look: its component ID
    and the per-control properties. Absent properties take their defaults here,
    so every drawing reads them the same way. */
namespace ControlMarks
{
inline bool isReferenceControl (const juce::Component& c)
{
    return (bool) c.getProperties().getWithDefault (ControlProperty::referenceControl, false);
}

/** Main-panel knob or selector number, -1 when the control has none. */
inline int artIndex (const juce::Component& c)
{
    return (int) c.getProperties().getWithDefault (ControlProperty::artIndex, -1);
}

inline bool hasArtIndex (const juce::Component& c)
{
    return c.getProperties().contains (ControlProperty::artIndex);
}

/** The knob's displayed proportion 0..1; the slider's own when not animated. */
inline double visualPosition (const juce::Component& c, double ownProportion)
{
    return (double) c.getProperties().getWithDefault (ControlProperty::visualPosition, ownProportion);
}

inline bool hasLamp (const juce::Component& c)
{
    return c.getProperties().contains (ControlProperty::lampX);
}

/** Lamp centre in the control's own coordinates; a missing lampY reads 0. */
inline juce::Point<int> lampCentre (const juce::Component& c)
{
    return { (int) c.getProperties().getWithDefault (ControlProperty::lampX, 0),
             (int) c.getProperties().getWithDefault (ControlProperty::lampY, 0) };
}

/** A lamp shows lampOn when it is set, else the toggle state; held down it is lit. */
inline bool lampLit (const juce::Button& b, bool heldDown)
{
    const bool on = (bool) b.getProperties().getWithDefault (ControlProperty::lampOn, b.getToggleState());
    return on || heldDown;
}

/** Switches whose cap carries a lamp at its left end. */
inline bool hasSwitchLamp (const juce::String& id)
{
    return id == "structure_normal" || id == "sync" || id == "evolution_hold"
        || id == "reset_material" || id == "mode" || id.startsWith ("archive_");
}
} // namespace ControlMarks
