#pragma once

#include <memory>

#include <juce_core/juce_core.h>

// Reading and writing the stored documents ("presets.xml", "kits.xml", the standalone
// application's "state.xml") and the text of a host state, so that no file, however damaged,
// crashes or hangs the reader or is lost by a write.
namespace VLStoredDocument
{
    // Documents nest a handful of levels; the framework's parser recurses once per level, so a
    // hostile document nested far deeper could exhaust the stack. Such text is refused.
    constexpr int maxNesting = 64;

    // The parsed text, or nullptr when it is not well-formed, cut off, nested too deeply or
    // holds markup the framework's parser cannot be trusted with (see the source). Every stored
    // document and state goes through here, never straight to the framework's parser.
    std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

    enum class Read
    {
        missing, // no regular file there (nothing, a folder, a FIFO ...)
        parsed,
        damaged  // a file that does not parse
    };

    // [message thread] Reads and parses file when it is a regular file, whatever its root's tag
    // (an older or renamed document must not look empty). A file larger than maxBytes is damaged
    // without being read: read whole, it could stall the reader and take its size in memory.
    Read read (const juce::File& file, std::unique_ptr<juce::XmlElement>& document, juce::int64 maxBytes);

    // Moves a damaged file aside ("presets.xml.bad", or a free sibling of that name) so that
    // writing a fresh document never destroys it. Returns the file it was kept as, or no file
    // (juce::File()) when it could not be kept.
    juce::File keepDamaged (const juce::File& file);

    // Writes document whole (default declaration, lines wrapped at 60, CRLF) to a temporary file
    // beside file and renames it over file, creating the folders first. False when the new
    // document did not reach the disk; the old file is then untouched.
    bool write (const juce::XmlElement& document, const juce::File& file);
}
