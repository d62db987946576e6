// The art generator: draws every image under resources/ from the layout tables.
//
//     vortalune_art <resources-dir> [file ...]     write the images (all, or those named)
//     vortalune_art --check <resources-dir>        render in memory and compare with the
//                                                  committed files pixel for pixel; check
//                                                  what the editor relies on in the plate
//     vortalune_art --preview <file.png>           the panel with stand-ins for what the
//                                                  editor draws over it, for judging by eye
//     vortalune_art --crop <in.png> x y w h scale <out.png>
//                                                  a piece of an image, scaled, for a closer look

#include "ArtCatalogue.h"
#include "PanelArt.h"
#include "PanelContract.h"

#include <iostream>

namespace
{
    // PNG bytes in memory, shared by all four commands, so that check compares against the same
    // encoding that write puts on disk.
    juce::MemoryBlock encode (const juce::Image& image)
    {
        juce::MemoryOutputStream out;
        juce::PNGImageFormat png;
        png.writeImageToStream (image, out);
        return out.getMemoryBlock();
    }

    // Alpha is included and comes first, so opaque red reads #FFFF0000 and a difference in alpha
    // alone still shows.
    juce::String hex (juce::Colour c) { return "#" + c.toDisplayString (true); }

    // An empty list of names means the whole catalogue. The first failed write ends the run with
    // 1; images written before it stay on disk.
    int write (const juce::File& folder, const juce::StringArray& only)
    {
        folder.createDirectory();

        for (auto& art : artCatalogue())
        {
            // Tested before render() is called, so images that were not asked for cost no drawing
            // time.
            if (! only.isEmpty() && ! only.contains (art.fileName))
                continue;

            const auto data = encode (art.render());
            const auto file = folder.getChildFile (art.fileName);

            if (! file.replaceWithData (data.getData(), data.getSize()))
            {
                std::cerr << "Could not write " << file.getFullPathName() << "\n";
                return 1;
            }

            std::cout << art.fileName << ": " << data.getSize() << " bytes\n";
        }

        return 0;
    }

    /** The committed files must be exactly what the generator draws. Both sides go
        through the PNG codec, so premultiplied alpha rounds the same way. */
    int check (const juce::File& folder)
    {
        // Counts failed images and broken plate rules together. A failure does not end the loop,
        // so one run reports on the whole catalogue.
        int failures = 0;

        for (auto& art : artCatalogue())
        {
            const auto file = folder.getChildFile (art.fileName);
            const auto committed = juce::ImageFileFormat::loadFrom (file);

            if (! committed.isValid())
            {
                std::cerr << art.fileName << ": missing or unreadable at " << file.getFullPathName() << "\n";
                ++failures;
                continue;
            }

            const auto data = encode (art.render());
            const auto drawn = juce::ImageFileFormat::loadFrom (data.getData(), data.getSize());

            // Sizes must match before the pixel loop, which runs over the drawn image's bounds and
            // would miss the surplus of a larger committed file.
            if (drawn.getBounds() != committed.getBounds())
            {
                std::cerr << art.fileName << ": committed " << committed.getWidth() << " x " << committed.getHeight()
                          << ", generated " << drawn.getWidth() << " x " << drawn.getHeight() << "\n";
                ++failures;
                continue;
            }

            bool same = true;

            // Testing same in both loops stops at the first difference, in reading order, so a
            // changed image gives one message and not one for each pixel.
            for (int y = 0; y < drawn.getHeight() && same; ++y)
                for (int x = 0; x < drawn.getWidth() && same; ++x)
                {
                    const auto a = committed.getPixelAt (x, y), b = drawn.getPixelAt (x, y);

                    if (a != b)
                    {
                        std::cerr << art.fileName << ": first difference at (" << x << ", " << y << "): committed "
                                  << hex (a) << ", generated " << hex (b) << "\n";
                        same = false;
                    }
                }

            if (same)
                std::cout << art.fileName << ": identical\n";
            else
                ++failures;

            // Checked on the committed file, because that is the one held to the contract, and
            // even when its pixels differ from the drawing. Wrapping the name in a String compares
            // the text and not the pointers.
            if (juce::String (art.fileName) == "ApprovedPanel.png")
                for (auto& breach : PanelContract::breaches (committed))
                {
                    std::cerr << art.fileName << ": " << breach << "\n";
                    ++failures;
                }
        }

        return failures == 0 ? 0 : 1;
    }

    int preview (const juce::File& file)
    {
        // Draws the panel afresh instead of loading the committed file, so the preview shows what
        // the drawing code does now.
        const auto data = encode (PanelArt::preview (PanelArt::render()));
        return file.replaceWithData (data.getData(), data.getSize()) ? 0 : 1;
    }

    // Expects the full command line, whose length main has checked: args[0] is the switch, 1 the
    // source, 2 to 5 the area, 6 the scale and 7 the output.
    int crop (const juce::StringArray& args)
    {
        const auto source = juce::ImageFileFormat::loadFrom (juce::File::getCurrentWorkingDirectory().getChildFile (args[1]));
        if (! source.isValid())
            return 1;

        const juce::Rectangle<int> area (args[2].getIntValue(), args[3].getIntValue(), args[4].getIntValue(), args[5].getIntValue());
        const float scale = (float) args[6].getDoubleValue();
        // An area of 100 x 40 at scale 2.5 becomes an image of 250 x 100. It starts cleared, so
        // transparent parts of the source stay transparent.
        juce::Image out (juce::Image::ARGB, juce::roundToInt (area.getWidth() * scale), juce::roundToInt (area.getHeight() * scale), true);
        juce::Graphics g (out);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (source, 0, 0, out.getWidth(), out.getHeight(), area.getX(), area.getY(), area.getWidth(), area.getHeight());
        const auto data = encode (out);
        return juce::File::getCurrentWorkingDirectory().getChildFile (args[7]).replaceWithData (data.getData(), data.getSize()) ? 0 : 1;
    }
}

// Picks a command by its switch and exact argument count. Exit codes are 0 for success, 1 for a
// failed command and 2 for a call it does not recognise.
int main (int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (juce::String (juce::CharPointer_UTF8 (argv[i])));

    // Relative paths start at the working directory, while getChildFile takes an absolute path as
    // it stands.
    auto path = [] (const juce::String& p) { return juce::File::getCurrentWorkingDirectory().getChildFile (p); };

    if (args.size() == 2 && args[0] == "--check")
        return check (path (args[1]));

    if (args.size() == 8 && args[0] == "--crop")
        return crop (args);

    if (args.size() == 2 && args[0] == "--preview")
        return preview (path (args[1]));

    // Refusing a leading "--" keeps a switch with the wrong number of arguments from being taken
    // for a folder: "--check" alone ends at the usage text.
    if (args.size() >= 1 && ! args[0].startsWith ("--"))
    {
        juce::StringArray only (args);
        // The folder is dropped, leaving the file names; none left means all images.
        only.remove (0);
        return write (path (args[0]), only);
    }

    std::cerr << "usage: vortalune_art <resources-dir> [file ...] | --check <resources-dir> | --preview <file.png>\n";
    return 2;
}
