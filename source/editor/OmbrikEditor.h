#pragma once

#include "OmbrikProcessor.h"
#include "editor/controls/EndlessFileKnob.h"
#include "editor/controls/FileEncoderAttachment.h"
#include "editor/controls/MomentaryButtonAttachment.h"
#include "editor/look/OmbrikLook.h"
#include "editor/overlays/ArchiveDisplay.h"
#include "editor/overlays/MidiSetupPanel.h"
#include "editor/overlays/SequencerPanel.h"
#include "editor/panel/PanelRepaintState.h"
#include "editor/panel/ValueTag.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

/** The front panel: one fixed 1199 x 1312 plate on which every control sits at a
    fixed place, shown through a scroll frame at 50..100 % scale. The look draws
    controls by their component IDs and properties, so the IDs and properties set
    here are the contract between the two.

    The editor keeps no processor state of its own: its 60 Hz timer re-reads the
    processor's status and repaints only what it changed. Everything here runs on
    the message thread. */
class OmbrikEditor : public juce::AudioProcessorEditor,
                     public juce::Timer
{
public:
    explicit OmbrikEditor (OmbrikProcessor&);
    ~OmbrikEditor() override;

    //==============================================================================
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

    /** One tick of the panel: follows the processor and repaints what changed. */
    void timerCallback() override;

    //==============================================================================
    /** The 1199 x 1312 panel, parent of every control and overlay. */
    class PanelCanvas : public juce::Component
    {
    public:
        explicit PanelCanvas (OmbrikEditor&);
        void paint (juce::Graphics&) override;
        bool keyPressed (const juce::KeyPress&) override;

    private:
        OmbrikEditor& editor;
    };

    /** The patch cables, above every control and below the opened overlays. */
    class CableOverlay : public juce::Component
    {
    public:
        explicit CableOverlay (OmbrikEditor&);
        void paint (juce::Graphics&) override;

    private:
        OmbrikEditor& editor;
    };

    /** The scroll frame: scrolls only through its bars, never by the wheel over the panel. */
    class BarOnlyViewport : public juce::Viewport
    {
    public:
        BarOnlyViewport();
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
        juce::ScrollBar* createScrollBarComponent (bool isVertical) override;

        /** A horizontal bar turns a vertical wheel into a sideways scroll. */
        class Bar : public juce::ScrollBar
        {
        public:
            explicit Bar (bool isVertical);
            void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
        };
    };

    /** The five-page guide overlay in three languages. */
    class SoundPanel : public juce::Component
    {
    public:
        SoundPanel();
        ~SoundPanel() override;

        void paint (juce::Graphics&) override;
        void resized() override;

        void changePage (int delta);
        void setLanguage (int newLanguage);

        int getPage() const noexcept { return page; }
        int getLanguage() const noexcept { return language; }

        /** "PAGE n / 5" in the language's own form. */
        static juce::String footerText (int language, int page);

        /** A section body in its box: wrapped at its line breaks and the box's width,
            and never drawn outside the box, however long it is. */
        static void drawSectionBody (juce::Graphics&, const juce::String& body, juce::Rectangle<int> bodyBox, int language);

    private:
        juce::TextButton previousButton { "<" }, nextButton { ">" };
        juce::TextButton russianButton, englishButton, chineseButton;
        int page = 0;
        int language = 0;

        JUCE_DECLARE_NON_COPYABLE (SoundPanel)
    };

    /** The PATCH 16 route list overlay. */
    class PatchPanel : public juce::Component
    {
    public:
        void paint (juce::Graphics&) override;
    };

    /** The cable editor pop-up. */
    class CablePanel : public juce::Component
    {
    public:
        void paint (juce::Graphics&) override;
    };

    //==============================================================================
    struct KnobControl
    {
        juce::Slider slider;
        juce::Label caption;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
    };

    struct PatchRow
    {
        juce::ComboBox source, target;
        juce::Slider depth;
        juce::TextButton enabled { "OFF" };
        juce::Label number, value;
        std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> sourceAttachment, targetAttachment;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> depthAttachment;
        std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> enabledAttachment;
    };

    /** The editor's record of one patch jack; owns its button. */
    struct JackInfo
    {
        int section = 0;
        bool isOutput = false;
        int number = 0;
        juce::String label;
        std::unique_ptr<juce::TextButton> button;
    };

    /** The editor's copy of one route slot, read from the raw parameter values. */
    struct RouteSnapshot
    {
        int source = 0;
        int target = 0;
        double depth = 0.0;
        bool enabled = false;
    };

    using RouteSnapshots = std::array<RouteSnapshot, numRoutes>;

    //==============================================================================
    /** Applies a scale of 50..100 % (clamped); stores it in the processor. */
    void applyUiScale (int percent);

    /** Moves and scales an overlay into the visible part of the panel. */
    void placeOverlay (juce::Component& overlay);

    void showPatchList (bool show);
    void showGuide (bool show);
    void showSequencer (bool show);

    void openCableEditor (int slot, juce::Point<int> anchor);
    void closeCableEditor();
    void refreshCableEditor();
    void cycleCableEditor (int step);

    void jackClicked (bool isOutput, int number);
    RouteSnapshots readRoutes() const;

    /** Slots whose target is this input and whose route obeys the rule: enabled
        ones first, then disabled ones, each in slot order. */
    static std::vector<int> routesIntoInput (const RouteSnapshots& routes, int target);

    /** The slot of the cable within 8 panel pixels of a point (highest slot first), or -1. */
    int cableAt (juce::Point<float> panelPoint) const;

    juce::Point<float> jackAnchor (bool isOutput, int number) const;

    /** The cable of a route between its jacks; empty unless the route rule holds. */
    juce::Path cablePath (const RouteSnapshot& route, int slot) const;

    bool loadPresetFile (const juce::File& file);
    void presetChooserFinished (const juce::File& result, bool save);
    void stepPreset (int step);

    /** The one-line info display's text. */
    juce::String infoLine() const;

    /** The millisecond counter value tags run on; tests may replace it. */
    std::function<uint32_t()> millisecondClock;

    /** Asks whether an existing preset file may be replaced by a save whose name
        the file dialog did not confirm; answers through the callback. Tests may
        replace it; by default an OK / Cancel alert. */
    std::function<void (const juce::File&, std::function<void (bool)>)> confirmPresetOverwrite;

private:
    friend struct EditorTestAccess;

    //==============================================================================
    // Construction
    static std::unique_ptr<KnobControl> makeKnobControl();
    static std::unique_ptr<PatchRow> makePatchRow();
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> makeSliderAttachment (int row, juce::Slider&);
    void selectorSetup (juce::Slider&, juce::Label& caption, const juce::String& parameterId, const juce::String& captionText);
    void buildKnobs();
    void buildSelectors();
    void buildButtons();
    void buildPatchList();
    void buildCableEditor();
    void buildValueTags();
    void findTickValues();
    void addJack (int section, bool isOutput, int number, const juce::String& label);
    void setUpDepthControl (juce::Slider& depthControl);

    //==============================================================================
    // Layout and input
    void setLampPosition (juce::Component&, int lampX, int lampY);
    juce::Rectangle<float> visiblePanelArea() const;
    bool panByKey (const juce::KeyPress&);
    void touchValueTag (juce::Component*);

    //==============================================================================
    // Painting
    void paintPanelStatus (juce::Graphics&);
    void drawPanelBackground (juce::Graphics&);
    void drawLedMeter (juce::Graphics&, int x, float level) const;
    void refreshPanelState (bool requestRepaints = true);
    void paintCables (juce::Graphics&);
    void paintCable (juce::Graphics&, const RouteSnapshot&, int slot, bool highlighted) const;
    static void drawJackPlug (juce::Graphics&, juce::Point<float> position, juce::Point<float> direction, juce::Colour base);
    juce::Rectangle<int> cableBounds (const RouteSnapshot&, int slot) const;

    //==============================================================================
    // Timer steps
    void animateTypeSwitches();
    void updateTypeDependentControls();
    void updateJackStates();
    void updateTempoControls();
    void updateArchiveControls();
    void updateArchiveDisplay();
    void mirrorPresetIndex();
    void updatePatchRows();
    void releaseStuckPlayHold();
    void updateMaterialLine();
    void updateMeters();
    void updateValueTags();
    void repaintChangedPanelElements();
    void repaintCablesIfChanged();

    //==============================================================================
    // Value texts
    juce::String knobValueText (int row, double value) const;

    //==============================================================================
    // Button actions
    void stopAll();
    void toggleCables();
    void archivePlayClicked();
    /** Writes a momentary parameter as its button goes down or up; true on an edge. */
    bool followMomentaryButton (juce::Button&, bool& held, const char* parameterId);
    void archiveStopChanged();
    void archiveRetriggerChanged();
    void resetMaterial();
    void openMidiSetup();
    void closeGuide();
    void closePatchList();
    void closeSequencerOverlay();

    //==============================================================================
    // Presets
    juce::File presetFolder() const;
    void rememberPresetFolder (const juce::File& folder);
    void refreshPresetList();
    void launchPresetChooser (bool save);
    void presetBoxChanged();
    void reloadPreset();
    void writePresetFile (const juce::File& file);

    //==============================================================================
    // Members, in construction order
    PanelCanvas canvas;
    CableOverlay cableOverlay;
    juce::Component scaledPanel;
    BarOnlyViewport viewport;
    std::vector<ValueTagEntry> valueTags;
    bool retriggerHeld = false, stopHeld = false, constructed = false;
    OmbrikProcessor& processor;
    OmbrikLook look;
    SequencerPanel sequencerPanel;
    MidiSetupPanel midiSetupPanel;
    juce::TextButton midiButton { "MIDI" };
    std::array<std::unique_ptr<KnobControl>, numParameterRows> knobs;
    juce::Slider coreTypeSelector, detectorTypeSelector, waveSelector, divisionSelector,
                 randomModeSelector, bpmSelector;
    EndlessFileKnob fileKnob;
    juce::Label coreTypeCaption, detectorTypeCaption, waveCaption, divisionCaption,
                randomModeCaption, bpmCaption, fileCaption;
    juce::TextButton modeButton { "MIDI / DRONE" }, loopButton { "LOOP" }, syncButton { "BPM SYNC" },
                     muteButton { "MUTE" }, dampButton { "DAMP (PRESS)" }, playHoldButton { "PLAY (HOLD)" },
                     stopAllButton { "STOP ALL" }, patchViewButton { "PATCH 16" },
                     hideCablesButton { "HIDE CABLES" }, saveButton { "SAVE" }, loadButton { "LOAD" };
    juce::ComboBox presetBox, sizeBox;
    float panelScale = 1.0f;
    juce::TextButton archivePlayButton { "PLAY" }, archiveStopButton { "STOP" },
                     archiveRetriggerButton { "RETRIGGER" }, trigNormalButton { "TRIG NORMAL" };
    juce::Label lfoModeLabel, routingLabel, archiveRoutingLabel;
    ArchiveDisplay archiveDisplay;
    juce::TextButton reloadPresetButton { "RELOAD PRESET" }, previousPresetButton { "<" },
                     nextPresetButton { ">" }, guideButton { "GUIDE" },
                     sequencerButton { juce::String (juce::CharPointer_UTF8 ("\xd0\xa1\xd0\x95\xd0\x9a\xd0\x92.")) },
                     guideCloseButton, resetMaterialButton { "RESET MATERIAL" }, freezeButton { "FREEZE" };
    juce::Label materialLabel;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>> buttonAttachments;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>> selectorAttachments;
    std::unique_ptr<FileEncoderAttachment> fileAttachment;
    std::unique_ptr<MomentaryButtonAttachment> dampAttachment;
    std::vector<JackInfo> jacks;
    uint64_t lastEventCount = 0;
    int64_t lastRetriggerCount = 0;
    int retriggerFlashTicks = 0;
    float eventMeter = 0.0f, vuLevel = 0.0f;
    int selectedSource = 0;
    bool cablesShown = true;
    bool patchListShown = false, guideShown = false, sequencerShown = false;
    juce::String statusText { "00 INIT / MIDI armed. Play a note or hold PLAY to begin." };
    std::unique_ptr<juce::FileChooser> presetChooser;
    juce::Array<juce::File> presetFiles;
    bool panning = false;
    juce::Point<int> panStartScreen, panStartView;
    SoundPanel guidePanel;
    PatchPanel patchPanel;
    std::array<std::unique_ptr<PatchRow>, numRoutes> patchRows;
    juce::TextButton closePatchesButton { "CLOSE PATCHES" };
    CablePanel cablePanel;
    juce::Slider cableDepthKnob;
    juce::Label cableTitleLabel, cableCaptionLabel, cableValueLabel, cableInfoLabel;
    juce::TextButton cableCloseButton { "CLOSE" }, cablePreviousButton { "PREV" }, cableNextButton { "NEXT" },
                     cableEnabledButton { "ON" }, cablePatchListButton { "PATCH 16" };
    int cableEditorSlot = -1;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> cableDepthAttachment;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> cableEnabledAttachment;

    // The raw values a tick reads, looked up once (a lookup by id is a tree search).
    struct RouteValues
    {
        std::atomic<float>* source = nullptr;
        std::atomic<float>* target = nullptr;
        std::atomic<float>* depth = nullptr;
        std::atomic<float>* enabled = nullptr;
    };
    std::array<RouteValues, numRoutes> routeValues;
    std::atomic<float>* archivePlayValue = nullptr;

    // What each value tag shows besides its control's own value, found once.
    enum class TagKind { plain, wave, bpm, lfoRate };
    struct TagRole
    {
        int row = -1;
        TagKind kind = TagKind::plain;
    };
    std::vector<TagRole> tagRoles;

    struct MaterialReading
    {
        float heat = 0.0f, melt = 0.0f, stress = 0.0f;
        int64_t cracks = 0, debris = 0;
        bool operator== (const MaterialReading& o) const noexcept
        {
            return heat == o.heat && melt == o.melt && stress == o.stress && cracks == o.cracks && debris == o.debris;
        }
    };
    MaterialReading lastMaterialReading;

    struct InfoReading
    {
        bool drone = false;
        float rms = 0.0f;
        int64_t events = 0;
        bool operator== (const InfoReading& o) const noexcept { return drone == o.drone && rms == o.rms && events == o.events; }
    };
    InfoReading lastInfoReading;
    bool infoReadingValid = false;

    int jacksShownForSource = -1;      // selectedSource the jacks were last coloured for
    int mirroredPresetIndex = -100;    // presetIndex the box last mirrored; anything else forces a mirror

    // What the panel last drew, so a tick repaints only what changed.
    PanelRepaintState drawn;
    juce::Image scaledBackground;           // the plate at the last physical scale other than 1
    float scaledBackgroundScale = 0.0f;
    uint64_t userPresetGeneration = 0;   // presetGeneration when a user file was last loaded or saved
    bool userPresetSelected = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OmbrikEditor)
};
