// The controller's decisions about the installation itself, as pure functions
// of plain facts: which kind of installation this is, the names of the product's
// registry entries, the default and the picked install folder, and the name of
// the downloaded full installer. The controller gathers the facts (registry,
// folders) and acts on the answers.
#pragma once

#include <string>
#include <vector>

namespace lm {

class IProductConfig;

enum class InstallType {
    New = 0,
    Reinstall = 1,
    Overwrite = 2,
};

// "new", "reinstall" or "overwrite": the log's and the statistics' word.
const char* InstallTypeName(InstallType type);

// Overwrite when an earlier installation is registered or the product's
// AppData folder has content; reinstall when only its Documents folder is used.
InstallType DecideInstallType(bool installedPathKnown, bool appDataUsed, bool documentsUsed);

// Whether the product's Documents data folder shows an earlier run: anything
// but exactly one entry "Log" that holds exactly one entry "install.log" (the
// log of the running installer alone does not count).
bool DocumentsFolderUsed(const std::vector<std::wstring>& dataFolderEntries,
                         const std::vector<std::wstring>& logFolderEntries);

// `name` with " (x64)" appended when the architecture choice is 2 and the
// 64-bit build of the product is installed.
std::string WithArchSuffix(const std::string& name, int architectureChoice, bool x64Build);

// Uninstall entry of an earlier installation: the profile's registry key name
// (" (x64)" appended for the 64-bit build) or, when it has none, the product
// name with the architecture suffix rule.
std::string OldInstallKeyName(const IProductConfig& config, bool x64Build);

// The last component of the default install folder: the install folder name
// (the store folder name for the store edition), behind the brand folder when
// there is one.
std::wstring InstallFolderName(const IProductConfig& config, bool storeEdition);

// The folder a picker result stands for: the result itself when its last
// component already is the product's folder name, else the result with that
// name appended (a drive root "D:\" gives "D:\<name>").
std::wstring PickedInstallFolder(const std::wstring& picked, const std::wstring& folderName);

// File name of the downloaded full installer: product name + "(" + version + ").exe".
std::wstring DownloadFileName(const std::string& productName, const std::string& version);

// Where the full installer is downloaded: the product's data folder in the
// user's Downloads folder, and the file in it.
struct DownloadPlace {
    std::wstring folder;
    std::wstring target;
};
DownloadPlace DownloadPlaceIn(const std::wstring& downloads, const std::wstring& dataFolder,
                              const std::string& productName, const std::string& version);

// HKLM sub-key of the registered user's e-mail for a brand folder; empty when
// there is no brand folder (the key would have an empty component).
std::string RegisteredEmailKeyPath(const std::string& brandFolder);

}  // namespace lm
