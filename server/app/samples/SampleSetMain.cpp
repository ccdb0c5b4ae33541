// zorv_samplegen INSTALL_FOLDER OUTPUT_FILE
//
// Writes the sample symbol set with the document's own save code, taking the collection
// templates from INSTALL_FOLDER's "user\zorv.itb". Runs on the build machine; the Windows
// builds compile it with the host compiler.

#include "server/app/samples/SampleSet.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: zorv_samplegen INSTALL_FOLDER OUTPUT_FILE\n");
        return 2;
    }
    std::string error;
    if (!CSampleSet::Write(argv[1], argv[2], error)) {
        std::fprintf(stderr, "zorv_samplegen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
