#include "VLFallbackTypeface.h"

#include <algorithm>
#include <mutex>

namespace
{
    // No face maps this non-character: every face draws it as it draws what it lacks.
    constexpr juce::juce_wchar unmapped = 0xffff;

    // Numbers above 127 would not fit above faceShift in a positive int.
    constexpr int maxStandIns = 127;

    // The installed faces taken as stand-ins, numbered in the order first needed, once for the
    // whole process: a number means the same face in every instance, and after the framework's
    // GUI restarts.
    struct StandInNumbers
    {
        // Guards faces across every instance and thread.
        std::mutex mutex;
        // Number n names faces[n - 1]; numbering starts at 1 because 0 means the embedded face.
        std::vector<std::pair<juce::String, juce::String>> faces;

        static StandInNumbers& get()
        {
            static StandInNumbers numbers;
            return numbers;
        }

        // 0 when the face has none (yet).
        int numberIfKnown (const juce::String& family, const juce::String& faceStyle)
        {
            const std::scoped_lock sl (mutex);
            return find (family, faceStyle);
        }

        // 0 when no number is left.
        int numberOf (const juce::String& family, const juce::String& faceStyle)
        {
            const std::scoped_lock sl (mutex);

            if (const int known = find (family, faceStyle))
                return known;

            // Once the table is full a new face gets 0, so its characters fall back to the
            // embedded face; entries are never removed.
            if (faces.size() >= static_cast<size_t> (maxStandIns))
                return 0;

            faces.emplace_back (family, faceStyle);
            return static_cast<int> (faces.size());
        }

        int find (const juce::String& family, const juce::String& faceStyle) const
        {
            const auto known = std::find (faces.begin(), faces.end(), std::make_pair (family, faceStyle));
            return known != faces.end() ? static_cast<int> (known - faces.begin()) + 1 : 0;
        }

        std::pair<juce::String, juce::String> faceNumbered (int number)
        {
            const std::scoped_lock sl (mutex);
            // An unknown number gives an empty family, which openFace turns into nullptr.
            return number >= 1 && number <= static_cast<int> (faces.size()) ? faces[static_cast<size_t> (number - 1)]
                                                                              : std::pair<juce::String, juce::String>();
        }
    };

    int glyphOf (juce::Typeface& face, juce::juce_wchar c)
    {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        face.getGlyphPositions (juce::String::charToString (c), glyphs, offsets);
        return glyphs.isEmpty() ? -1 : glyphs.getFirst();
    }

    // True when the face has a visible shape for c: not the shape it gives a character no face has.
    bool draws (juce::Typeface& face, juce::juce_wchar c)
    {
        juce::Path shape, missing, missingElsewhere;
        const int glyph = glyphOf (face, c);

        if (glyph < 0 || ! face.getOutlineForGlyph (glyph, shape) || shape.isEmpty())
            return false;

        // The glyph for the non-character is the face's shape for anything it lacks.
        face.getOutlineForGlyph (glyphOf (face, unmapped), missing);

        // A face without an outline for a character hands it to the framework's one fallback
        // face, which may lack it too.
        if (auto fallback = juce::Font (juce::Font::getFallbackFontName(), juce::Font::getFallbackFontStyle(), 10.0f).getTypefacePtr())
            fallback->getOutlineForGlyph (glyphOf (*fallback, unmapped), missingElsewhere);

        // A shape equal to either missing-character shape means the face only draws its
        // placeholder for c.
        return shape != missing && shape != missingElsewhere;
    }

    // The installed families, the default sans-serif one first.
    juce::StringArray familiesToTry()
    {
        auto families = juce::Font::findAllTypefaceNames();

        // The default sans-serif family moves to the front so it is tried first.
        if (auto sans = juce::Font::getDefaultTypefaceForFont ({ juce::Font::getDefaultSansSerifFontName(), 10.0f, juce::Font::plain }))
            if (families.contains (sans->getName()))
                families.move (families.indexOf (sans->getName()), 0);

        return families;
    }

    juce::String styleFor (const juce::String& family, const juce::String& preferred)
    {
        const auto styles = juce::Font::findAllTypefaceStyles (family);

        // Tries the preferred style, then Regular, then Book, ignoring case, and returns the
        // spelling the family itself uses.
        for (const auto& style : { preferred, juce::String ("Regular"), juce::String ("Book") })
            if (styles.contains (style, true))
                return styles[styles.indexOf (style, true)];

        // With no match the family's first style is taken, or an empty string if it lists none.
        return styles[0];
    }

    juce::Typeface::Ptr openFace (const juce::String& family, const juce::String& faceStyle)
    {
        return family.isEmpty() ? nullptr : juce::Typeface::createSystemTypefaceFor (juce::Font (family, faceStyle, 10.0f));
    }
}

VLFallbackTypeface::VLFallbackTypeface (juce::Typeface::Ptr embeddedFace, const juce::String& preferred)
    : juce::Typeface (embeddedFace->getName(), embeddedFace->getStyle()), embedded (std::move (embeddedFace)), preferredStyle (preferred)
{
}

float VLFallbackTypeface::getAscent() const { return embedded->getAscent(); }
float VLFallbackTypeface::getDescent() const { return embedded->getDescent(); }
float VLFallbackTypeface::getHeightToPointsFactor() const { return embedded->getHeightToPointsFactor(); }
bool VLFallbackTypeface::isHinted() const { return embedded->isHinted(); }

//==============================================================================
int VLFallbackTypeface::faceFor (juce::juce_wchar c)
{
    // White space and controls draw nothing in any face.
    if (c < 0x20 || juce::CharacterFunctions::isWhitespace (c))
        return 0;

    {
        // The lock covers only the cache lookup; draws and findStandIn open fonts, and that slow
        // work runs outside it.
        const juce::ScopedLock sl (lock);
        const auto known = faceOfCharacter.find (c);

        if (known != faceOfCharacter.end())
            return known->second;
    }

    const int number = draws (*embedded, c) ? 0 : findStandIn (c);

    const juce::ScopedLock sl (lock);
    // If another thread stored an answer first, emplace keeps that one, and both callers return
    // it.
    return faceOfCharacter.emplace (c, number).first->second;
}

int VLFallbackTypeface::findStandIn (juce::juce_wchar c)
{
    // A character no face has opens every family once; the answer is kept.
    for (const auto& family : familiesToTry())
    {
        // The embedded face's own family is skipped.
        if (family == getName())
            continue;

        // A face already taken is asked again without being opened again.
        const auto faceStyle = styleFor (family, preferredStyle);
        const int known = StandInNumbers::get().numberIfKnown (family, faceStyle);
        auto candidate = known > 0 ? face (known) : openFace (family, faceStyle);

        if (candidate != nullptr && draws (*candidate, c))
        {
            // A 0 here (table full) is still returned and cached, so the character draws from the
            // embedded face.
            const int number = StandInNumbers::get().numberOf (family, faceStyle);

            if (number > 0)
            {
                const juce::ScopedLock sl (lock);
                standIns.emplace (number, candidate);
            }

            return number;
        }
    }

    return 0;
}

juce::Typeface::Ptr VLFallbackTypeface::face (int number)
{
    // Face 0 is always the embedded one.
    if (number == 0)
        return embedded;

    {
        const juce::ScopedLock sl (lock);
        const auto open = standIns.find (number);

        if (open != standIns.end())
            return open->second;
    }

    // A number another instance gave out.
    const auto [family, faceStyle] = StandInNumbers::get().faceNumbered (number);
    // A failed open is stored as nullptr and returned as such on later calls; callers check for
    // it.
    auto opened = openFace (family, faceStyle);

    const juce::ScopedLock sl (lock);
    return standIns.emplace (number, opened).first->second;
}

//==============================================================================
std::vector<std::pair<int, juce::String>> VLFallbackTypeface::runsOf (const juce::String& text)
{
    std::vector<std::pair<int, juce::String>> runs;
    auto start = text.getCharPointer();
    int current = 0;

    for (auto p = start; ! p.isEmpty();)
    {
        const auto here = p;
        const int number = faceFor (p.getAndAdvance());

        if (number != current && here != start)
        {
            runs.emplace_back (current, juce::String (start, here));
            start = here;
        }

        current = number;
    }

    if (! start.isEmpty())
        runs.emplace_back (current, juce::String (start));

    return runs;
}

bool VLFallbackTypeface::isWhole (const std::vector<std::pair<int, juce::String>>& runs)
{
    // Whole text goes straight to the embedded face, which keeps its own glyph numbers and
    // spacing.
    return runs.empty() || (runs.size() == 1 && runs.front().first == 0);
}

float VLFallbackTypeface::getStringWidth (const juce::String& text)
{
    const auto runs = runsOf (text);

    if (isWhole (runs))
        return embedded->getStringWidth (text);

    float width = 0.0f;

    for (const auto& [number, run] : runs)
        if (auto f = face (number))
            width += f->getStringWidth (run);

    return width;
}

void VLFallbackTypeface::getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets)
{
    const auto runs = runsOf (text);

    if (isWhole (runs))
        return embedded->getGlyphPositions (text, glyphs, xOffsets);

    float x = 0.0f;
    // The offsets hold one more entry than the glyphs: the left edge of each glyph, then the end.
    xOffsets.add (x);

    for (const auto& [number, run] : runs)
    {
        juce::Array<int> runGlyphs;
        juce::Array<float> runOffsets;

        if (auto f = face (number))
            f->getGlyphPositions (run, runGlyphs, runOffsets);

        // The framework's layout takes one glyph per character.
        const int length = run.length();
        // Resizing pads with zeros, so a run whose face is missing gives glyph 0 and adds no
        // width.
        runGlyphs.resize (length);
        runOffsets.resize (length + 1);

        for (int i = 0; i < length; ++i)
        {
            // The face number goes above faceShift bits, and the run's glyph is masked to the bits
            // below.
            glyphs.add (number << faceShift | (runGlyphs.getUnchecked (i) & ((1 << faceShift) - 1)));
            // Entry i + 1 is where glyph i ends, shifted by the width of the runs before it.
            xOffsets.add (x + runOffsets.getUnchecked (i + 1));
        }

        // The run's last offset is its width, which moves the start of the next run.
        x += runOffsets.getLast();
    }
}

bool VLFallbackTypeface::getOutlineForGlyph (int glyphNumber, juce::Path& path)
{
    // The bits above faceShift choose the face, and the bits below are the glyph within it.
    auto f = face (glyphNumber >> faceShift);
    return f != nullptr && f->getOutlineForGlyph (glyphNumber & ((1 << faceShift) - 1), path);
}

juce::EdgeTable* VLFallbackTypeface::getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform& transform, float fontHeight)
{
    auto f = face (glyphNumber >> faceShift);
    return f != nullptr ? f->getEdgeTableForGlyph (glyphNumber & ((1 << faceShift) - 1), transform, fontHeight) : nullptr;
}
