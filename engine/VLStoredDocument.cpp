#include "VLStoredDocument.h"

#include "VLFileChecks.h"

namespace
{
    using Pointer = juce::String::CharPointerType;

    // A character of a tag or attribute name, exactly as the framework's parser takes it.
    bool isNameChar (juce::juce_wchar c) noexcept
    {
        if (c < 128)
            return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == ':' || c == '.';

        return c >= 160 && juce::CharacterFunctions::isLetterOrDigit (c);
    }

    bool startsWith (Pointer p, const char* text) noexcept
    {
        return p.compareUpTo (juce::CharPointer_ASCII (text), (int) std::strlen (text)) == 0;
    }

    // Moves p past the first `end` after p; false when there is none.
    bool skipPast (Pointer& p, const char* end) noexcept
    {
        const auto found = p.indexOf (juce::CharPointer_ASCII (end));

        if (found < 0)
            return false;

        p += found + (int) std::strlen (end);
        return true;
    }

    // Moves p past a section that opens with `open` and closes with `close`. False when p does
    // not stand at one; sets broken when it never closes.
    bool skipSection (Pointer& p, const char* open, const char* close, bool& broken) noexcept
    {
        if (! startsWith (p, open))
            return false;

        p += (int) std::strlen (open);
        broken = ! skipPast (p, close);
        return true;
    }

    void skipName (Pointer& p) noexcept
    {
        while (isNameChar (*p))
            ++p;
    }

    // "&amp;", "&#10;", "&#x1F;": a reference ended by ';' within the length the framework's
    // parser reads it in. p is on the '&'.
    bool skipReference (Pointer& p) noexcept
    {
        ++p;
        int maxDigits = 0;

        if (*p == '#')
        {
            ++p;
            const bool hex = *p == 'x' || *p == 'X';
            if (hex)
                ++p;

            maxDigits = hex ? 8 : 12;
            int digits = 0;

            while (hex ? juce::CharacterFunctions::getHexDigitValue (*p) >= 0 : (*p >= '0' && *p <= '9'))
                ++p, ++digits;

            if (digits == 0 || digits > maxDigits)
                return false;
        }
        else
        {
            const auto nameStart = p;
            skipName (p);

            if (p == nameStart)
                return false;
        }

        return p.getAndAdvance() == ';';
    }

    // Blanks, comments and instructions before the root, skipped as the framework's parser
    // skips them.
    bool skipProlog (Pointer& p) noexcept
    {
        for (bool broken = false; ! broken;)
        {
            p.incrementToEndOfWhitespace();

            if (! skipSection (p, "<!--", "-->", broken) && ! skipSection (p, "<?", "?>", broken))
                return true;
        }

        return false;
    }

    // A start tag from its '<': the name, then name="value" or name='value' attributes with
    // blanks around them. Sets hasChildren when it ends in '>' rather than "/>".
    bool skipStartTag (Pointer& p, bool& hasChildren) noexcept
    {
        ++p;

        if (! isNameChar (*p))
            return false;

        skipName (p);

        for (;;)
        {
            p.incrementToEndOfWhitespace();

            if (*p == '>' || startsWith (p, "/>"))
            {
                hasChildren = *p == '>';
                p += hasChildren ? 1 : 2;
                return true;
            }

            if (! isNameChar (*p))
                return false;

            skipName (p);
            p.incrementToEndOfWhitespace();

            if (p.getAndAdvance() != '=')
                return false;

            p.incrementToEndOfWhitespace();
            const auto quote = p.getAndAdvance();

            if (quote != '"' && quote != '\'')
                return false;

            while (*p != quote)
            {
                if (*p == 0 || *p == '<')
                    return false;

                if (*p == '&')
                {
                    if (! skipReference (p))
                        return false;
                }
                else
                {
                    ++p;
                }
            }

            ++p;
        }
    }

    // The framework's parser recurses once per level of nesting, loops forever on some
    // instructions inside elements ("<a><?x?>t</a>") and lets a document type's entities carry
    // markup anywhere; where its input is not well-formed it recovers in ways that can leave a
    // hostile nesting unseen by a simpler count. Our writer emits only a declaration before the
    // root, elements, quoted attributes, text and references (and others may add comments and
    // CDATA): text holding just that is read, nested at most `limit` deep. In it the parser goes
    // exactly the way this walk goes; anything else is refused before it reaches the parser.
    bool isPlainDocument (const juce::String& text, int limit)
    {
        auto p = text.getCharPointer();

        if (! skipProlog (p) || *p != '<')
            return false;

        int depth = 0;

        do
        {
            bool broken = false;

            if (skipSection (p, "<!--", "-->", broken) || skipSection (p, "<![CDATA[", "]]>", broken))
            {
                if (broken)
                    return false;
            }
            else if (startsWith (p, "</"))
            {
                p += 2;
                if (! isNameChar (*p))
                    return false;
                skipName (p);
                p.incrementToEndOfWhitespace();
                if (p.getAndAdvance() != '>')
                    return false;
                --depth;
            }
            else if (*p == '<')
            {
                bool hasChildren = false;

                if (! skipStartTag (p, hasChildren))
                    return false;

                if (hasChildren && ++depth > limit)
                    return false;
            }
            else if (*p == '&')
            {
                if (! skipReference (p))
                    return false;
            }
            else if (*p == 0)
            {
                return false;
            }
            else
            {
                ++p;
            }
        }
        while (depth > 0);

        return true;
    }
}

namespace VLStoredDocument
{
    std::unique_ptr<juce::XmlElement> parse (const juce::String& text)
    {
        // The framework's parser accepts text cut off inside the root's start or end tag; a
        // whole document always ends with the root's closing '>'.
        if (! text.trimEnd().endsWithChar ('>') || ! isPlainDocument (text, maxNesting))
            return {};

        return juce::parseXML (text);
    }

    Read read (const juce::File& file, std::unique_ptr<juce::XmlElement>& document, juce::int64 maxBytes)
    {
        // Only a regular file is opened: reading a FIFO named like the document would block.
        if (! VLFileChecks::isReadableRegularFile (file))
            return Read::missing;

        juce::FileInputStream in (file);
        juce::MemoryBlock bytes;

        // One byte past the limit also catches a file that grows while it is read.
        if (! in.openedOk() || in.getTotalLength() > maxBytes || (juce::int64) in.readIntoMemoryBlock (bytes, maxBytes + 1) > maxBytes)
            return Read::damaged;

        document = parse (juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize()));
        return document != nullptr ? Read::parsed : Read::damaged;
    }

    juce::File keepDamaged (const juce::File& file)
    {
        auto aside = file.getSiblingFile (file.getFileName() + ".bad");

        if (aside.exists())
            aside = aside.getNonexistentSibling (false);

        return file.moveFileTo (aside) || file.copyFileTo (aside) ? aside : juce::File();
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
