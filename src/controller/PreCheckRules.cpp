#include "controller/PreCheckRules.h"

#include <algorithm>

#include "config/ProductConfig.h"

namespace lm {

int CheckSystem(const SystemCheckFacts& facts) {
    if (facts.x64Build && !facts.system64)
        return kMsgOnly64Bit;
    // An unknown version fails here before its numbers are looked at.
    if (!facts.versionKnown || !IsSystemSupported(facts.supportedSystems, facts.version.major,
                                                  facts.version.minor, facts.version.build))
        return kMsgSystemNotSupported;
    return 0;
}

namespace {

// Every step of the size rule rounded to a double, as on x64: the 32-bit
// build's x87 arithmetic keeps more bits and would truncate 1100 MB to 1099.
double AsDouble(double value) {
    volatile double stored = value;
    return stored;
}

}  // namespace

uint64_t RequiredMegabytes(uint64_t requiredBytes, const std::wstring& folderText) {
    // The divisor is the double just above 0.3, as the size rule has always used it.
    const double size = static_cast<double>(requiredBytes);
    const double onSystemDrive = folderText.find(L"C:\\") != std::wstring::npos ? size : 0.0;
    const double bytes = AsDouble(onSystemDrive + AsDouble(AsDouble(size / 0.30000000000000004) * 1.1));
    const uint64_t wholeBytes = static_cast<uint64_t>(bytes);
    return static_cast<uint64_t>(AsDouble(AsDouble(static_cast<double>(wholeBytes) / 1024.0) / 1024.0));
}

std::wstring FolderTextForCheck(const std::wstring& text) {
    return text.substr(0, kMaxFolderTextLength);
}

bool IsAcceptableFolderText(const std::wstring& folderText) {
    return folderText.find(L'"') == std::wstring::npos;
}

bool HasEnoughSpace(uint64_t freeMegabytes, uint64_t requiredMegabytes) {
    return freeMegabytes > requiredMegabytes;
}

uint64_t DownloadBytesNeeded(uint64_t fileBytes, uint64_t existingBytes) {
    // Taking the smaller value first keeps the unsigned result at 0 when the existing file is
    // larger than the new one.
    return fileBytes - std::min(fileBytes, existingBytes);
}

bool DownloadFits(uint64_t freeBytes, uint64_t neededBytes) {
    constexpr uint64_t kMargin = 1024 * 1024;
    // The first comparison keeps the subtraction from wrapping. A need of 10 MiB passes from
    // exactly 11 MiB free.
    return neededBytes == 0 || (freeBytes > neededBytes && freeBytes - neededBytes >= kMargin);
}

std::wstring VolumeRootOf(const std::wstring& path) {
    if (path.size() >= 2 && path[1] == L':')
        return path.substr(0, 2) + L"\\";
    if (path.rfind(L"\\\\", 0) == 0) {
        // "\\server\share\...": the root ends after the share's name.
        const size_t server = path.find(L'\\', 2);
        if (server == std::wstring::npos)
            return path;
        // "\\server\share\dir" gives "\\server\share\", and a path that ends at the share gets the
        // closing backslash added.
        const size_t share = path.find(L'\\', server + 1);
        return share == std::wstring::npos ? path + L"\\" : path.substr(0, share + 1);
    }
    return path;
}

}  // namespace lm
