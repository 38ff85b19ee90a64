#include "VLStateTestSupport.h"

#include "engine/VLStoredDocument.h"

using namespace VLStateTest;

// Which texts reach the framework's parser: the declaration and what may stand before the root
// keep working; markup that would make the parser loop forever is refused before it.
TEST (StoredDocument, ParserGuardTable)
{
    struct Case
    {
        const char* name;
        const char* text;
        bool parses;
    };

    const Case cases[] = {
        { "the declaration as the writer puts it", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<r a=\"1\"><b/></r>\r\n", true },
        { "blanks, a comment and another instruction before the root", " \n<?xml version=\"1.0\"?><!-- <?c?> --><?app x?>\n<r/>", true },
        { "escaped markup in text and values", "<r a=\"&lt;?x?&gt;t\">&lt;?x?&gt;t</r>", true },
        { "a comment followed by text inside the root", "<r><!-- c -->t</r>", true },
        { "an instruction and text inside the root", "<r><?x?>t</r>", false },
        { "the smallest hanging text", "<??><s 0=\"\"><??>>", false },
        { "an instruction inside a child, no text after it", "<?xml version=\"1.0\"?><r><a><?x?></a></r>", false },
        { "an instruction inside a start tag", "<r <?x?> a=\"1\"/>", false },
        { "an instruction inside a comment, then text", "<r><!-- <?x?> -->t</r>", true },
        { "a document type whose entity holds an instruction", "<!DOCTYPE r [<!ENTITY e \"<a><?x?>t</a>\">]><r>&e;</r>", false },
        { "a document type after the declaration", "<?xml version=\"1.0\"?>\n<!DOCTYPE r><r/>", false },
        { "an instruction never closed", "<?x <r/>", false },
        { "a comment never closed", "<!-- <r/>", false },
        { "quotes, references, CDATA and blanks as others may write them",
          "<r a = 'x&amp;y' b=\"&#10;&#x1F600;&lt;&name;\"\r\n   c=\"\"><t>a &gt; b &#233;</t><![CDATA[<?x?>t]]><e/>text</r >", true },
        { "values and text beyond ASCII", "<r name=\"\xe6\x9d\xb1\">\xc3\xa9t\xc3\xa9</r>", true },
        { "a reference never ended", "<r a=\"&amp\"/>", false },
        { "a tag name after a blank", "< r/>", false },
        { "a '<' inside a value", "<r a=\"<\"/>", false },
        { "an unquoted value", "<r a=1/>", false },
    };

    const Watchdog watchdog ("the parser guard");

    for (const auto& c : cases)
    {
        const auto parsed = VLStoredDocument::parse (juce::String::fromUTF8 (c.text));
        EXPECT_EQ (parsed != nullptr, c.parses) << c.name;
    }
}

// The framework's parser recurses once per level and recovers from a broken start tag by going
// on in the parent: a stray quote must not hide a nesting deep enough to exhaust the stack.
TEST (StoredDocument, DeepNestingIsRefusedWhereverItHides)
{
    auto deep = [] (const juce::String& before, int levels) {
        juce::MemoryOutputStream out;
        out << before;
        for (int i = 0; i < levels; ++i)
            out << "<b>";
        for (int i = 0; i < levels; ++i)
            out << "</b>";
        out << "</r>";
        return out.toString();
    };

    const std::pair<const char*, bool> cases[] = {
        { "<r>", true }, { "<r><!-- -->", true }, { "<r><a \">", false }, { "<r><a b='>", false }, { "<r a=\"&x\">", false },
    };

    for (const auto& [before, shallowParses] : cases)
    {
        SCOPED_TRACE (before);
        EXPECT_EQ (VLStoredDocument::parse (deep (before, VLStoredDocument::maxNesting - 1)) != nullptr, shallowParses);
        EXPECT_EQ (VLStoredDocument::parse (deep (before, 300000)), nullptr);
    }
}
