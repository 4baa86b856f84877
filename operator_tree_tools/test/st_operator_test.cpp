/*
 * Tests how StOperator trees are flattened to a list of strings, rebuilt from such a list, share
 * their children and are counted. Trees are mostly compared in flattened form: six entries a node,
 * the child count first, a parent before its children and siblings in order. The rebuild tests
 * therefore rely on the flattening that the first tests check by itself. The node counter is
 * static and shared by the whole process, so tests of it compare with a value read at their start,
 * not with zero.
 */
#include "st_operator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data_test_names.h"

namespace {

using STtools::DeserializationStOperatorFromVector;
using STtools::PullOperatorFromVector;
using STtools::PushOperatorInVector;
using STtools::SerializationStOperatorToVector;
using STtools::StOperator;
using Entries = std::vector<std::string>;

// Joins the parts in order. As a node's entries are contiguous, whole nodes placed one after
// another read as a flattened tree, provided the counts agree with what follows.
Entries Concat(std::initializer_list<Entries> parts)
{
    Entries all;
    for (const Entries &part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// A root of type "0" with two leaves: a data ability's "Insert" and a page.
const Entries EXAMPLE = {"2", "0", "", "", "", "", "0", "2", "B", "D", "Insert", "", "0", "0", "B", "P", "", ""};
// Entry order here and in the leaves below: child count, ability type, bundle name, ability name,
// operator name, message. The first "0" is the count, the second the type.
const Entries DEFAULT_NODE = {"0", "0", "", "", "", ""};
const Entries LEAF_Q = {"0", "2", "b", "a", "Query", "m"};
const Entries LEAF_INSERT = {"0", "2", "B", "D", "Insert", ""};
const Entries LEAF_DELETE = {"0", "2", "B", "X", "Delete", ""};

// Builds through the API the tree that EXAMPLE spells out by hand, so the two must change
// together. It adds three nodes to the counter.
std::unique_ptr<StOperator> ExampleTree()
{
    auto root = std::make_unique<StOperator>();
    root->AddChildOperator(std::make_shared<StOperator>("2", "B", "D", "Insert", ""));
    root->AddChildOperator(std::make_shared<StOperator>("0", "B", "P", "", ""));
    return root;
}

// Each Case owns its tree through a unique_ptr and can't be copied, so the loop has to take it by
// reference.
TEST(StOperatorFlatten, Table)
{
    struct Case {
        const char *name;
        std::unique_ptr<StOperator> tree;
        Entries expected;
    };
    Case cases[] = {
        {"default node", std::make_unique<StOperator>(), DEFAULT_NODE},
        {"five-argument node", std::make_unique<StOperator>("2", "b", "a", "Query", "m"), LEAF_Q},
        {"example", ExampleTree(), EXAMPLE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SerializationStOperatorToVector(*c.tree), c.expected);
    }
}

// Ties the literal type set by the default constructor to the named constant; a change to one of
// them alone fails here.
TEST(StOperatorFlatten, DefaultNodeIsAPageAbility)
{
    EXPECT_EQ(StOperator().GetAbilityType(), QOVA::AppExecFwk::ABILITY_TYPE_PAGE);
}

// The list is appended to, not replaced: "x" and "y" stay in front of the 18 entries of the three
// nodes.
TEST(StOperatorFlatten, PushKeepsWhatTheListHeld)
{
    Entries list = {"x", "y"};
    PushOperatorInVector(list, *ExampleTree());
    EXPECT_EQ(list, Concat({{"x", "y"}, EXAMPLE}));
}

// The grandchild "Insert" must come before its parent's sibling "Delete". The reader depends on
// this order, as nothing but the counts tells it where a subtree ends.
TEST(StOperatorFlatten, NestedChildrenInPreOrder)
{
    StOperator root;
    auto first = std::make_shared<StOperator>("0", "B", "P", "", "");
    first->AddChildOperator(std::make_shared<StOperator>("2", "B", "D", "Insert", ""));
    root.AddChildOperator(first);
    root.AddChildOperator(std::make_shared<StOperator>("2", "B", "X", "Delete", ""));
    EXPECT_EQ(SerializationStOperatorToVector(root),
        Concat({{"2", "0", "", "", "", ""}, {"1", "0", "B", "P", "", ""}, LEAF_INSERT, LEAF_DELETE}));
}

// Each row checks the return value, the tree built and the entries left over. A false result
// doesn't mean an untouched root: what was read before the list ran out, or around a bad count,
// stays in the tree.
TEST(StOperatorRebuild, Table)
{
    struct Case {
        const char *name;
        Entries input;
        bool result;
        // Its counts are those of the children really made, not those read: an input count of "-1"
        // comes back as "0", and a "3" followed by one child as "1".
        Entries tree;  // the rebuilt root, flattened
        Entries leftover;
    };
    // What follows the root's count, so that a row can put its own spelling of 2 in front, such as
    // "2x", " 2" or "+2".
    const Entries twoLeavesUnder = Concat({{"0", "", "", "", ""}, LEAF_INSERT, LEAF_DELETE});
    const Entries twoLeaves = Concat({{"2"}, twoLeavesUnder});
    const Case cases[] = {
        {"example", EXAMPLE, true, EXAMPLE, {}},
        {"count -1 is a leaf", {"-1", "2", "b", "a", "Query", "m"}, true, LEAF_Q, {}},
        {"count 0 is a leaf", LEAF_Q, true, LEAF_Q, {}},
        {"smallest int is a leaf", {"-2147483648", "2", "b", "a", "Query", "m"}, true, LEAF_Q, {}},
        {"digit then letter", Concat({{"2x"}, twoLeavesUnder}), true, twoLeaves, {}},
        {"blank then digit", Concat({{" 2"}, twoLeavesUnder}), true, twoLeaves, {}},
        {"plus sign", Concat({{"+2"}, twoLeavesUnder}), true, twoLeaves, {}},
        {"nested",
            Concat({{"2", "0", "", "", "", ""}, {"1", "0", "B", "P", "", ""}, LEAF_INSERT, LEAF_DELETE}), true,
            Concat({{"2", "0", "", "", "", ""}, {"1", "0", "B", "P", "", ""}, LEAF_INSERT, LEAF_DELETE}), {}},
        {"second tree stays", Concat({EXAMPLE, LEAF_DELETE}), true, EXAMPLE, LEAF_DELETE},
        {"empty list", {}, false, DEFAULT_NODE, {}},
        {"no digit", {"abc"}, false, DEFAULT_NODE, {}},
        {"blank count", {" ", "2", "b", "a", "Query", "m"}, false, LEAF_Q, {}},
        {"sign alone", {"-", "2", "b", "a", "Query", "m"}, false, LEAF_Q, {}},
        {"count above int", {"99999999999", "2", "b", "a", "Query", "m"}, false, LEAF_Q, {}},
        {"count one above int", {"2147483648", "2", "b", "a", "Query", "m"}, false, LEAF_Q, {}},
        {"count below int", {"-2147483649", "2", "b", "a", "Query", "m"}, false, LEAF_Q, {}},
        {"bad child count keeps its fields and siblings go on",
            Concat({{"2", "0", "", "", "", ""}, {"x", "2", "B", "D", "Insert", ""}, LEAF_DELETE, LEAF_Q}), false,
            Concat({{"2", "0", "", "", "", ""}, LEAF_INSERT, LEAF_DELETE}), LEAF_Q},
        {"count 3 with one child", Concat({{"3", "0", "", "", "", ""}, LEAF_INSERT}), false,
            Concat({{"1", "0", "", "", "", ""}, LEAF_INSERT}), {}},
        {"list ends after the third field", {"0", "2", "b", "a"}, false, {"0", "2", "b", "a", "", ""}, {}},
        {"huge count then six entries", {"2147483647", "2", "b", "a", "Query", "m", "0"}, false,
            Concat({{"1", "2", "b", "a", "Query", "m"}, DEFAULT_NODE}), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StOperator root;
        // A copy, because the call removes the entries it reads and the table is const.
        Entries list = c.input;
        EXPECT_EQ(DeserializationStOperatorFromVector(root, list), c.result);
        EXPECT_EQ(SerializationStOperatorToVector(root), c.tree);
        EXPECT_EQ(list, c.leftover);
    }
}

TEST(StOperatorRebuild, ExampleChildrenInOrder)
{
    StOperator root;
    Entries list = EXAMPLE;
    ASSERT_TRUE(PullOperatorFromVector(root, list));
    auto children = root.GetChildOperator();
    // Stops the test on a wrong size, before the indexing below could run past the end.
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->GetAbilityType(), "2");
    EXPECT_EQ(children[0]->GetBundleName(), "B");
    EXPECT_EQ(children[0]->GetAbilityName(), "D");
    EXPECT_EQ(children[0]->GetOperatorName(), "Insert");
    EXPECT_EQ(children[1]->GetAbilityName(), "P");
    EXPECT_EQ(children[1]->GetOperatorName(), "");
    EXPECT_TRUE(children[0]->GetChildOperator().empty());
}

// The list shrinks from 24 entries to 6 and then to 0, so each call starts at the next tree. The
// third call finds nothing to read and fails without adding a child.
TEST(StOperatorRebuild, ConsumesTheListTreeByTree)
{
    Entries list = Concat({EXAMPLE, LEAF_DELETE});
    StOperator first;
    EXPECT_TRUE(DeserializationStOperatorFromVector(first, list));
    StOperator second;
    EXPECT_TRUE(DeserializationStOperatorFromVector(second, list));
    EXPECT_EQ(SerializationStOperatorToVector(second), LEAF_DELETE);
    StOperator third;
    EXPECT_FALSE(DeserializationStOperatorFromVector(third, list));
    EXPECT_TRUE(third.GetChildOperator().empty());
}

// Fields are overwritten but children are added to those already there. The input count is 1, yet
// the result has 2: "Delete" from before the call, then "Insert" from the list.
TEST(StOperatorRebuild, AppendsAfterExistingChildrenAndReplacesFields)
{
    StOperator root("2", "old", "old", "old", "old");
    root.AddChildOperator(std::make_shared<StOperator>("2", "B", "X", "Delete", ""));
    Entries list = Concat({{"1", "0", "", "", "", ""}, LEAF_INSERT});
    EXPECT_TRUE(PullOperatorFromVector(root, list));
    EXPECT_EQ(SerializationStOperatorToVector(root), Concat({{"2", "0", "", "", "", ""}, LEAF_DELETE, LEAF_INSERT}));
}

// A chain nested 100,000 deep, as a start parameter from outside could hold:
// no step may recurse per level (a recursive one overflows the stack).
TEST(StOperatorRebuild, DeepChain)
{
    constexpr int depth = 100000;
    Entries chain;
    chain.reserve(depth * 6);
    for (int i = 0; i < depth; ++i) {
        // Each node but the last has one child. The message holds the level, so a lost or swapped
        // node shows when the flattened tree is compared with the chain.
        Entries node = {i + 1 < depth ? "1" : "0", "2", "B", "D", "Query", std::to_string(i)};
        chain.insert(chain.end(), node.begin(), node.end());
    }
    const int before = StOperator::GetCountChild();
    Entries list = chain;
    Entries flat;
    auto root = std::make_unique<StOperator>();
    const bool wellFormed = PullOperatorFromVector(*root, list);
    // Read while the tree still stands. The root was counted when it was made and takes the first
    // node's entries, so depth nodes exist in all, not depth + 1.
    const int alive = StOperator::GetCountChild();
    flat = SerializationStOperatorToVector(*root);
    // Takes down the whole chain at once; the destructor must do that with a worklist too, not one
    // nested call per level.
    root.reset();
    EXPECT_TRUE(wellFormed);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(alive, before + depth);
    EXPECT_EQ(flat, chain);
    EXPECT_EQ(StOperator::GetCountChild(), before);
}

// A null child would be included in its parent's count entry but have no entries of its own, and
// the flattened list could no longer be read back. Null is therefore dropped, both on an empty
// node and after a real child.
TEST(StOperatorChildren, AddEmptyPointerChangesNothing)
{
    StOperator root;
    root.AddChildOperator(nullptr);
    EXPECT_TRUE(root.GetChildOperator().empty());
    auto child = std::make_shared<StOperator>();
    root.AddChildOperator(child);
    root.AddChildOperator(std::shared_ptr<StOperator>());
    EXPECT_EQ(root.GetChildOperator(), std::vector<std::shared_ptr<StOperator>>{child});
}

// Each call returns a new vector with the same pointers. Equality here compares pointers, so it
// shows that the nodes are shared and not cloned.
TEST(StOperatorChildren, GetSharesAndKeepsThem)
{
    auto root = ExampleTree();
    auto first = root->GetChildOperator();
    auto second = root->GetChildOperator();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(root->GetChildOperator().size(), 2u);
}

// The copy in held keeps the children alive and gives the pointers and order to compare with.
// After the pop the root flattens as a leaf, with count "0".
TEST(StOperatorChildren, PopTakesThemAll)
{
    auto root = ExampleTree();
    const auto held = root->GetChildOperator();
    EXPECT_EQ(root->PopChildOperator(), held);
    EXPECT_TRUE(root->GetChildOperator().empty());
    EXPECT_TRUE(root->PopChildOperator().empty());
    EXPECT_EQ(SerializationStOperatorToVector(*root), DEFAULT_NODE);
}

TEST(StOperatorCount, ConstructionsAndDestructions)
{
    constexpr int n = 5;
    const int before = StOperator::GetCountChild();
    {
        std::vector<std::unique_ptr<StOperator>> nodes;
        for (int i = 0; i < n; ++i) {
            // Alternates the two constructors, as each has to raise the counter by itself.
            nodes.push_back(i % 2 ? std::make_unique<StOperator>() : std::make_unique<StOperator>("2", "", "", "", ""));
        }
        EXPECT_EQ(StOperator::GetCountChild(), before + n);
        while (!nodes.empty()) {
            nodes.pop_back();
            EXPECT_EQ(StOperator::GetCountChild(), before + static_cast<int>(nodes.size()));
        }
    }
    {
        auto root = ExampleTree();
        auto grandchild = std::make_shared<StOperator>();
        root->GetChildOperator()[0]->AddChildOperator(grandchild);
        // Drops just the local reference; the tree still holds the node, so it stays in the count
        // of 4: root, two children, grandchild.
        grandchild.reset();
        EXPECT_EQ(StOperator::GetCountChild(), before + 4);
        // Copying a node copies its child pointers, not the children, so the count rises by 1 and
        // not by 4.
        StOperator copy(*root);
        EXPECT_EQ(StOperator::GetCountChild(), before + 5);
    }
    EXPECT_EQ(StOperator::GetCountChild(), before);
}

// A subtree that a caller still holds outlives its old parent, whole.
TEST(StOperatorCount, HeldSubtreeOutlivesItsParent)
{
    const int before = StOperator::GetCountChild();
    std::shared_ptr<StOperator> kept;
    {
        StOperator root;
        Entries list = Concat({{"1", "0", "", "", "", ""}, {"1", "0", "B", "P", "", ""}, LEAF_INSERT});
        ASSERT_TRUE(PullOperatorFromVector(root, list));
        // Takes a second reference to the middle node. When the root goes, that node is still held
        // elsewhere, so its own child must not be taken from it.
        kept = root.GetChildOperator()[0];
    }
    EXPECT_EQ(StOperator::GetCountChild(), before + 2);
    EXPECT_EQ(SerializationStOperatorToVector(*kept), Concat({{"1", "0", "B", "P", "", ""}, LEAF_INSERT}));
    kept.reset();
    EXPECT_EQ(StOperator::GetCountChild(), before);
}

TEST(StOperatorCount, AssignmentKeepsCountAndReleasesOldChildren)
{
    const int before = StOperator::GetCountChild();
    {
        auto target = ExampleTree();
        const StOperator source("2", "B", "D", "Query", "m");
        *target = source;
        // Four nodes existed before the assignment: the example's three and the source. The
        // target's two old children go with it, which leaves target and source.
        EXPECT_EQ(StOperator::GetCountChild(), before + 2);
        EXPECT_EQ(SerializationStOperatorToVector(*target), Concat({{"0", "2", "B", "D", "Query", "m"}}));
    }
    EXPECT_EQ(StOperator::GetCountChild(), before);
}

}  // namespace
