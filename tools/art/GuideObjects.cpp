/*
 * Paints three still-life pictures (a document folder, a patch cable, a pair of tape reels) in
 * code and returns each as an ARGB image on a cleared, transparent ground. Drawing order is depth:
 * whatever is painted later lies on top, so moving a block changes what covers what. Turned items
 * are drawn either as paths rotated beforehand or under a temporary transform between saveState
 * and restoreState. Fixed seeds feed the random bars and the grain, and grain is the last step of
 * each picture, so it lies over everything drawn before it.
 */
#include "GuidePictures.h"

#include "ArtFonts.h"
#include "ArtPixels.h"
#include "ArtRandom.h"
#include "ArtShapes.h"

#include <cmath>

namespace GuidePictures
{
namespace
{
    // The Cyrillic captions are written as UTF-8 byte escapes. A juce::String built straight from
    // a char pointer expects plain ASCII, so the bytes are passed through CharPointer_UTF8 to be
    // decoded properly.
    juce::String utf8 (const char* text) { return juce::String (juce::CharPointer_UTF8 (text)); }

    // Turns the rectangle about its own centre. Text meant to sit on the result must be drawn
    // under a transform with the same angle and the same centre, or it drifts off the shape.
    juce::Path rotatedRect (juce::Rectangle<float> r, float degrees)
    {
        juce::Path p;
        p.addRectangle (r);
        p.applyTransform (juce::AffineTransform::rotation (juce::degreesToRadians (degrees), r.getCentreX(), r.getCentreY()));
        return p;
    }

    /** Grain and a few creases on whatever is drawn (transparent ground stays so). */
    void ageObject (juce::Image& image, uint32_t seed)
    {
        // Covers the full bounds of the image. Each picture passes a seed of its own (502, 503,
        // 504), so no two are given the same one.
        ArtPixels::addGrain (image, image.getBounds(), 6.0f, 8.0f, 40.0f, seed);
    }

    /** Typed lines on a sheet, as grey bars of uneven length. */
    void typedLines (juce::Graphics& g, juce::Rectangle<float> area, int lines, ArtRandom& random, juce::Colour colour)
    {
        // Height given to one line, of which the bar fills 38 percent. The dossier's 200 px over
        // 16 lines gives a step of 12.5 and bars 4.75 px tall.
        const float step = area.getHeight() / (float) lines;
        for (int i = 0; i < lines; ++i)
        {
            float x = area.getX();
            // Every fifth line (i = 4, 9, 14) stops at 30 to 60 percent of the width, like the end
            // of a paragraph, while the rest run to at least 85 percent.
            const float end = area.getX() + area.getWidth() * (i % 5 == 4 ? random.range (0.3f, 0.6f) : random.range (0.85f, 1.0f));
            while (x < end)
            {
                const float word = random.range (14.0f, 46.0f);
                g.setColour (colour.withMultipliedAlpha (random.range (0.6f, 1.0f)));
                // The last word is cut at the line's end so that no bar passes the margin. Each
                // turn moves x on by at least 14 + 5 = 19 px, so the loop always finishes.
                g.fillRect (x, area.getY() + step * (float) i, std::min (word, end - x), step * 0.38f);
                x += word + random.range (5.0f, 9.0f);
            }
        }
    }
}

// Works from back to front: sheet, folder with its label and stamp, then the clip. The folder's
// right edge at x = 550 covers the sheet's left part, which starts at 430, and that overlap makes
// the sheet seem to slide out.
juce::Image dossier()
{
    juce::Image image (juce::Image::ARGB, 900, 370, true);
    juce::Graphics g (image);
    ArtRandom random (501);

    // A typed sheet sliding out of the folder.
    const juce::Rectangle<float> sheet (430.0f, 40.0f, 330.0f, 300.0f);
    // Used twice, for the sheet's outline and for the transform its text is drawn under; one
    // constant keeps the two in step.
    const float sheetTurn = 7.0f;
    const auto sheetPath = rotatedRect (sheet, sheetTurn);
    // The path is already rotated and the context is not, so the shadow's offset is in picture
    // coordinates and falls down and to the right whatever the sheet's angle.
    ArtPixels::drawSoftShadow (g, sheetPath, { 5.0f, 8.0f }, 12.0f, juce::Colours::black.withAlpha (0.5f));
    g.setColour (juce::Colour (0xffe9e0c8));
    g.fillPath (sheetPath);
    {
        // The saved state confines the sheet's rotation to its text. Without the matching restore,
        // the folder would be turned by these 7 degrees as well.
        g.saveState();
        g.addTransform (juce::AffineTransform::rotation (juce::degreesToRadians (sheetTurn), sheet.getCentreX(), sheet.getCentreY()));
        typedLines (g, { sheet.getX() + 26.0f, sheet.getY() + 70.0f, sheet.getWidth() - 52.0f, 200.0f }, 16, random, juce::Colour (0xff4a4236));
        g.setColour (juce::Colour (0xff3b342a));
        ArtFonts::drawFitted (g, utf8 ("\xd0\x9f\xd0\xa0\xd0\x9e\xd0\xa2\xd0\x9e\xd0\x9a\xd0\x9e\xd0\x9b \xe2\x84\x96 7"),
                              { sheet.getX() + 26.0f, sheet.getY() + 24.0f, 200.0f, 18.0f }, ArtFonts::condensed (22.0f, true, 0.9f, 0.1f),
                              juce::Justification::centredLeft);
        g.restoreState();
    }

    // The folder: manila board, its tab and label, a rust stamp across it.
    const juce::Rectangle<float> folder (120.0f, 60.0f, 430.0f, 270.0f);
    const float folderTurn = -4.0f;
    const auto turn = juce::AffineTransform::rotation (juce::degreesToRadians (folderTurn), folder.getCentreX(), folder.getCentreY());
    juce::Path tab, board;
    // The tab begins 26 px above the folder and is 40 px tall, so its lower 14 px, rounded corners
    // included, run under the board.
    tab.addRoundedRectangle (folder.getX() + 20.0f, folder.getY() - 26.0f, 150.0f, 40.0f, 6.0f);
    board.addRoundedRectangle (folder, 6.0f);
    tab.applyTransform (turn);
    board.applyTransform (turn);

    // The tab comes first so that the board covers its foot. Comparing the pointer with &tab picks
    // the weaker shadow for it. Both gradients run between the folder's corners, so the shading
    // carries on from one part to the other.
    for (auto* part : { &tab, &board })
    {
        ArtPixels::drawSoftShadow (g, *part, { 6.0f, 10.0f }, 14.0f, juce::Colours::black.withAlpha (part == &tab ? 0.3f : 0.6f));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd8bd84), folder.getX(), folder.getY(),
                                                 juce::Colour (0xffa98a52), folder.getRight(), folder.getBottom(), false));
        g.fillPath (*part);
        g.setColour (juce::Colour (0x80503a1c));
        g.strokePath (*part, juce::PathStrokeType (1.5f));
    }

    g.saveState();
    // From here to the restore, coordinates are those of the unturned folder, and the label, the
    // rule and the stamp all tilt with the board.
    g.addTransform (juce::AffineTransform::rotation (juce::degreesToRadians (folderTurn), folder.getCentreX(), folder.getCentreY()));
    const juce::Rectangle<float> label (folder.getX() + 60.0f, folder.getY() + 70.0f, 240.0f, 70.0f);
    g.setColour (juce::Colour (0xffece3cb));
    g.fillRect (label);
    g.setColour (juce::Colour (0xff6b5a3c));
    g.drawRect (label, 1.2f);
    g.setColour (juce::Colour (0xff2f2a22));
    ArtFonts::drawFitted (g, utf8 ("\xd0\x94\xd0\x95\xd0\x9b\xd0\x9e \xe2\x84\x96 040"), label.withHeight (38.0f).reduced (12.0f, 8.0f),
                          ArtFonts::condensed (26.0f, true, 0.9f, 0.12f), juce::Justification::centredLeft);
    ArtFonts::drawFitted (g, "VORTALUNE / OPERATING NOTES", { label.getX() + 12.0f, label.getY() + 44.0f, label.getWidth() - 24.0f, 12.0f },
                          ArtFonts::condensed (14.0f, true, 0.9f, 0.08f), juce::Justification::centredLeft);
    g.setColour (juce::Colour (0xff6b5a3c).withAlpha (0.5f));
    g.drawLine (folder.getX() + 30.0f, folder.getBottom() - 40.0f, folder.getRight() - 30.0f, folder.getBottom() - 40.0f, 1.0f);

    // The stamp, inked unevenly.
    g.addTransform (juce::AffineTransform::rotation (juce::degreesToRadians (-11.0f), folder.getX() + 300.0f, folder.getY() + 190.0f));
    // The stamp's rotation is added to the folder's, so it ends at -4 - 11 = -15 degrees. The
    // pivot (420, 250) is all but the centre of this rectangle (420, 251); if the stamp is moved,
    // the pivot must move with it.
    const juce::Rectangle<float> stamp (folder.getX() + 200.0f, folder.getY() + 165.0f, 200.0f, 52.0f);
    // The alpha of 0xc0 lets the board and the label show through the ink.
    g.setColour (juce::Colour (0xc09a3a22));
    g.drawRoundedRectangle (stamp, 4.0f, 4.0f);
    ArtFonts::drawFitted (g, utf8 ("\xd0\x90\xd0\xa0\xd0\xa5\xd0\x98\xd0\x92"), stamp.reduced (10.0f), ArtFonts::condensed (36.0f, true, 1.0f, 0.3f),
                          juce::Justification::centred);
    // One restore drops both rotations, since the stamp's was added inside the same saved state.
    // The clip below is therefore placed in plain picture coordinates.
    g.restoreState();

    // A paper clip over the folder's top edge.
    juce::Path clip;
    // One open line traces the bent wire: down at x = 470, round the lower bend, up at 490, over
    // the upper bend and down again at 462. It must stay unclosed, because closing it would join
    // the two wire ends.
    clip.startNewSubPath (470.0f, 40.0f);
    clip.lineTo (470.0f, 118.0f);
    clip.cubicTo (470.0f, 132.0f, 490.0f, 132.0f, 490.0f, 118.0f);
    clip.lineTo (490.0f, 28.0f);
    clip.cubicTo (490.0f, 12.0f, 462.0f, 12.0f, 462.0f, 28.0f);
    clip.lineTo (462.0f, 100.0f);
    g.setColour (juce::Colour (0x70000000));
    // The same path is stroked three times: a wide shadow shifted down and right, the wire itself,
    // and a thin highlight shifted slightly up and left to make it look round.
    g.strokePath (clip, juce::PathStrokeType (3.2f), juce::AffineTransform::translation (2.0f, 3.0f));
    g.setColour (juce::Colour (0xffb6b2a4));
    g.strokePath (clip, juce::PathStrokeType (2.6f));
    g.setColour (juce::Colour (0xa0ffffff));
    g.strokePath (clip, juce::PathStrokeType (0.8f), juce::AffineTransform::translation (-0.6f, -0.6f));

    ageObject (image, 502u);
    return image;
}

// Builds one long path for the coil and hangs a curved tail on each end, then paints the tails,
// the coil and the plugs. The tails take their starting points from the coil, so reshaping it
// carries their joints along.
juce::Image cableCoil()
{
    juce::Image image (juce::Image::ARGB, 900, 370, true);
    juce::Graphics g (image);

    // Three loops laid on a table, seen from above and a little in front.
    juce::Path coil;
    // Three turns in 720 steps make 240 points a turn, or 1.5 degrees each, fine enough for
    // straight segments to look like a curve.
    const int steps = 720;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = (float) i / (float) steps * 3.0f * juce::MathConstants<float>::twoPi;
        // The radii wander slowly, rx between 161 and 189 and ry between 104 and 120, so the loops
        // don't trace one ellipse.
        const float rx = 175.0f + 14.0f * std::sin (t * 0.7f), ry = 112.0f + 8.0f * std::cos (t * 0.5f);
        // The centre drifts by 3 px per radian both right and down, about 57 px over the three
        // turns, which spreads the loops apart. The factor 0.9 flattens them for the slanting
        // view.
        const juce::Point<float> p (440.0f + 18.0f * t / 6.0f + rx * std::cos (t), 182.0f + ry * std::sin (t) * 0.9f + 3.0f * t);
        if (i == 0) coil.startNewSubPath (p); else coil.lineTo (p);
    }

    // The two ends leave the coil for their plugs.
    const auto start = coil.getPointAlongPath (0.0f), end = coil.getCurrentPosition();
    juce::Path tailIn, tailOut;
    tailIn.startNewSubPath (start);
    // The x values follow the coil but the end height is fixed: from the start at (615, 182) this
    // tail runs to (815, 320).
    tailIn.cubicTo (start.x + 40.0f, start.y + 110.0f, start.x + 130.0f, 330.0f, start.x + 200.0f, 320.0f);
    tailOut.startNewSubPath (end);
    tailOut.cubicTo (end.x - 20.0f, end.y - 150.0f, end.x + 60.0f, 40.0f, end.x + 120.0f, 60.0f);

    const juce::Colour base (0xff237f98);
    // Builds the cable from five strokes of falling width: shadow, dark outline, shaded body, lit
    // body and highlight. The last two shift up and left, away from the shadow. The order matters,
    // as each narrower stroke must lie on the wider one.
    auto stroke = [&] (const juce::Path& p)
    {
        auto with = [&] (float w) { return juce::PathStrokeType (w, juce::PathStrokeType::curved, juce::PathStrokeType::rounded); };
        g.setColour (juce::Colours::black.withAlpha (0.35f));
        g.strokePath (p, with (16.0f), juce::AffineTransform::translation (4.0f, 7.0f));
        g.setColour (juce::Colour (0xff101a19));
        g.strokePath (p, with (14.0f));
        g.setColour (base.darker (0.3f));
        g.strokePath (p, with (11.0f));
        g.setColour (base);
        g.strokePath (p, with (7.0f), juce::AffineTransform::translation (-0.8f, -1.2f));
        g.setColour (base.brighter (0.6f).withAlpha (0.55f));
        g.strokePath (p, with (2.2f), juce::AffineTransform::translation (-2.0f, -3.0f));
    };

    // Each call paints its full stack, so the coil passes over the first tail and the second tail
    // passes over the coil.
    stroke (tailIn);
    stroke (coil);
    stroke (tailOut);

    // Plugs: brass sleeve, black boot, grip rings.
    auto plug = [&] (juce::Point<float> at, float angle)
    {
        g.saveState();
        // Rotation comes before translation, so the plug turns about the cable's end and not about
        // the picture's corner.
        g.addTransform (juce::AffineTransform::rotation (angle).translated (at));
        juce::Path boot;
        boot.addRoundedRectangle (-9.0f, 0.0f, 18.0f, 44.0f, 4.0f);
        ArtPixels::drawSoftShadow (g, boot, { 3.0f, 5.0f }, 6.0f, juce::Colours::black.withAlpha (0.5f));
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff4a4d44), -9.0f, 0.0f, juce::Colour (0xff0e100d), 9.0f, 0.0f, false));
        g.fillPath (boot);
        // Five rings, at y = 10, 16, 22, 28 and 34.
        for (float y = 10.0f; y < 40.0f; y += 6.0f)
        {
            g.setColour (juce::Colour (0x50000000));
            g.drawLine (-8.0f, y, 8.0f, y, 1.2f);
        }
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe9cf8a), -5.0f, 0.0f, juce::Colour (0xff6a5020), 5.0f, 0.0f, false));
        g.fillRoundedRectangle (-5.0f, -22.0f, 10.0f, 24.0f, 2.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffd8d6cc), -2.4f, 0.0f, juce::Colour (0xff55554d), 2.4f, 0.0f, false));
        g.fillRoundedRectangle (-2.4f, -48.0f, 4.8f, 28.0f, 2.4f);
        g.setColour (juce::Colour (0xff20201c));
        g.drawLine (-2.4f, -36.0f, 2.4f, -36.0f, 1.2f);
        g.restoreState();
    };

    // A quarter turn points the tip to the right. The factors 1.05 and 1.15 add 4.5 and 13.5
    // degrees, which dips the tips slightly, and the boots cover the cut ends of the tails.
    plug (tailIn.getCurrentPosition(), juce::MathConstants<float>::halfPi * 1.05f);
    plug (tailOut.getCurrentPosition(), juce::MathConstants<float>::halfPi * 1.15f);

    ageObject (image, 503u);
    return image;
}

// Paints both reels first, then the tape that joins them, its guides and head block, and finally
// the card across the top.
juce::Image tapeArchive()
{
    juce::Image image (juce::Image::ARGB, 1600, 960, true);
    juce::Graphics g (image);

    // Draws one reel about c, from the pack up to the hub. The pack argument is the radius of the
    // wound tape and should stay above the hub's 62 and below the flange's 255; turn rotates the
    // windows and the hub's slots together.
    auto reel = [&] (juce::Point<float> c, float pack, const juce::String& label, float turn)
    {
        const float flange = 255.0f;
        ArtPixels::drawSoftShadow (g, [&] { juce::Path p; p.addEllipse (c.x - flange, c.y - flange, 2 * flange, 2 * flange); return p; }(),
                                   { 10.0f, 16.0f }, 22.0f, juce::Colours::black.withAlpha (0.55f));

        // Tape pack, with the sheen of wound oxide.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff6e4428), c.x - pack, c.y - pack, juce::Colour (0xff2a170c), c.x + pack, c.y + pack, false));
        g.fillEllipse (c.x - pack, c.y - pack, 2 * pack, 2 * pack);
        // The rings start at 70, just outside the hub, and stop short of the pack's edge: 18 rings
        // for a pack of 225, 6 for one of 120.
        for (float r = 70.0f; r < pack; r += 9.0f)
        {
            g.setColour (juce::Colour (0x1affd9b0));
            g.drawEllipse (c.x - r, c.y - r, 2 * r, 2 * r, 0.8f);
        }

        // The metal flange with its three windows onto the pack.
        juce::Path plate;
        plate.addEllipse (c.x - flange, c.y - flange, 2 * flange, 2 * flange);
        for (int i = 0; i < 3; ++i)
        {
            const float a0 = turn + (float) i * juce::MathConstants<float>::twoPi / 3.0f;
            juce::Path window;
            // Each window spans 1.57 radians, about 90 degrees, out of the 120 available, which
            // leaves spokes of some 30 degrees. It reaches from radius 225 in to 0.36 x 225 = 81.
            // A pack of 120 thus fills just the inner part of the window.
            window.addPieSegment (c.x - 225.0f, c.y - 225.0f, 450.0f, 450.0f, a0 + 0.18f, a0 + 1.75f, 0.36f);
            plate.addPath (window);
        }
        // With even-odd filling, the windows lying inside the disc become holes. Under the
        // non-zero rule they could be filled in and hide the pack.
        plate.setUsingNonZeroWinding (false);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xe0c9c7bb), c.x - flange, c.y - flange, juce::Colour (0xe04a4a42), c.x + flange, c.y + flange, false));
        g.fillPath (plate);
        g.setColour (juce::Colour (0xff26261f));
        g.strokePath (plate, juce::PathStrokeType (2.0f));
        for (float r : { 240.0f, 160.0f })
        {
            g.setColour (juce::Colour (0x40ffffff));
            g.drawEllipse (c.x - r, c.y - r, 2 * r, 2 * r, 1.2f);
        }

        // Hub and its label.
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff9d9a8c), c.x - 60.0f, c.y - 60.0f, juce::Colour (0xff2e2d27), c.x + 60.0f, c.y + 60.0f, false));
        g.fillEllipse (c.x - 62.0f, c.y - 62.0f, 124.0f, 124.0f);
        g.setColour (juce::Colour (0xffe3d7b6));
        g.fillEllipse (c.x - 46.0f, c.y - 46.0f, 92.0f, 92.0f);
        g.setColour (juce::Colour (0xff2f2a22));
        ArtFonts::drawFitted (g, label, { c.x - 40.0f, c.y - 30.0f, 80.0f, 14.0f }, ArtFonts::condensed (18.0f, true, 0.9f, 0.1f), juce::Justification::centred);
        g.setColour (juce::Colour (0xff141410));
        // The spindle hole sits 12 px below the reel's centre to leave room for the label's text
        // above it. The three slots that follow are placed 15 px from the hole's centre, not the
        // reel's, hence the same 12 in their y.
        g.fillEllipse (c.x - 13.0f, c.y - 1.0f, 26.0f, 26.0f);
        for (int i = 0; i < 3; ++i)
        {
            const float a = turn + (float) i * juce::MathConstants<float>::twoPi / 3.0f;
            g.fillRect (juce::Rectangle<float> (c.x - 3.0f + 15.0f * std::cos (a), c.y + 12.0f - 3.0f + 15.0f * std::sin (a), 6.0f, 6.0f));
        }
    };

    const juce::Point<float> left (470.0f, 470.0f), right (1130.0f, 470.0f);
    // A full reel and a nearly empty one; their different turns keep the spokes from lining up.
    reel (left, 225.0f, utf8 ("\xd0\x90\xd0\xa0\xd0\xa5\xd0\x98\xd0\x92 01"), 0.3f);
    reel (right, 120.0f, utf8 ("\xd0\x90\xd0\xa0\xd0\xa5\xd0\x98\xd0\x92 02"), 1.1f);

    // Tape between the packs, over two guides and past the head block.
    juce::Path tape;
    // The tape's ends must touch the packs. The offset (-40, 222) is about 225.6 px long, matching
    // the left pack's 225, and (30, 117) on the right is about 120.8 for 120. Changing a pack's
    // radius means changing these as well.
    tape.startNewSubPath (left.x - 40.0f, left.y + 222.0f);
    tape.lineTo (660.0f, 790.0f);
    tape.lineTo (940.0f, 790.0f);
    tape.lineTo (right.x + 30.0f, right.y + 117.0f);
    g.setColour (juce::Colour (0xff3a2212));
    g.strokePath (tape, juce::PathStrokeType (5.0f));
    // The guides are centred on the tape's two corners at y = 790 and painted after it, which
    // hides the sharp bends.
    for (float x : { 660.0f, 940.0f })
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe0ddd0), x - 12.0f, 778.0f, juce::Colour (0xff4a4a42), x + 12.0f, 802.0f, false));
        g.fillEllipse (x - 14.0f, 776.0f, 28.0f, 28.0f);
    }
    // Centred at x = 800, midway between the guides, with its top edge just under the tape's
    // centre line so that the tape appears to run along it.
    const juce::Rectangle<float> head (740.0f, 792.0f, 120.0f, 56.0f);
    ArtPixels::drawSoftShadow (g, ArtShapes::roundedRect (head, 6.0f), { 4.0f, 7.0f }, 8.0f, juce::Colours::black.withAlpha (0.5f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff55594e), head.getX(), head.getY(), juce::Colour (0xff1a1c17), head.getRight(), head.getBottom(), false));
    g.fillRoundedRectangle (head, 6.0f);
    g.setColour (ArtShapes::Colours::print);
    ArtFonts::drawFitted (g, "PLAY / REC", head.reduced (10.0f, 18.0f), ArtFonts::condensed (16.0f, true, 0.9f, 0.1f), juce::Justification::centred);

    // The box label, as typed on the archive's card.
    const juce::Rectangle<float> card (560.0f, 150.0f, 480.0f, 64.0f);
    g.saveState();
    // The shadow, the card and both captions share this turn about the card's centre, so the lines
    // of text stay parallel to its edges.
    g.addTransform (juce::AffineTransform::rotation (juce::degreesToRadians (-2.0f), card.getCentreX(), card.getCentreY()));
    ArtPixels::drawSoftShadow (g, ArtShapes::roundedRect (card, 2.0f), { 4.0f, 6.0f }, 8.0f, juce::Colours::black.withAlpha (0.45f));
    g.setColour (juce::Colour (0xffe9e0c8));
    g.fillRect (card);
    g.setColour (juce::Colour (0xff2f2a22));
    ArtFonts::drawFitted (g, "ARCHIVE MEMORY  01 - 03", card.reduced (18.0f, 12.0f).withHeight (18.0f), ArtFonts::condensed (22.0f, true, 0.9f, 0.1f),
                          juce::Justification::centredLeft);
    ArtFonts::drawFitted (g, "PRIPYAT  /  TELEPHONE  /  WOODPECKER", { card.getX() + 18.0f, card.getY() + 40.0f, card.getWidth() - 36.0f, 12.0f },
                          ArtFonts::condensed (15.0f, true, 0.9f, 0.08f), juce::Justification::centredLeft);
    g.restoreState();

    ageObject (image, 504u);
    return image;
}
}
