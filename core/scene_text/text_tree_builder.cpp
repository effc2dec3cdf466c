#include "core/scene_text/text_tree_builder.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/scene_text/scene_text.h"

namespace {

using Kind = TextNode::Kind;

// A plain scalar that YAML reads as null.
bool IsNullWord(std::string_view value) {
    return value.empty() || value == "~" || value == "null" || value == "Null" || value == "NULL";
}

TextNode NodeAt(TextPlace place, Kind kind) {
    TextNode node;
    node.kind = kind;
    node.line = place.line;
    node.column = place.column;
    return node;
}

}  // namespace

TextTreeBuilder::TextTreeBuilder(TextTree* tree, std::size_t textSize) : tree_(tree) {
    // Texts of the common shape hold up to a node per 8 bytes and about half their bytes in
    // values: room for that is set aside at once, so the tables are not copied as they grow.
    // Room a text does not fill is never touched, so it costs address space only.
    tree_->nodes_.reserve(textSize / 8);
    tree_->values_.reserve(textSize / 2);
}

bool TextTreeBuilder::Scalar(TextPlace place, bool plain, std::string_view value) {
    if (!Enter(place)) return false;
    TextNode node = NodeAt(place, Kind::Scalar);
    node.plain = plain;
    if (plain && IsNullWord(value)) {
        node.kind = Kind::Null;
    } else {
        if (!Fits(value.size(), place)) return false;
        node.first = tree_->values_.size();
        node.count = static_cast<std::uint32_t>(value.size());
        tree_->values_.append(value);
    }
    Add(node);
    return true;
}

bool TextTreeBuilder::Null(TextPlace place) {
    if (!Enter(place)) return false;
    Add(NodeAt(place, Kind::Null));
    return true;
}

bool TextTreeBuilder::Open(TextPlace place, Kind kind) {
    if (!Enter(place)) return false;
    open_.push_back(NodeAt(place, kind));
    if (levels_.size() < open_.size()) levels_.emplace_back();
    return true;
}

bool TextTreeBuilder::Close() {
    TextNode node = open_.back();
    std::vector<TextNode>& entries = levels_[open_.size() - 1];
    if (!Fits(entries.size(), TextPlace{node.line, node.column})) return false;
    node.first = tree_->nodes_.size();
    node.count = static_cast<std::uint32_t>(entries.size());
    tree_->nodes_.insert(tree_->nodes_.end(), entries.begin(), entries.end());
    entries.clear();
    open_.pop_back();
    Add(node);
    return true;
}

// Nodes nest at most YAML_MAX_DEPTH deep, the root at depth 1.
bool TextTreeBuilder::Enter(TextPlace place) {
    if (open_.size() < static_cast<std::size_t>(YAML_MAX_DEPTH)) return true;
    return Refuse(place, "the text nests deeper than " + std::to_string(YAML_MAX_DEPTH) +
                             " levels, more than the YAML reader takes (objects nest at most " +
                             std::to_string(MAX_TEXT_NESTING) + " levels)");
}

// Counts are kept in 32 bits: a value or a collection beyond that is refused.
bool TextTreeBuilder::Fits(std::size_t size, TextPlace place) {
    if (size <= std::numeric_limits<std::uint32_t>::max()) return true;
    return Refuse(place, "not valid YAML: a value or a list longer than " +
                             std::to_string(std::numeric_limits<std::uint32_t>::max()));
}

bool TextTreeBuilder::Refuse(TextPlace place, std::string problem) {
    refusedAt_ = place;
    refusal_ = std::move(problem);
    return false;
}

void TextTreeBuilder::Add(const TextNode& node) {
    if (open_.empty()) {
        tree_->root_ = node;
        done_ = true;
    } else {
        levels_[open_.size() - 1].push_back(node);
    }
}

TextPlace PlaceCounter::At(std::size_t offset) {
    offset = std::min(offset, text_.size());
    if (offset < at_) {
        at_ = 0;
        place_ = TextPlace{};
    }
    const std::string_view part = text_.substr(at_, offset - at_);
    // Without a carriage return, lines end at line feeds only: counted a whole stretch at once.
    if (part.find('\r') == std::string_view::npos &&
        (offset >= text_.size() || text_[offset] != '\r')) {
        const std::size_t lastBreak = part.rfind('\n');
        const std::string_view onLine =
            lastBreak == std::string_view::npos ? part : part.substr(lastBreak + 1);
        if (lastBreak != std::string_view::npos) {
            place_.line += static_cast<int>(std::count(part.begin(), part.end(), '\n'));
            place_.column = 1;
        }
        place_.column += static_cast<int>(std::count_if(onLine.begin(), onLine.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
        at_ = offset;
        return place_;
    }
    for (; at_ < offset; ++at_) {
        const auto c = static_cast<unsigned char>(text_[at_]);
        if (c == '\n' || (c == '\r' && (at_ + 1 >= text_.size() || text_[at_ + 1] != '\n'))) {
            ++place_.line;
            place_.column = 1;
        } else if (c != '\r' && (c & 0xC0) != 0x80) {
            ++place_.column;
        }
    }
    return place_;
}
