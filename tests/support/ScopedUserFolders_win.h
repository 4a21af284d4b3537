// The user's Documents and Downloads of the test prefix moved to
// C:\users\<name>\Documents and ...\Downloads for one test, the way a user
// whose name is outside the system's code page has them. The prefix's own
// folders (%USERPROFILE%\...) come back on destruction; a folder set that an
// earlier, killed test left is simply overwritten by the next one.
#pragma once

#include <string>

namespace lm::test {

class ScopedUserFolders {
public:
    explicit ScopedUserFolders(const std::wstring& userName);
    ~ScopedUserFolders();
    ScopedUserFolders(const ScopedUserFolders&) = delete;
    ScopedUserFolders& operator=(const ScopedUserFolders&) = delete;

    bool ok() const { return ok_; }
    const std::wstring& Documents() const { return documents_; }
    const std::wstring& Downloads() const { return downloads_; }

private:
    bool ok_ = false;
    std::wstring documents_;
    std::wstring downloads_;
};

}  // namespace lm::test
