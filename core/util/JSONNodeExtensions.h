// Typed reads out of JSON nodes with fixed defaults. None of them fails on missing or mistyped values.
// Any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JSONNode.h"

namespace corvalin {

class JSONNodeExtensions {
public:
    using JSONNode = engine::JSONNode;

    // A non-empty JSON string, else the default.
    static std::string OptString(const JSONNode& node, std::string_view key, const std::string& defaultValue);
    // A JSON number truncated toward zero, else the default (a string is not a number).
    static std::int32_t OptInt(const JSONNode& node, std::string_view key, std::int32_t defaultValue);
    static std::int64_t OptLong(const JSONNode& node, std::string_view key, std::int64_t defaultValue);
    static bool OptBool(const JSONNode& node, std::string_view key, bool defaultValue);
    // The array, or nothing.
    static std::optional<JSONNode> OptArray(const JSONNode& node, std::string_view key);

    // Text of the value: a string's characters, a number or boolean's text, "null" for JSON null, "" for
    // a missing key, an array or an object.
    static std::string GetString(const JSONNode& node, std::string_view key);
    // Numbers directly, strings holding a number by their value, anything else 0.
    static std::int32_t GetInt(const JSONNode& node, std::string_view key);
    static std::int64_t GetLong(const JSONNode& node, std::string_view key);
    static float GetFloat(const JSONNode& node, std::string_view key);
    // Booleans directly; missing or null false; other values by their text: "true"/"false" in any case by
    // meaning, any other non-empty text true.
    static bool GetBool(const JSONNode& node, std::string_view key);
    // The array; a missing key gives a new empty array; another kind gives nothing.
    static std::optional<JSONNode> GetJSONArray(const JSONNode& node, std::string_view key);
    static std::optional<JSONNode> GetJSONObject(const JSONNode& node, std::string_view key);
    static std::optional<JSONNode> GetJSONObject(const JSONNode& node, std::size_t index);
    // The last element, or the missing node for an empty array.
    static JSONNode GetLastNode(const JSONNode& array);
    // The non-empty string elements in order; nothing for an absent or null array.
    static std::optional<std::vector<std::string>> ToStringArray(const std::optional<JSONNode>& array);
    // Quality label of a video height in pixels ("360p" .. "2160p").
    static std::string GetQualityStr(int height);
};

}  // namespace corvalin
