// The channel count of the braiding statistics (computeBI is declared in
// surface/surface.h, writeBraided in output/output.h).
#pragma once

// Bed shear of column (i, j) of the block grid: 300 k of its lowest cell
// (Pa); 0 for a dry column.
double columnShear(int i, int j);

// Runs of at least F 368 BraidCells columns across one cross-section. Each
// column either lengthens the run, ends it (a run long enough counts as one
// channel) or passes without either; a run still open at the last column
// counts when that column lengthens it.
struct ChannelCounter {
  enum class Column { Active, Ends, Passes };
  int run = 0;
  double channels = 0.0;
  void column(Column state, bool last);
};

// A column by its shear: above the threshold it is active, at or below
// F 368 BraidedTot it ends a run, in between it passes.
ChannelCounter::Column shearState(double tau, double threshold);

// Bed levels closer than this (m) count as equal when the thalweg is chosen:
// the levels of a straight channel's columns differ by round-off of the
// order of 1e-5 m after a few hours of bed change, which differs with the
// number of threads; a thalweg that followed it would hop across the channel.
inline constexpr double kThalwegLevelTolerance = 1e-4;

// The thalweg column of a cross-section: the index (0..count-1) of the first
// level within kThalwegLevelTolerance of the lowest one; -1 when count < 1.
int thalwegColumn(const double* levels, int count);

// Where the thalweg point lies across its cell, in half cell widths towards
// the south (the vertex of the parabola through the centre levels zs, zc, zn
// of the south neighbour, the cell and the north neighbour, kept inside the
// cell). A missing neighbour (a wall) takes the level of the other one,
// mirrored about the cell, so that the point of a column at a wall lies at
// its cell's centre (with the wall's own level, the mirror image of the
// cell, the vertex would lie on the wall whenever the other side rises);
// without either neighbour it is 0.
double thalwegVertexShift(double zs, double zc, double zn, bool hasSouth, bool hasNorth);
