// HTTP header fields in the order they were sent or received. Names compare without letter case;
// a name may occur more than once. A plain value; any thread.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct CaseInsensitiveLess {
    bool operator()(std::string_view a, std::string_view b) const;
};

class HttpHeaders {
public:
    using Field = std::pair<std::string, std::string>;

    void Add(std::string name, std::string value);
    // Replaces every field of that name by one field (at the place of the first one).
    void Set(std::string name, std::string value);
    void Remove(std::string_view name);

    bool Has(std::string_view name) const;
    // The first value of the name.
    std::optional<std::string> Get(std::string_view name) const;
    std::vector<std::string> GetAll(std::string_view name) const;
    // One entry per name, repeated fields joined by ", " in arrival order (the usual folding of
    // repeated headers). The name keeps the spelling of its first occurrence.
    std::map<std::string, std::string, CaseInsensitiveLess> Joined() const;

    const std::vector<Field>& fields() const { return _fields; }
    bool empty() const { return _fields.empty(); }
    std::size_t size() const { return _fields.size(); }
    void Clear() { _fields.clear(); }

private:
    std::vector<Field> _fields;
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace engine
