#pragma once

#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include <juce_graphics/juce_graphics.h>

// An embedded face that draws each character it lacks (Greek, Japanese, symbols) with an
// installed face that has it, so that a stored name never shows as blanks. The framework does
// no such fallback on Linux: a missing character draws the face's empty ".notdef" glyph.
// Text the embedded face covers goes to it whole and looks exactly as that face draws it.
// [message thread, or any thread that paints: the embedded face itself is no safer than that]
class VLFallbackTypeface final : public juce::Typeface
{
public:
    // preferredStyle: the style taken from an installed family that has it (else its regular).
    VLFallbackTypeface (juce::Typeface::Ptr embedded, const juce::String& preferredStyle);

    float getAscent() const override;
    float getDescent() const override;
    float getHeightToPointsFactor() const override;
    float getStringWidth (const juce::String& text) override;
    void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets) override;
    bool getOutlineForGlyph (int glyphNumber, juce::Path& path) override;
    juce::EdgeTable* getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform& transform, float fontHeight) override;
    bool isHinted() const override;

private:
    // A stand-in's glyph number carries the stand-in's number (1 and up, the same in every
    // instance of the process) above its own, which stays below 2^24 (a character code on
    // Linux). The framework caches glyphs by face name, style, height and number only, so a
    // number must mean one shape whichever instance of this name made it.
    static constexpr int faceShift = 24;

    // 0 for the embedded face, else the number of the stand-in that draws c.
    int faceFor (juce::juce_wchar c);
    int findStandIn (juce::juce_wchar c);
    juce::Typeface::Ptr face (int number);

    // The text cut into runs that one face draws, in order, each with its face's number.
    std::vector<std::pair<int, juce::String>> runsOf (const juce::String& text);
    static bool isWhole (const std::vector<std::pair<int, juce::String>>& runs);

    const juce::Typeface::Ptr embedded;
    const juce::String preferredStyle;

    // Held only around the two maps, never while calling the framework, so it can't take part
    // in a lock cycle with the framework's typeface or glyph caches.
    juce::CriticalSection lock;
    std::unordered_map<juce::juce_wchar, int> faceOfCharacter;
    std::map<int, juce::Typeface::Ptr> standIns;

    JUCE_DECLARE_NON_COPYABLE (VLFallbackTypeface)
};
