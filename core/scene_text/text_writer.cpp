// Writing the text form with yaml-cpp's emitter. A field is left out when it holds its
// creation default bit for bit (so -0 is written), which the reader fills in again: text
// written here reads back into the same records and writes again as the same text.

#include <yaml-cpp/emitter.h>
#include <yaml-cpp/emittermanip.h>

#include <bit>
#include <cstdint>

#include "core/scene/scene_defaults.h"
#include "core/scene_text/scene_text.h"
#include "core/scene_text/text_numbers.h"
#include "core/scene_text/text_schema.h"

namespace {

// Compares bits, not values: 0.0 and -0.0 differ here though == calls them equal, and a NaN
// matches a NaN of the same bits though == does not.
bool Same(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
bool Same(const VECTOR& a, const VECTOR& b) {
    return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z);
}

// Built on the first call and shared from then on. IsDefaultStop and ColList both measure against
// it, so they agree on what may be left out.
const COL& DefaultStop() {
    static const COL stop = [] {
        COL c{};
        SetColDefaults(&c, 0.5);
        return c;
    }();
    return stop;
}

// Its colour table is not consulted: IsDefaultColList judges a layer's table by itself.
const TEX& DefaultLayer() {
    static const TEX layer = [] {
        TEX t{};
        SetTexDefaults(&t);
        return t;
    }();
    return layer;
}

bool IsDefaultStop(const COL& col) {
    const COL& d = DefaultStop();
    return Same(col.pos, d.pos) && Same(col.r, d.r) && Same(col.g, d.g) && Same(col.b, d.b) &&
           Same(col.a, d.a);
}

// The colour table a layer gets when the text leaves it out: one default stop.
bool IsDefaultColList(const COL* first) {
    // A null list is not the default. It has to be written as an empty list, because a table left
    // out comes back as one default stop.
    return first != nullptr && first->next == nullptr && IsDefaultStop(*first);
}

// A set flag bit in func counts as distortion even when all five values are the defaults; without
// that test the flag would be lost from the text.
bool IsDefaultDistortion(const TEX& tex) {
    const TEX& d = DefaultLayer();
    return (tex.func & FLAG_MASK) == 0 && Same(tex.dist_pos, d.dist_pos) &&
           Same(tex.dist_rot, d.dist_rot) && Same(tex.dist_size, d.dist_size) &&
           Same(tex.dist_factor, d.dist_factor) && Same(tex.turb_depth, d.turb_depth);
}

// The layer numbers in the order of LAYER_KEYS from "ambient" on.
struct LayerNumbers {
    // These point into the TEX handed to NumbersOf, so they hold only while that record lives.
    const double* values[LAYER_NUMBERS];
};
LayerNumbers NumbersOf(const TEX& tex) {
    return {{&tex.ambient, &tex.diffuse, &tex.wideness, &tex.phong, &tex.ph_wide, &tex.reflection,
             &tex.refraction}};
}

// Decides whether an object's single layer may vanish from the text, so it must cover every field
// Layer writes. A field written there but not compared here would be lost whenever it was the only
// one changed. The flag bits of func are masked off for the code and judged by
// IsDefaultDistortion.
bool IsDefaultLayer(const TEX& tex) {
    const TEX& d = DefaultLayer();
    const LayerNumbers mine = NumbersOf(tex);
    const LayerNumbers base = NumbersOf(d);
    for (std::size_t i = 0; i < LAYER_NUMBERS; ++i) {
        if (!Same(*mine.values[i], *base.values[i])) return false;
    }
    return (tex.func & ~FLAG_MASK) == d.func && Same(tex.pos, d.pos) && Same(tex.rot, d.rot) &&
           Same(tex.size, d.size) && IsDefaultDistortion(tex) && IsDefaultColList(tex.cols);
}

// The texture list a new object gets: one default layer.
bool IsDefaultTexList(const TEX* first) {
    return first != nullptr && first->next == nullptr && IsDefaultLayer(*first);
}

// The default size depends on the type, so a scratch object is set up for that type and its size
// taken.
VECTOR DefaultSize(std::uint16_t type) {
    ED_OBJ o{};
    SetObjectDefaults(&o, type);
    return o.size;
}

// Feeds one document to one emitter: call one of Scene, ObjectFile, TextureFile or ColourFile,
// then Text. The emitter keeps track of where it stands, so each Key must be followed by exactly
// one value and each Begin by its End.
class TextWriter {
  public:
    explicit TextWriter(SceneTextStyle style) : json_(style == SceneTextStyle::Json) {}

    // Adds the line end that the emitter does not put after the last node.
    std::string Text() const { return std::string(out_.c_str()) + "\n"; }

    void Scene(const SCENE& scene) {
        SCENE d{};
        SetSceneDefaults(&d);
        BeginMap(false);
        // The camera map is opened when either vector differs, and VectorField then drops the one
        // that does not, so the map is never empty.
        if (!Same(scene.cam_pos, d.cam_pos) || !Same(scene.cam_rot, d.cam_rot)) {
            Key(SCENE_KEYS[SceneField::Camera]);
            BeginMap(true);
            VectorField(CAMERA_KEYS[CameraField::Position], scene.cam_pos, d.cam_pos);
            VectorField(CAMERA_KEYS[CameraField::Rotation], scene.cam_rot, d.cam_rot);
            EndMap();
        }
        NumberField(SCENE_KEYS[SceneField::Aspect], scene.aspect, d.aspect);
        ObjectListField(SCENE_KEYS[SceneField::Objects], scene.objects);
        ObjectListField(SCENE_KEYS[SceneField::Lights], scene.lights);
        EndMap();
    }

    // The object is written even if all its fields are defaults, so the key has a value. Its next
    // is not followed; the linked and operand lists are.
    void ObjectFile(const ED_OBJ& object) {
        BeginMap(false);
        Key(OBJECT_FILE_KEY);
        Object(object);
        EndMap();
    }

    // A null list still gives the key, with an empty sequence as its value.
    void TextureFile(const TEX* first) {
        BeginMap(false);
        Key(TEXTURE_FILE_KEY);
        TexList(first);
        EndMap();
    }

    void ColourFile(const COL* first) {
        BeginMap(false);
        Key(COLOUR_FILE_KEY);
        ColList(first);
        EndMap();
    }

  private:
    // Keys and names get quotes in JSON. The quoting holds for the next scalar only, so it has to
    // be asked for each time.
    void Word(std::string_view word) {
        if (json_) out_ << YAML::DoubleQuoted;
        out_ << std::string(word);
    }
    void Key(std::string_view key) {
        out_ << YAML::Key;
        Word(key);
        out_ << YAML::Value;
    }
    // Goes past Word, so numbers stay unquoted in JSON as well.
    void Number(double value) { out_ << FormatDouble(value); }
    // Flow style reaches everything nested inside, since YAML allows no block collection within a
    // flow one. Passing true therefore puts the whole content in flow style, and in JSON the
    // outermost map already does so.
    void BeginMap(bool flow) {
        if (flow || json_) out_ << YAML::Flow;
        out_ << YAML::BeginMap;
    }
    void EndMap() { out_ << YAML::EndMap; }
    void BeginSeq(bool flow) {
        if (flow || json_) out_ << YAML::Flow;
        out_ << YAML::BeginSeq;
    }
    void EndSeq() { out_ << YAML::EndSeq; }

    void Vector(const VECTOR& v) {
        BeginSeq(true);
        Number(v.x);
        Number(v.y);
        Number(v.z);
        EndSeq();
    }
    void NumberField(std::string_view key, double value, double fallback) {
        if (Same(value, fallback)) return;
        Key(key);
        Number(value);
    }
    // The vector is written whole if one component differs: (1, 1, 2) against a fallback of (1, 1,
    // 1) gives [1, 1, 2].
    void VectorField(std::string_view key, const VECTOR& value, const VECTOR& fallback) {
        if (Same(value, fallback)) return;
        Key(key);
        Vector(value);
    }

    // A type or function word: by name when its code has one, else as a number.
    template <std::size_t N>
    void CodeWord(std::uint16_t code, const std::array<std::string_view, N>& names,
                  std::uint16_t first) {
        // With four names and first at 1, codes 1 to 4 are written as names, 0 and 5 as numbers,
        // so a code without a name still keeps its value.
        if (code >= first && static_cast<std::size_t>(code - first) < N) {
            Word(names[code - first]);
        } else {
            Number(code);
        }
    }

    // Bits 12 and 13: one name, or both as a list.
    void Flags(std::uint16_t word, const std::array<std::string_view, 2>& names) {
        // Callers test that a bit is set before they write the key; with none set, nothing would
        // follow it. 0x3000 gives a list of two names, 0x1000 one bare name.
        const bool both = (word & FLAG_MASK) == FLAG_MASK;
        if (both) BeginSeq(true);
        for (std::size_t i = 0; i < 2; ++i) {
            if (word & FLAG_BITS[i]) Word(names[i]);
        }
        if (both) EndSeq();
    }

    // An object list under its key; an empty one is left out.
    void ObjectListField(std::string_view key, const ED_OBJ* first) {
        // Null is the default for object lists, unlike texture and colour lists, where null is
        // written out as empty.
        if (first == nullptr) return;
        Key(key);
        ObjectList(first);
    }

    void ObjectList(const ED_OBJ* first) {
        BeginSeq(first == nullptr);
        for (const ED_OBJ* object = first; object != nullptr; object = object->next) {
            Object(*object);
        }
        EndSeq();
    }

    // Recurses once per nesting level, which the limit check has bounded.
    void Object(const ED_OBJ& object) {
        // The link bits are taken off here and written under a key of their own below.
        const std::uint16_t code = static_cast<std::uint16_t>(object.type & ~FLAG_MASK);
        const bool quadric = TypeCode(object.type) == TYPE_QUADRIC;
        const bool textures = !IsDefaultTexList(object.tex);
        // One line suits an object without nested lists. A null texture list counts as such, as it
        // is written as an empty sequence.
        BeginMap((!textures || object.tex == nullptr) && object.linked == nullptr &&
                 object.operands == nullptr);
        Key(OBJECT_KEYS[ObjectField::Type]);
        // The type has no default to compare with, so it is always written.
        CodeWord(code, TYPE_NAMES, TYPE_SPHERE);
        if (object.type & FLAG_MASK) {
            Key(OBJECT_KEYS[ObjectField::Link]);
            Flags(object.type, LINK_NAMES);
        }
        // The zeros are positive, so a position of (0, -0, 0) is written in full.
        VectorField(OBJECT_KEYS[ObjectField::Position], object.pos, VECTOR{0, 0, 0});
        VectorField(OBJECT_KEYS[ObjectField::Rotation], object.rot, VECTOR{0, 0, 0});
        VectorField(OBJECT_KEYS[ObjectField::Size], object.size, DefaultSize(object.type));
        // A block hanging on an object of another type is not written.
        if (quadric) Quadric(object.quadric);
        if (textures) {
            Key(OBJECT_KEYS[ObjectField::Textures]);
            TexList(object.tex);
        }
        ObjectListField(OBJECT_KEYS[ObjectField::Linked], object.linked);
        ObjectListField(OBJECT_KEYS[ObjectField::Operands], object.operands);
        EndMap();
    }

    // A quadric without its block is written with all coefficients zero, as the binary
    // writer stores it.
    void Quadric(const QUADRIC* block) {
        QUADRIC zero{};
        QUADRIC d{};
        SetQuadricDefaults(&d);
        const QUADRIC& q = block != nullptr ? *block : zero;
        // Both arrays must keep the order of QUADRIC_KEYS from QuadricField::A on, because the
        // index alone pairs a value with its key. The members go from h straight to j.
        const double mine[] = {q.a, q.b, q.c, q.d, q.e, q.f, q.g, q.h, q.j, q.k};
        const double base[] = {d.a, d.b, d.c, d.d, d.e, d.f, d.g, d.h, d.j, d.k};
        bool any = false;
        // Looks for a difference before the key is written, so that a quadric at its defaults
        // leaves no empty map behind.
        for (std::size_t i = 0; i < 10; ++i) any = any || !Same(mine[i], base[i]);
        if (!any) return;
        Key(OBJECT_KEYS[ObjectField::Quadric]);
        BeginMap(true);
        for (std::size_t i = 0; i < 10; ++i) {
            NumberField(QUADRIC_KEYS[FieldAfter(QuadricField::A, i)], mine[i], base[i]);
        }
        EndMap();
    }

    void TexList(const TEX* first) {
        BeginSeq(first == nullptr);
        // A default layer among several is still written, as an empty map, so the number and order
        // of layers survive.
        for (const TEX* tex = first; tex != nullptr; tex = tex->next) Layer(*tex);
        EndSeq();
    }

    void Layer(const TEX& tex) {
        const TEX& d = DefaultLayer();
        const bool distortion = !IsDefaultDistortion(tex);
        const bool colours = !IsDefaultColList(tex.cols);
        const std::uint16_t code = static_cast<std::uint16_t>(tex.func & ~FLAG_MASK);
        // Goes on one line unless it holds a distortion map or a colour table of two or more
        // stops.
        BeginMap(!distortion && (!colours || IsShortList(tex.cols)));
        if (code != d.func) {
            Key(LAYER_KEYS[LayerField::Function]);
            CodeWord(code, FUNCTION_NAMES, FUNC_MONOCHROME);
        }
        VectorField(LAYER_KEYS[LayerField::Position], tex.pos, d.pos);
        VectorField(LAYER_KEYS[LayerField::Rotation], tex.rot, d.rot);
        VectorField(LAYER_KEYS[LayerField::Size], tex.size, d.size);
        const LayerNumbers mine = NumbersOf(tex);
        const LayerNumbers base = NumbersOf(d);
        // Index i names the same number in both records and, counted from Ambient, its key;
        // NumbersOf has to keep that order.
        for (std::size_t i = 0; i < LAYER_NUMBERS; ++i) {
            NumberField(LAYER_KEYS[FieldAfter(LayerField::Ambient, i)], *mine.values[i],
                        *base.values[i]);
        }
        // IsDefaultDistortion tests the same flags and five fields as are written here, so this
        // map has at least one entry.
        if (distortion) {
            Key(LAYER_KEYS[LayerField::Distortion]);
            BeginMap(true);
            if (tex.func & FLAG_MASK) {
                Key(DISTORTION_KEYS[DistortionField::Kind]);
                Flags(tex.func, DISTORTION_NAMES);
            }
            VectorField(DISTORTION_KEYS[DistortionField::Position], tex.dist_pos, d.dist_pos);
            VectorField(DISTORTION_KEYS[DistortionField::Rotation], tex.dist_rot, d.dist_rot);
            VectorField(DISTORTION_KEYS[DistortionField::Size], tex.dist_size, d.dist_size);
            NumberField(DISTORTION_KEYS[DistortionField::Factor], tex.dist_factor, d.dist_factor);
            NumberField(DISTORTION_KEYS[DistortionField::Depth], tex.turb_depth, d.turb_depth);
            EndMap();
        }
        if (colours) {
            Key(LAYER_KEYS[LayerField::Colours]);
            ColList(tex.cols);
        }
        EndMap();
    }

    // A table of one stop (a light's colour) goes on one line.
    static bool IsShortList(const COL* first) { return first == nullptr || first->next == nullptr; }

    void ColList(const COL* first) {
        // Longer tables list their stops in block style in YAML, each stop itself being a flow
        // map.
        BeginSeq(IsShortList(first));
        const COL& d = DefaultStop();
        for (const COL* col = first; col != nullptr; col = col->next) {
            // A stop equal to the default becomes an empty map and so keeps its place in the
            // table.
            BeginMap(true);
            NumberField(STOP_KEYS[StopField::At], col->pos, d.pos);
            VectorField(STOP_KEYS[StopField::Colour], VECTOR{col->r, col->g, col->b},
                        VECTOR{d.r, d.g, d.b});
            NumberField(STOP_KEYS[StopField::Transparency], col->a, d.a);
            EndMap();
        }
        EndSeq();
    }

    YAML::Emitter out_;
    bool json_;
};

// The binary limits first, so that a tree both forms refuse is refused for the same reason,
// then the text form's shallower nesting: check(maxNesting) runs the limit check.
template <class Check>
SceneFileStatus TextLimits(Check check) {
    // A tree too deep for both limits gets its refusal from this first check; one that only
    // MAX_TEXT_NESTING forbids passes here and is refused by the second.
    const SceneFileStatus status = check(MAX_OBJECT_NESTING);
    return status != SceneFileStatus::Ok ? status : check(MAX_TEXT_NESTING);
}

// The shared end of the four public writers. A refused status leaves *text untouched and returns
// false; otherwise *refusal, if asked for, becomes Ok and write fills a fresh writer before its
// text is taken.
template <class Write>
bool Finish(SceneFileStatus status, SceneTextStyle style, std::string* text,
            SceneFileStatus* refusal, Write write) {
    if (refusal != nullptr) *refusal = status;
    if (status != SceneFileStatus::Ok) return false;
    TextWriter writer(style);
    write(writer);
    *text = writer.Text();
    return true;
}

}  // namespace

bool WriteSceneText(const SCENE& scene, SceneTextStyle style, std::string* text,
                    SceneFileStatus* refusal) {
    // The check comes before any writing because Object recurses with the nesting.
    const SceneFileStatus limits =
        TextLimits([&](int nesting) { return CheckSceneLimits(&scene, nesting); });
    return Finish(limits, style, text, refusal, [&](TextWriter& w) { w.Scene(scene); });
}

bool WriteObjectText(const ED_OBJ& object, SceneTextStyle style, std::string* text,
                     SceneFileStatus* refusal) {
    // Limits are counted from this object down, not from a scene it may belong to.
    const SceneFileStatus limits =
        TextLimits([&](int nesting) { return CheckObjectLimits(&object, nesting); });
    return Finish(limits, style, text, refusal, [&](TextWriter& w) { w.ObjectFile(object); });
}

bool WriteTextureListText(const TEX* first, SceneTextStyle style, std::string* text,
                          SceneFileStatus* refusal) {
    // Texture and colour lists hold no objects: every one is written.
    return Finish(SceneFileStatus::Ok, style, text, refusal,
                  [&](TextWriter& w) { w.TextureFile(first); });
}

bool WriteColourListText(const COL* first, SceneTextStyle style, std::string* text,
                         SceneFileStatus* refusal) {
    // With the status fixed at Ok this returns true for a null list too, which is written as an
    // empty one.
    return Finish(SceneFileStatus::Ok, style, text, refusal,
                  [&](TextWriter& w) { w.ColourFile(first); });
}
