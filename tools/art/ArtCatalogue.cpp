#include "ArtCatalogue.h"

#include "IconArt.h"
#include "KnobArt.h"
#include "PanelArt.h"
#include "TextureArt.h"

const std::vector<ArtImage>& artCatalogue()
{
    static const std::vector<ArtImage> images {
        { "ApprovedPanel.png", [] { return PanelArt::render(); } },
        { "Knobs.png", [] { return KnobArt::render(); } },
        { "PanelTexture.png", [] { return TextureArt::render(); } },
        { "StandaloneZelvarIcon64.png", [] { return IconArt::render(); } },
    };
    return images;
}
