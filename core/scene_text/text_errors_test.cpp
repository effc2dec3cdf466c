// Every kind of refusal of a text, with the place it names.

#include <gtest/gtest.h>

#include "core/scene/scene_test_support.h"
#include "core/scene_text/scene_text.h"

namespace {

struct Refusal {
    const char* text;
    const char* message;
};

// Each text is refused as a whole: nothing reaches the allocator, and the message names the
// line and column of the fault.
TEST(SceneTextErrors, EachKindOfFaultIsRefusedWithItsPlace) {
    const Refusal cases[] = {
        // Not YAML, or not one document without aliases.
        {"objects: [{type: sphere}\naspect: 1",
         "s.yaml:2:1: not valid YAML: end of sequence flow not found"},
        {"", "s.yaml:1:1: the file holds no YAML document"},
        {"aspect: 1\n---\naspect: 2", "s.yaml:3:1: the file holds more than one YAML document"},
        {"camera: &c {position: [0, 0, 0]}\nobjects: [{type: sphere, position: *c}]",
         "s.yaml:2:36: aliases (*name) are not read: write the value out"},
        // Unknown keys, with the nearest known one, or the record they belong to.
        {"camera:\n  postion: [1, 2, 3]",
         "s.yaml:2:3: unknown key 'postion' in the camera; did you mean 'position'?"},
        {"objects:\n  - {type: sphere, colour: [1, 2, 3]}",
         "s.yaml:2:20: unknown key 'colour' in an object; it is a key of a colour stop"},
        {"objects: [{type: sphere, textures: [{fucntion: Wood}]}]",
         "s.yaml:1:38: unknown key 'fucntion' in a layer; did you mean 'function'?"},
        {"objects: [{type: sphere, flags: 1}]",
         "s.yaml:1:26: 'flags' is not part of the text form: the memory handle, the editor mark "
         "and the tracer's scratch values are never stored in it"},
        {"objects: [{type: sphere, size: [1, 1, 1], size: [2, 2, 2]}]",
         "s.yaml:1:43: the key 'size' is given twice"},
        {"{[a]: 1}", "s.yaml:1:2: a key is a word, not a list"},
        // Values of the wrong type.
        {"aspect: wide", "s.yaml:1:9: 'aspect' needs a number, not 'wide'"},
        {"aspect: \"1.3\"", "s.yaml:1:9: 'aspect' needs a number, not the quoted text '1.3'"},
        {"camera: {position: 5}", "s.yaml:1:20: 'position' needs a list of three numbers, not '5'"},
        {"camera: [0, 0, 0]", "s.yaml:1:9: the camera is a map of keys, not a list"},
        {"objects: sphere", "s.yaml:1:10: 'objects' needs a list, not 'sphere'"},
        {"objects: [5]", "s.yaml:1:11: an object is a map of keys, not '5'"},
        {"[1, 2]", "s.yaml:1:1: a scene is a map of keys, not a list"},
        // Names that are none of the enumeration's.
        {"objects: [{type: sphear}]", "s.yaml:1:18: unknown type 'sphear'; did you mean 'sphere'?"},
        {"objects: [{type: sphere, link: andnot}]",
         "s.yaml:1:32: unknown link 'andnot'; did you mean 'and-not'?"},
        {"objects: [{type: sphere, textures: [{function: wod}]}]",
         "s.yaml:1:48: unknown function 'wod'; did you mean 'Wood'?"},
        {"objects: [{type: sphere, textures: [{distortion: {kind: wave}}]}]",
         "s.yaml:1:57: unknown distortion 'wave'; did you mean 'noise'?"},
        // Numbers out of their field's range.
        {"aspect: 1e999", "s.yaml:1:9: 'aspect': 1e999 is out of the range of a double"},
        {"objects:\n  - {type: 70000}", "s.yaml:2:12: 'type': 70000 is outside 0 to 65535"},
        {"objects: [{type: 0x1001}]",
         "s.yaml:1:18: 'type': 0x1001 holds bit 12 or 13, which is written under 'link'"},
        {"objects: [{type: sphere, textures: [{function: 8198}]}]",
         "s.yaml:1:48: 'function': 8198 holds bit 12 or 13, which is written under 'distortion'"},
        // Lists of the wrong length.
        {"camera: {position: [1, 2]}", "s.yaml:1:20: 'position' needs three numbers, not 2"},
        {"objects: [{type: sphere, textures: [{colours: [{colour: [1, 2, 3, 4]}]}]}]",
         "s.yaml:1:57: 'colour' needs three numbers, not 4"},
        // Records that cannot be.
        {"objects: [{position: [1, 2, 3]}]",
         "s.yaml:1:11: an object needs a 'type': one of sphere, plane, quadric, tube, light"},
        {"objects: [{type: sphere, quadric: {a: 1}}]",
         "s.yaml:1:35: only a quadric has coefficients: remove 'quadric' or make the type quadric"},
        {"object: {type: sphere}", "s.yaml:1:1: this is an object file, not a scene file"},
    };
    for (const Refusal& c : cases) {
        scene_test::TestAllocator none(0);
        SceneTextError error;
        EXPECT_EQ(ReadSceneText(none, c.text, &error), nullptr) << c.text;
        EXPECT_EQ(error.status, SceneTextStatus::Refused) << c.text;
        EXPECT_EQ(DescribeSceneTextError(error, "s.yaml"), c.message) << c.text;
    }
}

// What one of the typed readers says when it refuses the text, for the file of the given name;
// it must deliver nothing.
template <class T>
std::string Refusal(T* (*read)(RecordAllocator&, std::string_view, SceneTextError*),
                    const char* text, const char* fileName) {
    scene_test::TestAllocator none(0);
    SceneTextError error;
    EXPECT_EQ(read(none, text, &error), nullptr) << text;
    return DescribeSceneTextError(error, fileName);
}

TEST(SceneTextErrors, FilesOfTheOtherKindsHoldTheirOneKey) {
    EXPECT_EQ(Refusal(ReadTextureListText, "textures: []", "t.yaml"),
              "t.yaml:1:11: a texture file holds at least one layer");
    EXPECT_EQ(Refusal(ReadColourListText, "colours: {at: 1}", "c.yaml"),
              "c.yaml:1:10: 'colours' needs a list, not a map");
    EXPECT_EQ(Refusal(ReadObjectText, "object: {type: sphere}\nscale: 2", "o.yaml"),
              "o.yaml:2:1: unknown key 'scale' in an object file; did you mean 'object'?");
    EXPECT_EQ(Refusal(ReadColourListText, "camera: {}", "c.yaml"),
              "c.yaml:1:1: this is a scene file, not a colour-table file");
}

// A value as long as the file is named by its first characters only: a refusal stays a line.
TEST(SceneTextErrors, HugeValuesAreNamedByTheirFirstCharacters) {
    const std::string huge(4 << 20, 'w');
    const std::string cut = std::string(40, 'w') + "...";
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"aspect: " + huge, "s.yaml:1:9: 'aspect' needs a number, not '" + cut + "'"},
        {"aspect: \"" + huge + "\"",
         "s.yaml:1:9: 'aspect' needs a number, not the quoted text '" + cut + "'"},
        // YAML takes keys of up to 1,024 characters.
        {"camera: {" + std::string(1000, 'w') + ": 1}",
         "s.yaml:1:10: unknown key '" + cut + "' in the camera"},
        {"aspect: 1" + std::string(4 << 20, '0'),
         "s.yaml:1:9: 'aspect': 1" + std::string(39, '0') + "... is out of the range of a double"},
        {"objects: [{type: sphere, textures: [{function: Wood" + huge + "}]}]",
         "s.yaml:1:48: unknown function 'Wood" + std::string(36, 'w') + "...'"},
    };
    for (const Case& c : cases) {
        scene_test::TestAllocator none(0);
        SceneTextError error;
        EXPECT_EQ(ReadSceneText(none, c.text, &error), nullptr);
        const std::string message = DescribeSceneTextError(error, "s.yaml");
        EXPECT_EQ(message.substr(0, c.message.size()), c.message);
        EXPECT_LT(message.size(), 200u) << message.substr(0, 200);
    }
}

}  // namespace
