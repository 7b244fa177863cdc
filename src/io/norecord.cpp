/*
 * Moves from where a reader stopped to the next word, picks the cause from the bytes there, logs
 * it with its place and ends the run.
 */
#include "io/norecord.h"

#include <string>

#include "state/log.h"
#include "state/runerror.h"

void refuseFileWithoutRecord(const Scanner& s, std::size_t at, const char* file, const char* what) {
  std::size_t where = at;
  while (s.byteAt(where) == ' ' || s.byteAt(where) == '\t' || s.byteAt(where) == '\n') ++where;
  // Nothing but blanks up to the end of the file: the place reported falls back to the stop
  // itself.
  if (s.byteAt(where) < 0) where = at;
  const std::string word = wordAt(s, where);
  bool mixed = false;
  for (std::size_t p = where; s.byteAt(p) > 0 && s.byteAt(p) != ' ' && s.byteAt(p) != '\t' && s.byteAt(p) != '\n';
       ++p)
    mixed = mixed || s.byteAt(p) == ';' || s.byteAt(p) == ',';
  // The loop above ends at a NUL, so this one looks for it, through the rest of the line and not
  // just the word.
  for (std::size_t p = where; s.byteAt(p) >= 0 && s.byteAt(p) != '\n'; ++p) mixed = mixed || s.byteAt(p) == 0;
  const std::string cause =
      mixed ? numberCause(s, where) : "\"" + word + "\" opens no record, and no record follows it";
  logError("Error in reading %s file: not one of its records can be read; the reading stopped at line %d, %s\n%s\n",
           file, s.lineOf(where), what, cause.c_str());
  logRecordPlace(s, where, file);
  fatal(2, nullptr);
}
