// The field-by-field JSON serialiser: a class lists its stored fields once, in order, and the set
// writes them as one compact JSON object with those member names, or fills them from a JSON text by
// name (members not listed are ignored; listed members that are missing, of the wrong kind or out
// of the field's range keep their value).
// Floats are written in their shortest invariant form with ".0" on whole numbers ("3.0", "0.25").
// Any thread (stateless once built).
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

template <typename T>
class JsonFieldSet {
public:
    JsonFieldSet& Field(std::string name, float T::*member) { return Add(std::move(name), member); }
    JsonFieldSet& Field(std::string name, double T::*member) { return Add(std::move(name), member); }
    JsonFieldSet& Field(std::string name, std::int32_t T::*member) { return Add(std::move(name), member); }
    JsonFieldSet& Field(std::string name, std::int64_t T::*member) { return Add(std::move(name), member); }
    JsonFieldSet& Field(std::string name, bool T::*member) { return Add(std::move(name), member); }
    JsonFieldSet& Field(std::string name, std::string T::*member) { return Add(std::move(name), member); }

    std::string ToJson(const T& object) const {
        std::string out = "{";
        for (std::size_t i = 0; i < _fields.size(); ++i) {
            if (i) out += ',';
            out += nlohmann::json(_fields[i].name).dump();
            out += ':';
            _fields[i].write(object, out);
        }
        out += '}';
        return out;
    }

    // False (and the object unchanged) when the text is not a JSON object.
    bool FromJsonOverwrite(std::string_view text, T& object) const {
        nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (root.is_discarded() || !root.is_object()) return false;
        for (const auto& field : _fields) {
            auto it = root.find(field.name);
            if (it != root.end()) field.read(*it, object);
        }
        return true;
    }

    static std::string FloatText(double value, bool single) {
        if (!std::isfinite(value)) return "0.0";  // JSON has no NaN or infinity
        char buffer[64];
        auto result = single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
                             : std::to_chars(buffer, buffer + sizeof buffer, value);
        std::string text(buffer, result.ptr);
        if (text.find_first_of(".e") == std::string::npos) text += ".0";
        return text;
    }

private:
    // Whether the field's type can take the number (a cast outside its range is undefined): a
    // number it cannot hold is not taken, like a member of the wrong kind.
    template <typename V>
    static bool Holds(double number) {
        if constexpr (std::is_floating_point_v<V>) {
            return std::fabs(number) <= static_cast<double>(std::numeric_limits<V>::max());
        } else {
            const double low = static_cast<double>(std::numeric_limits<V>::min());  // -2^(n-1), exact
            return number >= low && number < -low;
        }
    }

    struct Entry {
        std::string name;
        std::function<void(const T&, std::string&)> write;
        std::function<void(const nlohmann::json&, T&)> read;
    };

    template <typename V>
    JsonFieldSet& Add(std::string name, V T::*member) {
        Entry entry{std::move(name), nullptr, nullptr};
        entry.write = [member](const T& object, std::string& out) {
            const V& value = object.*member;
            if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
                out += FloatText(value, std::is_same_v<V, float>);
            } else if constexpr (std::is_same_v<V, bool>) {
                out += value ? "true" : "false";
            } else if constexpr (std::is_same_v<V, std::string>) {
                out += nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            } else {
                out += std::to_string(value);
            }
        };
        entry.read = [member](const nlohmann::json& value, T& object) {
            if constexpr (std::is_same_v<V, std::string>) {
                if (value.is_string()) object.*member = value.get<std::string>();
            } else if constexpr (std::is_same_v<V, bool>) {
                if (value.is_boolean()) object.*member = value.get<bool>();
            } else if (value.is_number()) {
                const double number = value.get<double>();
                if (Holds<V>(number)) object.*member = static_cast<V>(number);
            }
        };
        _fields.push_back(std::move(entry));
        return *this;
    }

    std::vector<Entry> _fields;
};

}  // namespace engine
