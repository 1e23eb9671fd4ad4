/*
 * Checks the RC4 and DES helpers against values produced elsewhere, then against their own
 * inverse. The fixed values pin the exact bytes, which a round trip alone cannot do, since an
 * error made the same way in both directions would cancel out. Further tests cover the limits of
 * the key length, the loss of characters in RC4's text form, byte order marks in decrypted text
 * and the exceptions that callers see. Expected bytes are written as hex text and converted by one
 * shared helper.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/util/Base64DES.h"
#include "core/util/RC4.h"
#include "engine/kernel/Exceptions.h"

namespace corvalin {
namespace {

// Reads two digits at a time, so "0102" gives the bytes 1 and 2. The loop condition needs a full
// pair, so a single digit left at the end is dropped, and an empty text gives no bytes.
std::vector<std::uint8_t> Hex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// RFC 6229: keystream bytes at offsets 0, 16 and 4096 for three of its keys.
TEST(RC4Test, KeystreamMatchesRfc6229) {
    struct Case {
        const char* key;
        const char* at0;
        const char* at16;
        const char* at4096;
    };
    const Case cases[] = {
        {"0102030405", "b2396305f03dc027ccc3524a0a1118a8", "6982944f18fc82d589c403a47a0d0919",
         "ff25b58995996707e51fbdf08b34d875"},
        {"0102030405060708", "97ab8a1bf0afb96132f2f67258da15a8", "8263efdb45c4a18684ef87e6b19e5b09",
         "3fb46e2c8f0f068edce8cdcd7dfc5862"},
        {"0102030405060708090a0b0c0d0e0f10", "9ac7cc9a609d1ef7b2932899cde41b97", "5248c4959014126a6e8a84f11d1a9e1c",
         "a36a4c301ae8ac13610ccbc12256cacc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        RC4 cipher(Hex(c.key));
        // RC4 combines data with its keystream by XOR, so encoding zeros yields the keystream
        // itself. The length is 4096 + 16, which makes the last 16 bytes the block at offset 4096.
        std::vector<std::uint8_t> stream(4112, 0);
        cipher.Encode(stream);
        EXPECT_EQ(std::vector<std::uint8_t>(stream.begin(), stream.begin() + 16), Hex(c.at0));
        EXPECT_EQ(std::vector<std::uint8_t>(stream.begin() + 16, stream.begin() + 32), Hex(c.at16));
        EXPECT_EQ(std::vector<std::uint8_t>(stream.begin() + 4096, stream.end()), Hex(c.at4096));
    }
}

TEST(RC4Test, EveryCallStartsFromTheKeyedStateSoEncodingTwiceRestores) {
    const RC4 cipher(std::string("youku-key"));
    const std::vector<std::uint8_t> plain = {'v', 'i', 'd', 0, 200, 7};
    std::vector<std::uint8_t> data = plain;
    // The cipher works in place. If its state moved on between calls, Decode would use later
    // keystream bytes and the text would not come back.
    cipher.Encode(data);
    EXPECT_NE(data, plain);
    cipher.Decode(data);
    EXPECT_EQ(data, plain);
}

TEST(RC4Test, KeyLengthIsOneTo256Bytes) {
    // 0 and 257 are the nearest lengths outside the range; 256, the longest one allowed, is tried
    // below.
    for (std::size_t length : {std::size_t{0}, std::size_t{257}}) {
        try {
            RC4 cipher(std::vector<std::uint8_t>(length, 1));
            ADD_FAILURE() << "a key of " << length << " bytes was taken";
        } catch (const engine::ArgumentException& e) {
            EXPECT_EQ(e.Message(), "Incorrect key");
        }
    }
    EXPECT_NO_THROW(RC4(std::vector<std::uint8_t>(256, 1)));
}

TEST(RC4Test, TextFormsAreAsciiWithQuestionMarks) {
    // A character outside ASCII goes in as "?", in the key and in the text.
    EXPECT_EQ(RC4(std::string("k\xC3\xA9")).Encode(std::string("gr\xC3\xBC\xC3\x9F")),
              RC4(std::string("k?")).Encode(std::string("gr??")));
    // Result bytes of 0x80 and above come out as "?".
    const RC4 cipher(std::string("key"));
    // The byte form serves as the reference for the text form. Since high bytes turn into "?", an
    // encoded text that contains them cannot be decoded again.
    std::vector<std::uint8_t> raw = RC4::AsciiBytes("plain text here");
    cipher.Encode(raw);
    const std::string encoded = cipher.Encode(std::string("plain text here"));
    ASSERT_EQ(encoded.size(), raw.size());
    int high = 0;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        high += raw[i] >= 0x80;
        EXPECT_EQ(encoded[i], raw[i] < 0x80 ? static_cast<char>(raw[i]) : '?') << i;
    }
    EXPECT_GT(high, 0);  // the key is chosen so that some are
}

// Made once with: printf 'Grüße aus Köln' | openssl enc -des-cbc -md md5 -nosalt -pass pass:corvalin
//                 -provider legacy -provider default -base64 -A
TEST(Base64DESTest, MatchesTheOpensslCommandLine) {
    // The literal is split after \x9F because the following "e" would otherwise be read as another
    // hex digit. The text has 17 bytes, which padding brings to 24, or 32 Base64 characters.
    const std::string text = "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln";
    EXPECT_EQ(Base64DES::Encrypt(text, "corvalin"), "LPJJss0doYobf2x0ceJ/vPLNrBGc/H1d");
    EXPECT_EQ(Base64DES::Decrypt("LPJJss0doYobf2x0ceJ/vPLNrBGc/H1d", "corvalin"), text);
    // openssl enc -P shows the derived key and IV.
    const Base64DES::KeyAndIV derived = Base64DES::DeriveKeyAndIV("corvalin");
    EXPECT_EQ(std::vector<std::uint8_t>(derived.key.begin(), derived.key.end()), Hex("459465c7f6a65a68"));
    EXPECT_EQ(std::vector<std::uint8_t>(derived.iv.begin(), derived.iv.end()), Hex("0d6f8bcdf194a54b"));
}

TEST(Base64DESTest, RoundTripsTextOfAnyLength) {
    // One byte, exactly one 8-byte block, and characters of three and four bytes; the password is
    // not plain ASCII either.
    for (const std::string text : {"a", "eight by", "\xE4\xBD\xA0\xE5\xA5\xBD, \xF0\x9F\x98\x80 world"}) {
        EXPECT_EQ(Base64DES::Decrypt(Base64DES::Encrypt(text, "p\xC3\xA4ss"), "p\xC3\xA4ss"), text);
    }
}

TEST(Base64DESTest, AByteOrderMarkSelectsTheEncodingOfTheDecryptedText) {
    // The texts with zero bytes state their length, as a plain literal would end at the first
    // zero. The UTF-32 LE mark begins with the two bytes of the UTF-16 LE mark, so the longer one
    // has to be recognised first.
    const struct {
        const char* what;
        std::string plain;
    } cases[] = {
        {"UTF-8", std::string("\xEF\xBB\xBFh\xC3\xA9")},
        {"UTF-16 LE", std::string("\xFF\xFEh\0\xE9\0", 6)},
        {"UTF-16 BE", std::string("\xFE\xFF\0h\0\xE9", 6)},
        {"UTF-32 LE", std::string("\xFF\xFE\0\0h\0\0\0\xE9\0\0\0", 12)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Base64DES::Decrypt(Base64DES::Encrypt(c.plain, "bom"), "bom"), "h\xC3\xA9") << c.what;
    }
}

TEST(Base64DESTest, ErrorsReachTheCaller) {
    try {
        Base64DES::Encrypt("", "password");
        ADD_FAILURE() << "an empty text was encrypted";
    } catch (const engine::ArgumentNullException& e) {
        // The message must name the parameter, which EXPECT_THROW could not check.
        EXPECT_NE(e.Message().find("inStr"), std::string::npos);
    }
    EXPECT_THROW(Base64DES::Decrypt("not base64!", "corvalin"), engine::FormatException);
    // The base class is expected here, so the test does not fix which exception a wrong password
    // raises.
    EXPECT_THROW(Base64DES::Decrypt("LPJJss0doYobf2x0ceJ/vPLNrBGc/H1d", "wrong"), engine::Exception);
}

}  // namespace
}  // namespace corvalin
