#include "engine/base/NumberText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// strtod reads more than from_chars does (space, '+', hexadecimal) and needs a
// terminated string; this keeps it to the shared grammar. The C library's locale is
// the C locale: nothing in the program calls setlocale.
template <class Number, class Reader>
std::optional<Number> parseWhole(std::string_view text, Reader read)
{
    std::string_view unsigned_ = text.substr(text.empty() || text.front() != '-' ? 0 : 1);
    if (unsigned_.empty() || unsigned_.front() == '+' || unsigned_.front() == '-' ||
        std::isspace(static_cast<unsigned char>(unsigned_.front()))) {
        return std::nullopt;
    }
    if (unsigned_.size() > 1 && unsigned_[0] == '0' && (unsigned_[1] == 'x' || unsigned_[1] == 'X')) {
        return std::nullopt;
    }
    std::string terminated(text);
    char* end = nullptr;
    errno = 0;
    Number value = read(terminated.c_str(), &end);
    if (end != terminated.c_str() + terminated.size()) return std::nullopt;
    // Beyond the range: too large, or too small to be anything but zero.
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return std::nullopt;
    return value;
}

// The fewest significant digits that read back as `value`: "d.ddd" digits and the
// decimal exponent, from printf's scientific form.
template <class Number, class Reader>
void shortestDigits(Number value, int maxDigits, Reader read, std::string& digits, int& exponent)
{
    char buffer[64];
    for (int precision = 0; precision < maxDigits; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(value));
        if (read(buffer, nullptr) == value) break;
    }
    const char* e = std::strchr(buffer, 'e');
    exponent = std::atoi(e + 1);
    digits.clear();
    for (const char* c = buffer; c != e; ++c) {
        if (*c >= '0' && *c <= '9') digits += *c;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

template <class Number, class Reader>
std::string shortest(Number value, int maxDigits, Reader read)
{
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return sign + "inf";
    if (value == 0) return sign + "0";

    std::string digits;
    int exponent = 0;
    shortestDigits(std::fabs(value), maxDigits, read, digits, exponent);
    const int count = static_cast<int>(digits.size());

    std::string plain;
    if (exponent < 0) {
        plain = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (exponent + 1 >= count) {
        // A whole number: of the texts of this length the exact one is nearest, as to_chars
        // has it (71735926784, not 71735930000).
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
        plain = whole;
    } else {
        plain = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<size_t>(exponent + 1));
    }
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    std::string scientific = digits.substr(0, 1) + (count > 1 ? "." + digits.substr(1) : "") + exponentText;
    return sign + (scientific.size() < plain.size() ? scientific : plain);
}

}  // namespace

std::optional<double> parseDouble(std::string_view text) { return parseWhole<double>(text, std::strtod); }

std::optional<float> parseFloat(std::string_view text) { return parseWhole<float>(text, std::strtof); }

std::string shortestText(double value) { return shortest(value, 17, std::strtod); }

std::string shortestText(float value) { return shortest(value, 9, std::strtof); }

}  // namespace engine
