/*
 * Turns facts passed in by the caller into an installation kind, registry names, and folder and
 * file names, keeping no state between calls. The functions need no particular order, and some
 * build on others: OldInstallKeyName falls back to WithArchSuffix, and DownloadPlaceIn takes its
 * file name from DownloadFileName. Narrow strings from the profile or the caller are widened
 * through platform::AnsiToWide before they enter a path.
 */
#include "controller/InstallRules.h"

#include "config/ProductConfig.h"
#include "system/Folders.h"
#include "system/Platform.h"

namespace lm {

namespace {

constexpr char kX64Suffix[] = " (x64)";

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

}  // namespace

const char* InstallTypeName(InstallType type) {
    switch (type) {
        case InstallType::Overwrite:
            return "overwrite";
        case InstallType::Reinstall:
            return "reinstall";
        case InstallType::New:
            break;
    }
    // New leaves the switch to share this return, so a value outside the enum also reads as "new".
    return "new";
}

InstallType DecideInstallType(bool installedPathKnown, bool appDataUsed, bool documentsUsed) {
    if (installedPathKnown || appDataUsed)
        return InstallType::Overwrite;
    return documentsUsed ? InstallType::Reinstall : InstallType::New;
}

bool DocumentsFolderUsed(const std::vector<std::wstring>& dataFolderEntries,
                         const std::vector<std::wstring>& logFolderEntries) {
    // Both listings must have exactly one entry, so an empty listing also counts as used.
    const bool onlyTheLog = dataFolderEntries.size() == 1 && dataFolderEntries[0] == L"Log" &&
                            logFolderEntries.size() == 1 && logFolderEntries[0] == L"install.log";
    return !onlyTheLog;
}

std::string WithArchSuffix(const std::string& name, int architectureChoice, bool x64Build) {
    return architectureChoice == 2 && x64Build ? name + kX64Suffix : name;
}

std::string OldInstallKeyName(const IProductConfig& config, bool x64Build) {
    const std::string keyName = config.GetRegistryKeyName();
    // A configured key name takes its suffix from x64Build alone; the product name fallback also
    // needs architecture choice 2.
    if (!keyName.empty())
        return x64Build ? keyName + kX64Suffix : keyName;
    return WithArchSuffix(config.GetProductName(), GetArchitectureChoiceFor(config.GetArchitectureMode()),
                          x64Build);
}

std::wstring InstallFolderName(const IProductConfig& config, bool storeEdition) {
    const std::wstring name = platform::AnsiToWide(storeEdition ? config.GetStoreInstallFolderName()
                                                                : config.GetInstallFolderName());
    const std::string brand = config.GetBrandFolder();
    return brand.empty() ? name : platform::AnsiToWide(brand) + platform::kPathSep + name;
}

std::wstring PickedInstallFolder(const std::wstring& picked, const std::wstring& folderName) {
    // Trailing separators are skipped for the comparison only. With "D:\Apps\Foo\" and the name
    // "Foo", end stops at 11 and begin at 8, the component matches, and the pick is returned with
    // its last separator. The match is case-sensitive, so a pick ending in "foo" gets the name
    // appended.
    size_t end = picked.size();
    while (end > 0 && IsSeparator(picked[end - 1]))
        --end;
    size_t begin = end;
    while (begin > 0 && !IsSeparator(picked[begin - 1]))
        --begin;
    if (picked.compare(begin, end - begin, folderName) == 0 && !folderName.empty())
        return picked;
    return JoinPath(picked, folderName);
}

std::wstring DownloadFileName(const std::string& productName, const std::string& version) {
    return platform::AnsiToWide(productName + "(" + version + ").exe");
}

DownloadPlace DownloadPlaceIn(const std::wstring& downloads, const std::wstring& dataFolder,
                              const std::string& productName, const std::string& version) {
    DownloadPlace place;
    place.folder = JoinPath(downloads, dataFolder);
    place.target = JoinPath(place.folder, DownloadFileName(productName, version));
    return place;
}

std::string RegisteredEmailKeyPath(const std::string& brandFolder) {
    if (brandFolder.empty())
        return {};
    return "Software\\" + brandFolder + "\\RegInfo\\Username";
}

}  // namespace lm
