// Every control of the panel: its component ID, parent, bounds in panel pixels,
// visibility and the properties the look draws it by.

#include "../EditorTestSupport.h"

#include "editor/layout/PanelLayout.h"

#include <set>

namespace
{
    // One row of what a control must look like once the editor stands.
    // ButtonsBoxesAndDisplaysSitAtTheirPlaces looks each row up by its ID and compares bounds,
    // visibility and look properties, so moving or restyling a control on purpose means changing
    // its row here as well.
    struct ExpectedControl
    {
        const char* id;
        // Relative to the canvas, which is the parent of these controls, so the numbers do not
        // change with the panel scale.
        int x, y, w, h;
        // Compared with the "referenceControl" property read as a bool. An absent property reads
        // false, so a false row accepts both a missing property and one set to false.
        bool reference;
        // Only the sign of lampX is tested. With lampX at -1 the row demands that the control has
        // no "lampX" property, and lampY is not looked at.
        int lampX, lampY;   // -1: no lamp
    };

    // The panel's buttons, boxes and displays as the panel is drawn.
    const ExpectedControl expectedControls[] = {
        { "sync",               785, 896, 103, 25, true, 10, 12 },
        { "archive_crt",        930, 701, 226, 117, false, -1, -1 },
        { "archive_play",       1071, 841, 103, 27, true, 10, 13 },
        { "archive_retrigger",  1071, 870, 103, 27, true, 10, 13 },
        { "archive_stop",       1071, 899, 103, 27, true, 10, 13 },
        { "archive_mode",       1071, 928, 103, 27, true, 10, 13 },
        { "evolution_hold",     47, 939, 110, 26, true, 10, 12 },
        { "reset_material",     160, 939, 129, 26, true, 10, 12 },
        { "structure_normal",   412, 543, 123, 27, true, 11, 12 },
        { "damp",               497, 1126, 112, 46, true, -1, -1 },
        { "mode",               497, 1179, 112, 46, true, 17, 22 },
        { "mute",               725, 1179, 104, 46, true, -1, -1 },
        { "guide_open",         650, 1228, 179, 45, true, -1, -1 },
        { "sequencer_open",     725, 1126, 104, 46, false, -1, -1 },
        { "factory_display",    682, 60, 224, 28, false, -1, -1 },
        { "preset_previous",    615, 55, 35, 41, true, -1, -1 },
        { "preset_next",        932, 55, 37, 41, true, -1, -1 },
        { "preset_save",        681, 107, 80, 35, true, -1, -1 },
        { "preset_load",        785, 107, 78, 35, true, -1, -1 },
        { "patch_view",         897, 120, 29, 28, true, -1, -1 },
        { "ui_scale",           1062, 54, 105, 31, false, -1, -1 },
        { "midi_settings_open", 982, 54, 72, 31, false, -1, -1 },
    };

    // Jack button positions (each 36 x 42), in jack table order.
    const int expectedJackPositions[45][2] = {
        { 24, 572 }, { 65, 572 }, { 107, 572 }, { 35, 965 }, { 344, 572 }, { 391, 572 }, { 482, 572 },
        { 669, 572 }, { 778, 572 }, { 834, 572 }, { 654, 949 }, { 937, 572 }, { 1119, 572 }, { 723, 572 },
        { 274, 572 }, { 150, 572 }, { 191, 572 }, { 232, 572 }, { 92, 965 }, { 35, 1011 }, { 147, 1011 },
        { 91, 1011 }, { 148, 965 }, { 203, 965 }, { 259, 965 }, { 435, 572 }, { 528, 572 }, { 573, 572 },
        { 995, 572 }, { 1056, 572 }, { 712, 949 }, { 772, 949 }, { 834, 949 }, { 955, 985 }, { 1035, 985 },
        { 1098, 985 }, { 233, 1237 }, { 203, 1011 }, { 259, 1011 }, { 410, 981 }, { 509, 981 }, { 654, 1010 },
        { 712, 1010 }, { 772, 1010 }, { 833, 1010 },
    };
}

// GoogleTest builds a new fixture for each test, so every test below starts from a freshly made
// editor and cannot see changes left by another.
class EditorControls : public ::testing::Test
{
protected:
    // The argument is the stored panel scale in percent. At 100 the panel is 1199 x 1312.
    EditorHarness harness { 100 };
};

// Lookups by ID only mean something if an ID names one component, so the whole tree is searched
// for duplicates before the parents of some of them are checked.
TEST_F (EditorControls, EveryComponentIdIsUniqueAndLivesOnTheCanvasTree)
{
    // A multiset keeps repeated IDs, so they can be counted. A plain set would merge them and hide
    // the very error looked for.
    std::multiset<juce::String> ids;
    // The walk calls itself, which a lambda held in an auto variable cannot do by name;
    // std::function, captured by reference, makes that possible.
    std::function<void (juce::Component&)> collect = [&] (juce::Component& c)
    {
        // Components without an ID are passed over, otherwise all of them would count as
        // duplicates of the empty string. Their children are still visited.
        if (c.getComponentID().isNotEmpty())
            ids.insert (c.getComponentID());
        for (auto* child : c.getChildren())
            collect (*child);
    };
    collect (harness.ed());

    // A repeated ID is visited once per copy, so an ID used twice is reported twice.
    for (auto& id : ids)
        EXPECT_EQ (ids.count (id), 1u) << id;

    // Every control, the overlays and the cable layer are the canvas's children;
    // the canvas is in the scaled panel shown by the viewport.
    auto& canvas = harness.canvas();
    // The pointers are compared, so the canvas must be the direct parent; being somewhere further
    // down the tree is not enough.
    for (auto* id : { "corelevel", "core_type", "archive_clip", "sync", "port_in_1", "port_out_8", "patch_overlay",
                      "cable_editor", "guide_overlay", "sequencer_overlay", "midi_setup_overlay", "value_note" })
        EXPECT_EQ (harness.find (id).getParentComponent(), &canvas) << id;

    // JUCE paints children in order, so the last child lies in front of its siblings. A component
    // added to the canvas later would cover the cables, and the message then prints its type.
    EXPECT_EQ (canvas.getChildren().getLast()->getComponentID(), "cable_overlay") << typeid (*canvas.getChildren().getLast()).name();
    EXPECT_EQ (canvas.getParentComponent()->getComponentID(), "scaled_panel");
    // Two steps up, because juce::Viewport keeps a holder component of its own between itself and
    // the component it shows.
    EXPECT_EQ (harness.find ("scaled_panel").getParentComponent()->getParentComponent()->getComponentID(),
               "panel_viewport");
    EXPECT_EQ (canvas.getBounds(), juce::Rectangle<int> (0, 0, 1199, 1312));
}

// The row number ties three things together: the parameter table, the slot table and the knob's
// drawing. Reordering one table without the other makes this fail.
TEST_F (EditorControls, KnobsAreTheirSlotsBelowThePrintedCaption)
{
    for (int row = 0; row < numParameterRows; ++row)
    {
        auto& knob = harness.find<juce::Slider> (parameterTable[row].id);
        // An absent property would read as 0, so row 0 alone could not show that the property is
        // set; the later rows do.
        EXPECT_EQ ((int) knob.getProperties()["artIndex"], row);
        EXPECT_TRUE (knob.isVisible());
        EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
        // The caption takes the top 18 pixels of the slot and the knob gets the rest, so a slot
        // 108 high leaves a knob 90 high.
        EXPECT_EQ (knob.getBounds().getHeight(), PanelLayout::knobSlotTable[row].height - 18) << parameterTable[row].id;
    }

    EXPECT_EQ (harness.find ("note").getBounds(), juce::Rectangle<int> (375, 1147, 90, 90));
    EXPECT_EQ (harness.find ("instability").getBounds(), juce::Rectangle<int> (50, 1128, 160, 160));
    EXPECT_EQ (harness.find ("output").getBounds(), juce::Rectangle<int> (1012, 1132, 156, 156));

    // The selectors' drawings are numbered 42 to 48, after those of the 42 knobs, which use their
    // row numbers 0 to 41.
    const std::tuple<const char*, int, juce::Rectangle<int>> selectors[] = {
        { "core_type", 42, { 32, 368, 66, 60 } },   { "detector_type", 43, { 32, 707, 66, 60 } },
        { "wave", 44, { 654, 710, 66, 60 } },       { "division", 45, { 820, 710, 66, 60 } },
        { "bpm", 46, { 820, 825, 66, 60 } },        { "random_mode", 47, { 654, 825, 66, 60 } },
        { "archive_clip", 48, { 915, 867, 76, 76 } },
    };
    for (auto& [id, art, bounds] : selectors)
    {
        auto& selector = harness.find (id);
        EXPECT_EQ ((int) selector.getProperties()["artIndex"], art) << id;
        EXPECT_EQ (selector.getBounds(), bounds) << id;
    }

    // This selector is a slider in a straight style, unlike the parameter knobs above, which must
    // all be RotaryVerticalDrag.
    EXPECT_EQ (harness.find<juce::Slider> ("random_mode").getSliderStyle(), juce::Slider::LinearHorizontal);
}

TEST_F (EditorControls, ButtonsBoxesAndDisplaysSitAtTheirPlaces)
{
    for (auto& expected : expectedControls)
    {
        auto& c = harness.find (expected.id);
        EXPECT_EQ (c.getBounds(), juce::Rectangle<int> (expected.x, expected.y, expected.w, expected.h)) << expected.id;
        EXPECT_TRUE (c.isVisible()) << expected.id;
        EXPECT_EQ ((bool) c.getProperties()["referenceControl"], expected.reference) << expected.id;

        // The lamp position is relative to the button, not to the panel.
        if (expected.lampX >= 0)
        {
            EXPECT_EQ ((int) c.getProperties()["lampX"], expected.lampX) << expected.id;
            EXPECT_EQ ((int) c.getProperties()["lampY"], expected.lampY) << expected.id;
        }
        else
        {
            // Presence is asked for rather than a value, since reading an absent property as an
            // int gives 0, which is also a possible position.
            EXPECT_FALSE (c.getProperties().contains ("lampX")) << expected.id;
        }
    }

    // Buttons without IDs, found by their texts.
    auto buttonWithText = [this] (const juce::String& text) -> juce::Button*
    {
        // Only direct children of the canvas are searched, and the first button with exactly this
        // text wins. Buttons inside overlays are not found.
        for (auto* child : harness.canvas().getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == text)
                return button;
        return nullptr;
    };

    // ASSERT ends the test here if the button is missing, so the next line does not go through a
    // null pointer.
    ASSERT_NE (buttonWithText ("PLAY (HOLD)"), nullptr);
    EXPECT_EQ (buttonWithText ("PLAY (HOLD)")->getBounds(), juce::Rectangle<int> (613, 1126, 108, 46));
    EXPECT_EQ (buttonWithText ("STOP ALL")->getBounds(), juce::Rectangle<int> (613, 1179, 108, 46));
    EXPECT_EQ (buttonWithText ("HIDE CABLES")->getBounds(), juce::Rectangle<int> (497, 1228, 147, 45));
    EXPECT_EQ (harness.find<juce::TextButton> ("patch_view").getButtonText(), "PATCH VIEW");

    auto* reload = buttonWithText ("RELOAD PRESET");
    ASSERT_NE (reload, nullptr);
    // The button is on the canvas but must not be shown.
    EXPECT_FALSE (reload->isVisible());
}

// Row i of the jack table, entry i of the editor's jacks and entry i of expectedJackPositions
// describe the same jack, so all three must keep one order.
TEST_F (EditorControls, JacksFollowTheJackTable)
{
    auto& jacks = EditorTestAccess::jacks (harness.ed());
    // Must stop the test on a mismatch, because the loop uses the same index on the 45 expected
    // positions.
    ASSERT_EQ (jacks.size(), 45u);

    for (size_t i = 0; i < jacks.size(); ++i)
    {
        auto& button = *jacks[i].button;
        const auto& row = PanelLayout::jackTable[i];
        // The ID is built from direction and number, so input 1 is "port_in_1" and output 1 is
        // "port_out_1"; numbers may repeat between the two directions.
        EXPECT_EQ (button.getComponentID(), (row.isOutput ? "port_out_" : "port_in_") + juce::String (row.number));
        EXPECT_EQ (button.getButtonText(), row.label);
        EXPECT_EQ (button.getBounds(), juce::Rectangle<int> (expectedJackPositions[i][0], expectedJackPositions[i][1], 36, 42))
            << "jack row " << i;
        EXPECT_TRUE ((bool) button.getProperties()["referenceControl"]);
    }

    // An anchor is the jack's top-left corner plus (18, 20). Output 5 sits at (654, 1010), which
    // gives (672, 1030), and input 1 at (24, 572) gives (42, 592).
    EXPECT_EQ (harness.ed().jackAnchor (true, 5), juce::Point<float> (672.0f, 1030.0f));
    EXPECT_EQ (harness.ed().jackAnchor (false, 1), juce::Point<float> (42.0f, 592.0f));
    // A number that no jack has gives the origin, not a failure.
    EXPECT_EQ (harness.ed().jackAnchor (false, 99), juce::Point<float>());
}

TEST_F (EditorControls, CaptionsAndRoutingLabelsExistButStayHidden)
{
    int hiddenCaptions = 0;
    // Only labels placed directly on the canvas count, so the text labels inside combo boxes,
    // sliders and overlays do not disturb the total.
    for (auto* child : harness.canvas().getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && ! label->isVisible())
            ++hiddenCaptions;

    // 42 knob captions, 7 selector captions, the LFO mode and two routing labels;
    // the material label is visible in a zero-size rectangle.
    EXPECT_EQ (hiddenCaptions, 42 + 7 + 3);
}

TEST_F (EditorControls, OverlaysStartHiddenAndTheGuideHoldsItsCloseButton)
{
    // isVisible() reads the component's own flag and does not depend on whether its parents are on
    // screen.
    for (auto* id : { "patch_overlay", "cable_editor", "guide_overlay", "sequencer_overlay", "midi_setup_overlay" })
        EXPECT_FALSE (harness.find (id).isVisible()) << id;

    auto& close = harness.find ("guide_close");
    EXPECT_EQ (close.getParentComponent()->getComponentID(), "guide_overlay");
    // Relative to the guide overlay, its parent, so the button moves and hides together with it.
    EXPECT_EQ (close.getBounds(), juce::Rectangle<int> (1106, 22, 38, 38));
    EXPECT_EQ (harness.find ("patch_close").getParentComponent()->getComponentID(), "patch_overlay");
}

TEST_F (EditorControls, DoubleClickReturnsKnobsToTheirDefaults)
{
    for (int row = 0; row < numParameterRows; ++row)
    {
        auto& knob = harness.find<juce::Slider> (parameterTable[row].id);
        EXPECT_TRUE (knob.isDoubleClickReturnEnabled());
        // The tolerance grows with the value, so float rounding passes for large defaults too: a
        // default of 0 allows 1e-6, one of 999 allows 0.001.
        EXPECT_NEAR (knob.getDoubleClickReturnValue(), parameterTable[row].defaultValue,
                     1.0e-6 * (1.0 + std::abs (parameterTable[row].defaultValue))) << parameterTable[row].id;
    }

    EXPECT_DOUBLE_EQ (harness.find<juce::Slider> ("wave").getDoubleClickReturnValue(), 0.0);
    // The clip selector is the exception here: a double click must not reset it.
    EXPECT_FALSE (harness.find<juce::Slider> ("archive_clip").isDoubleClickReturnEnabled());
}

TEST_F (EditorControls, RouteRowsOfferEverySourceAndTarget)
{
    for (int i = 0; i < numRoutes; ++i)
    {
        auto& source = harness.find<juce::ComboBox> (routeParameterId (i, "source"));
        auto& target = harness.find<juce::ComboBox> (routeParameterId (i, "target"));
        EXPECT_EQ (source.getNumItems(), 9);
        EXPECT_EQ (target.getNumItems(), 38);
        EXPECT_EQ (source.getItemText (0), "NONE");
        // Item IDs are the index plus one, since juce::ComboBox keeps ID 0 for "nothing selected".
        // The last source, index 8, therefore has ID 9.
        EXPECT_EQ (source.getItemId (8), 9);
        EXPECT_EQ (target.getItemId (37), 38);
        // Rows are 34 pixels apart, so the first depth slider is at y 51 and the second at y 85.
        EXPECT_EQ (harness.find (routeParameterId (i, "depth")).getBounds(),
                   juce::Rectangle<int> (548, 51 + 34 * i, 350, 26));
    }
}

TEST_F (EditorControls, TheTextBoxesOfControlsTakeThePanelsColours)
{
    // The route rows' depth boxes are made before the rows have a parent; they
    // must still read in the panel's ink on its paper, not the framework's white.
    for (int i = 0; i < numRoutes; ++i)
    {
        auto& depth = harness.find (routeParameterId (i, "depth"));
        juce::Label* box = nullptr;
        // The slider's value box is a label among its children and has no ID here, so it is found
        // by type.
        for (auto* child : depth.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                box = label;

        // Without a box the two colour checks below would use a null pointer.
        ASSERT_NE (box, nullptr);
        EXPECT_EQ (box->findColour (juce::Label::textColourId), juce::Colour (0xFF172117)) << i;
        EXPECT_TRUE (box->findColour (juce::Label::outlineColourId).isTransparent()) << i;
    }
}
