// Sediment moved between the layer stacks of two bed cells of the
// multi-layer bed (F 37 3): the giver loses the top depth m of its stack
// through ChangeLayers, the receiver gets the same grain volume of every
// size as a deposit, its depth scaled by the ratio of the two bed areas, so
// that no size gains or loses volume whatever the column areas. The lateral
// slope transport, the slide methods and the layer smoothing all move
// sediment through these routines.
#pragma once

#include <vector>

// What one take left the giving stack with: the grain volume of each size
// (m3) and the bed depth taken (m).
struct StackTake {
  double grains[51] = {};
  double depth = 0.0;
};

// Takes the top depth m (m of bed; capped at the stack) from bed cell p:
// Bbedchange[n][p] = minus the thickness of size n within that depth,
// ChangeLayers(p, -m). Returns false (and takes nothing) when p has no
// stack or m is not positive.
bool takeFromStack(int p, double m, StackTake& t);
// Deposits the share (0..1) of a take on bed cell q: Bbedchange[n][q] holds
// the deposit of each size, ChangeLayers(q, its sum).
void giveToStack(int q, const StackTake& t, double share);
// takeFromStack(p, m) and giveToStack(q, whole); the depth taken.
double moveStackDepth(int p, int q, double m);

// A move of bed depth m (of the giver's stack) from bed cell g to bed cell r.
struct StackMove {
  int g, r;
  double m;
};

// Applies the moves of one round together: every giver's stack loses its
// total at once, capped at its stack (each of its moves scaled alike), and
// every receiver takes its shares of those takes as one deposit. The order
// of the moves changes nothing.
void applyStackMoves(const std::vector<StackMove>& moves);

// The columns (i, j1..j2) of one grid line across the channel, for a pass
// that moves sediment from column to column in place, run on their levels
// alone: a move of depth m lowers the giver by m (no more than its stack)
// and raises the receiver by the same grain volume over its own area at its
// top solid fraction, as giveToStack deposits it. Index k is the k-th
// column of the pass, from j1 upwards or, mirrored, from j2 downwards.
class AcrossLine {
 public:
  AcrossLine(int i, int j1, int j2, bool mirrored);
  int size() const { return static_cast<int>(cell_.size()); }
  int i() const { return i_; }
  int j(int k) const { return j_[k]; }
  bool has(int k) const { return cell_[k] != 0; }
  double level(int k) const { return level_[k]; }
  // Moves depth m from column p to column q; both must have a bed cell.
  void move(int p, int q, double m);
  // Adds the moves made, at the given share of their depth.
  void addMoves(std::vector<StackMove>& moves, double share) const;

 private:
  int i_;
  std::vector<int> j_, cell_;
  std::vector<double> level_, stack_, carry_;
  std::vector<StackMove> made_;
};

// Runs pass(line) on the line (i, j1..j2) as written (j upwards) and
// mirrored (j downwards), both from the same levels, and adds the moves of
// both at half their depth: a bed that is its own mirror across the channel
// stays so, and each column moves by the mean of the two passes.
template <class Pass>
void bothWaysAcross(int i, int j1, int j2, Pass pass, std::vector<StackMove>& moves) {
  for (bool mirrored : {false, true}) {
    AcrossLine line(i, j1, j2, mirrored);
    pass(line);
    line.addMoves(moves, 0.5);
  }
}

// Grain volume (m3) of size n in the stack of bed cell b.
double stackGrains(int b, int n);
// Thickness of the stack of bed cell b (layers 0..top; 0 without layers).
double stackThickness(int b);
// The sum of the squares of every bed cell's stack thickness: it changes
// where a move changed a stack.
double stackSquares();

// ---- Columns of the block grid ----

// Bed cell of column (i, j); 0 where there is none.
int columnBedCell(int i, int j);
// Non-erodible level of column (i, j): the mean of Surfaces[3] at its corners.
double columnFixedLevel(int i, int j);
// Grid level of column (i, j): the mean of its corner bed levels.
double columnGridLevel(int i, int j);
// Layer-stack level of column (i, j): the mean non-erodible level of its
// corners plus the thickness of its stack.
double columnStackLevel(int i, int j);
// Horizontal distance between the centres of columns (i1, j1) and (i2, j2).
double columnCentreDistance(int i1, int j1, int i2, int j2);
