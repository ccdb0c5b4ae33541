#pragma once

#include <string>

// The text side of dialog data exchange: how numbers are read from and written to edit
// controls, and the messages shown when a value is refused. No windows here, so the rules are
// tested natively.
namespace afx {

// A whole number within [min, max], blanks around it allowed; nothing else (no fraction, no
// trailing letters, no overflow wrap-around: "-1" is refused for an unsigned field).
bool ParseInteger(const std::string& text, long long min, long long max, long long& value);
// A decimal number (with optional exponent), blanks around it allowed; not inf or nan.
bool ParseDouble(const std::string& text, double& value);
// Shortest text that reads back as the same double ("0.1", "2", "1e+20").
std::string FormatDouble(double value);

std::string IntegerMessage();
std::string NumberMessage();
std::string IntegerRangeMessage(long long min, long long max);
std::string UnsignedRangeMessage(unsigned long long min, unsigned long long max);
std::string NumberRangeMessage(double min, double max);
std::string MaxCharsMessage(std::size_t count);

}  // namespace afx
