// AbsSharedResultSet: the result of a data ability's Query, a cursor over the
// rows of its shared block. The caller gets the very object the data ability
// returned (one process), so the ability may derive from it.
//
// AbsSharedResultSet() has no block. AbsSharedResultSet(tableName) has a
// block named after the table with one row of one null cell, unless the
// running device refuses shared blocks (Refusal::SHARED_BLOCK): then none.
//
// Results: E_OK (0) or an error. Without a block, or once closed, every call
// but Close and IsClosed fails with E_ERROR. There is no current row until
// GoToRow succeeds; GoToRow outside the rows fails and keeps the row.
// GetString fails for no current row, a column out of range or a null cell,
// and then leaves `value` as it was.
//
// Thread safety: none; one user at a time.
#ifndef QOVA_PLATFORM_ABS_SHARED_RESULT_SET_H
#define QOVA_PLATFORM_ABS_SHARED_RESULT_SET_H

#include <memory>
#include <string>

#include "shared_block.h"

namespace QOVA {
namespace NativeRdb {

constexpr int E_OK = 0;
constexpr int E_ERROR = 1;               // no block, or closed
constexpr int E_ROW_OUT_OF_RANGE = 2;    // no such row, or no current row
constexpr int E_COLUMN_OUT_OF_RANGE = 3;
constexpr int E_NULL_CELL = 4;

class AbsSharedResultSet {
public:
    AbsSharedResultSet();
    explicit AbsSharedResultSet(const std::string &tableName);
    virtual ~AbsSharedResultSet();
    AbsSharedResultSet(const AbsSharedResultSet &) = delete;
    AbsSharedResultSet &operator=(const AbsSharedResultSet &) = delete;

    // The block, owned by the set; null when there is none or once closed.
    virtual AppDataFwk::SharedBlock *GetBlock() const;
    virtual int GetRowCount(int &count);
    virtual int GetColumnCount(int &count);
    virtual int GoToRow(int position);
    virtual int GetString(int columnIndex, std::string &value);
    // Releases the block; later calls fail. Closing twice is harmless.
    virtual int Close();
    bool IsClosed() const { return closed_; }

private:
    std::unique_ptr<AppDataFwk::SharedBlock> block_;
    int row_ = -1;  // the current row; -1: none
    bool closed_ = false;
};

}  // namespace NativeRdb
}  // namespace QOVA

#endif  // QOVA_PLATFORM_ABS_SHARED_RESULT_SET_H
