// RFC 1321 MD5 with the 64 steps written out (no tables indexed per step, no
// per-byte branches), little-endian word loads through memcpy so the compiler
// emits plain loads on x86.
#include "download/Md5.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "system/JFile.h"

namespace lm {

namespace {

// n must be 1 to 31, because shifting a 32-bit value by 32 is undefined; the steps use 4 to 23.
// Rotl(0x80000001, 4) gives 0x00000018.
inline uint32_t Rotl(uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

inline uint32_t LoadLe32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// The auxiliary functions in the forms with the fewest operations after b,
// the value each step waits for: the word and the constant are added first,
// and what does not need b is worked out before b is ready.
#define LM_MD5_F(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
#define LM_MD5_H(x, y, z) ((x) ^ ((y) ^ (z)))
#define LM_MD5_I(x, y, z) ((y) ^ ((x) | ~(z)))
#define LM_MD5_STEP(f, a, b, c, d, x, t, s) \
    (a) += (x) + (t);                       \
    (a) += f((b), (c), (d));                \
    (a) = Rotl((a), (s)) + (b)
// G(b, c, d) = (b & d) | (c & ~d): the two parts share no bit, so they can be
// added, and the part without b is ready before b is.
#define LM_MD5_GSTEP(a, b, c, d, x, t, s) \
    (a) += (x) + (t) + ((c) & ~(d));      \
    (a) += (b) & (d);                     \
    (a) = Rotl((a), (s)) + (b)

constexpr size_t kStreamBlock = 256 * 1024;

const char kUpperHex[] = "0123456789ABCDEF";
const char kLowerHex[] = "0123456789abcdef";

// High nibble first: byte 0x3F becomes "3F" with the upper-case digits. A digest of 16 bytes fills
// the 32 characters exactly.
std::string Hex(const Md5Digest& digest, const char* digits) {
    std::string text(32, '0');
    for (size_t i = 0; i < digest.size(); ++i) {
        text[2 * i] = digits[digest[i] >> 4];
        text[2 * i + 1] = digits[digest[i] & 0x0F];
    }
    return text;
}

// Restores a stream's position when the scope ends.
// fgetpos keeps positions beyond 2 GiB, which ftell's long cannot on Windows.
class PositionKeeper {
public:
    explicit PositionKeeper(FILE* stream) : stream_(stream), valid_(std::fgetpos(stream, &position_) == 0) {}
    ~PositionKeeper() {
        if (valid_)
            std::fsetpos(stream_, &position_);
    }
    // Callers ask this before they rewind, since a position that could not be saved could not be
    // restored either.
    bool Valid() const { return valid_; }

private:
    FILE* stream_;
    // Must stay declared before valid_: members are initialised in declaration order, and valid_'s
    // initialiser calls fgetpos to fill this one. The other way round, the {} would wipe the saved
    // position.
    std::fpos_t position_{};
    bool valid_;
};

}  // namespace

Md5::Md5() : state_{0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u}, buffer_{} {}

void Md5::Block(const uint8_t* p) {
    uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = LoadLe32(p + 4 * i);
    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];

    LM_MD5_STEP(LM_MD5_F, a, b, c, d, x[0], 0xd76aa478u, 7);
    LM_MD5_STEP(LM_MD5_F, d, a, b, c, x[1], 0xe8c7b756u, 12);
    LM_MD5_STEP(LM_MD5_F, c, d, a, b, x[2], 0x242070dbu, 17);
    LM_MD5_STEP(LM_MD5_F, b, c, d, a, x[3], 0xc1bdceeeu, 22);
    LM_MD5_STEP(LM_MD5_F, a, b, c, d, x[4], 0xf57c0fafu, 7);
    LM_MD5_STEP(LM_MD5_F, d, a, b, c, x[5], 0x4787c62au, 12);
    LM_MD5_STEP(LM_MD5_F, c, d, a, b, x[6], 0xa8304613u, 17);
    LM_MD5_STEP(LM_MD5_F, b, c, d, a, x[7], 0xfd469501u, 22);
    LM_MD5_STEP(LM_MD5_F, a, b, c, d, x[8], 0x698098d8u, 7);
    LM_MD5_STEP(LM_MD5_F, d, a, b, c, x[9], 0x8b44f7afu, 12);
    LM_MD5_STEP(LM_MD5_F, c, d, a, b, x[10], 0xffff5bb1u, 17);
    LM_MD5_STEP(LM_MD5_F, b, c, d, a, x[11], 0x895cd7beu, 22);
    LM_MD5_STEP(LM_MD5_F, a, b, c, d, x[12], 0x6b901122u, 7);
    LM_MD5_STEP(LM_MD5_F, d, a, b, c, x[13], 0xfd987193u, 12);
    LM_MD5_STEP(LM_MD5_F, c, d, a, b, x[14], 0xa679438eu, 17);
    LM_MD5_STEP(LM_MD5_F, b, c, d, a, x[15], 0x49b40821u, 22);

    LM_MD5_GSTEP(a, b, c, d, x[1], 0xf61e2562u, 5);
    LM_MD5_GSTEP(d, a, b, c, x[6], 0xc040b340u, 9);
    LM_MD5_GSTEP(c, d, a, b, x[11], 0x265e5a51u, 14);
    LM_MD5_GSTEP(b, c, d, a, x[0], 0xe9b6c7aau, 20);
    LM_MD5_GSTEP(a, b, c, d, x[5], 0xd62f105du, 5);
    LM_MD5_GSTEP(d, a, b, c, x[10], 0x02441453u, 9);
    LM_MD5_GSTEP(c, d, a, b, x[15], 0xd8a1e681u, 14);
    LM_MD5_GSTEP(b, c, d, a, x[4], 0xe7d3fbc8u, 20);
    LM_MD5_GSTEP(a, b, c, d, x[9], 0x21e1cde6u, 5);
    LM_MD5_GSTEP(d, a, b, c, x[14], 0xc33707d6u, 9);
    LM_MD5_GSTEP(c, d, a, b, x[3], 0xf4d50d87u, 14);
    LM_MD5_GSTEP(b, c, d, a, x[8], 0x455a14edu, 20);
    LM_MD5_GSTEP(a, b, c, d, x[13], 0xa9e3e905u, 5);
    LM_MD5_GSTEP(d, a, b, c, x[2], 0xfcefa3f8u, 9);
    LM_MD5_GSTEP(c, d, a, b, x[7], 0x676f02d9u, 14);
    LM_MD5_GSTEP(b, c, d, a, x[12], 0x8d2a4c8au, 20);

    LM_MD5_STEP(LM_MD5_H, a, b, c, d, x[5], 0xfffa3942u, 4);
    LM_MD5_STEP(LM_MD5_H, d, a, b, c, x[8], 0x8771f681u, 11);
    LM_MD5_STEP(LM_MD5_H, c, d, a, b, x[11], 0x6d9d6122u, 16);
    LM_MD5_STEP(LM_MD5_H, b, c, d, a, x[14], 0xfde5380cu, 23);
    LM_MD5_STEP(LM_MD5_H, a, b, c, d, x[1], 0xa4beea44u, 4);
    LM_MD5_STEP(LM_MD5_H, d, a, b, c, x[4], 0x4bdecfa9u, 11);
    LM_MD5_STEP(LM_MD5_H, c, d, a, b, x[7], 0xf6bb4b60u, 16);
    LM_MD5_STEP(LM_MD5_H, b, c, d, a, x[10], 0xbebfbc70u, 23);
    LM_MD5_STEP(LM_MD5_H, a, b, c, d, x[13], 0x289b7ec6u, 4);
    LM_MD5_STEP(LM_MD5_H, d, a, b, c, x[0], 0xeaa127fau, 11);
    LM_MD5_STEP(LM_MD5_H, c, d, a, b, x[3], 0xd4ef3085u, 16);
    LM_MD5_STEP(LM_MD5_H, b, c, d, a, x[6], 0x04881d05u, 23);
    LM_MD5_STEP(LM_MD5_H, a, b, c, d, x[9], 0xd9d4d039u, 4);
    LM_MD5_STEP(LM_MD5_H, d, a, b, c, x[12], 0xe6db99e5u, 11);
    LM_MD5_STEP(LM_MD5_H, c, d, a, b, x[15], 0x1fa27cf8u, 16);
    LM_MD5_STEP(LM_MD5_H, b, c, d, a, x[2], 0xc4ac5665u, 23);

    LM_MD5_STEP(LM_MD5_I, a, b, c, d, x[0], 0xf4292244u, 6);
    LM_MD5_STEP(LM_MD5_I, d, a, b, c, x[7], 0x432aff97u, 10);
    LM_MD5_STEP(LM_MD5_I, c, d, a, b, x[14], 0xab9423a7u, 15);
    LM_MD5_STEP(LM_MD5_I, b, c, d, a, x[5], 0xfc93a039u, 21);
    LM_MD5_STEP(LM_MD5_I, a, b, c, d, x[12], 0x655b59c3u, 6);
    LM_MD5_STEP(LM_MD5_I, d, a, b, c, x[3], 0x8f0ccc92u, 10);
    LM_MD5_STEP(LM_MD5_I, c, d, a, b, x[10], 0xffeff47du, 15);
    LM_MD5_STEP(LM_MD5_I, b, c, d, a, x[1], 0x85845dd1u, 21);
    LM_MD5_STEP(LM_MD5_I, a, b, c, d, x[8], 0x6fa87e4fu, 6);
    LM_MD5_STEP(LM_MD5_I, d, a, b, c, x[15], 0xfe2ce6e0u, 10);
    LM_MD5_STEP(LM_MD5_I, c, d, a, b, x[6], 0xa3014314u, 15);
    LM_MD5_STEP(LM_MD5_I, b, c, d, a, x[13], 0x4e0811a1u, 21);
    LM_MD5_STEP(LM_MD5_I, a, b, c, d, x[4], 0xf7537e82u, 6);
    LM_MD5_STEP(LM_MD5_I, d, a, b, c, x[11], 0xbd3af235u, 10);
    LM_MD5_STEP(LM_MD5_I, c, d, a, b, x[2], 0x2ad7d2bbu, 15);
    LM_MD5_STEP(LM_MD5_I, b, c, d, a, x[9], 0xeb86d391u, 21);

    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

#undef LM_MD5_F
#undef LM_MD5_GSTEP
#undef LM_MD5_H
#undef LM_MD5_I
#undef LM_MD5_STEP

// Tops up a partly filled buffer first, then hashes whole blocks straight from the input and
// stores the rest. With 60 bytes buffered, a call with 100 takes 4 to complete a block, hashes 64
// more and keeps 32. How the data is split over calls does not change the digest.
void Md5::Update(const void* data, size_t length) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    length_ += length;
    if (buffered_ > 0) {
        size_t take = std::min(length, sizeof(buffer_) - buffered_);
        std::memcpy(buffer_ + buffered_, bytes, take);
        buffered_ += take;
        bytes += take;
        length -= take;
        // The input ran out before the block was full; the bytes wait for the next call.
        if (buffered_ < sizeof(buffer_))
            return;
        Block(buffer_);
        buffered_ = 0;
    }
    for (; length >= 64; bytes += 64, length -= 64)
        Block(bytes);
    // buffered_ is 0 here, so the rest, at most 63 bytes, goes to the buffer's start.
    if (length > 0) {
        std::memcpy(buffer_, bytes, length);
        buffered_ = length;
    }
}

// Appends 0x80, zeros and the message length in bits, then writes out the state. The padding goes
// through Update and changes the state, so the object cannot go on hashing the same message
// afterwards.
Md5Digest Md5::Final() {
    // Taken before the padding is added, because Update counts those bytes into length_ too.
    const uint64_t bitLength = length_ * 8;
    uint8_t padding[72] = {0x80};
    // Leaves 8 bytes of the last block for the length. With 3 bytes buffered the pad is 53, and 3
    // + 53 + 8 makes 64; with 56 buffered it is 64, and the total of 128 takes a second block.
    // That case also needs the full 72 bytes of padding.
    size_t padLength = (buffered_ < 56) ? (56 - buffered_) : (120 - buffered_);
    for (int i = 0; i < 8; ++i)
        padding[padLength + i] = static_cast<uint8_t>(bitLength >> (8 * i));
    Update(padding, padLength + 8);
    Md5Digest digest{};
    // Each state word goes out lowest byte first, matching LoadLe32.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j)
            digest[4 * i + j] = static_cast<uint8_t>(state_[i] >> (8 * j));
    }
    return digest;
}

std::string Md5HexUpper(const Md5Digest& digest) {
    return Hex(digest, kUpperHex);
}

std::string Md5HexLower(const Md5Digest& digest) {
    return Hex(digest, kLowerHex);
}

// Changes only a to z, whatever the locale; other characters and the length stay, so malformed
// text simply compares unequal to a computed digest.
std::string DigestHexUpper(std::string hex) {
    for (char& c : hex) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return hex;
}

Md5Digest Md5OfBuffer(const void* data, size_t length) {
    Md5 md5;
    md5.Update(data, length);
    return md5.Final();
}

std::string Md5HexOfBuffer(const void* data, size_t length) {
    return Md5HexUpper(Md5OfBuffer(data, length));
}

// Hashes from the stream's current position to its end and leaves it there; callers that want the
// whole file rewind first.
bool Md5OfStream(FILE* stream, Md5Digest* digest) {
    if (!stream || !digest)
        return false;
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[kStreamBlock]);
    Md5 md5;
    for (;;) {
        size_t got = std::fread(buffer.get(), 1, kStreamBlock, stream);
        if (got > 0)
            md5.Update(buffer.get(), got);
        // A short read means end of file or an error, and ferror below tells which. A file of
        // exactly 256 KiB takes one more read, which returns 0.
        if (got < kStreamBlock)
            break;
    }
    if (std::ferror(stream))
        return false;
    *digest = md5.Final();
    return true;
}

bool Md5OfFile(const std::wstring& path, Md5Digest* digest) {
    JFile file;
    return file.Open(path, JFile::kRead | JFile::kBinary) && Md5OfStream(file.Stream(), digest);
}

bool Md5HexOfStream(FILE* stream, std::string* hex) {
    if (!stream || !hex)
        return false;
    // Puts the caller's position back on every return from here on, failures included.
    PositionKeeper keeper(stream);
    if (!keeper.Valid())
        return false;
    // rewind also clears the end-of-file and error flags, so an earlier failure on the stream does
    // not fail this pass.
    std::rewind(stream);
    Md5Digest digest;
    if (!Md5OfStream(stream, &digest))
        return false;
    *hex = Md5HexUpper(digest);
    return true;
}

// Gives one digest per block, the last block possibly short: 2.5 MiB in 1 MiB blocks gives three
// entries, exactly 2 MiB gives two, and an empty file gives none. After a read error the list may
// hold entries although the result is false.
bool Md5ListOfStream(FILE* stream, size_t blockSize, std::vector<std::string>* hexList) {
    if (!stream || !hexList || blockSize == 0)
        return false;
    PositionKeeper keeper(stream);
    if (!keeper.Valid())
        return false;
    std::rewind(stream);
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[blockSize]);
    hexList->clear();
    for (;;) {
        size_t got = std::fread(buffer.get(), 1, blockSize, stream);
        if (got > 0)
            hexList->push_back(Md5HexOfBuffer(buffer.get(), got));
        if (got < blockSize)
            break;
    }
    return !std::ferror(stream);
}

}  // namespace lm
