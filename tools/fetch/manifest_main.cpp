// lumetra-manifest PAYLOAD NAME BASEURL... [-o FILE]
// Writes the download manifest of PAYLOAD, served as NAME by the given mirrors,
// to stdout or FILE. See ManifestWriter.h for how each BASEURL becomes a URL.
#include <cstdio>
#include <string>
#include <vector>

#include "ManifestWriter.h"
#include "system/Platform.h"

// Exit status 2 marks wrong arguments, including those BuildManifest rejects; 1 marks a payload
// that cannot be digested or output that cannot be written.
int main(int argc, char** argv) {
    std::vector<std::string> positional;
    std::string output;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // The option consumes the following argument, hence the extra ++i. It may stand anywhere
        // among the positionals, and a repeated one overrides the earlier.
        if ((arg == "-o" || arg == "--output") && i + 1 < argc) {
            output = argv[++i];
        } else if (arg == "-h" || arg == "--help") {
            // Emptying the list makes the size check below fail, so help shares the usage text and
            // its exit status 2.
            positional.clear();
            break;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() < 3) {
        std::fprintf(stderr,
                     "usage: lumetra-manifest PAYLOAD NAME BASEURL... [-o FILE]\n"
                     "  NAME     path of the payload on the mirrors, e.g. lumetra/LumetraPC_full.exe\n"
                     "  BASEURL  http://host[:port] (\"/download/NAME\" is appended) or a full URL\n"
                     "           ending in /download/NAME; 1 to 10 of them, CDN last by custom\n");
        return 2;
    }
    std::string error;
    lm::tools::PayloadDigests digests;
    if (!lm::tools::DigestPayload(lm::platform::AnsiToWide(positional[0]), digests, error)) {
        std::fprintf(stderr, "lumetra-manifest: %s\n", error.c_str());
        return 1;
    }
    std::string xml;
    std::vector<std::string> bases(positional.begin() + 2, positional.end());
    if (!lm::tools::BuildManifest(digests, positional[1], bases, xml, error)) {
        std::fprintf(stderr, "lumetra-manifest: %s\n", error.c_str());
        return 2;
    }
    FILE* out = stdout;
    // The file is opened only after the manifest has been built, so a failed digest or build
    // leaves an existing FILE untouched.
    if (!output.empty()) {
        out = lm::platform::OpenFile(lm::platform::AnsiToWide(output), "wb");
        if (!out) {
            std::fprintf(stderr, "lumetra-manifest: cannot write %s\n", output.c_str());
            return 1;
        }
    }
    bool ok = std::fwrite(xml.data(), 1, xml.size(), out) == xml.size();
    // Buffered bytes may reach the disk only here, so this result counts too. The call stands left
    // of "&& ok" so that it runs even after a short fwrite.
    ok = (out == stdout ? std::fflush(out) : std::fclose(out)) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "lumetra-manifest: write failed\n");
        return 1;
    }
    return 0;
}
