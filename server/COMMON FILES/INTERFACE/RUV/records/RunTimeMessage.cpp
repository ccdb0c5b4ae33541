#include "server/COMMON FILES/INTERFACE/RUV/records/RunTimeMessage.h"

void CRunTimeMessage::Report(const std::string&, const std::string&, const std::string&, const std::string&) const {}
