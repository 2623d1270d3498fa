#include "engine/platform/XmlFile.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The nesting count follows the parser through every construct that can hide a tag: a close tag
// inside a quoted value, a declaration, a comment or an unknown tag must not lower the count, or a
// crafted file would pass the check and still nest deep enough to overflow the stack.
TEST(XmlFile, NestingCountMatchesTheParsedTree) {
    const char* const texts[] = {
        "<a><b><c/></b></a>",
        "<?xml version=\"1.0\" standalone=\"no\" ?><a/><b/>",
        "<r><a v=\"</r></r>\" w='</r>'><b><c/></b></a></r>",
        "<r><?xml version=\"</r></r>\" ?><a><b/></a></r>",
        "<r><!-- </r></r> --><a><b/></a></r>",
        "<r><![CDATA[</r></r>]]><a><b/></a></r>",
        "<r><!x </r> ><a><b/></a></r>",
        "<r><1 \"</r>\"><a><b/></a></r>",
        "<a></a><b><c><d></d></c></b>",
        "<r>&#x41; text<a/></r>",
        "<r y=\"&#\"#;\"><o><p/></o></r>",  // a reference passing over the closing quote
        "<r>&#</r></r>#1;<a><b/></a></r>",   // ... and over close tags in text
        "<r>&#x</r>x1;<a><b/></a></r>",
        "<a x=1>",
        "",
    };
    for (const char* text : texts) {
        TiXmlDocument doc;
        doc.Parse(text, nullptr, TIXML_ENCODING_LEGACY);
        EXPECT_EQ(MeasureXmlNesting(text, 100), GetXmlTreeDepth(doc)) << text;
    }
}

TEST(XmlFile, DeepNestingIsRefusedBeforeTheParserRuns) {
    std::string deep;
    for (int i = 0; i < 200000; ++i) deep += "<a>";
    TiXmlDocument doc;
    std::string error;
    EXPECT_FALSE(ParseXmlText(doc, deep, error, 16));
    EXPECT_EQ(error, "elements nested more than 16 deep");
    EXPECT_EQ(doc.FirstChild(), nullptr);

    EXPECT_TRUE(ParseXmlText(doc, "\xEF\xBB\xBF<a>\r\n<b v=\"1\"/></a>", error, 2)) << error;
    EXPECT_STREQ(doc.FirstChildElement("a")->FirstChildElement("b")->Attribute("v"), "1");
}

TEST(XmlFile, LoadReportsTheReason) {
    const fs::path root = fs::temp_directory_path() / ("ostravel-xml-" + std::to_string(::getpid()));
    fs::create_directories(root / "folder.xml");
    std::ofstream(root / "good.xml") << "<a><b/></a>";
    std::ofstream(root / "cut.xml") << "<a><b/>";
    std::ofstream(root / "bad.xml") << "<a>\n  <b x=1 x=2/></a>";
    std::ofstream(root / "empty.xml");
    struct Case {
        const char* name;
        bool loaded;
        std::string reason;
    };
    const Case cases[] = {
        {"good.xml", true, ""},
        {"cut.xml", false, "Error reading Element value."},
        {"bad.xml", false, "Error parsing Element. (line 2, column 10)"},
        {"empty.xml", false, "Error document empty."},
        {"folder.xml", false, "Is a directory"},
        {"missing.xml", false, "No such file or directory"},
    };
    for (const Case& c : cases) {
        TiXmlDocument doc;
        std::string error;
        EXPECT_EQ(LoadXmlFile(doc, (root / c.name).string(), error), c.loaded) << c.name;
        EXPECT_EQ(error, c.reason) << c.name;
    }
    fs::remove_all(root);
}

}  // namespace
