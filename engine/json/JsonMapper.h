// The typed JSON mapper: reads JSON text into plain record classes that declare their properties
// once, in order (a static DescribeJson(JsonProperties<T>&) on the record). Only reads; nothing is
// written through it.
//
// Rules of a read:
// - a key matches the property of the same name exactly; a key that matches none exactly matches one
//   whose name differs only in letter case, unless the object also holds that property's exact key;
// - keys the record does not have are ignored; properties whose key is missing keep their start value;
// - JSON null leaves a text, record, array or dictionary absent (std::nullopt / nullptr);
// - a number or bool property meeting another kind of value fails the read, and so does a text,
//   record, array or dictionary meeting the wrong kind of container; the error names the property;
// - a property of an abstract record type is created by a converter handed to the read for that type
//   (JsonConverterOf); without one, only null or absence reads.
// Failures are engine::FormatException with the record, the property and the reason in the message
// (outside text in it is clipped). Nesting deeper than MAX_DEPTH fails instead of recursing.
// Any thread: descriptions are built once (thread-safe statics) and reads share no state.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/kernel/Exceptions.h"

namespace engine {

class JsonReader;

// Base of the records whose concrete class a converter picks (the abstract data bases). The created
// object fills itself from the same JSON object through its own description.
class JsonPolymorphic {
public:
    virtual ~JsonPolymorphic() = default;
    virtual void FillJson(const nlohmann::json& object, JsonReader& reader) = 0;
};

// Any converter handed to a read.
class JsonConverter {
public:
    virtual ~JsonConverter() = default;
    virtual bool CanRead() const { return true; }
    virtual bool CanWrite() const { return false; }
};

// A converter that creates values declared as `Base` (an abstract record base).
template <typename Base>
class JsonConverterOf : public JsonConverter {
public:
    // The value for the JSON object `object`, filled; throws to fail the read.
    virtual std::shared_ptr<Base> ReadJson(const nlohmann::json& object, JsonReader& reader) const = 0;
};

// Implements FillJson of a concrete subtype `Derived` of the abstract base `Base` from Derived's own
// description.
template <typename Derived, typename Base>
class JsonSubtype : public Base {
public:
    void FillJson(const nlohmann::json& object, JsonReader& reader) override;
};

// The state of one read: the converters it knows and how deep it is.
class JsonReader {
public:
    static constexpr int MAX_DEPTH = 128;

    explicit JsonReader(std::vector<const JsonConverter*> converters) : _converters(std::move(converters)) {}

    template <typename Base>
    const JsonConverterOf<Base>* ConverterFor() const {
        for (const JsonConverter* converter : _converters) {
            if (auto* typed = dynamic_cast<const JsonConverterOf<Base>*>(converter); typed && typed->CanRead()) {
                return typed;
            }
        }
        return nullptr;
    }

    // Counts one nesting level for the scope; throws past MAX_DEPTH.
    class Level {
    public:
        explicit Level(JsonReader& reader) : _reader(reader) {
            if (++_reader._depth > MAX_DEPTH) {
                --_reader._depth;
                throw FormatException("JSON nested more than " + std::to_string(MAX_DEPTH) + " levels deep.");
            }
        }
        ~Level() { --_reader._depth; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;

    private:
        JsonReader& _reader;
    };

    // The kind of a value for error texts: "a text", "a number", "an object", ...
    static std::string KindOf(const nlohmann::json& value);

private:
    std::vector<const JsonConverter*> _converters;
    int _depth = 0;
};

// Reads one value of type V; specialised below for the kinds a record may hold.
template <typename V, typename Enable = void>
struct JsonValue;

// The ordered property list of a record type T.
template <typename T>
class JsonProperties {
public:
    using Reader = std::function<void(const nlohmann::json& value, T& target, JsonReader& reader)>;

    // The description of T, built once from T::DescribeJson.
    static const JsonProperties& Of() {
        static const JsonProperties properties = [] {
            JsonProperties built;
            T::DescribeJson(built);
            return built;
        }();
        return properties;
    }

    // The record's name in error texts.
    JsonProperties& Name(std::string name) {
        _name = std::move(name);
        return *this;
    }
    // `member` may be declared on a base class of T.
    template <typename V, typename Owner>
    JsonProperties& Property(std::string name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "a property is a member of the record or of its base");
        return Custom(std::move(name), [member](const nlohmann::json& value, T& target, JsonReader& reader) {
            target.*member = JsonValue<V>::Read(value, reader);
        });
    }
    // A property read by its own function (a setter, an enumeration, a table); it may throw to fail.
    JsonProperties& Custom(std::string name, Reader reader) {
        _entries.push_back({std::move(name), std::move(reader)});
        return *this;
    }

    const std::string& name() const { return _name; }

    // Fills `target` from the JSON object `object`.
    void Fill(const nlohmann::json& object, T& target, JsonReader& reader) const;

private:
    struct Entry {
        std::string name;
        Reader read;
    };
    // The entry a key selects (exact first, then ignoring case); null for none.
    const Entry* Match(const std::string& key, const nlohmann::json& object) const;

    std::string _name = "record";
    std::vector<Entry> _entries;
};

namespace detail {

bool EqualsIgnoreCase(std::string_view a, std::string_view b);
[[noreturn]] void ThrowWrongKind(const char* expected, const nlohmann::json& value);
[[noreturn]] void ThrowProperty(const std::string& record, const std::string& property, const std::exception& error);
// Parses the whole text (no trailing bytes) after checking its nesting depth.
nlohmann::json ParseText(std::string_view text);

template <typename V>
V ReadInteger(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        if (value.is_number_unsigned()) {
            auto number = value.get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<V>::max())) return static_cast<V>(number);
        } else {
            auto number = value.get<std::int64_t>();
            if (number >= std::numeric_limits<V>::min() && number <= std::numeric_limits<V>::max()) {
                return static_cast<V>(number);
            }
        }
        throw FormatException("Number " + value.dump() + " is out of range.");
    }
    if (value.is_number_float()) {
        double number = value.get<double>();
        // A whole number written with a fraction part ("5.0") converts; any other does not.
        if (number == static_cast<double>(static_cast<std::int64_t>(number)) &&
            number >= static_cast<double>(std::numeric_limits<V>::min()) &&
            number <= static_cast<double>(std::numeric_limits<V>::max())) {
            return static_cast<V>(number);
        }
        throw FormatException("Number " + value.dump() + " is not an integer in range.");
    }
    ThrowWrongKind("an integer", value);
}

}  // namespace detail

template <typename V>
struct JsonValue<V, std::enable_if_t<std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int64_t>>> {
    static V Read(const nlohmann::json& value, JsonReader&) { return detail::ReadInteger<V>(value); }
};

template <>
struct JsonValue<double> {
    static double Read(const nlohmann::json& value, JsonReader&) {
        if (!value.is_number()) detail::ThrowWrongKind("a number", value);
        return value.get<double>();
    }
};

template <>
struct JsonValue<bool> {
    static bool Read(const nlohmann::json& value, JsonReader&) {
        if (!value.is_boolean()) detail::ThrowWrongKind("true or false", value);
        return value.get<bool>();
    }
};

// A text: a string as it is; a number or boolean by its JSON text; null reads as the empty text
// (texts inside arrays and dictionaries, which have no absent state of their own).
template <>
struct JsonValue<std::string> {
    static std::string Read(const nlohmann::json& value, JsonReader&) {
        if (value.is_string()) return value.get<std::string>();
        if (value.is_null()) return {};
        if (value.is_number() || value.is_boolean()) return value.dump();
        detail::ThrowWrongKind("a text", value);
    }
};

template <>
struct JsonValue<std::optional<std::string>> {
    static std::optional<std::string> Read(const nlohmann::json& value, JsonReader& reader) {
        if (value.is_null()) return std::nullopt;
        return JsonValue<std::string>::Read(value, reader);
    }
};

template <typename E>
struct JsonValue<std::optional<std::vector<E>>> {
    static std::optional<std::vector<E>> Read(const nlohmann::json& value, JsonReader& reader) {
        if (value.is_null()) return std::nullopt;
        if (!value.is_array()) detail::ThrowWrongKind("an array", value);
        JsonReader::Level level(reader);
        std::vector<E> items;
        items.reserve(value.size());
        for (const auto& element : value) items.push_back(JsonValue<E>::Read(element, reader));
        return items;
    }
};

template <typename E>
struct JsonValue<std::optional<std::map<std::string, E>>> {
    static std::optional<std::map<std::string, E>> Read(const nlohmann::json& value, JsonReader& reader) {
        if (value.is_null()) return std::nullopt;
        if (!value.is_object()) detail::ThrowWrongKind("an object", value);
        JsonReader::Level level(reader);
        std::map<std::string, E> items;
        for (auto it = value.begin(); it != value.end(); ++it) items[it.key()] = JsonValue<E>::Read(it.value(), reader);
        return items;
    }
};

// A nested record: an object fills a new one; an abstract one comes from the read's converter.
template <typename R>
struct JsonValue<std::shared_ptr<R>> {
    static std::shared_ptr<R> Read(const nlohmann::json& value, JsonReader& reader) {
        if (value.is_null()) return nullptr;
        if (!value.is_object()) detail::ThrowWrongKind("an object", value);
        JsonReader::Level level(reader);
        if (const auto* converter = reader.ConverterFor<R>()) return converter->ReadJson(value, reader);
        if constexpr (std::is_abstract_v<R>) {
            throw FormatException("Could not create an instance of the abstract type " +
                                  JsonProperties<R>::Of().name() + ": no converter for it in this read.");
        } else {
            auto record = std::make_shared<R>();
            JsonProperties<R>::Of().Fill(value, *record, reader);
            return record;
        }
    }
};

template <typename T>
void JsonProperties<T>::Fill(const nlohmann::json& object, T& target, JsonReader& reader) const {
    if (!object.is_object()) detail::ThrowWrongKind("an object", object);
    for (auto it = object.begin(); it != object.end(); ++it) {
        const Entry* entry = Match(it.key(), object);
        if (!entry) continue;
        try {
            entry->read(it.value(), target, reader);
        } catch (const std::exception& error) {
            detail::ThrowProperty(_name, entry->name, error);
        }
    }
}

template <typename T>
const typename JsonProperties<T>::Entry* JsonProperties<T>::Match(const std::string& key,
                                                                  const nlohmann::json& object) const {
    for (const Entry& entry : _entries) {
        if (entry.name == key) return &entry;
    }
    for (const Entry& entry : _entries) {
        if (detail::EqualsIgnoreCase(entry.name, key)) {
            // The property's exact key, when present too, is the one that fills it.
            return object.contains(entry.name) ? nullptr : &entry;
        }
    }
    return nullptr;
}

template <typename Derived, typename Base>
void JsonSubtype<Derived, Base>::FillJson(const nlohmann::json& object, JsonReader& reader) {
    JsonProperties<Derived>::Of().Fill(object, static_cast<Derived&>(*this), reader);
}

// Whether `value` holds containers nested more than `limit` levels deep (the value itself is level
// 1 when it is a container). Iterative: safe on any tree. Readers that hand a whole outside value
// to recursive code (a serializer, a table conversion) check it first.
bool JsonNestedDeeperThan(const nlohmann::json& value, int limit);

class JsonMapper {
public:
    // The record read from the JSON object in `text`. Text that is not one JSON object (trailing
    // bytes included) fails.
    template <typename T>
    static std::shared_ptr<T> Parse(std::string_view text, std::vector<const JsonConverter*> converters = {}) {
        nlohmann::json root = detail::ParseText(text);
        if (!root.is_object()) detail::ThrowWrongKind("an object", root);
        JsonReader reader(std::move(converters));
        auto record = JsonValue<std::shared_ptr<T>>::Read(root, reader);
        return record;
    }
    // The records of the JSON array in `text`, in order. Anything but an array fails; a null
    // element stays a null record.
    template <typename T>
    static std::vector<std::shared_ptr<T>> ParseItems(std::string_view text,
                                                      std::vector<const JsonConverter*> converters = {}) {
        nlohmann::json root = detail::ParseText(text);
        if (!root.is_array()) detail::ThrowWrongKind("an array", root);
        JsonReader reader(std::move(converters));
        return *JsonValue<std::optional<std::vector<std::shared_ptr<T>>>>::Read(root, reader);
    }
};

// The static readers every readable record has; a record with a creation converter hides
// ReaderConverters with its own.
template <typename T>
class JsonReadable {
public:
    static std::shared_ptr<T> Parse(std::string_view text) { return JsonMapper::Parse<T>(text, T::ReaderConverters()); }
    static std::vector<std::shared_ptr<T>> ParseItems(std::string_view text) {
        return JsonMapper::ParseItems<T>(text, T::ReaderConverters());
    }
    static std::vector<const JsonConverter*> ReaderConverters() { return {}; }
};

}  // namespace engine
