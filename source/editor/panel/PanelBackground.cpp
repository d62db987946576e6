/*
 * Builds the panel's background picture from the raw plate. A copy of the plate first has its
 * unwanted marks filled in from their surroundings, then gets captions, knob wells and switch
 * patches drawn on it, and last has its input rings recoloured. Several steps sample the raw plate
 * and not the copy, so earlier drawing does not leak into them. The order matters, because filling
 * reads the copy itself and would smear anything already drawn beside an area.
 */
#include "PanelImages.h"

#include "editor/layout/PanelLayout.h"
#include "editor/look/PanelFonts.h"

#include <cstring>
#include <vector>

// Replaces an area with a smooth fill grown inwards from the one-pixel frame around it, by
// averaging neighbours many times. The frame must lie inside the image; otherwise debug builds
// assert and the image is left as it is. Pixels outside the area are never written.
void inpaintRect (juce::Image& image, juce::Rectangle<int> area)
{
    const auto framed = area.expanded (1);

    jassert (! area.isEmpty() && image.getBounds().contains (framed));

    if (area.isEmpty() || ! image.getBounds().contains (framed))
        return;

    const int w = area.getWidth(), h = area.getHeight();
    const int stride = w + 2, rows = h + 2;
    const size_t cells = (size_t) stride * (size_t) rows;

    // One plane per channel, the frame included: cell (i, j) is pixel
    // (x - 1 + j, y - 1 + i), values 0..1.
    std::vector<float> current (3 * cells), next;

    {
        // The block ends this read access before the write access to the same image is opened
        // further down.
        const juce::Image::BitmapData pixels (image, framed.getX(), framed.getY(), stride, rows,
                                              juce::Image::BitmapData::readOnly);

        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < stride; ++j)
            {
                const auto colour = pixels.getPixelColour (j, i);
                const auto cell = (size_t) (i * stride + j);
                current[cell] = (float) colour.getRed() / 255.0f;
                current[cells + cell] = (float) colour.getGreen() / 255.0f;
                current[2 * cells + cell] = (float) colour.getBlue() / 255.0f;
            }
    }

    // Start from a blend of the top and bottom frame rows, column by column.
    for (int c = 0; c < 3; ++c)
    {
        auto* plane = current.data() + (size_t) c * cells;

        for (int j = 1; j <= w; ++j)
        {
            // The blend weights run from 1/(h+1) to h/(h+1): with h = 3 the rows take 1/4, 2/4 and
            // 3/4 of the way from top to bottom. A start this close to the result leaves the
            // rounds less to do.
            const float top = plane[j], bottom = plane[(size_t) (h + 1) * (size_t) stride + (size_t) j];

            for (int i = 1; i <= h; ++i)
                plane[(size_t) (i * stride + j)] = top + (bottom - top) * (float) i / (float) (h + 1);
        }
    }

    // 600 Jacobi rounds of neighbour averaging; the frame cells never change.
    next = current;

    // Both buffers hold the frame by now, which the swapping relies on since only inner cells are
    // written. Each round reads one buffer and writes the other, so no cell sees a neighbour from
    // its own round.
    for (int round = 0; round < 600; ++round)
    {
        for (int c = 0; c < 3; ++c)
        {
            const float* from = current.data() + (size_t) c * cells;
            float* to = next.data() + (size_t) c * cells;

            for (int i = 1; i <= h; ++i)
            {
                const float* up = from + (size_t) ((i - 1) * stride);
                const float* row = from + (size_t) (i * stride);
                const float* down = from + (size_t) ((i + 1) * stride);
                float* out = to + (size_t) (i * stride);

                for (int j = 1; j <= w; ++j)
                    out[j] = (row[j - 1] + row[j + 1] + up[j] + down[j]) * 0.25f;
            }
        }

        // After the swap the newest values are in current, which is what the write-out below
        // reads.
        std::swap (current, next);
    }

    // Clamps before the cast, so that rounding error at either end cannot wrap round in a byte;
    // 0.5 becomes 128.
    const auto toLevel = [] (float v) -> juce::uint8
    {
        if (v <= 0.0f) return 0;
        if (v >= 1.0f) return 255;
        return (juce::uint8) juce::roundToInt (v * 255.0f);
    };

    const juce::Image::BitmapData pixels (image, area.getX(), area.getY(), w, h,
                                          juce::Image::BitmapData::writeOnly);

    for (int i = 1; i <= h; ++i)
        for (int j = 1; j <= w; ++j)
        {
            // Cells count from 1 because of the frame, while the pixel access starts at the area's
            // corner, hence the two offsets of 1. The colours are written fully opaque.
            const auto cell = (size_t) (i * stride + j);
            pixels.setPixelColour (j - 1, i - 1, juce::Colour (toLevel (current[cell]),
                                                               toLevel (current[cells + cell]),
                                                               toLevel (current[2 * cells + cell])));
        }
}

namespace
{
    using PanelLayout::Box;

    void drawWell (juce::Graphics& g, const char* id, const Box& slot)
    {
        const int cx = slot.x + slot.width / 2;
        // Centre of the slot part below the caption: a slot at y 100, 120 high with a caption of
        // 20, gives 100 + 50 + 20 = 170, midway between 120 and 220.
        const int cy = slot.y + (slot.height - PanelLayout::slotCaptionHeight) / 2 + PanelLayout::slotCaptionHeight;

        // This one control gets a larger shaded dish with its own rim, and returns before the
        // plain well is drawn.
        if (std::strcmp (id, "instability") == 0)
        {
            const juce::Rectangle<float> square ((float) (cx - 65), (float) (cy - 65), 130.0f, 130.0f);
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff727468), square.getTopLeft(),
                                                     juce::Colour (0xff252a24), square.getBottomRight(), false));
            g.fillEllipse (square);
            g.setColour (juce::Colour (0xff151a13));
            g.drawEllipse (square, 1.5f);
            return;
        }

        // The disc is one pixel larger in radius than the well, so its diameter is twice the
        // radius plus 2.
        const int l = PanelLayout::knobWellRadius (id);
        g.setColour (juce::Colour (0xff10120d));
        g.fillEllipse ((float) (cx - l - 1), (float) (cy - l - 1), (float) (2 * l + 2), (float) (2 * l + 2));
    }

    /** The maker's three-bladed mark around (79, 59). */
    void drawMakerMark (juce::Graphics& g)
    {
        // Nothing here sets a colour: the mark takes the one the caller has set on the graphics
        // context.
        constexpr float centreX = 79.0f, centreY = 59.0f;

        const auto at = [&] (float angle, float radius)
        {
            return juce::Point<float> (centreX + radius * std::cos (angle), centreY + radius * std::sin (angle));
        };

        for (int blade = 0; blade < 3; ++blade)
        {
            // Blades stand a third of a turn apart. Subtracting half pi points the first one up,
            // as y grows downwards, and 0.44 is half the 0.88 blade width, which centres each
            // blade on its direction.
            const float a = (float) blade * juce::MathConstants<float>::twoPi / 3.0f
                          - juce::MathConstants<float>::halfPi - 0.44f;
            juce::Path outline;
            outline.startNewSubPath (at (a, 13.0f));

            for (int j = 1; j <= 12; ++j)
                outline.lineTo (at (a + (float) j * 0.88f / 12.0f, 13.0f));

            // The inner arc runs back the other way, so that the outline goes round the blade
            // without crossing itself.
            for (int j = 12; j >= 0; --j)
                outline.lineTo (at (a + (float) j * 0.88f / 12.0f, 5.2f));

            outline.closeSubPath();
            g.fillPath (outline);
        }

        // Hub and ring share the mark's centre: 76.3 + 2.7 and 63 + 16 both give 79, and 56.3 +
        // 2.7 and 43 + 16 both give 59.
        g.fillEllipse (76.3f, 56.3f, 5.4f, 5.4f);
        g.drawEllipse (63.0f, 43.0f, 32.0f, 32.0f, 1.0f);
    }

    /** One line of printed caption in the bold panel face. The boxes were measured
        for a narrower face than the embedded one: a text wider than its box is set
        smaller, so that it shows whole rather than cut short by an ellipsis. */
    void drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box, float height,
                      juce::Justification justification)
    {
        auto font = panelFont (height, true);
        const float width = font.getStringWidthFloat (text);

        // Scales the height by box over text width: at height 27 a text 200 wide in a box of 184
        // is set at about 24.6. The factor 0.99 leaves a little room, since width need not scale
        // exactly with height.
        if (width > (float) box.getWidth())
            font = panelFont (height * 0.99f * (float) box.getWidth() / width, true);

        g.setFont (font);
        g.drawText (text, box, justification, true);
    }

    void drawCaptions (juce::Graphics& g)
    {
        // Set before the mark, which draws in the current colour; it holds until the darker one
        // for the loop caption.
        g.setColour (juce::Colour (0xff213b34));
        drawMakerMark (g);

        drawCaption (g, "VELK AUDIO LAB", { 103, 37, 184, 40 }, 27.0f, juce::Justification::centredLeft);

        // The bytes are escaped and wrapped as UTF-8, so the text does not depend on the encoding
        // the compiler assumes for the source.
        drawCaption (g, juce::String (juce::CharPointer_UTF8 ("\xd0\xad\xd0\x9a\xd0\xa1\xd0\x9f\xd0\x95\xd0\xa0\xd0\x98\xd0\x9c\xd0\x95"
                                                          "\xd0\x9d\xd0\xa2\xd0\x90\xd0\x9b\xd0\xac\xd0\x9d\xd0\xab\xd0\x99 "
                                                          "\xd0\xa1\xd0\x98\xd0\x9d\xd0\xa2\xd0\x95\xd0\x97\xd0\x90\xd0\xa2"
                                                          "\xd0\x9e\xd0\xa0")),   // ЭКСПЕРИМЕНТАЛЬНЫЙ СИНТЕЗАТОР
                     { 103, 76, 184, 17 }, 11.0f, juce::Justification::centredLeft);

        g.drawLine (299.0f, 39.0f, 299.0f, 91.0f, 1.5f);

        g.setFont (panelFont (36.0f, true));
        g.drawFittedText (juce::String (juce::CharPointer_UTF8 ("\xd0\x92\xd0\x9e\xd0\xa0\xd0\xa2\xd0\x90\xd0\x9b\xd0\xae\xd0\x9d")), // ВОРТАЛЮН
                          313, 35, 253, 44, juce::Justification::centredLeft, 1, 0.9f);

        drawCaption (g, "VORTALUNE v0.5.0-beta.3", { 316, 77, 250, 18 }, 16.0f, juce::Justification::centredLeft);

        g.setColour (juce::Colour (0xff211d15));
        drawCaption (g, "LOOP", { 1115, 932, 38, 20 }, 12.0f, juce::Justification::centred);
    }

    /** The plain track of the random-mode switch over its printed lever, and the
        MIDI / DRONE caption strip bridged from the rows above and below it. */
    void drawSwitchPatches (juce::Graphics& g, const juce::Image& raw)
    {
        const auto& lever = PanelLayout::randomLever;
        const auto& track = PanelLayout::randomTrack;
        // Destination comes first, then source: plain track is copied over the lever at the
        // track's own size, so nothing is scaled.
        g.drawImage (raw, lever.x, lever.y, track.width, track.height, track.x, track.y, track.width, track.height);

        const auto& strip = PanelLayout::midiDroneCaptionBlend;

        for (int x = strip.x; x < strip.right(); ++x)
        {
            // The strip's first and last rows supply the colours and stay untouched. With y 100
            // and height 10 those are rows 100 and 109, and rows 101 to 108 are filled, one column
            // at a time so that shading across the plate survives.
            const int top = strip.y, bottom = strip.bottom() - 1;
            g.setGradientFill (juce::ColourGradient (raw.getPixelAt (x, top), (float) x, (float) (top + 1),
                                                     raw.getPixelAt (x, bottom), (float) x, (float) bottom, false));
            g.fillRect (x, top + 1, 1, bottom - top - 1);
        }

        g.setColour (juce::Colour (0xff151b14));
        drawCaption (g, "MIDI / DRONE", { 532, 1187, 72, 25 }, 11.0f, juce::Justification::centred);
    }

    /** The printed marks the painted plate replaces or has no use for: the first
        three areas, a slanted stroke, then the lamp squares and the small marks. */
    void eraseMarks (juce::Image& result, const juce::Image& raw)
    {
        // Each fill takes its frame from the result, so an area that touches an earlier one
        // continues from what was filled there.
        const auto inpaint = [&result] (const Box& b) { inpaintRect (result, b.toRectangle()); };

        for (int i = 0; i < 3; ++i)
            inpaint (PanelLayout::inpaintAreas[i]);

        // The stroke is bridged row by row from the pixels four to each side.
        for (int r = 243; r <= 275; ++r)
        {
            // The stroke's centre moves 0.68 pixels right per row: row 244 gives 87 and row 275
            // gives 108.
            const int d = juce::roundToInt ((double) (r - 244) * 0.68 + 87.0);
            const auto a = raw.getPixelAt (d - 4, r), b = raw.getPixelAt (d + 4, r);

            // Five pixels around the centre are replaced. The first lies 2 of the 8 pixels between
            // the two samples and the last lies 6, so the weights run from 2/8 to 6/8.
            for (int k = 0; k <= 4; ++k)
                result.setPixelAt (d - 2 + k, r, a.interpolatedWith (b, (float) (2 + k) / 8.0f));
        }

        for (int i = 3; i < PanelLayout::numInpaintAreas; ++i)
            inpaint (PanelLayout::inpaintAreas[i]);
    }

    /** The input jacks' printed rings in one rust colour: bluish rings of every
        input and the orange rings of the event inputs, a little darker and paler. */
    void recolourInputRings (juce::Image& result)
    {
        const float rustHue = juce::Colour (0xffa45038).getHue();
        const auto bounds = PanelLayout::layoutJacks();

        for (int row = 0; row < PanelLayout::numJacks; ++row)
        {
            const auto& jack = PanelLayout::jackTable[row];

            if (jack.isOutput)
                continue;

            const bool eventInput = PanelLayout::isEventInputNumber (jack.number);
            const int cx = bounds[(size_t) row].x + bounds[(size_t) row].width / 2;
            const int cy = bounds[(size_t) row].y + PanelLayout::jackAnchorDrop;

            for (int dy = -17; dy <= 17; ++dy)
                for (int dx = -17; dx <= 17; ++dx)
                {
                    // 289 is 17 squared: only the disc around the jack is treated, not the corners
                    // of the square being scanned.
                    if (dx * dx + dy * dy > 289)
                        continue;

                    const auto pixel = result.getPixelAt (cx + dx, cy + dy);
                    float hue = 0, saturation = 0, brightness = 0;
                    pixel.getHSB (hue, saturation, brightness);

                    // Hues run from 0 to 1 round the colour circle, so these ranges are about 155
                    // to 238 degrees and 11 to 61 degrees. Orange counts only at event inputs;
                    // elsewhere it is left as printed.
                    const bool bluish = hue > 0.43f && hue < 0.66f;
                    const bool orange = eventInput && hue > 0.03f && hue < 0.17f;

                    // The saturation floor passes over greyish pixels, whose hue says little.
                    // Saturation and brightness are scaled and not replaced, so the printed
                    // shading of the ring remains: 0.5 and 0.5 become 0.46 and 0.44.
                    if (saturation >= 0.32f && (bluish || orange))
                        result.setPixelAt (cx + dx, cy + dy,
                                           juce::Colour (rustHue, saturation * 0.92f, brightness * 0.88f, 1.0f));
                }
        }
    }
}

juce::Image renderPanelBackground (const juce::Image& raw)
{
    using namespace PanelLayout;

    // A plate that is missing or did not decode leaves the panel colour and nothing else.
    if (! raw.isValid())
    {
        juce::Image plain (juce::Image::RGB, panelWidth, panelHeight, false);
        plain.clear (plain.getBounds(), juce::Colour (editorFillColour));
        return plain;
    }

    // A copy of its own: the raw plate stays as printed for the look to sample.
    auto result = raw.createCopy();

    // Erasing comes before any drawing, so captions and wells land on the cleaned plate and are
    // not filled over.
    eraseMarks (result, raw);

    {
        // The context lives only within this block, so its drawing is finished before the ring
        // pass reads and writes pixels directly.
        juce::Graphics g (result);
        drawCaptions (g);

        for (int row = 0; row < numParameterRows; ++row)
            drawWell (g, parameterTable[row].id, knobSlotTable[row]);

        // The random-mode switch gets no round well; drawSwitchPatches lays plain track there.
        for (auto& selector : selectorSlotTable)
            if (std::strcmp (selector.id, "random_mode") != 0)
                drawWell (g, selector.id, selector.box);

        drawSwitchPatches (g, raw);
    }

    recolourInputRings (result);
    return result;
}
