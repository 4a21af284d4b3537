/*
 * Asks isatty about descriptor 1, so redirected output counts as non-interactive.
 */
#include "Console.h"

#include <unistd.h>

namespace lm::tools {

bool StdoutIsTerminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

}  // namespace lm::tools
