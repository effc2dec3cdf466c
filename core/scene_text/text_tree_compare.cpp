/*
 * Parses one text with the YAML parser and both fast parsers, each into its own tree, and puts the
 * first disagreement into words. The YAML tree is the measure for the others. Each fast parser
 * that took the text has its tree walked in step with that one, the JSON parser's first.
 */
#include <tuple>

#include "core/scene_text/text_tree_builder.h"

namespace {

std::string PlaceText(const TextNode& node) {
    return std::to_string(node.line) + ":" + std::to_string(node.column);
}

// Where the trees first differ below the nodes at path; empty when they do not.
std::string Difference(const TextTree& a, const TextNode& x, const TextTree& b, const TextNode& y,
                       const std::string& path) {
    if (x.kind != y.kind) return path + ": the kinds differ";
    if (x.line != y.line || x.column != y.column) {
        return path + ": at " + PlaceText(x) + " against " + PlaceText(y);
    }
    // An unequal plain flag lands here too, so the message can show the same text twice: a plain 1
    // and a quoted "1" give '1' against '1'.
    if (x.plain != y.plain || a.Value(x) != b.Value(y)) {
        return path + ": '" + std::string(a.Value(x)) + "' against '" + std::string(b.Value(y)) +
               "'";
    }
    const std::span<const TextNode> xs = a.Items(x);
    const std::span<const TextNode> ys = b.Items(y);
    // The loop indexes ys by the count of xs, so the counts must agree first.
    if (xs.size() != ys.size()) return path + ": the numbers of entries differ";
    for (std::size_t i = 0; i < xs.size(); ++i) {
        std::string found = Difference(a, xs[i], b, ys[i], path + "/" + std::to_string(i));
        if (!found.empty()) return found;
    }
    return {};
}

}  // namespace

FastParses CompareFastParsers(std::string_view text) {
    FastParses result;
    TextTree yaml;
    TextPlace place;
    std::string problem;
    const bool yamlTakes = ParseYamlTree(text, &yaml, &place, &problem) == TextParse::Ok;
    TextTree json;
    result.json = ParseJsonTree(text, &json);
    TextTree common;
    result.common = ParseCommonYamlTree(text, &common);
    for (const auto& [took, tree, name] :
         {std::tuple{result.json, &json, "the JSON parser"},
          std::tuple{result.common, &common, "the common parser"}}) {
        // Leaving a text is no difference, and a difference already found is kept.
        if (!took || !result.difference.empty()) continue;
        // A refused text has no YAML tree to compare with; place and problem tell of that refusal.
        if (!yamlTakes) {
            result.difference = std::string(name) + " takes what the YAML parser refuses: " +
                                PlaceText(TextNode{.line = place.line, .column = place.column}) +
                                ": " + problem;
            continue;
        }
        const std::string found = Difference(*tree, tree->root(), yaml, yaml.root(), "");
        if (!found.empty()) result.difference = std::string(name) + " reads otherwise: " + found;
    }
    return result;
}
