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
// The line that names the rule a refused data set broke, after its message:
// the data set's name and a colon ("F 110: ...", "G 29: ...", "B: ...").
inline bool ruleLine(const std::string& line) {
  std::size_t p = 0;
  if (line.empty() || line[0] < 'A' || line[0] > 'Z') return false;
  ++p;
  if (p < line.size() && line[p] == ' ') {
    ++p;
    const std::size_t digits = p;
    while (p < line.size() && line[p] >= '0' && line[p] <= '9') ++p;
    if (p == digits) return false;
  }
  return line.compare(p, 2, ": ") == 0 && line.size() > p + 2;
}

// The refusal of a data set, its message followed by the rule it broke on a
// line of its own, at the line that holds it or at the end of the log.
inline bool refusalWithRule(const std::string& log, const std::string& message) {
  const std::string head = message + (endsWith(message, "\n") ? "" : "\n");
  for (std::size_t p = log.find(head); p != std::string::npos; p = log.find(head, p + 1)) {
    const std::size_t q = p + head.size();
    const std::size_t e = log.find('\n', q);
    if (e == std::string::npos || !ruleLine(log.substr(q, e - q))) continue;
    if (e + 1 == log.size() || log.compare(e + 1, 8, "At line ") == 0) return true;
  }
  return false;
}

inline bool refusalStands(const std::string& log, const std::string& message) {
  if (endsWith(log, message)) return true;
  const std::string place = (endsWith(message, "\n") ? "" : "\n") + std::string("At line ");
  return log.find(message + place) != std::string::npos || refusalWithRule(log, message);
}

inline void expectRefusal(const RefusalRow& r) {
  CaseResult res = runControl(r.control);
  EXPECT_EQ(res.status, r.status) << res.boogie;
  EXPECT_TRUE(refusalStands(res.boogie, r.message)) << "log:\n" << res.boogie << "\nexpected:\n" << r.message;
}
