// The checks that the files of records per grid column share (`bedrough`,
// `bedangle`, `fracres`, `cohesion`).
#pragma once

#include <cstddef>
#include <cstring>
#include <vector>

#include "state/scanner.h"

// The values of a record, for ColumnRecords::accept: a key of them
// and whether any is not 0.
struct RecordValues {
  unsigned long long key = 1469598103934665603ULL;
  bool any = false;
  void add(double v) {
    unsigned char b[sizeof v];
    std::memcpy(b, &v, sizeof v);
    for (unsigned char c : b) key = (key ^ c) * 1099511628211ULL;
    any = any || v != 0.0;
  }
};

// A record for a column outside the G 1 sizes is passed over (or refused by
// its reader before), one for a column that no block holds is named (it acts
// nowhere: a file numbered from 1 where the columns start at 2 shows so), and
// a column given twice keeps the later record, also named. Each kind is
// named for its first records by line, then counted.
class ColumnRecords {
 public:
  // `lastI`, `lastJ`: the largest indexes a record may give (the lowest is
  // `first`); beyond them a record is passed over.
  ColumnRecords(const char* file, int first, int lastI, int lastJ);

  // True when the record at `at` (for column i, j) is taken. `acts`: -1
  // when a column acts where a block holds it; 0 or 1 where the reader knows
  // (a record that holds cells' values of a column without a cell acts
  // nowhere). `values`: 0, or a key of the record's values; with one, a
  // column given twice is named only when the two records differ (a writer
  // may give the column on the edge of two blocks in both).
  bool accept(const Scanner& s, std::size_t at, int i, int j, int acts = -1, unsigned long long values = 0);

  // The count lines of the kinds named more often than their first records.
  void finish() const;

 private:
  const char* file_;
  int first_, lastI_, lastJ_;
  std::vector<std::size_t> firstAt_;
  std::vector<unsigned long long> firstValues_;
  NamedRecords outside_, noBlock_, twice_;
};
