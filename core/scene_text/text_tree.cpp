/*
 * Turns YAML text into a tree of TextNode values, each carrying its kind and its 1-based line and
 * column. ParseTextTree drives the yaml-cpp parser, which reports the document as a run of events
 * to a TreeBuilder, and the builder nests them with a stack of open collections. The root is
 * handed over once the text has proved to hold exactly one document without aliases.
 */
#include "core/scene_text/text_tree.h"

#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <sstream>

#include "core/scene_text/scene_text.h"

namespace {

TextPlace PlaceOf(const YAML::Mark& mark) {
    // The parser counts from 0, and marks nothing (-1) for some failures.
    return TextPlace{mark.line >= 0 ? mark.line + 1 : 1, mark.column >= 0 ? mark.column + 1 : 1};
}

// Collects the events of one document into a tree. Open collections wait on a stack and move
// into their parent when they end, so no node is referred to while its parent still grows.
class TreeBuilder final : public YAML::EventHandler {
  public:
    bool done() const { return done_; }
    bool aliased() const { return aliased_; }
    TextPlace aliasPlace() const { return aliasPlace_; }
    TextNode& root() { return root_; }

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t) override {
        Add(Node(mark, TextNode::Kind::Null));
    }
    // The Null node fills the alias's slot, so keys and values in a map's items still pair up
    // while parsing runs on. The place of the first alias is kept for the message.
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t) override {
        if (!aliased_) aliasPlace_ = PlaceOf(mark);
        aliased_ = true;
        Add(Node(mark, TextNode::Kind::Null));
    }
    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t,
                  const std::string& value) override {
        TextNode node = Node(mark, TextNode::Kind::Scalar);
        // yaml-cpp gives an untagged plain scalar the tag "?" and a quoted one "!", so 12 and "12"
        // share a value but differ here.
        node.plain = tag == "?";
        node.value = value;
        Add(std::move(node));
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                         YAML::EmitterStyle::value) override {
        open_.push_back(Node(mark, TextNode::Kind::Sequence));
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                    YAML::EmitterStyle::value) override {
        open_.push_back(Node(mark, TextNode::Kind::Map));
    }
    void OnMapEnd() override { Close(); }

  private:
    static TextNode Node(const YAML::Mark& mark, TextNode::Kind kind) {
        TextNode node;
        node.kind = kind;
        TextPlace place = PlaceOf(mark);
        node.line = place.line;
        node.column = place.column;
        return node;
    }

    void Add(TextNode&& node) {
        if (open_.empty()) {
            root_ = std::move(node);
            done_ = true;
        } else {
            open_.back().items.push_back(std::move(node));
        }
    }

    // The node must leave the stack before Add runs, so that Add sees its parent on top. For {a:
    // [1]}, the closing sequence joins the map's items after the key a; the closing map then finds
    // the stack empty and becomes the root.
    void Close() {
        TextNode node = std::move(open_.back());
        open_.pop_back();
        Add(std::move(node));
    }

    std::vector<TextNode> open_;
    TextNode root_;
    bool done_ = false;
    bool aliased_ = false;
    TextPlace aliasPlace_;
};

}  // namespace

// Writes root only on success, and place and problem only on failure.
bool ParseTextTree(std::string_view text, TextNode* root, TextPlace* place, std::string* problem) {
    std::istringstream stream{std::string(text)};
    // DeepRecursion derives from YAML::Exception, so its handler has to come first or the general
    // one would take it.
    try {
        YAML::Parser parser(stream);
        TreeBuilder builder;
        if (!parser.HandleNextDocument(builder) || !builder.done()) {
            *place = TextPlace{};
            *problem = "the file holds no YAML document";
            return false;
        }
        if (builder.aliased()) {
            *place = builder.aliasPlace();
            *problem = "aliases (*name) are not read: write the value out";
            return false;
        }
        // Reading on also brings out syntax errors after the first document, which end in the
        // handlers below with root still untouched.
        TreeBuilder second;
        if (parser.HandleNextDocument(second)) {
            *place = TextPlace{second.root().line, second.root().column};
            *problem = "the file holds more than one YAML document";
            return false;
        }
        *root = std::move(builder.root());
        return true;
    } catch (const YAML::DeepRecursion& exception) {
        *place = PlaceOf(exception.mark);
        *problem = "the text nests deeper than " + std::to_string(YAML_MAX_DEPTH) +
                   " levels, more than the YAML reader takes (objects nest at most " +
                   std::to_string(MAX_TEXT_NESTING) + " levels)";
        return false;
    } catch (const YAML::Exception& exception) {
        *place = PlaceOf(exception.mark);
        *problem = "not valid YAML: " + exception.msg;
        return false;
    }
}
