#pragma once
// Text taken from a file and echoed in a message: a value of any length is cut to a readable
// length, and the cut says how long the value was.

#include <cstddef>
#include <string>
#include <string_view>

// The longest part of a value a message shows.
constexpr size_t kMessageValueBytes = 120;

// `value` as it is when it fits kMessageValueBytes; else its start (cut before a UTF-8 sequence
// that would not fit whole) followed by "... (N bytes)".
std::string ShortenForMessage(std::string_view value);
