// A grid that the grid generator builds in-process from a control file and
// the grid lines of a koosurf file, for tests that read a run's files cell
// by cell or face by face.
#pragma once

#include <string>

#include "grid/generate.h"
#include "grid/geometry.h"
#include "io/kread.h"
#include "io/modelfiles.h"
#include "state/alloc.h"
#include "support/in_dir.h"

// Writes `control` and `koosurf` into the project directory `p`, reads the
// control file and builds the grid with its geometry, which stays in the
// arrays while `p` lives. False where the arrays cannot be allocated.
inline bool buildGridInProcess(const InProjectDir& p, const std::string& control, const std::string& koosurf) {
  p.dir().write("koosurf", koosurf);
  p.dir().write("control", control);
  kread();
  if (AllocateArrays(1, 1, 1) < 0.0) return false;
  readKoosurf();
  Unstructure();
  metric();
  return true;
}
