#include "core/di/Container.h"

#include <typeindex>
#include <unordered_map>

#include "core/di/Injectable.h"

namespace corvalin {
namespace {

std::vector<void (*)()>& StorageResets() {
    static std::vector<void (*)()> resets;
    return resets;
}

// Runtime class -> distances of its marked fields from the start of the whole object, in filling order.
std::unordered_map<std::type_index, std::vector<std::ptrdiff_t>>& InjectCache() {
    static std::unordered_map<std::type_index, std::vector<std::ptrdiff_t>> cache;
    return cache;
}

}  // namespace

namespace detail {
void AddStorageReset(void (*reset)()) { StorageResets().push_back(reset); }
}  // namespace detail

std::vector<const Container::KeyEntry*>& Container::RegisteredTypes() {
    static std::vector<const KeyEntry*> types;
    return types;
}

void Container::AppendRegisteredType(const KeyEntry& entry) { RegisteredTypes().push_back(&entry); }

void Container::RemoveRegisteredType(TypeKey key) {
    auto& types = RegisteredTypes();
    std::erase_if(types, [key](const KeyEntry* entry) { return entry->key == key; });
}

const Container::InterfaceEntry* Container::FirstKeyImplementing(TypeKey type) {
    for (const KeyEntry* registered : RegisteredTypes()) {
        for (const InterfaceEntry& implemented : registered->interfaces) {
            if (implemented.type == type) return &implemented;
        }
    }
    return nullptr;
}

void Container::ThrowRegistrationError(const std::string& typeName, const char* problem) {
    throw engine::ArgumentException("it appears that " + typeName + problem);
}

void Container::InjectDependencies(Injectable& target) {
    ENGINE_ASSERT_MAIN_THREAD();
    char* whole = static_cast<char*>(dynamic_cast<void*>(&target));
    auto& cache = InjectCache();
    auto found = cache.find(std::type_index(typeid(target)));
    if (found == cache.end()) {
        // Construction order is base classes first; filling order is the runtime class's own fields
        // first, then each base class's upward, each class keeping its declaration order.
        std::vector<InjectField*> chain;
        for (InjectField* field = target._firstField; field; field = field->_next) chain.push_back(field);
        std::vector<std::ptrdiff_t> ordered;
        ordered.reserve(chain.size());
        std::size_t end = chain.size();
        while (end > 0) {
            std::size_t begin = end - 1;
            while (begin > 0 && chain[begin - 1]->_declaringClass == chain[end - 1]->_declaringClass) --begin;
            for (std::size_t i = begin; i < end; ++i) {
                ordered.push_back(reinterpret_cast<char*>(chain[i]) - whole);
            }
            end = begin;
        }
        found = cache.emplace(std::type_index(typeid(target)), std::move(ordered)).first;
    }
    // Node-based map: the list stays put if a lookup below injects an object of another class.
    const std::vector<std::ptrdiff_t>& fields = found->second;
    for (std::ptrdiff_t offset : fields) reinterpret_cast<InjectField*>(whole + offset)->Fill();
}

void Container::ResetForTests() {
    ENGINE_ASSERT_MAIN_THREAD();
    RegisteredTypes().clear();
    for (auto reset : StorageResets()) reset();
}

}  // namespace corvalin
