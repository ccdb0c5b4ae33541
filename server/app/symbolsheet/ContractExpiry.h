#pragma once

#include <string>

// An expiry as the contract page takes it: "YYYYMM" (the contract month) or "YYYYMMDD" (the
// last trading day, what a lookup returns), digits only.
class CContractExpiry {
public:
    // The exchanges' futures month code of month 1 to 12 (F, G, H, J, K, M, N, Q, U, V, X, Z);
    // '?' for any other month, so a symbol built from it shows that the month was not usable.
    static char MonthLetter(int month);

    // True when the expiry has 6 or 8 characters, the only lengths a month code is read from.
    static bool HasMonthCode(const std::string& expiry);

    // The month letter of characters 5 and 6 and the last digit of the year, e.g. "Z6" for
    // "202612"; empty when the expiry has neither 6 nor 8 characters.
    static std::string MonthCode(const std::string& expiry);

    // True for 6 or 8 digits forming a calendar date (a missing or zero day counts as the 1st).
    static bool IsValidDate(const std::string& expiry);
};
