#include <gtest/gtest.h>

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
    const Alteration cases[] = {
        {"magic", 1, 'X', Status::NotSealed},
        {"version", 4, 2, Status::Unsupported},
        {"key derivation", 5, 7, Status::Unsupported},
        {"cipher", 6, 7, Status::Unsupported},
        {"reserved byte", 7, 1, Status::Damaged},
        {"ops below the minimum", 8, 0, Status::Damaged},
        {"ops beyond the bound", 11, 0x7f, Status::Damaged},
        {"memory beyond the bound", 15, 0x7f, Status::Damaged},
        {"nonce", 40, 0x5a, Status::Damaged},
        {"key check", 60, 0x5a, Status::WrongPassPhrase},
        {"body", body + 3, 0x5a, Status::Damaged},
        {"tag", sealed.size() - 1, 0x5a, Status::Damaged},
    };
    for (const auto& c : cases) {
        std::string bytes = sealed;
        if (static_cast<unsigned char>(bytes[c.at]) == c.value)
            bytes[c.at] = static_cast<char>(c.value ^ 1);
        else
            bytes[c.at] = static_cast<char>(c.value);
        EXPECT_EQ(box.open(bytes).status, c.expected) << c.label;
        EXPECT_TRUE(box.open(bytes).plain.empty()) << c.label;
    }
}

TEST_F(SaveContainerTest, EveryTruncationIsCaught) {
    for (std::size_t n = 0; n < sealed.size(); ++n) {
        Status s = box.open(sealed.substr(0, n)).status;
        EXPECT_EQ(s, n < 4 ? Status::NotSealed : Status::Damaged) << n << " bytes";
    }
}

TEST_F(SaveContainerTest, AnotherPassPhraseIsToldApartFromDamage) {
    SaveContainer stranger("orchards velvet");
    EXPECT_EQ(stranger.open(sealed).status, Status::WrongPassPhrase);
    std::string damaged = sealed;
    damaged[damaged.size() - 2] ^= 1;
    EXPECT_EQ(stranger.open(damaged).status, Status::WrongPassPhrase);
    EXPECT_EQ(box.open(damaged).status, Status::Damaged);
}

TEST_F(SaveContainerTest, OpeningAFileAdoptsItsSaltForLaterSeals) {
    SaveContainer reader("velvet orchards");
    ASSERT_EQ(reader.open(sealed).status, Status::Ok);
    const std::string next = reader.seal(k_text);
    EXPECT_EQ(next.substr(16, 16), sealed.substr(16, 16));
    EXPECT_NE(next.substr(32, 24), sealed.substr(32, 24)) << "a fresh nonce";
    reader.new_salt();
    EXPECT_NE(reader.seal(k_text).substr(16, 16), sealed.substr(16, 16));
}

}  // namespace
}  // namespace quorvel
