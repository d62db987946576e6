// The panel's value tags: which tag shows, what it says (base and modulated
// values, host and sync tempos) and where it sits. Updated once per tick.

#include "editor/OmbrikEditor.h"

#include "editor/layout/PanelLayout.h"
#include "editor/panel/KnobTexts.h"

#include <cmath>

namespace
{
    int parameterRowOf (const juce::String& id)
    {
        for (int row = 0; row < numParameterRows; ++row)
            if (id == parameterTable[row].id)
                return row;
        return -1;
    }

    constexpr int tagRightLimit = 1191;
    constexpr int tagBottomLimit = 1308;
}

juce::String OmbrikEditor::knobValueText (int row, double value) const
{
    if (value > 0.0)
    {
        if (row == Row::lfoRate && syncButton.getToggleState())
            return "SYNC ON";
        if (row == Row::randomRate && randomModeSelector.getValue() > 0.5)
            return "S/H ON";
    }

    return KnobTexts::formatParameterValue (row, value);
}

void OmbrikEditor::updateValueTags()
{
    const uint32_t now = millisecondClock();
    const bool modulationValid = processor.modulationValid.load();
    const uint64_t mask = processor.modulatedMask.load();
    const auto mouse = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();
    const bool sync = syncButton.getToggleState();
    const bool hostTempo = processor.hostTempoValid.load();
    const float bpm = processor.currentBpm.load();
    const bool overlayOpen = guideShown || patchListShown || sequencerShown || cablePanel.isVisible();
    const bool showing = isShowing();
    const auto viewportArea = viewport.getScreenBounds();

    for (auto& entry : valueTags)
    {
        auto& tag = *entry.tag;
        auto* slider = dynamic_cast<juce::Slider*> (entry.control);
        if (slider == nullptr)
            continue;

        const auto id = slider->getComponentID();
        const int row = parameterRowOf (id);
        const double base = slider->getValue();

        double v = base;
        bool modulated = false;
        if (modulationValid)
        {
            if (row >= 0 && ((mask >> row) & 1u) != 0)
            {
                v = processor.modulatedValues[(size_t) row].load();
                modulated = true;
            }
            else if (id == "wave" && ((mask >> 63) & 1u) != 0)
            {
                v = processor.modulatedValues[(size_t) numParameterRows].load();
                modulated = true;
            }
        }

        const bool hostBpm = id == "bpm" && sync && hostTempo;
        if (hostBpm)
            v = bpm;

        const bool hovered = showing && viewportArea.contains (mouse) && slider->getScreenBounds().contains (mouse);

        if (overlayOpen
            || (! hovered && ! slider->isMouseButtonDown() && ! withinTouchHold (entry, now)))
        {
            tag.setVisible (false);
            continue;
        }

        juce::String text = slider->getTextFromValue (v);

        if (hostBpm)
            text = "HOST " + juce::String (v, 1) + " BPM";

        if (id == "lfo_rate" && sync && base > 0.0)
        {
            const double division = divisionSelector.getValue();
            const double hz = bpm / 60.0 * std::pow (2.0, division - 2.0);
            text = "SYNC " + juce::String (hz, 2) + " Hz";
        }

        if (modulated && std::abs (v - base) > juce::jmax (std::abs (v), 1.0) * 0.000001)
            text = "B " + slider->getTextFromValue (base) + "\nCV " + text;

        tag.setText (text);

        const auto size = tag.preferredSize();
        const auto bounds = slider->getBounds();
        const double radius = juce::jmax (juce::jmin (bounds.getWidth(), bounds.getHeight()) - 6, 1) * 0.4;
        int left = juce::roundToInt (bounds.getX() + bounds.getWidth() * 0.5 + radius + 6.0);
        int top = juce::roundToInt (bounds.getY() + bounds.getHeight() * 0.5 - size.getHeight() * 0.5);
        left = left > tagRightLimit - size.getWidth() ? tagRightLimit - size.getWidth() : juce::jmax (8, left);
        top = top > tagBottomLimit - size.getHeight() ? tagBottomLimit - size.getHeight() : juce::jmax (4, top);

        tag.setBounds (left, top, size.getWidth(), size.getHeight());

        if (! tag.isVisible())
        {
            tag.setVisible (true);
            tag.toFront (false);
        }
    }
}
