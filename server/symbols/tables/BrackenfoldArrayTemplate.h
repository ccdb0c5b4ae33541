#pragma once

#include "framework/afx/Archive.h"
#include "framework/afx/MessageBox.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// File access and texts shared by every instance of the table template. The data files live
// under the install folder; paths are always built from the absolute install folder the
// caller gives, never from the current folder.
namespace brackenfold {

// What reading one table's bytes gave.
struct LoadResult {
    bool countRead = false;          // the file held at least the record count
    std::uint32_t storedCount = 0;   // the record count the file claims
    std::size_t recordsRead = 0;     // records read whole and appended
    std::size_t trailingBytes = 0;   // bytes left after the last record the count promised

    // A count that reads as a negative number cannot be a record count.
    bool IsCountValid() const { return storedCount < 0x80000000u; }
    // True when the file held a valid count, every record it promised and nothing more.
    bool IsComplete() const
    {
        return countRead && IsCountValid() && recordsRead == storedCount && trailingBytes == 0;
    }
};

// True for "C:\...", "C:/..." and UNC paths (and, off Windows, "/..." for the native tests).
bool IsAbsolutePath(const std::string& path);

// The folder the data files are looked for in: the install path with one trailing backslash.
// Empty when the install path could not be read ("-1") or is not absolute, so nothing is
// ever looked for relative to the current folder.
std::string DataFolder(const std::string& installPath);

// Reads the whole file; false when it cannot be opened. A read error ends the bytes early,
// which the table then reports as a damaged file.
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes);

// Writes the bytes to a temporary file beside `path`, flushes it and moves it over `path`, so
// a failed or interrupted save leaves the previous file whole. False when any step failed;
// the temporary file is then removed.
bool SaveWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

// The texts of the table's message boxes.
std::string UnreadableInstallPathMessage(const std::string& fileName);
std::string MissingFileMessage(const std::string& fileName, const std::string& folder);
std::string DamagedFileMessage(const std::string& fileName, const std::string& path, const LoadResult& result);
std::string SaveFailedMessage(const std::string& path);

// Reads a table's bytes (a u32 record count, then the records) and appends each record whole
// to `items` by assignment into a new default-constructed element. One scratch record is
// reused, so a field that an older record form lacks keeps the previous record's value. A
// record cut short or damaged ends the reading; the records before it stay. A count larger
// than the data can hold is read as far as the data goes; a count that reads as a negative
// number reads nothing. Bytes after the promised records are counted, not read: a count too
// low for the file is damage, never a shorter table.
template <class T>
LoadResult LoadRecords(const std::uint8_t* data, std::size_t size, std::vector<T>& items)
{
    LoadResult result;
    CArchive ar(data, size);
    T scratch;
    try {
        ar >> result.storedCount;
        result.countRead = true;
        const std::uint32_t count = result.IsCountValid() ? result.storedCount : 0;
        for (std::uint32_t i = 0; i < count && ar.GetRemaining() > 0; ++i) {
            scratch.Serialize(ar);
            items.emplace_back();
            items.back() = scratch;
            ++result.recordsRead;
        }
        if (result.recordsRead == count) {
            result.trailingBytes = ar.GetRemaining();
        }
    } catch (const CArchiveException&) {
        // The records read so far stay; the caller reports the damage.
    }
    return result;
}

// The bytes of a table: the record count, then every record's archive form in order.
template <class T>
std::vector<std::uint8_t> StoreRecords(std::vector<T>& items)
{
    CArchive ar;
    ar << static_cast<std::uint32_t>(items.size());
    for (T& record : items) {
        record.Serialize(ar);
    }
    return ar.GetBuffer();
}

}  // namespace brackenfold

// A lookup table kept in a data file under the install folder, loaded whole when the table is
// built and held by value. The record type names its file (relative to the install folder) in
// the `fileName` of a default-constructed record. Every user builds its own table, so each
// construction reads the file anew.
template <class T>
class CBrackenfoldArrayTemplate {
public:
    // Loads the table from the install folder's data file. Never fails towards the caller: an
    // unusable install path, a missing file or a damaged file each give a message box and
    // leave the table empty or holding the records read before the damage.
    explicit CBrackenfoldArrayTemplate(const std::string& installPath)
    {
        const T scratch;
        folder = brackenfold::DataFolder(installPath);
        if (folder.empty()) {
            AfxMessageBox(brackenfold::UnreadableInstallPathMessage(scratch.fileName), afx::kMbOk);
            return;
        }
        Load(scratch.fileName);
    }

    virtual ~CBrackenfoldArrayTemplate() = default;

    int GetCount() const { return static_cast<int>(items.size()); }

    // Bounds-checked element access: an index outside 0 to count-1 throws std::out_of_range.
    T& GetAt(int index) { return items.at(CheckedIndex(index)); }
    const T& GetAt(int index) const { return items.at(CheckedIndex(index)); }
    T& operator[](int index) { return GetAt(index); }
    const T& operator[](int index) const { return GetAt(index); }

    // Appends a copy by assignment into a new default-constructed record, so the record keeps
    // the current version and file name of its type. Returns its index.
    int Add(const T& record)
    {
        items.emplace_back();
        items.back() = record;
        return GetCount() - 1;
    }

    // Assigns the record to element `index`; a negative index does nothing, one at or beyond
    // the count throws std::out_of_range.
    void SetAt(int index, const T& record)
    {
        if (index < 0) {
            return;
        }
        GetAt(index) = record;
    }

    // Removes element `index`; an index outside the table throws std::out_of_range.
    void RemoveAt(int index)
    {
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(CheckedIndex(index)));
    }

    // Writes the whole table to its data file through a temporary file that replaces the old
    // one, so a failed save never leaves a cut or empty file behind. On failure shows a message
    // and returns false; the file on disk and the table in memory stay as they were.
    bool SaveToFile()
    {
        const T scratch;
        const std::string path = folder + scratch.fileName;
        if (folder.empty() || !brackenfold::SaveWholeFile(path, brackenfold::StoreRecords(items))) {
            AfxMessageBox(brackenfold::SaveFailedMessage(path), afx::kMbOk | afx::kMbIconError);
            return false;
        }
        return true;
    }

    // The install folder with its trailing backslash; empty when the install path was unusable.
    const std::string& GetFolder() const { return folder; }

    std::vector<T> items;
    std::string folder;

private:
    void Load(const std::string& fileName)
    {
        const std::string path = folder + fileName;
        std::vector<std::uint8_t> bytes;
        if (!brackenfold::ReadWholeFile(path, bytes)) {
            AfxMessageBox(brackenfold::MissingFileMessage(fileName, folder), afx::kMbOk);
            return;
        }
        const brackenfold::LoadResult result = brackenfold::LoadRecords(bytes.data(), bytes.size(), items);
        if (!result.IsComplete()) {
            AfxMessageBox(brackenfold::DamagedFileMessage(fileName, path, result), afx::kMbOk | afx::kMbIconWarning);
        }
    }

    std::size_t CheckedIndex(int index) const
    {
        if (index < 0 || index >= GetCount()) {
            throw std::out_of_range("table index " + std::to_string(index) + " outside the table");
        }
        return static_cast<std::size_t>(index);
    }
};
