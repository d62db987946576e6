#pragma once

// Configuration-file tests each get a HOME of their own, so the "MIDI Configs"
// folder starts empty and nothing leaks between tests.

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cstdlib>

/** Points HOME at a fresh temporary folder for its lifetime; JUCE reads HOME
    whenever it is asked for a special location. */
class ScopedHome
{
public:
    ScopedHome()
        : previous (juce::SystemStats::getEnvironmentVariable ("HOME", {})),
          folder (juce::File::createTempFile ("home"))
    {
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedHome()
    {
        setenv ("HOME", previous.toRawUTF8(), 1);
        folder.deleteRecursively();
    }

    const juce::File& path() const { return folder; }

private:
    const juce::String previous;
    const juce::File folder;
};

/** The bytes of text written as they stand (no line-end conversion). */
inline juce::File writeBytes (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithData (text.toRawUTF8(), text.getNumBytesAsUTF8());
    return file;
}

/** A configuration file's text: root element, its attributes and its content. */
inline juce::String configText (const juce::String& content,
                                const juce::String& rootAttributes = "version=\"1\" name=\"Live\"",
                                const juce::String& rootTag = "VORTALUNE_MIDI_CONFIG")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<" + rootTag + " " + rootAttributes + ">\r\n"
         + content + "</" + rootTag + ">\r\n";
}

inline juce::String mapElement (int ch, int cc, const juce::String& target)
{
    return "  <Map ch=\"" + juce::String (ch) + "\" cc=\"" + juce::String (cc) + "\" target=\"" + target + "\"/>\r\n";
}
