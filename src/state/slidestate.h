// The slides of the sub-bed block: one entry per slide, packed from index 0,
// the list ending at the first 0 in BVal. Rebuilt by the slide search of
// every slope-stability call; read by the damping of the layer, the transient
// surface of the slide layer and the slide movement.
#pragma once

constexpr int MaxSlides = 3000;

inline int BVal[MaxSlides];   // label of slide k (the Bcellth of its bed cells), 0 = none
inline int BNo[MaxSlides];    // bed cells of slide k
inline int BCen[MaxSlides];   // bed cell at mid height of slide k
inline double kLength[MaxSlides], kHeight[MaxSlides], kLevel[MaxSlides], kFac[MaxSlides], kStrain[MaxSlides];
inline double kSum[MaxSlides];  // mean strain of slide k (the strain-driven bed move)
inline double kA[MaxSlides], kB[MaxSlides], kC[MaxSlides], kD[MaxSlides], ikC[MaxSlides];
inline double kSF[MaxSlides], kLastMult[MaxSlides], kDiff[MaxSlides];
inline double kFlux[MaxSlides];  // mean level change of slide k (m), computeThixoFluxes
inline double kCohesion[MaxSlides], kFriction[MaxSlides], kGravityI[MaxSlides], kGravityJ[MaxSlides];
inline double kGroundwaterI[MaxSlides], kGroundwaterJ[MaxSlides];
inline double kHeightN[MaxSlides], kHeightW[MaxSlides], kHeightD[MaxSlides];
// Set after the first slope-stability call of the run.
inline int FlagFirstSlideLocation = 0;

// What the slide computations of the run did, for the reports that name a
// slide search that found no failure level and slide steps that moved
// nothing: the slope-stability calls that listed slides, those whose
// failure level was not found (a solve that did not converge, or F 325 5's
// one pass over a slide without a held column beside it), the slide steps
// of F 236 3 and those that gave a slide a velocity; for the end of the run,
// the slope-stability calls that had a slide block to search (the rule of
// F 325 acts only there) and the moves of the kinematic surface routine that
// met a column of one cell (which F 325 2 and above keep from moving).
struct SlideRunCounts {
  int searches = 0, unsolved = 0, steps = 0, movingSteps = 0;
  long calls = 0, oneCellColumns = 0;
};
inline SlideRunCounts slideRunCounts;
// The builds of the upper stacks of the sub-bed grid that count the levels
// of each grid line by the exponent of F 504 (not under F 236 3), and the
// grid lines among them whose sliding layer was thick enough for it to be
// taken: the end of the run names an exponent that no line took.
inline long SubBedStackBuilds = 0, SubBedLinesSpread = 0;

// Empties the list and every per-slide value.
void resetSlideState();
// Takes slide k out of the list: every per-slide value of the slides after it
// moves down one place, so that each slide keeps its own values.
void removeSlide(int k);
