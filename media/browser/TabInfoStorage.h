// The ordered list of browser tabs and its file, "tabs.bin" (little-endian):
//   header   u32 signature 0xDB106A10, i32 tab count N;
//   N tab headers of 272 bytes: i32 thumbnail size, u16 address length, u8 id length, u8 title
//            length, 128 bytes of id, 128 bytes of title (UTF-8, bytes past the lengths unused,
//            written as zeros), f32 scroll x, f32 scroll y;
//   N data blocks: the address bytes, then the thumbnail bytes.
// Writing drops tabs without an address from the list itself, leaves private tabs (a web login's)
// out of the file, and cuts the UTF-8 address, id and
// title to at most 65,535 / 128 / 128 bytes, before a character that would not fit whole. Reading never trusts the file: every size is checked against
// what is left of it before anything is allocated; a tab that cannot be read ends the reading and
// keeps the whole tabs before it (with a warning); invalid UTF-8 reads as U+FFFD. Errors are
// reported through the error callback given at construction.
// SaveToFile writes "<file>.tmp", flushes it and renames it over the file, so a failed save keeps
// the previous file.
// Threads: one thread at a time (the worker that reads the file, or the main thread); the error
// callback runs on the calling thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "media/browser/TabInfo.h"

namespace corvalin {

class TabInfoStorage {
public:
    using TabPtr = std::shared_ptr<TabInfo>;
    using ErrorCallback = std::function<void(const std::string& text)>;

    static constexpr std::uint32_t SIGNATURE = 0xDB106A10u;
    static constexpr std::size_t HEADER_BYTES = 8;
    static constexpr std::size_t TAB_HEADER_BYTES = 272;
    static constexpr std::size_t TEXT_FIELD_BYTES = 128;
    static constexpr std::size_t MAX_URL_BYTES = 65535;

    explicit TabInfoStorage(ErrorCallback onError);

    // The list.
    std::size_t Count() const { return _tabs.size(); }
    const TabPtr& operator[](std::size_t index) const { return _tabs[index]; }
    void Set(std::size_t index, TabPtr tab) { _tabs[index] = std::move(tab); }
    void Add(TabPtr tab) { _tabs.push_back(std::move(tab)); }
    void Insert(std::size_t index, TabPtr tab);
    void RemoveAt(std::size_t index);
    bool Remove(const TabPtr& tab);
    // -1 when absent.
    std::int32_t IndexOf(const TabPtr& tab) const;
    bool Contains(const TabPtr& tab) const { return IndexOf(tab) >= 0; }
    void Clear() { _tabs.clear(); }
    void CopyTo(std::vector<TabPtr>& target, std::size_t targetIndex) const;
    std::vector<TabPtr>::const_iterator begin() const { return _tabs.begin(); }
    std::vector<TabPtr>::const_iterator end() const { return _tabs.end(); }
    // Exchanges the tabs with another storage's (a list read on a worker taken over on the main thread).
    void SwapTabs(TabInfoStorage& other) { _tabs.swap(other._tabs); }

    // The file. Each returns true on success.
    bool LoadFromFile(const std::string& fileName);
    bool SaveToFile(const std::string& fileName);
    bool LoadFromStream(std::istream& stream);
    bool SaveToStream(std::ostream& stream);

private:
    void ReportFailure(const std::string& message);

    std::vector<TabPtr> _tabs;
    std::array<std::uint8_t, HEADER_BYTES> _headerBuffer{};
    std::vector<char> _textBuffer;  // 65,536 bytes, shared by reading and writing
    ErrorCallback _onError;
};

}  // namespace corvalin
