#pragma once

// A processor and its panel, on screen when a test needs a real window (mouse,
// keys, hover, screen bounds), with the editor's private state reachable for
// checks, and helpers that drive the panel through JUCE's own event paths.

#include "editor/OmbrikEditor.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

struct EditorTestAccess
{
    static juce::String& statusText (OmbrikEditor& e)          { return e.statusText; }
    static int& selectedSource (OmbrikEditor& e)               { return e.selectedSource; }
    static int cableEditorSlot (const OmbrikEditor& e)         { return e.cableEditorSlot; }
    static float& vuLevel (OmbrikEditor& e)                    { return e.vuLevel; }
    static float& eventMeter (OmbrikEditor& e)                 { return e.eventMeter; }
    static bool& constructed (OmbrikEditor& e)                 { return e.constructed; }
    static bool cablesShown (const OmbrikEditor& e)            { return e.cablesShown; }
    static bool patchListShown (const OmbrikEditor& e)         { return e.patchListShown; }
    static bool guideShown (const OmbrikEditor& e)             { return e.guideShown; }
    static bool sequencerShown (const OmbrikEditor& e)         { return e.sequencerShown; }
    static float panelScale (const OmbrikEditor& e)            { return e.panelScale; }
    static bool retriggerHeld (const OmbrikEditor& e)          { return e.retriggerHeld; }
    static bool stopHeld (const OmbrikEditor& e)               { return e.stopHeld; }
    static juce::Component& canvas (OmbrikEditor& e)           { return e.canvas; }
    static juce::Component& scaledPanel (OmbrikEditor& e)      { return e.scaledPanel; }
    static juce::Component& cableOverlay (OmbrikEditor& e)     { return e.cableOverlay; }
    static juce::Viewport& viewport (OmbrikEditor& e)          { return e.viewport; }
    static std::vector<ValueTagEntry>& valueTags (OmbrikEditor& e) { return e.valueTags; }
    static std::vector<OmbrikEditor::JackInfo>& jacks (OmbrikEditor& e) { return e.jacks; }
    static juce::ComboBox& presetBox (OmbrikEditor& e)         { return e.presetBox; }
    static juce::ComboBox& sizeBox (OmbrikEditor& e)           { return e.sizeBox; }
    static juce::Array<juce::File>& presetFiles (OmbrikEditor& e) { return e.presetFiles; }
    static ArchiveDisplay& archiveDisplay (OmbrikEditor& e)    { return e.archiveDisplay; }
    static void refreshPanelState (OmbrikEditor& e)            { e.refreshPanelState(); }
    static void refreshPresetList (OmbrikEditor& e)            { e.refreshPresetList(); }
    static juce::File presetFolder (const OmbrikEditor& e)     { return e.presetFolder(); }
    static void launchPresetChooser (OmbrikEditor& e, bool save) { e.launchPresetChooser (save); }
    static void updateValueTags (OmbrikEditor& e)              { e.updateValueTags(); }
    static juce::Label& lfoModeLabel (OmbrikEditor& e)         { return e.lfoModeLabel; }
    static juce::Label& materialLabel (OmbrikEditor& e)        { return e.materialLabel; }
    static juce::Label& knobCaption (OmbrikEditor& e, int row) { return e.knobs[(size_t) row]->caption; }
    static juce::TextButton& playHoldButton (OmbrikEditor& e)  { return e.playHoldButton; }
    static juce::TextButton& stopAllButton (OmbrikEditor& e)   { return e.stopAllButton; }
    static juce::TextButton& hideCablesButton (OmbrikEditor& e) { return e.hideCablesButton; }
    static juce::TextButton& reloadPresetButton (OmbrikEditor& e) { return e.reloadPresetButton; }
    static juce::TextButton& cablePatchListButton (OmbrikEditor& e) { return e.cablePatchListButton; }
    static juce::Label& cableTitle (OmbrikEditor& e)           { return e.cableTitleLabel; }
    static juce::Label& cableCaption (OmbrikEditor& e)         { return e.cableCaptionLabel; }
    static juce::Label& cableValue (OmbrikEditor& e)           { return e.cableValueLabel; }
    static juce::Label& cableInfo (OmbrikEditor& e)            { return e.cableInfoLabel; }
    static OmbrikEditor::PatchRow& patchRow (OmbrikEditor& e, int i) { return *e.patchRows[(size_t) i]; }
    static juce::String knobValueText (const OmbrikEditor& e, int row, double v) { return e.knobValueText (row, v); }
};

/** Records every parameter change and gesture of a processor, in order. */
class ParameterRecorder : private juce::AudioProcessorParameter::Listener
{
public:
    struct Event
    {
        enum Kind { change, gestureBegin, gestureEnd } kind;
        juce::String id;
        float value;   // in the parameter's own units, for a change
    };

    explicit ParameterRecorder (juce::AudioProcessor& p) : processor (p)
    {
        for (auto* parameter : processor.getParameters())
            parameter->addListener (this);
    }

    ~ParameterRecorder() override
    {
        for (auto* parameter : processor.getParameters())
            parameter->removeListener (this);
    }

    std::vector<Event> events;

    /** The changes only, as "id=value" texts (values rounded to 3 decimals). */
    juce::StringArray changes() const
    {
        juce::StringArray out;
        for (auto& e : events)
            if (e.kind == Event::change)
                out.add (e.id + "=" + juce::String (e.value, 3));
        return out;
    }

    int gestures (Event::Kind kind) const
    {
        return (int) std::count_if (events.begin(), events.end(), [kind] (const Event& e) { return e.kind == kind; });
    }

    void clear() { events.clear(); }

private:
    static juce::RangedAudioParameter* ranged (juce::AudioProcessor& p, int index)
    {
        return dynamic_cast<juce::RangedAudioParameter*> (p.getParameters()[index]);
    }

    void parameterValueChanged (int index, float normalised) override
    {
        if (auto* parameter = ranged (processor, index))
            events.push_back ({ Event::change, parameter->getParameterID(), parameter->convertFrom0to1 (normalised) });
    }

    void parameterGestureChanged (int index, bool starting) override
    {
        if (auto* parameter = ranged (processor, index))
            events.push_back ({ starting ? Event::gestureBegin : Event::gestureEnd, parameter->getParameterID(), 0.0f });
    }

    juce::AudioProcessor& processor;
};

inline float rawParameter (OmbrikProcessor& processor, const juce::String& id)
{
    return processor.parameters.getRawParameterValue (id)->load();
}

/** Sets a parameter in its own units, as a host would. */
inline void setParameter (OmbrikProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

/** The first component under root (root included) with this component ID. */
inline juce::Component* findById (juce::Component& root, const juce::String& id)
{
    if (root.getComponentID() == id)
        return &root;

    for (auto* child : root.getChildren())
        if (auto* found = findById (*child, id))
            return found;

    return nullptr;
}

template <typename ComponentType>
ComponentType& findAs (juce::Component& root, const juce::String& id)
{
    auto* found = dynamic_cast<ComponentType*> (findById (root, id));
    if (found == nullptr)
        throw std::runtime_error (("no component " + id).toStdString());
    return *found;
}

/** Lets queued messages (async updates, repaints) run for a while. */
inline void pumpMessages (int milliseconds = 20)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

class EditorHarness
{
public:
    explicit EditorHarness (int uiScalePercent = 100, bool onScreen = false)
        : processor (std::make_unique<OmbrikProcessor>())
    {
        processor->uiScalePercent.store (uiScalePercent);
        editor = std::make_unique<OmbrikEditor> (*processor);

        if (onScreen)
            putOnScreen();
    }

    ~EditorHarness()
    {
        if (window != nullptr)
            window->clearContentComponent();
        window.reset();
        editor.reset();
        processor.reset();
    }

    OmbrikProcessor& proc() { return *processor; }
    OmbrikEditor& ed() { return *editor; }
    juce::Component& canvas() { return EditorTestAccess::canvas (*editor); }

    /** Destroys the editor (the processor stays). */
    void closeEditor()
    {
        if (window != nullptr)
            window->clearContentComponent();
        window.reset();
        editor.reset();
    }

    template <typename ComponentType = juce::Component>
    ComponentType& find (const juce::String& id) { return findAs<ComponentType> (*editor, id); }

    void tick (int count = 1)
    {
        for (int i = 0; i < count; ++i)
            editor->timerCallback();
    }

    /** The canvas with all its children, in panel pixels (1199 x 1312). */
    juce::Image panelImage()
    {
        auto& c = canvas();
        return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
    }

    //==============================================================================
    void putOnScreen()
    {
        window = std::make_unique<juce::DocumentWindow> ("VORTALUNE test", juce::Colours::black, 0, true);
        window->setUsingNativeTitleBar (true);
        window->setContentNonOwned (editor.get(), true);
        window->setTopLeftPosition (0, 0);
        window->setVisible (true);
        window->toFront (true);
        pumpMessages (100);
    }

    juce::ComponentPeer& peer()
    {
        auto* p = editor->getPeer();
        if (p == nullptr)
            throw std::runtime_error ("the editor is not on screen");
        return *p;
    }

    /** A point of a component in the peer's coordinates. */
    juce::Point<float> peerPoint (juce::Component& component, juce::Point<float> local)
    {
        return peer().globalToLocal (component.localPointToGlobal (local));
    }

    juce::Point<float> peerPointOfPanel (juce::Point<float> panelPoint) { return peerPoint (canvas(), panelPoint); }

    void mouse (juce::Point<float> peerPosition, juce::ModifierKeys mods)
    {
        peer().handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, peerPosition, mods,
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 juce::Time::currentTimeMillis());
    }

    void press (juce::Point<float> peerPosition, bool right = false)
    {
        mouse (peerPosition, {});
        mouse (peerPosition, right ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier);
    }

    void drag (juce::Point<float> peerPosition, bool right = false)
    {
        mouse (peerPosition, right ? juce::ModifierKeys::rightButtonModifier : juce::ModifierKeys::leftButtonModifier);
    }

    void release (juce::Point<float> peerPosition) { mouse (peerPosition, {}); }

    void click (juce::Point<float> peerPosition)
    {
        press (peerPosition);
        release (peerPosition);
    }

    /** Clicks the centre of a component. */
    void clickOn (juce::Component& component)
    {
        click (peerPoint (component, component.getLocalBounds().toFloat().getCentre()));
    }

    void wheel (juce::Point<float> peerPosition, float deltaX, float deltaY)
    {
        juce::MouseWheelDetails details;
        details.deltaX = deltaX;
        details.deltaY = deltaY;
        details.isReversed = false;
        details.isSmooth = false;
        details.isInertial = false;
        peer().handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse, peerPosition,
                                 juce::Time::currentTimeMillis(), details);
    }

    bool key (const juce::KeyPress& keyPress) { return peer().handleKeyPress (keyPress); }

private:
    std::unique_ptr<OmbrikProcessor> processor;
    std::unique_ptr<OmbrikEditor> editor;
    std::unique_ptr<juce::DocumentWindow> window;
};

/** A pixel of an image, in the image's own coordinates. */
inline juce::Colour pixelAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y);
}

/** Writes an image for review by eye under the build's screenshot folder. */
inline void saveScreenshot (const juce::Image& image, const juce::String& name)
{
   #ifdef VORTALUNE_TEST_OUTPUT_DIR
    const juce::File folder (VORTALUNE_TEST_OUTPUT_DIR);
    folder.createDirectory();
    const auto file = folder.getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream stream (file);
    if (stream.openedOk())
        juce::PNGImageFormat().writeImageToStream (image, stream);
   #else
    juce::ignoreUnused (image, name);
   #endif
}
