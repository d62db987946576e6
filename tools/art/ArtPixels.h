#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <functional>

/** Pixel-level passes of the art generator over software images: blurred alpha
    masks for soft shadows, grain, light falloff and the wear of printed layers.
    All are deterministic functions of their arguments. */
namespace ArtPixels
{
/** Calls f (x, y, pixel) for every pixel of an ARGB image inside area. The
    pixel is premultiplied; opaque images make that the plain colour. */
void forEachPixel (juce::Image& image, juce::Rectangle<int> area,
                   const std::function<void (int, int, juce::PixelARGB&)>& f);

/** Three box-blur passes of the given radius over a single-channel image
    (close to a Gaussian of deviation ~ radius). */
void blurSingleChannel (juce::Image& mask, int radius);

/** Blurs every channel of an ARGB image the same way (premultiplied). */
void blurARGB (juce::Image& image, int radius);

/** A soft shadow of a filled path: its mask is blurred by radius and filled with
    colour at offset. */
void drawSoftShadow (juce::Graphics& g, const juce::Path& shape, juce::Point<float> offset,
                     float radius, juce::Colour colour);

/** A soft glow or shadow cast inward: darkens the inside of shape near its edge
    (an inner shadow), as a recess shows under light from the top left. */
void drawInnerShadow (juce::Graphics& g, const juce::Path& shape, juce::Point<float> offset,
                      float radius, juce::Colour colour);

/** Adds luminance grain (the same amount to red, green and blue, so hue stays put)
    of the given strength in levels, inside area. Fine grain and a coarser mottle. */
void addGrain (juce::Image& image, juce::Rectangle<int> area, float fineLevels, float mottleLevels,
               float mottleSize, uint32_t seed);

/** Multiplies every pixel by light (x, y), a factor around 1. */
void applyLight (juce::Image& image, const std::function<float (int, int)>& light);

/** Rubs a printed layer (premultiplied ARGB): its alpha is lowered where the wear
    noise is high, by up to strength (0..1), and a fine speckle of lost ink. */
void wearPrint (juce::Image& layer, float strength, uint32_t seed);

/** The image as an opaque RGB image (for PNG files without an alpha channel). */
juce::Image toRGB (const juce::Image& image);
}
