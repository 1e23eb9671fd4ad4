// Base of the creation converters of the typed JSON mapper: for a value declared as the abstract
// record base T it loads the value's JSON object, asks Create for the concrete object and fills that
// object from the same JSON object by the mapper's ordinary rules. A null from Create fails the read.
// Only reads: writing through a converter throws engine::NotImplementedException.
// Any thread (a converter holds no state of a read).
#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/json/JsonMapper.h"
#include "engine/kernel/Exceptions.h"

namespace corvalin {

template <typename T>
class JsonCreationConverter : public engine::JsonConverterOf<T> {
public:
    void WriteJson(nlohmann::json& /*out*/, const T& /*value*/) const {
        throw engine::NotImplementedException("Writing through a creation converter is not supported.");
    }

    std::shared_ptr<T> ReadJson(const nlohmann::json& object, engine::JsonReader& reader) const override {
        std::shared_ptr<T> created = Create(typeid(T), object);
        if (!created) {
            throw engine::FormatException("The creation converter of " + engine::JsonProperties<T>::Of().name() +
                                          " gave no object.");
        }
        created->FillJson(object, reader);
        return created;
    }

    // Values declared as T itself: the mapper hands each such value to the converter.
    bool CanConvert(const std::type_info& objectType) const { return objectType == typeid(T); }
    bool CanRead() const override { return true; }
    bool CanWrite() const override { return false; }

protected:
    // The concrete object for the JSON object, every property at its start value; throw or return
    // null to fail the read.
    virtual std::shared_ptr<T> Create(const std::type_info& objectType, const nlohmann::json& jsonObject) const = 0;
};

// A creation converter that picks the subtype by the data object's own "type" text, compared exactly.
template <typename T>
class TypeKeyedCreationConverter : public JsonCreationConverter<T> {
public:
    struct Subtype {
        const char* type;
        std::shared_ptr<T> (*create)();
    };

protected:
    virtual const std::vector<Subtype>& Subtypes() const = 0;

    std::shared_ptr<T> Create(const std::type_info&, const nlohmann::json& jsonObject) const override {
        auto found = jsonObject.find("type");
        if (found == jsonObject.end() || !found->is_string()) {
            throw engine::FormatException(engine::JsonProperties<T>::Of().name() + " has no \"type\" text.");
        }
        const std::string& type = found->template get_ref<const std::string&>();
        for (const Subtype& subtype : Subtypes()) {
            if (type == subtype.type) return subtype.create();
        }
        throw engine::FormatException(engine::JsonProperties<T>::Of().name() + " of unknown type \"" +
                                      engine::Clip(type, 64) + "\".");
    }
};

}  // namespace corvalin
