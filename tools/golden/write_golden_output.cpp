// Writes the golden-output reference: every scenario of tests/helpers/GoldenScenarios.h
// rendered through the processor as it stands. Run by hand, only when the sound is
// meant to change, and commit the file it writes:
//   vortalune_golden_writer tests/data/golden-output.bin

#include "helpers/GoldenScenarios.h"

#include <cstdio>

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI framework;
    std::vector<std::pair<juce::String, GoldenScenarios::Rendered>> all;

    for (const auto& scenario : GoldenScenarios::all())
        all.emplace_back (scenario.name, GoldenScenarios::render (scenario, GoldenScenarios::referenceBlocks()));

    juce::MemoryOutputStream data;
    GoldenScenarios::write (data, all);

    const juce::File file (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));

    if (! file.replaceWithData (data.getData(), data.getDataSize()))
    {
        std::fprintf (stderr, "could not write %s\n", file.getFullPathName().toRawUTF8());
        return 1;
    }

    std::printf ("%s: %d scenarios, %d bytes\n", file.getFullPathName().toRawUTF8(), (int) all.size(), (int) data.getDataSize());
    return 0;
}
