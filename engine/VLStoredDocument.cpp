#include "VLStoredDocument.h"

#include "VLFileChecks.h"

namespace
{
    // Counts element nesting without building anything: comments, CDATA, declarations and
    // quoted attribute values are skipped so that their contents are not taken for tags.
    bool nestsWithin (const juce::String& text, int limit)
    {
        auto p = text.getCharPointer();
        int depth = 0;

        auto skipPast = [&p] (const char* end) {
            const auto found = p.indexOf (juce::CharPointer_ASCII (end));
            if (found < 0)
                p = p.findTerminatingNull();
            else
                p += found + (int) std::strlen (end);
        };

        while (! p.isEmpty())
        {
            if (p.getAndAdvance() != '<')
                continue;

            if (p.compareUpTo (juce::CharPointer_ASCII ("!--"), 3) == 0)
            {
                skipPast ("-->");
            }
            else if (p.compareUpTo (juce::CharPointer_ASCII ("![CDATA["), 8) == 0)
            {
                skipPast ("]]>");
            }
            else if (*p == '?' || *p == '!')
            {
                skipPast (">");
            }
            else if (*p == '/')
            {
                --depth;
                skipPast (">");
            }
            else
            {
                juce::juce_wchar quote = 0, previous = 0;

                while (! p.isEmpty())
                {
                    const auto c = p.getAndAdvance();

                    if (quote != 0)
                    {
                        if (c == quote)
                            quote = 0;
                    }
                    else if (c == '"' || c == '\'')
                    {
                        quote = c;
                    }
                    else if (c == '>')
                    {
                        if (previous != '/' && ++depth > limit)
                            return false;
                        break;
                    }

                    previous = c;
                }
            }
        }

        return true;
    }

    // The framework's parser loops forever on a processing instruction inside an element that
    // text follows ("<a><?x?>t</a>"), and a document type's entities can carry the same markup
    // into any element. The writer puts nothing but the declaration before the root and escapes
    // every '<' in text and values, so a document holding either came from elsewhere: refused.
    // The prolog is skipped exactly as the parser skips it (blanks, comments, instructions);
    // past it any "<?" refuses, whatever it seems to stand in, so no context is misjudged.
    bool hasOnlyTrustedMarkup (const juce::String& text)
    {
        auto p = text.getCharPointer();

        for (;;)
        {
            p.incrementToEndOfWhitespace();

            if (p.compareUpTo (juce::CharPointer_ASCII ("<!--"), 4) == 0)
            {
                p += 4;
                const auto end = p.indexOf (juce::CharPointer_ASCII ("-->"));
                if (end < 0)
                    return false;
                p += end + 3;
            }
            else if (*p == '<' && p[1] == '?')
            {
                p += 2;
                const auto end = p.indexOf (juce::CharPointer_ASCII ("?>"));
                if (end < 0)
                    return false;
                p += end + 2;
            }
            else
            {
                break;
            }
        }

        if (*p == '<' && p[1] == '!')
            return false;

        return p.indexOf (juce::CharPointer_ASCII ("<?")) < 0;
    }
}

namespace VLStoredDocument
{
    std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
    {
        // The framework's parser accepts text cut off inside the root's start or end tag; a
        // whole document always ends with the root's closing '>'.
        if (! text.trimEnd().endsWithChar ('>') || ! hasOnlyTrustedMarkup (text) || ! nestsWithin (text, maxNesting))
            return {};

        return juce::parseXML (text);
    }

    Read read (const juce::File& file, std::unique_ptr<juce::XmlElement>& document)
    {
        // Only a regular file is opened: reading a FIFO named like the document would block.
        if (! VLFileChecks::isReadableRegularFile (file))
            return Read::missing;

        document = parse (file.loadFileAsString());
        return document != nullptr ? Read::parsed : Read::damaged;
    }

    bool keepDamaged (const juce::File& file)
    {
        auto aside = file.getSiblingFile (file.getFileName() + ".bad");

        if (aside.exists())
            aside = aside.getNonexistentSibling (false);

        return file.moveFileTo (aside) || file.copyFileTo (aside);
    }

    bool write (const juce::XmlElement& document, const juce::File& file)
    {
        if (! file.getParentDirectory().createDirectory())
            return false;

        // The framework writes a temporary file, flushes it to disk and renames it over the old
        // one: a crash or a full disk leaves the previous document whole.
        return document.writeTo (file, juce::XmlElement::TextFormat());
    }
}
