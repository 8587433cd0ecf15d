#include "engine/scene/particles/Base64.h"

namespace engine {

namespace {
int sextet(char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::vector<uint8_t> decodeBase64(std::string_view text)
{
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int pending = 0;  // sextets gathered since the last whole byte group
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') break;
        int value = sextet(c);
        if (value < 0) return {};
        bits = (bits << 6) | uint32_t(value);
        if (++pending == 4) {
            out.push_back(uint8_t(bits >> 16));
            out.push_back(uint8_t(bits >> 8));
            out.push_back(uint8_t(bits));
            bits = 0;
            pending = 0;
        }
    }
    // Two or three sextets end in one or two bytes; a single one cannot carry a byte.
    if (pending == 1) return {};
    if (pending == 2) out.push_back(uint8_t(bits >> 4));
    if (pending == 3) {
        out.push_back(uint8_t(bits >> 10));
        out.push_back(uint8_t(bits >> 2));
    }
    return out;
}

}  // namespace engine
