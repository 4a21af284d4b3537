// MD5 (RFC 1321) for verifying downloads against the manifest's digests and for
// building manifests. Digest texts are 32 upper-case hex characters ("%02X" per
// byte), the form the manifest uses; a lower-case form is offered to others.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace lm {

using Md5Digest = std::array<uint8_t, 16>;

// Incremental digest: Update any number of times, then Final once.
class Md5 {
public:
    Md5();
    void Update(const void* data, size_t length);
    Md5Digest Final();

private:
    void Block(const uint8_t* block);

    uint32_t state_[4];
    uint64_t length_ = 0;  // bytes seen
    uint8_t buffer_[64];
    size_t buffered_ = 0;
};

std::string Md5HexUpper(const Md5Digest& digest);
std::string Md5HexLower(const Md5Digest& digest);
// A digest text as this code writes it: its letters upper-cased. Manifests
// written with lower- or mixed-case hex name the same digests.
std::string DigestHexUpper(std::string hex);

Md5Digest Md5OfBuffer(const void* data, size_t length);
// Upper-case hex of a buffer.
std::string Md5HexOfBuffer(const void* data, size_t length);

// Digest of an open stream from its current position to its end. False on a read error.
bool Md5OfStream(FILE* stream, Md5Digest* digest);
// Digest of a file. False when it does not exist or cannot be read.
bool Md5OfFile(const std::wstring& path, Md5Digest* digest);
// Upper-case hex of the whole stream (from its start); the position is restored.
bool Md5HexOfStream(FILE* stream, std::string* hex);
// Upper-case hex of each consecutive block of the whole stream (the last one
// shorter); the position is restored. False on a read or seek error.
bool Md5ListOfStream(FILE* stream, size_t blockSize, std::vector<std::string>* hexList);

}  // namespace lm
