// Patching: jack clicks, the route rule, cable geometry and the hit test, the
// depth curve, the cable editor and the patch list.

#include "../EditorTestSupport.h"

#include "editor/cables/CableGeometry.h"

namespace
{
    // One modulation route as plain values: source and target hold ModSource and ModTarget ids,
    // and the tests clear a slot by writing 0, 0, 0.0f and false.
    struct Route
    {
        int source, target;
        float depth;
        bool enabled;
    };

    // Gives each test a fresh editor and processor. selected() and status() return references into
    // the editor, so a test can set the state before a click as well as read it afterwards;
    // editedSlot() is -1 while no cable is being edited.
    struct CableFixture : public ::testing::Test
    {
        // Slots count from 0 while the parameter names count from 1, so slot 0 writes
        // route_1_source and its three companions. The values are written one after another, and
        // nothing here ticks the editor.
        void setRoute (int slot, Route r)
        {
            setParameter (processor, routeParameterId (slot, "source"), (float) r.source);
            setParameter (processor, routeParameterId (slot, "target"), (float) r.target);
            setParameter (processor, routeParameterId (slot, "depth"), r.depth);
            setParameter (processor, routeParameterId (slot, "enabled"), r.enabled ? 1.0f : 0.0f);
        }

        Route routeOf (int slot)
        {
            // Parameters are stored as floats, so the ids are rounded back to integers and the
            // switch is read as on above 0.5.
            return { juce::roundToInt (rawParameter (processor, routeParameterId (slot, "source"))),
                     juce::roundToInt (rawParameter (processor, routeParameterId (slot, "target"))),
                     rawParameter (processor, routeParameterId (slot, "depth")),
                     rawParameter (processor, routeParameterId (slot, "enabled")) > 0.5f };
        }

        /** A point of a cable that lies on bare plate (no control over it), so a click reaches the canvas. */
        juce::Point<float> bareCablePoint (const juce::Path& path, float from)
        {
            auto& canvas = harness.canvas();
            // Walks the path in steps of a hundredth of its length, starting at the fraction from.
            // If no step finds bare canvas the failure is recorded without stopping the test, and
            // the origin comes back.
            for (float t = from; t < 1.0f; t += 0.01f)
            {
                const auto p = path.getPointAlongPath (path.getLength() * t);
                if (canvas.getComponentAt (p.roundToInt()) == &canvas)
                    return p;
            }
            ADD_FAILURE() << "no bare point on the cable";
            return {};
        }

        OmbrikEditor& editor() { return harness.ed(); }
        int& selected() { return EditorTestAccess::selectedSource (editor()); }
        juce::String& status() { return EditorTestAccess::statusText (editor()); }
        int editedSlot() { return EditorTestAccess::cableEditorSlot (editor()); }
        bool popupShown() { return harness.find ("cable_editor").isVisible(); }

        // Must stay declared before processor: members are initialised in declaration order, and
        // the reference is bound to an object the harness owns.
        EditorHarness harness { 100, true };
        OmbrikProcessor& processor = harness.proc();
    };
}

//==============================================================================
TEST_F (CableFixture, OutputJacksSelectAndCancelASource)
{
    harness.clickOn (harness.find ("port_out_5"));
    EXPECT_EQ (selected(), ModSource::lfo);
    EXPECT_EQ (status(), "Selected LFO; click a highlighted input.");

    // Clicking a different output moves the selection straight over, with no cancelling in
    // between; only a second click on the selected jack brings it back to 0.
    harness.clickOn (harness.find ("port_out_6"));
    EXPECT_EQ (selected(), ModSource::random);
    EXPECT_EQ (status(), "Selected RANDOM; click a highlighted input.");

    harness.clickOn (harness.find ("port_out_6"));
    EXPECT_EQ (selected(), 0);
    EXPECT_EQ (status(), "Source selection cancelled.");
}

// Table-driven: each case lays out routes and a selected source, clicks one input, then checks the
// popup's slot, the status text, the selection left behind and whether parameters were written.
TEST_F (CableFixture, InputJacksFollowTheirRules)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, Route>> routes;   // slot, route
        int source;                                  // selected before the click
        int input;
        int openedSlot;                              // -1: no popup
        const char* status;                          // nullptr: unchanged
        int selectedAfter;
    };

    const char* connected = "Connected. Select another input to branch; each depth is independent.";
    std::vector<std::pair<int, Route>> allSlots;
    // Fills the 16 slots with enabled routes that do not lead to pitch, so an LFO click on pitch
    // finds neither a free slot nor a cable of its own.
    for (int slot = 0; slot < 16; ++slot)
        allSlots.push_back ({ slot, { ModSource::random, ModTarget::shape, 10.0f, true } });
    auto allSlotsWithPitch = allSlots;
    // The same full bank with slot 7 holding LFO to pitch. A full bank must not hide an existing
    // cable: the click is expected to open slot 7 rather than report that the slots are in use.
    allSlotsWithPitch[7] = { 7, { ModSource::lfo, ModTarget::pitch, 10.0f, true } };

    const Case cases[] = {
        { "no source, no route", {}, 0, ModTarget::pitch, -1, "No cable at this input. Select a source, then connect.", 0 },
        { "no source, a disabled compatible route", { { 3, { ModSource::lfo, ModTarget::pitch, 7.0f, false } } },
          0, ModTarget::pitch, 3, nullptr, 0 },
        { "a source and a free slot", {}, ModSource::lfo, ModTarget::pitch, 0, connected, ModSource::lfo },
        { "an existing cable of the pair", { { 2, { ModSource::lfo, ModTarget::pitch, 9.0f, true } } },
          ModSource::lfo, ModTarget::pitch, 2, "Existing cable selected; depth retained. Select another input to branch.",
          ModSource::lfo },
        { "all slots in use", allSlots, ModSource::lfo, ModTarget::pitch, -1,
          "All 16 slots are in use; edit or disable a patch.", ModSource::lfo },
        { "all slots in use with a cable of the pair", allSlotsWithPitch, ModSource::lfo, ModTarget::pitch, 7,
          "Existing cable selected; depth retained. Select another input to branch.", ModSource::lfo },
        { "LFO into EXCITE", {}, ModSource::lfo, ModTarget::excite, -1,
          "Incompatible: Use event sources for EXCITE, S/H and ARCHIVE TRIG/STOP; CV sources for continuous inputs.",
          ModSource::lfo },
        { "RAND CLK into S/H TRIG", {}, ModSource::randomclock, ModTarget::sh, -1,
          "Incompatible: Use event sources for EXCITE, S/H and ARCHIVE TRIG/STOP; CV sources for continuous inputs.",
          ModSource::randomclock },
        { "TRIG into EXCITE", {}, ModSource::trig, ModTarget::excite, 0, "Event connected. Select another input to branch.",
          ModSource::trig },
    };

    for (auto& c : cases)
    {
        // The cases share one editor, so routes, popup, status and selection are all reset;
        // otherwise a slot filled or a popup opened by one case would decide the next.
        for (int slot = 0; slot < 16; ++slot)
            setRoute (slot, { 0, 0, 0.0f, false });
        for (auto& [slot, route] : c.routes)
            setRoute (slot, route);
        editor().closeCableEditor();
        // A marker text no case produces, so a null status in the table can be checked as "left
        // untouched".
        status() = "before";
        selected() = c.source;

        // Created after the set-up, so it hears only the changes made by the click itself.
        ParameterRecorder recorder (processor);
        // Through the jack's own click handler (the timer would disable an
        // incompatible input before a real click reached it).
        editor().jackClicked (false, c.input);

        EXPECT_EQ (editedSlot(), c.openedSlot) << c.what;
        EXPECT_EQ (popupShown(), c.openedSlot >= 0) << c.what;
        EXPECT_EQ (status(), c.status != nullptr ? juce::String (c.status) : juce::String ("before")) << c.what;
        EXPECT_EQ (selected(), c.selectedAfter) << c.what;

        // The full stop matters: "Connected." and "Event connected." match, while "then connect."
        // does not. Only those two outcomes may write parameters; selecting an existing cable or
        // refusing a pair must leave them alone.
        const bool connects = c.status != nullptr && juce::String (c.status).containsIgnoreCase ("connected.");
        EXPECT_EQ (! recorder.changes().isEmpty(), connects) << c.what;
    }
}

// A disabled slot counts as free even when it still holds old values. Slot 0 is therefore taken
// although slot 1 is in use, and its old depth of 50 is replaced by the default for pitch, 1.
TEST_F (CableFixture, AConnectionTakesTheLowestFreeSlotWithItsDefaultDepth)
{
    setRoute (0, { ModSource::eventenv, ModTarget::fm, 50.0f, false });   // a stale route in a free slot
    setRoute (1, { ModSource::random, ModTarget::drive, 10.0f, true });
    selected() = ModSource::lfo;

    ParameterRecorder recorder (processor);
    harness.clickOn (harness.find ("port_in_1"));

    EXPECT_EQ (recorder.changes(), juce::StringArray ({ "route_1_source=5.000", "route_1_target=1.000",
                                                        "route_1_depth=1.000", "route_1_enabled=1.000" }));
    // One complete gesture for each of the four parameters written, so begins and ends must
    // balance at 4.
    EXPECT_EQ (recorder.gestures (ParameterRecorder::Event::gestureBegin), 4);
    EXPECT_EQ (recorder.gestures (ParameterRecorder::Event::gestureEnd), 4);
    EXPECT_EQ (editedSlot(), 0);
    EXPECT_EQ (selected(), ModSource::lfo);   // the next input branches the same source

    // Pairs of target id and expected default depth; target 1 is the pitch input used above, which
    // is why its new route got 1.000.
    const std::pair<int, float> depths[] = { { 5, 0.0f }, { 11, 0.0f }, { 35, 0.0f }, { 36, 0.0f }, { 1, 1.0f },
                                             { 6, 1.0f }, { 10, 2.0f }, { 2, 5.0f }, { 37, 5.0f } };
    for (auto& [target, depth] : depths)
        EXPECT_EQ (CableGeometry::defaultDepthForTarget (target), depth) << target;
}

// Disabled routes are listed too, but after the enabled ones, with slot order kept inside each
// group. Here 2 and 9 are on, 0 and 11 are off, slot 5 is dropped as incompatible and slot 12
// leads to another input.
TEST_F (CableFixture, RoutesIntoAnInputListEnabledOnesFirst)
{
    OmbrikEditor::RouteSnapshots routes {};
    routes[0] = { ModSource::lfo, ModTarget::cutoff, 0.0, false };
    routes[2] = { ModSource::random, ModTarget::cutoff, 0.0, true };
    routes[5] = { ModSource::lfoclock, ModTarget::cutoff, 0.0, true };   // breaks the rule
    routes[9] = { ModSource::enva, ModTarget::cutoff, 0.0, true };
    routes[11] = { ModSource::envb, ModTarget::cutoff, 0.0, false };
    routes[12] = { ModSource::envb, ModTarget::drive, 0.0, true };

    EXPECT_EQ (OmbrikEditor::routesIntoInput (routes, ModTarget::cutoff), (std::vector<int> { 2, 9, 0, 11 }));
    EXPECT_TRUE (OmbrikEditor::routesIntoInput (routes, ModTarget::fold).empty());
}

TEST (CableGeometry, CablesHangBelowTheLowerJack)
{
    EditorHarness harness (100);
    auto& editor = harness.ed();

    const OmbrikEditor::RouteSnapshot lfoToPitch { ModSource::lfo, ModTarget::pitch, 10.0, true };
    // Slot 1 hangs 9 px lower than slot 0, which keeps parallel cables apart, but slot 4 has the
    // same height as slot 0 again, so those two cables coincide.
    for (auto& [slot, h] : { std::pair<int, float> { 0, 1234.38f }, { 1, 1243.38f }, { 4, 1234.38f } })
    {
        const auto path = editor.cablePath (lfoToPitch, slot);
        juce::Path::Iterator it (path);
        // The iterator's coordinates are valid only after next() has returned true, so a missing
        // element has to end the test here.
        ASSERT_TRUE (it.next());
        EXPECT_EQ (it.elementType, juce::Path::Iterator::startNewSubPath);
        EXPECT_FLOAT_EQ (it.x1, 672.0f);
        EXPECT_FLOAT_EQ (it.y1, 1030.0f);
        ASSERT_TRUE (it.next());
        ASSERT_EQ (it.elementType, juce::Path::Iterator::cubicTo);
        // The control points sit a fifth of the horizontal span in from each jack: the span is 672
        // - 42 = 630, a fifth is 126, giving 672 - 126 = 546 and 42 + 126 = 168. Both share the
        // height h, which makes the cable hang.
        EXPECT_NEAR (it.x1, 546.0f, 1.0e-3f);
        EXPECT_NEAR (it.y1, h, 1.0e-3f);
        EXPECT_NEAR (it.x2, 168.0f, 1.0e-3f);
        EXPECT_NEAR (it.y2, h, 1.0e-3f);
        EXPECT_FLOAT_EQ (it.x3, 42.0f);
        EXPECT_FLOAT_EQ (it.y3, 592.0f);
    }

    // The 9 px spread is the control points'; the curves' middles (t = 0.5) lie 0.75 of it apart.
    const float h0 = CableGeometry::sagHeight ({ 672, 1030 }, { 42, 592 }, 0);
    const float h1 = CableGeometry::sagHeight ({ 672, 1030 }, { 42, 592 }, 1);
    // A cubic curve at t = 0.5 weighs its ends 1/8 each and its control points 3/8 each. The end
    // terms cancel in the difference between two slots, leaving 0.75 * 9 = 6.75.
    const auto midY = [] (float ay, float h, float by) { return 0.125f * ay + 0.375f * h + 0.375f * h + 0.125f * by; };
    EXPECT_NEAR (midY (1030, h1, 592) - midY (1030, h0, 592), 6.75f, 1.0e-3f);

    for (int slot = 0; slot < 4; ++slot)
    {
        const auto a = editor.jackAnchor (true, ModSource::random);
        const auto b = editor.jackAnchor (false, ModTarget::instability);
        // For this pair the height is 1287 in each of the four slots, so the 9 px spread seen
        // above does not show.
        EXPECT_FLOAT_EQ (CableGeometry::sagHeight (a, b, slot), 1287.0f) << slot;
    }

    // LFO into EXCITE breaks the route rule, so the path is empty even though the route is
    // enabled.
    EXPECT_TRUE (editor.cablePath ({ ModSource::lfo, ModTarget::excite, 1.0, true }, 0).isEmpty());
}

// Where cables overlap, the highest slot wins. The test finds a point on the shared curve, then
// steps sideways from it to bracket how far from the line a click still counts.
TEST_F (CableFixture, AClickOnACableOpensTheHighestSlot)
{
    setRoute (0, { ModSource::lfo, ModTarget::pitch, 10.0f, true });
    setRoute (4, { ModSource::lfo, ModTarget::pitch, 20.0f, true });   // lies exactly over slot 0
    harness.tick();

    const auto path = editor().cablePath ({ ModSource::lfo, ModTarget::pitch, 0.0, true }, 0);
    const auto onCable = bareCablePoint (path, 0.3f);
    juce::Point<float> nearest;
    // getNearestPoint returns the distance along the path, so adding 1 gives a point slightly
    // further on. The difference, divided by its length, is the unit tangent, and turning that by
    // 90 degrees gives the normal.
    const auto ahead = path.getPointAlongPath (path.getNearestPoint (onCable, nearest) + 1.0f);
    const auto tangent = (ahead - onCable) / ahead.getDistanceFrom (onCable);
    const juce::Point<float> normal (-tangent.y, tangent.x);

    EXPECT_EQ (editor().cableAt (onCable), 4);
    // The reach lies between these two offsets: 7.5 px off the line still hits, 9 px misses and
    // yields -1.
    EXPECT_EQ (editor().cableAt (onCable + normal * 7.5f), 4);
    EXPECT_EQ (editor().cableAt (onCable + normal * 9.0f), -1);

    harness.click (harness.peerPointOfPanel (onCable));
    EXPECT_EQ (editedSlot(), 4);
    EXPECT_TRUE (popupShown());

    // A click on a control leaves the popup; a click on empty plate closes it.
    harness.clickOn (harness.find ("chamber_size"));
    EXPECT_TRUE (popupShown());
    harness.click (harness.peerPointOfPanel ({ 640.0f, 640.0f }));
    EXPECT_FALSE (popupShown());
}

TEST_F (CableFixture, OverlaysBlockTheHitTest)
{
    setRoute (0, { ModSource::lfo, ModTarget::pitch, 10.0f, true });
    const auto path = editor().cablePath ({ ModSource::lfo, ModTarget::pitch, 0.0, true }, 0);
    const auto onCable = bareCablePoint (path, 0.35f);
    // Guards the meaning of the checks below: were the point under an overlay, the overlay itself
    // would catch the click and the canvas rule would go untested.
    ASSERT_GT (onCable.y, 820.0f);   // below every overlay
    // Clear of the cable as well as of controls: the curve cannot drop below its control points at
    // about 1234, and this point is at 1300.
    const juce::Point<float> bare (640.0f, 1300.0f);
    ASSERT_EQ (harness.canvas().getComponentAt (bare.roundToInt()), &harness.canvas());
    harness.tick();

    // With the guide, the patch list or the sequencer open a click on a cable opens nothing.
    for (auto show : std::vector<std::function<void (bool)>> { [&] (bool s) { editor().showGuide (s); },
                                                               [&] (bool s) { editor().showPatchList (s); },
                                                               [&] (bool s) { editor().showSequencer (s); } })
    {
        show (true);
        harness.click (harness.peerPointOfPanel (onCable));
        EXPECT_FALSE (popupShown());
        show (false);
    }

    // The sequencer may stay open beside the popup: a click on bare plate then leaves it.
    editor().showSequencer (true);
    // Opened directly, because the loop above has just shown that a cable click does nothing while
    // the sequencer is open.
    editor().openCableEditor (0, { 500, 500 });
    harness.click (harness.peerPointOfPanel (bare));
    EXPECT_TRUE (popupShown());
    editor().showSequencer (false);
    // The popup has to be closed before the MIDI check; left open, it would satisfy popupShown()
    // without the next click having opened anything.
    editor().closeCableEditor();

    // An open MIDI setup does not block it.
    harness.clickOn (harness.find ("midi_settings_open"));
    ASSERT_TRUE (harness.find ("midi_setup_overlay").isVisible());
    harness.click (harness.peerPointOfPanel (onCable));
    EXPECT_TRUE (popupShown());
    EXPECT_EQ (editedSlot(), 0);
    harness.click (harness.peerPointOfPanel (bare));
    EXPECT_FALSE (popupShown());
}

// With x = 2 * proportion - 1, the expected depth is 100 * x * |x|. A proportion of 0.75 gives x =
// 0.5 and a depth of 25; 0.25 gives -25. The centre therefore gets finer control than the ends.
TEST (DepthCurve, HalfTheTravelCoversAQuarterOfTheDepth)
{
    const std::pair<double, double> cases[] = { { 0.0, -100.0 }, { 0.25, -25.0 }, { 0.5, 0.0 }, { 0.75, 25.0 }, { 1.0, 100.0 } };
    for (auto& [proportion, depth] : cases)
    {
        EXPECT_NEAR (CableGeometry::depthFromProportion (proportion), depth, 1.0e-12);
        EXPECT_NEAR (CableGeometry::depthToProportion (depth), proportion, 1.0e-12);
    }

    // Sixteenths are exact in binary, so the sum lands on 1.0 and the end point is included in the
    // round trip.
    for (double p = 0.0; p <= 1.0; p += 0.0625)
        EXPECT_NEAR (CableGeometry::depthToProportion (CableGeometry::depthFromProportion (p)), p, 1.0e-12);

    // Input outside the range is clamped both ways: a depth of 250 counts as 100, and a proportion
    // of -3 counts as 0.
    EXPECT_DOUBLE_EQ (CableGeometry::depthToProportion (250.0), 1.0);
    EXPECT_DOUBLE_EQ (CableGeometry::depthFromProportion (-3.0), -100.0);

    // Two decimals below a magnitude of 10, one from 10 up. The choice uses the value before
    // rounding, so 9.999 shows as "10.00 %" while 10 shows as "10.0 %".
    const std::pair<double, const char*> texts[] = { { 5.0, "5.00 %" }, { 9.999, "10.00 %" }, { 10.0, "10.0 %" },
                                                     { -12.5, "-12.5 %" }, { 0.0, "0.00 %" } };
    for (auto& [depth, text] : texts)
        EXPECT_EQ (CableGeometry::depthText (depth), text);
}

// A JUCE slider attachment installs the parameter's own range and text functions, so the curve has
// to be in force after it. A linear range from -100 to 100 would put 25 at 0.625 instead of the
// 0.75 expected here.
TEST_F (CableFixture, TheDepthControlsUseTheCurveAfterTheirAttachments)
{
    setRoute (0, { ModSource::lfo, ModTarget::pitch, 10.0f, true });
    editor().openCableEditor (0, { 400, 400 });

    auto& knob = harness.find<juce::Slider> ("cable_depth");
    EXPECT_NEAR (knob.valueToProportionOfLength (25.0), 0.75, 1.0e-9);
    auto& row = harness.find<juce::Slider> ("route_1_depth");
    EXPECT_NEAR (row.valueToProportionOfLength (25.0), 0.75, 1.0e-9);
    EXPECT_EQ (row.getTextFromValue (-12.5), "-12.5 %");
    EXPECT_DOUBLE_EQ (row.getValueFromText ("12 %"), 12.0);

    EXPECT_TRUE (knob.isDoubleClickReturnEnabled());
    EXPECT_DOUBLE_EQ (knob.getDoubleClickReturnValue(), 0.0);
}

TEST_F (CableFixture, TheCableEditorDescribesItsRoute)
{
    setRoute (2, { ModSource::lfo, ModTarget::pitch, 5.0f, true });
    editor().openCableEditor (2, { 400, 400 });

    // The title counts from 1 with two digits, so slot 2 reads as cable 03; its parameters are
    // likewise named route_3.
    EXPECT_EQ (EditorTestAccess::cableTitle (editor()).getText(), "CABLE 03 / LFO > CORE PITCH");
    EXPECT_EQ (EditorTestAccess::cableCaption (editor()).getText(), "MOD DEPTH");
    EXPECT_EQ (EditorTestAccess::cableValue (editor()).getText(), "5.00 %");
    EXPECT_TRUE (harness.find ("cable_depth").isEnabled());
    EXPECT_EQ (harness.find<juce::TextButton> ("cable_enabled").getButtonText(), "ON");

    for (auto& [depth, text] : { std::pair<float, const char*> { 9.999f, "10.00 %" }, { 10.0f, "10.0 %" }, { -12.5f, "-12.5 %" } })
    {
        setParameter (processor, "route_3_depth", depth);
        // Posted messages are delivered and then the editor is ticked, so the label is read only
        // after the parameter change has had both ways to reach it.
        drainPostedMessages();
        harness.tick();
        EXPECT_EQ (EditorTestAccess::cableValue (editor()).getText(), text);
    }

    setRoute (3, { ModSource::trig, ModTarget::excite, 0.0f, true });
    editor().openCableEditor (3, { 400, 400 });
    EXPECT_EQ (EditorTestAccess::cableCaption (editor()).getText(), "EVENT");
    EXPECT_EQ (EditorTestAccess::cableValue (editor()).getText(), "TRIGGER");
    EXPECT_FALSE (harness.find ("cable_depth").isEnabled());
    EXPECT_EQ (EditorTestAccess::cableInfo (editor()).getText(), "Binary trigger: depth ignored.\nUse ON/OFF to disconnect.");

    // ON/OFF still switches the route.
    harness.clickOn (harness.find ("cable_enabled"));
    EXPECT_EQ (rawParameter (processor, "route_4_enabled"), 0.0f);
    harness.tick();
    EXPECT_EQ (harness.find<juce::TextButton> ("cable_enabled").getButtonText(), "OFF");
    EXPECT_TRUE (popupShown());   // still on it; its cable is gone
    EXPECT_EQ (editedSlot(), 3);
}

// Three routes lead into cutoff, in list order 1, 6 and then the disabled 9. Four steps forward
// from 1 visit 6, 9, 1, 6, and two steps back from there pass 1 and wrap to 9.
TEST_F (CableFixture, PrevAndNextWrapOverTheRoutesIntoOneInputWithoutMovingThePopup)
{
    setRoute (1, { ModSource::lfo, ModTarget::cutoff, 5.0f, true });
    setRoute (6, { ModSource::random, ModTarget::cutoff, 5.0f, true });
    setRoute (9, { ModSource::enva, ModTarget::cutoff, 5.0f, false });
    editor().openCableEditor (1, { 300, 300 });

    auto& popup = harness.find ("cable_editor");
    const auto bounds = popup.getBounds();
    std::vector<int> visited;

    for (int i = 0; i < 4; ++i)
    {
        harness.clickOn (harness.find ("cable_next"));
        visited.push_back (editedSlot());
        EXPECT_EQ (popup.getBounds(), bounds);
    }
    EXPECT_EQ (visited, (std::vector<int> { 6, 9, 1, 6 }));

    harness.clickOn (harness.find ("cable_previous"));
    harness.clickOn (harness.find ("cable_previous"));
    EXPECT_EQ (editedSlot(), 9);

    setRoute (12, { ModSource::lfo, ModTarget::fold, 5.0f, true });
    editor().openCableEditor (12, { 300, 300 });
    // With a single route into the input there is nowhere to step, so both buttons are disabled.
    EXPECT_FALSE (harness.find ("cable_next").isEnabled());
    EXPECT_FALSE (harness.find ("cable_previous").isEnabled());
}

TEST_F (CableFixture, ThePopupOpensBesideItsAnchorInsideTheView)
{
    setRoute (0, { ModSource::lfo, ModTarget::pitch, 5.0f, true });
    editor().openCableEditor (0, { 1100, 1200 });
    EXPECT_EQ (harness.find ("cable_editor").getBounds(), juce::Rectangle<int> (817, 1004, 374, 184));

    editor().applyUiScale (50);
    harness.resizeAndSettle (320, 300);
    auto& viewport = EditorTestAccess::viewport (editor());
    viewport.setViewPosition (100, 200);
    // The expected position below depends on this exact view, so a different window or scroll bar
    // size stops the test here.
    ASSERT_EQ (viewport.getViewArea(), juce::Rectangle<int> (100, 200, 306, 286));

    editor().openCableEditor (0, { 750, 850 });
    // At 50 % the view covers 200 to 812 across and 400 to 972 down in panel units. The popup's
    // right edge, 432 + 374 = 806, and its bottom, 782 + 184 = 966, each stay 6 inside it, and its
    // size does not change with the scale.
    EXPECT_EQ (harness.find ("cable_editor").getBounds(), juce::Rectangle<int> (432, 782, 374, 184));
}

// Opening slot 1 while slot 0 is open re-targets the same knob. If it were still tied to the first
// route, turning it would write route_1_depth as well.
TEST_F (CableFixture, TheKnobWritesOnlyTheOpenRoute)
{
    setRoute (0, { ModSource::lfo, ModTarget::pitch, 5.0f, true });
    setRoute (1, { ModSource::lfo, ModTarget::fm, 5.0f, true });
    editor().openCableEditor (0, { 300, 300 });
    editor().openCableEditor (1, { 300, 300 });

    ParameterRecorder recorder (processor);
    // Synchronous notification makes the slider's listeners run before setValue returns, so the
    // recorder can be read on the next line.
    harness.find<juce::Slider> ("cable_depth").setValue (40.0, juce::sendNotificationSync);
    EXPECT_EQ (recorder.changes(), juce::StringArray ("route_2_depth=40.000"));
    EXPECT_NEAR (routeOf (0).depth, 5.0f, 1.0e-4f);
}

TEST_F (CableFixture, ARouteBrokenElsewhereClosesThePopupAtTheNextTick)
{
    setRoute (5, { ModSource::lfo, ModTarget::pitch, 5.0f, true });
    editor().openCableEditor (5, { 300, 300 });
    ASSERT_TRUE (popupShown());

    setParameter (processor, "route_6_target", (float) ModTarget::excite);   // a host makes it incompatible
    drainPostedMessages();
    // The change comes from outside the editor, so nothing closes the popup directly; the tick
    // notices that LFO into EXCITE is no longer a valid route and sets the edited slot back to -1.
    harness.tick();
    EXPECT_FALSE (popupShown());
    EXPECT_EQ (editedSlot(), -1);

    // An incompatible route never opens.
    editor().openCableEditor (5, { 300, 300 });
    EXPECT_FALSE (popupShown());
}

TEST_F (CableFixture, ThePatchListShowsAndEditsEveryRoute)
{
    editor().showPatchList (true);
    // Written while the list is already open, so the row has to follow a change made elsewhere and
    // not just show what it was filled with on opening.
    setParameter (processor, "route_4_source", (float) ModSource::lfo);
    drainPostedMessages();

    auto& row = EditorTestAccess::patchRow (editor(), 3);
    // The item id is the source id plus one: LFO is 5, its item 6. A JUCE combo box keeps id 0 for
    // "nothing selected", so source 0 could not be an item under its own number.
    EXPECT_EQ (row.source.getSelectedId(), 6);
    EXPECT_EQ (row.source.getText(), "LFO");
    EXPECT_EQ (row.number.getText(), "4");

    // Runs the text through the row's own parser, as typing into the box would, so the percent
    // sign has to be accepted.
    row.depth.setValue (row.depth.getValueFromText ("12 %"), juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (rawParameter (processor, "route_4_depth"), 12.0f);

    harness.clickOn (harness.find ("patch_close"));
    EXPECT_FALSE (harness.find ("patch_overlay").isVisible());
    // Closing the list by its own button must also release the toggle that opens it, or the two
    // would disagree about whether it is shown.
    EXPECT_FALSE (harness.find<juce::Button> ("patch_view").getToggleState());

    // The popup's PATCH 16 opens the list and closes the popup.
    setRoute (0, { ModSource::lfo, ModTarget::pitch, 5.0f, true });
    editor().openCableEditor (0, { 300, 300 });
    harness.clickOn (EditorTestAccess::cablePatchListButton (editor()));
    EXPECT_TRUE (harness.find ("patch_overlay").isVisible());
    EXPECT_FALSE (popupShown());
}
