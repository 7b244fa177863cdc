#include "io/columnrecords.h"

#include <algorithm>

#include "state/blockgrid.h"
#include "state/log.h"
#include "state/records.h"
#include "state/runstate.h"

ColumnRecords::ColumnRecords(const char* file, int first, int lastI, int lastJ)
    : file_(file),
      first_(first),
      lastI_(lastI),
      lastJ_(lastJ),
      firstAt_(static_cast<std::size_t>(std::max(lastI, 0) + 1) * (std::max(lastJ, 0) + 1), 0),
      firstValues_(firstAt_.size(), 0) {}

bool ColumnRecords::accept(const Scanner& s, std::size_t at, int i, int j, int acts, unsigned long long values) {
  if (i < first_ || i > lastI_ || j < first_ || j > lastJ_) {
    // Passed over; a file made for other G 1 sizes would otherwise leave
    // its columns at the default without a word.
    if (outside_.next())
      logf("Warning: line %d of the %s file gives column (%d,%d), outside the columns %d..%d by %d..%d of the G 1 "
           "sizes; the record is passed over\n",
           s.lineOf(at), file_, i, j, first_, lastI_, first_, lastJ_);
    return false;
  }
  // A file numbered from 1 where the blocks start at 2 shifts every value
  // by one column: its first row and column fall outside the blocks.
  if (acts < 0 && NoBlocks > 0 && !columnInABlock(i, j) && noBlock_.next())
    logf("Warning: line %d of the %s file gives column (%d,%d), which lies in no block of the grid and holds no "
         "cell; the record acts nowhere (is the file numbered as the grid columns are?)\n",
         s.lineOf(at), file_, i, j);
  if (acts == 0 && noBlock_.next())
    logf("Warning: line %d of the %s file gives values for column (%d,%d), which holds no cell of the grid; the "
         "record acts nowhere (is the file numbered as the grid columns are?)\n",
         s.lineOf(at), file_, i, j);
  const std::size_t slot = static_cast<std::size_t>(i) * (lastJ_ + 1) + j;
  // Positions (plus 1), not lines: counting the lines up to every record
  // would cost the square of the file.
  std::size_t& firstAt = firstAt_[slot];
  if (firstAt > 0 && (values == 0 || values != firstValues_[slot]) && twice_.next())
    logf("Warning: line %d of the %s file gives column (%d,%d) again (first at line %d); the later record is "
         "taken\n",
         s.lineOf(at), file_, i, j, s.lineOf(firstAt - 1));
  if (firstAt == 0) {
    firstAt = at + 1;
    firstValues_[slot] = values;
  }
  return true;
}

void ColumnRecords::finish() const {
  outside_.finish(file_, "lie outside the columns of the G 1 sizes");
  noBlock_.finish(file_, "give a column that holds no cell");
  twice_.finish(file_, "give a column again");
}
