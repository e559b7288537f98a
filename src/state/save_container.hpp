#pragma once
// The sealed form of the save: a 64-byte header, then the text sealed with XChaCha20-Poly1305.
//
// Header layout (little-endian numbers):
//   0  "GQSV"            4  container version      5  key derivation id   6  cipher id   7  zero
//   8  Argon2id ops      12 Argon2id memory bytes  16 salt (16 bytes)
//   32 nonce (24 bytes)  56 key check (4 bytes): a keyed hash of a constant, so a wrong pass phrase
//                           is told apart from a damaged file
//   60 header check (4 bytes): an unkeyed hash of bytes 0 to 59, so damage to the cost, the salt or the
//                           key check is not mistaken for another pass phrase.
// Version 1 files (still read) had an 8-byte key check and no header check.
// The whole header is the associated data of the seal, so no header byte can change unnoticed.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel {

/// Seals and opens save text under a pass phrase; a derived key is kept per salt for the whole process.
class SaveContainer {
  public:
    /// Size of the header in bytes.
    static constexpr std::size_t k_header_size = 64;
    /// Argon2id passes used for new files; kept modest since the pass phrase ships with the build.
    static constexpr std::uint32_t k_ops_limit = 2;
    /// Argon2id memory in bytes used for new files.
    static constexpr std::uint32_t k_mem_limit = 8u * 1024u * 1024u;

    /// What opening a file found.
    enum class Status {
        Ok,               ///< opened; the text is in `plain`
        NotSealed,        ///< the bytes do not start like a sealed file
        Damaged,          ///< the header or the sealed text is cut short or altered
        WrongPassPhrase,  ///< intact, but sealed under another pass phrase
        Unsupported,      ///< a container version or algorithm this build does not know
    };

    /// The result of `open`.
    struct Opened {
        Status status = Status::NotSealed;  ///< what was found
        std::string plain;                  ///< the text, when the status is Ok
    };

    /// A container for the given pass phrase.
    explicit SaveContainer(std::string pass_phrase);
    ~SaveContainer();
    SaveContainer(const SaveContainer&) = delete;
    SaveContainer& operator=(const SaveContainer&) = delete;

    /// True when the bytes start with the container's magic.
    static bool looks_sealed(std::string_view bytes);
    /// Opens sealed bytes; on success later seals keep that file's salt.
    Opened open(std::string_view bytes);
    /// Seals text with the kept salt (made on first use) and a fresh nonce; empty when sealing failed.
    std::string seal(std::string_view plain);
    /// Forgets the kept salt, so the next seal makes a new one.
    void new_salt();
    /// A short description of a status for log lines and the save tool.
    static const char* describe(Status status);

  private:
    struct Key {
        std::array<unsigned char, 16> salt{};
        std::uint32_t ops = 0;
        std::uint32_t mem = 0;
        std::array<unsigned char, 32> key{};
    };

    bool derive(Key& k) const;
    bool key_for(const unsigned char* salt, std::uint32_t ops, std::uint32_t mem, Key& out);

    std::string pass_phrase_;
    Key write_;  // the key new seals use
    bool has_write_ = false;
    bool sodium_ready_ = false;
};

}  // namespace quorvel
