#pragma once

#include <cstdint>
#include <string>

// Numbers as text, always with "." as the decimal separator and no thousands separators,
// whatever the machine's settings, so files and wire fields read the same everywhere.

// General form with up to 15 significant digits: "100", "0.01", "1E-7", "1.5E20".
std::string FloatToStr(double value);
std::string IntToStr(std::int64_t value);

// Strict readers: optional blanks around, an optional sign, decimal digits (and for numbers
// one "." and an exponent). Hexadecimal, "inf", "nan" and out-of-range values are refused.
bool TryStrToFloat(const std::string& text, double& value);
bool TryStrToInt(const std::string& text, std::int32_t& value);
std::int32_t StrToIntDef(const std::string& text, std::int32_t fallback);
double StrToFloatDef(const std::string& text, double fallback);
