#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace controls {

// The text of a crash report: the fault's reason, the register dump and the stack, one item per
// line, CR LF between them, as a user can mail it to support.
class CrashReportText {
public:
    // The symbolic name of a structured exception code; "Unknown exception" for others.
    static std::string ExceptionName(uint32_t code);
    // "<name> (0x<code>) at 0x<address>" plus " in <module>" when the module is known; an access
    // violation also says what was read or written where.
    static std::string FaultReason(uint32_t code, uint64_t address, const std::string& module,
                                   const std::vector<uint64_t>& information);
    static std::string Compose(const std::string& reason, const std::string& registers,
                               const std::vector<std::string>& stack);
    static std::string Hex(uint64_t value, int digits);
};

}  // namespace controls
