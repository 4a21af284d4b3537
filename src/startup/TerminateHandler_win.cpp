// setup.exe's own std::terminate handler. The run-time library's default one
// prints the type of an uncaught exception to stderr before it aborts; a GUI
// program has no stderr to read, and that handler brings the C++ name
// demangler along (about 50 KB of the download). This one only aborts, which
// is what the user saw before: the process ends at once.
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
    std::abort();
}

}  // namespace __gnu_cxx
