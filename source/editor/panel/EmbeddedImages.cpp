/*
 * Decodes embedded images on demand into a map behind one mutex, held through the decode so that
 * simultaneous requests for a name decode it once.
 */
#include "EmbeddedImages.h"

#include "BinaryData.h"

#include <map>
#include <mutex>
#include <string>

const juce::Image& embeddedImage (const char* resourceName)
{
    static std::mutex lock;
    static std::map<std::string, juce::Image> images;

    const std::lock_guard<std::mutex> guard (lock);

    if (auto found = images.find (resourceName); found != images.end())
        return found->second;

    int size = 0;
    juce::Image image;
    if (const auto* data = BinaryData::getNamedResource (resourceName, size); data != nullptr && size > 0)
        image = juce::ImageFileFormat::loadFrom (data, (size_t) size);

    // Failures are stored too and not retried. Map entries do not move on insertion, so references
    // handed out earlier stay valid.
    return images.emplace (resourceName, image).first->second;
}
