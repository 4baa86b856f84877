/*
 * Keeps a grid of optional texts in one flat vector, where cell (row, column) sits at row *
 * columns_ + column. The size of cells_ stays rows_ * columns_, which is why the column count is
 * frozen once there are rows, and rows are added only at the end.
 */
#include "shared_block.h"

#include "plume.h"

namespace QOVA {
namespace AppDataFwk {
namespace {
constexpr PeloraDFX::PlumeLabel LABEL = {3, 0xD001100, "SharedBlock"};
}

SharedBlock::SharedBlock(const std::string &name, uint32_t rows, uint32_t columns) : name_(name)
{
    // Dividing avoids the overflow that rows * columns could have in 32 bits. With 3 columns the
    // bound is 1048576 / 3 = 349525 rows.
    if (columns != 0 && rows > MAX_CELLS / columns) {
        PeloraDFX::Plume::Error(LABEL, "block %{public}s: %{public}u x %{public}u cells are too many", name.c_str(),
            rows, columns);
        return;
    }
    rows_ = rows;
    columns_ = columns;
    cells_.resize(static_cast<size_t>(rows) * columns);
}

int SharedBlock::PutString(uint32_t row, uint32_t column, const char *value, size_t sizeIncludingNull)
{
    // The size is tested before the last byte is read, since size - 1 would wrap for 0.
    if (value == nullptr || sizeIncludingNull == 0 || value[sizeIncludingNull - 1] != '\0' || !Inside(row, column)) {
        return SHARED_BLOCK_BAD_VALUE;
    }
    cells_[static_cast<size_t>(row) * columns_ + column] = std::string(value, sizeIncludingNull - 1);
    return SHARED_BLOCK_OK;
}

int SharedBlock::PutNull(uint32_t row, uint32_t column)
{
    if (!Inside(row, column)) {
        return SHARED_BLOCK_BAD_VALUE;
    }
    cells_[static_cast<size_t>(row) * columns_ + column].reset();
    return SHARED_BLOCK_OK;
}

int SharedBlock::SetColumnNum(uint32_t columns)
{
    if (columns == columns_) {
        return SHARED_BLOCK_OK;
    }
    // Without rows cells_ is empty, so a new column count needs no cells moved.
    if (rows_ != 0) {
        return SHARED_BLOCK_INVALID_OPERATION;
    }
    columns_ = columns;
    return SHARED_BLOCK_OK;
}

int SharedBlock::AllocRow()
{
    if (columns_ == 0) {
        return SHARED_BLOCK_INVALID_OPERATION;
    }
    // columns_ is not zero here, so the division is defined; more than MAX_CELLS columns gives 0
    // and refuses even the first row.
    if (rows_ + 1 > MAX_CELLS / columns_) {
        return SHARED_BLOCK_NO_MEMORY;
    }
    cells_.resize(cells_.size() + columns_);
    ++rows_;
    return SHARED_BLOCK_OK;
}

int SharedBlock::GetCellText(uint32_t row, uint32_t column, std::string &value) const
{
    if (!Inside(row, column)) {
        return SHARED_BLOCK_BAD_VALUE;
    }
    const auto &cell = cells_[static_cast<size_t>(row) * columns_ + column];
    if (!cell) {
        return SHARED_BLOCK_NULL_CELL;
    }
    value = *cell;
    return SHARED_BLOCK_OK;
}

}  // namespace AppDataFwk
}  // namespace QOVA
