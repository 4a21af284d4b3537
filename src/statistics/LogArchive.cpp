/*
 * Packs the logs of a setup run into a ZIP file that lies beside the main log. BuildLogArchive
 * drives everything: it derives the archive path from the log path, opens a JZip there, adds the
 * device log and then the run's log, and closes it. JZip keeps the one open minizip handle between
 * these calls, so Create has to come before AddFile, and Close has to come before the file is
 * read. A failed Create leaves the handle null, which turns the later calls into no-ops.
 */
#include "statistics/LogArchive.h"

#include <zip.h>

#include <cctype>
#include <ctime>
#include <string>
#include <vector>

#include "statistics/InstallReport.h"
#include "statistics/ReportText.h"
#include "statistics/StatsPlatform.h"
#include "system/JFile.h"
#include "system/Platform.h"

namespace lm {

namespace {

zip_fileinfo EntryInfoNow() {
    zip_fileinfo info{};
    std::tm local{};
    if (!LocalCalendarNow(local))
        return info;
    info.tmz_date.tm_sec = static_cast<uInt>(local.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(local.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(local.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(local.tm_mday);
    info.tmz_date.tm_mon = static_cast<uInt>(local.tm_mon);
    // tm_year counts from 1900, so 124 becomes 2024. The month goes over unchanged because
    // minizip, like std::tm, counts months from 0.
    info.tmz_date.tm_year = static_cast<uInt>(local.tm_year + 1900);
    return info;
}

}  // namespace

JZip::~JZip() {
    // The qualified name makes plain that no override runs here: the derived part is already
    // destroyed.
    JZip::Close();
}

bool JZip::Create(const std::wstring& archivePath, const std::string& password) {
    // Must come before zip_ is overwritten, or the previous archive would stay open and never get
    // its directory.
    Close();
    zip_ = CreateZipArchive(archivePath);
    password_ = password;
    return zip_ != nullptr;
}

bool JZip::AddFile(const std::wstring& sourcePath, const std::wstring& entryName) {
    if (!zip_ || !platform::PathExists(sourcePath))
        return false;
    std::string bytes;
    if (!ReadFileBytes(sourcePath, &bytes))
        return true;  // errors while adding are not reported

    const std::string name = platform::WideToAnsi(entryName);
    zip_fileinfo info = EntryInfoNow();
    const char* password = password_.empty() ? nullptr : password_.c_str();
    // Encryption needs the entry's CRC up front.
    const uLong crc =
        password ? crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()))
                 : 0;
    // The negative window bits select raw deflate without a zlib header, the form ZIP entries
    // need.
    if (zipOpenNewFileInZip3_64(zip_, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                password, crc, bytes.size() >= 0xffffffffu ? 1 : 0) != ZIP_OK) {
        return true;
    }
    if (!bytes.empty())
        zipWriteInFileInZip(zip_, bytes.data(), static_cast<unsigned>(bytes.size()));
    zipCloseFileInZip(zip_);
    return true;
}

bool JZip::Reserved() {
    return true;
}

bool JZip::Close() {
    if (zip_) {
        // Writes the central directory, without which readers cannot find the entries.
        zipClose(zip_, nullptr);
        zip_ = nullptr;
    }
    return true;
}

std::wstring LogArchivePath(const std::wstring& logPath) {
    if (logPath.empty())
        return {};  // no log: no archive, rather than one in the current folder
    // Only the file name's own extension changes: a folder such as
    // C:\Users\j.logan keeps its name. Windows names ignore case.
    const size_t slash = logPath.find_last_of(L"\\/");
    const std::wstring name = slash == std::wstring::npos ? logPath : logPath.substr(slash + 1);
    // Asking for more than four characters leaves a file named just ".log" with its name, giving
    // ".log.zip". "installEx.LOG" is lowered to ".log" here and becomes "installEx.zip".
    std::wstring extension = name.size() > 4 ? name.substr(name.size() - 4) : std::wstring();
    for (wchar_t& c : extension)
        c = (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
    if (extension == L".log")
        return logPath.substr(0, logPath.size() - 4) + L".zip";
    return logPath + L".zip";
}

std::wstring BuildLogArchive(const InstallReport& report) {
    const std::wstring logPath = report.Identity().logPath;
    const std::wstring archivePath = LogArchivePath(logPath);
    JZip zip;
    zip.Create(archivePath, std::string());
    const std::wstring tempFolder = TempFolderPath();
    // The name is appended directly, so the folder text has to end with a separator.
    if (!tempFolder.empty())
        zip.AddFile(tempFolder + L"devcon.log", L"devcon.log");
    zip.AddFile(logPath, L"install.log");
    zip.Close();
    return archivePath;
}

}  // namespace lm
