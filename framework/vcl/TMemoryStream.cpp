#include "framework/vcl/TMemoryStream.h"

#include <cstring>
#include <fstream>
#include <iterator>

TMemoryStream::TMemoryStream(const std::string& bytes) : FData(bytes) {}

std::int64_t TMemoryStream::Read(void* buffer, std::int64_t count)
{
    if (count <= 0 || FPosition >= Size()) {
        return 0;
    }
    const std::int64_t available = Size() - FPosition;
    const std::int64_t n = count < available ? count : available;
    std::memcpy(buffer, FData.data() + FPosition, static_cast<std::size_t>(n));
    FPosition += n;
    return n;
}

std::int64_t TMemoryStream::Write(const void* buffer, std::int64_t count)
{
    if (count <= 0) {
        return 0;
    }
    const std::int64_t end = FPosition + count;
    if (end > Size()) {
        FData.resize(static_cast<std::size_t>(end));
    }
    std::memcpy(FData.data() + FPosition, buffer, static_cast<std::size_t>(count));
    FPosition = end;
    return count;
}

void TMemoryStream::Clear()
{
    FData.clear();
    FPosition = 0;
}

bool TMemoryStream::LoadFromFile(const std::string& path, std::int64_t maxBytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0 || size > maxBytes) {
        return false;
    }
    in.seekg(0, std::ios::beg);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (size > 0 && !in.read(bytes.data(), size)) {
        return false;
    }
    FData = std::move(bytes);
    FPosition = 0;
    return true;
}

bool TMemoryStream::SaveToFile(const std::string& path) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return false;
    }
    out.write(FData.data(), static_cast<std::streamsize>(FData.size()));
    out.close();
    return static_cast<bool>(out);
}
