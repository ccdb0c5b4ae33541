// zorv_datagen DATA_FOLDER OUTPUT_FOLDER
//
// Builds the shipped data files from the readable tables of DATA_FOLDER, with the records' own
// archive code: OUTPUT_FOLDER/zorv/zorv.edb, zorv.vcb, zorv.cdb and OUTPUT_FOLDER/user/zorv.itb.
// Runs on the build machine; the Windows builds compile it with the host compiler.

#include "server/symbols/tables/BrackenfoldArrayTemplate.h"
#include "server/symbols/tables/datagen/DataFileBuilder.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

CTextTable ReadTable(const std::string& folder, const char* file, const std::vector<std::string>& columns)
{
    return CTextTable::FromFile(folder + "/" + file, columns);
}

template <class T>
void WriteTable(const std::string& folder, const char* subfolder, const char* file, std::vector<T> records)
{
    const std::filesystem::path directory = std::filesystem::path(folder) / subfolder;
    std::filesystem::create_directories(directory);
    const std::string path = (directory / file).string();
    if (!brackenfold::SaveWholeFile(path, brackenfold::StoreRecords(records))) {
        throw std::runtime_error(path + ": cannot be written");
    }
}

void Generate(const std::string& data, const std::string& output)
{
    const CTextTable rules = ReadTable(data, "daylight-rules.txt", CDataFileBuilder::kDaylightColumns);
    const CTextTable exchanges = ReadTable(data, "exchanges.txt", CDataFileBuilder::kExchangeColumns);
    const CTextTable vendor = ReadTable(data, "vendor-categories.txt", CDataFileBuilder::kVendorCategoryColumns);
    const CTextTable symbol = ReadTable(data, "symbol-categories.txt", CDataFileBuilder::kSymbolCategoryColumns);
    const CTextTable templates = ReadTable(data, "templates.txt", CDataFileBuilder::kTemplateColumns);

    WriteTable(output, "zorv", "zorv.edb", CDataFileBuilder::BuildExchanges(exchanges, rules));
    WriteTable(output, "zorv", "zorv.vcb", CDataFileBuilder::BuildVendorCategories(vendor));
    WriteTable(output, "zorv", "zorv.cdb", CDataFileBuilder::BuildSymbolCategories(symbol));
    WriteTable(output, "user", "zorv.itb", CDataFileBuilder::BuildTemplates(templates));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: zorv_datagen DATA_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    try {
        Generate(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zorv_datagen: %s\n", error.what());
        return 1;
    }
    return 0;
}
