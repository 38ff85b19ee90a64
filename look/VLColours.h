/*
 * Defines each colour of the interface once, as an ARGB constant whose alpha byte is full, so
 * every one is opaque. Being inline variables, each has a single instance shared by every file
 * that includes this header. Drawing code names a constant rather than writing a value, so
 * changing a colour here changes every use.
 */
#pragma once

#include <juce_graphics/juce_graphics.h>

// The one palette. Names that share a value stay separate so each use can change alone.
namespace VLColours
{
    inline const juce::Colour editorBackground           { 0xff282f3eu };
    inline const juce::Colour controlBackground          { 0xff20242fu };
    inline const juce::Colour saveLoadKitTextNoraml      { 0xff5a647cu };
    inline const juce::Colour saveLoadKitTextHover       { 0xff848da2u };
    // creditsGrayText and selectedControl share a value. So do darkText and sequencerInactiveStep,
    // samplesPanelBG and dotsOff, whiteText and tempoSliderThumb, controlBackground and
    // presetsListSelected, and transportDown and sliderInactive. Changing one of a pair leaves the
    // other as it is.
    inline const juce::Colour creditsGrayText            { 0xff4f5970u };
    inline const juce::Colour whiteText                  { 0xffeeeeeeu };
    inline const juce::Colour greyText                   { 0xff888888u };
    inline const juce::Colour darkText                   { 0xff222327u };
    inline const juce::Colour selectedControl            { 0xff4f5970u };
    inline const juce::Colour orangeControl              { 0xffff5d3au };
    inline const juce::Colour samplesPanelBG             { 0xff343a4cu };
    inline const juce::Colour samplesPanelButtonsPressed { 0xff242a38u };
    inline const juce::Colour panelsPresetArea           { 0xff282f3fu };
    inline const juce::Colour timeDotSelected            { 0xffcfd5e5u };
    inline const juce::Colour gradientLeft               { 0xfff55464u };
    // Menus also use gradientRight on its own, as the text colour of a ticked item.
    inline const juce::Colour gradientRight              { 0xfff87d61u };
    inline const juce::Colour dotsOff                    { 0xff343a4cu };
    inline const juce::Colour sequencerInactiveStep      { 0xff222327u };
    inline const juce::Colour sequencerDragging          { 0xfffe774au };
    inline const juce::Colour sequencerTextPitch         { 0xfffe2f4cu };
    inline const juce::Colour sequencerTextVolume        { 0xffff794au };
    inline const juce::Colour tempoSliderThumb           { 0xffeeeeeeu };
    inline const juce::Colour transportDown              { 0xff484c55u };
    inline const juce::Colour transportPlay              { 0xff276ce1u };
    inline const juce::Colour transportStop              { 0xffff5a50u };
    inline const juce::Colour sliderInactive             { 0xff484c55u };
    inline const juce::Colour infinityInactive           { 0xff646a76u };
    inline const juce::Colour presetsListSelected        { 0xff20242fu };
    inline const juce::Colour inactiveTab                { 0xff32353cu };
}
