/*
 * Walks two record trees side by side and adds a line of text for each disagreement, the path of
 * the field growing as the walk goes down. The four entry points at the end each make a
 * short-lived TreeComparer with the form and the fault list, and start it at the level of their
 * argument. Each list is first gathered into a vector of pointers, its links checked on the way,
 * and the two vectors are then paired by index, so a reversed list needs no change to its records.
 * From an object the walk goes on through its layers, linked objects and operands down to single
 * doubles and words.
 */
#include "fuzz/record_compare.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <iterator>

namespace {

// Enough lines to see what went wrong; a tree that differs everywhere says so no further.
constexpr std::size_t MAX_FAULTS = 20;

// Borrows the fault list without owning it, so the list must outlive the comparer. No records are
// changed or kept.
class TreeComparer {
  public:
    TreeComparer(ReadBack form, Faults* faults) : form_(form), faults_(faults) {}

    void Scene(const SCENE& a, const SCENE& b) {
        Vectors(a, b, "", {{&SCENE::cam_pos, "cam_pos"}, {&SCENE::cam_rot, "cam_rot"}});
        Value(a.aspect, b.aspect, "aspect");
        ObjectLists(a.objects, b.objects, "objects");
        ObjectLists(a.lights, b.lights, "lights");
    }

    // The linked and operands lists come through here as well as the scene's own, so the reversal
    // is applied afresh at each depth.
    void ObjectLists(const ED_OBJ* a, const ED_OBJ* b, const std::string& where) {
        Lists(
            a, b, where, form_ == ReadBack::Binary ? Order::Reversed : Order::Same,
            [this](const ED_OBJ& x, const ED_OBJ& y, const std::string& at) { Object(x, y, at); });
    }

    void Object(const ED_OBJ& a, const ED_OBJ& b, const std::string& where) {
        Word(a.type, b.type, where + ".type");
        Vectors(a, b, where + ".",
                {{&ED_OBJ::pos, "pos"}, {&ED_OBJ::rot, "rot"}, {&ED_OBJ::size, "size"}});
        if (form_ == ReadBack::Binary) {
            Doubles(a, b, where + ".", {{&ED_OBJ::t_near, "t_near"}, {&ED_OBJ::t_far, "t_far"}});
            Word(a.flags, b.flags, where + ".flags");
        }
        // Each side is judged by its own type. A block present on one side only is therefore
        // already reported, here or as a type mismatch, when the coefficients below are skipped.
        Quadric(a, where);
        Quadric(b, where + " read back");
        if (a.quadric != nullptr && b.quadric != nullptr) {
            // The coefficients a to k, named by their letters.
            const double QUADRIC::*const coefficients[] = {
                &QUADRIC::a, &QUADRIC::b, &QUADRIC::c, &QUADRIC::d, &QUADRIC::e,
                &QUADRIC::f, &QUADRIC::g, &QUADRIC::h, &QUADRIC::j, &QUADRIC::k};
            for (std::size_t i = 0; i < std::size(coefficients); ++i) {
                // The letters run in step with the array above and leave out i: index 7 is h, 8 is
                // j and 9 is k. A change of order must be made in both.
                Value(a.quadric->*coefficients[i], b.quadric->*coefficients[i],
                      where + ".quadric." + "abcdefghjk"[i]);
            }
        }
        TexLists(a.tex, b.tex, where + ".tex");
        ObjectLists(a.linked, b.linked, where + ".linked");
        ObjectLists(a.operands, b.operands, where + ".operands");
    }

    void TexLists(const TEX* a, const TEX* b, const std::string& where) {
        Lists(a, b, where, Order::Same,
              [this](const TEX& x, const TEX& y, const std::string& at) { Tex(x, y, at); });
    }

    void ColLists(const COL* a, const COL* b, const std::string& where) {
        Lists(a, b, where, Order::Same,
              [this](const COL& x, const COL& y, const std::string& at) { Col(x, y, at); });
    }

  private:
    enum class Order { Same, Reversed };

    // Pairs the records of two lists, the second in the given order, and compares each pair
    // with each(a, b, path).
    template <class T, class Each>
    void Lists(const T* a, const T* b, const std::string& where, Order order, Each each) {
        // Both lists are gathered before the counts are compared, so broken links are reported
        // even when the lengths differ.
        const std::vector<const T*> as = List(a, where);
        const std::vector<const T*> bs = List(b, where + " read back");
        // A null list gives an empty vector: null against null passes, and null against three
        // records reads "0 records, read back 3". With unequal counts there is no sure pairing and
        // an index could run past the shorter vector, so the comparison of this list ends here.
        if (as.size() != bs.size()) {
            Fault(where + ": " + std::to_string(as.size()) + " records, read back " +
                  std::to_string(bs.size()));
            return;
        }
        for (std::size_t i = 0; i < as.size(); ++i) {
            // With three records reversed, i = 0, 1, 2 meets j = 2, 1, 0. The path carries i, the
            // place in the list as first read. Empty lists never get here, so size() - 1 does not
            // wrap.
            const std::size_t j = order == Order::Reversed ? bs.size() - 1 - i : i;
            each(*as[i], *bs[j], where + "[" + std::to_string(i) + "]");
        }
    }

    void Col(const COL& a, const COL& b, const std::string& where) {
        Doubles(
            a, b, where + ".",
            {{&COL::pos, "pos"}, {&COL::r, "r"}, {&COL::g, "g"}, {&COL::b, "b"}, {&COL::a, "a"}});
    }

    void Tex(const TEX& a, const TEX& b, const std::string& where) {
        Word(a.func, b.func, where + ".func");
        const std::string at = where + ".";
        Vectors(a, b, at, {{&TEX::pos, "pos"}, {&TEX::rot, "rot"}, {&TEX::size, "size"}});
        Doubles(a, b, at,
                {{&TEX::ambient, "ambient"},
                 {&TEX::diffuse, "diffuse"},
                 {&TEX::wideness, "wideness"},
                 {&TEX::phong, "phong"},
                 {&TEX::ph_wide, "ph_wide"},
                 {&TEX::reflection, "reflection"},
                 {&TEX::refraction, "refraction"}});
        Vectors(a, b, at,
                {{&TEX::dist_pos, "dist_pos"},
                 {&TEX::dist_rot, "dist_rot"},
                 {&TEX::dist_size, "dist_size"}});
        Doubles(a, b, at, {{&TEX::dist_factor, "dist_factor"}, {&TEX::turb_depth, "turb_depth"}});
        ColLists(a.cols, b.cols, where + ".cols");
    }

    // A quadric has its coefficient block, out of every list; nothing else has one.
    void Quadric(const ED_OBJ& object, const std::string& where) {
        // The type word can hold operator bits beside the kind, so the kind is taken out before it
        // is compared.
        const bool wanted = TypeCode(object.type) == TYPE_QUADRIC;
        if (wanted != (object.quadric != nullptr)) {
            // Once this test has passed, wanted also means that the block is there, which the next
            // branch needs before it looks at the links.
            Fault(where +
                  (wanted ? ": a quadric without its block" : ": a block on a non-quadric"));
        } else if (wanted && (object.quadric->next != nullptr || object.quadric->prev != nullptr)) {
            Fault(where + ".quadric: linked into a list");
        }
    }

    // The records of a list in order, its links checked on the way.
    template <class T>
    std::vector<const T*> List(const T* first, const std::string& where) {
        std::vector<const T*> records;
        if (first != nullptr && first->prev != nullptr) {
            Fault(where + "[0]: prev set on the first record");
        }
        // Only next is followed, so a wrong prev is reported without ending the walk. The chain
        // must end in null.
        for (const T* record = first; record != nullptr; record = record->next) {
            if (record->next != nullptr && record->next->prev != record) {
                // records.size() is still the index of the current record here, so one more names
                // the next record, the one whose prev is wrong.
                Fault(where + "[" + std::to_string(records.size() + 1) +
                      "]: prev does not lead back");
            }
            records.push_back(record);
        }
        return records;
    }

    // A field of a record by its member and its name.
    template <class Record, class Field>
    struct Named {
        Field Record::*member;
        const char* name;
    };

    // The named fields of a and b, each under prefix + its name.
    template <class Record>
    void Doubles(const Record& a, const Record& b, const std::string& prefix,
                 std::initializer_list<Named<Record, double>> fields) {
        // The prefix brings its own dot, which lets a scene pass an empty one and get "cam_pos.x"
        // with no dot in front.
        for (const auto& [member, name] : fields) Value(a.*member, b.*member, prefix + name);
    }
    template <class Record>
    void Vectors(const Record& a, const Record& b, const std::string& prefix,
                 std::initializer_list<Named<Record, VECTOR>> fields) {
        for (const auto& [member, name] : fields) Vector(a.*member, b.*member, prefix + name);
    }

    void Vector(const VECTOR& a, const VECTOR& b, const std::string& where) {
        Value(a.x, b.x, where + ".x");
        Value(a.y, b.y, where + ".y");
        Value(a.z, b.z, where + ".z");
    }
    void Value(double a, double b, const std::string& where) {
        if (form_ == ReadBack::Text && std::isnan(a) && std::isnan(b)) return;
        // Bits are compared because == would take 0.0 and -0.0 as equal and a NaN as different
        // from itself. In the text form a NaN against a number still reaches this test and is a
        // fault.
        if (std::bit_cast<std::uint64_t>(a) != std::bit_cast<std::uint64_t>(b)) {
            Fault(where + ": " + Text(a) + ", read back " + Text(b));
        }
    }
    static std::string Text(double value) {
        char text[32];
        // Seventeen significant digits tell any two different finite doubles apart. The longest
        // such text, like -1.7976931348623157e+308, has 24 characters and fits.
        std::snprintf(text, sizeof text, "%.17g", value);
        return text;
    }
    void Word(std::uint16_t a, std::uint16_t b, const std::string& where) {
        if (a != b) {
            Fault(where + ": " + std::to_string(a) + ", read back " + std::to_string(b));
        }
    }
    void Fault(const std::string& text) {
        // The limit counts lines already in the list, those of an earlier comparison included.
        // Past it the walk goes on but records nothing more.
        if (faults_->size() < MAX_FAULTS) faults_->push_back(text);
    }

    ReadBack form_;
    Faults* faults_;
};

}  // namespace

void CompareScenes(const SCENE& read, const SCENE& readBack, ReadBack form, Faults* faults) {
    TreeComparer(form, faults).Scene(read, readBack);
}

void CompareObjects(const ED_OBJ& read, const ED_OBJ& readBack, ReadBack form, Faults* faults) {
    // An object read from an object file is in no list.
    for (const ED_OBJ* object : {&read, &readBack}) {
        // Object() compares contents and does not look at the object's own links, so they are
        // checked here, before the walk.
        if (object->next != nullptr || object->prev != nullptr) {
            faults->push_back("object: linked into a list");
        }
    }
    TreeComparer(form, faults).Object(read, readBack, "object");
}

void CompareTextureLists(const TEX* read, const TEX* readBack, ReadBack form, Faults* faults) {
    TreeComparer(form, faults).TexLists(read, readBack, "tex");
}

void CompareColourLists(const COL* read, const COL* readBack, ReadBack form, Faults* faults) {
    TreeComparer(form, faults).ColLists(read, readBack, "cols");
}
