// Parsing a text into its tree: the JSON parser and the parser of the common YAML shape each
// take the texts they can (they are many times faster), the YAML library's event parser takes
// every other text and words every refusal.

#include "core/scene_text/text_tree.h"

#include <yaml.h>

#include <array>
#include <new>
#include <optional>

#include "core/scene_text/text_tree_builder.h"

namespace {

using Kind = TextNode::Kind;

TextPlace PlaceOf(const yaml_mark_t& mark) {
    return TextPlace{static_cast<int>(mark.line) + 1, static_cast<int>(mark.column) + 1};
}

// The parser's problem in the words the reader has always used for the most common ones.
std::string ProblemText(const yaml_parser_t& parser) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> WORDS = {{
        {"did not find expected ',' or ']'", "end of sequence flow not found"},
        {"did not find expected ',' or '}'", "end of map flow not found"},
        {"did not find expected key", "end of map not found"},
        {"did not find expected '-' indicator", "end of sequence not found"},
        {"mapping values are not allowed in this context", "illegal map value"},
        {"found character that cannot start any token", "unknown token"},
    }};
    const std::string_view said = parser.problem != nullptr ? parser.problem : "";
    for (const auto& [theirs, ours] : WORDS) {
        if (said == theirs) return "not valid YAML: " + std::string(ours);
    }
    return "not valid YAML: " + std::string(said.empty() ? "unreadable text" : said);
}

class YamlParser {
  public:
    explicit YamlParser(std::string_view text) : text_(text) {
        if (!yaml_parser_initialize(&parser_)) throw std::bad_alloc();
        yaml_parser_set_input_string(&parser_, reinterpret_cast<const unsigned char*>(text.data()),
                                     text.size());
    }
    ~YamlParser() { yaml_parser_delete(&parser_); }
    YamlParser(const YamlParser&) = delete;
    YamlParser& operator=(const YamlParser&) = delete;

    // The next event into *event (which the caller deletes); false on a fault of the text,
    // with its place and problem.
    bool Next(yaml_event_t* event, TextPlace* place, std::string* problem) {
        if (yaml_parser_parse(&parser_, event)) return true;
        if (parser_.error == YAML_MEMORY_ERROR) throw std::bad_alloc();
        if (parser_.error == YAML_READER_ERROR) {
            *place = PlaceCounter(text_).At(parser_.problem_offset);
        } else {
            *place = PlaceOf(parser_.problem_mark);
        }
        *problem = ProblemText(parser_);
        return false;
    }

  private:
    std::string_view text_;
    yaml_parser_t parser_;
};

// Deletes the event it holds when it goes.
struct Event {
    yaml_event_t event{};
    ~Event() { yaml_event_delete(&event); }
    void Reset() {
        yaml_event_delete(&event);
        event = yaml_event_t{};
    }
};

// Hands one event to the builder; false when it refused the text.
bool Build(TextTreeBuilder& builder, const yaml_event_t& event) {
    const TextPlace place = PlaceOf(event.start_mark);
    switch (event.type) {
        case YAML_SCALAR_EVENT: {
            const auto& scalar = event.data.scalar;
            const bool plain = scalar.style == YAML_PLAIN_SCALAR_STYLE && scalar.tag == nullptr;
            return builder.Scalar(
                place, plain,
                std::string_view(reinterpret_cast<const char*>(scalar.value), scalar.length));
        }
        case YAML_ALIAS_EVENT:
            return builder.Null(place);
        case YAML_SEQUENCE_START_EVENT:
            return builder.Open(place, Kind::Sequence);
        case YAML_MAPPING_START_EVENT:
            return builder.Open(place, Kind::Map);
        case YAML_SEQUENCE_END_EVENT:
        case YAML_MAPPING_END_EVENT:
            return builder.Close();
        default:
            return true;
    }
}

}  // namespace

TextParse ParseYamlTree(std::string_view text, TextTree* tree, TextPlace* place,
                        std::string* problem) {
    YamlParser parser(text);
    TextTreeBuilder builder(tree, text.size());
    std::optional<TextPlace> alias;
    std::optional<TextPlace> secondDocument;
    int documents = 0;
    Event next;
    for (;;) {
        next.Reset();
        if (!parser.Next(&next.event, place, problem)) return TextParse::Refused;
        const yaml_event_t& event = next.event;
        if (event.type == YAML_STREAM_END_EVENT) break;
        if (event.type == YAML_DOCUMENT_START_EVENT) {
            ++documents;
            continue;
        }
        if (documents > 1) {
            // A second document is read on for faults of its own; its first node names it.
            if (!secondDocument && event.type != YAML_DOCUMENT_END_EVENT) {
                secondDocument = PlaceOf(event.start_mark);
            }
            if (event.type == YAML_DOCUMENT_END_EVENT) break;
            continue;
        }
        if (event.type == YAML_ALIAS_EVENT && !alias) alias = PlaceOf(event.start_mark);
        if (!Build(builder, event)) {
            *place = *builder.refusedAt();
            *problem = builder.refusal();
            return TextParse::Refused;
        }
    }
    if (documents == 0 || !builder.done()) {
        *place = TextPlace{};
        *problem = "the file holds no YAML document";
        return TextParse::Refused;
    }
    if (alias) {
        *place = *alias;
        *problem = "aliases (*name) are not read: write the value out";
        return TextParse::Refused;
    }
    if (secondDocument) {
        *place = *secondDocument;
        *problem = "the file holds more than one YAML document";
        return TextParse::Refused;
    }
    return TextParse::Ok;
}

TextParse ParseTextTree(std::string_view text, TextTree* tree, TextPlace* place,
                        std::string* problem) {
    try {
        // Each parser builds into a tree of its own: one that leaves the text to the next
        // leaves nothing behind.
        for (bool (*parse)(std::string_view, TextTree*) : {&ParseCommonYamlTree, &ParseJsonTree}) {
            TextTree built;
            if (parse(text, &built)) {
                *tree = std::move(built);
                return TextParse::Ok;
            }
        }
        TextTree built;
        const TextParse parsed = ParseYamlTree(text, &built, place, problem);
        if (parsed == TextParse::Ok) *tree = std::move(built);
        return parsed;
    } catch (const std::bad_alloc&) {
        return TextParse::NoMemory;
    }
}
