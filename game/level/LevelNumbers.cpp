/*
 * Turns attributes of XML elements into range-checked numbers, leaving the caller's value
 * untouched when an attribute is absent or unusable. SourceOf gathers the wording for messages,
 * ReadReal and ReadWhole parse one attribute and report a bad one, and EntryNumbers chains such
 * reads over one element. Its allGood and noneMissing flags carry the outcome from call to call.
 */
#include "game/level/LevelNumbers.h"

#include <tinyxml.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/MessageText.h"

namespace {

void ReportBad(const TiXmlElement& element, const char* name, NumberRange range, const NumberSource& source,
               const char* kind) {
    const std::string value = ShortenForMessage(element.Attribute(name));
    std::printf("%s: [%s] %s %s \"%s\" is not a %s in %g..%g; %s\n", source.prefix,
                ShortenForMessage(source.file).c_str(), source.element.c_str(), name, value.c_str(), kind, range.low,
                range.high, source.outcome.c_str());
}

// Both bounds are inclusive. Infinity is refused whatever the range, so "1e999", which strtod
// turns into infinity, counts as bad.
bool InRange(double value, NumberRange range) {
    return std::isfinite(value) && value >= range.low && value <= range.high;
}

}  // namespace

std::string DescribeElement(const TiXmlElement& element) {
    std::string text = element.Value();
    if (const char* name = element.Attribute("Name")) text += " \"" + ShortenForMessage(name) + "\"";
    return text + " (line " + std::to_string(element.Row()) + ")";
}

NumberSource SourceOf(const TiXmlElement& element, const std::string& fileName, const char* outcome,
                      const char* prefix) {
    NumberSource source;
    source.prefix = prefix;
    source.file = fileName;
    source.element = DescribeElement(element);
    source.outcome = outcome;
    return source;
}

NumberStatus ReadReal(const TiXmlElement& element, const char* name, NumberRange range, const NumberSource& source,
                      float& target) {
    const char* text = element.Attribute(name);
    if (text == nullptr) return NumberStatus::Missing;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // The check runs on the double, before it is narrowed to float. A leading number is enough:
    // "2.5abc" reads as 2.5, while "abc" leaves end at text and is bad.
    if (end == text || !InRange(value, range)) {
        ReportBad(element, name, range, source, "number");
        return NumberStatus::Bad;
    }
    target = static_cast<float>(value);
    return NumberStatus::Read;
}

NumberStatus ReadWhole(const TiXmlElement& element, const char* name, NumberRange range,
                       const NumberSource& source, int32_t& target) {
    const char* text = element.Attribute(name);
    if (text == nullptr) return NumberStatus::Missing;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    // strtoll clamps a value that overflows, so errno is what reveals it. The range must lie
    // within int32_t, since the cast below depends on it. "3.7" reads as 3.
    if (end == text || errno == ERANGE || !InRange(static_cast<double>(value), range)) {
        ReportBad(element, name, range, source, "whole number");
        return NumberStatus::Bad;
    }
    target = static_cast<int32_t>(value);
    return NumberStatus::Read;
}

EntryNumbers::EntryNumbers(const TiXmlElement& entry, const std::string& fileName, const char* outcome,
                           const char* prefix)
    : entry(entry), source(SourceOf(entry, fileName, outcome, prefix)) {}

void EntryNumbers::Real(const char* name, NumberRange range, float& target, bool expected) {
    if (!allGood) return;  // the entry is left out already: one report says why
    Note(ReadReal(entry, name, range, source, target), name, expected);
}

// With x "1" in range, y "oops" and z "3", target.x becomes 1, y is reported and z is skipped: a
// failed entry can leave target partly written.
void EntryNumbers::Vec3(const char* x, const char* y, const char* z, NumberRange range, glm::vec3& target,
                        bool expected) {
    Real(x, range, target.x, expected);
    Real(y, range, target.y, expected);
    Real(z, range, target.z, expected);
}

void EntryNumbers::Whole(const char* name, int32_t& target) {
    if (!allGood) return;
    Note(ReadWhole(entry, name, kAnyWholeNumber, source, target), name, false);
}

// A bad value stops all later reads of the entry. A missing one leaves allGood as it was, so
// reading goes on and each absent expected attribute gets its own message.
void EntryNumbers::Note(NumberStatus status, const char* name, bool expected) {
    if (status == NumberStatus::Bad) allGood = false;
    if (status != NumberStatus::Missing || !expected) return;
    noneMissing = false;
    std::printf("%s: [%s] %s lacks its %s\n", source.prefix, ShortenForMessage(source.file).c_str(),
                source.element.c_str(), name);
}
