// SharedBlock: the cells of a result set, a grid of rows and columns held on
// the heap; each cell is null or a text. The block belongs to the result set
// that made it (AbsSharedResultSet::GetBlock) and has one user at a time: it
// takes no lock.
//
// PutString reads exactly `sizeIncludingNull` bytes of `value`: the text and
// its terminating zero byte. It refuses (and leaves the cell) a null value, a
// size of 0, a last byte that is not 0, and a cell outside the grid; it
// stores the size - 1 bytes before the zero. A grid larger than MAX_CELLS
// cells is not made (the block has no rows and no columns).
#ifndef QOVA_PLATFORM_SHARED_BLOCK_H
#define QOVA_PLATFORM_SHARED_BLOCK_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace QOVA {
namespace AppDataFwk {

class SharedBlock {
public:
    // Results.
    static constexpr int SHARED_BLOCK_OK = 0;
    static constexpr int SHARED_BLOCK_BAD_VALUE = 1;          // null value, bad size or terminator, no such cell
    static constexpr int SHARED_BLOCK_INVALID_OPERATION = 2;  // columns changed under rows, a row without columns
    static constexpr int SHARED_BLOCK_NO_MEMORY = 3;          // the grid would pass MAX_CELLS
    static constexpr int SHARED_BLOCK_NULL_CELL = 4;          // GetCellText of a null cell

    static constexpr size_t MAX_CELLS = 1u << 20;

    SharedBlock(const std::string &name, uint32_t rows, uint32_t columns);

    const std::string &Name() const { return name_; }
    uint32_t GetRowNum() const { return rows_; }
    uint32_t GetColumnNum() const { return columns_; }

    int PutString(uint32_t row, uint32_t column, const char *value, size_t sizeIncludingNull);
    int PutNull(uint32_t row, uint32_t column);
    // Sets the number of columns; only while the block has no rows (or to
    // the number it has).
    int SetColumnNum(uint32_t columns);
    // Appends a row of null cells.
    int AllocRow();
    // The text of a cell; SHARED_BLOCK_NULL_CELL for a null cell and
    // SHARED_BLOCK_BAD_VALUE outside the grid, `value` then unchanged.
    int GetCellText(uint32_t row, uint32_t column, std::string &value) const;

private:
    bool Inside(uint32_t row, uint32_t column) const { return row < rows_ && column < columns_; }

    std::string name_;
    uint32_t rows_ = 0;
    uint32_t columns_ = 0;
    std::vector<std::optional<std::string>> cells_;  // row by row
};

}  // namespace AppDataFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_SHARED_BLOCK_H
