#include "server/app/tests/EditedSampleSet.h"

#include "server/app/samples/SampleSet.h"
#include "server/symbols/document/QuoriantRTDoc.h"

namespace zorv_driver {

bool WriteEditedSampleSet(const std::string& installFolder, const std::string& samplePath, const std::string& path,
                          const std::function<bool(CQuoriantRTDoc&)>& edit, std::string& error)
{
    return CSampleSet::Save(
        installFolder, path,
        [&](CQuoriantRTDoc& document, std::string& why) {
            if (!document.OnOpenDocument(samplePath)) {
                why = samplePath + " could not be opened";
                return false;
            }
            if (!edit(document)) {
                why = "the changes to the set were refused";
                return false;
            }
            return true;
        },
        error);
}

}  // namespace zorv_driver
