// Repaint discipline: an idle panel repaints nothing; a change repaints only the
// area of what it changed; and the screen after a run of partial repaints is the
// same picture a full repaint gives.

#include "../EditorTestSupport.h"

#include "editor/layout/PanelLayout.h"

namespace
{
    /** A transparent component over a region that records the areas painted under it. */
    struct RepaintProbe : juce::Component
    {
        // The probe covers the whole canvas, so it must let clicks through to the controls beneath
        // it.
        RepaintProbe() { setInterceptsMouseClicks (false, false); }

        void paint (juce::Graphics& g) override
        {
            ++paints;
            // The clip bounds are in the probe's own coordinates and are moved into the parent's.
            // They are one box around whatever is being painted, so two distant dirty spots in the
            // same paint may be recorded as a single large area.
            painted.add (g.getClipBounds() + getPosition());
        }

        void reset()
        {
            paints = 0;
            painted.clear();
        }

        int paints = 0;
        juce::RectangleList<int> painted;   // in the parent's coordinates
    };

    struct RepaintFixture : public ::testing::Test
    {
        RepaintFixture()
        {
            auto& canvas = harness.canvas();
            canvas.addAndMakeVisible (probe);
            // Covering the whole canvas means that a repaint anywhere on it also passes through
            // the probe, which is not opaque and so hides nothing.
            probe.setBounds (canvas.getLocalBounds());
            settle();
        }

        // The canvas does not own the probe, so it is taken out while both still exist.
        ~RepaintFixture() override { harness.canvas().removeChildComponent (&probe); }

        /** Ticks until a tick paints nothing (what still moves, such as a needle
            easing towards its level, comes to rest), then forgets what was painted. */
        void settle()
        {
            // Asks for 20 quiet ticks in a row, since a slow movement may skip a tick; one paint
            // sets the count back to 0. The limit of 600 ends the loop even if something never
            // comes to rest.
            for (int i = 0, quiet = 0; i < 600 && quiet < 20; ++i)
            {
                // Clears the count before each tick, so that paints tells about this tick alone.
                probe.reset();
                tickAndPaint();
                quiet = probe.paints == 0 ? quiet + 1 : 0;
            }
            probe.reset();
        }

        /** One tick, then whatever it asked to repaint is painted (the X server
            acknowledges each paint before the next may start). */
        void tickAndPaint()
        {
            harness.tick();
            for (int i = 0; i < 4; ++i)
            {
                harness.peer().performAnyPendingRepaintsNow();
                pumpMessages (4);
            }
        }

        // Declared before the probe, so it is built first and destroyed last; the fixture's
        // constructor and destructor both reach the canvas through it.
        EditorHarness harness { 100, true };
        RepaintProbe probe;
    };

    juce::Rectangle<int> box (const PanelLayout::Box& b) { return { b.x, b.y, b.width, b.height }; }
}

TEST_F (RepaintFixture, AnIdlePanelRepaintsNothing)
{
    // The fixture has already settled the panel. Nothing is reset inside the loop, so a single
    // paint in any of the 30 ticks is enough to fail.
    for (int i = 0; i < 30; ++i)
        tickAndPaint();
    EXPECT_EQ (probe.paints, 0);
}

TEST_F (RepaintFixture, AnIdlePanelAt70PercentRepaintsNothing)
{
    harness.ed().applyUiScale (70);
    // The change of scale itself causes repaints, which must be over before idleness is measured.
    settle();
    for (int i = 0; i < 30; ++i)
        tickAndPaint();
    EXPECT_EQ (probe.paints, 0);
}

TEST_F (RepaintFixture, EachChangeRepaintsOnlyItsOwnArea)
{
    struct Case
    {
        const char* what;
        std::function<void()> change;
        // In canvas coordinates, the same as the probe's recorded areas.
        juce::Rectangle<int> within;
    };

    auto& processor = harness.proc();
    // One change can move several elements: a new RMS level affects the needle, the activity lamp
    // and the info line. getUnion gives the box around all parts, so (530, 210, 430, 40) with
    // (1010, 240, 60, 50) allows x 530 to 1070 and y 210 to 290.
    const Case cases[] = {
        { "event LEDs", [&] { processor.detectorEventCount.fetch_add (3); },
          juce::Rectangle<int> (530, 210, 430, 40).getUnion ({ 1010, 240, 60, 50 }).getUnion (box (PanelLayout::infoDisplay)) },
        { "the needle", [&] { processor.outputRms.store (0.5f); }, box (PanelLayout::vuFace).getUnion ({ 1000, 240, 80, 60 })
                                                                         .getUnion (box (PanelLayout::infoDisplay)) },
        { "the status line", [&] { EditorTestAccess::statusText (harness.ed()) = "Source selection cancelled."; },
          box (PanelLayout::statusStrip) },
        { "a meter", [&] { processor.outputPeakRight.store (1.2f); }, { 925, 1140, 20, 130 } },
        { "the reset lamp", [&] { processor.engineResetCount.store (1); }, { 1010, 220, 50, 45 } },
    };

    for (auto& c : cases)
    {
        // The changes are not undone between cases, so each one must start from a panel at rest,
        // or movement left from the case before would be blamed on it.
        settle();
        c.change();
        tickAndPaint();
        // Without this check, a change that painted nothing would pass the loop below with no
        // areas to test.
        EXPECT_GT (probe.paints, 0) << c.what;
        for (auto& area : probe.painted)
            EXPECT_TRUE (c.within.contains (area)) << c.what << ": painted " << area.toString();
        probe.reset();
    }
}

TEST_F (RepaintFixture, ACableRepaintsOnlyWhereItHangs)
{
    auto& processor = harness.proc();
    // Source and target are set while the route is still off and the panel then settles, so
    // switching it on is the only change measured.
    setParameter (processor, "route_1_source", (float) ModSource::lfo);
    setParameter (processor, "route_1_target", (float) ModTarget::drive);
    settle();

    setParameter (processor, "route_1_enabled", 1.0f);
    tickAndPaint();
    ASSERT_GT (probe.paints, 0);
    const auto cable = harness.ed().cablePath ({ ModSource::lfo, ModTarget::drive, 0.0, true }, 0).getBounds();
    // A path's bounds do not include the width of the drawn line, so a margin of 40 px is allowed
    // around them.
    for (auto& area : probe.painted)
        EXPECT_TRUE (cable.expanded (40.0f).contains (area.toFloat())) << area.toString();

    // Depth is not drawn: automating it repaints no cable.
    settle();
    for (float depth : { 10.0f, 20.0f, 30.0f })
    {
        setParameter (processor, "route_1_depth", depth);
        tickAndPaint();
    }
    EXPECT_EQ (probe.paints, 0);
}

//==============================================================================
namespace
{
    /** The window's pixels as the X server shows them (xwd), or an invalid image. */
    juce::Image grabWindow (juce::ComponentPeer& peer)
    {
        // On X11 the native handle is the window's id, which xwd takes as its -id argument.
        const auto window = (juce::pointer_sized_uint) peer.getNativeHandle();
        juce::ChildProcess xwd;
        if (! xwd.start (juce::StringArray { "xwd", "-silent", "-id", juce::String ((juce::uint64) window) }))
            return {};

        juce::MemoryOutputStream out;
        char chunk[65536];
        // Reads until the output ends before waiting for the process; waiting first could hang,
        // because xwd blocks once the pipe is full.
        for (;;)
        {
            const int got = xwd.readProcessOutput (chunk, (int) sizeof (chunk));
            if (got <= 0)
                break;
            out.write (chunk, (size_t) got);
        }
        xwd.waitForProcessToFinish (5000);
        const auto* data = static_cast<const juce::uint8*> (out.getData());
        const auto size = out.getDataSize();
        // The fixed part of an xwd header is 25 fields of 4 bytes, so anything shorter than 100
        // bytes cannot be read as one.
        if (size < 100)
            return {};

        // Header fields are 32-bit big-endian numbers whatever the byte order of the pixels, which
        // has a field of its own.
        const auto field = [data] (int i) { return juce::ByteOrder::bigEndianInt (data + 4 * i); };
        const auto headerSize = field (0), width = field (4), height = field (5), byteOrder = field (7);
        const auto bitsPerPixel = field (11), bytesPerLine = field (12), colours = field (19);
        // The pixels follow the header and a colour table of 12 bytes per entry: a header of 107
        // bytes with 256 entries puts them at 107 + 3072 = 3179.
        const size_t pixels = headerSize + (size_t) colours * 12;
        // Only 32-bit pixels are decoded below, and the size check keeps the loops from reading
        // past the end of a dump that was cut short.
        if (bitsPerPixel != 32 || pixels + (size_t) bytesPerLine * height > size)
            return {};

        juce::Image image (juce::Image::RGB, (int) width, (int) height, false);
        for (juce::uint32 y = 0; y < height; ++y)
            for (juce::uint32 x = 0; x < width; ++x)
            {
                // Rows are stepped by bytesPerLine rather than 4 * width, since a row may be
                // padded.
                const auto* p = data + pixels + (size_t) y * bytesPerLine + 4 * x;
                const auto value = byteOrder == 0 ? juce::ByteOrder::littleEndianInt (p) : juce::ByteOrder::bigEndianInt (p);
                // The top byte of each pixel is not colour, so it is masked off and replaced with
                // full opacity.
                image.setPixelAt ((int) x, (int) y, juce::Colour ((juce::uint32) (0xff000000u | (value & 0xffffffu))));
            }
        return image;
    }
}

TEST_F (RepaintFixture, PartialRepaintsAddUpToTheFullPicture)
{
    // A rotated or stretched sprite is resampled a level or so differently inside
    // different clip regions (the knob faces); anything left unrepainted differs by far more.
    constexpr int resamplingTolerance = 4;
    const auto channelDistance = [] (juce::Colour a, juce::Colour b)
    {
        return juce::jmax (std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                           std::abs (a.getBlue() - b.getBlue()));
    };

    auto& processor = harness.proc();
    auto& editor = harness.ed();

    // The order matters, as the changes build on each other: route 1 is switched on before its
    // cable editor opens, and several changes then happen while that editor is open, so repaints
    // beneath it are covered as well.
    const std::vector<std::function<void()>> changes = {
        [&] { processor.outputRms.store (0.3f); processor.detectorEventCount.fetch_add (7); },
        [&] { EditorTestAccess::statusText (editor) = "Selected LFO; click a highlighted input."; },
        [&] { setParameter (processor, "route_1_source", 5.0f); setParameter (processor, "route_1_target", 8.0f);
              setParameter (processor, "route_1_enabled", 1.0f); },
        [&] { setParameter (processor, "route_2_source", 1.0f); setParameter (processor, "route_2_target", 5.0f);
              setParameter (processor, "route_2_enabled", 1.0f); },
        [&] { editor.openCableEditor (0, { 600, 620 }); },
        [&] { setParameter (processor, "core_type", 1.0f); },
        [&] { processor.outputPeakLeft.store (1.4f); processor.engineResetCount.store (2); },
        [&] { setParameter (processor, "mode", 1.0f); },
        [&] { harness.find<juce::Slider> ("instability").setValue (80.0, juce::sendNotificationSync); },
        [&] { editor.closeCableEditor(); processor.outputRms.store (0.0f); },
        [&] { setParameter (processor, "route_1_enabled", 0.0f); },
        [&] { EditorTestAccess::selectedSource (editor) = 8; },
    };

    for (auto& change : changes)
    {
        change();
        drainPostedMessages();
        // Four ticks may not bring everything to rest, so a change can arrive while the last one
        // is still moving, and their dirty areas can overlap.
        for (int i = 0; i < 4; ++i)
            tickAndPaint();
    }
    settle();
    // Further rounds give the last paints time to reach the window before its pixels are read.
    for (int i = 0; i < 10; ++i)
    {
        harness.peer().performAnyPendingRepaintsNow();
        pumpMessages (30);
    }

    const auto screen = grabWindow (harness.peer());
    ASSERT_TRUE (screen.isValid()) << "xwd could not read the window";

    // Paints the whole editor afresh into an image, independently of the repaints that built up
    // the window. The probe draws nothing, so it leaves no trace in either picture.
    auto full = editor.createComponentSnapshot (editor.getLocalBounds());
    // The editor's top left corner within the window; it is added to each screen position below so
    // that both pictures line up.
    const auto origin = harness.peer().globalToLocal (editor.localPointToGlobal (juce::Point<int>()));
    saveScreenshot (screen, "partial-repaints-screen");
    saveScreenshot (full, "partial-repaints-full");

    int differing = 0;
    juce::Rectangle<int> where;
    // Starts out black, so the saved picture shows each differing pixel as a red dot in its place.
    juce::Image marks (juce::Image::RGB, full.getWidth(), full.getHeight(), true);
    for (int y = 0; y < full.getHeight(); ++y)
        for (int x = 0; x < full.getWidth(); ++x)
            if (channelDistance (screen.getPixelAt (x + origin.x, y + origin.y), full.getPixelAt (x, y)) > resamplingTolerance)
            {
                where = differing++ == 0 ? juce::Rectangle<int> (x, y, 1, 1) : where.getUnion ({ x, y, 1, 1 });
                marks.setPixelAt (x, y, juce::Colours::red);
            }
    if (differing > 0)
        saveScreenshot (marks, "partial-repaints-differences");

    EXPECT_EQ (differing, 0) << "differing pixels within " << where.toString();
}
