#pragma once

// A YAML document as a small tree of nodes, each with its place in the text. It is built
// from the parser's events, so the reader sees every key of a map (duplicates included) in
// order, knows which scalars were quoted, and never follows an alias.

#include <string>
#include <string_view>
#include <vector>

struct TextNode {
    enum class Kind { Null, Scalar, Sequence, Map };
    Kind kind = Kind::Null;
    bool plain = false;  // a scalar without quotes or tag: the only kind a number can be
    int line = 1;        // 1-based place of the node's first character
    int column = 1;
    std::string value;            // a scalar's text
    std::vector<TextNode> items;  // a sequence's entries; a map's keys and values, alternating
};

struct TextPlace {
    int line = 1;
    int column = 1;
};

// Parses one YAML document. False with the place and a sentence when the text is not valid
// YAML, holds no document or more than one, or uses an alias.
bool ParseTextTree(std::string_view text, TextNode* root, TextPlace* place, std::string* problem);
