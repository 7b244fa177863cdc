/*
 * Judges figures against limits, stores plots, and sums the face fluxes of a result text into
 * discharges through planes of constant x. readResultFile keys the fluxes by face number, and the
 * plane sums look them up by the faces of the grid in the global arrays, so that grid must be
 * numbered like the one of the run. gridPlaneDischarges builds it first; the other two sums take
 * what is in memory. A missing flux makes its plane NaN, which withinLimit rejects.
 */
#include "support/validation.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

#include "grid/generate.h"
#include "grid/geometry.h"
#include "io/kread.h"
#include "io/modelfiles.h"
#include "state/arrays.h"
#include "state/options.h"
#include "state/runstate.h"
#include "support/built_grid.h"
#include "support/in_dir.h"

::testing::AssertionResult withinLimit(const Figure& f) {
  std::printf("validation: %s %.3g%s (limit %.3g%s)\n", f.what.c_str(), f.value, f.unit.c_str(), f.limit,
              f.unit.c_str());
  std::fflush(stdout);
  // NaN compares false here, so it falls through to the failure branch.
  if (f.value <= f.limit) return ::testing::AssertionSuccess();
  char text[400];
  if (std::isnan(f.value))
    std::snprintf(text, sizeof text, "%s is not a number (limit %.3g%s)", f.what.c_str(), f.limit, f.unit.c_str());
  else
    std::snprintf(text, sizeof text, "%s %.3g%s exceeds the limit %.3g%s by %.3g%s", f.what.c_str(), f.value,
                  f.unit.c_str(), f.limit, f.unit.c_str(), f.value - f.limit, f.unit.c_str());
  return ::testing::AssertionFailure() << text;
}

std::string validationDir() {
  namespace fs = std::filesystem;
  fs::path dir;
  // A variable set to an empty text counts as unset.
  if (const char* env = std::getenv("TOVAK_VALIDATION_DIR"); env && *env) {
    dir = env;
  } else {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // For /b/tests/t this gives /b/validation; an unreadable link falls back to the current
    // directory.
    dir = (ec ? fs::current_path() : exe.parent_path().parent_path()) / "validation";
  }
  std::error_code ec;
  // An error is dropped here; writeValidationPlot reports it when the plot cannot be written.
  fs::create_directories(dir, ec);
  return dir.string();
}

void writeValidationPlot(const std::string& name, const SvgPlot& plot) {
  const std::string path = validationDir() + "/" + name + ".svg";
  if (!plot.write(path)) {
    ADD_FAILURE() << "cannot write the plot " << path;
    return;
  }
  std::printf("validation: plot %s\n", path.c_str());
  std::fflush(stdout);
}

ResultField readResultFile(const std::string& text) {
  ResultField f;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    int n = 0;
    double v[6];
    // Seven conversions are n and six values; a shorter C line is skipped, and a repeated n
    // replaces the earlier values.
    if (std::sscanf(line.c_str(), "C %d %lf %lf %lf %lf %lf %lf", &n, v, v + 1, v + 2, v + 3, v + 4, v + 5) == 7)
      f.cells[n].assign(v, v + 6);
    else if (std::sscanf(line.c_str(), "F %d %lf", &n, v) == 2)
      f.flux[n] = v[0];
  }
  return f;
}

std::map<long, double> xPlaneDischarges(const std::map<int, double>& flux) {
  std::map<long, double> planes;
  for (int s = 1; s <= NoSurfaces; ++s) {
    if (std::fabs(Fax[s]) < 0.5 * Farea[s] || Fcell1[s] == 0 || Fcell2[s] == 0) continue;
    // The own face of a cell with a quasi-neighbour list (F 137) carries the
    // sum of the listed faces, which count already.
    if (listOwnFace(s)) continue;
    const double x = Px[Fpoint1[s]];
    // The flux runs from Fcell1 to Fcell2, and Fax points the same way; a
    // face missing from the result makes its plane not a number.
    const auto it = flux.find(s);
    // x = 12.34 gives key 123. Once NaN is added, the sum stays NaN.
    planes[std::lround(10 * x)] += it == flux.end() ? NAN : (Fax[s] > 0 ? 1.0 : -1.0) * it->second;
  }
  return planes;
}

std::map<long, double> gridPlaneDischarges(const std::string& koosurf, const std::string& control,
                                           const std::map<int, double>& flux) {
  // Must outlive the summation below, which still reads the grid built here.
  InProjectDir p;
  EXPECT_TRUE(buildGridInProcess(p, control, koosurf));
  EXPECT_EQ(static_cast<int>(flux.size()), NoSurfaces);
  return xPlaneDischarges(flux);
}

std::map<int, double> joinedGridCrossSections(const std::map<int, double>& flux) {
  std::set<int> second;
  for (int r = 1; r <= NoConnFlate && r < MaxConnFlate; ++r) second.insert(connFlate[r][1]);
  std::map<int, double> planes;
  for (int s = 1; s <= NoSurfaces; ++s) {
    if (Fcell1[s] == 0 || Fcell2[s] == 0 || second.count(s) || std::fabs(Fax[s]) < 0.5 * Farea[s]) continue;
    const double x = Px[Fpoint1[s]];
    // A plane at x = 12.5 is skipped, while 12.0000005 counts as 12.
    if (std::fabs(x - std::round(x)) > 1e-6) continue;
    bool flat = true;
    // The normal test above admits slanted faces; this drops those whose corners leave the plane.
    for (int q : {Fpoint2[s], Fpoint3[s], Fpoint4[s]}) flat = flat && std::fabs(Px[q] - x) < 1e-6;
    if (!flat) continue;
    const auto it = flux.find(s);
    planes[static_cast<int>(std::lround(x))] += it == flux.end() ? NAN : (Fax[s] > 0 ? 1.0 : -1.0) * it->second;
  }
  return planes;
}
