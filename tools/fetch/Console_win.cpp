/*
 * Asks the C runtime about stdout's descriptor; _isatty promises nonzero, not 1.
 */
#include "Console.h"

#include <cstdio>
#include <io.h>

namespace lm::tools {

bool StdoutIsTerminal() {
    return ::_isatty(::_fileno(stdout)) != 0;
}

}  // namespace lm::tools
