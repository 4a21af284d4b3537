// Release builds have no test seams.
#include "controller/TestSeams.h"

namespace lm {

std::unique_ptr<ISetupView> ApplyTestSeams(ISetupView&, SetupServices&, ControllerConfig&) {
    return nullptr;
}

int SetupWindowTemplate(int id) {
    return id;
}

}  // namespace lm
