/*
 * Seals text under a pass phrase and checks that opening returns it, or else a status that names
 * what is wrong. The fixture seals one text per test; tests copy those bytes, alter or cut the
 * copy, and open it with the same or another phrase. A header of fixed layout carries what opening
 * needs besides the phrase, so another instance can open the bytes. One helper builds an older
 * form by hand with libsodium to show that such files still open.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include <cstring>
#include <string>

#include "state/save_container.hpp"

namespace quorvel {
namespace {

using Status = SaveContainer::Status;

const std::string k_text = "{\"CASH\":120,\"PLAYER_NAME\":\"Ann\"}\n";

class SaveContainerTest : public ::testing::Test {
  protected:
    SaveContainer box{"velvet orchards"};
    std::string sealed = box.seal(k_text);
};

TEST_F(SaveContainerTest, SealedTextOpensToTheSameText) {
    // The 16 extra bytes are the authentication tag that XChaCha20-Poly1305 puts after the
    // encrypted text.
    ASSERT_EQ(sealed.size(), SaveContainer::k_header_size + k_text.size() + 16);
    EXPECT_EQ(sealed.substr(0, 4), "GQSV");
    EXPECT_EQ(sealed.find(k_text), std::string::npos) << "the text is not in clear";
    SaveContainer other_instance("velvet orchards");
    auto opened = other_instance.open(sealed);
    EXPECT_EQ(opened.status, Status::Ok);
    EXPECT_EQ(opened.plain, k_text);
    EXPECT_EQ(box.open(box.seal("")).plain, "");
}

struct Alteration {
    const char* label;
    std::size_t at;
    unsigned char value;  // written over the byte at `at`
    Status expected;
};

TEST_F(SaveContainerTest, EveryAlterationIsCaughtAndNamed) {
    const std::size_t body = SaveContainer::k_header_size;
    // Offsets follow the header layout: version at 4, ops at 8 to 11 and memory at 12 to 15, both
    // low byte first, salt from 16, nonce from 32. So 0x7f at 11 means at least 2130706432 ops. A
    // changed salt yields another key, which would look like a wrong pass phrase if the header had
    // no check of its own.
    const Alteration cases[] = {
        {"magic", 1, 'X', Status::NotSealed},
        {"version", 4, 2, Status::Unsupported},
        {"key derivation", 5, 7, Status::Unsupported},
        {"cipher", 6, 7, Status::Unsupported},
        {"reserved byte", 7, 1, Status::Damaged},
        {"ops below the minimum", 8, 0, Status::Damaged},
        {"ops beyond the bound", 11, 0x7f, Status::Damaged},
        {"memory beyond the bound", 15, 0x7f, Status::Damaged},
        // Damage the header's own check catches is damage, not another pass phrase.
        {"ops within the bounds", 8, 3, Status::Damaged},
        {"memory within the bounds", 14, 0x90, Status::Damaged},
        {"salt", 20, 0x5a, Status::Damaged},
        {"nonce", 40, 0x5a, Status::Damaged},
        {"key check", 57, 0x5a, Status::Damaged},
        {"header check", 62, 0x5a, Status::Damaged},
        {"body", body + 3, 0x5a, Status::Damaged},
        {"tag", sealed.size() - 1, 0x5a, Status::Damaged},
    };
    for (const auto& c : cases) {
        std::string bytes = sealed;
        // A write that changed nothing would test nothing, so an equal byte gets its lowest bit
        // flipped instead. The version row relies on it: new seals already carry 2 at offset 4, so
        // the byte becomes 2 ^ 1 = 3.
        if (static_cast<unsigned char>(bytes[c.at]) == c.value)
            bytes[c.at] = static_cast<char>(c.value ^ 1);
        else
            bytes[c.at] = static_cast<char>(c.value);
        EXPECT_EQ(box.open(bytes).status, c.expected) << c.label;
        EXPECT_TRUE(box.open(bytes).plain.empty()) << c.label;
    }
}

TEST_F(SaveContainerTest, EveryTruncationIsCaught) {
    // With fewer than 4 bytes the "GQSV" mark is incomplete, so nothing shows the bytes were
    // sealed; from 4 on they count as a cut container.
    for (std::size_t n = 0; n < sealed.size(); ++n) {
        Status s = box.open(sealed.substr(0, n)).status;
        EXPECT_EQ(s, n < 4 ? Status::NotSealed : Status::Damaged) << n << " bytes";
    }
}

TEST_F(SaveContainerTest, AnotherPassPhraseIsToldApartFromDamage) {
    SaveContainer stranger("orchards velvet");
    EXPECT_EQ(stranger.open(sealed).status, Status::WrongPassPhrase);
    std::string damaged = sealed;
    // This byte lies in the tag, so the header is intact. The stranger is turned away by the key
    // check whatever the body holds, while the right phrase passes it and finds the damage.
    damaged[damaged.size() - 2] ^= 1;
    EXPECT_EQ(stranger.open(damaged).status, Status::WrongPassPhrase);
    EXPECT_EQ(box.open(damaged).status, Status::Damaged);
}

TEST_F(SaveContainerTest, OpeningAFileAdoptsItsSaltForLaterSeals) {
    SaveContainer reader("velvet orchards");
    ASSERT_EQ(reader.open(sealed).status, Status::Ok);
    // Bytes 16 to 31 are the salt and 32 to 55 the nonce. The same phrase and salt give the same
    // key, under which a nonce must not be used twice, so each seal needs a new one.
    const std::string next = reader.seal(k_text);
    EXPECT_EQ(next.substr(16, 16), sealed.substr(16, 16));
    EXPECT_NE(next.substr(32, 24), sealed.substr(32, 24)) << "a fresh nonce";
    reader.new_salt();
    EXPECT_NE(reader.seal(k_text).substr(16, 16), sealed.substr(16, 16));
}

// A file in the first container form: an 8-byte key check and no header check.
std::string sealed_first_form(const std::string& pass, const std::string& text) {
    std::string out(SaveContainer::k_header_size + text.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES,
                    '\0');
    auto* h = reinterpret_cast<unsigned char*>(out.data());
    std::memcpy(h, "GQSV", 4);
    h[4] = 1;
    h[5] = 1;
    h[6] = 1;
    for (int i = 0; i < 4; ++i) {
        h[8 + i] = static_cast<unsigned char>(SaveContainer::k_ops_limit >> (8 * i));
        h[12 + i] = static_cast<unsigned char>(SaveContainer::k_mem_limit >> (8 * i));
    }
    // One call fills the salt (16 bytes) and the nonce (24 bytes), which lie side by side.
    randombytes_buf(h + 16, 16 + 24);
    unsigned char key[32];
    EXPECT_EQ(crypto_pwhash(key, sizeof key, pass.data(), pass.size(), h + 16, SaveContainer::k_ops_limit,
                            SaveContainer::k_mem_limit, crypto_pwhash_ALG_ARGON2ID13),
              0);
    const char check_text[] = "quorvel save key check";
    unsigned char full[crypto_generichash_BYTES_MIN];
    // The key check is a hash of this text, without its closing zero, keyed with the derived key.
    // libsodium gives no fewer than 16 bytes here, so only the first 8 are stored.
    crypto_generichash(full, sizeof full, reinterpret_cast<const unsigned char*>(check_text),
                       sizeof check_text - 1, key, sizeof key);
    std::memcpy(h + 56, full, 8);
    unsigned long long sealed_size = 0;
    // All 64 header bytes go in as authenticated data, so the header must be finished before this
    // call.
    crypto_aead_xchacha20poly1305_ietf_encrypt(h + 64, &sealed_size,
                                               reinterpret_cast<const unsigned char*>(text.data()),
                                               text.size(), h, 64, nullptr, h + 32, key);
    return out;
}

TEST_F(SaveContainerTest, FilesOfTheFirstFormStillOpen) {
    ASSERT_GE(sodium_init(), 0);
    const std::string old = sealed_first_form("velvet orchards", k_text);
    auto opened = box.open(old);
    EXPECT_EQ(opened.status, Status::Ok);
    EXPECT_EQ(opened.plain, k_text);
    SaveContainer stranger("orchards velvet");
    EXPECT_EQ(stranger.open(old).status, Status::WrongPassPhrase);
    // New seals are of the current form.
    EXPECT_EQ(box.seal(k_text)[4], 2);
}

}  // namespace
}  // namespace quorvel
