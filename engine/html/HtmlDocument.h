// An HTML document parsed by gumbo (the HTML5 tree construction: any input gives a tree, invalid
// UTF-8 reads as replacement characters), with read-only node views and each node's inner text.
//
// Bounded work: text past MAX_INPUT_BYTES, or from its MAX_TAGS-th '<' on, is left out before
// parsing, so no input can make the tree deep enough for gumbo's recursive teardown or its scope
// searches (linear in the depth per tag) to run away. Inner texts are ranges of one buffer made in
// a single walk, so asking every node for its inner text costs no more than the text itself.
//
// Any thread: a document belongs to the thread that uses it; nothing is shared between documents.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

struct GumboInternalNode;
struct GumboInternalOutput;

namespace engine::html {

enum class NodeType { Document, Element, Text, Comment, Other };

class HtmlNode {
public:
    explicit HtmlNode(const GumboInternalNode* node) : _node(node) {}

    NodeType type() const;
    // Lower-case tag name of an element ("img", "br"; the source's name for an unknown tag); empty
    // for other nodes.
    std::string tagName() const;
    // The attribute's value, none when the element lacks it (or the node is no element).
    std::optional<std::string_view> Attribute(std::string_view name) const;
    bool HasAttributes() const;
    // The text of a text, whitespace, CDATA or comment node; empty for others.
    std::string_view text() const;
    // Children of a document or an element, in document order.
    std::size_t childCount() const;
    HtmlNode child(std::size_t index) const;

    const GumboInternalNode* raw() const { return _node; }

private:
    const GumboInternalNode* _node;
};

class HtmlDocument {
public:
    static constexpr std::size_t MAX_INPUT_BYTES = 512 * 1024;
    static constexpr std::size_t MAX_TAGS = 4096;

    static std::unique_ptr<HtmlDocument> Parse(std::string_view text);
    ~HtmlDocument();
    HtmlDocument(const HtmlDocument&) = delete;
    HtmlDocument& operator=(const HtmlDocument&) = delete;

    HtmlNode Root() const;
    // The text of every text, whitespace and CDATA node under `node` (itself included), in
    // document order; comments are left out.
    std::string_view InnerText(const HtmlNode& node) const;

private:
    HtmlDocument() = default;
    void IndexTexts();

    std::string _input;
    GumboInternalOutput* _output = nullptr;
    std::string _texts;
    std::unordered_map<const GumboInternalNode*, std::pair<std::size_t, std::size_t>> _ranges;
};

}  // namespace engine::html
