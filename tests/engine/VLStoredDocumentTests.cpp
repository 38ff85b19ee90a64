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
        { "an instruction hidden in a comment inside the root", "<r><!-- <?x?> -->t</r>", false },
        { "a document type whose entity holds an instruction", "<!DOCTYPE r [<!ENTITY e \"<a><?x?>t</a>\">]><r>&e;</r>", false },
        { "a document type after the declaration", "<?xml version=\"1.0\"?>\n<!DOCTYPE r><r/>", false },
        { "an instruction never closed", "<?x <r/>", false },
        { "a comment never closed", "<!-- <r/>", false },
    };

    const Watchdog watchdog ("the parser guard");

    for (const auto& c : cases)
    {
        const auto parsed = VLStoredDocument::parse (juce::String::fromUTF8 (c.text));
        EXPECT_EQ (parsed != nullptr, c.parses) << c.name;
    }
}
