/*
 * Writes the processor's state as an XML blob and reads it back, older documents included. Saving
 * works on a copy of the live tree, adds the interface scale, preset name and MIDI assignments,
 * and packs the result with the framework's binary header. Loading starts in readBlob, which
 * accepts or refuses the bytes without touching the processor. restoreStateBlob then completes the
 * detached tree and hands it to replaceState. The order there matters: entries that older
 * documents lack get defaults, legacy depth scales are folded into the routes, and only then do
 * the remaining gaps take current values.
 */
#include "StateDocument.h"
#include "OmbrikProcessor.h"
#include "XmlScreening.h"

#include <algorithm>
#include <cmath>

namespace
{
    constexpr juce::uint32 blobMagic = 0x21324356;   // the bytes "VC2!"
    constexpr int maxElementDepth = 64;              // far above any real document

    const juce::Identifier rootType ("OmbrikState");
    // "id" and "value" are the property names the framework's parameter state uses for its own
    // entries, so they have to match it. The other names belong to the saved format: renaming one
    // makes existing documents lose that item on load.
    const juce::Identifier idProperty ("id");
    const juce::Identifier valueProperty ("value");
    const juce::Identifier schemaProperty ("schema");
    const juce::Identifier uiScaleProperty ("uiScale");
    const juce::Identifier presetNameProperty ("presetName");
    const juce::Identifier assignmentsType ("MidiAssignments");
    const juce::Identifier mapType ("Map");
    const juce::Identifier channelProperty ("ch");
    const juce::Identifier controllerProperty ("cc");
    const juce::Identifier targetProperty ("target");

    // Written into each save, but the load does not consult it: it goes by which entries a
    // document has or lacks.
    constexpr int currentSchema = 12;

    // Buttons that are only on while held; a saved or loaded state has them released.
    const char* const momentarySwitchIds[] = { "damp", "archive_play", "archive_retrigger", "archive_stop" };

    bool isMomentarySwitch (const juce::String& id)
    {
        return std::any_of (std::begin (momentarySwitchIds), std::end (momentarySwitchIds),
                            [&] (const char* m) { return id == m; });
    }

    // Older documents lack these; they load at their defaults instead of keeping
    // whatever the state being replaced held.
    juce::StringArray idsFilledWhenMissing()
    {
        juce::StringArray ids;

        // Relies on the order of the Row enum: it covers rows 35 to 41, both ends included. A row
        // inserted between them is filled with its default as well.
        for (int row = Row::coriumHeat; row <= Row::detectorEnvDecay; ++row)
            ids.add (parameterTable[row].id);

        ids.addArray ({ "core_type", "detector_type", "evolution_hold", "archive_mode", "archive_clip",
                        "archive_play", "archive_retrigger", "structure_normal", "archive_stop",
                        "seq_run", "seq_sync", "seq_tempo", "seq_length", "seq_gate_time", "seq_order" });

        for (int step = 0; step < numSequencerSteps; ++step)
        {
            ids.add (stepParameterId (step, "pitch"));
            ids.add (stepParameterId (step, "gate"));
        }

        return ids;
    }

    bool isFiniteValue (const juce::var& value)
    {
        // Tested as float, the precision the parameters hold, so a stored 1e39, finite as a
        // double, counts as non-finite here.
        return std::isfinite ((float) value);
    }

    float floatValueOf (const juce::ValueTree& child, float valueWhenAbsent)
    {
        // Also covers an entry whose value readBlob removed: it still has its id, but reads as
        // absent.
        if (! child.isValid() || ! child.hasProperty (valueProperty))
            return valueWhenAbsent;

        return (float) child.getProperty (valueProperty);
    }

    bool isContinuousTarget (int target)
    {
        // The LFO morph passes although modTargetRow gives it no row: it takes a continuous
        // signal, so its depth can be scaled. The bounds also make a passing target a valid index
        // into the per-target arrays.
        return target >= 1 && target < numModTargets
            && target != ModTarget::excite && target != ModTarget::sh
            && target != ModTarget::archiveplay && target != ModTarget::archivestop;
    }

    double finiteOrZero (double x)
    {
        // std::clamp hands a NaN straight through, so values pass here before they are clamped.
        return std::isfinite (x) ? x : 0.0;
    }

    bool isLegacyDepthScale (const juce::String& id)
    {
        return id.startsWith ("input_depth_") || id.startsWith ("mod_depth_");
    }

    /** A route's source or target index from its stored value, rounded half to
        even. Values far outside every index are pinned first so the conversion
        stays defined; they still name no source or target. */
    int routeIndexOf (float value)
    {
        if (! std::isfinite (value))
            return 0;

        // Halves go to the even side: 2.5 gives 2 and 3.5 gives 4. A stored 500 becomes 64, still
        // beyond the 38 targets and 9 sources.
        return (int) std::nearbyint (std::clamp (value, -1.0f, 64.0f));
    }

    /** Folds the per-target and per-source depth scales of older documents into
        the route depths, then removes them from the tree. */
    void foldLegacyDepths (juce::ValueTree& tree)
    {
        std::array<RouteSlot, numRoutes> routes {};

        for (int slot = 0; slot < numRoutes; ++slot)
        {
            auto& route = routes[(size_t) slot];
            route.source = routeIndexOf (floatValueOf (tree.getChildWithProperty (idProperty, routeParameterId (slot, "source")), 0.0f));
            route.target = routeIndexOf (floatValueOf (tree.getChildWithProperty (idProperty, routeParameterId (slot, "target")), 0.0f));
            route.depth = floatValueOf (tree.getChildWithProperty (idProperty, routeParameterId (slot, "depth")), 0.0f);
        }

        std::array<double, numModTargets> inputDepth;
        std::array<double, numModSources> modDepth;
        // 100 percent is neutral, so a scale the document does not mention leaves the depth as it
        // was.
        inputDepth.fill (100.0);
        modDepth.fill (100.0);

        for (int target = 1; target < numModTargets; ++target)
            if (isContinuousTarget (target))
                if (auto child = tree.getChildWithProperty (idProperty, juce::String ("input_depth_") + modTargetIds[target]); child.isValid())
                    inputDepth[(size_t) target] = floatValueOf (child, 100.0f);

        for (int source = ModSource::eventenv; source <= ModSource::random; ++source)
            if (auto child = tree.getChildWithProperty (idProperty, juce::String ("mod_depth_") + modSourceIds[source]); child.isValid())
                modDepth[(size_t) source] = floatValueOf (child, 100.0f);

        for (auto& route : routes)
        {
            if (isRouteCompatible (route.source, route.target) && isContinuousTarget (route.target))
            {
                // A depth of 80 with a target scale of 50 becomes 40. The target scale may be
                // negative and then inverts the route: -50 gives -40.
                const auto d = std::clamp (finiteOrZero (route.depth), -100.0, 100.0);
                const auto i = std::clamp (finiteOrZero (inputDepth[(size_t) route.target]), -100.0, 100.0);
                route.depth = d * i / 100.0;
            }
        }

        for (auto& route : routes)
        {
            // The source range check keeps the modDepth index inside the sources that had a scale,
            // eventenv to random.
            if (isRouteCompatible (route.source, route.target)
                && route.source >= ModSource::eventenv && route.source <= ModSource::random)
            {
                const auto d = std::clamp (finiteOrZero (route.depth), -100.0, 100.0);
                // Works on the first pass's result, so the scales multiply: 40 with a source scale
                // of 50 ends at 20. This scale stops at 0 and cannot invert a route.
                const auto m = std::clamp (finiteOrZero (modDepth[(size_t) route.source]), 0.0, 100.0);
                route.depth = d * m / 100.0;
            }
        }

        // A slot without a depth entry gets none here, so restoreStateBlob can still give it the
        // current one.
        for (int slot = 0; slot < numRoutes; ++slot)
            if (auto child = tree.getChildWithProperty (idProperty, routeParameterId (slot, "depth")); child.isValid())
                child.setProperty (valueProperty, (double) (float) routes[(size_t) slot].depth, nullptr);

        // Counts down because a removal shifts the later children. The scales have to go once
        // folded: kept in the live tree they would be saved and applied again, turning 80 into 40
        // on one load and 20 on the next.
        for (int i = tree.getNumChildren(); --i >= 0;)
        {
            if (isLegacyDepthScale (tree.getChild (i).getProperty (idProperty).toString()))
                tree.removeChild (i, nullptr);
        }
    }
}

//==============================================================================
juce::ValueTree StateDocument::readBlob (const void* data, int sizeInBytes)
{
    // Also refuses blobs of 1..8 bytes: there is no text after the header.
    if (data == nullptr || sizeInBytes <= 8 || sizeInBytes > maxBlobSize)
        return {};

    if (juce::ByteOrder::littleEndianInt (data) != blobMagic)
        return {};

    const auto declaredLength = juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (declaredLength == 0)
        return {};

    const auto* textStart = static_cast<const char*> (data) + 8;
    // Takes the declared length, capped at the bytes after the header: a 100-byte blob declaring
    // 500 gives 92. Comparing in 64 bits keeps a declared length beyond the int range from turning
    // negative.
    const auto textLength = (int) std::min<juce::uint64> (declaredLength, (juce::uint64) (sizeInBytes - 8));

    if (! juce::CharPointer_UTF8::isValidString (textStart, textLength))
        return {};

    const auto text = juce::String (juce::CharPointer_UTF8 (textStart), (size_t) textLength);

    // Both checks work on the raw text, so a refused document never reaches the XML parser.
    if (XmlScreening::containsUnsupportedDeclaration (text) || XmlScreening::nestsDeeperThan (text, maxElementDepth))
        return {};

    auto xml = juce::parseXML (text);

    if (xml == nullptr)
        return {};

    auto tree = juce::ValueTree::fromXml (*xml);

    if (! tree.hasType (rootType))
        return {};

    // Legacy depth scales never reach a parameter and are removed by the load;
    // the fold counts a non-finite one as 0, so it keeps its value here.
    for (auto child : tree)
        if (child.hasProperty (valueProperty) && ! isFiniteValue (child.getProperty (valueProperty))
            && ! isLegacyDepthScale (child.getProperty (idProperty).toString()))
            child.removeProperty (valueProperty, nullptr);

    // An entry stripped of its value still counts as present in restoreStateBlob, so its parameter
    // loads at the default, not the current value, unless a later step writes one, as
    // foldLegacyDepths does for a route depth.
    return tree;
}

//==============================================================================
void OmbrikProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // A save never sees a state write half done.
    const std::lock_guard<std::recursive_mutex> writerLock (stateWriteMutex);

    // copyState first brings the tree up to date with the parameters and returns a deep copy, so
    // the edits below stay out of the live state.
    auto tree = parameters.copyState();
    tree.setProperty (schemaProperty, currentSchema, nullptr);
    tree.setProperty (uiScaleProperty, uiScalePercent.load(), nullptr);
    tree.setProperty (presetNameProperty, getPresetName(), nullptr);

    for (auto child : tree)
        if (isMomentarySwitch (child.getProperty (idProperty).toString()))
            child.setProperty (valueProperty, 0.0, nullptr);

    auto xml = tree.createXml();

    if (xml == nullptr)
        return;

    // Created even with no mappings: loading an empty list clears the present assignments, whereas
    // a document without a list leaves them alone.
    auto* assignments = xml->createNewChildElement (assignmentsType.toString());

    for (const auto& entry : getMidiMappings())
    {
        auto* map = assignments->createNewChildElement (mapType.toString());
        map->setAttribute (channelProperty, entry.ch);
        map->setAttribute (controllerProperty, entry.cc);
        map->setAttribute (targetProperty, entry.target);
    }

    copyXmlToBinary (*xml, destData);
}

void OmbrikProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // The host callback returns nothing, so the result is dropped; a refused blob leaves the
    // current state in place.
    restoreStateBlob (data, sizeInBytes);
}

bool OmbrikProcessor::restoreStateBlob (const void* data, int sizeInBytes)
{
    auto tree = StateDocument::readBlob (data, sizeInBytes);

    if (! tree.isValid())
        return false;

    // Keeps the audio thread on its previous snapshot until the whole state is in.
    ScopedStateWrite write (*this);

    if (auto assignments = tree.getChildWithName (assignmentsType); assignments.isValid())
    {
        clearMidiMappings();

        for (const auto& map : assignments)
            if (map.hasType (mapType))
                addMidiMapping ((int) map.getProperty (channelProperty, -1),
                                (int) map.getProperty (controllerProperty, -1),
                                map.getProperty (targetProperty, juce::String()).toString());

        // Only the first list counts. Any further one goes too: left in the live
        // tree it would be saved ahead of the real list and read back instead.
        for (int i = tree.getNumChildren(); --i >= 0;)
            if (tree.getChild (i).hasType (assignmentsType))
                tree.removeChild (i, nullptr);
    }

    // Taken before replaceState, as it supplies both the templates for default entries and the
    // values kept further down.
    const auto current = parameters.copyState();

    for (const auto& id : idsFilledWhenMissing())
    {
        if (tree.getChildWithProperty (idProperty, id).isValid())
            continue;

        auto* parameter = parameters.getParameter (id);

        if (parameter == nullptr)
            continue;

        // Tree nodes are shared by reference and have one parent, so without the copy the edits
        // would change current itself.
        auto child = current.getChildWithProperty (idProperty, id).createCopy();

        if (! child.isValid())
        {
            child = juce::ValueTree ("PARAM");
            child.setProperty (idProperty, id, nullptr);
        }

        // The framework gives defaults normalised to 0..1 while the document stores real units: on
        // a linear 0..100 range, 0.8 is written as 80.
        child.setProperty (valueProperty, (double) parameter->convertFrom0to1 (parameter->getDefaultValue()), nullptr);
        tree.appendChild (child, nullptr);
    }

    // Has to come before the current entries are added below: those depths are already final, and
    // an old document's scale of 50 could halve them.
    foldLegacyDepths (tree);

    for (auto child : tree)
        if (isMomentarySwitch (child.getProperty (idProperty).toString()))
            child.setProperty (valueProperty, 0.0, nullptr);

    // A missing scale gives 100, and a stored 150 is limited to 100.
    uiScalePercent.exchange (std::clamp ((int) tree.getProperty (uiScaleProperty, 100), 50, 100));
    setPresetName (tree.getProperty (presetNameProperty, juce::String()).toString());

    // Parameters the document does not mention keep their current values: the
    // framework would otherwise reset them to their defaults.
    for (const auto& child : current)
        if (const auto id = child.getProperty (idProperty).toString();
            id.isNotEmpty() && ! tree.getChildWithProperty (idProperty, id).isValid())
            tree.appendChild (child.createCopy(), nullptr);

    // The live state now refers to this same tree, not a copy, so edits to it must be finished by
    // this point.
    parameters.replaceState (tree);

    // These are set while write is still in scope and so belong to the same state write, which
    // ends when the function returns.
    presetIndex.exchange (-2);
    playHold.exchange (false);
    resetRequest.exchange (true);
    return true;
}
