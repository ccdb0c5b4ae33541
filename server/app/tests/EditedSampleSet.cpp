#include "server/app/tests/EditedSampleSet.h"

#include "framework/afx/MessageBox.h"
#include "server/symbols/document/QuoriantRTDoc.h"

namespace zorv_driver {

bool WriteEditedSampleSet(const std::string& installFolder, const std::string& samplePath, const std::string& path,
                          const std::function<bool(CQuoriantRTDoc&)>& edit, std::string& error)
{
    // A box from the document means the set is not what the test needs.
    std::string boxes;
    const auto previous = afx::SetMessageBoxHandler([&boxes](const std::string& text, unsigned) {
        boxes += text + "\n";
        return afx::kIdOk;
    });
    bool written = false;
    {
        SDocumentServices services;
        services.installPath = [installFolder] { return installFolder; };
        services.setCurrentDirectory = [](const std::string&) { return true; };
        CQuoriantRTDoc document(std::move(services));
        if (!document.OnOpenDocument(samplePath)) {
            error = samplePath + " could not be opened";
        } else if (!edit(document)) {
            error = "the changes to the set were refused";
        } else {
            written = document.OnSaveDocument(path);
            error = written ? std::string() : path + " could not be written";
        }
    }
    afx::SetMessageBoxHandler(previous);
    error += boxes;
    return written && boxes.empty();
}

}  // namespace zorv_driver
