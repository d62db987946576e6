#pragma once

#include <juce_core/juce_core.h>

/** The names of the per-control properties the editor sets and the look reads,
    made once: a name built from its text on every read would go through the
    process's string pool each time. */
namespace ControlProperty
{
inline const juce::Identifier referenceControl { "referenceControl" };
inline const juce::Identifier lampX { "lampX" };
inline const juce::Identifier lampY { "lampY" };
inline const juce::Identifier lampOn { "lampOn" };
inline const juce::Identifier artIndex { "artIndex" };
inline const juce::Identifier visualPosition { "visualPosition" };
} // namespace ControlProperty
