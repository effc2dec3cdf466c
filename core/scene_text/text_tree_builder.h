#pragma once

// What the text parsers share: the builder that turns their nodes into a TextTree, and the
// counting of places in the text the way the YAML parser counts them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/scene_text/text_tree.h"

// Collects the nodes of one document into a tree. Each open collection gathers its entries on
// a level of its own; when it ends, they move side by side into the tree's node array, so no
// node is referred to while its parent still grows and the levels' memory is used again.
class TextTreeBuilder {
  public:
    // The tree is built into *tree, which should be empty; textSize, the size of the text, is
    // a hint for the memory to set aside.
    TextTreeBuilder(TextTree* tree, std::size_t textSize);

    bool done() const { return done_; }
    const std::optional<TextPlace>& refusedAt() const { return refusedAt_; }
    const std::string& refusal() const { return refusal_; }

    // Each adds a node at the place; false once the text is refused (nested deeper than
    // YAML_MAX_DEPTH, or a value or list too long to count).
    bool Scalar(TextPlace place, bool plain, std::string_view value);
    bool Null(TextPlace place);
    bool Open(TextPlace place, TextNode::Kind kind);
    bool Close();

  private:
    bool Enter(TextPlace place);
    bool Fits(std::size_t size, TextPlace place);
    bool Refuse(TextPlace place, std::string problem);
    void Add(const TextNode& node);

    TextTree* tree_;
    std::vector<TextNode> open_;
    std::vector<std::vector<TextNode>> levels_;
    bool done_ = false;
    std::optional<TextPlace> refusedAt_;
    std::string refusal_;
};

// The place of a byte of the text, counted as the YAML parser counts: lines end at "\n",
// "\r\n" or a lone "\r", and a column is a character (a UTF-8 sequence counts once). Places
// asked for in the order of the text cost one pass over it.
class PlaceCounter {
  public:
    explicit PlaceCounter(std::string_view text) : text_(text) {}
    TextPlace At(std::size_t offset);

  private:
    std::string_view text_;
    std::size_t at_ = 0;
    TextPlace place_;
};

// The parsers ParseTextTree tries in turn; the first two take only texts of their own shape
// and say false for any other (then the next one judges it), the last one takes every text.
// Each builds into an empty tree; tests hold them to building the same tree.
bool ParseJsonTree(std::string_view text, TextTree* tree);
bool ParseCommonYamlTree(std::string_view text, TextTree* tree);
TextParse ParseYamlTree(std::string_view text, TextTree* tree, TextPlace* place,
                        std::string* problem);

// Which fast parsers take the text, and where the first tree one of them builds differs from
// the YAML parser's (or that one takes a text the YAML parser refuses); empty when none does.
// For the tests and the fuzzing.
struct FastParses {
    bool json = false;
    bool common = false;
    std::string difference;
};
FastParses CompareFastParsers(std::string_view text);
