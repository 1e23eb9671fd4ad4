/*
 * Keeps the tab list in memory and converts it to the tabs file and back. Both directions use the
 * same fixed offsets: a file header, then a block of tab headers, then address and thumbnail bytes
 * in the same tab order, so the lengths in the headers are what locates each tab's data. The file
 * methods open a stream and hand it to the stream methods, which handle the format through two
 * member buffers shared by reading and writing. A load empties the list before it parses, and a
 * save also prunes the list it writes.
 */
#include "media/browser/TabInfoStorage.h"

#include <algorithm>
#include <iterator>
#include <bit>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "core/async/AppLog.h"
#include "engine/text/Utf8.h"

namespace corvalin {

namespace {

constexpr const char* TAG = "BrowserTabsController";

// Puts the low byte first whatever the machine's own byte order: 272 is 0x110, so its bytes become
// 10 01 00 00 in hex.
void PutU32(char* out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
std::uint32_t GetU32(const unsigned char* in) {
    // Each byte is widened to an unsigned 32-bit value before its shift, since a plain int would
    // overflow when a top byte of 0x80 or more moves up by 24.
    return std::uint32_t{in[0]} | std::uint32_t{in[1]} << 8 | std::uint32_t{in[2]} << 16 | std::uint32_t{in[3]} << 24;
}

// Replaces invalid sequences; never fails.
std::string DecodeText(std::string_view bytes) { return engine::text::EncodeUtf8(engine::text::DecodeUtf8(bytes)); }

// The bytes of the stream from its read position to its end; 0 when it cannot tell.
std::uint64_t BytesLeft(std::istream& stream) {
    const std::istream::pos_type here = stream.tellg();
    if (here < 0) return 0;
    stream.seekg(0, std::ios::end);
    const std::istream::pos_type end = stream.tellg();
    // The measuring moved the read position to the end; without this step the next read would find
    // nothing.
    stream.seekg(here);
    if (end < here) return 0;
    return static_cast<std::uint64_t>(end - here);
}

// Bytes of `text` kept within `limit`: cut before a character that would not fit whole.
std::size_t KeptBytes(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    // text[kept] is the first byte to be dropped. While it is a continuation byte (binary
    // 10xxxxxx) the cut lies inside a character and moves back. With a limit of 128 and a
    // three-byte character starting at byte 127, byte 128 is a continuation, so 127 bytes are
    // kept. Three steps are enough, as a UTF-8 character has at most three continuation bytes.
    std::size_t kept = limit;
    for (int back = 0; back < 3 && kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80; ++back) --kept;
    return kept;
}

}  // namespace

// The buffer must hold the longest address a 16-bit length can describe, 65,535 bytes; saving also
// builds each 272-byte tab header in it.
TabInfoStorage::TabInfoStorage(ErrorCallback onError) : _textBuffer(65536), _onError(std::move(onError)) {}

void TabInfoStorage::Insert(std::size_t index, TabPtr tab) {
    // An index past the end is clamped, so the tab is appended.
    _tabs.insert(_tabs.begin() + static_cast<std::ptrdiff_t>(std::min(index, _tabs.size())), std::move(tab));
}

void TabInfoStorage::RemoveAt(std::size_t index) {
    if (index < _tabs.size()) _tabs.erase(_tabs.begin() + static_cast<std::ptrdiff_t>(index));
}

bool TabInfoStorage::Remove(const TabPtr& tab) {
    const std::int32_t index = IndexOf(tab);
    if (index < 0) return false;
    RemoveAt(static_cast<std::size_t>(index));
    return true;
}

std::int32_t TabInfoStorage::IndexOf(const TabPtr& tab) const {
    // Compares pointers, not contents: two tabs with the same address are different entries.
    auto found = std::find(_tabs.begin(), _tabs.end(), tab);
    return found == _tabs.end() ? -1 : static_cast<std::int32_t>(found - _tabs.begin());
}

void TabInfoStorage::CopyTo(std::vector<TabPtr>& target, std::size_t targetIndex) const {
    // The target grows when needed but never shrinks: 3 tabs copied to index 1 of a 2-element
    // target make it 4 long, with element 0 untouched.
    if (target.size() < targetIndex + _tabs.size()) target.resize(targetIndex + _tabs.size());
    std::copy(_tabs.begin(), _tabs.end(), target.begin() + static_cast<std::ptrdiff_t>(targetIndex));
}

void TabInfoStorage::ReportFailure(const std::string& message) {
    // The platform gives no stack trace; the line stays in the form callers look for.
    if (_onError) _onError("Error occured: " + message + "\nStackTrace:\n");
}

bool TabInfoStorage::LoadFromFile(const std::string& fileName) {
    std::error_code error;
    // The error_code overload turns a file system error into false instead of an exception.
    // Returning here or at a failed open leaves the current list as it was.
    if (!std::filesystem::is_regular_file(fileName, error)) {
        if (_onError) _onError("You are trying to load nonexistent file");
        return false;
    }
    std::ifstream stream(fileName, std::ios::binary);
    if (!stream) {
        ReportFailure("the tabs file cannot be opened");
        return false;
    }
    return LoadFromStream(stream);
}

bool TabInfoStorage::LoadFromStream(std::istream& stream) {
    // Cleared before the first check, so a rejected file leaves an empty list rather than the old
    // tabs.
    _tabs.clear();
    if (!stream.read(reinterpret_cast<char*>(_headerBuffer.data()), HEADER_BYTES) ||
        GetU32(_headerBuffer.data()) != SIGNATURE) {
        if (_onError) _onError("Error occured: File signature is incorrect. Please ensure this file is correct");
        return false;
    }
    const auto count = static_cast<std::int32_t>(GetU32(_headerBuffer.data() + 4));
    if (count < 0) {
        ReportFailure("the tab count is negative: " + std::to_string(count));
        return false;
    }
    std::uint64_t left = BytesLeft(stream);
    // Dividing what is left bounds the allocation below by the real file size: a count of 3 with
    // 600 bytes left gives 600 / 272 = 2 headers, fewer than 3, and the reading stops.
    const std::uint64_t headersHeld = std::min<std::uint64_t>(static_cast<std::uint64_t>(count), left / TAB_HEADER_BYTES);
    // The data blocks follow all N headers: a file that ends among the headers holds no tab's data.
    if (headersHeld < static_cast<std::uint64_t>(count)) {
        AppLog::w(TAG, "The tabs file ends inside its tab headers; no tab was read");
        return true;
    }
    std::vector<unsigned char> headers(static_cast<std::size_t>(headersHeld) * TAB_HEADER_BYTES);
    if (!headers.empty() && !stream.read(reinterpret_cast<char*>(headers.data()), static_cast<std::streamsize>(headers.size()))) {
        AppLog::w(TAG, "The tabs file cannot be read");
        return true;
    }
    left -= headers.size();
    _tabs.reserve(static_cast<std::size_t>(headersHeld));
    for (std::size_t i = 0; i < headersHeld; ++i) {
        const unsigned char* header = headers.data() + i * TAB_HEADER_BYTES;
        const auto thumbSize = static_cast<std::int32_t>(GetU32(header));
        // The length is stored low byte first: bytes 0x2C and 0x01 give 0x2C + 0x100 = 300.
        const std::size_t urlLength = static_cast<std::size_t>(header[4] | header[5] << 8);
        const std::size_t idLength = header[6];
        const std::size_t titleLength = header[7];
        // The one-byte lengths can reach 255 but their fields hold 128, so a larger value would
        // run into the neighbouring field. The sum is taken in 64 bits, and it is checked before
        // the thumbnail is allocated.
        if (thumbSize < 0 || idLength > TEXT_FIELD_BYTES || titleLength > TEXT_FIELD_BYTES ||
            urlLength + static_cast<std::uint64_t>(thumbSize) > left) {
            break;
        }
        if (urlLength > 0 && !stream.read(_textBuffer.data(), static_cast<std::streamsize>(urlLength))) break;
        auto tab = std::make_shared<TabInfo>();
        tab->Url = DecodeText(std::string_view(_textBuffer.data(), urlLength));
        tab->ThumbBytes.resize(static_cast<std::size_t>(thumbSize));
        if (thumbSize > 0 &&
            !stream.read(reinterpret_cast<char*>(tab->ThumbBytes.data()), static_cast<std::streamsize>(thumbSize))) {
            break;
        }
        // Data blocks have no markers of their own, so this running total must shrink by exactly
        // what was read for the next tab's check to hold.
        left -= urlLength + static_cast<std::uint64_t>(thumbSize);
        tab->ArticleId = DecodeText(std::string_view(reinterpret_cast<const char*>(header + 8), idLength));
        tab->Title = DecodeText(std::string_view(reinterpret_cast<const char*>(header + 136), titleLength));
        // The offsets follow from the field sizes: 8 + 128 = 136 for the title, 136 + 128 = 264
        // for the scroll position, and two 4-byte floats end the header at 272.
        tab->ScrollX = std::bit_cast<float>(GetU32(header + 264));
        tab->ScrollY = std::bit_cast<float>(GetU32(header + 268));
        _tabs.push_back(std::move(tab));
    }
    if (_tabs.size() < static_cast<std::size_t>(count)) {
        AppLog::w(TAG, "The tabs file is damaged after tab " + std::to_string(_tabs.size()) + " of " +
                           std::to_string(count) + "; the tabs before the damage were kept");
    }
    // True means the signature and count were acceptable, not that each tab was read; a shortened
    // list is only logged.
    return true;
}

bool TabInfoStorage::SaveToStream(std::ostream& stream) {
    // This changes the list itself, and the change stays even if the writing below fails.
    std::erase_if(_tabs, [](const TabPtr& tab) { return !tab || tab->Url.empty(); });
    std::vector<TabPtr> kept;
    // Private tabs are filtered out before the header is written, because the stored count must
    // match the number of tab headers and data blocks that follow.
    std::copy_if(_tabs.begin(), _tabs.end(), std::back_inserter(kept), [](const TabPtr& tab) { return !tab->Private; });
    try {
        // From here a failed write throws, so one handler covers them all. A stream that has
        // already failed throws on this very line, which is why it stands inside the try.
        stream.exceptions(std::ios::badbit | std::ios::failbit);
        char* header = reinterpret_cast<char*>(_headerBuffer.data());
        PutU32(header, SIGNATURE);
        PutU32(header + 4, static_cast<std::uint32_t>(kept.size()));
        stream.write(header, HEADER_BYTES);
        for (const TabPtr& tab : kept) {
            char* out = _textBuffer.data();
            // The buffer still holds bytes of earlier work; zeroing it keeps them out of the
            // unused ends of the id and title fields.
            std::memset(out, 0, TAB_HEADER_BYTES);
            const std::size_t urlLength = KeptBytes(tab->Url, MAX_URL_BYTES);
            const std::size_t idLength = KeptBytes(tab->ArticleId, TEXT_FIELD_BYTES);
            const std::size_t titleLength = KeptBytes(tab->Title, TEXT_FIELD_BYTES);
            PutU32(out, static_cast<std::uint32_t>(tab->ThumbBytes.size()));
            out[4] = static_cast<char>(urlLength & 0xFF);
            out[5] = static_cast<char>(urlLength >> 8);
            out[6] = static_cast<char>(idLength);
            out[7] = static_cast<char>(titleLength);
            std::memcpy(out + 8, tab->ArticleId.data(), idLength);
            std::memcpy(out + 136, tab->Title.data(), titleLength);
            PutU32(out + 264, std::bit_cast<std::uint32_t>(tab->ScrollX));
            PutU32(out + 268, std::bit_cast<std::uint32_t>(tab->ScrollY));
            stream.write(out, TAB_HEADER_BYTES);
        }
        for (const TabPtr& tab : kept) {
            // Must apply the same cut as the header loop, or the stored length would disagree with
            // the bytes and shift the data of the tabs after it.
            stream.write(tab->Url.data(), static_cast<std::streamsize>(KeptBytes(tab->Url, MAX_URL_BYTES)));
            if (!tab->ThumbBytes.empty()) {
                stream.write(reinterpret_cast<const char*>(tab->ThumbBytes.data()),
                             static_cast<std::streamsize>(tab->ThumbBytes.size()));
            }
        }
        stream.flush();
        // Switching exceptions off again lets the caller's close report its failure through fail()
        // instead of throwing.
        stream.exceptions(std::ios::goodbit);
        return true;
    } catch (const std::exception& error) {
        stream.exceptions(std::ios::goodbit);
        ReportFailure(error.what());
        return false;
    }
}

bool TabInfoStorage::SaveToFile(const std::string& fileName) {
    const std::string temporary = fileName + ".tmp";
    bool written = false;
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        if (!stream) {
            ReportFailure("the tabs file cannot be written: " + temporary);
            return false;
        }
        written = SaveToStream(stream);
        // Closed explicitly because buffered data can still fail to reach the file here, and the
        // destructor would hide that. A failure inside SaveToStream has already been reported, so
        // only a new one is reported.
        stream.close();
        if (written && stream.fail()) {
            ReportFailure("the tabs file cannot be closed");
            written = false;
        }
    }
    std::error_code error;
    if (written) {
        std::filesystem::rename(temporary, fileName, error);
        if (!error) return true;
        ReportFailure("the tabs file cannot be replaced: " + error.message());
    }
    // Reached after a failed write, close or rename; the result of the removal is ignored because
    // the save has failed anyway.
    std::filesystem::remove(temporary, error);
    return false;
}

}  // namespace corvalin
