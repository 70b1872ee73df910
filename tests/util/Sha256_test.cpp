/*
 * Checks the hex digest of fixed messages from empty to a million bytes, chosen around SHA-256's
 * 64-byte block.
 */
#include <gtest/gtest.h>

#include <string>

#include "util/Sha256.h"

namespace {

// The published test vectors, and messages whose padding needs a second block or fills one.
TEST(Sha256Test, DigestsMatchTheStandardsVectorsAcrossBlockBoundaries) {
    // Padding adds one marker byte and an 8-byte length. The 56-byte message needs 65 bytes and so
    // spills into a second block; 64 bytes fill one block and leave the padding its own.
    const struct {
        std::string message;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) EXPECT_EQ(capy::Sha256Hex(c.message), c.digest) << c.message.size() << " bytes";
}

} // namespace
