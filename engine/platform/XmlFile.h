#pragma once
// The one way to load an XML data or settings file: a regular file of a size that fits its format
// (host::ReadDataFile), nesting no deeper than the format needs, then parsed. The depth is checked
// before the parser runs, because the parser recurses once per nested element and a deeply nested
// file would overflow the stack.

#include <cstddef>
#include <string>
#include <string_view>

class TiXmlDocument;

// Defaults: far above any file the game ships (level files nest 3 deep, Config.xml 1).
constexpr size_t kMaxXmlFileBytes = 16u << 20;
constexpr int kMaxXmlDepth = 16;

// Loads `path` (after host::ResolvePath) into `doc`. False with `error` set to the reason when the
// file cannot be opened or read (the system's error text), is not a regular file, is larger than
// `maxBytes`, nests elements more than `maxDepth` deep, or cannot be parsed (the parser's description
// with line and column). `doc` is empty after a failure that stopped before the parser.
bool LoadXmlFile(TiXmlDocument& doc, const std::string& path, std::string& error,
                 size_t maxBytes = kMaxXmlFileBytes, int maxDepth = kMaxXmlDepth);

// Parses XML text into `doc` after PrepareXmlText, with the same depth check as LoadXmlFile. Bytes
// are taken as they are, without UTF-8 decoding.
bool ParseXmlText(TiXmlDocument& doc, std::string text, std::string& error, int maxDepth = kMaxXmlDepth);

// Makes text what the parser is given: cut at the first NUL (the parser stops there), "\r\n" and
// "\r" turned into "\n", a leading UTF-8 byte-order mark removed.
void PrepareXmlText(std::string& text);

// The deepest element nesting the parser reaches in `text` (an element at the top is depth 1),
// found by one pass without recursion that follows the parser's own rules for comments, quoted
// values, declarations and unknown tags. Counting stops once the depth exceeds `stopAbove`, so the
// result is at most stopAbove + 1.
int MeasureXmlNesting(std::string_view text, int stopAbove);

// The deepest nesting of elements in a parsed document (the root's children are depth 1).
int GetXmlTreeDepth(const TiXmlDocument& doc);
