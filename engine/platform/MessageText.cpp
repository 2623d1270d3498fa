#include "engine/platform/MessageText.h"

std::string ShortenForMessage(std::string_view value) {
    if (value.size() <= kMessageValueBytes) return std::string(value);
    size_t cut = kMessageValueBytes;
    // Back up over continuation bytes (10xxxxxx) so the cut falls before a whole character.
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    return std::string(value.substr(0, cut)) + "... (" + std::to_string(value.size()) + " bytes)";
}
