/*
 * Parses HTML with gumbo into a tree that HtmlDocument owns and HtmlNode reads. Parse bounds the
 * input and runs gumbo; IndexTexts then walks the tree once, gathering its texts in one buffer and
 * a range for each node, so that InnerText is a mere lookup. HtmlNode handles and the views they
 * return point into the document and must not outlive it.
 */
#include "engine/html/HtmlDocument.h"

#include <cctype>
#include <vector>

#include <gumbo.h>

namespace engine::html {
namespace {

// Gumbo keeps a node's data in a union, so the type must be checked before v is read. Null means
// the node type has no child list.
const GumboVector* Children(const GumboNode* node) {
    if (node->type == GUMBO_NODE_DOCUMENT) return &node->v.document.children;
    if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) return &node->v.element.children;
    return nullptr;
}

bool CarriesText(const GumboNode* node) {
    return node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA;
}

// The input cut before its MAX_TAGS-th '<' and at MAX_INPUT_BYTES.
std::string_view Bounded(std::string_view text) {
    if (text.size() > HtmlDocument::MAX_INPUT_BYTES) text = text.substr(0, HtmlDocument::MAX_INPUT_BYTES);
    std::size_t tags = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The tag that reaches the limit is left out: with a limit of 3, "<a><b><c>" becomes
        // "<a><b>".
        if (text[i] == '<' && ++tags == HtmlDocument::MAX_TAGS) return text.substr(0, i);
    }
    return text;
}

}  // namespace

NodeType HtmlNode::type() const {
    switch (_node->type) {
        case GUMBO_NODE_DOCUMENT:
            return NodeType::Document;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE:
            return NodeType::Element;
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
        case GUMBO_NODE_CDATA:
            return NodeType::Text;
        case GUMBO_NODE_COMMENT:
            return NodeType::Comment;
        default:
            return NodeType::Other;
    }
}

std::string HtmlNode::tagName() const {
    if (type() != NodeType::Element) return {};
    const GumboElement& element = _node->v.element;
    if (element.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(element.tag);
    // Gumbo has no name for an unknown tag, so it is cut from the source: "<My-Tag id=1>" gives
    // "My-Tag", then "my-tag".
    GumboStringPiece original = element.original_tag;
    gumbo_tag_from_original_text(&original);
    std::string name(original.data ? original.data : "", original.data ? original.length : 0);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

std::optional<std::string_view> HtmlNode::Attribute(std::string_view name) const {
    if (type() != NodeType::Element) return std::nullopt;
    const GumboVector& attributes = _node->v.element.attributes;
    for (unsigned int i = 0; i < attributes.length; ++i) {
        const auto* attribute = static_cast<const GumboAttribute*>(attributes.data[i]);
        // An attribute without a value gives an empty view, unlike the nullopt of an absent one.
        if (name == attribute->name) return std::string_view(attribute->value);
    }
    return std::nullopt;
}

bool HtmlNode::HasAttributes() const { return type() == NodeType::Element && _node->v.element.attributes.length > 0; }

std::string_view HtmlNode::text() const {
    if (CarriesText(_node) || _node->type == GUMBO_NODE_COMMENT) return _node->v.text.text;
    return {};
}

std::size_t HtmlNode::childCount() const {
    const GumboVector* children = Children(_node);
    return children ? children->length : 0;
}

HtmlNode HtmlNode::child(std::size_t index) const {
    // The caller must keep index below childCount(), which also rules out nodes without a child
    // list.
    return HtmlNode(static_cast<const GumboNode*>(Children(_node)->data[index]));
}

std::unique_ptr<HtmlDocument> HtmlDocument::Parse(std::string_view text) {
    std::unique_ptr<HtmlDocument> document(new HtmlDocument());
    // The document keeps its own copy because gumbo's tree points into the parsed text, which
    // tagName reads later.
    document->_input = std::string(Bounded(text));
    document->_output = gumbo_parse_with_options(&kGumboDefaultOptions, document->_input.data(), document->_input.size());
    document->IndexTexts();
    return document;
}

HtmlDocument::~HtmlDocument() {
    if (_output) gumbo_destroy_output(&kGumboDefaultOptions, _output);
}

HtmlNode HtmlDocument::Root() const { return HtmlNode(_output->document); }

// One depth-first walk with an explicit stack: a node's inner text is the range of the text
// buffer between entering and leaving it.
void HtmlDocument::IndexTexts() {
    struct Frame {
        const GumboNode* node;
        std::size_t next;
        std::size_t begin;
    };
    std::vector<Frame> stack{{_output->document, 0, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        const GumboVector* children = Children(top.node);
        if (top.next == 0 && CarriesText(top.node)) _texts += top.node->v.text.text;
        if (children && top.next < children->length) {
            const auto* child = static_cast<const GumboNode*>(children->data[top.next++]);
            // begin is taken before the child adds its text. The push may move the frames, so top
            // must not be used after it.
            stack.push_back({child, 0, _texts.size()});
            continue;
        }
        // For "<p>a<b>b</b>c</p>" the buffer holds "abc", with p from 0 to 3 and b from 1 to 2.
        // Offsets stay valid while the buffer grows; views might not.
        _ranges[top.node] = {top.begin, _texts.size()};
        stack.pop_back();
    }
}

std::string_view HtmlDocument::InnerText(const HtmlNode& node) const {
    auto found = _ranges.find(node.raw());
    // A node that is not from this document has no range and reads as empty.
    if (found == _ranges.end()) return {};
    return std::string_view(_texts).substr(found->second.first, found->second.second - found->second.first);
}

}  // namespace engine::html
