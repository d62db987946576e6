/*
 * Reads, writes and names MIDI profile files: XML with a versioned root and one Map element per
 * controller route. Reading goes from bounded text through two screenings to the parser, then
 * checks the root, the name and each route; the first failure supplies the reason. One sanitising
 * function serves reading, writing and the choice of a file name.
 */
#include "MidiConfigFiles.h"

#include "AtomicFileWrite.h"
#include "BoundedFileRead.h"
#include "XmlScreening.h"

#include <set>
#include <utility>

namespace
{
    const char* const rootTag = "VORTALUNE_MIDI_CONFIG";
    const char* const mapTag = "Map";
    const char* const fileExtension = ".vmcfg";

    constexpr int maxNameLength = 64;
    constexpr int maxNesting = 8;   // a valid file nests 2: the root and its Map elements

    const char* const missingOrTooLarge     = "Profile file is missing or too large.";
    const char* const unsupportedDeclaration = "Profile contains unsupported XML declarations.";
    const char* const notAConfig            = "Not a supported VORTALUNE MIDI Config.";
    const char* const nameMissing           = "Profile name is missing.";
    const char* const invalidMappingList    = "Invalid profile mapping list.";
    const char* const invalidRoute          = "Profile has an invalid or duplicate CC route.";

    /** The file's text (see readBoundedFile for what is read at all). */
    bool readBoundedText (const juce::File& file, juce::String& text)
    {
        juce::MemoryBlock data;
        if (! readBoundedFile (file, maxMidiConfigBytes, data))
            return false;

        text = juce::String::createStringFromData (data.getData(), (int) data.getSize());
        return true;
    }

    bool hasParameterWithId (const juce::AudioProcessor& processor, const juce::String& id)
    {
        // A parameter that carries no ID fails the cast and is skipped, so it can't be a route's
        // target.
        for (auto* parameter : processor.getParameters())
            if (auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*> (parameter))
                if (withId->paramID == id)
                    return true;

        return false;
    }

    bool isReservedInFileNames (juce::juce_wchar c)
    {
        return c < 32 || juce::String ("/\\:*?\"<>|").containsChar (c);
    }

    /** Reads the routes in document order; nullptr on success, else the reason. */
    const char* readRoutes (const juce::XmlElement& root, const juce::AudioProcessor& processor,
                            std::vector<MidiMapEntry>& routes)
    {
        // Channel and controller count together: 1/7 and 2/7 may both appear, a second 1/7 is
        // refused.
        std::set<std::pair<int, int>> seenPairs;

        for (auto* child : root.getChildIterator())
        {
            // The size is tested before the route is added, so exactly maxEntries routes are
            // accepted and one more refuses the whole file.
            if (! child->getTagName().equalsIgnoreCase (mapTag)
                || ! child->hasAttribute ("ch") || ! child->hasAttribute ("cc") || ! child->hasAttribute ("target")
                || (int) routes.size() >= MidiLearnMap::maxEntries)
                return invalidMappingList;

            const MidiMapEntry entry { child->getIntAttribute ("ch", -1),
                                       child->getIntAttribute ("cc", -1),
                                       child->getStringAttribute ("target") };

            // Channel 0 is accepted besides 1 to numChannels. The insert comes last, so a pair is
            // recorded only once its ranges and target have passed.
            if (entry.ch < 0 || entry.ch > MidiLearnMap::numChannels
                || entry.cc < 0 || entry.cc > MidiLearnMap::maxController
                || ! hasParameterWithId (processor, entry.target)
                || ! seenPairs.insert ({ entry.ch, entry.cc }).second)
                return invalidRoute;

            routes.push_back (entry);
        }

        return nullptr;
    }
}

//==============================================================================
bool readMidiConfig (const juce::File& file, const juce::AudioProcessor& processor,
                     MidiConfig& config, juce::String& reason)
{
    auto refuse = [&reason] (const char* why)
    {
        reason = why;
        return false;
    };

    juce::String text;

    if (! readBoundedText (file, text))
        return refuse (missingOrTooLarge);

    // Both screenings work on the raw text and must stay ahead of parseXML, which would otherwise
    // already have processed what they refuse.
    if (XmlScreening::containsUnsupportedDeclaration (text))
        return refuse (unsupportedDeclaration);

    // The framework's parser recurses per element and overflows the stack on deep nesting.
    if (XmlScreening::nestsDeeperThan (text, maxNesting))
        return refuse (notAConfig);

    const auto xml = juce::parseXML (text);

    // Element names are compared ignoring case, as the files have always been read.
    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (rootTag) || xml->getIntAttribute ("version", 0) != 1)
        return refuse (notAConfig);

    // Sanitised before the empty test, so a name of nothing but dots and spaces counts as missing.
    const auto name = sanitiseConfigName (xml->getStringAttribute ("name"));

    if (name.isEmpty())
        return refuse (nameMissing);

    std::vector<MidiMapEntry> routes;

    if (auto* why = readRoutes (*xml, processor, routes))
        return refuse (why);

    // The caller's config is first touched here, after every check; a refused file leaves it as it
    // was, and routes gathered before a bad one are dropped.
    config.name = name;
    config.entries = std::move (routes);
    reason.clear();
    return true;
}

bool writeMidiConfig (const juce::File& file, const MidiConfig& config)
{
    // Tags and attribute names must match what readMidiConfig and readRoutes look for, and the
    // version must stay the one accepted there.
    juce::XmlElement root (rootTag);
    root.setAttribute ("version", 1);
    root.setAttribute ("name", sanitiseConfigName (config.name));

    for (const auto& entry : config.entries)
    {
        auto* map = root.createNewChildElement (mapTag);
        map->setAttribute ("ch", entry.ch);
        map->setAttribute ("cc", entry.cc);
        map->setAttribute ("target", entry.target);
    }

    return writeTextFileAtomically (file, root.toString());
}

juce::File midiConfigFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile ("Velk Audio Lab")
        .getChildFile ("VORTALUNE")
        .getChildFile ("MIDI Configs");
}

juce::String sanitiseConfigName (const juce::String& text)
{
    // Trimmed before the cut, so outer spaces don't use up the length. Each reserved character
    // becomes one underscore, so the result never grows past the limit.
    const auto kept = text.trim().substring (0, maxNameLength);
    juce::String name;

    for (auto p = kept.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        name += isReservedInFileNames (c) ? juce::juce_wchar ('_') : c;
    }

    // Runs after the cut, which can itself leave a space or dot at the end. It loops because they
    // can alternate: "Live. ." shrinks to "Live".
    while (name.endsWithChar ('.') || name.endsWithChar (' '))
        name = name.dropLastCharacters (1);

    return name;
}

juce::File uniqueConfigFile (const juce::File& folder, const juce::String& name)
{
    auto base = sanitiseConfigName (name);

    if (base.isEmpty())
        base = "MIDI Config";

    auto candidate = folder.getChildFile (base + fileExtension);

    // Numbering starts at 2: with "Live.vmcfg" and "Live (2).vmcfg" present, the result is "Live
    // (3).vmcfg". Nothing is created here.
    for (int n = 2; candidate.exists(); ++n)
        candidate = folder.getChildFile (base + " (" + juce::String (n) + ")" + fileExtension);

    return candidate;
}
