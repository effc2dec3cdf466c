// The fast parsers against the YAML library's: whatever text they take, they build the very
// tree the YAML parser builds from it, places included; what they cannot read alike they leave.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/scene/scene_file.h"
#include "core/scene/scene_test_support.h"
#include "core/scene_text/scene_text.h"
#include "core/scene_text/text_tree_builder.h"
#include "testing/paths.h"

namespace {

// Each fast parser that takes the text must build the YAML parser's tree.
FastParses ExpectSameTrees(const std::string& text) {
    const FastParses parses = CompareFastParsers(text);
    EXPECT_EQ(parses.difference, "") << text;
    return parses;
}

std::string TextOf(const SCENE& scene, SceneTextStyle style) {
    std::string text;
    SceneFileStatus refusal = SceneFileStatus::Ok;
    EXPECT_TRUE(WriteSceneText(scene, style, &text, &refusal));
    return text;
}

// What the writers make is of the common shape, in both styles, and reads alike.
TEST(TextTree, WrittenTextsTakeTheFastParsers) {
    scene_test::TestAllocator alloc;
    SCENE* rich = scene_test::RichScene(alloc);
    SCENE* empty = scene_test::NewScene(alloc);
    for (const SCENE* scene : {rich, empty}) {
        const FastParses yaml = ExpectSameTrees(TextOf(*scene, SceneTextStyle::Yaml));
        EXPECT_TRUE(yaml.common);
        const FastParses json = ExpectSameTrees(TextOf(*scene, SceneTextStyle::Json));
        EXPECT_TRUE(json.common);
        EXPECT_TRUE(json.json);
    }
    ReleaseScene(alloc, rich);
    ReleaseScene(alloc, empty);
}

// Texts near the edge of the common shape: each is either left to the YAML parser or read as
// it reads it. The ones marked must be taken by the parser named.
TEST(TextTree, TextsNearTheCommonShapeReadAsTheYamlParserReadsThem) {
    struct Case {
        const char* text;
        bool common;  // the common parser takes it
        bool json;    // the JSON parser takes it
    };
    const Case cases[] = {
        {"aspect: 1\nobjects:\n  - type: sphere\n    size: [1, 2, 3]\n", true, false},
        {"objects:\n- type: sphere\n- {type: plane}\naspect: 2", true, false},
        {"objects:\n  - type: sphere\n\n\n    textures:\n      - {phong: 0.4}\n", true, false},
        {"a:\n  b:\n    c: [1, [2, [3]], {d: e}]\n  f: -1.5e+3\n", true, false},
        {"- a b c\n- -5\n- .5\n- +1\n", true, false},
        {"{\"aspect\": 1, \"objects\": [],}", true, false},  // a trailing comma
        {"{\"aspect\": 1, \"objects\": [{\"type\": \"sphere\"}]}", true, true},
        {"{\"a\": null, \"b\": true, \"c\": \"Chess 1\"}", true, true},
        {"{\n  \"aspect\": 1,\n  \"objects\": [\n    {\"type\": \"sphere\"}\n  ]\n}\n", false,
         true},
        {"{\"a\":1}", false, true},
        {"{}", true, true},
        {"[]", true, true},
        {"a: null\nb: NULL\nc: Null\n", true, false},
        {"a: ~\n", false, false},
        {"{\"a\"\n: 1}", false, false},
        // Left to the YAML parser: a word running on over lines, comments, quotes of other
        // kinds, escapes, tabs, line ends with carriage returns, markers, anchors, empty values.
        {"a: foo\n  bar\n", false, false},
        {"a:\n  foo\n", false, false},
        {"- foo\n  bar\n", false, false},
        {"a: 1 # one\n", false, false},
        {"# note\na: 1\n", false, false},
        {"a: 'x'\n", false, false},
        {"{\"a\": \"x\\ty\"}", false, true},
        {"{\"a\": \"\\u00e9\"}", false, false},
        {"a:\t1\n", false, false},
        {"a: 1\r\nb: 2\r\n", false, false},
        {"---\na: 1\n", false, false},
        {"a: 1\n...\n", false, false},
        {"a: &x 1\nb: *x\n", false, false},
        {"a:\nb: 1\n", false, false},
        {"a: b: c\n", false, false},
        {"a: [1, 2\n", false, false},
        {"{a:1}", false, false},
        {"[a: 1]", false, false},
        {"a: 1\n b: 2\n", false, false},
        {"  a: 1\n", false, false},
        {"a: 1\n  \n", false, false},
        {"a: 1 \n", false, false},
        {"- - 1\n", false, false},
        {"a: -\n", false, false},
        {"", false, false},
        {"{\"a\": 1} x", false, false},
        {"[1, 2] [3]", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FastParses taken = ExpectSameTrees(c.text);
        EXPECT_EQ(taken.common, c.common);
        EXPECT_EQ(taken.json, c.json);
    }
}

// Keys longer than the YAML parser takes, and nesting deeper than it takes, are left to it.
TEST(TextTree, WhatTheYamlParserRefusesTheFastParsersLeave) {
    const std::string longKey = "{" + std::string(1100, 'k') + ": 1}";
    const std::string deep = std::string(600, '[') + std::string(600, ']');
    for (const std::string& text : {longKey, deep}) {
        const FastParses taken = ExpectSameTrees(text);
        EXPECT_FALSE(taken.common);
        EXPECT_FALSE(taken.json);
    }
}

// The samples, written by hand with comments, and random changes of written texts: never a
// tree other than the YAML parser's.
TEST(TextTree, SamplesAndChangedTextsNeverReadOtherwise) {
    std::vector<std::string> texts;
    for (const auto& entry :
         std::filesystem::directory_iterator(lumo_test::SourcePath("samples"))) {
        if (entry.path().extension() != ".yaml") continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        texts.push_back(text.str());
    }
    EXPECT_FALSE(texts.empty());
    scene_test::TestAllocator alloc;
    SCENE* rich = scene_test::RichScene(alloc);
    const std::string json = TextOf(*rich, SceneTextStyle::Json);
    // The JSON laid out over lines, as other programs write it.
    std::string laidOut;
    for (const char c : json) {
        laidOut += c;
        if (c == ',' || c == '{' || c == '[') laidOut += "\n  ";
    }
    const std::string written[] = {TextOf(*rich, SceneTextStyle::Yaml), json, laidOut};
    ReleaseScene(alloc, rich);
    std::mt19937 random(20270103);
    const std::string alphabet = " \n\t\r:-,[]{}\"'\\#&*a1.e";
    for (int round = 0; round < 3000; ++round) {
        std::string text = written[round % 3];
        for (int changes = 1 + static_cast<int>(random() % 3); changes > 0; --changes) {
            const std::size_t at = random() % text.size();
            const char c = alphabet[random() % alphabet.size()];
            switch (random() % 3) {
                case 0:
                    text[at] = c;
                    break;
                case 1:
                    text.insert(text.begin() + static_cast<long>(at), c);
                    break;
                default:
                    text.erase(at, 1);
                    break;
            }
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) ExpectSameTrees(text);
}

}  // namespace
