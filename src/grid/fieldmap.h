// What the grid readers, metric and BedMake call of the field mapping: the
// face flow flags, the carry-over of the fields to a changed grid, the
// attachment of the discharge groups and the nested grids.
#pragma once

// Flow flags and orientation of the faces, face levels of the discharge
// groups, donor cells of nested blocks (run by metric after the side codes).
void setFaceFlowFlags();
// Flow flag of a boundary face of almost no area: 2 where the bottom cell of
// its column continues into the neighbour column on that side, else 0.
int findFlagflowTriangle(int face);

// Carries every field over to the changed grid (BedMake, transient runs).
void InterpolateGrid();
// Called by the grid build before it renews the grid: notes the
// depth-averaged cell of every water column (F 68 1, 3, 4), whose fields the
// carry-over then hands to the depth-averaged cell of the same column.
void rememberDepthAveragedCells();
// Fill the columns wet for the first time (one of them per carry-over, F 147).
void WettingExtrapolation1();
void WettingExtrapolation2();
void WettingExtrapolation5();
// Reports new columns without a pressure or with a steep one (letter D).
void PressureTest();

// Builds and attaches the discharge groups 1 and 2 that F 314 asks for.
void setFluxes();
// Attaches every discharge group with a discharge to the faces of the new grid.
void InterpolateBoundary();
// Attaches the faces of group g (1..9) from its polyline: the block-boundary
// segments nearest to its points, the faces made flow faces.
void InterpolateBoundaryInner2(int g);
// The older attachment of group g from the open sides of the top cells,
// appending to the group's list (no caller in the engine).
void InterpolateBoundaryInner(int g);
// Finds the reference columns of the free surface (G 6, G 62).
void SetiPresjPres();
// F 91's reference column must lie in a block of the grid: refused when the
// free surface needs it, else a warning (called once the grid is made).
void checkReferenceColumn();
// Before the flow of letter W or the sediment loop of S, under every flow
// driver: a surface that the free-surface driver moves without a reference
// column that holds water is refused.
void referenceColumnBeforeWork();
// The face lists of the groups were read with the present grid: their faces
// become flow faces and their cells are marked (grid readers, after metric).
void groupFacesRead();
// True while the face lists of the groups still hold faces of a grid before
// the present one (a grid was built and the groups are not attached yet).
bool groupFacesStale();
// The geometry of a new grid has been computed: the lists are stale until
// attached or read again.
void groupFacesOfNewGrid();
// Flow flags of the listed faces again, when the lists belong to the grid.
void remarkGroupFaces();
// A grid build starts: the lists hold faces of the grid it replaces until the
// groups are attached to the new one (GroupListsOfEarlierGrid).
void groupFacesBeforeBuild();
// Attaches the groups to the present grid where their lists hold faces of
// the grid before: the groups of F 314 made anew with the others, or every
// group from its polyline. Nothing where the lists belong to this grid.
void attachGroupsToNewGrid();

// Bed cells of the parent grid beneath the columns of nested blocks.
void computeBnestcoarse();
// Water-surface levels of the nested blocks from the coarse grid (F 238).
void interpolateSurfaceNested();
// Parent cells of the cells of nested blocks (Cinterpolnest).
void computeCinterpolnest();
// Shifts the pressure of each nested block to the mean of its parent cells.
void scalePressureNested();
// Adds the coupling terms of the nested-block faces to the coefficients of
// the equation being assembled (Equation).
void nestsource();

// What a run that stops on a degenerate cell leaves for diagnosis: the
// restart file and, with results, the result files of the output options.
void writeCrashFiles(bool withResults);
