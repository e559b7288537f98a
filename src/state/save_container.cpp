/*
 * Turns save text into a sealed byte string and back, with a key that libsodium derives from a
 * pass phrase. Opening goes from cheap checks to costly ones: magic, size, version, header hash,
 * cost limits, then key derivation, key check and decryption. Both directions get their key from
 * key_for, which tries the container's own write key, then a cache shared by the process, and
 * derives only as a last resort. Opening a file made with the current limits also sets the write
 * key, so a following seal reuses its salt without another derivation.
 */
#include "state/save_container.hpp"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace quorvel {

namespace {

constexpr unsigned char k_magic[4] = {'G', 'Q', 'S', 'V'};
constexpr unsigned char k_version = 2;
constexpr unsigned char k_version_without_header_check = 1;
constexpr unsigned char k_kdf_argon2id = 1;
constexpr unsigned char k_cipher_xchacha20poly1305 = 1;
constexpr std::size_t k_salt_at = 16;
constexpr std::size_t k_nonce_at = 32;
constexpr std::size_t k_check_at = 56;
constexpr std::size_t k_check_size = 4;
constexpr std::size_t k_v1_check_size = 8;
constexpr std::size_t k_header_check_at = 60;
constexpr std::size_t k_header_check_size = 4;
constexpr std::size_t k_tag_size = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// Bounds on the derivation cost a file may ask for, so a hostile header cannot stall the start.
constexpr std::uint32_t k_max_ops = 8;
// Eight times the memory used for new files, so files made with a somewhat higher cost still open.
constexpr std::uint32_t k_max_mem = 64u * 1024u * 1024u;
constexpr std::size_t k_cache_size = 8;
// Part of the file format: with any other text, the key check of existing files would no longer
// match and they would be reported as sealed under another pass phrase.
constexpr char k_check_text[] = "quorvel save key check";

// These tie the offsets to the sizes at compile time. Version 2 fills 56 to 59 with the key check
// and 60 to 63 with the header check, while version 1 uses the same eight bytes for its longer key
// check.
static_assert(k_check_at + k_check_size == k_header_check_at);
static_assert(k_header_check_at + k_header_check_size == SaveContainer::k_header_size);
static_assert(k_check_at + k_v1_check_size == SaveContainer::k_header_size);
static_assert(crypto_aead_xchacha20poly1305_ietf_NPUBBYTES == k_check_at - k_nonce_at);
static_assert(crypto_pwhash_SALTBYTES == k_nonce_at - k_salt_at);

void put_u32(unsigned char* p, std::uint32_t v) {
    // Lowest byte first, whatever the machine's order: 8 MiB is 0x00800000 and is stored as 00 00
    // 80 00.
    for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

std::uint32_t get_u32(const unsigned char* p) {
    std::uint32_t v = 0;
    // The cast comes before the shift because a byte of 0x80 or more, promoted to int and shifted
    // by 24, would not fit a signed int.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return v;
}

// Hashes to 16 bytes and copies the first ones, so size must not exceed 16. The 4-byte check of
// version 2 is thus the start of the 8-byte check that version 1 stores for the same key.
void key_check(const unsigned char* key, unsigned char* out, std::size_t size) {
    unsigned char full[crypto_generichash_BYTES_MIN];
    crypto_generichash(full, sizeof full, reinterpret_cast<const unsigned char*>(k_check_text),
                       sizeof k_check_text - 1, key, crypto_aead_xchacha20poly1305_ietf_KEYBYTES);
    std::memcpy(out, full, size);
}

// Reads bytes 0 to 59, so every field before the check must already be in place when a header is
// being written.
void header_check(const unsigned char* header, unsigned char* out) {
    unsigned char full[crypto_generichash_BYTES_MIN];
    crypto_generichash(full, sizeof full, header, k_header_check_at, nullptr, 0);
    std::memcpy(out, full, k_header_check_size);
}

// Keys derived in this process, oldest first, so a salt costs one derivation however many containers
// open it (the game loads twice at start, the tool and tests make many containers).
struct CachedKey {
    // Belongs to the lookup because containers with different pass phrases share this cache.
    std::string pass;
    std::array<unsigned char, 16> salt{};
    std::uint32_t ops = 0;
    std::uint32_t mem = 0;
    std::array<unsigned char, 32> key{};
};

std::mutex& cache_mutex() {
    static std::mutex m;
    return m;
}

// Callers must hold cache_mutex for as long as they use the returned reference.
std::vector<CachedKey>& cache() {
    static std::vector<CachedKey> keys;
    return keys;
}

}  // namespace

// sodium_init returns 1 when the library was already initialized, so testing for >= 0 lets any
// number of containers be made.
SaveContainer::SaveContainer(std::string pass_phrase)
    : pass_phrase_(std::move(pass_phrase)), sodium_ready_(sodium_init() >= 0) {}

SaveContainer::~SaveContainer() {
    sodium_memzero(write_.key.data(), write_.key.size());
}

// The size test comes first so that memcmp never reads past a short input. Only the magic is
// looked at, so the four bytes "GQSV" alone pass here and are then reported as Damaged by open.
bool SaveContainer::looks_sealed(std::string_view bytes) {
    return bytes.size() >= sizeof k_magic && std::memcmp(bytes.data(), k_magic, sizeof k_magic) == 0;
}

// The same pass phrase, salt and cost give the same key, which is what makes caching possible. It
// can fail when the memory asked for cannot be allocated.
bool SaveContainer::derive(Key& k) const {
    return crypto_pwhash(k.key.data(), k.key.size(), pass_phrase_.data(), pass_phrase_.size(), k.salt.data(),
                         k.ops, k.mem, crypto_pwhash_ALG_ARGON2ID13) == 0;
}

bool SaveContainer::key_for(const unsigned char* salt, std::uint32_t ops, std::uint32_t mem, Key& out) {
    out.ops = ops;
    out.mem = mem;
    std::memcpy(out.salt.data(), salt, out.salt.size());
    // No pass phrase is compared here, since write_ only ever holds a key made from this
    // container's own.
    if (has_write_ && write_.ops == ops && write_.mem == mem && write_.salt == out.salt) {
        out.key = write_.key;
        return true;
    }
    // Held through the derivation as well, so a second thread asking for the same salt waits and
    // then finds the key in the cache.
    std::lock_guard<std::mutex> lock(cache_mutex());
    auto& keys = cache();
    for (const auto& k : keys) {
        if (k.ops == ops && k.mem == mem && k.salt == out.salt && k.pass == pass_phrase_) {
            out.key = k.key;
            return true;
        }
    }
    if (!derive(out)) return false;
    // Makes room before adding, so a ninth key pushes out the one at the front and the cache stays
    // at eight.
    if (keys.size() >= k_cache_size) {
        sodium_memzero(keys.front().key.data(), keys.front().key.size());
        keys.erase(keys.begin());
    }
    keys.push_back({pass_phrase_, out.salt, ops, mem, out.key});
    return true;
}

SaveContainer::Opened SaveContainer::open(std::string_view bytes) {
    Opened out;
    if (!looks_sealed(bytes)) return out;
    // The smallest sealed file is 64 + 16 = 80 bytes and holds empty text. This test also keeps
    // the size subtractions below from wrapping.
    if (bytes.size() < k_header_size + k_tag_size) {
        out.status = Status::Damaged;
        return out;
    }
    const auto* h = reinterpret_cast<const unsigned char*>(bytes.data());
    const bool v1 = h[4] == k_version_without_header_check;
    // The version is judged before any hash because it decides whether bytes 60 to 63 are a header
    // check or the end of a longer key check.
    if ((h[4] != k_version && !v1) || h[5] != k_kdf_argon2id || h[6] != k_cipher_xchacha20poly1305) {
        out.status = Status::Unsupported;
        return out;
    }
    if (!sodium_ready_) {
        out.status = Status::Damaged;
        return out;
    }
    if (!v1) {
        unsigned char expected[k_header_check_size];
        header_check(h, expected);
        if (sodium_memcmp(expected, h + k_header_check_at, k_header_check_size) != 0) {
            out.status = Status::Damaged;
            return out;
        }
    }
    const std::uint32_t ops = get_u32(h + 8);
    const std::uint32_t mem = get_u32(h + 12);
    // Runs before key_for, so the file's cost is bounded before any derivation. The limits are
    // inclusive: 8 passes are accepted, 9 are not.
    if (h[7] != 0 || ops < crypto_pwhash_OPSLIMIT_MIN || ops > k_max_ops ||
        mem < crypto_pwhash_MEMLIMIT_MIN || mem > k_max_mem || !sodium_ready_) {
        out.status = Status::Damaged;
        return out;
    }
    Key key;
    if (!key_for(h + k_salt_at, ops, mem, key)) {
        out.status = Status::Damaged;
        return out;
    }
    const std::size_t check_size = v1 ? k_v1_check_size : k_check_size;
    unsigned char check[k_v1_check_size];
    key_check(key.key.data(), check, check_size);
    // Settled before decryption, so a later failure of the seal points to altered data and not to
    // the pass phrase.
    if (sodium_memcmp(check, h + k_check_at, check_size) != 0) {
        sodium_memzero(key.key.data(), key.key.size());
        out.status = Status::WrongPassPhrase;
        return out;
    }
    const std::size_t sealed_size = bytes.size() - k_header_size;
    out.plain.resize(sealed_size - k_tag_size);
    unsigned long long plain_size = 0;
    // The header goes in as associated data, so the seal fails if any of its 64 bytes differ from
    // those present at sealing.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(out.plain.data()),
                                                   &plain_size, nullptr, h + k_header_size, sealed_size, h,
                                                   k_header_size, h + k_nonce_at, key.key.data()) != 0) {
        sodium_memzero(key.key.data(), key.key.size());
        out.plain.clear();
        out.status = Status::Damaged;
        return out;
    }
    out.plain.resize(static_cast<std::size_t>(plain_size));
    out.status = Status::Ok;
    // Later writes keep this file's salt, unless it was made with other limits than this build's.
    if (ops == k_ops_limit && mem == k_mem_limit) {
        // A version 1 file gets here too: its salt and key are kept, but seal writes version 2.
        // With other limits write_ stays as it was.
        write_ = key;
        has_write_ = true;
    }
    sodium_memzero(key.key.data(), key.key.size());
    return out;
}

std::string SaveContainer::seal(std::string_view plain) {
    if (!sodium_ready_) return {};
    // The flag is set only after key_for succeeds, so a failed derivation leaves the next call to
    // try again with a new salt.
    if (!has_write_) {
        std::array<unsigned char, 16> salt{};
        randombytes_buf(salt.data(), salt.size());
        if (!key_for(salt.data(), k_ops_limit, k_mem_limit, write_)) return {};
        has_write_ = true;
    }
    std::string out(k_header_size + plain.size() + k_tag_size, '\0');
    auto* h = reinterpret_cast<unsigned char*>(out.data());
    std::memcpy(h, k_magic, sizeof k_magic);
    h[4] = k_version;
    h[5] = k_kdf_argon2id;
    h[6] = k_cipher_xchacha20poly1305;
    h[7] = 0;
    put_u32(h + 8, write_.ops);
    put_u32(h + 12, write_.mem);
    std::memcpy(h + k_salt_at, write_.salt.data(), write_.salt.size());
    // The key is reused from seal to seal, so each one needs its own nonce; 24 random bytes make a
    // repeat negligible.
    randombytes_buf(h + k_nonce_at, k_check_at - k_nonce_at);
    key_check(write_.key.data(), h + k_check_at, k_check_size);
    // Must follow all the other header fields, which it hashes, and precede the encryption, which
    // authenticates the header with this check included.
    header_check(h, h + k_header_check_at);
    unsigned long long sealed_size = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(
        h + k_header_size, &sealed_size, reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
        h, k_header_size, nullptr, h + k_nonce_at, write_.key.data());
    out.resize(k_header_size + static_cast<std::size_t>(sealed_size));
    return out;
}

// The next seal then pays for a new derivation, unless a matching file is opened first and
// supplies its salt.
void SaveContainer::new_salt() {
    if (has_write_) sodium_memzero(write_.key.data(), write_.key.size());
    has_write_ = false;
}

const char* SaveContainer::describe(Status status) {
    switch (status) {
        case Status::Ok:
            return "opened";
        case Status::NotSealed:
            return "not a sealed save";
        case Status::Damaged:
            return "damaged or cut short";
        case Status::WrongPassPhrase:
            return "sealed with another pass phrase";
        case Status::Unsupported:
            return "made by a newer container version";
    }
    // Reached only by a value outside the enum. With no default case, compilers can warn when a
    // new status is left out of the switch.
    return "unknown";
}

}  // namespace quorvel
