#pragma once

#include <juce_graphics/juce_graphics.h>

/** An image of the embedded resources by its resource name ("GuidePaper_png"),
    decoded with the resource's own size on first request and kept for the rest
    of the process. Invalid (isNull) when the resource is missing or does not
    decode. Any thread; the images are read-only once made. */
const juce::Image& embeddedImage (const char* resourceName);
