#pragma once
// The numbers of the level and particle files, checked as they are read. A value that is there
// but unreadable, not finite, or outside the range the game can count or draw is reported with
// the file, the element, the attribute and the value, and never reaches the game: the reader
// then uses a default or leaves the entry out (the source's outcome says which).

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

class TiXmlElement;

// The values a number may take, both ends included.
struct NumberRange {
    double low = 0.0;
    double high = 0.0;
};

// Every whole number the 32-bit targets hold (ids, types, values read without effect).
constexpr NumberRange kAnyWholeNumber{-2147483648.0, 2147483647.0};

// The ranges of the level and particle files' numbers. The shipped files stay well inside them;
// past them the game cannot count or draw a value sensibly.
// Seconds a countdown or a particle counts (the HUD shows whole seconds; ten minutes at most).
constexpr NumberRange kSecondsRange{0.0, 600.0};
// The round time (replaced by the set-up screen's time; an hour at most).
constexpr NumberRange kRoundSecondsRange{0.0, 3600.0};
// Positions, in world units: an arena is 400 units wide; the parking spot lies beyond.
constexpr NumberRange kPositionRange{-10000.0, 10000.0};
// Scales: above 0, so boxes and normals keep their sense; at most 25 arenas wide.
constexpr NumberRange kScaleRange{0.001, 10000.0};
// Rotations in degrees: at most a turn either way.
constexpr NumberRange kDegreesRange{-360.0, 360.0};
// Colours, intensities and attenuation factors: products stay far below the half-float
// targets' largest value (65504), so a light never turns the picture into infinities.
constexpr NumberRange kColourRange{0.0, 100.0};
// The exposure scales the whole picture: 0 is black.
constexpr NumberRange kExposureRange{0.01, 100.0};
// The sun's direction: the shadow pass places its eye at minus the direction and sees 200
// units either way, so a long direction would leave the arena outside the shadow map.
constexpr NumberRange kDirectionRange{-10.0, 10.0};
// Roughness: 0 sharp, 1 broad.
constexpr NumberRange kRoughnessRange{0.0, 1.0};
// The bloom blur's weight polynomial (its taps are 1 / (a x^2 + b x + c)).
constexpr NumberRange kBloomWeightRange{-100.0, 100.0};
// The power-up limit: no more pickups than an instance pool can draw.
constexpr NumberRange kPowerUpLimitRange{0.0, 1024.0};
// A particle's scale, in world units: a quarter of an arena at most.
constexpr NumberRange kParticleScaleRange{0.0, 100.0};
// Particle speeds (units per second), forces and spawn offsets.
constexpr NumberRange kParticleMotionRange{-10000.0, 10000.0};
// A particle's alpha.
constexpr NumberRange kAlphaRange{0.0, 1.0};

// Where the numbers of one element come from, for the reports.
struct NumberSource {
    const char* prefix = "Level error";  // the reader's own label
    std::string file;
    std::string element;  // the element's name, its Name and line (see DescribeElement)
    std::string outcome;  // what becomes of a bad value: "the default is used", "the instance is skipped"
};

enum class NumberStatus {
    Read,     // a good value, written to the target
    Missing,  // no such attribute; the target is untouched and nothing is reported
    Bad,      // reported; the target is untouched
};

// The element for a report: its name, its Name attribute when it has one (shortened), its line.
std::string DescribeElement(const TiXmlElement& element);

// The source of `element`'s numbers in `fileName`, for the reports.
NumberSource SourceOf(const TiXmlElement& element, const std::string& fileName, const char* outcome,
                      const char* prefix = "Level error");

// Attribute `name` as a real number, read as the XML library reads it (a leading decimal number).
NumberStatus ReadReal(const TiXmlElement& element, const char* name, NumberRange range, const NumberSource& source,
                      float& target);

// Attribute `name` as a whole number (leading decimal digits, as the C library reads them).
NumberStatus ReadWhole(const TiXmlElement& element, const char* name, NumberRange range,
                       const NumberSource& source, int32_t& target);

// The numbers of one entry, read into their targets one by one: a missing number the file is
// expected to give is reported and leaves its target as it was; the first bad one is reported,
// the entry's later numbers are not read, and the reader leaves the whole entry out (AllGood).
class EntryNumbers {
public:
    // `outcome` says what becomes of the entry when a number is bad; `prefix` labels the reports.
    EntryNumbers(const TiXmlElement& entry, const std::string& fileName, const char* outcome,
                 const char* prefix = "Level error");

    void Real(const char* name, NumberRange range, float& target, bool expected);
    void Vec3(const char* x, const char* y, const char* z, NumberRange range, glm::vec3& target, bool expected);
    void Whole(const char* name, int32_t& target);  // any 32-bit whole number
    // Whether every number present so far was good.
    bool AllGood() const { return allGood; }
    // Whether every number the file is expected to give was there.
    bool NoneMissing() const { return noneMissing; }
    const NumberSource& Source() const { return source; }

private:
    void Note(NumberStatus status, const char* name, bool expected);

    const TiXmlElement& entry;
    NumberSource source;
    bool allGood = true;
    bool noneMissing = true;
};
