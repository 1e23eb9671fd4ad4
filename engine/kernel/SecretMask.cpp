/*
 * Keeps one process-wide set of secret strings and replaces them in text with MASK. Set changes a
 * slot's value, moves the old one to the retired queue and rebuilds the ordered list. Apply walks
 * only that list, so the list has to be rebuilt after each change to the other two containers. One
 * mutex covers all three.
 */
#include "engine/kernel/SecretMask.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Secrets {
    std::mutex lock;
    std::map<std::string, std::string> current;  // slot -> value
    std::deque<std::string> retired;             // oldest first
    std::vector<std::string> ordered;            // every value, longest first (what Apply walks)

    void Reorder() {
        ordered.clear();
        for (const auto& [slot, value] : current) ordered.push_back(value);
        ordered.insert(ordered.end(), retired.begin(), retired.end());
        // Longest first, so a secret that contains another is masked whole: with "abc" and
        // "abcdef", masking "abc" first would leave "***def" in the text.
        std::sort(ordered.begin(), ordered.end(),
                  [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
        ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
    }
};

Secrets& State() {
    // Created on the first call; the language makes this initialisation safe when threads race.
    static Secrets* secrets = new Secrets();  // never destroyed: threads may log during exit
    return *secrets;
}

}  // namespace

void SecretMask::Set(const std::string& slot, const std::string& value) {
    Secrets& secrets = State();
    std::lock_guard<std::mutex> guard(secrets.lock);
    auto found = secrets.current.find(slot);
    if (found != secrets.current.end()) {
        // Setting the same value again must not retire it, or repeats would push older values out
        // of the queue.
        if (found->second == value) return;
        secrets.retired.push_back(found->second);
        if (secrets.retired.size() > RETIRED_LIMIT) secrets.retired.pop_front();
        secrets.current.erase(found);
    }
    // An empty value is never stored: an empty string matches at every position, so the loop in
    // Apply would never end.
    if (!value.empty()) secrets.current[slot] = value;
    secrets.Reorder();
}

std::string SecretMask::Apply(std::string text) {
    Secrets& secrets = State();
    std::lock_guard<std::mutex> guard(secrets.lock);
    const std::string mask = MASK;
    for (const std::string& secret : secrets.ordered) {
        // The search resumes after the inserted mask, so replaced text is not scanned again for
        // the same secret.
        for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + mask.size())) {
            text.replace(at, secret.size(), mask);
        }
    }
    return text;
}

void SecretMask::ResetForTests() {
    Secrets& secrets = State();
    std::lock_guard<std::mutex> guard(secrets.lock);
    secrets.current.clear();
    secrets.retired.clear();
    secrets.ordered.clear();
}

}  // namespace engine
