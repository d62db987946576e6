#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

/** Every image the generator makes, by the file name it has under resources/. */
struct ArtImage
{
    const char* fileName;
    std::function<juce::Image()> render;
};

const std::vector<ArtImage>& artCatalogue();
