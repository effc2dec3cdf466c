#include "core/scene/record_list.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/scene/scene_test_support.h"

namespace {

using scene_test::AddCol;
using scene_test::AddObject;
using scene_test::AddTex;
using scene_test::TestAllocator;

// Colour entries named by their pos value ('P' = 80, ...), so lists read as strings.
struct Named {
    TestAllocator alloc;
    COL* head = nullptr;
    std::map<char, COL*> byName;

    explicit Named(const std::string& names) {
        COL* last = nullptr;
        for (char name : names) last = Add(name, last);
    }
    COL* Add(char name, COL* after) {
        COL* col = CreateInList(alloc, &head, after);
        col->pos = name;
        byName[name] = col;
        return col;
    }
    // The list forwards, checked against its prev links on the way.
    std::string Order() const {
        std::string names;
        const COL* before = nullptr;
        for (const COL* col = head; col != nullptr; col = col->next) {
            EXPECT_EQ(col->prev, before) << "prev of " << static_cast<char>(col->pos);
            names += static_cast<char>(col->pos);
            before = col;
        }
        return names;
    }
    ~Named() { ReleaseList(alloc, &head); }
};

struct LinkCase {
    const char* list;
    char after;  // 0: null; a name not in the list: a record of no list
    const char* expected;
};

TEST(RecordList, LinkPlacesTheNode) {
    const LinkCase cases[] = {
        {"", 0, "N"},        // into an empty list
        {"", 'X', "N"},      // empty list with a non-null after: after is ignored
        {"PQ", 0, "NPQ"},    // after null: at the front
        {"PQ", 'P', "PNQ"},  // behind after, in the middle
        {"PQ", 'Q', "PQN"},  // behind the last record
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " after " +
                     (c.after ? std::string(1, c.after) : "null"));
        Named list(c.list);
        COL* stray = nullptr;
        COL* after = nullptr;
        if (c.after != 0) {
            if (list.byName.count(c.after)) {
                after = list.byName[c.after];
            } else {
                stray = static_cast<COL*>(list.alloc.Allocate(sizeof(COL)));
                after = stray;
            }
        }
        COL* node = static_cast<COL*>(list.alloc.Allocate(sizeof(COL)));
        // Stale links in the node must not survive.
        node->next = node->prev = after != nullptr ? after : node;
        node->pos = 'N';
        Link(&list.head, after, node);
        EXPECT_EQ(list.Order(), c.expected);
        if (stray != nullptr) {
            EXPECT_EQ(stray->next, nullptr);
            ReleaseRecord(list.alloc, stray);
        }
    }
}

struct UnlinkCase {
    const char* list;
    char node;
    char result;  // 0: null
    const char* expected;
};

TEST(RecordList, UnlinkReturnsTheRecordThatTakesThePlace) {
    const UnlinkCase cases[] = {
        {"PQR", 'Q', 'P', "PR"},  // middle: the previous record
        {"PQR", 'R', 'Q', "PQ"},  // last: the previous record
        {"PQ", 'P', 'Q', "Q"},    // first: the next record, which becomes the head
        {"P", 'P', 0, ""},        // only record: null and an empty list
    };
    for (const UnlinkCase& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " without " + c.node);
        Named list(c.list);
        COL* node = list.byName[c.node];
        COL* result = Unlink(&list.head, node);
        EXPECT_EQ(result, c.result ? list.byName[c.result] : nullptr);
        EXPECT_EQ(list.Order(), c.expected);
        ReleaseRecord(list.alloc, node);
    }
}

TEST(RecordList, CreateInListLinksOrReturnsNull) {
    TestAllocator alloc(2);
    COL* head = nullptr;
    COL* p = CreateInList(alloc, &head, static_cast<COL*>(nullptr));
    COL* q = CreateInList(alloc, &head, p);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(head, p);
    EXPECT_EQ(p->next, q);
    EXPECT_EQ(q->prev, p);
    // The allocator is exhausted: nothing is created and the list stays as it was.
    EXPECT_EQ(CreateInList(alloc, &head, static_cast<COL*>(nullptr)), nullptr);
    EXPECT_EQ(head, p);
    EXPECT_EQ(q->next, nullptr);
    ReleaseList(alloc, &head);
    EXPECT_EQ(alloc.live(), 0);
}

TEST(RecordList, RemoveAndReleaseReturnsAsUnlink) {
    Named list("PQR");
    EXPECT_EQ(RemoveAndRelease(list.alloc, &list.head, static_cast<COL*>(nullptr)), nullptr);
    EXPECT_EQ(list.alloc.live(), 3);
    EXPECT_EQ(RemoveAndRelease(list.alloc, &list.head, list.byName['P']), list.byName['Q']);
    EXPECT_EQ(list.Order(), "QR");
    EXPECT_EQ(list.alloc.live(), 2);
}

TEST(RecordList, ReleaseListEmptiesALongList) {
    TestAllocator alloc;
    COL* head = nullptr;
    for (int i = 0; i < 10000; ++i) CreateInList(alloc, &head, static_cast<COL*>(nullptr));
    ASSERT_EQ(alloc.live(), 10000);
    ReleaseList(alloc, &head);
    EXPECT_EQ(head, nullptr);
    EXPECT_EQ(alloc.live(), 0);
}

TEST(RecordList, ReleaseTextureListReturnsLayersAndColours) {
    TestAllocator alloc;
    ED_OBJ holder{};
    for (int layer = 0; layer < 2; ++layer) {
        TEX* tex = AddTex(alloc, &holder);
        for (int i = 0; i < 3; ++i) AddCol(alloc, tex, i / 2.0, 255, 0, 0);
    }
    ASSERT_EQ(alloc.live(), 8);
    ReleaseTextureList(alloc, &holder.tex);
    EXPECT_EQ(holder.tex, nullptr);
    EXPECT_EQ(alloc.live(), 0);
}

TEST(RecordList, ReleaseObjectReturnsTheWholeTree) {
    TestAllocator alloc;
    ED_OBJ* objects = nullptr;
    ED_OBJ* before = AddObject(alloc, &objects, TYPE_SPHERE);
    ED_OBJ* root = AddObject(alloc, &objects, TYPE_SPHERE);  // list: root, before
    ED_OBJ* operand = nullptr;
    for (int i = 0; i < 3; ++i) operand = AddObject(alloc, &root->operands, TYPE_PLANE | OP_AND);
    // One operand has its own operand: a quadric with its block.
    AddObject(alloc, &operand->operands, TYPE_QUADRIC | OP_AND_NOT);
    AddObject(alloc, &root->linked, TYPE_TUBE);
    const int others = 3;  // the object `before` with its layer and colour
    // 6 objects with a layer and a colour each, and one quadric block.
    ASSERT_EQ(alloc.live(), others + 6 * 3 + 1);
    EXPECT_EQ(ReleaseObject(alloc, &objects, root), before);
    EXPECT_EQ(objects, before);
    EXPECT_EQ(alloc.live(), others);
    EXPECT_EQ(ReleaseObject(alloc, &objects, before), nullptr);
    EXPECT_EQ(objects, nullptr);
    EXPECT_EQ(alloc.live(), 0);
}

TEST(RecordList, ReleaseObjectSurvivesAVeryDeepTree) {
    TestAllocator alloc;
    ED_OBJ* head = nullptr;
    ED_OBJ* root = CreateInList(alloc, &head, static_cast<ED_OBJ*>(nullptr));
    SetObjectDefaults(root, TYPE_SPHERE);
    ED_OBJ* at = root;
    // Far deeper than any call stack could follow recursively.
    for (int i = 0; i < 1000000; ++i) {
        ED_OBJ** list = i % 2 ? &at->linked : &at->operands;
        at = CreateInList(alloc, list, static_cast<ED_OBJ*>(nullptr));
        SetObjectDefaults(at, TYPE_SPHERE | OP_AND);
    }
    ReleaseObject(alloc, &head, root);
    EXPECT_EQ(head, nullptr);
    EXPECT_EQ(alloc.live(), 0);
}

TEST(RecordList, ReleaseSceneReturnsEveryRecord) {
    TestAllocator alloc;
    SCENE* scene = scene_test::NewScene(alloc);
    AddObject(alloc, &scene->objects, TYPE_SPHERE);
    ED_OBJ* plane = AddObject(alloc, &scene->objects, TYPE_PLANE);
    AddObject(alloc, &plane->operands, TYPE_SPHERE | OP_AND_NOT);
    AddObject(alloc, &scene->lights, TYPE_LIGHT);
    AddObject(alloc, &scene->lights, TYPE_LIGHT);
    ASSERT_EQ(alloc.live(), 1 + 5 * 3);
    ReleaseScene(alloc, scene);
    EXPECT_EQ(alloc.live(), 0);
    ReleaseScene(alloc, nullptr);  // nothing to do, and no crash
}

}  // namespace
