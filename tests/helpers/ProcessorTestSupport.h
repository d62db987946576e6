#pragma once

#include "OmbrikProcessor.h"

#include <gtest/gtest.h>

#include <optional>

/** A host transport that tests drive by hand. */
struct ManualTransport : juce::AudioPlayHead
{
    bool hasPosition = true;
    bool playing = false;
    std::optional<double> bpm;
    std::optional<int64_t> time { 0 };

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (! hasPosition)
            return {};

        PositionInfo info;
        info.setIsPlaying (playing);
        if (time) info.setTimeInSamples (*time);
        if (bpm)  info.setBpm (*bpm);
        return info;
    }
};

/** Sets a parameter from its own units (a choice or switch as its index or 0/1),
    as a host or attachment would. */
inline void setInUnits (OmbrikProcessor& processor, const juce::String& id, float valueInUnits)
{
    auto* p = processor.parameters.getParameter (id);
    ASSERT_NE (p, nullptr) << id;
    p->setValueNotifyingHost (p->convertTo0to1 (valueInUnits));
}
