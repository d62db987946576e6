#pragma once

#include "MidiLearnMap.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/** A named list of controller routes, kept as a ".vmcfg" XML file in the user's
    "MIDI Configs" folder. Message thread only. */
struct MidiConfig
{
    juce::String name;                 // already sanitised
    std::vector<MidiMapEntry> entries; // in file order
};

/** Largest configuration file the reader accepts, in bytes. */
constexpr juce::int64 maxMidiConfigBytes = 131072;

/** Reads and validates a configuration against the parameters of a processor.
    All or nothing: on false, reason holds one of the reader's sentences and
    config is left untouched; on true reason is empty. */
bool readMidiConfig (const juce::File& file, const juce::AudioProcessor& processor,
                     MidiConfig& config, juce::String& reason);

/** Writes a configuration (UTF-8 XML, CR LF line ends); true when written completely,
    false with any file already there left as it was (see writeFileAtomically). */
bool writeMidiConfig (const juce::File& file, const MidiConfig& config);

/** "Velk Audio Lab"/"VORTALUNE"/"MIDI Configs" in the user's application data folder (not created). */
juce::File midiConfigFolder();

/** A name that is safe as a file name: trimmed, at most 64 characters, reserved
    characters and control codes as "_", no trailing dots or spaces. May be empty. */
juce::String sanitiseConfigName (const juce::String& text);

/** folder/name.vmcfg, or name (2).vmcfg, (3) ... : the first that does not exist. */
juce::File uniqueConfigFile (const juce::File& folder, const juce::String& name);
