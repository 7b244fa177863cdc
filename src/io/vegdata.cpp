// The reader of `vegdata`: a stream of records, each started by one of the
// letters T, U, V, A, C, N and followed by its numbers in free format; every
// other byte is passed over. The whole file is read.
#include <cmath>
#include <cstdio>
#include <vector>

#include "state/log.h"
#include "state/scanner.h"
#include "physics/vegetation.h"
#include "state/arrays.h"
#include "state/arrays_optional.h"
#include "state/blockgrid.h"
#include "state/options.h"
#include "state/runstate.h"
#include "state/runerror.h"

namespace {

constexpr const char* kFile = "vegdata";
// Every capital of these starts a record wherever it stands.
const RecordForm kForm{"TUVACN", true};

int bedCellOfColumn(int i, int j) {
  const int c = static_cast<int>(zval[i][j][0]);
  if (c < 1 || c > NoCells) return 0;
  const int b = Cbed[c];
  return b >= 1 && b < bedCellCapacity() ? b : 0;
}

void readIndices(const Scanner& s, RecordReader& rec, int& i, int& j) {
  if (!rec.readInt(i) || !rec.readInt(j))
    rec.refuse(2, "Error in reading vegdata file: line %d cannot be read, the column indices i and j are missing\n",
               s.lineOf(rec.at()));
  if (!inRange(i, 0, xnumber + 1) || !inRange(j, 0, ynumber + 1))
    rec.refuse(-4, "Error in vegdata file: column (%d,%d) lies outside the block grid (i 0..%d, j 0..%d)\n", i, j,
               xnumber + 1, ynumber + 1);
}

// The values of a column record, for the repeat rule.
struct Column {
  int i = 0, j = 0;
  std::vector<double> values;
};

// Profile of a V or A record: the levels, then the values.
void readProfile(const Scanner& s, RecordReader& rec, int tl, Column& col) {
  int& i = col.i;
  int& j = col.j;
  readIndices(s, rec, i, j);
  const int n = VegLevels;
  std::vector<double> lev(static_cast<std::size_t>(n)), val(static_cast<std::size_t>(n));
  if (rec.readDoubles(lev.data(), n) < n)
    rec.refuse(-8, "Error for cell (%d,%d) at time %d\nHave not read sufficient number of levels\n", i, j,
               VegReadTime + 1);
  if (rec.readDoubles(val.data(), n) < n)
    rec.refuse(-8, "Error for cell (%d,%d) at time %d\nHave not read sufficient number of vegparam values\n", i, j,
               VegReadTime + 1);
  if (!rec.ends()) rec.refuse(-8, "Error for cell (%d,%d) at time %d\n", i, j, VegReadTime + 1);
  for (int l = 1; l < n; ++l)
    if (!(lev[l] - lev[l - 1] > 1e-10))
      rec.refuse(-8,
                   "Error for cell (%d,%d) at time %d\nLevels must be given in rising order\nLev[%d] = %lf, Lev[%d] = "
                   "%lf\n",
                   i, j, VegReadTime + 1, l - 1, lev[l - 1], l, lev[l]);
  col.values = lev;
  col.values.insert(col.values.end(), val.begin(), val.end());
  const int b = bedCellOfColumn(i, j);
  if (b == 0) return;
  for (int l = 0; l < n; ++l) {
    Bveg[b][tl][0][l] = lev[l];
    Bveg[b][tl][1][l] = val[l];
  }
  for (int c = static_cast<int>(zval[i][j][0]), g = 0; c >= 1 && c <= NoCells && g <= NoCells; c = Ccellt[c], ++g)
    Cporosity[c] = vegProfileValue(b, tl, Czcenter[c]);
}

// C and N records: lists of VegLevels numbers, each times porosMultiplier.
void readLists(const Scanner& s, RecordReader& rec, int tl, int lists, Column& col) {
  int& i = col.i;
  int& j = col.j;
  readIndices(s, rec, i, j);
  const int b = bedCellOfColumn(i, j);
  std::vector<double> x(static_cast<std::size_t>(lists) * VegLevels);
  for (int v = 0; v < lists; ++v)
    for (int l = 0; l < VegLevels; ++l)
      if (!rec.readDouble(x[static_cast<std::size_t>(v) * VegLevels + l]))
        rec.refuse(-7, "Error in Vegdata file, line i=%d, j=%d, timestep=%d, var=%d, level=%d\n", i, j, VegReadTime, v,
                   l);
  if (!rec.ends()) rec.refuse(-7, "Error in Vegdata file, line i=%d, j=%d, timestep=%d\n", i, j, VegReadTime);
  col.values = x;
  if (b > 0)
    for (int v = 0; v < lists; ++v)
      for (int l = 0; l < VegLevels; ++l) Bveg[b][tl][v][l] = x[static_cast<std::size_t>(v) * VegLevels + l] * porosMultiplier;
}

// The first value of a column on the grid that is above 0.
struct PositiveValue {
  bool found = false;
  int i = 0, j = 0;
  double value = 0.0;
};

// F 115 2 adds 1000 x half height x u|u| x value to the source of u and v,
// the sign of the value kept: a positive value pushes the water on in the
// direction it flows, and only a negative one is a drag. The N records give
// a linear resistance whatever F 115 is, so their values are not named.
void warnAcceleratingValue(const PositiveValue& p) {
  if (FlagDragDLL != 2 || FlagTypeVegdata == 4 || !p.found) return;
  logf("Warning for F 115 in control: F 115 2 adds 1000 x half height x u|u| x value to the u and v equations, so a "
       "positive value speeds the water up in the direction it flows (column (%d,%d) of vegdata has %g); a drag needs "
       "a negative value\n",
       p.i, p.j, p.value);
}

// N records make a porous zone whose linear resistance holds u, v and w
// alike, whatever F 115 is; F 115 2 leaves the w equation out of every term,
// so the zone holds the water horizontally and lets it move freely up and
// down. The flow through such a zone does not settle: the channel with a
// porous block of value 0.5 kept a residual of 245 in epsilon through 6 000
// iterations, where F 115 1 (the resistance in w too) converges. Ended
// before the first iteration, as the file is read.
void refuseSkippedVerticalResistance() {
  if (FlagDragDLL != 2 || FlagTypeVegdata != 4) return;
  fatal(2,
        "Error for F 115 in control: vegdata holds N records, a porous zone whose linear resistance acts on u, v "
        "and w alike, and F 115 2 leaves the w equation without any term: the zone would hold the water "
        "horizontally but not vertically, and the flow through it does not converge. Give F 115 1 for the N "
        "records of a porous zone (F 115 2 adds the u|u| term of V, A and C records)\n");
}

// Only 1 and 2 add drag terms of their own, 101 shares out the momentum of
// F 513; the N records of a porous zone take every value above 0 alike. Any
// other value, with the records the file holds, changes nothing, or nothing
// beyond F 115 1: named once a run.
void warnValueWithoutTermOfItsOwn() {
  static bool said = false;
  const int v = FlagDragDLL;
  if (said || v == 1 || v == 2 || (v == 101 && std::fabs(momentumAddInflow) > 1e-20)) return;
  said = true;
  if (FlagTypeVegdata == 4)
    logf("Warning for F 115 in control: F 115 %d takes the N records of vegdata (a porous zone) as every value above "
         "0 does, and adds nothing of its own: only 1 and 2 select terms of their own, and 101 with F 513 shares out "
         "its momentum; it gives the flow of F 115 1\n",
         v);
  else
    logf("Warning for F 115 in control: F 115 %d adds no term to the flow: only 1 and 2 add the drag of the V, A and "
         "C records of vegdata, 101 shares out the momentum of F 513 (here %g), and every value above 0 takes the N "
         "records of a porous zone, which this file does not hold\n",
         v, momentumAddInflow);
}

}  // namespace

void readVegdata() {
  FlagTypeVegdata = 0;
  VegReadTime = -1;
  int includeU = 0;
  Scanner s;
  if (!s.open(kFile)) fatal(-4, "Could not read 'vegdata' file\n\n");
  if (!Bveg || !VegTime || !Cporosity || !zval || !Cbed) fatal(-4, "Error in vegdata file: the vegetation arrays (F 115, F 201) do not exist\n");
  for (int c = 0; c <= NoCells; ++c) Cporosity[c] = 0.0;
  int records = 0, lastI = 0, lastJ = 0;
  char last = ' ';
  PositiveValue positive;
  RepeatedRecords twice(kFile);
  for (int ch = s.get(); ch >= 0; ch = s.get()) {
    const std::size_t at = s.position() - 1;
    const int tl = VegReadTime < 0 ? 0 : VegReadTime;
    noteLowerCaseRecord(s, at, kFile, kForm.letters);
    switch (ch) {
      case 'T': {
        RecordReader rec(s, at, kFile, kForm, 1);
        double t = 0.0;
        if (!rec.readDouble(t) || !rec.ends())
          rec.refuse(2, "Error in reading vegdata file: line %d cannot be read, a T record holds the time (s)\n",
                     s.lineOf(at));
        if (++VegReadTime >= VegTimes)
          rec.refuse(-4,
                     "Error in Vegdata file: number of time steps is larger than what is given on the F 201 data "
                     "set\n");
        VegTime[VegReadTime] = t;
        break;
      }
      case 'U': {
        RecordReader rec(s, at, kFile, kForm, 3);
        int u[3];
        if (rec.readInts(u, 3) < 3 || !rec.ends())
          rec.refuse(2,
                     "Error in reading vegdata file: line %d cannot be read, a U record holds the numbers of "
                     "variables, levels and time levels\n",
                     s.lineOf(at));
        if (u[0] != VegVars || u[1] != VegLevels || u[2] != VegTimes)
          rec.refuse(-5, "Error in Vegdata file: U data set does not correspond with F 201 data set in control file\n");
        includeU = 1;
        break;
      }
      case 'V':
      case 'A':
      case 'C':
      case 'N': {
        if (ch == 'V')
          FlagTypeVegdata = FlagTypeVegdata == 0 ? 1 : FlagTypeVegdata == 2 ? 3 : FlagTypeVegdata;
        else if (ch == 'N')
          FlagTypeVegdata = 4;
        else if (FlagTypeVegdata != 4)
          FlagTypeVegdata = FlagTypeVegdata == 0 ? 2 : FlagTypeVegdata == 1 ? 3 : FlagTypeVegdata;
        const int lists = ch == 'V' || ch == 'A' ? 2 : ch == 'C' ? VegVars + 1 : 2;
        RecordReader rec(s, at, kFile, kForm, 2 + lists * VegLevels);
        Column col;
        if (ch == 'V' || ch == 'A')
          readProfile(s, rec, tl, col);
        else
          readLists(s, rec, tl, lists, col);
        lastI = col.i;
        lastJ = col.j;
        if (!positive.found && bedCellOfColumn(col.i, col.j) > 0)
          for (int l = 0; l < VegLevels; ++l) {
            const std::size_t k = static_cast<std::size_t>(VegLevels + l);
            const double v = k < col.values.size() ? col.values[k] * (ch == 'C' || ch == 'N' ? porosMultiplier : 1.0) : 0.0;
            if (v > 0.0) {
              positive = PositiveValue{true, col.i, col.j, v};
              break;
            }
          }
        char what[80];
        std::snprintf(what, sizeof what, "column (%d,%d) of time level %d", col.i, col.j, tl + 1);
        const unsigned long long key =
            (static_cast<unsigned long long>(tl) * 100003ULL + static_cast<unsigned>(col.i)) * 100003ULL +
            static_cast<unsigned>(col.j);
        twice.note(s, at, key, RepeatedRecords::valuesKey(col.values.data(), static_cast<int>(col.values.size())),
                   what);
        ++records;
        break;
      }
      default:
        break;
    }
    last = static_cast<char>(ch);
  }
  twice.finish();
  FlagInitPoros = 1;
  if (includeU == 0 && !(VegVars == 1 && VegLevels == 4 && VegTimes == 1))
    fatal(-6, "Error in vegdata file, U data set is missing\n");
  if (debugging == 'D') {
    logf("Have read %d data sets from vegdata file\n", records);
    logf("Last parameters: %c %d %d\n", last, lastI, lastJ);
  }
  if (VegTimes >= 2 && VegReadTime + 1 != VegTimes) {
    fatal(-8, "Error in vegdata file: %d time steps given, while the\nF 201 data set in the control file specifies %d "
              "data sets\n",
          VegReadTime + 1, VegTimes);
  }
  // A file without a single column record gives the option nothing.
  if (records == 0)
    neededFileMissing("F 115", kFile, true, "the vegetation of the water columns (V, A, C or N records)", -4);
  warnAcceleratingValue(positive);
  refuseSkippedVerticalResistance();
  warnValueWithoutTermOfItsOwn();
}
