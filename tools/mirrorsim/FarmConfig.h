// The farm a mirror simulator run serves: one payload file under one name and
// a list of mirrors, each with the faults it should show. Read from the JSON
// file given with --config.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lm::sim {

// One byte of the payload that a mirror sends altered (value XOR mask).
struct Corruption {
    int64_t offset = 0;
    uint8_t mask = 0xFF;
};

struct MirrorConfig {
    std::string address;              // IPv4 address to listen on
    int port = 80;                    // 0 = any free port (see --bound)
    std::string flagBody = "1\n";     // body of GET /flag.php
    bool refuse = false;              // no listener: connections are refused
    bool blackHole = false;           // accept and read requests, never answer
    int64_t sizeOffset = 0;           // the mirror claims size + sizeOffset bytes
    int64_t bandwidthBps = 0;         // body bytes/s shared by all connections (0 = none)
    int64_t connectionBps = 0;        // body bytes/s per connection (0 = none)
    int64_t firstByteDelayMs = 0;     // before the headers of every answer
    int64_t stallAfterBytes = -1;     // mirror-wide body bytes after which sending stops
    double stallSeconds = 0;          //   for this long (negative = for good)
    bool ignoreRange = false;         // answer range requests 200 with the whole file
    std::vector<Corruption> corrupt;  // sorted by offset
    int64_t closeAfterBytes = -1;     // per connection: close after this many body bytes
    int failStatus = 0;               // status of every request once failAfterBytes were sent
    int64_t failAfterBytes = 0;
    // Range answers (206) that lie about themselves, headers and body agreeing:
    int64_t rangeShortBy = 0;     // ends this many bytes before the asked end
    int64_t rangeStartShift = 0;  // starts this many bytes after the asked start
    int64_t rangeLongBy = 0;      // runs this many bytes past the asked end
    std::string redirectTo;       // answer file requests 302 with this Location
    // A stale or broken copy: every body byte at offset x is the payload's byte
    // at (x + contentShift) modulo the size, under right headers (0 = none).
    int64_t contentShift = 0;
};

struct FarmConfig {
    std::string file;
    std::string name;
    double maxSeconds = 300;
    std::vector<MirrorConfig> mirrors;
};

// Parses the JSON text of a farm (comments allowed). On failure returns false
// and sets `error` to a one-line reason naming the offending field.
bool ParseFarmConfig(const std::string& text, FarmConfig& out, std::string& error);

// Reads and parses a farm file.
bool LoadFarmConfig(const std::string& path, FarmConfig& out, std::string& error);

}  // namespace lm::sim
