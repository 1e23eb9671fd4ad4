// A shader, known by name only: nothing is compiled on this machine. Also the table of property ids.
// Main thread only.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Shader {
public:
    // The shader with this name, made on first request (every name is found: there are no shader
    // files to check against). The same name gives the same shader.
    static std::shared_ptr<Shader> Find(const std::string& name);

    // A stable id per property name, the same for every material; never 0 for a non-empty name.
    static int PropertyToID(const std::string& name);
    // The name of an id from PropertyToID, or "" for an unknown id.
    static std::string PropertyName(int id);

    const std::string& name() const { return _name; }
    // The queue materials of this shader draw in unless they set their own (2000, opaque geometry).
    int renderQueue() const { return _renderQueue; }
    void SetRenderQueue(int queue) { _renderQueue = queue; }

    explicit Shader(std::string name) : _name(std::move(name)) {}

private:
    std::string _name;
    int _renderQueue = 2000;
};

}  // namespace engine
