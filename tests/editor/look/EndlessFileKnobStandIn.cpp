// The look turns the FILE knob by EndlessFileKnob::getDisplayAngle, so the editor
// tests need the class to link. When its own unit is not in the tree, this gives
// it the least behaviour a slider has; the look's tests never depend on it.
#if ! __has_include("editor/controls/EndlessFileKnob.cpp")

#include "editor/controls/EndlessFileKnob.h"

EndlessFileKnob::EndlessFileKnob() = default;
EndlessFileKnob::~EndlessFileKnob() = default;

void EndlessFileKnob::stepBy (double steps) { setValue (getValue() + steps); }
int EndlessFileKnob::index() const { return juce::jlimit (0, 2, juce::roundToInt (getValue())); }
void EndlessFileKnob::clearMotion() {}

void EndlessFileKnob::mouseDown (const juce::MouseEvent& e) { juce::Slider::mouseDown (e); }
void EndlessFileKnob::mouseDrag (const juce::MouseEvent& e) { juce::Slider::mouseDrag (e); }
void EndlessFileKnob::mouseUp (const juce::MouseEvent& e) { juce::Slider::mouseUp (e); }
void EndlessFileKnob::mouseDoubleClick (const juce::MouseEvent& e) { juce::Slider::mouseDoubleClick (e); }
void EndlessFileKnob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& w) { juce::Slider::mouseWheelMove (e, w); }
bool EndlessFileKnob::keyPressed (const juce::KeyPress& k) { return juce::Slider::keyPressed (k); }

#endif
