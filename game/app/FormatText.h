#pragma once
// Bounded formatted print (printf placeholders) into a character array: the text is cut to fit
// and always ends in a NUL.

#include <cstdarg>
#include <cstddef>
#include <cstdio>

template <size_t N>
__attribute__((format(printf, 2, 3))) void FormatText(char (&buffer)[N], const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(buffer, N, format, arguments);
    va_end(arguments);
}

// The two sizes the game formats into: short texts and file paths.
inline constexpr void (*FormatText32)(char (&)[32], const char*, ...) = &FormatText<32>;
inline constexpr void (*FormatText128)(char (&)[128], const char*, ...) = &FormatText<128>;
