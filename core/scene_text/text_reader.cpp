// Reading the text form. The document is checked and built into records of a private heap
// first; only a text that passed every check is copied into the caller's allocator, so a
// refusal never reaches it.

#include <optional>
#include <span>
#include <string>

#include "core/scene/message_value.h"
#include "core/scene/scene_clone.h"
#include "core/scene/scene_defaults.h"
#include "core/scene_text/nearest_name.h"
#include "core/scene_text/scene_text.h"
#include "core/scene_text/text_form.h"
#include "core/scene_text/text_numbers.h"
#include "core/scene_text/text_schema.h"
#include "core/scene_text/text_tree.h"

namespace {

using Kind = TextNode::Kind;

std::string Quoted(std::string_view word) { return QuotedValue(word); }

// How a node that is not what a field needs is named in the message.
std::string Describe(const TextTree& tree, const TextNode& node) {
    // The phrases complete sentences such as "'aspect' needs a number, not a list", so they carry
    // their own article and no full stop.
    switch (node.kind) {
        case Kind::Null:
            return "nothing";
        case Kind::Scalar:
            // Quoted text is named as such because the quotes may be the whole mistake: "1" in
            // quotes looks like a number but is not taken for one.
            return node.plain ? Quoted(tree.Value(node))
                              : "the quoted text " + Quoted(tree.Value(node));
        case Kind::Sequence:
            return "a list";
        case Kind::Map:
            return "a map";
    }
    return "something else";
}

// Keys are compared exactly, letter case included. The position found serves as the field's
// identity, so the order of a key table matters.
template <std::size_t N>
std::optional<std::size_t> KeyIndex(const std::array<std::string_view, N>& keys,
                                    std::string_view key) {
    for (std::size_t i = 0; i < N; ++i) {
        if (keys[i] == key) return i;
    }
    return std::nullopt;
}
template <class Field, std::size_t N>
std::optional<std::size_t> KeyIndex(const KeyWords<Field, N>& keys, std::string_view key) {
    return KeyIndex(keys.words, key);
}

// The phrases fit both halves of "this is a scene file, not an object file", the sentence ReadText
// makes when the kind differs from the one expected.
const char* KindWords(SceneFileKind kind) {
    switch (kind) {
        case SceneFileKind::Scene:
            return "a scene file";
        case SceneFileKind::Object:
            return "an object file";
        case SceneFileKind::TextureList:
            return "a texture file";
        case SceneFileKind::ColourTable:
            return "a colour-table file";
    }
    return "a file";
}

// There is no place in the text to blame, so line and column are 0. DescribeSceneTextError makes
// its own sentence for this status and leaves the text aside.
SceneTextError NoMemoryError() {
    return SceneTextError{SceneTextStatus::NoMemory, 0, 0, "not enough memory"};
}

// The kind a document claims by its top-level key.
SceneFileKind KindOf(const TextTree& tree) {
    const TextNode& root = tree.root();
    // A root that is no map counts as a scene, so that a reader is chosen which can say what is
    // wrong with it.
    if (root.kind != Kind::Map) return SceneFileKind::Scene;
    const std::span<const TextNode> items = tree.Items(root);
    // A map's items alternate between key and value, hence the step of two. Testing i + 1 against
    // the size also covers an empty map, where size() - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
        const std::string_view key = tree.Value(items[i]);
        if (key == OBJECT_FILE_KEY) return SceneFileKind::Object;
        if (key == TEXTURE_FILE_KEY) return SceneFileKind::TextureList;
        if (key == COLOUR_FILE_KEY) return SceneFileKind::ColourTable;
    }
    // Nothing is refused here. A document with a misspelt top-level key counts as a scene, and the
    // scene reader then reports the key as unknown.
    return SceneFileKind::Scene;
}

// The record that has key among its keys, when only one has it, for a key given at the
// wrong level.
std::string_view OwnerOfKey(std::string_view key) {
    // For example, 'aspect' is found in the scene's table alone and gives "the scene", while
    // 'position' belongs to the camera and to objects among others, so no single owner can be
    // named.
    const std::pair<bool, std::string_view> owners[] = {
        {KeyIndex(SCENE_KEYS, key).has_value(), "the scene"},
        {KeyIndex(CAMERA_KEYS, key).has_value(), "the camera"},
        {KeyIndex(OBJECT_KEYS, key).has_value(), "an object"},
        {KeyIndex(QUADRIC_KEYS, key).has_value(), "the quadric"},
        {KeyIndex(LAYER_KEYS, key).has_value(), "a layer"},
        {KeyIndex(DISTORTION_KEYS, key).has_value(), "the distortion"},
        {KeyIndex(STOP_KEYS, key).has_value(), "a colour stop"},
    };
    std::string_view owner;
    int count = 0;
    for (const auto& [has, name] : owners) {
        if (!has) continue;
        owner = name;
        ++count;
    }
    // An empty result stands for both no owner and several; the caller then suggests a similar key
    // instead.
    return count == 1 ? owner : std::string_view();
}

// Turns a parsed tree into records. The reading methods return true, or put one error into error_
// and return false, and their callers stop at once, so the first problem in reading order is the
// one reported. New records are linked to their parent or list before their fields are read, so
// after a failure everything built so far hangs from the result pointer and can be released from
// there.
class TextReader {
  public:
    TextReader(RecordAllocator& alloc, const TextTree& tree) : alloc_(alloc), tree_(tree) {}

    const SceneTextError& error() const { return error_; }

    // The result is false so that a check can report and leave in one statement, as in return
    // Fail(node, "...").
    bool Fail(const TextNode& at, std::string text) {
        return FailAt(at.line, at.column, std::move(text));
    }
    bool FailAt(int line, int column, std::string text) {
        error_.status = SceneTextStatus::Refused;
        error_.line = line;
        error_.column = column;
        error_.text = std::move(text);
        return false;
    }

    bool Scene(const TextNode& root, SCENE** result) {
        if (!ExpectMap(root, "a scene")) return false;
        SCENE* scene = NewRecord<SCENE>(alloc_);
        if (scene == nullptr) return NoMemory();
        *result = scene;
        // Defaults go in before the keys are read, so a key the text leaves out keeps its default
        // and a given one overwrites it.
        scene->next = nullptr;
        scene->prev = nullptr;
        SetSceneDefaults(scene);
        return Fields(root, "the scene", SCENE_KEYS, [&](SceneField key, const TextNode& value) {
            switch (key) {
                case SceneField::Camera:
                    return Camera(value, scene);
                case SceneField::Aspect:
                    return Number(value, SCENE_KEYS[key], &scene->aspect);
                case SceneField::Objects:
                    // Objects directly in a scene are at level 1; Object adds one for every step
                    // into linked or operands.
                    return ObjectList(value, SCENE_KEYS[key], &scene->objects, 1);
                case SceneField::Lights:
                    return ObjectList(value, SCENE_KEYS[key], &scene->lights, 1);
            }
            // Not reached while every field has a case above. A field added to the key table
            // without a case ends here and fails the read.
            return false;
        });
    }

    bool ObjectFile(const TextNode& root, ED_OBJ** result) {
        const TextNode* object = FileEntry(root, OBJECT_FILE_KEY, "an object file");
        return object != nullptr && Object(*object, result, nullptr, 1);
    }

    bool TextureFile(const TextNode& root, TEX** result) {
        const TextNode* list = FileEntry(root, TEXTURE_FILE_KEY, "a texture file");
        if (list == nullptr || !TexList(*list, TEXTURE_FILE_KEY, result)) return false;
        // An empty list leaves *result null, and null is what a failed read delivers, so it cannot
        // pass as a file that was read. Inside an object an empty layer list is allowed.
        if (*result == nullptr) return Fail(*list, "a texture file holds at least one layer");
        return true;
    }

    bool ColourFile(const TextNode& root, COL** result) {
        const TextNode* list = FileEntry(root, COLOUR_FILE_KEY, "a colour-table file");
        if (list == nullptr || !ColList(*list, COLOUR_FILE_KEY, result)) return false;
        // As with layers, a file of its own needs at least one record to deliver, although a layer
        // may have an empty list of colours.
        if (*result == nullptr) return Fail(*list, "a colour-table file holds at least one stop");
        return true;
    }

  private:
    bool NoMemory() {
        error_ = NoMemoryError();
        return false;
    }

    // The argument what starts the sentence, as in "the camera is a map of keys, not a list".
    bool ExpectMap(const TextNode& node, std::string_view what) {
        if (node.kind == Kind::Map) return true;
        return Fail(node, std::string(what) + " is a map of keys, not " + Describe(node));
    }

    // The value of the one key of an object, texture or colour-table file.
    const TextNode* FileEntry(const TextNode& root, std::string_view key, std::string_view what) {
        if (!ExpectMap(root, what)) return nullptr;
        // One key is still passed as a table, so that unknown and repeated keys are refused by the
        // same code as in a record.
        const std::array<std::string_view, 1> keys = {key};
        const TextNode* entry = nullptr;
        bool ok = FieldsAt(root, what, keys, [&](std::size_t, const TextNode& value) {
            // The pointer outlives the callback because the node belongs to the tree, not to this
            // call.
            entry = &value;
            return true;
        });
        if (!ok) return nullptr;
        // FieldsAt has nothing to refuse in an empty map, so a missing entry needs its own
        // message.
        if (entry == nullptr) Fail(root, std::string(what) + " holds the key " + Quoted(key));
        return entry;
    }

    // Hands every key of the map to field with its index in keys, refusing keys that are not
    // words, unknown keys (naming the nearest known one) and keys given twice.
    template <std::size_t N, class Handle>
    bool FieldsAt(const TextNode& map, std::string_view what,
                  const std::array<std::string_view, N>& keys, Handle field) {
        std::array<bool, N> seen{};
        const std::span<const TextNode> items = Items(map);
        // Keys arrive in the order of the text, not of the table, so a handler must not rely on
        // another key having been handled before. Object looks up the type in advance for this
        // reason, and the function and distortion handlers preserve each other's bits.
        for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
            const TextNode& key = items[i];
            if (key.kind != Kind::Scalar) {
                return Fail(key, "a key is a word, not " + Describe(key));
            }
            std::optional<std::size_t> index = KeyIndex(keys, Text(key));
            if (!index) return UnknownKey(key, what, keys);
            // The error points at the second occurrence, since the first was accepted when it was
            // met.
            if (seen[*index]) return Fail(key, "the key " + Quoted(Text(key)) + " is given twice");
            seen[*index] = true;
            // The handler has already filled in the error, which is more precise than anything
            // known here.
            if (!field(*index, items[i + 1])) return false;
        }
        return true;
    }

    // The same for the named fields of a record: field is given the field of each key.
    template <class Field, std::size_t N, class Handle>
    bool Fields(const TextNode& map, std::string_view what, const KeyWords<Field, N>& keys,
                Handle field) {
        // The cast holds only while the words stand in the order of the enumerators, counted from
        // 0. Inserting a key in one place and not the other would send values to the wrong field.
        return FieldsAt(map, what, keys.words, [&](std::size_t index, const TextNode& value) {
            return field(static_cast<Field>(index), value);
        });
    }

    // Tries three explanations, the most certain first: a key that is deliberately not stored, a
    // key of exactly one other record, and last the nearest spelling. For example, 'reflection'
    // given directly in an object is reported as a key of a layer, not as a misspelling.
    template <std::size_t N>
    bool UnknownKey(const TextNode& key, std::string_view what,
                    const std::array<std::string_view, N>& keys) {
        if (KeyIndex(UNSTORED_KEYS, Text(key))) {
            return Fail(key, Quoted(Text(key)) +
                                 " is not part of the text form: the memory handle, the editor "
                                 "mark and the tracer's scratch values are never stored in it");
        }
        std::string text = "unknown key " + Quoted(Text(key)) + " in " + std::string(what);
        // A key of another record is most likely at the wrong level rather than misspelt.
        const std::string_view owner = OwnerOfKey(Text(key));
        if (!owner.empty()) return Fail(key, text + "; it is a key of " + std::string(owner));
        return Fail(key, text + "; did you mean " + Quoted(NearestName(Text(key), keys)) + "?");
    }

    bool Number(const TextNode& value, std::string_view key, double* number) {
        // Starting from NotANumber lets lists, maps, missing values and quoted text share one
        // message with words that do not parse.
        NumberParse parse = NumberParse::NotANumber;
        if (value.kind == Kind::Scalar && value.plain) parse = ParseDouble(Text(value), number);
        // Kept apart from the other failure because the text is a number: 1e400 under 'aspect'
        // gets told about the range, not that a number is needed.
        if (parse == NumberParse::OutOfRange) {
            return Fail(value, Quoted(key) + ": " + CutMessageValue(Text(value)) +
                                   " is out of the range of a double");
        }
        if (parse != NumberParse::Ok) {
            return Fail(value, Quoted(key) + " needs a number, not " + Describe(value));
        }
        return true;
    }

    bool Vector(const TextNode& value, std::string_view key, VECTOR* vector) {
        if (value.kind != Kind::Sequence) {
            return Fail(value,
                        Quoted(key) + " needs a list of three numbers, not " + Describe(value));
        }
        const std::span<const TextNode> items = Items(value);
        // Neither a shorter list is filled up nor a longer one cut.
        if (items.size() != 3) {
            return Fail(value,
                        Quoted(key) + " needs three numbers, not " + std::to_string(items.size()));
        }
        // The chain stops at the first bad component, and the error then has that item's line and
        // column. Components read before it stay written, which does no harm because a failed read
        // discards its records.
        return Number(items[0], key, &vector->x) && Number(items[1], key, &vector->y) &&
               Number(items[2], key, &vector->z);
    }

    template <std::size_t N>
    bool Name(const TextNode& value, std::string_view key, std::string_view what,
              const std::array<std::string_view, N>& names, std::size_t* index) {
        // Quoted names are accepted, unlike quoted numbers: plain is not asked about here.
        if (value.kind != Kind::Scalar) {
            return Fail(value, Quoted(key) + " needs a name, not " + Describe(value));
        }
        std::optional<std::size_t> found = NameIndex(names, Text(value));
        if (!found) {
            return Fail(value, "unknown " + std::string(what) + " " + Quoted(Text(value)) +
                                   "; did you mean " + Quoted(NearestName(Text(value), names)) +
                                   "?");
        }
        *index = *found;
        return true;
    }

    // A type or function word: a name from names for the codes first to first + N - 1, or the
    // word as a number for any other code. Bits 12 and 13 belong to the flags key.
    template <std::size_t N>
    bool CodeWord(const TextNode& value, std::string_view key, std::string_view what,
                  const std::array<std::string_view, N>& names, std::uint16_t first,
                  std::string_view flagsKey, std::uint16_t* code) {
        // The number is tried first and the name second. Quoted text goes straight to the names,
        // so "1" in quotes is looked up as a name.
        if (value.kind == Kind::Scalar && value.plain) {
            NumberParse parse = ParseWord(Text(value), code);
            if (parse == NumberParse::OutOfRange) {
                return Fail(value, Quoted(key) + ": " + CutMessageValue(Text(value)) +
                                       " is outside 0 to 65535");
            }
            if (parse == NumberParse::Ok) {
                // The mask is bits 12 and 13, 0x3000. A code such as 0x1001 is refused because bit
                // 12 has a key of its own, and accepting it here would give the text two places
                // for one setting.
                if ((*code & FLAG_MASK) == 0) return true;
                return Fail(value, Quoted(key) + ": " + CutMessageValue(Text(value)) +
                                       " holds bit 12 or 13, which is written under " +
                                       Quoted(flagsKey));
            }
        }
        std::size_t index = 0;
        // Names cover consecutive codes, so the third name, at index 2, gives first + 2.
        if (!Name(value, key, what, names, &index)) return false;
        *code = static_cast<std::uint16_t>(first + index);
        return true;
    }

    // Bits 12 and 13 by name: one name or a list of names; offWord, when not empty, stands
    // for neither.
    bool FlagWord(const TextNode& value, std::string_view key, std::string_view what,
                  const std::array<std::string_view, 2>& names, std::string_view offWord,
                  std::uint16_t* bits) {
        *bits = 0;
        // The bits were cleared above, so an empty list means neither flag. The names of a list
        // are combined with OR, which makes their order irrelevant and a repeated name harmless.
        std::size_t index = 0;
        if (value.kind == Kind::Sequence) {
            for (const TextNode& item : Items(value)) {
                if (!Name(item, key, what, names, &index)) return false;
                *bits = static_cast<std::uint16_t>(*bits | FLAG_BITS[index]);
            }
            return true;
        }
        // The off word is not among the names, so it has to be tried before Name refuses it. It
        // counts only as a single value, not as an item of a list. Links have no such word: an
        // empty list or leaving out the key stands for neither.
        if (!offWord.empty() && value.kind == Kind::Scalar &&
            NameIndex(std::array<std::string_view, 1>{offWord}, Text(value))) {
            return true;
        }
        if (!Name(value, key, what, names, &index)) return false;
        *bits = FLAG_BITS[index];
        return true;
    }

    bool Camera(const TextNode& value, SCENE* scene) {
        if (!ExpectMap(value, "the camera")) return false;
        // The camera has two keys and both are vectors, so anything that is not the position goes
        // to the rotation. A third key would need a real case distinction here.
        return Fields(value, "the camera", CAMERA_KEYS, [&](CameraField key, const TextNode& v) {
            return Vector(v, CAMERA_KEYS[key],
                          key == CameraField::Position ? &scene->cam_pos : &scene->cam_rot);
        });
    }

    // An empty list passes. A key with nothing behind it is refused as "needs a list, not
    // nothing".
    bool List(const TextNode& value, std::string_view key) {
        if (value.kind != Kind::Sequence) {
            return Fail(value, Quoted(key) + " needs a list, not " + Describe(value));
        }
        return true;
    }

    // The list keeps the text's order: every object goes behind the one before it.
    bool ObjectList(const TextNode& value, std::string_view key, ED_OBJ** head, int level) {
        if (!List(value, key)) return false;
        ED_OBJ* last = nullptr;
        for (const TextNode& item : Items(value)) {
            if (!Object(item, head, last, level)) return false;
            // Object reports success, not the new record, so the record is found through its
            // neighbour: the first one is *head, a later one follows last. For A, B, C, last goes
            // from null to A, B and C.
            last = last == nullptr ? *head : last->next;
        }
        return true;
    }

    // Recursion is bounded by level.
    bool Object(const TextNode& node, ED_OBJ** head, ED_OBJ* after, int level) {
        // Checked before anything is created. With the limit at 246, an object at level 246 is
        // read and one at level 247 is refused at its own place in the text.
        if (level > MAX_TEXT_NESTING) {
            return Fail(node, "objects are nested deeper than " + std::to_string(MAX_TEXT_NESTING) +
                                  " levels");
        }
        if (!ExpectMap(node, "an object")) return false;
        // The type comes first: the defaults and the quadric block depend on it.
        const TextNode* typeNode = nullptr;
        const std::span<const TextNode> items = Items(node);
        // The search stops at the first 'type'. A second one is not lost: the Fields call below
        // walks the whole map and refuses it as given twice.
        for (std::size_t i = 0; i + 1 < items.size() && typeNode == nullptr; i += 2) {
            if (Text(items[i]) == OBJECT_KEYS[ObjectField::Type]) typeNode = &items[i + 1];
        }
        if (typeNode == nullptr) {
            return Fail(node,
                        "an object needs a 'type': one of sphere, plane, quadric, tube, "
                        "light");
        }
        std::uint16_t type = 0;
        // The word is decoded before the object exists, so a bad type leaves nothing new in the
        // list.
        if (!CodeWord(*typeNode, "type", "type", TYPE_NAMES, TYPE_SPHERE, "link", &type)) {
            return false;
        }
        ED_OBJ* object = CreateInList(alloc_, head, after);
        if (object == nullptr) return NoMemory();
        SetObjectDefaults(object, type);
        // The block is attached to the object before its defaults are set, so releasing the object
        // reaches it whatever fails later. It is there before the keys are read because 'quadric'
        // may be absent, in which case the defaults stay.
        if (TypeCode(type) == TYPE_QUADRIC) {
            object->quadric = NewRecord<QUADRIC>(alloc_);
            if (object->quadric == nullptr) return NoMemory();
            object->quadric->next = nullptr;
            object->quadric->prev = nullptr;
            SetQuadricDefaults(object->quadric);
        }
        // Records that the key was given, which the list itself cannot tell: an empty list and no
        // key both leave tex null.
        bool textures = false;
        bool ok = Fields(node, "an object", OBJECT_KEYS, [&](ObjectField key, const TextNode& v) {
            const std::string_view word = OBJECT_KEYS[key];
            std::uint16_t bits = 0;
            switch (key) {
                case ObjectField::Type:
                    // The key must still be accepted here, since Fields hands over every key of
                    // the map and has already checked it for repetition.
                    return true;  // read above
                case ObjectField::Link:
                    if (!FlagWord(v, word, "link", LINK_NAMES, "", &bits)) return false;
                    // CodeWord refuses a type with flag bits, so these come from the link key and
                    // are added without touching the type code.
                    object->type = static_cast<std::uint16_t>(object->type | bits);
                    return true;
                case ObjectField::Position:
                    return Vector(v, word, &object->pos);
                case ObjectField::Rotation:
                    return Vector(v, word, &object->rot);
                case ObjectField::Size:
                    return Vector(v, word, &object->size);
                case ObjectField::Quadric:
                    return Quadric(v, object);
                case ObjectField::Textures:
                    textures = true;
                    return TexList(v, word, &object->tex);
                case ObjectField::Linked:
                    // Linked objects and operands count towards the same depth, so a chain that
                    // alternates between the two reaches the limit just as soon.
                    return ObjectList(v, word, &object->linked, level + 1);
                case ObjectField::Operands:
                    return ObjectList(v, word, &object->operands, level + 1);
            }
            return false;
        });
        if (!ok) return false;
        // With the key left out the object gets the default layer; with an empty list it stays
        // without one, as the text says.
        return textures || DefaultLayer(&object->tex);
    }

    bool Quadric(const TextNode& value, ED_OBJ* object) {
        // Object creates the block for the quadric type alone, so a null pointer means that the
        // type is another one.
        if (object->quadric == nullptr) {
            return Fail(value,
                        "only a quadric has coefficients: remove 'quadric' or make the "
                        "type quadric");
        }
        if (!ExpectMap(value, "'quadric'")) return false;
        QUADRIC* q = object->quadric;
        // The pointers must stand in the order of the enumerators from QuadricField::A on, because
        // the key's distance from A is the index.
        double* coefficients[] = {&q->a, &q->b, &q->c, &q->d, &q->e,
                                  &q->f, &q->g, &q->h, &q->j, &q->k};
        return Fields(value, "the quadric", QUADRIC_KEYS, [&](QuadricField key, const TextNode& v) {
            return Number(v, QUADRIC_KEYS[key], coefficients[StepsFrom(QuadricField::A, key)]);
        });
    }

    // A new object's layer: the default layer with its white stop at 0.5.
    bool DefaultLayer(TEX** head) {
        TEX* tex = CreateInList(alloc_, head, static_cast<TEX*>(nullptr));
        if (tex == nullptr) return NoMemory();
        SetTexDefaults(tex);
        // The layer is already in the list when its stop is made, so if this fails it is released
        // with the object.
        return DefaultStop(&tex->cols);
    }

    bool DefaultStop(COL** head) {
        COL* col = CreateInList(alloc_, head, static_cast<COL*>(nullptr));
        if (col == nullptr) return NoMemory();
        SetColDefaults(col, 0.5);
        return true;
    }

    bool TexList(const TextNode& value, std::string_view key, TEX** head) {
        if (!List(value, key)) return false;
        TEX* last = nullptr;
        for (const TextNode& item : Items(value)) {
            if (!ExpectMap(item, "a layer")) return false;
            TEX* tex = CreateInList(alloc_, head, last);
            if (tex == nullptr) return NoMemory();
            // Defaults are set for every layer, so keys left out of the second layer do not take
            // over values from the first.
            SetTexDefaults(tex);
            last = tex;
            if (!Layer(item, tex)) return false;
        }
        return true;
    }

    bool Layer(const TextNode& node, TEX* tex) {
        bool colours = false;
        // The order has to match the enumerators from Ambient to Refraction, which must stay
        // consecutive: the index is the distance from Ambient, so Ambient is 0, Diffuse 1 and
        // Reflection 5.
        double* const numbers[LAYER_NUMBERS] = {&tex->ambient,   &tex->diffuse, &tex->wideness,
                                                &tex->phong,     &tex->ph_wide, &tex->reflection,
                                                &tex->refraction};
        bool ok = Fields(node, "a layer", LAYER_KEYS, [&](LayerField key, const TextNode& v) {
            const std::string_view word = LAYER_KEYS[key];
            std::uint16_t code = 0;
            switch (key) {
                case LayerField::Function:
                    if (!CodeWord(v, word, "function", FUNCTION_NAMES, FUNC_MONOCHROME,
                                  LAYER_KEYS[LayerField::Distortion], &code)) {
                        return false;
                    }
                    // The function code and the distortion flags share one word and their keys may
                    // come in either order, so the flags already there are kept. With bit 12 set
                    // by an earlier 'distortion', code 3 gives 0x1003; the opposite order gives
                    // the same.
                    tex->func = static_cast<std::uint16_t>((tex->func & FLAG_MASK) | code);
                    return true;
                case LayerField::Position:
                    return Vector(v, word, &tex->pos);
                case LayerField::Rotation:
                    return Vector(v, word, &tex->rot);
                case LayerField::Size:
                    return Vector(v, word, &tex->size);
                case LayerField::Distortion:
                    return Distortion(v, tex);
                case LayerField::Colours:
                    colours = true;
                    return ColList(v, word, &tex->cols);
                case LayerField::Ambient:
                case LayerField::Diffuse:
                case LayerField::Wideness:
                case LayerField::Phong:
                case LayerField::PhongWideness:
                case LayerField::Reflection:
                case LayerField::Refraction:
                    return Number(v, word, numbers[StepsFrom(LayerField::Ambient, key)]);
            }
            return false;
        });
        if (!ok) return false;
        // A layer without the key gets one default stop, while an empty list leaves it with no
        // stops at all.
        return colours || DefaultStop(&tex->cols);
    }

    bool Distortion(const TextNode& value, TEX* tex) {
        if (!ExpectMap(value, "'distortion'")) return false;
        return Fields(
            value, "the distortion", DISTORTION_KEYS, [&](DistortionField key, const TextNode& v) {
                const std::string_view word = DISTORTION_KEYS[key];
                std::uint16_t bits = 0;
                switch (key) {
                    case DistortionField::Kind:
                        if (!FlagWord(v, word, "distortion", DISTORTION_NAMES, DISTORTION_OFF,
                                      &bits)) {
                            return false;
                        }
                        // The counterpart of the function key: the code is kept and both flags are
                        // replaced, so the off word, which yields no bits, clears them.
                        tex->func = static_cast<std::uint16_t>((tex->func & ~FLAG_MASK) | bits);
                        return true;
                    case DistortionField::Position:
                        return Vector(v, word, &tex->dist_pos);
                    case DistortionField::Rotation:
                        return Vector(v, word, &tex->dist_rot);
                    case DistortionField::Size:
                        return Vector(v, word, &tex->dist_size);
                    case DistortionField::Factor:
                        return Number(v, word, &tex->dist_factor);
                    case DistortionField::Depth:
                        return Number(v, word, &tex->turb_depth);
                }
                return false;
            });
    }

    bool ColList(const TextNode& value, std::string_view key, COL** head) {
        if (!List(value, key)) return false;
        COL* last = nullptr;
        for (const TextNode& item : Items(value)) {
            if (!ExpectMap(item, "a colour stop")) return false;
            COL* col = CreateInList(alloc_, head, last);
            if (col == nullptr) return NoMemory();
            // A stop without 'at' sits at 0.5. Stops are kept in the order of the text; they are
            // not sorted by position here.
            SetColDefaults(col, 0.5);
            last = col;
            bool ok =
                Fields(item, "a colour stop", STOP_KEYS, [&](StopField key, const TextNode& v) {
                    // Vector fills x, y and z of a VECTOR, while a stop has separate colour
                    // fields, so the values pass through this local. They are copied after all
                    // three have been read, so a bad component leaves the default colour in place.
                    VECTOR colour{};
                    switch (key) {
                        case StopField::At:
                            return Number(v, STOP_KEYS[key], &col->pos);
                        case StopField::Colour:
                            if (!Vector(v, STOP_KEYS[key], &colour)) return false;
                            col->r = colour.x;
                            col->g = colour.y;
                            col->b = colour.z;
                            return true;
                        case StopField::Transparency:
                            return Number(v, STOP_KEYS[key], &col->a);
                    }
                    return false;
                });
            if (!ok) return false;
        }
        return true;
    }

    std::string_view Text(const TextNode& node) const { return tree_.Value(node); }
    std::span<const TextNode> Items(const TextNode& node) const { return tree_.Items(node); }
    // The leading :: is needed: inside the class the plain name finds this member, not the free
    // function that takes the tree.
    std::string Describe(const TextNode& node) const { return ::Describe(tree_, node); }

    // ReadText passes its private staging heap here, not the caller's allocator.
    RecordAllocator& alloc_;
    // Held by reference, so the tree has to outlive the reader.
    const TextTree& tree_;
    SceneTextError error_;
};

// Builds the records of the document into staging: true with the new record in *built; on
// failure *built holds what was built so far, for the caller to release.
bool Build(TextReader& reader, const TextNode& root, SceneFileKind kind, void** built) {
    // Reads with one of the reader's file functions into a record pointer of its own type.
    auto read = [&](auto file, auto* typed) {
        // The pointer starts as null and is handed on whatever the result, so *built is null when
        // the read failed before its first record.
        const bool ok = (reader.*file)(root, &typed);
        *built = typed;
        return ok;
    };
    switch (kind) {
        case SceneFileKind::Scene:
            return read(&TextReader::Scene, static_cast<SCENE*>(nullptr));
        case SceneFileKind::Object:
            return read(&TextReader::ObjectFile, static_cast<ED_OBJ*>(nullptr));
        case SceneFileKind::TextureList:
            return read(&TextReader::TextureFile, static_cast<TEX*>(nullptr));
        case SceneFileKind::ColourTable:
            return read(&TextReader::ColourFile, static_cast<COL*>(nullptr));
    }
    return false;
}

// A copy of the checked records from the caller's allocator; null when it fails.
void* Deliver(RecordAllocator& alloc, const void* built, SceneFileKind kind) {
    // A void pointer carries no type, so the kind given here must be the one the records were
    // built with; a different one would make the cast wrong.
    switch (kind) {
        case SceneFileKind::Scene:
            return CloneScene(alloc, static_cast<const SCENE*>(built));
        case SceneFileKind::Object:
            return CloneObject(alloc, static_cast<const ED_OBJ*>(built));
        case SceneFileKind::TextureList:
            return CloneTextureList(alloc, static_cast<const TEX*>(built));
        case SceneFileKind::ColourTable:
            return CloneColourList(alloc, static_cast<const COL*>(built));
    }
    return nullptr;
}

// Reads a text of the kind expected, or of whatever kind it is when expected is empty.
void* ReadText(RecordAllocator& alloc, std::string_view text, std::optional<SceneFileKind> expected,
               SceneFileKind* found, SceneTextError* error) {
    SceneTextError result;
    void* delivered = nullptr;
    TextTree tree;
    TextPlace place;
    std::string problem;
    const TextParse parse = ParseTextTree(text, &tree, &place, &problem);
    if (parse == TextParse::NoMemory) {
        result = NoMemoryError();
    } else if (parse == TextParse::Refused) {
        // Errors of syntax have their place from the parser; errors of content, further down, have
        // it from the node the reader refused.
        result = SceneTextError{SceneTextStatus::Refused, place.line, place.column, problem};
    } else {
        const TextNode& root = tree.root();
        const SceneFileKind kind = KindOf(tree);
        // Told as soon as the text has parsed, so the caller learns the kind even when the content
        // is refused afterwards. When parsing fails, *found is left as it was.
        if (found != nullptr) *found = kind;
        HeapAllocator staging;
        TextReader reader(staging, tree);
        void* built = nullptr;
        bool ok = false;
        // The mismatch is reported through the reader, so that the error is picked up in one place
        // below. Nothing has been built then, and built stays null.
        if (expected && *expected != kind) {
            reader.Fail(
                root, std::string("this is ") + KindWords(kind) + ", not " + KindWords(*expected));
        } else {
            ok = Build(reader, root, kind, &built);
        }
        result = reader.error();
        if (ok) {
            // This is the first use of the caller's allocator. What can still fail is the copying
            // itself, which is why null here is reported as lack of memory.
            delivered = Deliver(alloc, built, kind);
            if (delivered == nullptr) {
                result = NoMemoryError();
            }
        }
        // Done on success too, because the caller has a copy of its own. After a failure this
        // releases the partial tree, and null is accepted when nothing was built. The kind must be
        // the one used for building.
        ReleaseRecordOfKind(staging, kind, built);
    }
    // Written on success as well, so an error left over from an earlier read does not survive in
    // the caller's variable.
    if (error != nullptr) *error = result;
    return delivered;
}

}  // namespace

std::string DescribeSceneTextError(const SceneTextError& error, const std::string& fileName) {
    switch (error.status) {
        case SceneTextStatus::Ok:
            return QuotedName(fileName) + " was read completely.";
        case SceneTextStatus::NoMemory:
            return "Not enough memory to read " + QuotedName(fileName) + ".";
        case SceneTextStatus::Refused:
            break;
    }
    // The form "file:line:column: text" leaves the name unquoted, as in bad:1:9: 'aspect' needs a
    // number, not a list. Long names are cut so that the sentence after them stays readable.
    return CutMessageValue(fileName, MESSAGE_NAME_CHARS) + ":" + std::to_string(error.line) + ":" +
           std::to_string(error.column) + ": " + error.text;
}

// With no kind expected there is no mismatch to refuse: the document's own top-level key decides
// which record type the pointer leads to. The caller needs *kind to cast it and to release it.
void* ReadAnyText(RecordAllocator& alloc, std::string_view text, SceneFileKind* kind,
                  SceneTextError* error) {
    return ReadText(alloc, text, std::nullopt, kind, error);
}

// For callers that know the kind only at run time. A text of another kind is refused, so a
// non-null result can be cast to the record type of the kind asked for.
void* ReadTextOfKind(RecordAllocator& alloc, std::string_view text, SceneFileKind kind,
                     SceneTextError* error) {
    return ReadText(alloc, text, kind, nullptr, error);
}

// The cast in this and the following typed readers is sound because ReadText refuses any kind but
// the one named in the call. The record belongs to the caller, in alloc.
SCENE* ReadSceneText(RecordAllocator& alloc, std::string_view text, SceneTextError* error) {
    return static_cast<SCENE*>(ReadText(alloc, text, SceneFileKind::Scene, nullptr, error));
}

ED_OBJ* ReadObjectText(RecordAllocator& alloc, std::string_view text, SceneTextError* error) {
    return static_cast<ED_OBJ*>(ReadText(alloc, text, SceneFileKind::Object, nullptr, error));
}

TEX* ReadTextureListText(RecordAllocator& alloc, std::string_view text, SceneTextError* error) {
    return static_cast<TEX*>(ReadText(alloc, text, SceneFileKind::TextureList, nullptr, error));
}

COL* ReadColourListText(RecordAllocator& alloc, std::string_view text, SceneTextError* error) {
    return static_cast<COL*>(ReadText(alloc, text, SceneFileKind::ColourTable, nullptr, error));
}
