#pragma once

#include <juce_core/juce_core.h>

/** Checks on XML text from outside (state blobs, preset and MIDI configuration
    files) made before the text reaches juce::parseXML. Pure; any thread. */
namespace XmlScreening
{
    /** True when the text holds "<!DOCTYPE" or "<!ENTITY" in any case, anywhere
        (comments included). */
    bool containsUnsupportedDeclaration (const juce::String& text);

    /** True when juce::XmlDocument would recurse through more than maxDepth
        nested elements while parsing the text, so deep that its recursive reader
        could overflow the stack.

        The text is walked the way the framework's parser walks it (its treatment
        of whitespace, comments, processing instructions, CDATA, quoted attribute
        values, entities and malformed tags), iteratively and without building
        anything. Markup that the walk cannot vouch for (a DOCTYPE, an entity
        that the parser would read as elements) counts as too deep, and so does
        markup on which the parser would never finish (it loops for ever on a
        processing instruction followed by text inside an element). An element
        written with "/>" adds no depth: a root holding only such elements nests 1. */
    bool nestsDeeperThan (const juce::String& text, int maxDepth);
}
