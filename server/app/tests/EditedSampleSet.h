#pragma once

#include <functional>
#include <string>

class CQuoriantRTDoc;

namespace zorv_driver {

// Writes to `path` a copy of the sample symbol set at `samplePath` as `edit` changed it, with
// the document's own code, over the install folder's tables. False, with the reason, when the
// sample did not open, `edit` refused, the document showed a box or the file was not written.
bool WriteEditedSampleSet(const std::string& installFolder, const std::string& samplePath, const std::string& path,
                          const std::function<bool(CQuoriantRTDoc&)>& edit, std::string& error);

}  // namespace zorv_driver
