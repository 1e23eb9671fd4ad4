// An item's HTML description as the article parser walks it: any bytes. Parsing never fails, the
// tree is no deeper than the tag limit allows, and every node's inner text lies within the
// document's text.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/html/HtmlDocument.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto document = engine::html::HtmlDocument::Parse(fuzzsupport::Text(data, size));
    const std::size_t all = document->InnerText(document->Root()).size();
    std::vector<std::pair<engine::html::HtmlNode, std::size_t>> stack{{document->Root(), 0}};
    while (!stack.empty()) {
        auto [node, depth] = stack.back();
        stack.pop_back();
        fuzzsupport::FuzzCheck(depth <= engine::html::HtmlDocument::MAX_TAGS + 3, "the tree depth is bounded");
        fuzzsupport::FuzzCheck(document->InnerText(node).size() <= all, "inner texts lie within the text");
        (void)node.tagName();
        (void)node.Attribute("src");
        for (std::size_t i = 0; i < node.childCount(); ++i) stack.push_back({node.child(i), depth + 1});
    }
    return 0;
}
