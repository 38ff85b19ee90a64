#pragma once

#include <juce_core/juce_core.h>

// Reading values from stored XML (host state, presets, kits) the forgiving way: a missing
// attribute gives the fallback, hostile text never gives an undefined or non-finite value.
namespace VLXmlValues
{
    // Like C's atoi (leading blanks, optional sign, digits; anything else gives 0), saturating
    // instead of overflowing. A missing attribute gives fallback.
    int readInt (const juce::XmlElement& element, juce::StringRef name, int fallback);

    // A missing attribute, or one that reads as NaN or infinity, gives fallback.
    double readDouble (const juce::XmlElement& element, juce::StringRef name, double fallback);

    // True when the text (after leading blanks) begins with 1, t, T, y or Y; false when missing.
    bool readBool (const juce::XmlElement& element, juce::StringRef name);

    // The first child element whose tag equals tag ignoring case, or nullptr.
    juce::XmlElement* firstChild (const juce::XmlElement& element, juce::StringRef tag);

    // The position of child among all children of parent (text nodes counted), or -1.
    int indexOfChild (const juce::XmlElement& parent, const juce::XmlElement* child);

    // An attribute of the index-th child of document, or "" when there is no such child.
    juce::String attributeOfChild (const juce::XmlElement* document, int index, juce::StringRef attribute);

    // The first child element whose tag equals tag ignoring case and whose attribute equals
    // value exactly, or nullptr.
    juce::XmlElement* firstChildNamed (const juce::XmlElement& element, juce::StringRef tag, juce::StringRef attribute,
                                       const juce::String& value);

    // The child elements, text nodes left out.
    juce::Array<juce::XmlElement*> childElements (const juce::XmlElement& element);

    // "sequence-length" (default 16), taken as the nearer of 16 and 32.
    int readSequenceLength (const juce::XmlElement& element);

    // The track elements of a state, preset or kit: the child elements of its first "Tracks"
    // child, taken by position whatever their tags, or none unless there are exactly four.
    juce::Array<juce::XmlElement*> trackElements (const juce::XmlElement& element);

    // The sample file named by an element's text: only a truly absolute path names a file
    // (a relative or home-relative path would resolve against wherever the host runs).
    juce::File samplePath (const juce::XmlElement& sampleElement);
}
