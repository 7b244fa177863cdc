// Table-driven checks of control-file data sets: reading a control text
// in-process, and the rows of refusals run on the real engine.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "io/kread.h"
#include "state/scanner.h"
#include "support/case_runner.h"

// Reads a control text with the first pass of the reader (no checks after it).
inline void readControlText(const std::string& text) {
  Scanner s(text);
  readControlFirstPass(s);
}

// A value after the defaults and after reading `control`.
struct ValueRow {
  const char* control;
  const char* what;
  std::function<double()> get;
  double byDefault;
  double afterReading;
};

// VALUE("F 8 0.5", MaxBedChange, 0.1, 0.5)
#define VALUE(control, expr, def, val) \
  ValueRow { control, #expr, [] { return static_cast<double>(expr); }, def, val }

// Runs every row in a fresh default state (inside an InProjectDir).
inline void expectValues(const std::vector<ValueRow>& rows) {
  for (const ValueRow& r : rows) {
    SCOPED_TRACE(std::string("control \"") + r.control + "\", " + r.what);
    setControlDefaults();
    EXPECT_DOUBLE_EQ(r.get(), r.byDefault);
    readControlText(r.control);
    EXPECT_DOUBLE_EQ(r.get(), r.afterReading);
  }
  setControlDefaults();
}

// A refusal: the engine ends with `status` and the log ends with `message`
// exactly (the data sets after the refused one are never read).
struct RefusalRow {
  const char* control;
  int status;
  const char* message;
};

inline void PrintTo(const RefusalRow& r, std::ostream* os) { *os << '"' << r.control << '"'; }

inline bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The refusal of a control-file input: its message as it stands, then the
// line that holds the data set ("At line N of the control file: <text>").
// A refusal after the whole file has been read (a combination of data sets)
// names no line: its message ends the log.
inline bool refusalStands(const std::string& log, const std::string& message) {
  if (endsWith(log, message)) return true;
  const std::string place = (endsWith(message, "\n") ? "" : "\n") + std::string("At line ");
  return log.find(message + place) != std::string::npos;
}

inline void expectRefusal(const RefusalRow& r) {
  CaseResult res = runControl(r.control);
  EXPECT_EQ(res.status, r.status) << res.boogie;
  EXPECT_TRUE(refusalStands(res.boogie, r.message)) << "log:\n" << res.boogie << "\nexpected:\n" << r.message;
}
