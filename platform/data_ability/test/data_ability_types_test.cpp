// The data-ability value types and the result set with its shared block.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "abs_shared_result_set.h"
#include "data_ability_predicates.h"
#include "device.h"
#include "shared_block.h"
#include "values_bucket.h"

namespace QOVA {
namespace {

using AppDataFwk::SharedBlock;
using NativeRdb::AbsSharedResultSet;

// Seven puts over six column names, then reads, deletions and a clear, check that a column holds
// one value at a time and that a missing one is reported by a false return.
TEST(ValuesBucket, KeepsOneValueOfEachKindPerColumn)
{
    NativeRdb::ValuesBucket bucket;
    EXPECT_TRUE(bucket.IsEmpty());
    bucket.PutString("s", "text");
    bucket.PutInt("i", -7);
    bucket.PutLong("l", INT64_MAX);
    bucket.PutDouble("d", 2.5);
    bucket.PutBool("b", true);
    bucket.PutNull("n");
    bucket.PutInt("s", 3);  // replaces the string
    // The seventh put reuses "s", so the count stays at the six names s, i, l, d, b and n.
    EXPECT_EQ(bucket.Size(), 6);
    NativeRdb::ValueObject value;
    ASSERT_TRUE(bucket.GetObject("s", value));
    std::string text = "kept";
    // The column now holds an int, so reading it as text must fail and leave the output alone; the
    // seed "kept" would show an overwrite.
    EXPECT_FALSE(value.GetString(text));
    EXPECT_EQ(text, "kept");
    int64_t number = 0;
    EXPECT_TRUE(value.GetLong(number));
    EXPECT_EQ(number, 3);
    ASSERT_TRUE(bucket.GetObject("l", value));
    EXPECT_TRUE(value.GetLong(number));
    EXPECT_EQ(number, INT64_MAX);
    ASSERT_TRUE(bucket.GetObject("n", value));
    EXPECT_EQ(value.GetType(), NativeRdb::ValueObjectType::TYPE_NULL);
    EXPECT_FALSE(bucket.GetObject("absent", value));
    bucket.Delete("b");
    bucket.Delete("absent");
    EXPECT_FALSE(bucket.HasColumn("b"));
    EXPECT_TRUE(bucket.HasColumn("d"));
    bucket.Clear();
    EXPECT_TRUE(bucket.IsEmpty());
}

TEST(DataAbilityPredicates, BuildsAWhereClauseWithItsArguments)
{
    NativeRdb::DataAbilityPredicates empty;
    EXPECT_EQ(empty.GetWhereClause(), "");
    EXPECT_TRUE(empty.GetWhereArgs().empty());
    EXPECT_EQ(empty.GetLimit(), -1);
    NativeRdb::DataAbilityPredicates predicates;
    // Values travel apart from the clause, which gets one ? for each of them, so the quote in a'b
    // needs no escaping. The empty string still takes its place in the list, keeping three
    // arguments for three marks, and the limit stays out of the clause.
    predicates.EqualTo("name", "a'b").And().EqualTo("age", "3").Or().EqualTo("x", "").Limit(5);
    EXPECT_EQ(predicates.GetWhereClause(), "name = ? AND age = ? OR x = ?");
    EXPECT_EQ(predicates.GetWhereArgs(), (std::vector<std::string>{"a'b", "3", ""}));
    EXPECT_EQ(predicates.GetLimit(), 5);
}

// The size counts the closing zero, so "Query" takes 6. Each case writes one cell of a 2 by 3
// grid, where rows 0 to 1 and columns 0 to 2 exist, and checks what is left in it.
TEST(SharedBlock, PutStringReadsExactlyTheSizeItIsGiven)
{
    struct Case {
        const char *name;
        uint32_t row;
        uint32_t column;
        const char *value;
        size_t size;
        int result;
        const char *stored;  // nullptr: the cell stays null
    };
    static const char NOT_TERMINATED[] = {'a', 'b', 'c'};
    // Size 2 covers 'a' and the first zero and stores "a"; size 4 ends at the second zero and
    // stores three bytes, the middle one a zero.
    static const char INNER_ZERO[] = {'a', '\0', 'b', '\0'};
    const Case cases[] = {
        {"text and its zero", 1, 2, "Query", 6, SharedBlock::SHARED_BLOCK_OK, "Query"},
        {"only the zero", 0, 0, "", 1, SharedBlock::SHARED_BLOCK_OK, ""},
        {"a shorter size ending at an inner zero", 0, 1, INNER_ZERO, 2, SharedBlock::SHARED_BLOCK_OK, "a"},
        {"an inner zero kept", 0, 1, INNER_ZERO, 4, SharedBlock::SHARED_BLOCK_OK, "a\0b"},
        {"size 0", 0, 0, "Query", 0, SharedBlock::SHARED_BLOCK_BAD_VALUE, nullptr},
        {"last byte not zero", 0, 0, NOT_TERMINATED, 3, SharedBlock::SHARED_BLOCK_BAD_VALUE, nullptr},
        {"size short of the zero", 0, 0, "Query", 5, SharedBlock::SHARED_BLOCK_BAD_VALUE, nullptr},
        {"null value", 0, 0, nullptr, 6, SharedBlock::SHARED_BLOCK_BAD_VALUE, nullptr},
        {"row outside", 2, 0, "Query", 6, SharedBlock::SHARED_BLOCK_BAD_VALUE, nullptr},
        {"column outside", 0, 3, "Query", 6, SharedBlock::SHARED_BLOCK_BAD_VALUE, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new block for each case keeps a cell filled by one case from being read by the next.
        SharedBlock block("t", 2, 3);
        EXPECT_EQ(block.PutString(c.row, c.column, c.value, c.size), c.result);
        std::string text = "unchanged";
        if (c.stored != nullptr) {
            ASSERT_EQ(block.GetCellText(c.row, c.column, text), SharedBlock::SHARED_BLOCK_OK);
            // The length is given because a string made from the pointer alone would stop at the
            // first zero: size 4 expects 3 bytes, size 1 the empty string.
            EXPECT_EQ(text, std::string(c.stored, c.size - 1));
        } else if (c.row < 2 && c.column < 3) {
            // A refused put must leave the cell null, and reading a null cell must not touch the
            // output. The two cases outside the grid have no cell to read and skip this.
            EXPECT_EQ(block.GetCellText(c.row, c.column, text), SharedBlock::SHARED_BLOCK_NULL_CELL);
            EXPECT_EQ(text, "unchanged");
        }
    }
}

TEST(SharedBlock, GrowsByRowsOfNullCellsAndFixesItsColumnsOnce)
{
    SharedBlock block("t", 0, 0);
    EXPECT_EQ(block.AllocRow(), SharedBlock::SHARED_BLOCK_INVALID_OPERATION);
    EXPECT_EQ(block.SetColumnNum(2), SharedBlock::SHARED_BLOCK_OK);
    EXPECT_EQ(block.AllocRow(), SharedBlock::SHARED_BLOCK_OK);
    // With a row in place the width can no longer change from 2 to 3, while asking for the same
    // width again succeeds.
    EXPECT_EQ(block.SetColumnNum(3), SharedBlock::SHARED_BLOCK_INVALID_OPERATION);
    EXPECT_EQ(block.SetColumnNum(2), SharedBlock::SHARED_BLOCK_OK);
    EXPECT_EQ(block.GetRowNum(), 1u);
    EXPECT_EQ(block.GetColumnNum(), 2u);
    EXPECT_EQ(block.PutString(0, 1, "x", 2), SharedBlock::SHARED_BLOCK_OK);
    // The cell held "x" until here, so the null read shows that PutNull clears a stored text.
    EXPECT_EQ(block.PutNull(0, 1), SharedBlock::SHARED_BLOCK_OK);
    std::string text;
    EXPECT_EQ(block.GetCellText(0, 1, text), SharedBlock::SHARED_BLOCK_NULL_CELL);
    EXPECT_EQ(block.PutNull(1, 0), SharedBlock::SHARED_BLOCK_BAD_VALUE);
    // A grid past the limit is not made.
    SharedBlock huge("h", UINT32_MAX, UINT32_MAX);
    EXPECT_EQ(huge.GetRowNum(), 0u);
    EXPECT_EQ(huge.GetColumnNum(), 0u);
}

TEST(AbsSharedResultSet, AFreshSetOfATableHasOneNullCell)
{
    AbsSharedResultSet set("Query");
    SharedBlock *block = set.GetBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Name(), "Query");
    int rows = 0;
    int columns = 0;
    EXPECT_EQ(set.GetRowCount(rows), NativeRdb::E_OK);
    EXPECT_EQ(set.GetColumnCount(columns), NativeRdb::E_OK);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(columns, 1);
    std::string value = "Query";
    EXPECT_EQ(set.GetString(0, value), NativeRdb::E_ROW_OUT_OF_RANGE) << "no current row yet";
    ASSERT_EQ(set.GoToRow(0), NativeRdb::E_OK);
    EXPECT_EQ(set.GetString(0, value), NativeRdb::E_NULL_CELL);
    EXPECT_EQ(value, "Query") << "a null cell leaves the value as it was";

    // The text goes straight into the block; the set, still on row 0, must see it without another
    // GoToRow.
    ASSERT_EQ(block->PutString(0, 0, "Query", 6), SharedBlock::SHARED_BLOCK_OK);
    value.clear();
    EXPECT_EQ(set.GetString(0, value), NativeRdb::E_OK);
    EXPECT_EQ(value, "Query");

    struct Case {
        const char *name;
        int row;
        int column;
        int goResult;
        int getResult;
    };
    // The cases run in order on one set. A refused move is expected to keep the current row, so
    // after GoToRow(1) or GoToRow(-1) the read still finds "Query" in row 0.
    const Case cases[] = {
        {"row past the end", 1, 0, NativeRdb::E_ROW_OUT_OF_RANGE, NativeRdb::E_OK},
        {"negative row", -1, 0, NativeRdb::E_ROW_OUT_OF_RANGE, NativeRdb::E_OK},
        {"column past the end", 0, 1, NativeRdb::E_OK, NativeRdb::E_COLUMN_OUT_OF_RANGE},
        {"negative column", 0, -1, NativeRdb::E_OK, NativeRdb::E_COLUMN_OUT_OF_RANGE},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(set.GoToRow(c.row), c.goResult);
        std::string text = "kept";
        EXPECT_EQ(set.GetString(c.column, text), c.getResult);
        EXPECT_EQ(text, c.getResult == NativeRdb::E_OK ? "Query" : "kept");
    }
    EXPECT_EQ(set.Close(), NativeRdb::E_OK);
    EXPECT_TRUE(set.IsClosed());
    EXPECT_EQ(set.GetBlock(), nullptr);
    EXPECT_EQ(set.GoToRow(0), NativeRdb::E_ERROR);
}

TEST(AbsSharedResultSet, NoBlockWithoutATableOrWhileTheDeviceRefusesThem)
{
    AbsSharedResultSet plain;
    EXPECT_EQ(plain.GetBlock(), nullptr);
    EXPECT_EQ(plain.GoToRow(0), NativeRdb::E_ERROR);

    Platform::Device device;
    // The switch goes on before the result set is made, because it governs whether a new one gets
    // a block.
    device.SetRefusal(Platform::Refusal::SHARED_BLOCK, true);
    AbsSharedResultSet refused("Query");
    EXPECT_EQ(refused.GetBlock(), nullptr);
    EXPECT_EQ(refused.GoToRow(0), NativeRdb::E_ERROR);
    std::string value = "Query";
    EXPECT_EQ(refused.GetString(0, value), NativeRdb::E_ERROR);
    EXPECT_EQ(value, "Query");
    int rows = 5;
    EXPECT_EQ(refused.GetRowCount(rows), NativeRdb::E_ERROR);

    device.SetRefusal(Platform::Refusal::SHARED_BLOCK, false);
    AbsSharedResultSet allowed("Query");
    EXPECT_NE(allowed.GetBlock(), nullptr);
}

}  // namespace
}  // namespace QOVA
