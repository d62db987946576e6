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

    // The panel draws: the snapshot is not a flat fill.
    const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
    juce::Colour first = image.getPixelAt (10, 10);
    int differing = 0;
    for (int y = 0; y < image.getHeight(); y += 37)
        for (int x = 0; x < image.getWidth(); x += 41)
            if (image.getPixelAt (x, y) != first)
                ++differing;
    EXPECT_GT (differing, 50);

    window.clearContentComponent();
    window.setVisible (false);
    editor.reset();
    runMessageLoop (50);
}
