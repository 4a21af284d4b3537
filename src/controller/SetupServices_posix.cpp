// The native build has no registry, no elevation and no string resources: it
// exists to test the portable core, never to install anything.
#include "controller/SetupPlatform.h"

namespace lm {

std::string ReadRegisteredEmailFromRegistry(const std::string&) {
    return {};
}

bool ProcessIsElevatedOnVista() {
    return false;
}

std::wstring LoadAppFromDefault() {
    return L"official";
}

void WriteDebugOutput(const std::string&) {}

}  // namespace lm
