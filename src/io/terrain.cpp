#include "io/terrain.h"

bool nextTerrainPoint(Scanner& s, const char* file, double xyz[3]) {
  const RecordForm form{"ESZ", true, "Z"};
  for (int c = s.get(); c >= 0; c = s.get()) {
    if (c == 'Z') return false;
    noteLowerCaseRecord(s, s.position() - 1, file, "ESZ");
    if (c == 'S') {
      s.skipLine();
    } else if (c == 'E') {
      const std::size_t at = s.position() - 1;
      const char* what = "an E record holds three numbers: x, y, z";
      // The numbers may run over lines. Each is taken as written: a number
      // with text glued to it ("0,250", "1e") or a number after the three
      // would not say what the record seems to, and is refused.
      RecordReader r(s, at, file, form, 3);
      if (r.readDoubles(xyz, 3) != 3) {
        // A letter with no number after it: a word of a comment, or text
        // after the points.
        if (r.read() == 0 && !lineStartsRecord(s, at, RecordForm{"E", true, "Z"})) {
          recordFailed(s, at, file, what, RecordForm{"E", true, "Z"});
          return false;
        }
        r.refuse(2, "Error in reading %s file: line %d cannot be read, %s\n", file, s.lineOf(at), what);
      }
      if (!r.ends()) r.refuse(2, "Error in reading %s file: line %d cannot be read, %s\n", file, s.lineOf(at), what);
      return true;
    }
  }
  return false;
}
