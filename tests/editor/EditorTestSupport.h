#pragma once

// A processor and its panel, on screen when a test needs a real window (mouse,
// keys, hover, screen bounds), with the editor's private state reachable for
// checks, and helpers that drive the panel through JUCE's own event paths.

#include "editor/OmbrikEditor.h"
#include "editor/layout/PanelLayout.h"
#include "RealInput.h"
#include "editor/panel/QueuedWindowEvents.h"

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

/** Lets queued messages (async updates, repaints, input events) run for a while.
    Window events that a round trip to the X server has already read off the
    connection are handed back to the loop first, as the editor's tick does (a test
    may have stopped that tick). */
inline void pumpMessages (int milliseconds = 20)
{
    if (auto* peer = juce::ComponentPeer::getNumPeers() > 0 ? juce::ComponentPeer::getPeer (0) : nullptr)
        QueuedWindowEvents::wakeIfWaiting (peer->getComponent());

    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

/** Runs the message loop until a condition holds (or a generous timeout passes,
    so a loaded machine still gets there); returns whether it held. */
template <typename Condition>
bool pumpUntil (Condition condition, int timeoutMilliseconds = 5000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        pumpMessages (5);
    }
    return true;
}

/** Runs every message posted so far (async updates, callAsync), in order: they all
    come before one posted now. */
inline bool drainPostedMessages()
{
    auto delivered = std::make_shared<bool> (false);
    juce::MessageManager::callAsync ([delivered] { *delivered = true; });
    return pumpUntil ([delivered] { return *delivered; });
}

/** Hears every mouse event the framework delivers to a window or anything inside
    it, and remembers where the last one was, in the window's coordinates: the
    evidence that a move of the real pointer has reached the panel. (A listener on
    the window, not a global one: the desktop sends global listeners moves of its
    own, from the live pointer position, whether the window has had them or not.) */
class PointerWitness : private juce::MouseListener
{
public:
    ~PointerWitness() override { watch (nullptr); }

    void watch (juce::Component* newWindow)
    {
        if (window != nullptr)
            window->removeMouseListener (this);

        window = newWindow;
        heard = false;

        if (window != nullptr)
            window->addMouseListener (this, true);
    }

    /** Whether the last event heard was at this point of the window. */
    bool lastEventWasAt (juce::Point<int> position) const
    {
        return heard && window != nullptr && lastPosition == position;
    }

private:
    void heardAt (const juce::MouseEvent& e)
    {
        heard = true;

        // Listeners hear an event after its component has handled it, and a drag
        // may have moved that component (a panned panel): with a button down the
        // point is found from where the button went down, which the source keeps
        // on the screen, and how far the event says it has moved since.
        const auto onScreen = e.mods.isAnyMouseButtonDown()
                                ? e.source.getLastMouseDownPosition() + (e.position - e.mouseDownPosition)
                                : e.getScreenPosition().toFloat();
        lastPosition = window->getLocalPoint (nullptr, onScreen).roundToInt();
    }

    void mouseMove (const juce::MouseEvent& e) override        { heardAt (e); }
    void mouseEnter (const juce::MouseEvent& e) override       { heardAt (e); }
    void mouseExit (const juce::MouseEvent& e) override        { heardAt (e); }
    void mouseDown (const juce::MouseEvent& e) override        { heardAt (e); }
    void mouseDrag (const juce::MouseEvent& e) override        { heardAt (e); }
    void mouseUp (const juce::MouseEvent& e) override          { heardAt (e); }
    void mouseDoubleClick (const juce::MouseEvent& e) override { heardAt (e); }
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails&) override { heardAt (e); }

    juce::Component::SafePointer<juce::Component> window;
    bool heard = false;
    juce::Point<int> lastPosition;
};

/** Listens to one component's keys, without using them: the evidence that a real
    key press has reached the component that has the keyboard focus. */
class KeyWitness : private juce::KeyListener
{
public:
    explicit KeyWitness (juce::Component& target) : component (&target) { target.addKeyListener (this); }
    ~KeyWitness() override
    {
        if (component != nullptr)
            component->removeKeyListener (this);
    }

    bool pressed = false;

private:
    bool keyPressed (const juce::KeyPress&, juce::Component*) override
    {
        pressed = true;
        return false;
    }

    juce::Component::SafePointer<juce::Component> component;
};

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
        const auto size = editor->getBounds().getBottomRight();

        window = std::make_unique<juce::DocumentWindow> ("VORTALUNE test", juce::Colours::black, 0, true);
        window->setUsingNativeTitleBar (true);
        window->setContentNonOwned (editor.get(), true);
        window->setTopLeftPosition (0, 0);
        window->setVisible (true);
        window->toFront (true);
        witness.watch (window.get());

        // The real pointer is kept off the window, so nothing is hovered by chance.
        parkPointer();

        // Let the window manager map, frame, place and focus the window (a window
        // manager may first configure a new window at a size of its own: the
        // editor's size is put back), until the framework's idea of where the
        // window is agrees with the server's and stays so.
        if (! settleAtSize (size.x, size.y))
            ADD_FAILURE() << "the editor's window never settled: the server has it at "
                          << input.windowArea (windowHandle()).toString() << ", the framework at "
                          << window->getScreenBounds().toString();
    }

    /** Resizes the on-screen editor and waits until its window has followed. */
    void resizeAndSettle (int width, int height)
    {
        editor->setSize (width, height);
        if (! settleAtSize (width, height))
            ADD_FAILURE() << "the resized window never settled";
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

    /** Moves the real pointer off the window (into the screen's far corner), and
        waits until the panel has seen it go. */
    void parkPointer()
    {
        const auto screen = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea;
        input.moveTo (screen.getRight() - 2, screen.getBottom() - 2);

        if (! pumpUntil ([] { return juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse() == nullptr; }))
            ADD_FAILURE() << "the pointer never left the panel";
    }

    /** Real input, through the X server: the pointer, buttons, the wheel and keys
        reach the panel through JUCE's own event loop, in order, as a user's do.
        The pointer is placed relative to the window where the server has it at that
        moment, and every input waits until the panel has received it. */
    void moveTo (juce::Point<float> peerPosition)
    {
        const auto target = peerPosition.roundToInt();
        if (witness.lastEventWasAt (target))
            return;   // already there: the server reports no motion

        input.moveWithin (windowHandle(), target.x, target.y);
        if (! pumpUntil ([this, target] { return witness.lastEventWasAt (target); }))
            ADD_FAILURE() << "the pointer's move to " << target.toString() << " never reached the panel";
    }

    /** Whether the last mouse event the panel received was at this point. */
    bool panelSawPointerAt (juce::Point<float> peerPosition) const
    {
        return witness.lastEventWasAt (peerPosition.roundToInt());
    }

    /** The real input itself, for a test that must send it without waiting. */
    RealInput& realInput() { return input; }
    unsigned long windowHandle() { return (unsigned long) (juce::pointer_sized_uint) peer().getNativeHandle(); }

    void press (juce::Point<float> peerPosition, bool right = false)
    {
        moveTo (peerPosition);
        const auto clicks = juce::Desktop::getInstance().getMouseButtonClickCounter();
        input.button (right ? 3 : 1, true);
        if (! pumpUntil ([clicks] { return juce::Desktop::getInstance().getMouseButtonClickCounter() != clicks; }))
            ADD_FAILURE() << "the press at " << peerPosition.toString() << " never reached the panel";
    }

    void drag (juce::Point<float> peerPosition, bool = false)
    {
        moveTo (peerPosition);
    }

    void release (juce::Point<float> peerPosition, bool right = false)
    {
        moveTo (peerPosition);
        input.button (right ? 3 : 1, false);
        if (! pumpUntil ([] { return ! juce::Desktop::getInstance().getMainMouseSource().isDragging(); }))
            ADD_FAILURE() << "the release at " << peerPosition.toString() << " never reached the panel";
        drainPostedMessages();
    }

    /** Lets the left button go wherever the pointer is (after a window has gone). */
    void releaseButton()
    {
        input.button (1, false);
        drainPostedMessages();
    }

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

    /** One wheel notch, up (towards the top of the panel) or down. */
    void wheel (juce::Point<float> peerPosition, bool up)
    {
        moveTo (peerPosition);
        const auto wheels = juce::Desktop::getInstance().getMouseWheelMoveCounter();
        input.button (up ? 4 : 5, true);
        input.button (up ? 4 : 5, false);
        if (! pumpUntil ([wheels] { return juce::Desktop::getInstance().getMouseWheelMoveCounter() != wheels; }))
            ADD_FAILURE() << "the wheel at " << peerPosition.toString() << " never reached the panel";
        drainPostedMessages();   // a scroll bar tells its viewport asynchronously
    }

    /** A key by its X keysym with modifiers; the keyboard focus decides who gets it. */
    void key (unsigned long keysym, bool shift = false, bool control = false, bool alt = false)
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        KeyWitness keyWitness (focused != nullptr ? *focused : peer().getComponent());

        input.key (keysym, shift, control, alt);
        if (! pumpUntil ([&keyWitness] { return keyWitness.pressed; }))
            ADD_FAILURE() << "the key " << juce::String::toHexString ((juce::int64) keysym) << " never reached the panel";
        drainPostedMessages();
    }

private:
    /** Pumps until the editor has this size (it is put back when a window manager
        has chosen another) and the server and the framework agree where its window
        is and that it has the keyboard focus, and have done so for a while; false
        if that never happens. */
    bool settleAtSize (int width, int height)
    {
        juce::Rectangle<int> last;
        int steady = 0;

        for (int i = 0; i < 500 && steady < 6; ++i)
        {
            pumpMessages (20);
            if (editor->getWidth() != width || editor->getHeight() != height)
            {
                editor->setSize (width, height);
                steady = 0;
                continue;
            }

            const auto onServer = editor->isShowing() ? input.windowArea (windowHandle()) : juce::Rectangle<int>();
            const bool agreed = ! onServer.isEmpty() && onServer == window->getScreenBounds()
                             && input.hasFocus (windowHandle()) && juce::Process::isForegroundProcess();
            steady = (agreed && onServer == last) ? steady + 1 : 0;
            last = onServer;
        }

        return steady >= 6 && drainPostedMessages();
    }

    RealInput input;
    PointerWitness witness;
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
