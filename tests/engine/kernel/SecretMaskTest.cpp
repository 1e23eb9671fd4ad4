/*
 * Checks that registered secrets come out as *** in text passed to the mask and in the engine's
 * log. Setting a name again retires its previous value, which stays masked until newer retired
 * values push it out.
 */
#include <gtest/gtest.h>

#include "engine/kernel/Debug.h"
#include "engine/kernel/SecretMask.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::SecretMask;

class SecretMaskTest : public corvalin::testing::EngineTest {};

TEST_F(SecretMaskTest, EverySecretOfTheRunIsMaskedWhereverItAppearsOldValuesIncluded) {
    SecretMask::Set("token", "tok-123");
    SecretMask::Set("credentials", "tok-123-long");  // contains another secret: the longer goes first
    EXPECT_EQ(SecretMask::Apply("a tok-123 b tok-123-long c tok-123tok-123"), "a *** b *** c ******");
    EXPECT_EQ(SecretMask::Apply("nothing here"), "nothing here");

    SecretMask::Set("token", "tok-456");
    SecretMask::Set("credentials", "");
    EXPECT_EQ(SecretMask::Apply("tok-123 tok-456 tok-123-long"), "*** *** ***") << "replaced values stay masked";

    engine::Debug::Log("echo: {\"token\":\"tok-456\"}");
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0], "echo: {\"token\":\"***\"}") << "the engine's log masks before its sink";
}

TEST_F(SecretMaskTest, OnlyTheNewestRetiredValuesAreKept) {
    // Stores RETIRED_LIMIT + 2 values under one name. The last is current, which leaves
    // RETIRED_LIMIT + 1 retired, one more than fits, so secret-0 drops while secret-2 is still
    // held.
    for (std::size_t i = 0; i <= SecretMask::RETIRED_LIMIT + 1; ++i) SecretMask::Set("token", "secret-" + std::to_string(i));
    EXPECT_EQ(SecretMask::Apply("secret-0"), "secret-0") << "the oldest fell out";
    EXPECT_EQ(SecretMask::Apply("secret-2"), "***");
    EXPECT_EQ(SecretMask::Apply("secret-" + std::to_string(SecretMask::RETIRED_LIMIT + 1)), "***") << "current";
}

}  // namespace
