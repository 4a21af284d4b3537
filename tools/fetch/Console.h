// The one console fact lumetra-fetch needs from the system.
#pragma once

namespace lm::tools {

// True when standard output is an interactive terminal (a progress line that
// rewrites itself makes sense there, not in a log or a pipe).
bool StdoutIsTerminal();

}  // namespace lm::tools
