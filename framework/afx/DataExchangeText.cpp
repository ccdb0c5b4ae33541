#include "framework/afx/DataExchangeText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::string();
    }
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

bool afx::ParseInteger(const std::string& text, long long min, long long max, long long& value)
{
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) {
        return false;
    }
    std::size_t i = (trimmed[0] == '-' || trimmed[0] == '+') ? 1 : 0;
    if (i == trimmed.size()) {
        return false;
    }
    for (std::size_t j = i; j < trimmed.size(); ++j) {
        if (trimmed[j] < '0' || trimmed[j] > '9') {
            return false;
        }
    }
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(trimmed.c_str(), &end, 10);
    if (errno == ERANGE || parsed < min || parsed > max) {
        return false;
    }
    value = parsed;
    return true;
}

bool afx::ParseDouble(const std::string& text, double& value)
{
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) {
        return false;
    }
    // Only plain decimal forms: strtod would also take hex, "inf" and "nan".
    for (char c : trimmed) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) {
            return false;
        }
    }
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(trimmed.c_str(), &end);
    if (end != trimmed.c_str() + trimmed.size() || errno == ERANGE || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

std::string afx::FormatDouble(double value)
{
    char buffer[40];
    for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (std::strtod(buffer, nullptr) == value) {
            break;
        }
    }
    return buffer;
}

std::string afx::IntegerMessage()
{
    return "Enter a whole number.";
}

std::string afx::NumberMessage()
{
    return "Enter a number.";
}

std::string afx::IntegerRangeMessage(long long min, long long max)
{
    return "Enter a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ".";
}

std::string afx::UnsignedRangeMessage(unsigned long long min, unsigned long long max)
{
    return "Enter a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ".";
}

std::string afx::NumberRangeMessage(double min, double max)
{
    return "Enter a number from " + FormatDouble(min) + " to " + FormatDouble(max) + ".";
}

std::string afx::MaxCharsMessage(std::size_t count)
{
    return "Enter no more than " + std::to_string(count) + " characters.";
}
