// The YAML the writer makes, and any YAML of the same plain shape, through a parser of its own
// that reads it many times faster than the YAML library: block maps and lists laid out with
// spaces, flow maps and lists within one line, keys that are single words and values that are
// plain words or numbers. It takes a text only when all of it has that shape; any other text
// (comments, quotes, anchors, tags, several documents, a fault) is left to the YAML parser,
// which also words every refusal. What it takes, it reads into the very tree the YAML parser
// builds, places included.

#include <array>

#include "core/scene_text/text_tree_builder.h"

namespace {

using Kind = TextNode::Kind;

// The bytes a text of the common shape is made of: printable ASCII and line feeds, without the
// characters that open comments, single quotes, escapes, anchors, aliases, tags, block
// scalars, directives or explicit keys.
constexpr std::array<bool, 256> CommonBytes() {
    std::array<bool, 256> common{};
    for (int c = 0x20; c < 0x7F; ++c) common[static_cast<std::size_t>(c)] = true;
    for (const char c : std::string_view("#&*!|>%@`'?\\")) {
        common[static_cast<unsigned char>(c)] = false;
    }
    common['\n'] = true;
    return common;
}
constexpr std::array<bool, 256> COMMON_BYTES = CommonBytes();

// The characters of a plain word: letters, digits and "_.+-".
constexpr bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '+' || c == '-';
}

// The YAML parser takes a key of at most 1024 characters: longer ones are left to it.
constexpr std::size_t LONGEST_KEY = 1000;

class CommonYaml {
  public:
    CommonYaml(std::string_view text, TextTreeBuilder& builder) : text_(text), builder_(builder) {}

    // The whole text as one document; false when it is not of the common shape.
    bool Document() {
        for (const char c : text_) {
            if (!COMMON_BYTES[static_cast<unsigned char>(c)]) return false;
        }
        int indent = FirstLine();
        if (indent != 0) return false;
        return BlockNode(0, &indent) && indent < 0 && builder_.done();
    }

  private:
    char Peek(std::size_t ahead = 0) const {
        return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0';
    }
    TextPlace Here() const { return TextPlace{line_, static_cast<int>(at_ - lineStart_) + 1}; }
    bool AtLineEnd() const { return at_ >= text_.size() || text_[at_] == '\n'; }
    bool AtEntry() const { return Peek() == '-' && Peek(1) == ' '; }
    void SkipSpaces() {
        while (Peek() == ' ') ++at_;
    }

    // From the start of a line: the indent of the next line with content, the place left at
    // that content; -1 at the end of the text. Empty lines are passed over; a line of spaces
    // only, or a document marker, is left to the YAML parser (-2).
    int FromLineStart() {
        for (;;) {
            if (at_ >= text_.size()) return -1;
            if (text_[at_] == '\n') {
                NewLine();
                continue;
            }
            const std::size_t start = at_;
            SkipSpaces();
            if (AtLineEnd()) return -2;
            const std::string_view rest = text_.substr(start, 3);
            if (start == at_ && (rest == "---" || rest == "...")) return -2;
            return static_cast<int>(at_ - start);
        }
    }
    int FirstLine() { return FromLineStart(); }
    void NewLine() {
        ++at_;
        ++line_;
        lineStart_ = at_;
    }
    // At the end of a line's content: on to the next line with content, as FromLineStart.
    int NextLine() {
        if (at_ >= text_.size()) return -1;
        NewLine();
        return FromLineStart();
    }
    // The value ends its line; then on to the next line.
    bool EndLine(int* next) {
        if (!AtLineEnd()) return false;
        *next = NextLine();
        return *next != -2;
    }

    // A key of a block map: a word, then ":" before a space or the line's end.
    bool AtBlockKey() const {
        std::size_t end = at_;
        while (end < text_.size() && IsWordChar(text_[end])) ++end;
        if (end == at_ || end - at_ > LONGEST_KEY || text_[at_] == '-' || text_[at_] == '.') {
            return false;
        }
        if (end >= text_.size() || text_[end] != ':') return false;
        return end + 1 >= text_.size() || text_[end + 1] == ' ' || text_[end + 1] == '\n';
    }

    // The node that starts here, at column `indent`; *next is the indent of the line after it.
    bool BlockNode(int indent, int* next) {
        if (AtEntry()) return BlockList(indent, next);
        if (Peek() == '{' || Peek() == '[') return FlowNode() && EndLine(next);
        if (AtBlockKey()) return BlockMap(indent, next);
        return false;  // a scalar on lines of its own may run on over several
    }

    bool BlockMap(int indent, int* next) {
        if (!builder_.Open(Here(), Kind::Map)) return false;
        for (;;) {
            if (!AtBlockKey()) return false;
            if (!Word(true)) return false;
            ++at_;  // the colon
            int after = 0;
            if (Peek() == ' ') {
                SkipSpaces();
                if (!InlineValue() || !EndLine(&after)) return false;
            } else {
                after = NextLine();
                if (after > indent) {
                    if (!BlockNode(after, &after)) return false;
                } else if (after == indent && AtEntry()) {
                    // A list may stand at the indent of its key.
                    if (!BlockList(indent, &after)) return false;
                } else {
                    return false;  // an empty value
                }
            }
            if (after < indent) {
                *next = after;
                return after != -2 && builder_.Close();
            }
            if (after > indent || AtEntry()) return false;
        }
    }

    bool BlockList(int indent, int* next) {
        if (!builder_.Open(Here(), Kind::Sequence)) return false;
        for (;;) {
            ++at_;  // the dash
            SkipSpaces();
            const int column = static_cast<int>(at_ - lineStart_);
            int after = 0;
            if (AtLineEnd() || AtEntry()) return false;
            if (Peek() == '{' || Peek() == '[') {
                if (!FlowNode() || !EndLine(&after)) return false;
            } else if (AtBlockKey()) {
                if (!BlockMap(column, &after)) return false;
            } else {
                if (!Word(false) || !EndLine(&after)) return false;
            }
            if (after == indent && AtEntry()) continue;
            if (after <= indent) {
                *next = after;
                return after != -2 && builder_.Close();
            }
            return false;
        }
    }

    // A value after "key: ": a flow collection or a plain word.
    bool InlineValue() {
        if (Peek() == '{' || Peek() == '[') return FlowNode();
        return Word(false);
    }

    // A plain word here, as a key or a value: word characters, with single spaces between
    // them, starting with none of the characters that open something else; or a text in double
    // quotes within the line (which holds no escape: the text holds no backslash).
    bool Word(bool key) {
        const TextPlace place = Here();
        if (Peek() == '"') {
            const std::size_t end = text_.find_first_of("\"\n", at_ + 1);
            if (end == std::string_view::npos || text_[end] != '"') return false;
            if (key && end - at_ > LONGEST_KEY) return false;
            const std::string_view quoted = text_.substr(at_ + 1, end - at_ - 1);
            at_ = end + 1;
            return builder_.Scalar(place, false, quoted);
        }
        const std::size_t start = at_;
        const char first = Peek();
        if (!IsWordChar(first)) return false;
        if (first == '-' && !IsWordChar(Peek(1))) return false;
        while (IsWordChar(Peek()) || (Peek() == ' ' && IsWordChar(Peek(1)) && !key)) ++at_;
        if (key && at_ - start > LONGEST_KEY) return false;
        return builder_.Scalar(place, true, text_.substr(start, at_ - start));
    }

    // A flow map or list within the line.
    bool FlowNode() {
        const bool map = Peek() == '{';
        const char close = map ? '}' : ']';
        if (!builder_.Open(Here(), map ? Kind::Map : Kind::Sequence)) return false;
        ++at_;
        SkipSpaces();
        while (Peek() != close) {
            if (map) {
                // "key: value", the key a word.
                if (!Word(true) || Peek() != ':' || Peek(1) != ' ') return false;
                at_ += 2;
                SkipSpaces();
            }
            if (Peek() == '{' || Peek() == '[') {
                if (!FlowNode()) return false;
            } else if (!Word(false)) {
                return false;
            }
            SkipSpaces();
            if (Peek() == ',') {
                ++at_;
                SkipSpaces();
            } else if (Peek() != close) {
                return false;  // a ":" here would make an entry a map of its own
            }
        }
        ++at_;
        return builder_.Close();
    }

    std::string_view text_;
    TextTreeBuilder& builder_;
    std::size_t at_ = 0;
    std::size_t lineStart_ = 0;
    int line_ = 1;
};

}  // namespace

bool ParseCommonYamlTree(std::string_view text, TextTree* tree) {
    TextTreeBuilder builder(tree, text.size());
    return CommonYaml(text, builder).Document();
}
