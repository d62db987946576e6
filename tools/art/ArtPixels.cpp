/*
 * Works on images pixel by pixel: blurs, shadows, grain, light, worn print and conversion to RGB.
 * Effects that edit an ARGB image go through forEachPixel, which hands out premultiplied pixels,
 * so each of them must keep the colour channels no higher than alpha. Shadows take another path: a
 * shape is filled into a single-channel mask, the mask is blurred as a plane of floats, and the
 * result is drawn as a stencil in the shadow's colour.
 */
#include "ArtPixels.h"

#include "ArtRandom.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ArtPixels
{
void forEachPixel (juce::Image& image, juce::Rectangle<int> area,
                   const std::function<void (int, int, juce::PixelARGB&)>& f)
{
    // Clipping first keeps the raw line access below inside the image. An area wholly outside it
    // does nothing.
    area = area.getIntersection (image.getBounds());

    if (area.isEmpty())
        return;

    jassert (image.getFormat() == juce::Image::ARGB);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        // The bitmap data covers the whole image, so line is indexed with image coordinates and
        // not relative to area. The cast relies on the ARGB format asserted above.
        auto* line = reinterpret_cast<juce::PixelARGB*> (data.getLinePointer (y));

        for (int x = area.getX(); x < area.getRight(); ++x)
            f (x, y, line[x]);
    }
}

namespace
{
    /** One box pass along rows (horizontal) or columns over a float plane. */
    void boxPass (std::vector<float>& plane, int w, int h, int radius, bool horizontal)
    {
        const int length = horizontal ? w : h, lines = horizontal ? h : w;
        // Each row or column is copied out, so one loop serves both directions and the running sum
        // still reads unblurred samples after results have been stored.
        std::vector<float> line ((size_t) length), out ((size_t) length);
        const float scale = 1.0f / (float) (2 * radius + 1);

        for (int l = 0; l < lines; ++l)
        {
            for (int i = 0; i < length; ++i)
                line[(size_t) i] = horizontal ? plane[(size_t) (l * w + i)] : plane[(size_t) (i * w + l)];

            float sum = 0.0f;

            // Fills the window as it would stand one step before the first sample; indices past an
            // end repeat the end sample. With radius 1 this adds line[0] three times, and the
            // first step below turns it into line[0] + line[0] + line[1].
            for (int i = -radius - 1; i < radius; ++i)
                sum += line[(size_t) std::clamp (i, 0, length - 1)];

            for (int i = 0; i < length; ++i)
            {
                // One sample enters and one leaves at each step, so the cost does not grow with
                // the radius.
                sum += line[(size_t) std::clamp (i + radius, 0, length - 1)];
                sum -= line[(size_t) std::clamp (i - radius - 1, 0, length - 1)];
                out[(size_t) i] = sum * scale;
            }

            for (int i = 0; i < length; ++i)
            {
                if (horizontal)
                    plane[(size_t) (l * w + i)] = out[(size_t) i];
                else
                    plane[(size_t) (i * w + l)] = out[(size_t) i];
            }
        }
    }

    void blurPlane (std::vector<float>& plane, int w, int h, int radius)
    {
        if (radius <= 0)
            return;

        // Three box passes in each direction come close to a Gaussian. Together they spread a
        // pixel by up to 3 * radius, which the shadows allow for in their margin.
        for (int pass = 0; pass < 3; ++pass)
        {
            boxPass (plane, w, h, radius, true);
            boxPass (plane, w, h, radius, false);
        }
    }
}

void blurSingleChannel (juce::Image& mask, int radius)
{
    jassert (mask.getFormat() == juce::Image::SingleChannel);
    const int w = mask.getWidth(), h = mask.getHeight();
    // Floats carry the values through all the passes, so rounding to 8 bits happens just once, at
    // the end.
    std::vector<float> plane ((size_t) (w * h));

    {
        // The inner scope releases the read access before the mask is opened for writing.
        juce::Image::BitmapData data (mask, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                plane[(size_t) (y * w + x)] = *data.getPixelPointer (x, y);
    }

    blurPlane (plane, w, h, radius);

    juce::Image::BitmapData data (mask, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            *data.getPixelPointer (x, y) = (juce::uint8) std::clamp ((int) std::lround (plane[(size_t) (y * w + x)]), 0, 255);
}

void blurARGB (juce::Image& image, int radius)
{
    jassert (image.getFormat() == juce::Image::ARGB);
    const int w = image.getWidth(), h = image.getHeight();
    std::vector<float> planes[4];

    for (auto& p : planes)
        p.resize ((size_t) (w * h));

    forEachPixel (image, image.getBounds(), [&] (int x, int y, juce::PixelARGB& p)
    {
        const auto i = (size_t) (y * w + x);
        // The channels are blurred premultiplied, so transparent pixels add no colour of their own
        // and edges get no fringe.
        planes[0][i] = p.getAlpha();
        planes[1][i] = p.getRed();
        planes[2][i] = p.getGreen();
        planes[3][i] = p.getBlue();
    });

    for (auto& p : planes)
        blurPlane (p, w, h, radius);

    forEachPixel (image, image.getBounds(), [&] (int x, int y, juce::PixelARGB& p)
    {
        const auto i = (size_t) (y * w + x);
        auto c = [&] (int k) { return (juce::uint8) std::clamp ((int) std::lround (planes[k][i]), 0, 255); };
        const auto a = c (0);
        // Each channel is rounded separately, so a colour could end up one above alpha, which is
        // not a valid premultiplied pixel.
        p.setARGB (a, std::min (c (1), a), std::min (c (2), a), std::min (c (3), a));
    });
}

namespace
{
    // Fills shape in white on a mask with margin spare pixels on every side. placed receives the
    // mask's rectangle in the shape's own coordinates, which the caller needs to draw it back in
    // position.
    juce::Image shapeMask (const juce::Path& shape, int margin, juce::Rectangle<int>& placed)
    {
        placed = shape.getBounds().getSmallestIntegerContainer().expanded (margin);
        juce::Image mask (juce::Image::SingleChannel, placed.getWidth(), placed.getHeight(), true);
        juce::Graphics mg (mask);
        mg.setColour (juce::Colours::white);
        mg.fillPath (shape, juce::AffineTransform::translation ((float) -placed.getX(), (float) -placed.getY()));
        return mask;
    }
}

void drawSoftShadow (juce::Graphics& g, const juce::Path& shape, juce::Point<float> offset,
                     float radius, juce::Colour colour)
{
    // A radius of 10 gives r = 6 and a margin of 20. The three blur passes reach 18 pixels, so the
    // shadow fades out before the mask's edge and is not cut off. The minimum of 1 keeps a small
    // radius from switching the blur off.
    const int r = std::max (1, (int) std::lround (radius / 1.7f));
    juce::Rectangle<int> placed;
    auto mask = shapeMask (shape, 3 * r + 2, placed);
    blurSingleChannel (mask, r);

    g.saveState();
    g.setColour (colour);
    // With true, the mask's values act as alpha for the current colour. The offset is rounded to
    // whole pixels.
    g.drawImageAt (mask, placed.getX() + (int) std::lround (offset.x), placed.getY() + (int) std::lround (offset.y), true);
    g.restoreState();
}

void drawInnerShadow (juce::Graphics& g, const juce::Path& shape, juce::Point<float> offset,
                      float radius, juce::Colour colour)
{
    const int r = std::max (1, (int) std::lround (radius / 1.7f));
    juce::Rectangle<int> placed;
    auto mask = shapeMask (shape, 3 * r + 2, placed);

    // Invert: the outside of the shape casts the shadow onto its inside.
    juce::Image outside (juce::Image::SingleChannel, mask.getWidth(), mask.getHeight(), true);
    {
        juce::Image::BitmapData src (mask, juce::Image::BitmapData::readOnly);
        juce::Image::BitmapData dst (outside, juce::Image::BitmapData::writeOnly);

        for (int y = 0; y < mask.getHeight(); ++y)
            for (int x = 0; x < mask.getWidth(); ++x)
                *dst.getPixelPointer (x, y) = (juce::uint8) (255 - *src.getPixelPointer (x, y));
    }

    // The margin is solid 255 after the inversion, and the blur repeats edge samples, so the
    // shadow does not weaken towards the mask's border.
    blurSingleChannel (outside, r);

    g.saveState();
    // Without the clip the blurred outside would also paint the surroundings of the shape;
    // restoreState lifts it again.
    g.reduceClipRegion (shape);
    g.setColour (colour);
    g.drawImageAt (outside, placed.getX() + (int) std::lround (offset.x), placed.getY() + (int) std::lround (offset.y), true);
    g.restoreState();
}

void addGrain (juce::Image& image, juce::Rectangle<int> area, float fineLevels, float mottleLevels,
               float mottleSize, uint32_t seed)
{
    forEachPixel (image, area, [&] (int x, int y, juce::PixelARGB& p)
    {
        const float fine = (ArtNoise::lattice (x, y, seed) + ArtNoise::lattice (x, y, seed + 7u) - 1.0f) * fineLevels;
        const float mottle = (ArtNoise::fractal ((float) x, (float) y, mottleSize, 3, seed + 31u) - 0.5f) * 2.0f * mottleLevels;
        const float d = fine + mottle;
        const float a = p.getAlpha() / 255.0f;
        // The change is scaled by alpha because the channels are premultiplied: at alpha 128 a
        // change of 4 becomes about 2. Fully transparent pixels stay empty, since the upper limit
        // is then 0.
        auto add = [&] (juce::uint8 c) { return (juce::uint8) std::clamp ((int) std::lround (c + d * a), 0, (int) p.getAlpha()); };
        p.setARGB (p.getAlpha(), add (p.getRed()), add (p.getGreen()), add (p.getBlue()));
    });
}

void applyLight (juce::Image& image, const std::function<float (int, int)>& light)
{
    forEachPixel (image, image.getBounds(), [&] (int x, int y, juce::PixelARGB& p)
    {
        const float k = light (x, y);
        // Factors above 1 brighten, but no further than alpha: in an opaque pixel 200 * 1.5 stops
        // at 255. Alpha itself is untouched, so light never changes the outline.
        auto mul = [&] (juce::uint8 c) { return (juce::uint8) std::clamp ((int) std::lround (c * k), 0, (int) p.getAlpha()); };
        p.setARGB (p.getAlpha(), mul (p.getRed()), mul (p.getGreen()), mul (p.getBlue()));
    });
}

void wearPrint (juce::Image& layer, float strength, uint32_t seed)
{
    forEachPixel (layer, layer.getBounds(), [&] (int x, int y, juce::PixelARGB& p)
    {
        if (p.getAlpha() == 0)
            return;

        const float blotch = ArtNoise::fractal ((float) x, (float) y, 22.0f, 4, seed);
        // Blotches up to 0.52 leave the print whole, 0.62 gives a rub of 0.4, and from 0.77 on it
        // is complete.
        const float rub = std::clamp ((blotch - 0.52f) * 4.0f, 0.0f, 1.0f);
        const float speck = ArtNoise::lattice (x, y, seed + 3u) < 0.06f ? 0.55f : 0.0f;
        // With strength 0.5, a rub of 0.4 and a speck of 0.55, keep is 1 - 0.5 * 0.95 = 0.525.
        const float keep = std::clamp (1.0f - strength * (rub + speck), 0.0f, 1.0f);

        auto mul = [&] (juce::uint8 c) { return (juce::uint8) std::lround (c * keep); };
        // Alpha and colours shrink by the same factor, so worn print turns transparent instead of
        // dark. keep lies within 0 to 1, so no clamp is needed.
        p.setARGB (mul (p.getAlpha()), mul (p.getRed()), mul (p.getGreen()), mul (p.getBlue()));
    });
}

juce::Image toRGB (const juce::Image& image)
{
    // Expects an opaque image: the new one is not cleared, and drawing replaces a pixel completely
    // only where the source has full alpha.
    juce::Image rgb (juce::Image::RGB, image.getWidth(), image.getHeight(), false);
    juce::Graphics g (rgb);
    g.drawImageAt (image, 0, 0);
    return rgb;
}
}
