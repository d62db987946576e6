// The front panel as a host opens it: through the VST3 module's editor, in a
// window of the host's, at the scale the default state stores (70 %).

#include "HostFixture.h"

#include <juce_gui_basics/juce_gui_basics.h>

TEST_F (HostFixture, OpensItsPanelAtTheStoredScale)
{
    ASSERT_TRUE (plugin->hasEditor());
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);

    // The default state stores 70 %: 1199 x 1312 scaled, rounded to whole pixels.
    EXPECT_EQ (editor->getWidth(), 839);
    EXPECT_EQ (editor->getHeight(), 918);

    juce::DocumentWindow window ("host", juce::Colours::black, 0, true);
    window.setUsingNativeTitleBar (true);
    window.setContentNonOwned (editor.get(), true);
    window.setVisible (true);
    runMessageLoop (300);

    EXPECT_TRUE (editor->isShowing());

    window.clearContentComponent();
    window.setVisible (false);
    editor.reset();
    runMessageLoop (50);
}
