#pragma once

// A YAML document as a compact tree of nodes, each with its place in the text. It is built
// from the parser's events, so the reader sees every key of a map (duplicates included) in
// order, knows which scalars were quoted, and never follows an alias.
//
// The tree is kept small, so that a large text costs memory in proportion to its records: a
// node is 24 bytes, the entries of a collection lie side by side in one array, and the scalars'
// texts lie side by side in one string.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TextPlace {
    int line = 1;  // 1-based
    int column = 1;
};

struct TextNode {
    enum class Kind : std::uint8_t { Null, Scalar, Sequence, Map };
    Kind kind = Kind::Null;
    bool plain = false;  // a scalar without quotes or tag: the only kind a number can be
    int line = 1;        // 1-based place of the node's first character
    int column = 1;
    // A collection: its entries (a map's keys and values, alternating) in the tree's node
    // array from `first` on. A scalar: its text in the tree's value string from `first` on.
    std::uint32_t count = 0;
    std::size_t first = 0;
};

class TextTree {
  public:
    const TextNode& root() const { return root_; }
    // A sequence's entries; a map's keys and values, alternating; nothing for a scalar.
    std::span<const TextNode> Items(const TextNode& node) const {
        if (node.kind != TextNode::Kind::Sequence && node.kind != TextNode::Kind::Map) return {};
        return {nodes_.data() + node.first, node.count};
    }
    // A scalar's text; empty for anything else.
    std::string_view Value(const TextNode& node) const {
        if (node.kind != TextNode::Kind::Scalar) return {};
        return std::string_view(values_).substr(node.first, node.count);
    }

  private:
    friend class TextTreeBuilder;
    std::vector<TextNode> nodes_;
    std::string values_;
    TextNode root_;
};

enum class TextParse {
    Ok,
    Refused,   // not one YAML document without aliases: see the place and the problem
    NoMemory,  // memory ran out while parsing
};

// Parses one YAML document (JSON included) into *tree. Refused with the place and a sentence
// when the text is not valid YAML, holds no document or more than one, nests deeper than
// YAML_MAX_DEPTH or uses an alias.
TextParse ParseTextTree(std::string_view text, TextTree* tree, TextPlace* place,
                        std::string* problem);
