// The ways the second-generation records read their JSON, written once: plain texts, text lists,
// payload tables, server times put on the local clock, the projection from meta tags, texts and
// whole numbers out of payload tables, and the list rule (the reply must be an array, every entry
// is read, one failing entry fails the list). The optional and required readers are those of
// JSONNodeExtensions. Any thread: pure functions (ServerTime reads the calendar clock).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/Table.h"
#include "engine/json/JSONNode.h"
#include "engine/kernel/Exceptions.h"

namespace corvalin {

class RemoteVideoItemDescription;

class RecordReader {
public:
    using JSONNode = engine::JSONNode;
    using Texts = std::optional<std::vector<std::string>>;

    // The value's text ("null" for JSON null, "" for an array or object); nothing when the key is
    // missing.
    static std::optional<std::string> PlainText(const JSONNode& node, std::string_view key);
    // A non-empty JSON string under the key, else nothing (the optional text whose default is null).
    static std::optional<std::string> OptText(const JSONNode& node, std::string_view key);
    // The non-empty string elements of the array under the key, in order; nothing when the key is
    // missing or holds no array.
    static Texts TextList(const JSONNode& node, std::string_view key);
    // Tools::FromJson of the object (an empty table for anything else), without the `exclude` keys.
    static std::shared_ptr<Table> PayloadTable(const JSONNode& object, const std::vector<std::string>* exclude = nullptr);
    // "created_ts" (seconds on the server's clock) as local milliseconds: created_ts × 1000 plus
    // `delta` (Responce::GetDelta, local minus server); the local now when that product is 0, when
    // the key holds no number, or when the stamp leaves the 64-bit millisecond range.
    static std::int64_t ServerTime(const JSONNode& node, std::int64_t delta);
    // Sets the item's stereo mode, panoramic flag and sphere from the tags; no tags give Mono, not
    // panoramic, ST360.
    static void ApplyVideoType(RemoteVideoItemDescription& item, const Texts& tags);

    // A table entry as text (strings as they are, numbers by their JSON text); nothing for a
    // missing key or another kind of value.
    static std::optional<std::string> TableText(const Table* table, const std::string& key);
    // A table entry's text read as a whole 32-bit number; 0 when missing, fractional, out of range
    // or not a number at all.
    static std::int32_t TableInt32(const Table* table, const std::string& key);
    // The string list under the key (a JSON array of texts read into the table); nothing otherwise.
    static Texts TableTexts(const Table* table, const std::string& key);

    // Throws engine::FormatException naming `what` unless the node is a JSON array.
    static void RequireArray(const JSONNode& json, const char* what);
    // Throws engine::FormatException naming `what` unless the node is a JSON object.
    static void RequireObject(const JSONNode& json, const char* what);

    // One `parse(element)` per element of the array, in order, with room made for all of them. Not
    // an array throws engine::FormatException; so does whatever `parse` throws.
    template <typename Parse>
    static auto ParseArray(const JSONNode& json, const char* what, Parse parse) {
        RequireArray(json, what);
        std::vector<decltype(parse(json))> items;
        items.reserve(json.Count());
        for (const JSONNode& element : json.Children()) items.push_back(parse(element));
        return items;
    }

    // The text with every '"' removed (ids and titles that were once quoted JSON texts).
    static std::string WithoutQuotes(std::string text);
    // ASCII letters lower-cased (the type names of the API are ASCII).
    static std::string Lower(std::string text);
    // Trims white space at both ends.
    static std::string Trim(std::string_view text);
};

}  // namespace corvalin
