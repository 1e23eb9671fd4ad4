/*
 * Hands out one Shader per name and one integer per property name, from tables that last until the
 * program ends and only grow.
 */
#include "engine/render/Shader.h"

#include <unordered_map>
#include <vector>

#include "engine/kernel/MainThread.h"

namespace engine {

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    ENGINE_ASSERT_MAIN_THREAD();
    static std::unordered_map<std::string, std::shared_ptr<Shader>> shaders;
    // For a new name operator[] adds a null entry, which is then filled in place.
    auto& shader = shaders[name];
    if (!shader) shader = std::make_shared<Shader>(name);
    return shader;
}

namespace {

struct PropertyTable {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names{""};  // id 0 is no property
};

PropertyTable& Properties() {
    static PropertyTable table;
    return table;
}

}  // namespace

int Shader::PropertyToID(const std::string& name) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (name.empty()) return 0;
    auto& table = Properties();
    // The candidate id is the next index in names: the first property gets 1, after the
    // placeholder at 0. A known name keeps its id, as emplace then inserts nothing.
    auto [it, added] = table.ids.emplace(name, static_cast<int>(table.names.size()));
    if (added) table.names.push_back(name);
    return it->second;
}

std::string Shader::PropertyName(int id) {
    auto& table = Properties();
    return id > 0 && id < static_cast<int>(table.names.size()) ? table.names[static_cast<std::size_t>(id)] : "";
}

}  // namespace engine
