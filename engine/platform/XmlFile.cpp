#include "engine/platform/XmlFile.h"

#include "host/Files.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>

namespace {

constexpr size_t kStop = std::string_view::npos;  // the parser stops (end of text or an error)

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The parser's letters: ASCII letters and every byte from 127 up.
bool IsNameStart(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 127 || std::isalpha(byte) != 0 || c == '_';
}

bool IsNameChar(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 127 || std::isalnum(byte) != 0 || c == '_' || c == '-' || c == '.' || c == ':';
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

// Walks the text the way the parser does, one construct at a time. Every function takes the
// position where its construct starts and returns the position after it, or kStop where the parser
// would stop. Skipping less than the parser would is safe (it can only count more depth); skipping
// more is not, so each skip ends exactly where the parser's does.
class NestingScanner {
public:
    explicit NestingScanner(std::string_view text) : text_(text) {}

    int Measure(int stopAbove) {
        int depth = 0;
        int deepest = 0;
        size_t p = 0;
        while (p != kStop && (p = SkipText(p)) != kStop) {
            if (At(p, "<?xml", true)) {
                p = SkipDeclaration(p + 5);
            } else if (At(p, "<!--")) {
                p = PastNext(p + 4, "-->");
            } else if (At(p, "<![CDATA[")) {
                p = PastNext(p + 9, "]]>");
            } else if (At(p, "<!")) {
                p = PastNext(p + 1, ">");
            } else if (At(p, "</")) {
                depth = std::max(0, depth - 1);
                p = PastNext(p + 2, ">");
            } else if (p + 1 < text_.size() && IsNameStart(text_[p + 1])) {
                bool empty = false;
                p = SkipStartTag(p + 1, empty);
                deepest = std::max(deepest, depth + 1);
                if (deepest > stopAbove) break;
                if (p != kStop && !empty) ++depth;
            } else {
                p = PastNext(p + 1, ">");  // an unknown tag runs to the next '>'
            }
        }
        return deepest;
    }

private:
    bool At(size_t p, std::string_view word, bool ignoreCase = false) const {
        if (text_.size() - p < word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i) {
            char c = text_[p + i];
            if (ignoreCase) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (c != word[i]) return false;
        }
        return true;
    }

    size_t PastNext(size_t p, std::string_view end) const {
        const size_t found = text_.find(end, p);
        return found == kStop ? kStop : found + end.size();
    }

    // A character reference "&#digits;" or "&#xhex;" runs to the first ';' after it, and only the
    // characters just before that ';' need to be digits: "&#\"#1;" passes over a quote. kStop where
    // the parser reports a bad reference. Anything else that starts with '&' is one character
    // (a named entity has no quote or '<' in it).
    size_t SkipReference(size_t p) const {
        if (p + 2 >= text_.size() || text_[p + 1] != '#') return p + 1;
        const bool hex = text_[p + 2] == 'x';
        if (hex && p + 3 >= text_.size()) return kStop;
        const size_t end = text_.find(';', p + (hex ? 3 : 2));
        if (end == kStop) return kStop;
        for (size_t q = end - 1; text_[q] != (hex ? 'x' : '#'); --q) {
            const unsigned char c = static_cast<unsigned char>(text_[q]);
            if (!(hex ? std::isxdigit(c) : std::isdigit(c))) return kStop;
        }
        return end + 1;
    }

    // Text as the parser reads it, references included; returns the position of the next '<'.
    size_t SkipText(size_t p) const {
        while (p < text_.size() && text_[p] != '<') p = text_[p] == '&' ? SkipReference(p) : p + 1;
        return p < text_.size() ? p : kStop;
    }

    size_t SkipSpace(size_t p) const {
        while (p < text_.size() && IsSpace(text_[p])) ++p;
        return p;
    }

    size_t SkipName(size_t p) const {
        if (p >= text_.size() || !IsNameStart(text_[p])) return kStop;
        while (p < text_.size() && IsNameChar(text_[p])) ++p;
        return p;
    }

    // name = "value", name = 'value' or name = value (a bare value ends at white space, '/' or '>',
    // and a quote inside it is an error).
    size_t SkipAttribute(size_t p) const {
        p = SkipName(p);
        if (p == kStop) return kStop;
        p = SkipSpace(p);
        if (p >= text_.size() || text_[p] != '=') return kStop;
        p = SkipSpace(p + 1);
        if (p >= text_.size()) return kStop;
        if (IsQuote(text_[p])) {
            const char quote = text_[p];
            for (++p; p < text_.size() && text_[p] != quote;) p = text_[p] == '&' ? SkipReference(p) : p + 1;
            return p == kStop || p + 1 >= text_.size() ? kStop : p + 1;
        }
        for (; p < text_.size() && !IsSpace(text_[p]) && text_[p] != '/' && text_[p] != '>'; ++p) {
            if (IsQuote(text_[p])) return kStop;
        }
        return p;
    }

    // After "<?xml": the version, encoding and standalone attributes are read with their quoted
    // values, any other word is passed over up to white space or '>'; the first '>' found between
    // them ends it.
    size_t SkipDeclaration(size_t p) const {
        while (p < text_.size()) {
            if (text_[p] == '>') return p + 1;
            p = SkipSpace(p);
            if (p >= text_.size()) return kStop;
            if (At(p, "version", true) || At(p, "encoding", true) || At(p, "standalone", true)) {
                p = SkipAttribute(p);
                if (p == kStop) return kStop;
            } else {
                while (p < text_.size() && text_[p] != '>' && !IsSpace(text_[p])) ++p;
            }
        }
        return kStop;
    }

    // From the character after '<': the name, then attributes up to '>' or "/>" (`empty`).
    size_t SkipStartTag(size_t p, bool& empty) const {
        p = SkipName(SkipSpace(p));
        while (p != kStop && p < text_.size()) {
            p = SkipSpace(p);
            if (p >= text_.size()) return kStop;
            if (text_[p] == '/') {
                if (p + 1 >= text_.size() || text_[p + 1] != '>') return kStop;
                empty = true;
                return p + 2;
            }
            if (text_[p] == '>') return p + 1;
            p = SkipAttribute(p);
        }
        return kStop;
    }

    std::string_view text_;
};

int DeepestChild(const TiXmlNode& node) {
    int deepest = 0;
    for (const TiXmlElement* child = node.FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
        deepest = std::max(deepest, 1 + DeepestChild(*child));
    }
    return deepest;
}

}  // namespace

// As the parser's own file loader does; the byte-order mark goes because the bytes are parsed
// undecoded.
void PrepareXmlText(std::string& text) {
    const size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    size_t out = 0;
    for (size_t in = 0; in < text.size(); ++in) {
        if (text[in] == '\r') {
            text[out++] = '\n';
            if (in + 1 < text.size() && text[in + 1] == '\n') ++in;
        } else {
            text[out++] = text[in];
        }
    }
    text.resize(out);
}

int MeasureXmlNesting(std::string_view text, int stopAbove) { return NestingScanner(text).Measure(stopAbove); }

int GetXmlTreeDepth(const TiXmlDocument& doc) { return DeepestChild(doc); }

bool ParseXmlText(TiXmlDocument& doc, std::string text, std::string& error, int maxDepth) {
    doc.Clear();
    PrepareXmlText(text);
    if (MeasureXmlNesting(text, maxDepth) > maxDepth) {
        error = "elements nested more than " + std::to_string(maxDepth) + " deep";
        return false;
    }
    // Parsed as single bytes: UTF-8 decoding in the parser can step over the end of the text.
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_LEGACY);
    if (!doc.Error()) {
        error.clear();
        return true;
    }
    error = doc.ErrorDesc();
    // The parser knows no position for an error at the end of the text.
    if (doc.ErrorRow() > 0) {
        error += " (line " + std::to_string(doc.ErrorRow()) + ", column " + std::to_string(doc.ErrorCol()) + ")";
    }
    return false;
}

bool LoadXmlFile(TiXmlDocument& doc, const std::string& path, std::string& error, size_t maxBytes, int maxDepth) {
    doc.Clear();
    std::string text;
    if (!host::ReadDataFile(path, maxBytes, text, error)) return false;
    const bool parsed = ParseXmlText(doc, std::move(text), error, maxDepth);
    doc.SetValue(path);
    return parsed;
}
