/*
 * Answers row, column and text requests from one heap-held SharedBlock, which the set owns and
 * GetBlock lends out as a bare pointer. GoToRow picks the row and GetString then reads from it, so
 * a GoToRow must succeed first. With no block, whether refused at construction or dropped by
 * Close, the readers answer E_ERROR.
 */
#include "abs_shared_result_set.h"

#include "device_environment.h"

namespace QOVA {
namespace NativeRdb {
namespace {
bool SharedBlocksRefused()
{
    auto environment = AppExecFwk::DeviceEnvironment::Newest();
    return environment && environment->RefusesSharedBlocks();
}
}  // namespace

AbsSharedResultSet::AbsSharedResultSet() = default;

AbsSharedResultSet::AbsSharedResultSet(const std::string &tableName)
{
    // A refusal by the newest device environment leaves block_ null; with no environment at all
    // the 1 x 1 block is made.
    if (!SharedBlocksRefused()) {
        block_ = std::make_unique<AppDataFwk::SharedBlock>(tableName, 1, 1);
    }
}

AbsSharedResultSet::~AbsSharedResultSet() = default;

AppDataFwk::SharedBlock *AbsSharedResultSet::GetBlock() const
{
    return block_.get();
}

int AbsSharedResultSet::GetRowCount(int &count)
{
    if (!block_) {
        return E_ERROR;
    }
    count = static_cast<int>(block_->GetRowNum());
    return E_OK;
}

int AbsSharedResultSet::GetColumnCount(int &count)
{
    if (!block_) {
        return E_ERROR;
    }
    count = static_cast<int>(block_->GetColumnNum());
    return E_OK;
}

int AbsSharedResultSet::GoToRow(int position)
{
    if (!block_) {
        return E_ERROR;
    }
    // The sign is tested first because -1 cast to uint32_t would become 4294967295.
    if (position < 0 || static_cast<uint32_t>(position) >= block_->GetRowNum()) {
        return E_ROW_OUT_OF_RANGE;
    }
    row_ = position;
    return E_OK;
}

int AbsSharedResultSet::GetString(int columnIndex, std::string &value)
{
    if (!block_) {
        return E_ERROR;
    }
    if (row_ < 0 || static_cast<uint32_t>(row_) >= block_->GetRowNum()) {
        return E_ROW_OUT_OF_RANGE;
    }
    if (columnIndex < 0 || static_cast<uint32_t>(columnIndex) >= block_->GetColumnNum()) {
        return E_COLUMN_OUT_OF_RANGE;
    }
    std::string text;
    if (block_->GetCellText(static_cast<uint32_t>(row_), static_cast<uint32_t>(columnIndex), text) !=
        AppDataFwk::SharedBlock::SHARED_BLOCK_OK) {
        return E_NULL_CELL;
    }
    value = std::move(text);
    return E_OK;
}

int AbsSharedResultSet::Close()
{
    // Pointers handed out earlier by GetBlock dangle from here on.
    block_.reset();
    row_ = -1;
    closed_ = true;
    return E_OK;
}

}  // namespace NativeRdb
}  // namespace QOVA
