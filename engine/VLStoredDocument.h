#pragma once

#include <functional>
#include <memory>

#include <juce_core/juce_core.h>

// Reading and writing the stored documents ("presets.xml", "kits.xml") and the text of a host
// state, so that no file, however damaged, crashes the reader or is lost by a write.
namespace VLStoredDocument
{
    // Documents nest a handful of levels; the framework's parser recurses once per level, so a
    // hostile document nested far deeper could exhaust the stack. Such text is refused.
    constexpr int maxNesting = 64;

    // The parsed text, or nullptr when it is not well-formed, cut off or nested too deeply.
    std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

    enum class Read
    {
        missing, // no regular file there (nothing, a folder, a FIFO ...)
        parsed,
        damaged  // a file that does not parse, or whose root is not rootTag
    };

    // [message thread] Reads and parses file when it is a regular file; a document of another
    // kind (root other than rootTag, ignoring case) counts as damaged.
    Read read (const juce::File& file, juce::StringRef rootTag, std::unique_ptr<juce::XmlElement>& document);

    // Moves a damaged file aside ("presets.xml.bad", or a free sibling of that name) so that
    // writing a fresh document never destroys it. False when it could not be kept.
    bool keepDamaged (const juce::File& file);

    // Writes document whole (default declaration, lines wrapped at 60, CRLF) to a temporary file
    // beside file and renames it over file, creating the folders first. False when the new
    // document did not reach the disk; the old file is then untouched.
    bool write (const juce::XmlElement& document, const juce::File& file);

    // Writes next to file and, only once it is on disk, makes it the held document.
    bool commit (std::unique_ptr<juce::XmlElement>& held, std::unique_ptr<juce::XmlElement> next, const juce::File& file);

    // Reads file, or when it is missing or damaged (kept aside first) makes a fresh document
    // with makeFresh and writes it. A damaged file that could not be kept is never overwritten.
    std::unique_ptr<juce::XmlElement> readOrCreate (const juce::File& file, juce::StringRef rootTag,
                                                    const std::function<std::unique_ptr<juce::XmlElement>()>& makeFresh);
}
