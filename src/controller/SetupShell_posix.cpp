// The native build has no shell: nothing is launched, opened or picked.
#include "controller/SetupPlatform.h"

namespace lm {

namespace {

class NoShell final : public IShell {
public:
    LaunchResult LaunchElevated(const std::wstring&, const std::wstring&) override {
        LaunchResult result;
        result.error = 2;  // as a missing file
        return result;
    }
    int OpenUrl(const std::string&) override { return 2; }
    bool PickFolder(intptr_t, const std::wstring&, const std::wstring&, std::wstring&,
                    uint32_t& error) override {
        error = 0;
        return false;
    }
    bool StartProduct(const ProductStart&) override { return false; }
};

}  // namespace

std::shared_ptr<IShell> CreatePlatformShell() {
    return std::make_shared<NoShell>();
}

}  // namespace lm
