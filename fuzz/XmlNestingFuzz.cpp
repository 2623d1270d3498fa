// Feeds arbitrary text to the XML loader. The nesting count taken before parsing must never be
// below the depth of the tree the parser then builds (also from text it stops on): a count that
// is too low would let a deeply nested file through to the recursive parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include <tinyxml.h>

#include "engine/platform/XmlFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    PrepareXmlText(text);
    constexpr int kDepthLimit = 1000;  // shallow enough for the parser's recursion
    const int counted = MeasureXmlNesting(text, kDepthLimit);
    TiXmlDocument doc;
    std::string error;
    const bool parsed = ParseXmlText(doc, text, error, kDepthLimit);
    if (counted > kDepthLimit) {
        if (parsed || doc.FirstChild() != nullptr) __builtin_trap();
        return 0;
    }
    if (GetXmlTreeDepth(doc) > counted) __builtin_trap();
    return 0;
}
