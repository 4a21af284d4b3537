#include "TestHome.h"

#include "config/DebugSettings.h"

namespace lm::test {

DebugSettingsFile::DebugSettingsFile() : m_path(DebugSettingsPath()) {
    std::error_code ignored;
    if (std::filesystem::exists(m_path, ignored)) {
        m_hadFile = true;
        m_saved = ReadFileText(m_path);
    }
}

DebugSettingsFile::~DebugSettingsFile() {
    Remove();
    if (m_hadFile)
        WriteFileText(m_path, m_saved);
}

void DebugSettingsFile::Write(const std::string& text) {
    WriteFileText(m_path, text);
}

void DebugSettingsFile::Remove() {
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
}

}  // namespace lm::test
