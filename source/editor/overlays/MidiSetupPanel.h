#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>

class OmbrikProcessor;

/** The MIDI overlay: controller profiles and saved configurations, learn, the
    active controller routes, saving and importing configuration files, and the
    reconnect request of the standalone program, with an input monitor line.
    Its 10 Hz timer runs for the overlay's whole life. Message thread only. */
class MidiSetupPanel : public juce::Component,
                       private juce::Timer
{
public:
    explicit MidiSetupPanel (OmbrikProcessor&);
    ~MidiSetupPanel() override;

    /** Set by the editor: hides the overlay. */
    std::function<void()> onClose;

    /** The millisecond counter of the input monitor; tests may replace it. */
    std::function<uint32_t()> millisecondClock;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** One monitor tick (also callable directly). */
    void timerCallback() override;

    void refreshAssignments();
    void refreshProfiles (const juce::File& fileToSelect);
    void loadSelectedProfile();
    void saveConfig();
    void launchImportChooser();
    void importChosenConfig (const juce::File& chosen);

private:
    friend struct MidiSetupPanelTestAccess;

    void learnNext();
    void removeSelected();
    void clearAll();
    void reconnect();
    void close();

    OmbrikProcessor& processor;
    juce::ComboBox profileBox, targetBox, assignmentsBox;
    juce::TextButton loadProfileButton { "LOAD PROFILE" }, learnButton { "LEARN NEXT CC" },
                     removeButton { "REMOVE" }, clearButton { "CLEAR ALL" }, closeButton { "X" },
                     saveConfigButton { "SAVE CONFIG" }, importButton { "IMPORT" },
                     reconnectButton { "RECONNECT INPUT" };
    juce::TextEditor nameField;
    juce::Label statusLabel, monitorLabel;
    juce::Array<juce::File> configFiles;
    std::unique_ptr<juce::FileChooser> configChooser;
    int64_t lastActivityCount = 0;
    uint32_t lastActivityTime = 0;
    int seenMapGeneration = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiSetupPanel)
};
