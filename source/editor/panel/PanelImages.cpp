/*
 * Supplies the panel's artwork by reference. The painted plate, the knob pieces and the texture
 * tiles are built on first use in function-local statics, the latter two by cutting copies out of
 * decoded sheets. A sheet that did not decode yields invalid pieces, not an error.
 */
#include "PanelImages.h"

#include "EmbeddedImages.h"

#include <array>

namespace
{
    /** A piece of an image as an image of its own (a copy, not shared pixels). */
    juce::Image cutOut (const juce::Image& source, juce::Rectangle<int> area, juce::Image::PixelFormat format)
    {
        if (! source.isValid())
            return {};

        juce::Image piece (format, area.getWidth(), area.getHeight(), true);
        juce::Graphics g (piece);
        // Source and target areas have the same size, so the pixels are copied without scaling.
        g.drawImage (source, 0, 0, area.getWidth(), area.getHeight(),
                     area.getX(), area.getY(), area.getWidth(), area.getHeight());
        return piece;
    }
}

const juce::Image& rawPanelImage()
{
    return embeddedImage ("ApprovedPanel_png");
}

const juce::Image& panelBackground()
{
    static const juce::Image image = renderPanelBackground (rawPanelImage());
    return image;
}

const juce::Image& knobSprite (int index)
{
    static const std::array<juce::Image, 3> sprites = []
    {
        const auto& sheet = embeddedImage ("Knobs_png");
        return std::array<juce::Image, 3> {
            cutOut (sheet, { 78, 64, 730, 732 }, juce::Image::ARGB),     // knurled ring
            cutOut (sheet, { 211, 189, 461, 455 }, juce::Image::ARGB),   // cut, not drawn
            cutOut (sheet, { 1102, 188, 471, 471 }, juce::Image::ARGB),  // brushed cap
        };
    }();

    // Gives an out-of-range index something to refer to, as the function returns a reference.
    static const juce::Image none;

    jassert (index >= 0 && index < (int) sprites.size());
    return index >= 0 && index < (int) sprites.size() ? sprites[(size_t) index] : none;
}

const juce::Image& textureTile (int index)
{
    static const std::array<juce::Image, 4> tiles = []
    {
        const auto& sheet = embeddedImage ("PanelTexture_png");
        std::array<juce::Image, 4> quarters;

        if (sheet.isValid())
        {
            const int w = sheet.getWidth() / 2, h = sheet.getHeight() / 2;

            // Bit 0 of i picks the column and bit 1 the row, so tile 2 is the lower left quarter.
            for (int i = 0; i < 4; ++i)
                quarters[(size_t) i] = cutOut (sheet, { (i & 1) * w, (i >> 1) * h, w, h }, juce::Image::RGB);
        }

        return quarters;
    }();

    // Out-of-range indices take the nearest tile: -1 gives 0 and 7 gives 3.
    return tiles[(size_t) juce::jlimit (0, 3, index)];
}
