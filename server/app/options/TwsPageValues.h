#pragma once

#include <string>

class COptionValues;

// The controls of the options sheet's TWS page as the page exchanges them, and the options
// they stand for. "Enable debug" is the same option as on the Common page.
struct STwsPageValues {
    static constexpr int kMaxClientId = 0x7FFFFFFF;
    static constexpr int kMinPort = 1;
    static constexpr int kMaxPort = 65535;
    static constexpr int kMaxHostText = 199;  // longer would not read back (see SCommonPageValues)

    int clientId = 0;
    std::string host;
    int port = 0;
    int debug = 0;
    int rejectSingleSize = 0;

    static STwsPageValues FromOptions(const COptionValues& options);
    void ToOptions(COptionValues& options) const;
};
