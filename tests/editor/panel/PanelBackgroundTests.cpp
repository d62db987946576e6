// The painted plate: in-painting, wells, the lever track, rust input rings, the
// broken-image rule, and that the shared images are made once and leave the raw
// plate as printed. Fixture plates stand in for the art where a test needs a
// known surface.
#include "../look/LookTestSupport.h"

#include "editor/layout/PanelLayout.h"
#include "editor/look/Palette.h"
#include "editor/panel/PanelImages.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
using namespace PanelLayout;
using LookTest::colourDistance;

/** A plain, unsaturated plate of the panel's size. */
juce::Image plainPlate (juce::Colour colour = juce::Colour (0xffb4ad9c))
{
    // The last argument leaves the new pixels uncleared, so the fill that follows is what gives
    // them a defined value.
    juce::Image plate (juce::Image::RGB, panelWidth, panelHeight, false);
    plate.clear (plate.getBounds(), colour);
    return plate;
}

// Compares every pixel exactly, with no tolerance. The bounds are checked first because the loops
// take their range from the first image alone.
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

/** The algorithm exactly as stated, for checking the optimised one to the last level. */
void referenceInpaint (juce::Image& image, juce::Rectangle<int> area)
{
    // The rectangle must lie at least one pixel inside the image on each side, because the ring of
    // pixels around it is read as the fixed border.
    const int w = area.getWidth(), h = area.getHeight();
    // Two extra rows and columns hold that border ring, so grid cell (i, j) stands for image pixel
    // (x - 1 + j, y - 1 + i) and the interior runs from 1 to h and 1 to w.
    std::vector<std::vector<std::array<float, 3>>> grid ((size_t) h + 2, std::vector<std::array<float, 3>> ((size_t) w + 2));

    for (int i = 0; i <= h + 1; ++i)
        for (int j = 0; j <= w + 1; ++j)
        {
            const auto c = image.getPixelAt (area.getX() - 1 + j, area.getY() - 1 + i);
            grid[(size_t) i][(size_t) j] = { c.getRed() / 255.0f, c.getGreen() / 255.0f, c.getBlue() / 255.0f };
        }

    // The starting guess is a straight ramp down each column from the border pixel above to the
    // one below. With h = 3, top 0.2 and bottom 0.6, the rows start at 0.3, 0.4 and 0.5. The left
    // and right borders come in only through the rounds of averaging.
    for (int i = 1; i <= h; ++i)
        for (int j = 1; j <= w; ++j)
            for (size_t c = 0; c < 3; ++c)
            {
                const float top = grid[0][(size_t) j][c], bottom = grid[(size_t) h + 1][(size_t) j][c];
                grid[(size_t) i][(size_t) j][c] = top + (bottom - top) * (float) i / (float) (h + 1);
            }

    // The copy matters for the border: the rounds write interior cells only, so both grids need
    // the ring in place before they start swapping roles.
    auto other = grid;

    for (int round = 0; round < 600; ++round)
    {
        // Each round reads only the values of the round before. Averaging in place would mix old
        // and new neighbours and end on slightly different levels, which the exact comparison
        // would notice.
        for (int i = 1; i <= h; ++i)
            for (int j = 1; j <= w; ++j)
                for (size_t c = 0; c < 3; ++c)
                    other[(size_t) i][(size_t) j][c] = (grid[(size_t) i][(size_t) j - 1][c] + grid[(size_t) i][(size_t) j + 1][c]
                                                        + grid[(size_t) i - 1][(size_t) j][c] + grid[(size_t) i + 1][(size_t) j][c]) * 0.25f;
        // After the swap grid holds the newest round, so it is also the one to read once the loop
        // ends.
        std::swap (grid, other);
    }

    // Clamps before scaling, so a float a hair outside 0 to 1 cannot wrap round when narrowed to a
    // byte; 0.5 becomes 128.
    const auto level = [] (float v) { return (juce::uint8) (v <= 0.0f ? 0 : v >= 1.0f ? 255 : juce::roundToInt (v * 255.0f)); };

    for (int i = 1; i <= h; ++i)
        for (int j = 1; j <= w; ++j)
        {
            const auto& cell = grid[(size_t) i][(size_t) j];
            image.setPixelAt (area.getX() + j - 1, area.getY() + i - 1, juce::Colour (level (cell[0]), level (cell[1]), level (cell[2])));
        }
}

/** A surface tilted in every channel: red rises to the right, blue falls downwards. */
juce::Colour plane (int x, int y)
{
    // In the 24 by 16 test image the channels stay within a byte: red peaks at 40 + 69 + 30 = 139,
    // green at 123, and blue falls no lower than 190. On such a plane each pixel equals the mean
    // of its four neighbours, so averaging leaves it where it is.
    return juce::Colour ((juce::uint8) (40 + 3 * x + 2 * y), (juce::uint8) (100 + x), (juce::uint8) (220 - 2 * y));
}

// The point the ring tests measure from: the middle of the jack's box across, and a fixed drop
// below its top edge.
juce::Point<int> jackAnchor (int row)
{
    const auto box = layoutJacks()[(size_t) row];
    return { box.x + box.width / 2, box.y + jackAnchorDrop };
}

// Inputs and outputs are numbered separately, so both the direction and the number are needed to
// find a row. The result goes straight into jackAnchor as an index, so ask only for jacks that are
// in the table; -1 means no match.
int jackRowOf (bool output, int number)
{
    for (int row = 0; row < numJacks; ++row)
        if (jackTable[row].isOutput == output && jackTable[row].number == number)
            return row;

    return -1;
}

// Centres on the part of the slot below its caption. A slot at y 100, 80 high, with a 20 px
// caption would give 100 + 30 + 20 = 150.
juce::Point<int> wellCentre (const Box& slot)
{
    return { slot.x + slot.width / 2, slot.y + (slot.height - slotCaptionHeight) / 2 + slotCaptionHeight };
}
} // namespace

//==============================================================================
TEST (Inpainting, FrameTakenFromAPlaneFillsWithThatPlane)
{
    juce::Image image (juce::Image::RGB, 24, 16, false);

    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            image.setPixelAt (x, y, plane (x, y));

    const juce::Rectangle<int> area (5, 4, 13, 8);
    // Magenta is far from the plane in colour, so any pixel left unfilled or any fill that reads
    // from inside the rectangle shows up at once.
    image.clear (area, juce::Colours::magenta);
    inpaintRect (image, area);

    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x)
            if (area.contains (x, y))
                EXPECT_LE (colourDistance (image.getPixelAt (x, y), plane (x, y)), 1) << x << ", " << y;
            else
                EXPECT_EQ (image.getPixelAt (x, y), plane (x, y)) << "outside the rectangle nothing moves: " << x << ", " << y;
}

TEST (Inpainting, MarkOnAPlainSurfaceVanishes)
{
    const juce::Colour surface (0xff6f7a5e);
    juce::Image image (juce::Image::ARGB, 30, 20, false);
    image.clear (image.getBounds(), surface);
    // The mark covers x 9 to 14 and y 7 to 9, wholly inside the rectangle filled next, so the
    // border ring holds nothing but the surface colour.
    image.clear ({ 9, 7, 6, 3 }, juce::Colours::black);

    inpaintRect (image, { 8, 6, 10, 6 });

    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            EXPECT_LE (colourDistance (image.getPixelAt (x, y), surface), 1) << x << ", " << y;
}

TEST (Inpainting, MatchesTheStatedAlgorithmToTheLastLevel)
{
    juce::Image fast (juce::Image::RGB, 60, 30, false);
    // A fixed seed gives the same noise on every run. Noise is the hard case, since neighbouring
    // border pixels differ widely and small rounding differences can reach the final level.
    std::mt19937 random (7);

    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            fast.setPixelAt (x, y, juce::Colour ((juce::uint8) random(), (juce::uint8) random(), (juce::uint8) random()));

    // Copied after the noise is drawn, so both versions start from identical pixels.
    auto reference = fast.createCopy();

    // A large area, a single pixel, and a strip from x 1 to 58 in a 60 px wide image, whose border
    // ring uses the outermost columns 0 and 59. The fills add up in both images and are compared
    // once at the end.
    for (auto area : { juce::Rectangle<int> (3, 2, 41, 17), { 50, 20, 1, 1 }, { 1, 25, 58, 3 } })
    {
        inpaintRect (fast, area);
        referenceInpaint (reference, area);
    }

    EXPECT_TRUE (samePixels (fast, reference));
}

//==============================================================================
TEST (PanelBackground, BrokenOrMissingPlateGivesThePlainPanelColour)
{
    const char garbage[] = "not a png at all";
    const auto undecodable = juce::ImageFileFormat::loadFrom (garbage, sizeof (garbage));

    // A default image and the result of a failed decode must both take the same fallback path.
    for (const auto& raw : { juce::Image(), undecodable })
    {
        const auto background = renderPanelBackground (raw);
        ASSERT_EQ (background.getBounds(), juce::Rectangle<int> (0, 0, panelWidth, panelHeight));

        // Sampling on a coarse grid keeps the check quick; the fallback is one flat colour, so
        // scattered points are enough.
        for (int y = 0; y < panelHeight; y += 37)
            for (int x = 0; x < panelWidth; x += 29)
                ASSERT_EQ (background.getPixelAt (x, y), juce::Colour (editorFillColour)) << x << ", " << y;
    }
}

TEST (PanelBackground, RenderLeavesTheRawPlateAsPrinted)
{
    auto raw = plainPlate();
    // Marks the strip that the lever cover is taken from, so the render has a distinct patch to
    // read while the raw plate must stay as it was.
    raw.clear ({ 686, 846, 22, 19 }, juce::Colour (0xff3c5d9a));
    // A juce::Image is a handle to shared pixels, so a plain assignment would change along with
    // raw and prove nothing. createCopy gives separate pixels.
    const auto before = raw.createCopy();

    const auto background = renderPanelBackground (raw);

    EXPECT_TRUE (samePixels (raw, before));
    EXPECT_NE (background.getPixelData(), raw.getPixelData());
}

TEST (PanelBackground, DarkWellUnderEveryKnobAndSelectorButRandomMode)
{
    const auto plate = plainPlate();
    const auto background = renderPanelBackground (plate);

    for (int row = 0; row < numParameterRows; ++row)
    {
        const auto c = wellCentre (knobSlotTable[row]);
        const auto pixel = background.getPixelAt (c.x, c.y);

        // This knob's centre is checked against the halfway mix of two colours, about (75, 79,
        // 70), with a tolerance of 6, while the other knobs must match the dark well exactly.
        if (row == Row::instability)
            EXPECT_LE (colourDistance (pixel, juce::Colour (0xff727468).interpolatedWith (juce::Colour (0xff252a24), 0.5f)), 6);
        else
            EXPECT_EQ (pixel, juce::Colour (0xff10120d)) << parameterTable[row].id;
    }

    for (auto& selector : selectorSlotTable)
    {
        const auto c = wellCentre (selector.box);
        // random_mode gets no well, so the plate's own colour must still be at its centre.
        const bool none = juce::String (selector.id) == "random_mode";
        EXPECT_EQ (background.getPixelAt (c.x, c.y), none ? plate.getPixelAt (c.x, c.y) : juce::Colour (0xff10120d)) << selector.id;
    }

    // Radius 25, 28 for the FILE selector: a disc of diameter 2 l + 2 about the centre.
    const auto division = wellCentre (slotForId ("division")[0]);
    // The usual disc is 2 * 25 + 2 = 52 px across and reaches 26 px from the centre, so 24 is
    // inside it and 28 outside. The FILE disc is 58 px across and reaches 29, so a dark pixel at
    // 27 proves the larger radius was used.
    const auto file = wellCentre (slotForId ("archive_clip")[0]);
    EXPECT_EQ (background.getPixelAt (division.x + 24, division.y), juce::Colour (0xff10120d));
    EXPECT_EQ (background.getPixelAt (division.x + 28, division.y), plate.getPixelAt (0, 0));
    EXPECT_EQ (background.getPixelAt (file.x + 27, file.y), juce::Colour (0xff10120d));
}

TEST (PanelBackground, LeverIsCoveredWithThePlainTrack)
{
    auto raw = plainPlate();

    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 22; ++x)
        {
            // Every source pixel gets its own colour (the largest values, 210 and 216, still fit a
            // byte), so a copy that is shifted, flipped or smeared fails. The target 30 px to the
            // left starts red, so leftovers show too.
            raw.setPixelAt (686 + x, 846 + y, juce::Colour ((juce::uint8) (10 * x), (juce::uint8) (12 * y), 90));
            raw.setPixelAt (656 + x, 846 + y, juce::Colours::red);
        }

    const auto background = renderPanelBackground (raw);

    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 22; ++x)
            ASSERT_EQ (background.getPixelAt (656 + x, 846 + y), raw.getPixelAt (686 + x, 846 + y)) << x << ", " << y;
}

TEST (PanelBackground, InputRingsTurnRustByHueSaturationAndKind)
{
    // The enumerators double as indices into the rows array below, so the two must keep the same
    // order.
    enum Kind { continuousInput, eventInput, output };
    struct Case { float hue, saturation; Kind kind; bool recoloured; };
    // The cases sit on either side of each limit. Continuous inputs change at hues 0.44 to 0.65
    // but not at 0.42 or 0.67, and at saturation 0.32 but not 0.31. Event inputs also change in
    // the orange band, at 0.04 and 0.10 but not 0.02 or 0.18. Outputs keep their print at both
    // hues.
    const Case cases[] = {
        { 0.55f, 0.60f, continuousInput, true },   { 0.44f, 0.40f, continuousInput, true },
        { 0.65f, 0.32f, continuousInput, true },   { 0.55f, 0.31f, continuousInput, false },
        { 0.42f, 0.70f, continuousInput, false },  { 0.67f, 0.70f, continuousInput, false },
        { 0.10f, 0.60f, continuousInput, false },  { 0.10f, 0.60f, eventInput, true },
        { 0.04f, 0.50f, eventInput, true },        { 0.02f, 0.70f, eventInput, false },
        { 0.18f, 0.70f, eventInput, false },       { 0.55f, 0.60f, eventInput, true },
        { 0.10f, 0.20f, eventInput, false },       { 0.55f, 0.60f, output, false },
        { 0.10f, 0.60f, output, false },
    };

    // Jacks clear of the other paint: PITCH (continuous), EXCITE (event), TRIG out.
    const int rows[] = { jackRowOf (false, 1), jackRowOf (false, 5), jackRowOf (true, 1) };
    const float rustHue = juce::Colour (0xffa45038).getHue();

    for (auto& c : cases)
    {
        const auto anchor = jackAnchor (rows[c.kind]);
        const juce::Colour printed (c.hue, c.saturation, 0.7f, 1.0f);
        auto raw = plainPlate();

        // Distances from the anchor are 10, 17, about 16.97 and about 18.4 px, so the first three
        // fall within the 17 px circle and the last just outside it.
        for (auto offset : { juce::Point<int> (10, 0), { 0, -17 }, { -12, 12 }, { 13, 13 } })
            raw.setPixelAt (anchor.x + offset.x, anchor.y + offset.y, printed);

        const auto background = renderPanelBackground (raw);
        // Saturation and brightness are read back from the printed colour because storing it in
        // bytes has already rounded them. For 0.60 and 0.7 the rust has about 0.552 and 0.616.
        const auto expected = c.recoloured ? juce::Colour (rustHue, printed.getSaturation() * 0.92f, printed.getBrightness() * 0.88f, 1.0f)
                                           : printed;

        for (auto offset : { juce::Point<int> (10, 0), { 0, -17 }, { -12, 12 } })
            EXPECT_LE (colourDistance (background.getPixelAt (anchor.x + offset.x, anchor.y + offset.y), expected), 1)
                << "hue " << c.hue << " saturation " << c.saturation << " kind " << c.kind << " at " << offset.toString();

        EXPECT_LE (colourDistance (background.getPixelAt (anchor.x + 13, anchor.y + 13), printed), 1)
            << "outside the 17 px circle nothing changes";
    }
}

//==============================================================================
TEST (PanelImages, MadeOnceAndShared)
{
    // Equal addresses show that the same object is returned each time; the lines below compare the
    // shared pixel data, which would differ if an image were decoded or painted again.
    EXPECT_EQ (&panelBackground(), &panelBackground());
    EXPECT_EQ (panelBackground().getPixelData(), panelBackground().getPixelData());
    EXPECT_EQ (rawPanelImage().getPixelData(), rawPanelImage().getPixelData());
    EXPECT_EQ (knobSprite (0).getPixelData(), knobSprite (0).getPixelData());
    EXPECT_EQ (textureTile (1).getPixelData(), textureTile (1).getPixelData());
    EXPECT_EQ (&textureTile (-3), &textureTile (0)) << "tile indices are clamped";
    EXPECT_EQ (&textureTile (9), &textureTile (3));

    ASSERT_EQ (panelBackground().getBounds(), juce::Rectangle<int> (0, 0, panelWidth, panelHeight));

    // The checks above hold with or without the embedded art; the ones below need it to compare
    // against.
    if (! rawPanelImage().isValid())
        GTEST_SKIP() << "ApprovedPanel_png is not embedded in this build";

    int size = 0;
    const auto* data = BinaryData::getNamedResource ("ApprovedPanel_png", size);
    // Decodes the resource afresh, independently of the shared image, so any painting done on the
    // shared raw plate would show as a difference.
    const auto fresh = juce::ImageFileFormat::loadFrom (data, (size_t) size);
    EXPECT_TRUE (samePixels (rawPanelImage(), fresh)) << "the raw plate stays as printed";
    EXPECT_FALSE (samePixels (panelBackground(), fresh)) << "the painted plate is a copy of its own";
}

TEST (PanelImages, SpritesAreCutToTheirRectangles)
{
    // Only the sizes matter here: a cut sprite is an image of its own, with its origin at 0, 0.
    const juce::Rectangle<int> sizes[] = { { 0, 0, 730, 732 }, { 0, 0, 461, 455 }, { 0, 0, 471, 471 } };
    int size = 0;
    // getNamedResource returns null for a name that is not embedded. The expected bounds then
    // become empty, so the test also covers a build without the art.
    const bool present = BinaryData::getNamedResource ("Knobs_png", size) != nullptr;

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (knobSprite (i).isValid() ? knobSprite (i).getBounds() : juce::Rectangle<int>(),
                   present ? sizes[i] : juce::Rectangle<int>()) << "sprite " << i;

    const bool sheet = BinaryData::getNamedResource ("PanelTexture_png", size) != nullptr;
    EXPECT_EQ (textureTile (2).getBounds(), sheet ? juce::Rectangle<int> (0, 0, 627, 627) : juce::Rectangle<int>());
}

TEST (PanelImages, WriteTheRenderedPlateForReview)
{
    // These pictures are for looking at: nothing here compares their pixels. The clipped images
    // are views of the shared plate, not new renders.
    EXPECT_TRUE (LookTest::writeForReview (panelBackground(), "panel-background.png"));
    EXPECT_TRUE (LookTest::writeForReview (panelBackground().getClippedImage ({ 0, 0, 600, 300 }), "panel-background-maker.png"));
    EXPECT_TRUE (LookTest::writeForReview (panelBackground().getClippedImage ({ 0, 530, 600, 480 }), "panel-background-jacks.png"));
    EXPECT_TRUE (LookTest::writeForReview (panelBackground().getClippedImage ({ 0, 1080, 700, 232 }), "panel-background-performance.png"));
}
