// JSON texts through the JSON parser, which reads them many times faster than the YAML parser.
// It takes a text only when it can take it whole and read it as the YAML parser would; any
// other text (YAML, JSON it refuses or reads otherwise, a fault) is left to the YAML parser,
// which also words every refusal.

#include <simdjson.h>

#include <algorithm>
#include <new>

#include "core/scene_text/text_tree_builder.h"

namespace {

namespace json = simdjson::ondemand;
using Kind = TextNode::Kind;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(std::string_view token) {
    std::size_t at = 0;
    auto digits = [&] {
        const std::size_t start = at;
        while (at < token.size() && IsDigit(token[at])) ++at;
        return at > start;
    };
    if (at < token.size() && token[at] == '-') ++at;
    if (at < token.size() && token[at] == '0') {
        ++at;
    } else if (!digits()) {
        return false;
    }
    if (at < token.size() && token[at] == '.') {
        ++at;
        if (!digits()) return false;
    }
    if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
        ++at;
        if (at < token.size() && (token[at] == '+' || token[at] == '-')) ++at;
        if (!digits()) return false;
    }
    return at == token.size();
}

class JsonReader {
  public:
    JsonReader(std::string_view text, const char* base, TextTreeBuilder& builder)
        : base_(base), places_(text), builder_(builder) {}

    // False when the text is left to the YAML parser; so is an exception of the JSON parser.
    bool Value(json::value value) {
        // The raw token of a value starts at its first character.
        const TextPlace place = PlaceOf(value.raw_json_token().data());
        switch (value.type()) {
            case json::json_type::object: {
                if (!builder_.Open(place, Kind::Map)) return false;
                for (json::field field : value.get_object()) {
                    // The raw key starts after its opening quote.
                    const char* quote = field.key().raw() - 1;
                    if (!Simple(StringFrom(quote)) || !KeyOnItsLine(quote)) return false;
                    if (!builder_.Scalar(PlaceOf(quote), false, field.unescaped_key())) {
                        return false;
                    }
                    if (!Value(field.value())) return false;
                }
                return builder_.Close();
            }
            case json::json_type::array: {
                if (!builder_.Open(place, Kind::Sequence)) return false;
                for (json::value item : value.get_array()) {
                    if (!Value(item)) return false;
                }
                return builder_.Close();
            }
            case json::json_type::string:
                if (!Simple(Trimmed(value.raw_json_token()))) return false;
                return builder_.Scalar(place, false, value.get_string());
            // The JSON parser looks at a scalar's first character only: the whole token is
            // checked here.
            case json::json_type::number: {
                const std::string_view token = Trimmed(value.raw_json_token());
                return IsJsonNumber(token) && builder_.Scalar(place, true, token);
            }
            case json::json_type::boolean: {
                const std::string_view token = Trimmed(value.raw_json_token());
                return (token == "true" || token == "false") && builder_.Scalar(place, true, token);
            }
            case json::json_type::null:
                // A plain null, as the YAML parser reads it.
                return Trimmed(value.raw_json_token()) == "null" &&
                       builder_.Scalar(place, true, "null");
        }
        return false;
    }

  private:
    TextPlace PlaceOf(const char* at) { return places_.At(static_cast<std::size_t>(at - base_)); }

    // The raw text of a string from its opening quote to its closing one.
    static std::string_view StringFrom(const char* quote) {
        const char* end = quote + 1;
        while (*end != '"') end += *end == '\\' ? 2 : 1;
        return std::string_view(quote, static_cast<std::size_t>(end + 1 - quote));
    }

    // The YAML parser takes a key only when it ends on its line, with its colon, at most 1024
    // characters after its start.
    static bool KeyOnItsLine(const char* quote) {
        const char* end = quote + StringFrom(quote).size();
        while (*end == ' ' || *end == '\t') ++end;
        return *end == ':' && end - quote <= 1000;
    }

    static std::string_view Trimmed(std::string_view token) {
        while (!token.empty() && (token.back() == ' ' || token.back() == '\t' ||
                                  token.back() == '\n' || token.back() == '\r')) {
            token.remove_suffix(1);
        }
        return token;
    }

    // A quoted string both parsers read alike: printable ASCII only (the YAML parser folds
    // line ends in quoted text and checks UTF-8 its own way) and no \u escape (the parsers
    // differ over surrogates).
    static bool Simple(std::string_view raw) {
        return raw.find("\\u") == std::string_view::npos &&
               std::all_of(raw.begin(), raw.end(), [](char c) {
                   const auto byte = static_cast<unsigned char>(c);
                   return byte >= 0x20 && byte < 0x7F;
               });
    }

    const char* base_;
    PlaceCounter places_;
    TextTreeBuilder& builder_;
};

// A map or a list first, after white space, and no tab (which JSON allows as space between
// tokens and YAML does not everywhere).
bool LooksLikeJson(std::string_view text) {
    if (text.find('\t') != std::string_view::npos) return false;
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    return first != std::string_view::npos && (text[first] == '{' || text[first] == '[');
}

}  // namespace

bool ParseJsonTree(std::string_view text, TextTree* tree) {
    if (!LooksLikeJson(text)) return false;
    try {
        const simdjson::padded_string padded(text);
        json::parser parser;
        json::document document = parser.iterate(padded);
        TextTreeBuilder builder(tree, text.size());
        JsonReader reader(text, padded.data(), builder);
        if (!reader.Value(document.get_value()) || !builder.done()) return false;
        // Anything after the root value (the parser still has a place in the text) is for the
        // YAML parser to judge.
        return document.current_location().error() != simdjson::SUCCESS;
    } catch (const simdjson::simdjson_error& error) {
        if (error.error() == simdjson::MEMALLOC) throw std::bad_alloc();
        return false;
    }
}
