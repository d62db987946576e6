#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

/** Pieces of hardware the generator draws on several images: enamel plates,
    screws, recesses, lamp lenses, key caps and jack sockets. Light falls from
    the top left throughout. */
namespace ArtShapes
{
/** The colours the art shares. */
namespace Colours
{
    const juce::Colour chassis { 0xff191d19 };
    const juce::Colour enamel { 0xff353f37 };      // hue kept below 0.43: jack rings nearby are recoloured by hue
    const juce::Colour enamelDeep { 0xff242b25 };
    const juce::Colour print { 0xffd9cba6 };       // silkscreen cream
    const juce::Colour printDim { 0xffa89d80 };
    const juce::Colour ink { 0xff172117 };
    const juce::Colour paper { 0xffdfd0aa };
    const juce::Colour amber { 0xffffa326 };
    const juce::Colour rust { 0xffa45036 };
    const juce::Colour bareMetal { 0xff9a988c };
}

/** An enamel plate: soft shadow on what lies below, gradient face, bevelled
    edges. */
void plate (juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour base);

/** A round screw head with a slot at angle (radians) and its countersink. */
void screw (juce::Graphics& g, juce::Point<float> centre, float radius, float angle);

/** A recess sunk into a plate: floor colour, inner shadow at the top left, a
    lit lip at the bottom right. */
void recess (juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour floor, float depth);

/** A raised bezel ring around a window (the window itself is not filled). */
void bezel (juce::Graphics& g, juce::Rectangle<float> window, float width, float corner, juce::Colour base);

/** A lamp lens of radius r: amber when lit, a dim brown glass when dark; the
    metal bezel around it reaches out to ring (0 = none). */
void lampLens (juce::Graphics& g, juce::Point<float> centre, float r, bool lit, float ring);

/** A key cap seen from above: its shadow, a bevelled face in colour, wear on
    the face where fingers press; specks of grime scattered over the face by
    speckDensity (0 leaves the face clean). */
void keyCap (juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour face, uint32_t seed,
             float speckDensity = 1.0f);

/** A 3.5 mm patch socket at centre: input sockets carry a coloured collar around
    a steel nut, outputs a brass nut with a coloured collar inside. */
void jackSocket (juce::Graphics& g, juce::Point<float> centre, bool isOutput, juce::Colour collar);

/** A rounded rectangle as a path. */
juce::Path roundedRect (juce::Rectangle<float> r, float corner);
}
