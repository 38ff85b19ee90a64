/*
 * Reads numbers, flags, children and paths out of parsed XML without trusting its text: numbers
 * saturate or fall back, and child searches skip text nodes and match tags ignoring case.
 * readSequenceLength and trackElements build on these, so a state, preset or kit loader gets
 * either 16 or 32 and exactly four track elements or none.
 */
#include "VLXmlValues.h"

#include "VLFileChecks.h"

namespace VLXmlValues
{
    int readInt (const juce::XmlElement& element, juce::StringRef name, int fallback)
    {
        if (! element.hasAttribute (name))
            return fallback;

        const auto text = element.getStringAttribute (name);
        auto p = text.getCharPointer();

        // Skips blanks: the space and the characters from tab to carriage return.
        while (! p.isEmpty() && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
            ++p;

        bool negative = false;

        // A lone sign with no digits after it reads as 0.
        if (*p == '-' || *p == '+')
            negative = p.getAndAdvance() == '-';

        juce::int64 value = 0;

        // Stops at the first non-digit, so "12abc" gives 12 and "abc" gives 0. Capping at INT_MAX
        // + 1 on every step keeps the int64 from overflowing: "99999999999" stops at 2147483648.
        for (auto c = *p; c >= '0' && c <= '9'; c = *++p)
            value = juce::jmin<juce::int64> (value * 10 + (c - '0'), (juce::int64) std::numeric_limits<int>::max() + 1);

        if (negative)
            value = -value;

        // The cap lets "-2147483648" negate to exactly INT_MIN, while "2147483648" clamps down to
        // INT_MAX.
        return (int) juce::jlimit<juce::int64> (std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value);
    }

    double readDouble (const juce::XmlElement& element, juce::StringRef name, double fallback)
    {
        if (! element.hasAttribute (name))
            return fallback;

        const auto value = element.getStringAttribute (name).getDoubleValue();
        // Text such as "inf" or "nan" can parse to a non-finite value, which the caller never
        // sees.
        return std::isfinite (value) ? value : fallback;
    }

    bool readBool (const juce::XmlElement& element, juce::StringRef name)
    {
        return element.getBoolAttribute (name, false);
    }

    juce::XmlElement* firstChild (const juce::XmlElement& element, juce::StringRef tag)
    {
        for (auto* child = element.getFirstChildElement(); child != nullptr; child = child->getNextElement())
            if (! child->isTextElement() && child->getTagName().equalsIgnoreCase (tag))
                return child;

        return nullptr;
    }

    juce::XmlElement* firstChildNamed (const juce::XmlElement& element, juce::StringRef tag, juce::StringRef attribute,
                                       const juce::String& value)
    {
        for (auto* child = element.getFirstChildElement(); child != nullptr; child = child->getNextElement())
            if (! child->isTextElement() && child->getTagName().equalsIgnoreCase (tag)
                && child->getStringAttribute (attribute) == value)
                return child;

        return nullptr;
    }

    int indexOfChild (const juce::XmlElement& parent, const juce::XmlElement* child)
    {
        int index = 0;

        // The index counts every child, text nodes included, so it can differ from a position in
        // childElements.
        for (auto* c = parent.getFirstChildElement(); c != nullptr; c = c->getNextElement(), ++index)
            if (c == child)
                return index;

        return -1;
    }

    juce::Array<juce::XmlElement*> childElements (const juce::XmlElement& element)
    {
        juce::Array<juce::XmlElement*> children;

        for (auto* child = element.getFirstChildElement(); child != nullptr; child = child->getNextElement())
            if (! child->isTextElement())
                children.add (child);

        return children;
    }

    int readSequenceLength (const juce::XmlElement& element)
    {
        // 24 is the midpoint: 20 gives 16, 25 gives 32, 24 and a missing attribute give 16.
        return readInt (element, "sequence-length", 16) > 24 ? 32 : 16;
    }

    juce::Array<juce::XmlElement*> trackElements (const juce::XmlElement& element)
    {
        if (auto* tracksElement = firstChild (element, "Tracks"))
        {
            auto children = childElements (*tracksElement);

            // Three or five children give no tracks at all rather than a partial set.
            if (children.size() == 4)
                return children;
        }

        return {};
    }

    juce::File samplePath (const juce::XmlElement& sampleElement)
    {
        const auto path = sampleElement.getAllSubText();
        // Any other path gives a default juce::File.
        return VLFileChecks::isTrulyAbsolute (path) ? juce::File (path) : juce::File();
    }

    juce::String attributeOfChild (const juce::XmlElement* document, int index, juce::StringRef attribute)
    {
        // The framework takes a negative index as the first child.
        if (document != nullptr && index >= 0)
            if (auto* child = document->getChildElement (index))
                return child->getStringAttribute (attribute);

        return {};
    }
}
