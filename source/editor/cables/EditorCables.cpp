// Patch jacks and cables: the jack buttons, the editor's copy of the routes, the
// hanging cables and their plugs, the hit test and the jack-click rules.

#include "editor/OmbrikEditor.h"

#include "editor/cables/CableGeometry.h"

namespace
{
    const juce::Colour eventCableColour { 0xffb67712 };
    const juce::Colour controlCableColour { 0xff237f98 };

    // Painting, repaint areas and the hit test share this condition, so a cable that is not drawn
    // cannot be hit either.
    bool isDrawable (const OmbrikEditor::RouteSnapshot& route)
    {
        return route.enabled && isRouteCompatible (route.source, route.target);
    }
}

// The click handler captures the direction and number by value, not the vector entry, because
// push_back may move entries. Moving the unique_ptr leaves the button at its address, so the
// parent's child pointer stays valid.
void OmbrikEditor::addJack (int section, bool isOutput, int number, const juce::String& label)
{
    auto button = std::make_unique<juce::TextButton> (label);
    button->setComponentID ((isOutput ? "port_out_" : "port_in_") + juce::String (number));
    button->onClick = [this, isOutput, number] { jackClicked (isOutput, number); };
    addAndMakeVisible (*button);
    jacks.push_back ({ section, isOutput, number, label, std::move (button) });
}

// The anchor is the button's horizontal centre, 20 px below its top edge, wherever the layout has
// put it. An unknown jack yields the origin.
juce::Point<float> OmbrikEditor::jackAnchor (bool isOutput, int number) const
{
    for (auto& jack : jacks)
        if (jack.isOutput == isOutput && jack.number == number)
        {
            const auto bounds = jack.button->getBounds();
            return { (float) (bounds.getX() + bounds.getWidth() / 2), (float) (bounds.getY() + 20) };
        }

    return {};
}

// Copies the parameter values into plain structs so that a caller works on one set of numbers
// throughout. Each value is loaded separately, so the copy is not atomic across a route. A null
// value pointer reads as 0, which leaves the route disabled.
OmbrikEditor::RouteSnapshots OmbrikEditor::readRoutes() const
{
    RouteSnapshots routes;

    for (int slot = 0; slot < numRoutes; ++slot)
    {
        const auto& values = routeValues[(size_t) slot];
        const auto raw = [] (const std::atomic<float>* value) { return value != nullptr ? value->load() : 0.0f; };

        auto& route = routes[(size_t) slot];
        route.source = juce::roundToInt (raw (values.source));
        route.target = juce::roundToInt (raw (values.target));
        route.depth = raw (values.depth);
        route.enabled = raw (values.enabled) > 0.5f;
    }

    return routes;
}

// Lists enabled routes first and disabled ones after, each group in slot order. With slots 5 and 9
// enabled and slot 2 disabled on one input, the result is 5, 9, 2. The front entry is therefore an
// enabled route whenever there is one, which jackClicked relies on when it opens an input's cable.
std::vector<int> OmbrikEditor::routesIntoInput (const RouteSnapshots& routes, int target)
{
    std::vector<int> slots;

    for (bool enabledPass : { true, false })
        for (int slot = 0; slot < numRoutes; ++slot)
        {
            const auto& route = routes[(size_t) slot];
            if (route.enabled == enabledPass && route.target == target && isRouteCompatible (route.source, route.target))
                slots.push_back (slot);
        }

    return slots;
}

juce::Path OmbrikEditor::cablePath (const RouteSnapshot& route, int slot) const
{
    if (! isRouteCompatible (route.source, route.target))
        return {};

    return CableGeometry::hangingCable (jackAnchor (true, route.source), jackAnchor (false, route.target), slot);
}

// Must cover all that paintCable draws, or stale pixels remain after a partial repaint. Path
// bounds include the control points, so the rectangle reaches down to the sag height although the
// curve itself stays above it. The negative trim adds 6 px at the bottom.
juce::Rectangle<int> OmbrikEditor::cableBounds (const RouteSnapshot& route, int slot) const
{
    const auto path = cablePath (route, slot);
    if (path.isEmpty())
        return {};

    // The plugs reach 24 px from their jacks; the shadows fall 3 px right and 5 px down.
    return path.getBounds().expanded (26.0f).withTrimmedBottom (-6.0f).getSmallestIntegerContainer();
}

//==============================================================================
void OmbrikEditor::CableOverlay::paint (juce::Graphics& g)
{
    editor.paintCables (g);
}

OmbrikEditor::CableOverlay::CableOverlay (OmbrikEditor& owner)
    : editor (owner)
{
    // Lets clicks pass through to the components beneath; cableAt finds cables by geometry
    // instead.
    setInterceptsMouseClicks (false, false);
}

void OmbrikEditor::paintCables (juce::Graphics& g)
{
    if (! constructed || ! drawn.cablesVisible)
        return;

    // The cables as the last tick saw them, so a partial repaint matches a full one.
    const auto routeOf = [this] (int slot)
    {
        const auto& key = drawn.cables[(size_t) slot];
        // Depth is not part of the drawn key and does not affect how a cable looks, so 0 stands in
        // for it.
        return RouteSnapshot { key.source, key.target, 0.0, key.enabled };
    };

    for (int slot = 0; slot < numRoutes; ++slot)
    {
        const auto route = routeOf (slot);
        if (slot != drawn.editedCable && isDrawable (route) && g.clipRegionIntersects (cableBounds (route, slot)))
            paintCable (g, route, slot, false);
    }

    // The edited cable is skipped in the loop above and painted last, so it lies highlighted on
    // top of the others.
    if (drawn.editedCable >= 0)
    {
        const auto route = routeOf (drawn.editedCable);
        if (isDrawable (route) && g.clipRegionIntersects (cableBounds (route, drawn.editedCable)))
            paintCable (g, route, drawn.editedCable, true);
    }
}

// Compares the live routes, the edited slot and the visibility flags with what was last drawn, and
// invalidates only the areas of cables that differ. Code that changes cableEditorSlot,
// patchListShown or guideShown has to call this afterwards for the overlay to follow. Turning a
// depth knob repaints nothing here, because depth is not compared.
void OmbrikEditor::repaintCablesIfChanged()
{
    const auto routes = readRoutes();
    const bool visible = cablesShown && ! patchListShown && ! guideShown;
    auto& d = drawn;

    const auto keyOf = [] (const RouteSnapshot& r) { return PanelRepaintState::CableKey { r.source, r.target, r.enabled }; };
    const auto drawnRoute = [&d] (int slot)
    {
        const auto& key = d.cables[(size_t) slot];
        return RouteSnapshot { key.source, key.target, 0.0, key.enabled };
    };

    juce::RectangleList<int> dirty;
    const bool everything = ! d.valid || visible != d.cablesVisible;

    for (int slot = 0; slot < numRoutes; ++slot)
    {
        const auto key = keyOf (routes[(size_t) slot]);
        // True for both the slot losing the highlight and the one gaining it: moving from slot 7
        // to slot 3 marks both.
        const bool editedChanged = (slot == cableEditorSlot) != (slot == d.editedCable);

        if (everything || key != d.cables[(size_t) slot] || editedChanged)
        {
            // Both the old and the new area are needed, one to erase and one to draw. The old one
            // has to be computed before the key is overwritten below.
            if (isDrawable (drawnRoute (slot)))
                dirty.add (cableBounds (drawnRoute (slot), slot));
            if (isDrawable (routes[(size_t) slot]))
                dirty.add (cableBounds (routes[(size_t) slot], slot));
        }
        d.cables[(size_t) slot] = key;
    }

    d.editedCable = cableEditorSlot;
    d.cablesVisible = visible;

    // The drawn state is already updated here, and paintCables reads that state when the repaint
    // arrives.
    for (auto& area : dirty)
        cableOverlay.repaint (area);
}

// Builds the cable from back to front: two offset shadows, a dark core, shaded bands along its
// length, faint glints and finally a plug at each end.
void OmbrikEditor::paintCable (juce::Graphics& g, const RouteSnapshot& route, int slot, bool highlighted) const
{
    const auto path = cablePath (route, slot);
    auto base = isEventSource (route.source) ? eventCableColour : controlCableColour;
    if (highlighted)
        base = base.brighter (0.13f);

    const auto points = CableGeometry::flattenCable (path, 2.0f);
    const int n = (int) points.size();
    // An empty path, or a cable collapsed to one point, has no direction to build normals or plugs
    // from.
    if (n < 2)
        return;

    std::vector<juce::Point<float>> normals ((size_t) n);
    for (int i = 0; i < n; ++i)
    {
        // The direction at a point is taken from its two neighbours, which smooths the bends; the
        // end points use their single neighbour. The 0.001 floor prevents division by zero. A
        // cable running right, d = (10, 0), gets the normal (0, 1), pointing down the screen.
        const auto d = points[(size_t) juce::jmin (i + 1, n - 1)] - points[(size_t) juce::jmax (i - 1, 0)];
        const float length = juce::jmax (std::sqrt (d.x * d.x + d.y * d.y), 0.001f);
        normals[(size_t) i] = { -d.y / length, d.x / length };
    }

    const auto stroke = [&g, &path] (float dx, float dy, float width, juce::Colour colour)
    {
        g.setColour (colour);
        g.strokePath (path, juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt),
                      juce::AffineTransform::translation (dx, dy));
    };
    stroke (3.0f, 5.0f, 14.0f, juce::Colours::black.withAlpha (0.21f));
    stroke (1.3f, 2.0f, 11.0f, juce::Colours::black.withAlpha (0.31f));
    // The core is 10 px wide and the bands cover -4 to 4, so 1 px of it stays visible as an
    // outline on each side.
    stroke (0.0f, 0.0f, 10.0f, juce::Colour (0xff101a19));

    // Fills the strip between two offsets from the centre line, going out along a and returning
    // along b. The first five calls share their edges and so leave no gaps; the sixth lays a
    // translucent gloss line over the fourth and must come after it.
    const auto ribbon = [&] (float a, float b, juce::Colour colour)
    {
        juce::Path band;
        band.startNewSubPath (points[0] + normals[0] * a);
        for (int i = 1; i < n; ++i)
            band.lineTo (points[(size_t) i] + normals[(size_t) i] * a);
        for (int i = n - 1; i >= 0; --i)
            band.lineTo (points[(size_t) i] + normals[(size_t) i] * b);
        band.closeSubPath();
        g.setColour (colour);
        g.fillPath (band);
    };
    ribbon (-4.0f, -3.0f, base.darker (0.58f));
    ribbon (-3.0f, -1.2f, base.darker (0.31f));
    ribbon (-1.2f, 1.4f, base.darker (0.09f));
    ribbon (1.4f, 3.1f, base.brighter (0.19f));
    ribbon (3.1f, 4.0f, base.darker (0.24f));
    ribbon (2.1f, 2.55f, base.brighter (0.5f).withAlpha (0.48f));

    g.setColour (base.brighter (0.7f).withAlpha (0.16f));
    // Short glints at points 9, 32, 55 and so on. The k + 1 test keeps the segment's end in range,
    // so a cable of 10 points or fewer gets none.
    for (int k = 9; k + 1 < n; k += 23)
        g.drawLine ({ points[(size_t) k] + normals[(size_t) k] * 0.5f,
                      points[(size_t) k + 1] + normals[(size_t) k + 1] * 0.5f }, 0.55f);

    // Each direction points from the jack into the cable, so both boots lie along the cable rather
    // than away from it.
    drawJackPlug (g, points[0], points[1] - points[0], base);
    drawJackPlug (g, points[(size_t) n - 1], points[(size_t) n - 2] - points[(size_t) n - 1], base);
}

// Draws in local coordinates with the jack at the origin and the cable leaving along +y. The
// rotation turns +y onto the given direction: (1, 0) gives -90 degrees, which maps (0, 1) to (1,
// 0). The saved state undoes the transform, so the second plug starts from the panel's
// coordinates.
void OmbrikEditor::drawJackPlug (juce::Graphics& g, juce::Point<float> position, juce::Point<float> direction,
                                 juce::Colour base)
{
    juce::Graphics::ScopedSaveState state (g);
    g.addTransform (juce::AffineTransform::rotation (std::atan2 (-direction.x, direction.y))
                        .translated (position.x, position.y));

    juce::Path boot;
    boot.addQuadrilateral (-6.5f, 3.0f, 6.5f, 3.0f, 4.5f, 24.0f, -4.5f, 24.0f);
    g.setColour (juce::Colours::black.withAlpha (0.47f));
    g.fillPath (boot, juce::AffineTransform::translation (1.7f, 2.0f));
    g.setGradientFill (juce::ColourGradient (base.brighter (0.35f), -7.0f, 8.0f, base.darker (0.62f), 7.0f, 18.0f, false));
    g.fillPath (boot);

    for (float y : { 11.0f, 16.0f, 21.0f })
    {
        g.setColour (juce::Colours::black.withAlpha (0.33f));
        g.drawLine (-4.8f, y, 4.8f, y, 0.9f);
        g.setColour (base.brighter (0.45f).withAlpha (0.38f));
        g.drawLine (-4.0f, y - 1.3f, 4.0f, y - 1.3f, 0.7f);
    }

    // The discs go from largest to smallest, each leaving a rim of the one below; they also cover
    // the inner end of the boot.
    g.setColour (juce::Colours::black.withAlpha (0.62f));
    g.fillEllipse (-12.0f, -11.0f, 24.0f, 22.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffdec8a0), -10.0f, -9.0f, juce::Colour (0xff42382a), 11.0f, 10.0f, false));
    g.fillEllipse (-10.5f, -9.5f, 21.0f, 19.0f);
    g.setColour (juce::Colour (0xff20241e));
    g.fillEllipse (-8.0f, -7.0f, 16.0f, 14.0f);
    g.setGradientFill (juce::ColourGradient (base.brighter (0.52f), -6.0f, -6.0f, base.darker (0.55f), 6.0f, 7.0f, false));
    g.fillEllipse (-6.0f, -6.0f, 12.0f, 12.0f);
    g.setColour (juce::Colour (0xff0b1514));
    g.fillEllipse (-2.7f, -2.7f, 5.4f, 5.4f);
    g.setColour (juce::Colours::white.withAlpha (0.36f));
    g.drawLine (-8.0f, -6.0f, -3.0f, -8.0f, 0.8f);
}

//==============================================================================
int OmbrikEditor::cableAt (juce::Point<float> point) const
{
    if (! cablesShown || patchListShown || guideShown || sequencerShown)
        return -1;

    const auto routes = readRoutes();
    // Searches downwards because paintCables draws higher slots later, so where two cables cross
    // the higher slot is picked.
    for (int slot = numRoutes - 1; slot >= 0; --slot)
    {
        const auto& route = routes[(size_t) slot];
        if (isDrawable (route) && CableGeometry::passesNear (cablePath (route, slot), point))
            return slot;
    }

    return -1;
}

// Handles a connection in two clicks: an output selects the source, then an input opens or creates
// a route from it. A selectedSource of 0 means none is chosen. The source stays selected after
// connecting, so further inputs can be clicked to branch, and clicking the same output again
// cancels it.
void OmbrikEditor::jackClicked (bool isOutput, int number)
{
    if (! constructed)
        return;

    if (isOutput)
    {
        closeCableEditor();
        if (number != selectedSource)
        {
            selectedSource = number;
            statusText = "Selected " + juce::String (modSourceNames[juce::jlimit (0, numModSources - 1, number)])
                       + "; click a highlighted input.";
        }
        else
        {
            selectedSource = 0;
            statusText = "Source selection cancelled.";
        }
        return;
    }

    const auto routes = readRoutes();
    const auto anchor = jackAnchor (false, number).roundToInt();

    if (selectedSource == 0)
    {
        const auto slots = routesIntoInput (routes, number);
        if (slots.empty())
        {
            closeCableEditor();
            statusText = "No cable at this input. Select a source, then connect.";
            return;
        }

        selectedSource = 0;
        openCableEditor (slots.front(), anchor);
        return;
    }

    if (! isRouteCompatible (selectedSource, number))
    {
        // The selection is kept, so another input can be tried at once.
        statusText = "Incompatible: Use event sources for EXCITE, S/H and ARCHIVE TRIG/STOP; CV sources for continuous inputs.";
        return;
    }

    int existing = -1, freeSlot = -1;
    for (int slot = 0; slot < numRoutes; ++slot)
    {
        const auto& route = routes[(size_t) slot];
        // Only an enabled route counts as existing. A disabled one with the same source and target
        // is just a free slot, and its old depth is overwritten if it is reused.
        if (existing < 0 && route.enabled && route.source == selectedSource && route.target == number)
            existing = slot;
        if (freeSlot < 0 && ! route.enabled)
            freeSlot = slot;
    }

    // Checked before the free slot, so an existing connection still opens when all slots are
    // taken.
    if (existing >= 0)
    {
        openCableEditor (existing, anchor);
        statusText = "Existing cable selected; depth retained. Select another input to branch.";
        return;
    }

    if (freeSlot < 0)
    {
        statusText = "All 16 slots are in use; edit or disable a patch.";
        return;
    }

    // The route is switched off first and on last, so anything reading it between these writes
    // finds it disabled rather than enabled with a new source and an old target.
    processor.setParameterWithGesture (routeParameterId (freeSlot, "enabled"), 0.0f);
    processor.setParameterWithGesture (routeParameterId (freeSlot, "source"), (float) selectedSource);
    processor.setParameterWithGesture (routeParameterId (freeSlot, "target"), (float) number);
    processor.setParameterWithGesture (routeParameterId (freeSlot, "depth"), CableGeometry::defaultDepthForTarget (number));
    processor.setParameterWithGesture (routeParameterId (freeSlot, "enabled"), 1.0f);

    // Comes after the writes because openCableEditor reads the route again and returns without
    // opening if its source and target do not fit.
    openCableEditor (freeSlot, anchor);
    statusText = isEventTarget (number) ? "Event connected. Select another input to branch."
                                        : "Connected. Select another input to branch; each depth is independent.";
}
