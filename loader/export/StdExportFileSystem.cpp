#include "loader/export/StdExportFileSystem.h"

#include <fstream>

namespace {

class CStdExportFile : public IExportFile {
public:
    explicit CStdExportFile(const std::string& path) : m_stream(path, std::ios::binary | std::ios::trunc) {}
    bool IsOpen() const { return m_stream.is_open(); }

    bool Write(const char* bytes, std::size_t count) override
    {
        m_stream.write(bytes, static_cast<std::streamsize>(count));
        return m_stream.good();
    }

    bool Close() override
    {
        m_stream.close();
        return !m_stream.fail();
    }

private:
    std::ofstream m_stream;
};

}  // namespace

bool CStdExportFileSystem::Exists(const std::string& path)
{
    return std::ifstream(path, std::ios::binary).is_open();
}

std::unique_ptr<IExportFile> CStdExportFileSystem::Create(const std::string& path)
{
    auto file = std::make_unique<CStdExportFile>(path);
    if (!file->IsOpen()) {
        return nullptr;
    }
    return file;
}
