/*
 * Pairs each output file name with the function that draws it, so that callers can walk one list
 * and render just the images they want.
 */
#include "ArtCatalogue.h"

#include "GuidePaperArt.h"
#include "GuidePictures.h"
#include "IconArt.h"
#include "KnobArt.h"
#include "PanelArt.h"
#include "SequencerPlateArt.h"
#include "TextureArt.h"

const std::vector<ArtImage>& artCatalogue()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The entries hold functions, not images: building the list draws nothing.
    static const std::vector<ArtImage> images {
        { "ApprovedPanel.png", [] { return PanelArt::render(); } },
        { "Knobs.png", [] { return KnobArt::render(); } },
        { "PanelTexture.png", [] { return TextureArt::render(); } },
        { "StandaloneZelvarIcon64.png", [] { return IconArt::render(); } },
        { "SequencerPlate.png", [] { return SequencerPlateArt::render(); } },
        { "GuidePaper.png", [] { return GuidePaperArt::render(); } },
        { "GuideDossier.png", [] { return GuidePictures::dossier(); } },
        { "GuideRelic.png", [] { return GuidePictures::relic(); } },
        { "GuideCableCoil.png", [] { return GuidePictures::cableCoil(); } },
        { "GuideTapeArchive.png", [] { return GuidePictures::tapeArchive(); } },
        { "GuideSequencerRelic.png", [] { return GuidePictures::sequencerRelic(); } },
    };
    return images;
}
