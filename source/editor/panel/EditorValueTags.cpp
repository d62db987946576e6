// The panel's value tags: which tag shows, what it says (base and modulated
// values, host and sync tempos) and where it sits. Updated once per tick.

#include "editor/OmbrikEditor.h"

#include "editor/layout/PanelLayout.h"
#include "editor/panel/KnobTexts.h"

#include <cmath>

namespace
{
    // Right and bottom edges in panel coordinates that no tag may pass.
    constexpr int tagRightLimit = 1191;
    constexpr int tagBottomLimit = 1308;
}

juce::String OmbrikEditor::knobValueText (int row, double value) const
{
    // The switch texts replace the number only above 0. At 0 the formatter's "OFF" must win, since
    // a stopped rate stays off whatever the switch says.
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
    const bool overlayOpen = guideShown || patchListShown || sequencerShown || cablePanel.isVisible();

    // Where the pointer is costs a round trip to the window system: it is asked
    // only while the pointer is over the panel at all (which the mouse events
    // already tell), and the panel's geometry only then.
    const auto mouseSource = juce::Desktop::getInstance().getMainMouseSource();
    const auto* underMouse = mouseSource.getComponentUnderMouse();
    const bool pointerOnPanel = ! overlayOpen && underMouse != nullptr && isShowing()
                             && (underMouse == this || isParentOf (underMouse));
    const auto mouse = pointerOnPanel ? mouseSource.getScreenPosition().roundToInt() : juce::Point<int>();
    const auto viewportArea = pointerOnPanel ? viewport.getScreenBounds() : juce::Rectangle<int>();

    const bool modulationValid = processor.modulationValid.load();
    const uint64_t mask = processor.modulatedMask.load();
    const bool sync = syncButton.getToggleState();
    const bool hostTempo = processor.hostTempoValid.load();
    const float bpm = processor.currentBpm.load();

    for (size_t i = 0; i < valueTags.size(); ++i)
    {
        auto& entry = valueTags[i];
        auto& tag = *entry.tag;
        auto* slider = static_cast<juce::Slider*> (entry.control);   // every tagged control is a slider

        // The viewport test matters for a slider scrolled partly out of view: its screen bounds
        // reach beyond the visible panel, where the pointer may be over something else.
        const bool hovered = pointerOnPanel && viewportArea.contains (mouse) && slider->getScreenBounds().contains (mouse);

        // An open overlay hides every tag. Otherwise a pressed slider keeps its tag even when the
        // drag leaves its bounds, and a recently touched one keeps it for the hold time.
        if (overlayOpen
            || (! hovered && ! slider->isMouseButtonDown() && ! withinTouchHold (entry, now)))
        {
            tag.setVisible (false);
            continue;
        }

        // Roles are matched to tags by index, so both lists must keep the same order.
        const auto [row, kind] = tagRoles[i];
        const double base = slider->getValue();

        double v = base;
        bool modulated = false;
        if (modulationValid)
        {
            // Bit n of the mask stands for parameter row n, so row 3 is modulated when the mask
            // has 8 set. Bit 63 is taken by the wave control, whose value sits one past the last
            // row, so parameter rows must stay below 63.
            if (row >= 0 && ((mask >> row) & 1u) != 0)
            {
                v = processor.modulatedValues[(size_t) row].load();
                modulated = true;
            }
            else if (kind == TagKind::wave && ((mask >> 63) & 1u) != 0)
            {
                v = processor.modulatedValues[(size_t) numParameterRows].load();
                modulated = true;
            }
        }

        const bool hostBpm = kind == TagKind::bpm && sync && hostTempo;
        if (hostBpm)
            v = bpm;

        juce::String text = slider->getTextFromValue (v);

        if (hostBpm)
            text = "HOST " + juce::String (v, 1) + " BPM";

        // Division 2 is a quarter note and each step doubles the rate: at 120 BPM, 2 gives 2 Hz, 3
        // gives 4 Hz and 0 gives 0.5 Hz. A knob at 0 keeps its own text.
        if (kind == TagKind::lfoRate && sync && base > 0.0)
        {
            const double division = divisionSelector.getValue();
            const double hz = bpm / 60.0 * std::pow (2.0, division - 2.0);
            text = "SYNC " + juce::String (hz, 2) + " Hz";
        }

        // Two lines appear only when the values differ by more than a millionth of the modulated
        // one, taken as at least 1, so rounding noise is not shown as modulation.
        if (modulated && std::abs (v - base) > juce::jmax (std::abs (v), 1.0) * 0.000001)
            text = "B " + slider->getTextFromValue (base) + "\nCV " + text;

        tag.setText (text);

        const auto size = tag.preferredSize();
        const auto bounds = slider->getBounds();
        // Puts the tag just right of the dial: an 80 by 80 control gives a radius of 29.6, so the
        // tag starts 35.6 right of its centre.
        const double radius = juce::jmax (juce::jmin (bounds.getWidth(), bounds.getHeight()) - 6, 1) * 0.4;
        int left = juce::roundToInt (bounds.getX() + bounds.getWidth() * 0.5 + radius + 6.0);
        int top = juce::roundToInt (bounds.getY() + bounds.getHeight() * 0.5 - size.getHeight() * 0.5);
        // The far limit is tested first: a tag 100 wide starts at 1091 at most, and otherwise no
        // nearer the edge than 8.
        left = left > tagRightLimit - size.getWidth() ? tagRightLimit - size.getWidth() : juce::jmax (8, left);
        top = top > tagBottomLimit - size.getHeight() ? tagBottomLimit - size.getHeight() : juce::jmax (4, top);

        tag.setBounds (left, top, size.getWidth(), size.getHeight());

        // Raised only on becoming visible, so the order of components is not changed on every
        // tick; false leaves the keyboard focus alone.
        if (! tag.isVisible())
        {
            tag.setVisible (true);
            tag.toFront (false);
        }
    }
}
