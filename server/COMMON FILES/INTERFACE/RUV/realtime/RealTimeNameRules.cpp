#include "server/COMMON FILES/INTERFACE/RUV/realtime/RealTimeNameRules.h"

#include <algorithm>
#include <cctype>

namespace {

std::string UpperCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return text;
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

}  // namespace

CRealTimeNameRules::Verdict CRealTimeNameRules::Evaluate(const std::string& name)
{
    const std::string upper = UpperCase(name);
    Verdict verdict;
    verdict.getClient = Contains(upper, "GET");
    if (!Contains(upper, "EQUIS") && !Contains(upper, "EQDBC")) {
        verdict.authorised = true;
        return verdict;
    }
    verdict.quiet = true;
    const bool refused = Contains(upper, "EQUIS 7 ") && (!Contains(upper, "EQUIS 72") || Contains(upper, "EQDBC"));
    verdict.authorised = !refused;
    return verdict;
}
