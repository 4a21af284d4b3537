/*
 * Walks an archive from its first entry to its last with minizip, unpacking each entry into memory
 * in 4096-byte pieces and appending it to the caller's list, which is not cleared first.
 */
#include "statistics/ZipReader.h"

#include <unzip.h>

#include "system/Platform.h"

namespace lm::test {

bool ReadZip(const std::filesystem::path& archive, std::vector<ZipEntry>* entries, const char* password) {
    unzFile zip = unzOpen64(platform::WideToAnsi(archive.wstring()).c_str());
    if (!zip)
        return false;
    bool ok = true;
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        char name[512] = {};
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK ||
            unzOpenCurrentFilePassword(zip, password) != UNZ_OK) {
            ok = false;
            break;
        }
        ZipEntry entry{name, {}, static_cast<int>(info.compression_method)};
        char buffer[4096];
        int got;
        while ((got = unzReadCurrentFile(zip, buffer, sizeof(buffer))) > 0)
            entry.contents.append(buffer, got);
        // A read error or bad CRC marks the result false, but the entry is still appended and the
        // walk goes on; a failure to open an entry ends it.
        if (got < 0 || unzCloseCurrentFile(zip) != UNZ_OK)
            ok = false;  // CRC mismatch shows here
        entries->push_back(std::move(entry));
    }
    unzClose(zip);
    return ok;
}

}  // namespace lm::test
