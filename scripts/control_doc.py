#!/usr/bin/python3
"""Writes docs/control.md, the reference of the control file, from the
engine's own data-set rows: build/tovak_datasets prints them (letter,
number, values with types and defaults, accepted ranges, count, refusal
message and status), and the comments of the options in src/state/options_*.h
say what each one sets.

usage: scripts/control_doc.py [--check] [TOVAK_DATASETS]

TOVAK_DATASETS is the row printer (default: build/tovak_datasets). With
--check nothing is written: the status is 1 when docs/control.md differs from
what the rows give (the file has drifted from the engine), else 0.
"""
import glob
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DOC = os.path.join(ROOT, "docs", "control.md")

GROUPS = [
    ("grid", "Grid", "the grid: its size, generation, blocks, grid lines and files"),
    ("flow", "Flow", "the water flow: discharges, boundaries, iterations, solvers and relaxation"),
    ("turbulence", "Turbulence", "the turbulence model and the wall laws"),
    ("surface", "Free surface", "the water surface: how and when it moves, the water levels"),
    ("sediment", "Sediment", "sediment sizes, inflow, transport formulas and the time loop"),
    ("bed", "Bed", "bed layers, bed change, roughness, slides"),
    ("output", "Output", "result files, plots, printing and logging"),
    ("threads", "Threads", "threads and the parallel work ranges"),
    ("other", "Other", "water quality, vegetation, groundwater and everything else"),
]

# Data sets whose group the words of their options do not tell.
FIXED = {
    "F 1": "output", "F 2": "flow", "F 206": "threads", "F 164": "threads", "G 50": "threads", "F 188": "threads",
    "F 33": "sediment", "F 37": "sediment", "F 36": "surface", "F 24": "turbulence", "F 16": "bed",
    "F 269": "threads", "F 277": "output",
    "F 64": "grid", "F 91": "surface", "F 329": "output", "F 48": "output", "F 314": "flow", "F 237": "flow",
    "T any": "output", "S any": "sediment", "N any": "sediment", "M any": "sediment", "I any": "sediment",
    "Q any": "other", "H any": "other", "L any": "output",
    # The braiding statistics (file braided), the thalweg points (file
    # thalweg) and the level checks that print implausible values only write.
    "F 368": "output", "F 378": "output", "F 369": "output",
    # The outflow concentrations of F 464 are written to the file outconc
    # every N steps of the sediment loop; no computation reads them.
    "F 464": "output",
    # The statistics of the bed changes of F 404 (every value above 0) keep
    # running means that only the output variables X, M and Z 100 of G 24,
    # the slide records of interres, the all-data file (1) and the file
    # bedtest (5) write; no computation of the sediment loop reads them (but
    # for the slides of F 236 and the sub-bed block of F 262, which share
    # their rows).
    "F 404": "output",
    # The residual fields of F 153 1 are written by the plan-view file; of the
    # computations only the grid lowering of F 395 reads one.
    "F 153": "output",
    # The diameter of the plot variables (F 265), how the plot files show
    # nested blocks (F 268) and the files a diverging flow leaves (F 257)
    # only shape what is written.
    "F 265": "output", "F 268": "output", "F 257": "output",
    # The residual history (file trivik), the results at the interpolation
    # points and the sides of the OpenFOAM export only write.
    "F 293": "output", "F 309": "output", "F 298": "output",
    # The bed-layer sections of F 449 are files written after the 3-D
    # ParaView file; no computation reads them.
    "F 449": "output",
}

# Words of the option comments and names, in the order they are tried.
KEYWORDS = [
    ("other", r"comp|thermo|temperat|alga|quality|veget|oxygen|fish|habitat|ice\b|seiche|groundwater"),
    ("threads", r"thread|parallel|openmp|work range|mpi"),
    ("output", r"print|write|plot|output|file|log|vtk|tecplot|paraview|result"),
    ("turbulence", r"turbul|k-epsilon|epsilon|\beps|plus|eddy|wall|kinen|viscos|gamma|schmidt|stress diff|turb"),
    ("surface", r"surf|water level|waterlevel|tfs|backwater|weir|wet|dry"),
    ("sediment", r"sediment|conc|fall|size|suspend|fraction|cohes|dune|grain|shields|transport|morph"),
    ("bed", r"\bbed|slide|avalanch|scour|rough|layer|repose|erosion|\bks\b|bagger|dredg"),
    ("grid", r"grid|block|cell|koosurf|unstruc|level|point|vert dist|dist\b|nest|\bx\b|\by\b|\bz\b"),
    ("flow", r"iter|relax|discharge|inflow|outflow|pres|velocit|flow|solver|converg|coriolis|wind|density|"
             r"time step|hydrostatic|poros|crank|diff|continuity|froude|sou\b|scheme|interpol|input|limit"),
]

# What the data sets a new user meets first do, where the comments of their
# options do not say it.
DESCRIPTIONS = {
    "F 1": "debugging letter: D (also E, J) logs the sediment continuity and the balance table per size at every "
           "step, B the bed change of every column at the end; Q is the grid builder's only and is refused at "
           "reading with a letter W or S whose flow the main driver or that of F 328 1 computes",
    "F 2": "run letters: Y generates the grid from koosurf, W computes the steady flow, R reads the result "
           "file, S runs the sediment time loop, X ends with status 0; docs/architecture.md lists the others. "
           "Up to 20 characters are stored from the one right after the number (normally the blank), up to the "
           "line end or the first byte that is not printable; only the first ten of them run, in order (the blank "
           "and nine letters), F 20 times. Capital letters after the tenth character, and those left on the line "
           "after the 20th or after a byte that is not printable, do not run and get a warning in boogie; the text "
           "after the 20th character is read as free text, where a B followed by numbers starts a B data set",
    "F 18": "factor of the turbidity-current buoyancy (above 0.001): the weight of the suspended sediment (the "
            "concentration of letter S, times the grain density less 1 and this factor) on the vertical velocity "
            "of the main, modular and fast drivers and grid sequencing. Each cell is weighed by its concentration "
            "less the volume mean of the water, so that only differences drive a flow: water laden alike "
            "throughout flows as without F 18 (the channel example with 0.001 in every cell: within 5e-5 of the "
            "top speed, where the whole weight moved it by 4.7 %). The hydrostatic and depth-averaged drivers "
            "(F 68 1, 3) solve no vertical velocity and refuse it",
    "F 15": "wall-law family: 0 and 11 the standard rough law (11 fixes k at its wall value), 5 the smooth law, "
            "8 smooth to rough by the roughness Reynolds number, 9 the same with the seepage correction, 19 smooth "
            "side walls with a rough bed and top; any other value gives the cells at the bed and the walls no wall "
            "terms, so the flow feels no friction there (on the straight channel it does not converge under the "
            "main driver, and runs as a plug of 0.375 m/s from bed to lid under the hydrostatic driver F 68 1 and "
            "grid sequencing F 152 2), and the "
            "reading says so. The fast driver (F 170) applies its own rough law whatever F 15 says: under it "
            "(without a slide step, of letter D or of F 236 2 and above in the sediment loop, which runs the main "
            "driver) a value other than 0 changes nothing, and the reading says so too",
    "F 52": "wind: speed (m/s) and the two direction components, as a stress on the surface by the drag law of "
            "F 73, and under the three-dimensional drivers also the turbulence of the surface that the speed "
            "gives. The depth-averaged driver (F 68 3) takes the stress alone: there a wind without direction (second "
            "and third values 0) or below 1 mm/s changes nothing, and the reading says so. The residuals of the "
            "velocities are measured against the inflow's momentum plus the force the wind puts on the surface "
            "(0.0012 times the drag times the length of the direction times the surface area); a scale of the "
            "square of the speed times the area let the channel under 100 m/s stop converged a third of its top "
            "speed off its steady field",
    "F 20": "passes over the run letters: each pass after the first runs them again from the state the one before "
            "left (a steady flow starts converged, a transient one goes on in time). Where the passes after the "
            "first ended with the flow of the first within 1e-8 of its largest speed and its grid points where "
            "they were, boogie says at the end of the run that the line changed nothing",
    "F 120": "wall law to none: any value sets F 15 to 1000, so the cells at the bed and the walls get no wall terms "
             "(no friction there), and the reading says so. The fast driver (F 170) applies its own rough law "
             "whatever F 15 and F 120 say: under it (without a slide step, of letter D or of F 236 2 and above in "
             "the sediment loop, which runs the main driver) any value changes nothing, and the reading says so "
             "instead",
    "F 70": "the boundary faces that are walls, where the wall laws give the flow its friction: 0 (the default) "
            "and 3 the bed and the side walls, the top open; 4 the top as well (a lid with friction); 5 the top "
            "alone, the bed and the side walls open (no friction there); 1, 2 and 6 to 100 the bed alone, the side "
            "walls open. Any value but 0 also writes the side entries of the k and epsilon files of the export of "
            "letter O as zero gradients: 3, which makes the walls of 0, changes nothing else, and boogie says so "
            "at reading in a run without letter O. The profile follows the walls: on the channel example the log law down from the top under "
            "5 (4.0 %) and from the nearer of bed and top under 4 (2.5 %); the sloping flume, whose outlet holds "
            "0.486 m, settles to the backwater curve of those walls' normal depth (0.476 m under 5, 0.530 m under "
            "4, within 0.8 % of the curve by hand)",
    "F 114": "form of the pressure force in the momentum equations (0 to 100). The fast driver (F 170) computes "
             "that force by a form of its own (the differences along the grid lines, second-order at the ends "
             "with the fifth value of F 69) whatever F 114 says: under it (without a slide step, of letter D or of "
             "F 236 2 and above in the sediment loop, which runs the main driver) every value changes nothing and "
             "the reading says so, but 20 beside the "
             "velocity corrections of F 157 20 (without F 291's third value above 0), which take the substitute "
             "side neighbours that 20 builds with each grid. 1 and 2 take the differences of p + 9810 z (the "
             "piezometric pressure) and no vertical term, which holds the water at rest only where the pressures "
             "hold the weight of the water (F 181 1 to 3, set by the transient surfaces of F 36 1 and 11 to 19): "
             "without it the added 9810 z drives the water down every grid line that slopes, and they are "
             "refused where a driver reading F 114 computes a flow on more than one cell a column on such lines: "
             "at reading in the sediment loop of letter S (its bed changes tilt the lines) and under a moving "
             "surface, else before the flow of letter W where a grid line of its grid slopes by more than 1e-9, "
             "the steepest named (the straight channel example turned over with vertical velocities of 0.13 m/s, "
             "24 % off the log law; the sloping flume settled 5.7 % below its normal depth). On a flat bed under "
             "a level lid (the rough channel example) they run: 1 gave F 114 0's field within 2e-7 m/s, 2 within "
             "0.47 % of the top speed",
    "P 9": "interval of the component result files (compres.nnn): every flow driver writes them after the "
           "iterations or time steps P 9, 2 P 9, ..., in a run of letter W and in the sediment loop alike, "
           "whether or not the step used all its inner iterations; a step of the sediment loop that solves no "
           "flow (F 454, F 68 2) writes them itself, with the result files of P 10 and P 15",
    "P 15": "iteration after which results are written every iteration, under every flow driver",
    "P 10": "interval of the result files, with numbered names: the main, the fast and the modular drivers write "
            "after the iterations or time steps P 10 - 1, 2 P 10 - 1, ..., the hydrostatic and depth-averaged "
            "drivers (F 68 1, 3) after P 10, 2 P 10, ...; a negative value is taken as its size, with a warning. A "
            "transient flow of letter W whose P 10 and P 15 first come due after its last time step (K 1), with no "
            "letter M or J after it, writes no result file and says so before its time loop; a flow that computed "
            "and wrote none says so after it",
    "F 254": "weight of the flux part in the level change of formula 17, the rest going to the velocity part; the "
             "mud surface of the sub-bed block (F 236 2) moves by it. The velocity part does not keep the mud's "
             "volume: a slide step whose mud surface loses or gains more than a twentieth of the volume it moved "
             "(the expansion of F 332 aside) ends the run with status 2 and the figures, as the default 0.5 does in "
             "the dredged trench; F 254 1 moves the mud by its fluxes alone and keeps its volume (F 236 3 takes 1)",
    "F 323": "the surface driver that moves the levels by the method of F 36: 0 (the default) the driver's own "
             "methods; 1 the second driver, which runs them through routines of its own (F 36 9 its semi-implicit "
             "method); 2 the third, a relaxation of the levels of block 1 by 0.1 of the head of their columns' "
             "top-cell pressures beyond the pressure the reference pair gives a top face at that level (the "
             "pressures carry no absolute level: relaxed towards zero as the flow has them, they raised the flume "
             "example's whole surface at every move, 2.2 m deep for its normal 0.486 m after 40 000 iterations; "
             "now it converges in 5 000 iterations 0.76 % below the normal depth, mirror-symmetric; the widening "
             "reach needs some 5 400 iterations, more than its K 1 gives); it performs no method of F 36 and takes "
             "no relaxation of G 6, and boogie names both where they are given. Under 1 "
             "and 2, as under 0, a steady flow whose surface has settled keeps its surface and its grid, and under "
             "1 the columns whose rows couple them to no other are fixed at their pressure head over the reference "
             "(F 36 4, 7, 8 and 9): the flume under 1 with F 36 4 or 8 ended 40 000 iterations unconverged, its "
             "levels alternating across the outlet by 2 cm (F 36 4) and 25 and 71 mm from their mirror image; now "
             "it converges in 700 iterations within 0.02 mm of the mirror image and 0.7 % of the normal depth. F 36 9 "
             "under 1 takes its levels from Manning's law with the coefficient of W 1 on the depth alone (no side "
             "walls), so that its reach follows the backwater curve of that law from the outlet level (the flume "
             "example, W 1 at its default 50: 0.488 m, 0.4 % above the normal depth); its equation is solved "
             "after the line correction of F 343 (0 and 2 the correction of block 1's grid lines, 1 their "
             "multilevel solution): with point sweeps alone the flume kept its start levels, its inflow 16 % "
             "below the normal depth, and ended converged. 1 with F 36 21, for which the second driver has no "
             "method and would move no level, is refused at reading; where the free-surface driver makes no move "
             "(a lid, the classic update without a reference cell on G 6, the transient methods, the "
             "hydrostatic and depth-averaged drivers of F 68 1 and 3), and under 1 with F 36 0, 2, 3, 5, 6, 10 and "
             "30, which the second driver moves as the driver does without it, F 323 changes nothing, and boogie "
             "gets a warning saying so",
    "F 343": "how the semi-implicit surface of F 36 9 under F 323 1 carries its levels along block 1 before "
             "its point sweeps: 0 (the default) and 2 one level correction per grid line i of block 1 from the "
             "line sums of the equation, 1 a one-dimensional multilevel solution of those sums that replaces the "
             "levels, 3 and above the multigrid step of F 168 within the solver. The equation links the columns "
             "across the flow some 1e5 times as strongly as along it, and the sweeps alone move no level along "
             "it: 0 once made no correction, and the flume kept its start levels. It also sets the backwater "
             "coupling of F 36 4 (30, and 4 in the driver's own equation). Given where none of these moves the "
             "surface, it changes nothing, and boogie gets a warning saying so",
    "F 282": "other than 0: the corner levels after the surface-height equations of F 36 7 and 9 (of the second "
             "driver of F 323 1, and of the surface moves of the groundwater of F 262, after F 36 7 only) take the "
             "level changes of the columns each point lies downstream of, weighted by the flow towards it, in place "
             "of the mean of the columns around it. Where none of these equations moves the surface it changes "
             "nothing, and boogie says so at reading",
    "F 346": "Froude damping of the falling corner levels in their mean update after the surface-height equations "
             "(the driver's F 36 8, and 7 and 9 without F 282; the second driver's F 36 4, 8 and 9, and 7 without F "
             "282, also in the surface moves of the groundwater of F 262): 1 scales a fall by 1 - Fr (at least "
             "0.0001), 2 by 0.5 - Fr (at least 0.001), Fr the mean Froude number of the columns around the point. "
             "Other values, and a run without that update, change nothing, and boogie says so at reading",
    "F 290": "bed-form enlargement of the vertical viscosity: a first value above 1e-10 multiplies the vertical "
             "viscosity of the velocity equations by at least 1, the value times the bed-form height over the depth "
             "of the column; no computation reads the second value. Where no bed cell has a bed-form height (only "
             "the bed concentration of a sediment computation, letter S or I, a bedres file of letter R and the dune "
             "search of F 552 give one), with a first value of 1e-10 or below, and for the second value, boogie says "
             "at reading that it changes nothing",
    "F 293": "residual history: any value creates the file trivik with its header line; 1 appends to it the "
             "iteration number and the six residuals of each printed iteration. Other values write no line, and "
             "boogie says at reading that they change nothing",
    "F 295": "factor of the roughness that letter K computes from the terrain points in each bed cell. Only letter "
             "K computes it: elsewhere it changes nothing, and boogie says so at reading",
    "F 345": "residual at which the point sweeps of the surface-height equations stop (F 36 4 and 21 of the "
             "driver; F 36 4 and 9 of the second driver of F 323 1 and of the groundwater of F 262) and those of "
             "the roughness interpolation of letter K. Where none of them runs it changes nothing, and boogie says "
             "so at reading",
    "F 305": "wall law of its own: 1 the modular wall law, 2 the river wall law, in place of the wall laws of F "
             "15 (with F 15 0, 5 or 8 only). Other values keep the wall laws of F 15, and boogie says at reading "
             "that they change nothing. The fast driver (F 170) applies its own rough law and hands the walls to "
             "neither: under it (without a slide step, which runs the main driver) 1 and 2 change nothing, and the "
             "reading says so",
    "F 312": "above 0: in the wall law of F 15 19 the epsilon of a cell at a side wall takes a wall distance "
             "enlarged by 1.1 less the cosine of the angle to its neighbour across the wall direction where that "
             "neighbour flows back against it (a cosine below -0.7). Under any other wall law, and under the fast "
             "driver (F 170), whose own rough law fixes epsilon at the half width of the cell (without a slide "
             "step, which runs the main driver), it changes nothing, and boogie says so at reading",
    "F 327": "1: in the u equation every cell of a column whose bottom cell is thin (its half height below 0.01 "
             "of the square root of its bed face's area) takes the mean 1/ap of the column, on one thread as on "
             "several, under the main and the modular drivers. The pressure correction then works with 1/ap its own "
             "cells do not have: the channel example with 31 cell layers under F 328 1 diverges with it (at "
             "iteration 33 on one thread, 580 on two; without it the flow converges). Other values change nothing, "
             "and boogie says so at reading",
    "F 281": "dune-induced viscosity: 1 to 6 add to the eddy viscosity of each column a term of its depth, "
             "Froude number and bed-form height (1 to 4) or of its mean speed and depth (5 and 6), by the factor of "
             "the second value; the flow drivers number the bed cells for the column depths. Other first values "
             "add none; 1 to 4 add none where no bed cell has a bed-form height (only the bed concentration of a "
             "sediment computation, letter S or I, a bedres file of letter R and the dune search of F 552 give "
             "one): boogie says so at reading",
    "F 304": "bounds of the concentration that the suspended-load solvers of F 37 2 (not beside F 303 2 and "
             "above) and F 37 3 pick up from the bed: 1 and above at least the cell's concentration, 2 and above "
             "also at most the bed's own. With one grain size either solver picks up the bed's concentration "
             "itself, which 2 and above leave as it is, and boogie says at reading that they change nothing. Where "
             "the run takes neither bound (another F 37, no sediment computation), boogie says so at reading too",
    "F 310": "the start of a sediment computation from a bed file whose layers do not fill the sediment between "
             "the grid's bed and the level of the koordina file: 0 (the default) ends the run with an error, 1 "
             "repairs the column's layer stack, 2 keeps the stack as read and then matches the non-erodible level "
             "to the bed file, other values keep the stack as read. Only a bed "
             "file gives such layers (the fracres of letter O, the restart file of letter B or the bedres of F "
             "306): in a run that reads none, F 310 changes nothing, and boogie says so at reading",
    "F 317": "the reference grid line j of the pressure limit of F 316 8, by its first entry (F 317 1 j): every "
             "cell whose pressure exceeds that of the column (i1 of block 1, j) by more than 9810 Pa takes it. No "
             "computation reads the other entries. Without F 316 8, or with other entries alone, it changes "
             "nothing, and boogie says so at reading",
    "F 320": "zero gradient at the inflow faces: 1 and above give the cells at the faces of the inflow groups the "
             "turbulent energy of their inner neighbour (2 and 12 of the neighbour beyond it), above 19 also the "
             "cells at the outflow faces the least of theirs and their neighbour's (21 the one beyond), before van "
             "Rijn's bed concentrations find the bed shear from it. Only those concentrations (letter I, and the "
             "sediment loop of letter S under F 10 R) take it: elsewhere it changes nothing, and boogie says so at "
             "reading",
    "F 332": "expansion factor of the mud layer: a rising mud surface of a slide (F 236 2 and above) rises by "
             "this factor of its level change. Without such slides it changes nothing, and boogie says so at "
             "reading",
    "F 334": "factors of the slides of the sub-bed block: the first on the safety a slide must reach in the "
             "stability test of the slide location (and in the slide layer's viscosity), the second on the "
             "cohesion of the columns whose layer stands above its least level. Only the sub-bed block has slides "
             "(the slides of F 236 2 and above and the groundwater of F 262 build it, a grid file may give it): "
             "without it the data set changes nothing, and boogie says so at reading. Both factors act in the "
             "columns of the block with more than one cell only: where every column the run met was one cell, "
             "values other than 1 and 0.2 get a warning at the end of the flow that they changed nothing",
    "F 338": "least viscosity of the slide layer, added to its viscosity and, as a wall term, to the first cell "
             "above the bed of each column of the sub-bed block. Without a sub-bed block (the slides of F 236 2 and "
             "above and the groundwater of F 262 build it, a grid file may give it) it changes nothing, and boogie "
             "says so at reading; where every column of the block the run met was one cell (no first cell above "
             "the bed), a value other than 1000 gets a warning at the end of the flow that it changed nothing",
    "F 339": "variant of the sub-bed block: other than 0 changes how it numbers its cells, in its build, its "
             "slide step and its interpolation to a new grid. Without a sub-bed block (the slides of F 236 2 "
             "and above and the groundwater of F 262 build it, a grid file may give it) it changes nothing, and "
             "boogie says so at reading",
    "F 344": "column solver that ends each multigrid step of the equations (F 168 above 0 with K 5 10, 11 or 12, "
             "or the pressure correction where group 1 carries more than F 541): 1 the solver along the water "
             "columns, 2 one tridiagonal sweep over the cells of the work range; other values none. Where no such "
             "step runs, or with another value, it changes nothing, and boogie says so at reading",
    "F 340": "the discharge group (1 to 9) that the reader of the grid file unstruc (run letter U) makes an "
             "inflow group, whatever the file says of it. Only that reader takes it: in a run without letter U "
             "it changes nothing, and boogie says so at reading",
    "F 325": "rule of the failure level of the slide search (the sub-bed block of F 236): 1..4 and 8 and above "
             "scale each slide's pull by its level against the target, 5 by its safety factor, 6 by the target "
             "level, 7 by the slide's plane; 0 (the default) makes one pass and no stability test. The stability "
             "test of 1 and above gives each slide its driving force, by which the slide step of F 236 3 moves it: "
             "F 236 3 with F 325 0 and run letter S is refused at reading, as no slide would ever move. A slide "
             "with no held column beside it (a slope that fails as a whole) has a failure level that stands on "
             "nothing: 1..4, 7 and 8 and above then sink it in every pass without converging, and the one pass of "
             "5 leaves it where the sweeps stop; only 6 sets it by the target level. A slide search whose failure "
             "level is not found says so in boogie (the first three of a run, with the cause), and a sediment loop "
             "whose F 236 3 slide steps moved nothing for that reason fails. A run that searched no slide, moved "
             "no column of one cell (which 2 and above keep still under the kinematic surface routine) and smooths "
             "no surface (F 154, F 178, F 361 and F 105 above 10000 read the levels it copies before a move) says "
             "at its end that F 325 changed nothing",
    "F 188": "ranges of the sediment part of letter S: 0 (the default) the whole grid, -1 the nested blocks only, "
             "n above 0 block n only. A grid without a nested block under -1, or with fewer than n blocks, leaves "
             "the sediment no cell: the step fails before its work, saying why; values below -1 are refused",
    "F 256": "upper limit of the near-bed concentration: concentrations above 1.5 times it are reset to it. 0 is "
             "refused: it would reset every concentration to 0, so that the sediment the inflow brings vanishes "
             "from the balance; a limit whose 1.5 times lies below an inflow concentration (M) of a run with letter S "
             "is refused at reading for the same reason, and one below the inspace file's concentrations is named "
             "at the first inflow cell above it; a step whose reset sediment passes 1 % of its inflow (and whose "
             "balance misses more than 5 %) fails the run, and a step balance that does not close names the limit where "
             "it reset concentrations in that step (the bed under the reset cells also takes its deposit from the reset value)",
    "F 4": "the second value is the number of inner iterations of the suspended load and its bed exchange in each "
           "time step of letter S; 0 is refused at reading, since nothing would be solved and no sediment would "
           "move whatever the time step. The last of them solves each size on, with the same pick-up, until its "
           "equation holds within 1e-8 of its turnover (at most 200 more solves), so that the bed takes all the "
           "water leaves and the step's sediment balance closes. With the pick-up of F 37 2 and 3 the step then "
           "goes on, an inner iteration and such a solve at a time, while the last one moved what bed and water "
           "exchange by more than 1e-5 of their turnover (at most 100 more), so that a relaxation that spreads "
           "slower (F 164) gives the same bed change; a step that ends unsettled says so in a warning with the "
           "figure. The first and third values are used by no computation: given with the default second value "
           "in a run of letter S, F 4 changes nothing, and boogie says so",
    "F 41": "the non-erodible level as a depth below the bed (each grid line's bed level less the value), for a "
             "grid file that letter U reads without a koomin file beside it; of F 41, F 42 and F 375 the one given "
             "last decides. A grid that letter Y generates keeps its non-erodible level at -10 m: in a run without "
             "letter U, F 41 changes nothing, and boogie says so",
    "F 42": "the non-erodible level as one level for every grid line, for a grid file that letter U reads without "
             "a koomin file beside it; of F 41, F 42 and F 375 the one given last decides. A grid that letter Y "
             "generates keeps its non-erodible level at -10 m: in a run without letter U, F 42 changes nothing, and "
             "boogie says so",
    "F 56": "sand slides in the bed changes of the sediment loop (letter S): the first value above 0 lets the bed "
             "slide, 1 to 199 by as many sweeps of the slides of the columns, 200 to 207 by the slide methods; the "
             "second is the tangent of the angle of repose that a slope must pass before it slides (F 270 sets both "
             "as well). A bed whose slopes all stay below that tangent keeps its levels, and where the slides of 1 to 204 "
             "and 207 moved no bed level or layer stack in the whole run, boogie says at its end that F 56 changed "
             "nothing. The bed change of the layer stacks (F 255 5) sets every corner anew from the stacks after "
             "the slides, so the slides of 1 to 201 and 207, which move corners, are refused beside it (they moved "
             "nothing and booked 35 905 kg on the trench with both banks raised). The sweeps of 1 to 199 and "
             "the tilts of 200, 201 and 207 run twice from the same bed, across the channel one way and the other, "
             "and the bed takes the mean, so that a bed that is its own mirror across the channel stays so (one way "
             "only, the trench with both banks raised came 33 mm off its mirror in five steps of 200). The two "
             "passes of 202 along j run so too, on the columns' stack levels, and the stacks take the mean of "
             "the moves of both as one round (in place, one way, that trench came 1.5 mm off its mirror in five "
             "steps; now within 1e-6 m). The methods 202 to 205 move sediment between the layer stacks of F 37 3, "
             "which must stand before F 56; a later F 37 of another value is refused after the whole file. Given in "
             "a run without "
             "letter S, or with a first value of 0, F 56 changes nothing, and boogie says so",
    "F 60": "reference level of van Rijn's suspended-load concentration (F 84 0 and 2) in the bed "
             "concentrations of letter I, and of the sediment loop under F 10 R: 1 the largest of 3 d90, half the "
             "bed-form height and 0.01 of the depth, the value carried to the cell centre by a Rouse profile "
             "(limited by F 110; the sand-mud formula of F 84 7 takes this level too), 2 the mean half height of "
             "the bottom cells of block 1; any other first value keeps the half height of the column's own bottom "
             "cell, as 0 does. The second value is used by no computation. Given where no formula takes the "
             "level, or with a first value that selects none of its own, F 60 changes nothing, and boogie says so",
    "F 83": "coefficient and exponents (of the transport stage T, of D* and of the grain diameter) of van Rijn's "
             "bed-load concentration, which F 84 1 and 2 take in the bed concentrations of letter I and of the "
             "sediment loop under F 10 R; F 84 4 takes the coefficient alone, as the factor of T. Under any other "
             "F 84 or F 10, F 83 changes nothing, and boogie says so",
    "F 103": "roughness of a bed too thin for forms (its movable layer no thicker than d90) among the roughnesses "
              "that F 90 2 to 6 take from the bed forms: 0 and 2 the larger of min(d90, the wall roughness) and "
              "the roughness factor times the thickness, 1 the wall roughness, 3 the larger of the wall roughness "
              "and that product; 4 and above (and in the total-load formulas of F 10 other than R, 2 and above) "
              "set no roughness. 2 also relaxes the bed-form heights of van Rijn's formula towards their new value "
              "by the share of sediment a step carries; in van Rijn's formula it picks the roughness of 0. Where F "
              "90 takes no roughness from the bed forms and, for 2, no van Rijn formula computes the heights or "
              "nothing reads them (as for F 476), F 103 changes nothing, and boogie says so; where 2 left every "
              "height at its new value (and sets the roughness of 0), boogie says at the end of the run that it "
              "changed nothing",
    "F 109": "tangents of the slope angle up and down the flow and the smallest factor of the bed-slope "
              "correction of the critical shear (F 182 1 to 10, or F 7 B), in the bed concentrations of letter I "
              "and of the sediment loop under F 10 R; the skewed bed change of F 205 9 takes the first value too. "
              "Given where neither computes, F 109 changes nothing, and boogie says so",
    "F 129": "variant of the bed interpolation from the terrain points of letter V: 1 weighs the nearest points "
              "of the four quadrants along the two diagonals, 2 leaves the grid lines far from every point to a "
              "fill-in over block 1; other values interpolate as 0 does, by the inverse distances. Given in a run "
              "without letter V, or with a value that selects no variant of its own, F 129 changes nothing, and "
              "boogie says so",
    "F 11": "relative grain density (above 1: a grain no heavier than the water neither settles nor rests, "
            "the Shields number divides by the density less 1); critical Shields number (not above 0: the Shields curve). Read by the sediment "
            "loop of letter S and the bed concentrations of letter I, and the density also by the turbidity current "
            "of F 18 (above 0.001), which weighs the suspended sediment of each cell in a flow of letter W as well",
    "F 262": "groundwater: 1 computes the levels at run letter G, 2 in the slide computations (the slope stability "
             "of letter N with F 248 2, the slide loop of F 289 5 in letter W or D, the slide step of F 289 4 at "
             "letter D or in the sediment loop of letter S with F 236 2, the slide block of F 236 3), and both in the "
             "bed stability of F 266 in the sediment loop; the second value is the conductivity. Any value above 0 "
             "adds the sub-bed block below the bed (the slides of F 236 2 and above add it anyway). Where no "
             "computation of the run computes the levels, boogie says so at reading; where none reads them either "
             "(the slide location, the viscosity of a slide layer of F 236 without one of its own, the mud surface of "
             "F 333, the plot variable G, the slide profiles of F 329), beside slides that give the sub-bed block, "
             "it changes nothing and boogie says so (the dredged trench with F 236 2 and letters YSH). 0 with a "
             "conductivity and 3 and above compute no level, and boogie says so",
    "F 289": "slide modes. The first value picks the damping of the slide layer that the main and the modular flow "
             "drivers compute in the flow of a slide computation (0 to 3: letter W or D, or the slide steps of the "
             "sediment loop of letter S, with the slides of F 236 2 and above), or locates the slides after each "
             "slide step (4: letter D, or letter S with F 236 2) or in each outer iteration of the flow of letter W "
             "(5); the second the grid of the sub-bed block and how the slide location widens its slides; the third "
             "is read by no computation; the fourth damps the velocities of the sub-bed block by rules 1 to 7 in a "
             "flow with the slide layer of F 236 or in the slide step of letter D. A first value above 5, a fourth "
             "above 7, a third other than 0, a first or fourth value whose computation the run does not have, and "
             "a second value other than 0 or a first value of 5 (without the time step of F 336 1) in a run with "
             "no sub-bed block (the slides of F 236 2 and above and the groundwater of F 262 build it, a grid file "
             "may give it) change nothing, and boogie says so at reading. "
             "The damping levels of 0 to 3 and the slide location of 4 are read by the velocity cap of the slide "
             "layer, the velocity damping of the fourth value and the slide location: on the dredged trench (F 236 2, "
             "letters YSH) each of 1 to 4 leaves every result as 0 does, which the reading cannot tell beforehand. "
             "Where 1 to 3 were read by the velocity cap alone (no fourth value, F 157 9, F 114 7, F 262, F 236 3, "
             "F 248 2 or F 332 other than 1) and no velocity of the slide flows reached the least cap any level "
             "gives (a cell length or the top cell's half height per time step), boogie says at the end of the flow "
             "that the first value changed nothing (the trench: 40 calls of the cap, over no column its slides "
             "marked as sliding); so does 4 where, beside that, its slide location ran and listed no slide in any "
             "call (the trench with F 236 2: 2 calls, no slide)",
    "F 255": "bed change of letter S: 0 (the default) spreads each column's change over its corners by area, 1 "
             "places the columns one by one, 3 moves each corner by the mean of its wet columns, 4 and 5 take the "
             "levels from the layer stacks of F 37 3; any other value names no bed change and is refused at reading "
             "with letter S (the bed levels would stay where they are while the balance books the change). Where "
             "F 68 2 takes the flow its in-place corner update moves the bed whatever F 255 says. 1 and 3 depart "
             "from 0 only where the columns around a corner differ in plan area or wetness (3), a corner meets the "
             "non-erodible level or the water surface, or the Froude floor of F 132 lifts the water (1), under "
             "every driver alike: where every corner of the run moved by the area-weighted mean of its columns' "
             "changes, as 0 moves it (within 1e-9 of the largest corner move), and 0 takes no path of its own "
             "(F 205, F 266, F 396, several bed blocks), boogie says at the end of the sediment loop that F 255 1 "
             "or 3 changed nothing, with the departure and the largest move (the dredged trench: 1e-16 m of "
             "0.0139 m in its two steps); beside the layer stacks of F 37 3, which refuse 0, it says that they "
             "moved the corners as 0 would",
    "F 264": "porosity rule of the multi-layer bed (F 37 3): -1 packs every layer by the spread of its sizes (solid "
             "fraction 0.64 for one size, up to 0.99), taken at the start once every layer holds its sizes; a "
             "step's bed-level change of each size is turned into grains at the top layer's solid fraction, "
             "deposits lie at F 26 and are packed anew, and layers merge by grain volume, so that every size keeps "
             "its mass; the closing report weighs the bed levels' total at each stack's mean solid fraction, and a "
             "layer whose mix of sizes changes packs anew and moves the levels with no sediment moved (3 % of the "
             "settling basin's ten steps with three sizes). -2 sets every layer to F 26; above 0 keeps the top "
             "layer at the active thickness. Where the rule cannot change the bed, boogie says so at reading: "
             "without F 37 3 and -2 without the mud layer of F 236 (every layer holds F 26 already) change nothing; "
             "above 0 with one grain size (the layers hold the same sediment) changes no bed level and no "
             "transport, only the split of the stacks into layers that the layer files show",
    "F 88": "upper limit of the eddy viscosity (as 1000 times the kinematic one); 0 takes the eddy viscosity "
            "away, so the flow is laminar (F 72 plus F 34) and a river's flow does not converge: the reading says so",
    "F 149": "multipliers of the vertical and the horizontal eddy viscosity; a vertical one of 0 takes the vertical "
             "eddy viscosity away, so the vertical exchange is laminar and a river's flow does not converge: the "
             "reading says so. Where every flow of the run is the depth-averaged driver's (F 68 3), whose block has "
             "no vertical faces inside a column, a vertical multiplier other than 1 changes nothing, and the reading "
             "says that instead",
    "F 544": "multipliers of the vertical and the horizontal eddy viscosity of the velocities; a vertical one of 0 "
             "makes their vertical exchange laminar, as F 149 0 does, and the reading says so; under the "
             "depth-averaged driver (F 68 3) alone a vertical one other than 1 changes nothing, as F 149's does, "
             "and the reading says so",
    "F 548": "marks the columns of more than one cell beside a one-cell column (the edges of triangles) in the "
             "second grid generator (F 488) and multiplies the eddy viscosity of the velocities there by 100 (1), 20 "
             "(2) or 5 (3); without that generator, or with another value, boogie says at reading that it changes "
             "nothing",
    "F 121": "above 0 leaves the k and epsilon equations without their sink terms and the vertical eddy "
             "viscosity unset, for a user module to supply; this engine loads none, so with a flow letter (W, S, D) "
             "it is refused at reading",
    "F 258": "stress-term hook of the pressure step: 100 sets the pressure to 0.2 times the mass defect of each "
             "cell, 101 adds it; any other value above 0 leaves out every correction of the pressure step, for a "
             "module this engine does not load, and is refused at reading with a flow letter; so are 100 and 101, "
             "which correct neither the face fluxes nor the velocities after the pressure correction (the channel "
             "diverged at its fourth iteration under either)",
    "F 372": "filter of the pressure correction (1), or the pressure bounds of the slide layer (2); beside the block "
             "correction of the pressure (K 5, fourth value) the filter keeps the continuity residual from falling "
             "(the straight channel: 0.79 after 6 000 iterations, converged in 2 700 without it), and the reading "
             "says so. The bounds of 2 act only where the mud layer of F 236 computes, and other values select "
             "neither: boogie says at reading that F 372 changes nothing there",
    "F 351": "Froude limit of the surface: the first value switches it on (2 also in the grid-split levels "
             "along the deep path of F 371 48 and above), the second is the limit. It acts only in the "
             "surface-height equations of F 36 4, 7, 8, 9, 10 and 21 and F 323 1 and 2, the backwater curve (letter "
             "Q, F 36 30, F 477, F 36 4 with F 343 30) and the grid-split rules of F 371; elsewhere boogie says at "
             "reading that it changes nothing",
    "F 66": "relaxation of the cells of nested blocks towards their parent cells of the coarse grid; only a grid "
            "file (letter U or B) or the refined block of F 130 gives nested blocks, and without them, or with a "
            "relaxation of 1e-08 or below, boogie says at reading that F 66 changes nothing",
    "F 238": "top of nested blocks: 1 and 2 set the top or the bottom level of their grid lines to the second "
             "value, 3 to 5 take their surface or pressure from the coarse grid; without nested blocks (a grid file "
             "of letter U or B, or the refined block of F 130), or with another value, boogie says at reading that "
             "F 238 changes nothing",
    "F 233": "head differences of the nine-point surface-height equations of F 36 7 and 9 (1 to 5); 6 and 7 give "
             "the columns' mean pressures, the reference column's too, in place of the top cells' to the moves of the "
             "surface driver that read more than the top cells: the classic update (F 36 0 and 2), the nine-point "
             "equations and the rows that couple no column (F 36 4, 7, 8 and 9), a dry reference column of F 36 3 "
             "(whose mean stops the run), the third driver (F 323 2), the critical heads of F 128 2 and the "
             "groundwater moves of F 262 1; F 36 5, 6, 10, 21 and 30 read the top cells alone. Where no method takes the "
             "value (1 to 5 under a lid of K 2 or beside F 323 1 and 2, whose moves replace the nine-point "
             "equations; 6 and 7 under a lid of K 2, under F 36 0 without the reference cell of G 6, beside F 36 5, 6, "
             "10, 21 or 30 without F 323 2, F 128 2 or F 262 1, or beside the transient methods of F 36 1, 11..19 "
             "and 50), or for a value that selects none, boogie says at reading that F 233 changes nothing",
    "F 102": "shoreline step of the grid generator (F 64 2..4, 11..13, 30..40, 100 and above): above 0 it pulls in "
             "the corners of columns beside dry ones, collapses cells to triangles and moves the corners of shallow "
             "edges, with 2 also raising shallow points over the bed. Where no grid of the run has such a column, "
             "edge or point, boogie says at the end that F 102 changed nothing",
    "F 508": "level counts of the grid lines next to dry lines in the grid generator: 1 to 3 limit them to those of "
             "their wet neighbours (over the whole window, the inner lines, or both ways), 4 raises them to 2. Where "
             "it changed no count of any grid of the run, boogie says at the end that F 508 changed nothing",
    "F 246": "limiters of the surface-height equations: the first value limits the level differences or the "
             "change of a column, the second treats a small diagonal, the third selects the limiting depth (F 36 4, "
             "7 and 9; 4 and 7 under F 323 1), the fourth bounds the head slope between neighbours (every method "
             "of those equations, F 36 21 included). A value that the run's method does not take gets a line in "
             "boogie at reading saying that it changes nothing",
    "F 427": "masks and scalings of the level differences of the surface-height equation of F 36 4 (1 to 6); "
             "under any other method, or for a value that selects none, boogie says at reading that F 427 changes "
             "nothing",
    "F 322": "the first value adds a term to the diagonal of the surface-height equations of F 36 4, 7 and 9 (the "
             "storage of the semi-implicit surface of F 36 9 under F 323 1), the second (1) the momentum sources of "
             "that surface; where the run's method takes neither, boogie says at reading that it changes nothing",
    "F 352": "Froude numbers and supercritical masks of the nine-point surface-height equation of F 36 7 under F 323 "
             "1; elsewhere boogie says at reading that F 352 changes nothing",
    "F 283": "supercritical terms of the nine-point surface-height equations of F 36 7 and 9 (7 under F 323 1); "
             "elsewhere boogie says at reading that F 283 changes nothing",
    "F 405": "time term of the nine-point surface-height equations of F 36 7 and 9 (7 under F 323 1) in a "
             "transient run; elsewhere boogie says at reading that F 405 changes nothing",
    "F 239": "sweeps of the surface solver: the first value those of the nine-point equations (F 36 7, 8 and 9), "
             "the second those of the four-neighbour ones (F 36 4 and 21, the semi-implicit surface of F 36 9 "
             "under F 323 1, the roughness of letter K). A value that the run's method does not sweep by gets a "
             "line in boogie at reading saying that it changes nothing",
    "F 250": "inflow group of the second reference of the free surface: read by the update with two reference "
             "columns, the fixed rows of the surface-height equations of F 36 4, 7 and 9 and the drivers of F 323 "
             "1 and 2, and the level shift of F 539; elsewhere boogie says at reading that F 250 changes nothing",
    "F 132": "Froude floor of the depth of a point that the classic update of the surface moves (F 36 0 and 2), and "
             "of the bed change of F 255 1; elsewhere, or at 0.5 and below, boogie says at reading that F 132 "
             "changes nothing",
    "F 148": "bound of the level change of a point that the classic update of the surface moves (F 36 0 and 2) by "
             "the slope to its neighbours; elsewhere, or at 0 and below, boogie says at reading that F 148 changes "
             "nothing",
    "F 287": "outflow by the volume balance: 2 to 7 set the discharge of each outflow group from what the other "
             "groups bring in less what they take out, with the water a move of the surface driver stores over a "
             "time step (5 and 6 held between the limit factors of the second and third values, read with 6 only; 7 "
             "also the mass defect of the columns in a transient run); 1 measures that stored volume only. Where the "
             "given discharges balance already and nothing is stored (a steady flow, or a transient one or a "
             "sediment loop whose surface no move of the surface driver changes: the transient methods of F 36 1, "
             "11..19 and 50, a lid) boogie says before the flow that F 287 changes nothing",
    "F 85": "1 and above switch off the continuity test of the flow drivers and the balance check of the "
            "discharge groups, which run under the classic update of F 36 0 only: under another surface method "
            "boogie says at reading that F 85 changes nothing; where the groups balanced and no iteration's "
            "continuity defect passed the bound of the test (1e-6 of the norm of the continuity residual), as on "
            "the straight channel, boogie says at the end of the flow that it changed nothing",
    "F 93": "switches the column means of pressure and its correction in supercritical columns on: the line "
            "alone does, and no computation reads its value, which boogie names at reading when it is not 1; a "
            "flow none of whose pressure corrections met a supercritical column (its mean horizontal speed squared "
            "above 9.81 times its depth) says at its end that it changed nothing",
    "F 388": "factor of the velocity correction of the pressure step (1 the full correction); 0 is refused: the "
             "velocities would get no correction and the flow never meets its continuity (the channel diverges at "
             "iteration 9). The channel converges with factors from 0.1 to 1.5; 1e-6 and 2 diverged on the channel "
             "and the flume within 9 to 38 iterations, and such a run ends with status 2 as a diverged flow. "
             "Under the hydrostatic and depth-averaged drivers (F 68 1, 3) it scales the correction of the "
             "depth-averaged block, which only leads its iterations: a steady flow that the driver runs to its "
             "steady field (every residual it judges below 1e-10) ends as with F 388 1 (the channel under F 68 3 "
             "with 1e-6 and 2), and boogie gets a warning saying so at the end of the flow",
    "F 181": "gravity in the momentum equations: 1, 2 and 3 the weight of the water for the vertical velocity, "
             "with each column's top cell held to the surface pressure; 4 a constant-slope source for u (F 505), the "
             "top cells held as well. Refused with a discharge through the reach (F 237) unless the transient surface "
             "methods of F 36 1 and 11..19 move the surface (they set F 181 1 themselves): under a fixed lid (K 2 "
             "with a second value of 0) the flow loses water (1) or diverges (4, at the second iteration of the "
             "channel), and the classic update and the other methods of F 36 move the surface by the pressure F 181 "
             "holds (the channel: 2.3..4.3 m3/s through its sections for 5 after 2 000 iterations). F 181 1 beside "
             "those methods changes nothing, and boogie says so at reading; an F 181 0 written after F 36 takes "
             "their weight away again and is refused with a discharge through the reach (the flat flume under F 36 "
             "16 lost 6.4 % of its discharge through the surface). 2 and 3 share a column's weight otherwise than 1 "
             "only between cells of unequal volumes: where every column of a run held equal cells, the end of the "
             "flow says they changed nothing",
    "F 303": "variant of the multi-size suspended-sediment solver of F 37 2: 0 the default. 1 and 2 are refused "
             "with F 37 2 and several grain sizes: 1 takes the deposition from the water a second time (the "
             "settling basin lost 52 % of a step's inflow, 84 % of its coarsest size), 2 solves only the bottom "
             "cells without their vertical exchange and books a deposition the water never gave (the basin's bed "
             "gained 80 % of the inflow more than came in). Above 2 no suspended-load solver runs. With one grain "
             "size, another F 37 or no letter S it changes nothing, and boogie gets a warning saying so",
    "F 30": "bed concentration flags, six values 0..6. The first value 2 starts the bed of letter S with bed layer 1 "
            "empty (no thickness, no fractions), before the bed masses of the balance are taken, so that the "
            "books start from that bed: with F 37 1 and 2 the trench then only takes deposition and each step "
            "closes (booked before the layer was emptied, the first step lost 139 % of its inflow). With F 37 3 it "
            "is refused at reading: layer 1 is one of the stack, whose thicknesses give the bed levels, and the bed "
            "would sink by it with no sediment moved (the trench on four layers: 4.4e6 kg in the first step). The "
            "rest of the six values are read, checked and written back, and change nothing: boogie gets a warning "
            "naming them, as it does for a line without a first value of 2 or in a run without letter S",
    "F 143": "the classic update of the surface (F 36 0 and 2) from the top-cell pressures of every column "
             "recorded over the flow iterations since the last move: 1 the line fitted to them taken at the last "
             "iteration, 2 their mean. It moves the grid points the relaxed update moves, the first grid lines of a "
             "block (the inflow line, a side wall) with them (left at their start levels, the flume once ended "
             "converged with its south wall 7 cm below its north wall); a move that keeps its grid, the surface "
             "having settled, starts the sums afresh as a move that makes the grid anew does. It comes before "
             "F 480. A value other than 1 and 2, or a run whose surface no classic update moves (another method "
             "of F 36, F 323 1 or 2, a lid), changes nothing, and boogie gets a warning saying so",
    "F 480": "above 0: the classic update of the surface (F 36 0 and 2) moves each grid point by the full "
             "difference to the level of its head, without relaxation, the grid lines swept from the last one "
             "down. Beside F 143 1 or 2, which comes first, or where no classic update moves the surface, it "
             "changes nothing, and boogie gets a warning saying so",
    "F 517": "1 damps each level change of the relaxed classic update of the surface with one reference column "
             "(F 36 0 or 2) by the Froude number Fr = |U| / sqrt(9.81 h) of the mean speed U of the point's corner "
             "columns at its depth h: the change times 1 - Fr, at least a hundredth of it. The surface counts as "
             "settled by the change it would make undamped, so the flume settles at the normal depth it reaches "
             "without F 517, in about twice the iterations. Anywhere else (F 143 1 or 2, F 480, F 323 1 or 2, a "
             "second reference column, another method of F 36, a lid) it changes nothing, nor does a value other "
             "than 1, and boogie gets a warning saying so",
    "F 78": "bed-load slope terms of letter S, strength the second value (default 0.6): 1 and 3 lateral sources between "
            "bottom cells inside the solves of F 37 1 and 2 (1 with one size also turns the bed load, as F 84 10 "
            "does: the turn adds to the face fluxes the flow driver left what it changes in the fluxes of the "
            "turned bottom velocities, so that the first step of the dredged trench closes its sediment balance "
            "within 0.1 % of its inflow under F 68 1 and 3 too, where the fluxes of the velocities alone had "
            "missed 1 212 kg (423 %) and 3 kg (1.1 %); the turned fluxes do not close cell by cell, and each cell "
            "keeps in its diagonal what the turn adds to its outflow, where the layer stacks of the trench with "
            "both banks raised had missed 11 % of the first step's inflow at 0.6); 2..4 with F 37 3 an outflow down the slope at the bottom cell of a sloping "
            "column, which its one or two lowest neighbours take in through their own per-size side rows in the "
            "same solve, so that what leaves a cell enters them (taken in at the concentration the step started "
            "with, the trench on four layers lost 26 % of its first step's inflow under F 78 3); 31..39 the same at "
            "the columns beside a side wall, with F 37 3 (2, 4 and 31..39 change nothing with F 37 1 or 2, and "
            "boogie gets a warning saying so); 5..9 per-size slope coefficients (refused with one size "
            "unless F 37 3); 11..19 are refused at reading with F 37 3 (the run ended at its first sediment step) and "
            "change nothing with F 37 1 or 2, which boogie says; 21..29 sources moved across the faces between bottom "
            "cells (a cell that gives through several faces shares what it holds between them); 101..104 moves "
            "between two bed layers, 101 alone through deeper stacks (105..199 move nothing), every pair of a step "
            "by what the bed held at its start, the moves applied together, so that a bed that is its own mirror "
            "across the channel stays so (104 by the transport of the giving column, on either side of the pair); "
            "10 scales the Shields number of the bed-load deflection of F 84 10 by the mean grain size of the top "
            "layer; 200 concentrations moved after the solve (its passes run both ways across the channel and meet "
            "halfway, so that a bed that is its own mirror stays so). A value naming no term (20, 30, 40..100, above 200), a "
            "move between the layers that moves nothing, 10 without F 84 10 or with one size, and a strength with "
            "F 78 0 without F 84 10 change nothing, and boogie gets a warning saying so. The lateral sources of 1 "
            "and 3 move a size only out of a top bed layer that holds more than one grain diameter of it: the top "
            "layer of F 37 1 and 2 is at most the active layer of F 106 (the largest grain size where F 106 is not "
            "above 0), so that on the trench of one size without F 106, and under F 37 1 with one size (whose "
            "solver adds no source), 3 moves nothing; where 3 under F 37 1 or 2, or 1 with several sizes, moved no "
            "sediment in the run (and no strength other than 0.6 turned the bed load of F 84 10), boogie says at the "
            "end of the sediment loop that the line changed nothing. The lateral source moves a size aside by the "
            "slope across the flow (a bed that falls only along the flow moves nothing aside, as in the turned bed "
            "load), and it stays in the equations of its step for the inner iterations after the one that adds it; "
            "where it moved less than 1e-4 of the sediment the run carried (the settling basin, whose slopes all "
            "fall along its flow: 0.006 kg of 954 kg), boogie says at the end that the line changed next to "
            "nothing, with the figures",
    "F 79": "rows of bed-cell state for the bed model of the reaction terms Q 2149 (first value; without such a "
            "term it changes nothing, and boogie gets a warning saying so) and the number of grain sizes (second "
            "value, as the fourth of G 1: the later of the two lines counts). A run without a sediment computation "
            "(letter S or I) or the restart file of letter B holds no concentration in the rows of the sizes (the "
            "water-density sum of F 71 adds zeros): there the number of sizes changes nothing unless a line of a "
            "value per size (S, I, N, the size entries of M, G 4, G 5, G 12, P 3), F 400, the backwater friction of "
            "F 475 or the timei file of a transient run reads it, and boogie gets a warning saying so. In the "
            "sediment loop (letter S, without letter I) a size that no S data set gives a diameter (it keeps the "
            "diameter and fall velocity 0), no N a fraction in the bed and no M an inflow carries nothing where no "
            "other source can give it sediment (letters B and O, the files fracres, con2res, bedres, inspace, "
            "bagger and alldata, C records in timei, G 4, G 5, G 12, I, F 236, F 306, F 386, F 400, F 417, Q): "
            "boogie names such sizes in a warning for F 79. A size that N gives a fraction in the bed or M an "
            "inflow, without an S data set, is refused at reading in a run of letter S or I: it would take a "
            "diameter and fall velocity of 0, never settle and have no critical shear (the trench with half its "
            "bed in such a size changed it by -4.08 m3 where its one size gave -2.88)",
    "F 198": "above 0 calls the sand-slide step of the bed change also where F 56 and F 270 give no slide method; "
             "with none the step moves nothing, and a method of 1 or above is called anyway, so it changes nothing "
             "and boogie gets a warning saying so",
    "F 253": "1: the per-size sediment solve adds the bed exchange of bed layer 1 itself, implicitly. Refused "
             "with F 37 3, and with F 37 2 and several grain sizes: their bed-exchange solvers give the pick-up "
             "already, and a second one made sediment that the bed never lost (the dredged trench on bed layers "
             "gained 37 000 kg in two steps). Other values change nothing, and boogie gets a warning saying so, as "
             "it does for 1 in a run without a sediment computation (run letter S or I)",
    "F 171": "pressure-velocity coupling variant: 1 SIMPLEC-type (the velocity relaxation over the diagonal "
             "before its neighbour sums), 2..5 predictor variants. 1 needs the time term of a transient flow in that "
             "diagonal: in a steady flow of letter W it is refused at reading (on the channel it diverged at the "
             "first iteration; with F 33 1.0 10 it runs as without F 171). 2 solves the pressure from the predicted "
             "velocities and leaves it alone in the correction after the momentum step: a steady flow of letter W "
             "stops on a field that does not keep its continuity (the channel, the rough channel and the flume at a "
             "continuity residual of 0.045 to 0.056, unchanged from iteration 2 000 to the end of 6 000 to 40 000 "
             "iterations), so it is refused "
             "there at reading; in a transient flow it runs (the flume with F 33 1.0 20: every step left its 20 "
             "inner iterations at a velocity or continuity residual of 0.03 to 3.1 (growing from step 100), where "
             "without F 171 they fall below 1.1e-4 by step 100, and boogie names those steps). Values above 5 name no variant: the "
             "pressure correction would then never update the pressure (the dredged trench on bed layers kept 5.5 % "
             "of a step's inflow neither in the water nor in the bed), so they are refused, as negative values are. "
             "4 and 5 make no face flux keep continuity, and only the main driver runs them. 4 solves the "
             "momentum equations under the pressure of the predicted velocities and corrects neither them nor the "
             "fluxes: its iteration lines give the continuity residual of the velocities it solved (1.1 to 1.5 % "
             "on the channel in steps of 1 s, which boogie names as steps not solved); with 10 s steps the channel "
             "diverged in its first step, and a steady flow (letters W and S), with no time term to hold each "
             "iteration near the last, diverged at iteration 6, so 4 is refused there at reading. 5 solves no "
             "momentum equation (its velocity residuals read 0): the velocities are one explicit prediction and "
             "the force of the pressure solved for it, and they diverged in every flow tried, steady (the channel "
             "at iteration 33) and transient (the channel with steps of 10, 1 and 0.1 s, a channel of 1 m cells "
             "with steps of 1 and 0.1 s, within 2 to 4 steps), so 5 is refused at reading wherever the main "
             "driver computes",
    "F 24": "turbulence model: 0 k-epsilon (the default); 1 RNG k-epsilon; 2 the k-epsilon viscosity of k and "
            "epsilon carried by the flow from the inflow and the start values, with the wall values in the wall "
            "cells and neither production nor dissipation between; 3 k and epsilon from the wall law in every cell; "
            "4 a constant viscosity, F 72 plus F 34 (give F 34: the molecular F 72 alone is laminar and a "
            "river does not converge); 5 and 7 a wind-driven viscosity with the wind of F 52, else the constant "
            "one of 4 (F 34 again); 6 the constant viscosities of F 77 on the faces (1 kg/(m s) each by default, "
            "an eddy viscosity of 1e-3 m2/s); 4..7 compute no k, and their wall friction takes the friction "
            "velocity of each wall cell from its own velocity by the log law; 8..13 k-epsilon with the "
            "low-Reynolds vertical forms, which act only in shallow columns: 8 and 9 below a depth Reynolds number "
            "of 3000, 10 and 11 where half the depth lies below 0.1 of the side of the bottom cell, 12 below 0.2 of "
            "the bed cell's side, 13 as 12 at the edge of the water; a flow without such a column computes 0, "
            "and a warning says so, for 10 and 11 when the flow starts, for 8, 9, 12 and 13 when it ends (12 and 13 "
            "take the bed cells, which the flows of the channel and the rough channel under their lids do not "
            "make); 16 k-omega, omega "
            "starting from epsilon / (0.09 k) of the start values and the inflow, and taken so from the epsilon "
            "of the inflow and cyclic files (a record with k 0 and epsilon above 0 is refused); 17 realizable "
            "k-epsilon; 20 "
            "one-equation model, epsilon = F 527 k^1.5 / depth. 1, 3, 16 and 17 are refused at reading with the fast "
            "driver (F 170), whose kernels hold the standard k-epsilon terms only (their RNG variant scales the k "
            "production by 0.719 and departs 23.5 % from the log law, and they have no wall law in every cell, so 3 "
            "would compute 2); 14 and 15 (no wall value of the second "
            "quantity, so no wall-bounded profile) and 18 (epsilon from the viscosity that epsilon gives) are "
            "refused at reading; 18..20 only with the modular driver (F 328 1), 19 with F 71 above 0 and the "
            "sediment loop of letter S, which computes the height of the near-bed density current it takes. "
            "Measured at the centre column on one thread (10 to 90 % of the depth, against the log law u = u*/0.4 "
            "ln(30 z/ks) with u* fitted) on the straight channel, the rough channel and the flume of the examples "
            "(examples/channel and examples/rough-channel under a lid, examples/flume at the end of its moving "
            "surface), the same under the main and the modular driver and, for 0 and 8..13, the fast driver (F 170), "
            "the largest departures are: 0, 8..11 and 13 4.7, 3.3 and 3.0 %; 12 4.7, 3.3 and 7.1 %; 16 1.0, 1.2 and "
            "1.1 %; 1 5.9, 4.5 and 4.2 %; 20 (modular driver) 4.4, 6.0 and 5.5 %. The other "
            "models give profiles that the bed's wall law bounds but that depart further from the log law, as "
            "their forms make them: 4, 5 and 7 with F 34 0.1 13.2, 24.5 and 29.3 %, 6 13.5, 19.5 and 15.5 % (a "
            "constant viscosity gives a profile nearer a parabola than the log law, the more so the faster the "
            "flow; with F 34 0.01 or less the channel's flow does not converge); 2 17.3, 26.7 and 22.8 % (its "
            "viscosity, 4e-4 to 8e-4 m2/s on the flume, a fifth of that of 0, makes the bed cell slow against the "
            "mean); 17 18.0, 24.7 and 22.2 % (it lowers C-mu below 0.09 where the "
            "shear is high, near the bed: 0.20 m/s there on the channel against 0.25 m/s of model 0); 3 15.1, "
            "17.7 and 17.9 %: it takes half the side of a cell in plan as its wall distance, so that its viscosity "
            "is nearly even over the depth and its profile nearly flat (the bed cell at 91, 89 and 95 % of the "
            "fastest, on the channel 0.363 against 0.399 m/s), which the reading says in a warning. On the flume, "
            "whose normal depth is 0.484 m by the log law over its hydraulic radius (0.486 m by Manning's "
            "formula), the sections at x = 20..60 m lie at 0.482 m under 0, 0.481 under 1, 0.486 under 3 and "
            "0.482 under 12 and 13; 2 and 6 make the bed cell slow against the mean (39 and 48 % of the fastest), so "
            "that the bed's log law takes less shear for the discharge: their normal depths lie below the level "
            "that the outlet holds, and the reach is a backwater curve, 0.464 m under 2 and 0.470 m under 6 (by "
            "hand 0.470 m, its normal depth 0.424 m; with F 77 2.24 2.24, near the depth mean of the log law's "
            "viscosity, 0.485 m against 0.483 m by hand)",
    "F 130": "local refinement: the water columns `TetI1`..`TetI2` x `TetJ1`..`TetJ2` and one ring of columns around "
             "them are replaced by a block three times finer in both plan directions, placed in the block grid north "
             "of the last block (G 1 must leave it room); the fine grid lines take their water levels from the coarse "
             "grid under them, whatever the W 1 level. It works with the default flow driver and F 328 1 on one or more "
             "threads (F 206), and with F 170 1 on one or more (with F 164 31 the same bytes on 1, 2 and 4), with the "
             "block correction of K 5 and with a moving "
             "surface (the fine points that lie on coarse points take the coarse levels at every regeneration), and "
             "with F 152 1 and 2. It is refused at reading with a run letter that computes on the depth-averaged "
             "block (F 68 1 and 3 with W, S or D, F 68 4 with S or D, F 311 1 with L: that block does not join the "
             "refined block to the coarse columns around it), with run letter S "
             "(the sediment loop gives the refined bed cells no bed area), with F 488 (the second generator makes no "
             "refined block), and, with a letter that computes the flow, with F 152 3 and more (the flow diverges on "
             "the coarse levels), with F 234 3 and 4 (the flow through the window does not settle) and with F 20 "
             "above 1 and a moving surface (identical runs diverge or not). The window and its ring must leave two "
             "coarse columns before an end where F 314 makes a discharge group, else the grid build refuses it; the "
             "plan files of F 268 1 show the refined block with its last grid lines on the coarse lines it ends on",
    "F 33": "time step (s) of the time loop and the flow iterations in each step; letter S refuses a step below "
            "1e-8 at reading. Every flow driver computes the flow in the inner iterations alone: a second value of "
            "0 is refused at reading with letter W under every driver (grid sequencing with F 489 solves its first "
            "pass with the inner iterations of F 489, and boogie says so), with letter C and with letter G under "
            "F 262 1. In the sediment loop of letter S it computes no flow (after the first step with F 489 under "
            "every driver but F 68 2), and the sediment moves on the flow the steps start from (a restart file of "
            "letter R or B, the start velocities of G 18): boogie says so; without such a flow it would move on "
            "water at rest, and the run is refused at reading. A sediment step whose flow under the main, fast or "
            "modular driver (also F 68 4) ran out of its inner iterations before its residual limit, and whose "
            "sediment balance then misses more than 5 % of the step's inflow, of which the water the flow leaves "
            "unbalanced from cell to cell took more than 5 % out of the books, ends the run with status 2 and "
            "names the inner iterations to raise (F 489 for the first step): the sediment moved on water that does "
            "not balance (the dredged trench with the quasi-neighbours of F 137 1 and F 489 200: 14 % of the first "
            "step's inflow). A defect of another cause (the near-bed limit of F 256) keeps its warning. A transient flow of letter W, and the flow of the steps of the sediment loop, whose time steps run out of their inner iterations with a residual above 0.01 says so in a warning; where its last step ends a hundred times above that or more, its continuity is not even roughly solved, and the run ends with status 2 (the flume under the transient surface F 36 16 without a smoother, after 600 s: the residual of its steps grew from 0.01 to 8 while a tilt of 7 cm grew across the flume)",
    "F 271": "free-surface storage of each column in the pressure correction (1 or 2): the pressure correction books "
             "a level change per column from the column means of its correction and takes it out of the column's "
             "continuity (with 1 it also adds a storage share over the time step to the faces between columns). A "
             "steady flow of letter W has no time step to store over and is refused at reading. Under a fixed "
             "surface (F 36 0) no surface method moves the levels by the change, which adds up over the inner "
             "iterations until the grid is made anew, so the water it books leaves the flow (the dredged trench on "
             "bed layers in its first step of 60 s, 0.31 l/s of 10 000; the channel made transient, 60 steps of "
             "10 s, 5.4 l/s of 5 000 with 1 and 6.0 with 2): a transient run of letter W or S with F 271 1 or 2 "
             "under F 36 0 is refused at reading (where a run still meets it, boogie names F 271 as the cause of "
             "its continuity error). A flow without sediment builds the columns' cell counts "
             "that the storage reads before its first iteration under every flow driver (before, the main, fast and "
             "hydrostatic drivers left them empty there, and 1 and 2 changed nothing). Other values change nothing, "
             "and boogie says so",
    "F 36": "method that moves the free surface: 0 the classic update (default); 4, 5, 6, 7, 9, 21, 50 surface "
            "equations and column balances; 1 and 11..19 the transient kinematic surface. The transient methods "
            "(1, 11..19 and the explicit LS surface 50) need a time step (F 33), a surface free to move (K 2 second "
            "value 1) and the main driver (1, 11..19 also F 328 1); refused at reading in a steady flow of letter W, "
            "under a lid, with F 170 or F 68 1/3 (50 also with F 328 1), with grid sequencing (F 152), 1 and 11..19 beside the "
            "multigrid of F 168 (unless F 357 -1), 50 in the sediment loop of letter S, and 11..19 with the upwind corner "
            "weights of F 179 without a diffusive part (the default 1 0; see below) or with the diffusive value 2 or 4. The block correction of K 5 gives the flow of the run without it. "
            "6, the column water balance, moves the surface in the last inner iteration of an outer iteration "
            "and ends the driver's call there: it is the surface step of the sediment loop of letter S (a move "
            "every F 105 time steps, under the main driver, F 170 and F 152); with a surface free to move it is "
            "refused at reading with letter W, whose flow would stop after its first iteration (steady or "
            "transient; under F 152 each level's solve, which dried the flume's inflow columns), and under "
            "F 328 1, which has no such step and would keep the surface at its start levels. "
            "The classic update and 2..10, 21, 30 (3 shifting the surface to the reference level there) measure each move from the reference column (F 91, or the column "
            "of the outflow group of G 6 with F 36 above 0): without one refused at reading, and a reference "
            "column without water at the start is refused before the first iteration. A steady flow whose surface has "
            "settled (its last move changed no level by more than 0.01 % of the mean depth, counted after the outflow "
            "corners are pinned to the reference level: counted before, the outlet corner that 10 and 21 move at "
            "every move, by 1.8e-4 m on the flume with its outflow group, and the pin puts back, kept every move "
            "unsettled and the residuals at 8e-3 to the K 1 limit) keeps its surface and "
            "grid while the moves stay that small, so that it converges at any F 105 (the flume at the default "
            "F 105 10: 2, 4, 7, 8, 9, 10 converged in 600 to 3 050 iterations within 0.8 % of the normal depth, where "
            "each move's new grid had kept the residuals at 6e-3 to 1e-2; so also through the second driver of F 323 1 "
            "and the third of F 323 2). 4, 7, 8 and 9 (also under F 323 1) fix each column whose row "
            "couples it to no other (the outlet columns, whose links look downstream only) at the level of its "
            "pressure head over the reference pair, as the classic update moves every point: left at their start "
            "levels beside the moving reference column, they made the symmetric flume, whose reference column lies "
            "beside its axis, 5 to 12 mm from its mirror image (now within 0.3 mm). 5, a balance of volume that holds no "
            "level, is refused in a steady flow of letter W (the flume drifted 12 % below its normal depth), and 3 "
            "keeps the shape of the start levels (boogie says so): a steady flow whose top-cell pressures ask for a "
            "level more than 8 % of the mean depth off that shape fails at its end with \"Error: the water surface of "
            "F 36 3 keeps the shape of its start levels\", the column and the figure (the flume started flat, 8 % "
            "below its normal depth, its inflow column's head 0.082 m above the surface). Measured on a straight "
            "channel with a steady inflow: 1 settles to the inflow on cells of 1 m (sections within 1.5 % after 400 "
            "steps of 0.5 s, best with F 175 0.5), not on the channel example (cells of 5 m by 2 m, ten layers: "
            "sections 4.8 to 14.4 m3/s for 5 after 400 s, the inlet column rising); 16 carries a long wave at its speed over a "
            "short run (40 s in a flume of 2 m cells) but does not keep its water over the rise of its outlet level "
            "(below), and 50 does not settle under a through-flow and ends as diverged (status 2) after a few hundred "
            "steps. The upwind corner weights of F 179 "
            "(1 0, the default) put each column's change on its upstream grid line, which makes the surface's long waves grow "
            "by e in about the time a long wave takes to cross a cell, whatever the time step: under them each of 11..19 "
            "diverged, or dried its inflow column, within 2 to 70 s of a through-flow (the channel example, and a channel of "
            "1 m cells at time steps of 0.02 to 0.5 s), and 16 within 100 to 200 s in nearly still water, so they are "
            "refused with 11..19 at reading; so are the diffusive values 2 and 4, no larger than the upwind weights in flows of some dm/s over cells of metres (a flume of 2 m cells at 0.5 m/s diverged with F 179 1 2, 2 2 and 2 4 within 40 to 100 s, and zig-zagged with 1 4 at 300 s). Equal weights (F 179 0 0) keep 11 (with F 175 1), 13, 14 and 16 within the checks below to the end of 300 s "
            "on the channel of 1 m cells. The discharge groups give their water to the cells at their faces, whose faces "
            "carry no flux; the top cell of an end column counts its share with its fluxes (11, 12, 15..19), so that on a "
            "flume of 2 m cells 11, 12, 15..19 carry 1 000 kg/s, less what the strips above each section stored in the last "
            "move, within 0.35 % after 30 s, while the surface still tilts to the bed's friction (its strips gain or give up 6.5 to "
            "7.0 % of the discharge in that move; before: 784 to 950 kg/s with 11 and "
            "15..18, 12 and 19 failed), and 17 keeps its water on the channel of 1 m cells. 12 and 19 move a column by the "
            "water all its cells take in through their sides (a column of one cell: that cell's); by its lowest cell's "
            "alone, 12 moved the flume's columns of ten cells by their lowest cell's share of the gain only, passed 15.5 % of the discharge "
            "through the surface at the outlet line and ended 2. On the channel example (cells "
            "of 5 m by 2 m) 16 and 11 (F 175 1) carry 4 900 to 5 050 kg/s for 5 000 but their levels zig-zag across the "
            "channel (0.2 s steps; 4 970 to 5 290 kg/s with 0.1 s steps), with cross speeds near 1 m/s: a column sees only "
            "the mean of its four corner levels, which a level alternating from grid point to grid point along a grid line "
            "does not change, so no move takes it out; at the end of the flow levels that alternate so (three second "
            "differences in a row of alternating sign) by more than 0.15 % of the depth and 1 mm fail the run with "
            "\"Error: the water surface of F 36 n zig-zags\", the grid line, the point and the height. At the end of a flow of "
            "letter W or of the sediment loop that a transient method moved, the cross-sections of its last move "
            "are held to what that move stored by its corner levels: where water went through the surface without moving it (more than all the move stored "
            "plus 5 % of the largest discharge, at any line), the run fails with \"Error: the water surface of F 36 n does not keep the water\", the sections, "
            "the line and the share (the channel example with 1; 1, 11, 13 and 19 on a rising outlet level; 16 on a "
            "through-flow); where none did, boogie gives how far the sections, less what the strips above them stored "
            "in that move, are from the inflow (a drawdown or a backwater makes the sections themselves pass more or "
            "less). Over the whole flow the levels of every strip are held to the water the flow brought there, the "
            "end strips to what the discharge groups pass in and out there (an end whose level the series of timei sets is "
            "left out, and with a surface smoother F 154, F 178 or F 361 the two strips at each end): where "
            "they stored more or less than it by more than 5 % of the water that passed and by more than 1 mm of level, the "
            "run fails with the same error, the water stored and brought and the drift (16 on the flume's rising outlet, "
            "where every single move passes: with equal weights the levels store 6 of the 10 m3 the flow brings in 40 s). F 353 2..6 relax "
            "the levels of ten rows next to the boundary, and the whole-run check is then not made. 2..10 move the surface "
            "and rebuild the grid every F 105 iterations (default 10): on the flume each rebuild throws the "
            "residual back, so that 2, 3, 4, 7..10 stall at 6e-3 to 1e-2 and 5 at 3.5 within 6 000 iterations, as "
            "the classic update does with a move every 10 iterations; with F 105 100 they converge (2 in 4 600 "
            "iterations, 3 and 5 in 400, 4 and 7 in 4 700, 10 in 4 600); a flow of the main or the modular driver "
            "that reaches its K 1 limit under them names the interval of F 105 and this way out in boogie. A steady flow "
            "whose surface the free-surface driver moves (G 6, or 2..5, 7..10, 21, 30) ends \"Solution converged\" only "
            "once its last move changed no level by more than 0.01 % of the mean depth: where its residuals fall below "
            "the bound of convergence before, the surface moves at once, whatever the interval of K 1 or F 105, and the "
            "flow goes on, under the main, the fast, the modular driver and grid sequencing (the flume under F 170 moved "
            "twice and stopped at a mean depth of 0.452 m; now 47 moves to 0.483 m, as the main driver's; 4 under "
            "F 152 2 with F 105 100, which never moved, 56 moves to 0.486 m). The values 20, 22..29, 31..49 and 51..200 "
            "name no method: no flow driver moves the surface with them, and with K 2 second value 1 and letter W they "
            "are refused at reading",
    "F 154": "surface smoothing after a move of the surface: first value the variant (1 interior points by the mean "
             "of their four neighbours, the south and north edges along the edge; 2 also the west and east edges; 3 "
             "and 4 the same where the columns around a point are wet, 3 without the edges; 5 along i only, with a "
             "weight of 1 where the pressure below the top cell is strongly negative or the second value is 1 or "
             "more, else 0; 6 and above none), second value the weight of the neighbours (0 changes nothing, 1 takes "
             "their mean). Under the transient surfaces (F 36 1, 11..19, and 50 with the first value 1), whose "
             "levels hold the water, a point that the filter leaves alone (the inflow and outflow lines, the "
             "corners, an edge smoothed along its edge) gives up the water its neighbours drew from it, never past "
             "their level: on a flume of 2 m cells at 0.5 m/s (F 36 16, equal weights) F 154 1 1 passed 1 005 to 1 "
             "012 kg/s for 1 000 through its sections, 2 1 and 4 1 up to 1 014; now 1 1 to 4 1 carry it within 0.5 % "
             "and settle over 300 s where the bed has little friction, and with the friction of the wall law, the surface "
             "still tilting at 30 s, within 1.3 % less what the strips above each section stored in the last move. A line whose level the outlet damping of F 353 sets anew from the line inside "
             "it at every move holds none of the filter's water: what the points beside it would give it or draw "
             "from it stays with them (the flume example with F 36 16, equal weights and F 154 4 0.5 gave the outlet "
             "line water that the next move's setting took out of the flow: the reach drained by 5 % of its "
             "discharge at every move, its sections ended 7.04 % off the inflow after 400 steps of 0.25 s, and the "
             "surface fell until the grid lost cells near the outlet, where the bottom cells ran at up to 0.43 m/s "
             "vertically; now 2.41 % and below 0.02 m/s). F 154 5 with a second value of 1 or more beside F 36 1 or "
             "11..19 is refused at reading: all at once, it turns a level that alternates along i into its mirror "
             "image, which the transient surface cannot see, and the flume's flow swung by up to 0.44 m/s. Where no "
             "surface moves (under a lid, K 2 with a second value of 0, unless a slide of F 236 2 and above moves "
             "the mud surface; without a method of F 36 or a reference cell on G 6), and under F 36 50 with a first "
             "value other than 1, it changes nothing, and boogie gets a warning saying so. F 154 5 whose smoothings "
             "weighed no grid point above 0 in a run (no pressure below a top cell at or below -3 x 9810 Pa per "
             "metre of its height), with a second value of 0 or under the kinematic surface, says at the end of the "
             "flow that it changed nothing. The smoothing takes the water levels of the blocks whose surface moves "
             "(G 26), also after a move of the mud surface of a slide, and never the mud surface of the sub-bed "
             "block, which G 26 leaves out; under a lid only F 347 1 moves the water levels there, with the mud "
             "below them. 1 to 4 with a weight above 0 whose smoothings changed no level in a run (a level surface "
             "is its neighbours' mean: the dredged trench under a lid, with the slides of F 236 2) say at the end "
             "of the flow that they changed nothing",
    "F 166": "1 makes the grid anew after each move of the surface in a time-dependent sediment computation (F 37 "
             "above 0), which otherwise keeps it (with F 37 0 every move makes it anew). Where no surface moves "
             "(as for F 154) or with F 37 0, and for values other than 1, it changes nothing, and boogie gets a "
             "warning saying so",
    "F 185": "the value of epsilon in the top cells, among the wall values of the epsilon equation of the wall laws "
             "of F 15 (not those of F 305): 1 k^1.5 over the second value times the water depth, under the standard "
             "law (F 15 0, 11) with the k-epsilon models and model 16, and under the smooth and mixed laws (5, 19) "
             "with model 16; 3 the difference of the k fluxes of the two cells below each top cell, 0 where it is "
             "negative, under the standard law with the k-epsilon models only (its 0 leaves the eddy viscosity under "
             "the surface bounded by F 88 alone: the channel example ends 6 000 iterations at a residual of 1.3, and "
             "the reading says that a river's flow does not converge with it); other first values select none. "
             "Where the run's model and wall law take no such value, the fast driver (F 170) computes the flow with "
             "the wall values of its own kernels, or the first value selects none, the reading says that it changes "
             "nothing.",
    "F 186": "line solver of the epsilon equation: 1 solves it by the tri-diagonal line solver along the cell "
             "numbering in place of the point solver, in the turbulence stage of the main driver (also on the levels "
             "of F 152, and after the depth-averaged flow of F 68 4 in the sediment loop). It changes how the "
             "equation is solved, not the field it converges to (the channel example: within 1.6e-6 of its largest "
             "speed). The modular (F 328 1), fast (F 170), hydrostatic and depth-averaged (F 68 1, 3) drivers and "
             "the turbulence models of F 24 4 to 7 take no line solver, and only 1 selects it: there, and for other "
             "values, it changes nothing, and boogie gets a warning saying so at reading",
    "F 187": "levels at the wet-dry edges and the outflow edges in the tail of a move of the free-surface driver: 1 "
             "copies the levels across the borders of the wet columns, 2..99 pin and raise the open sides of the "
             "outflow group of the surface, 100 and 101 blend its east side, -1 keeps the depth at the inflow of "
             "group 1. The driver's moves alone have that tail (its methods: F 36 0 with a reference cell on G 6, "
             "2..10, 21 and 30): under the kinematic and level-set surfaces, under a lid (K 2 with a second value "
             "of 0) or without a method, for values beyond -1..101, and for 2..101 where G 6 (or G 62) names no "
             "outflow group of the surface (third value 0), it changes nothing, and boogie gets a warning saying so "
             "at reading; a rule that found no level to change in the moves of the run says so at the end of the "
             "flow",
    "F 157": "variant of the corrections of the face fluxes and the cell velocities after each pressure "
             "correction (0 the default; F 36 11 sets 30). "
             "Under the hydrostatic and depth-averaged drivers (F 68 1, 3) they act on the depth-averaged block and "
             "only lead its iterations: a steady flow that the driver runs to its steady field (every residual it "
             "judges below 1e-10) ends as without F 157, and boogie gets a warning saying so at the end of the flow. "
             "9 corrects as 0 does with F 388 1 and the third value "
             "of F 69 0, but for two rules: it halves a one-sided difference toward a closed side (a face below "
             "1e-10 m2) and corrects a cell that the thixotropic layer (F 236) slows by the cube of its ratio; 8 "
             "only halves, 4 and 5 correct the single cells (no cell above or below) without both side pairs "
             "otherwise and leave their w, 6 scales the corrections of the columns shallower than the least "
             "vertical distance, 7 leaves out the thin single cells with a closed side, 50 halves the corrections "
             "of the single cells with a side missing, and 51 caps those of the cells smaller than a third of the "
             "first cell's plan area times the least vertical distance. 1, "
             "2 and 3 correct as 0 does there too but leave out the thin edge cells (single cells of a column "
             "with fewer than four side neighbours and a half height of at most half the least vertical "
             "distance; 2 also the columns whose bottom cell has fewer than two side neighbours), or (3) limit "
             "the corrections of the columns no deeper below their top cell than a tenth of the width of their "
             "bottom face. A flow whose corrections met none of these changes nothing by them, and boogie gets a "
             "warning saying so at the end of the flow. 10 corrects no face flux and corrects the velocities with "
             "one-sided differences away from a thin side face (below a fifth of the cell's half height and a tenth "
             "of the least vertical distance) and none along i or j in a cell missing a side neighbour along both; "
             "20 does the same after taking the substitute side neighbours that F 114 20 builds. 11 corrects the "
             "face fluxes as 0 does and, of the velocities, only w: nothing holds u and v to the corrected fluxes, "
             "and the steady flow of letter W diverged under the main driver (the channel example, the flume and "
             "the widening reach, outer iterations 13, 14 and 19) and under the fast driver (F 170, the channel at "
             "iteration 1 380), where it is refused at reading; the modular driver (F 328 1), grid sequencing and "
             "a transient flow ran with it. 12 to 19, 21 to 49 (30 but beside F 36 11) and above 51 "
             "correct neither the face fluxes nor the velocities: nothing holds the flow to its continuity (the "
             "channel example diverged within 8 to 29 iterations), so a run that computes a flow refuses them at "
             "reading, unless F 291's third value above 0 damps the velocities. On the channel example 0 to 10, 20, "
             "50 and 51 each converged",
    "F 160": "how the suspended-load solvers of F 37 1 and of F 37 2 (F 303 0 or 1) take the erodible mass of "
             "each of several grain sizes: 0 that of bed layer 1; under F 37 2 1 limited by the corners, 2 averaged "
             "over the neighbouring bed cells; under F 37 1 every value above 0 averages it. One grain size takes "
             "all the sediment above the non-erodible level: there, under F 37 3, without letter S, and for values "
             "above 2 under F 37 2, it changes nothing, and boogie gets a warning saying so",
    "F 169": "hiding and exposure of several grain sizes in their critical shear: 2 by the ratio of the size to the "
             "mean size of the active layer, 4 by the fractions of the sizes finer and coarser than it, each to the "
             "power of the second value. With one grain size, other first values or an exponent of 0 it changes "
             "nothing, and boogie gets a warning saying so",
    "F 371": "grid-split prevention: the first value picks how the lowest water levels that keep the grid from "
             "splitting are found (1..6 the deepest flowing lines, 7..9 levels of the flow, 10 and 11 the columns' "
             "Froude numbers, 8..11 against the Froude number of the fourth value, 12..23 the fastest row, 24..35 "
             "the heads of single cells, 36..47 the pressure gradients, above a traced deep path), the second the "
             "edge rule, the third with 1 and 2 keeps "
             "them after the bed changes of the sediment loop (2 moves them with the bed). They act in the moves of "
             "the free-surface driver (F 36 0 with a reference cell on G 6, 2..10, 21 and 30, where K 2 lets the "
             "surface move) and, with a third value above 0, in the grid made anew after a bed change of letter S: "
             "elsewhere, and for a first value of 0 or below, it changes nothing, and boogie gets a warning saying so",
    "F 379": "lowers the level over shallow stagnant water in the tail of a move of the free-surface driver: with "
             "the first value 1, a grid point whose columns' bed shear (300 times the turbulent energy of their "
             "bottom cells) lies above 0 and below the third value, and whose depth lies below the second value "
             "times the least vertical distance, gets the level of the bed plus half that distance where that is "
             "lower. Other first values, and runs whose driver makes no move (as for F 187), change nothing, and "
             "boogie gets a warning saying so",
    "F 381": "clamps the water levels of block 1 between the first value (m) and the second after each move of "
             "the free-surface driver (F 36 0 with a reference cell on G 6, 2..10, 21 and 30 where K 2 lets the "
             "surface move) and after the surface moves of the groundwater of F 262 1; a line sets the clamp on "
             "also at the defaults 0 0. Without such a move boogie says at reading that it changes nothing",
    "F 48": "code of the extra result files each printing writes (1..6 the interpolated records of interres, 7..11 "
            "and 87..91 the plot files, 13, 17, 18, 19, 22, 25 other files, 15 the result files in binary form, "
            "which a restart then reads from resultb, 30 the fractions of the sediment loop): it picks what is "
            "written and printed, and the computed answer stays as it is",
    "F 416": "reference of the moves of the free-surface driver from the outflow discharge group that G 6 (or "
             "G 62) names as its third value: the reference pressure is the mean pressure of the cells at the "
             "group's faces (3: only those whose pressure lies below the second value in magnitude), and 2 and 3 "
             "shift the whole pressure field so that this mean becomes 0; the reference level is the mean level of "
             "the top faces of those cells at the first move, held through every move (read anew at every move from "
             "the columns the move sets, it followed the difference between that pressure and its level: the flume "
             "with G 6 1 0 2 and F 416 2 rose from 0.486 to 0.500 m over 189 moves in 15 000 iterations and never "
             "settled; now it converges in 4 900 iterations, its middle reach within 0.7 % of its normal depth). "
             "Without that group, or where the driver does not move the surface, F 416 changes nothing, and the "
             "reading says so",
    "F 179": "corner weights of the transient kinematic surface (F 36 1, 11..19): first value 1 or 2 upwind weights "
             "(by the column's mean velocity, or by the velocities of its lowest cell and its neighbours), any other "
             "value equal weights; second value the diffusive part added to each upwind weight (1: 1/Fr, 2: 1, 3: "
             "1/Fr^2, 4: 1/Fr^0.5; any other value none). Under F 36 11..19 the upwind weights without a diffusive "
             "part, or with its value 2 or 4, are refused at reading (the long waves of the surface grow under them; see F 36)",
    "F 115": "vegetation, porous zones and solid objects of the file vegdata: 1 a drag 1000 x half height x |u| x "
             "value on the diagonal of u, v and w (times the bed face area for A and C records); 2 adds "
             "1000 x half height x u|u| x value to the source of u and v, the sign of the value kept, so a positive "
             "value speeds the water up and a drag needs a negative value (boogie says so when a V, A or C value is "
             "positive under 2); N records give a linear resistance 1000 x volume x value under any value, with "
             "wall terms for k and epsilon beside their solid cells; N records with 2, which leaves w without the "
             "zone's resistance (the flow through it did not converge), are refused. Every flow driver takes it (the hydrostatic and "
             "depth-averaged ones on the cells of each column, summed into the depth-averaged cell). 101 shares "
             "the momentum of F 513 out over the cells; the other values add no term of their own: with V, A or C "
             "records they change nothing, with N records they give the flow of 1, and boogie says so once the file "
             "is read",
    "F 51": "the Coriolis parameter f (1/s): 2 x 7.292e-5 x the sine of the latitude, at most 1.458e-4 at the "
            "poles; above 0.01 in magnitude refused at reading (the channel at 0.4 m/s converged with 0.01 under the "
            "main, the fast and the modular driver, with 0.1 under none)",
    "F 80": "the Coriolis parameter f (as F 51) and the weight of a stabiliser on the diagonal of u and v, "
            "relaxCoriolis x |1000 f v - 1000 u| x L for u and |1000 f u - 1000 u| x L for v (L = (2 x volume x half "
            "height)^0.5), balanced by the same weight times the current velocity in the source: it damps the change "
            "of an iteration only, and the converged field is that of F 51 with the same f. The hydrostatic and the "
            "depth-averaged drivers (F 68 1 and 3) add the force without the stabiliser: where they compute every "
            "flow boogie says at reading that the second value changes nothing",
    "F 170": "the fast flow driver of letters W and S (1). The driver is chosen in the order F 328 1, F 170, F 152, "
             "F 68: beside F 328 1 it is not used (the modular driver takes the flow, and boogie says so at reading). "
             "It takes every momentum source the main driver takes (vegetation F 115 with its k and epsilon terms, "
             "wind F 52, Coriolis F 51/F 80, density gradients, thermocline F 75, turbidity current F 18, dune drag, "
             "F 135, F 96, F 341, bridges G 22), added to its five rows; the weight of the water of F 181 needs the "
             "top cells held to the surface pressure, which its pressure step does not do, and is refused at "
             "reading; the diagonal doublings of F 235/F 245 11 and F 291, which only relax, are not made (a "
             "warning says so). docs/architecture.md has the table of the sources under every driver. Its residuals "
             "are the cells' imbalances over the residual scales, as the main driver's (the change one Jacobi step "
             "would make, which a large diagonal hides, let it stop converged at its first iteration under a strong "
             "wind, on its start field). Each of its "
             "rows takes the convection scheme K 6 gives its equation, as under the main driver: v and w their own "
             "where it differs from u's (with u's the straight channel's v was 2.0 % of its largest value off the "
             "main driver's, now 0.2 %), u, v and w the limiter values 10..19 (ignored before: u 1.5 % off under "
             "K 6 14 14 14). Its rows are relaxed over the six neighbours of each cell: the quasi-neighbour lists "
             "of F 137 are refused at reading with it (the dredged trench's u up to 20 % of the fastest off the "
             "main driver's). It moves the water surface every F 105 iterations, or where a move is due, as the "
             "other drivers do: moved after every outer iteration from the first, on a flow one iteration old, the "
             "flume under the nine-point equations of F 36 8 dropped to 1 480 cells, blew up and settled 8 mm out "
             "of its mirror image (now within 1e-6 m, in 400 to 500 iterations)",
    "F 37": "sediment computation of letter S: 1, 2 (two-layer bed) or 3 (multi-layer bed); not with letter W; "
            "letter S without it (or with 0) is refused at reading",
    "F 488": "second grid generator of letter Y (1 with the level table of F 510); it makes no depth-averaged "
             "block, so with letter Y it is refused at reading together with a flow that computes on one (F 68 1 "
             "or 3 with letter W or S, F 68 4 with S, F 311 with L)",
    "F 257": "files of a flow that diverges: 1 writes the grid, the grid data and the flow result under the names "
             "of a failure (unstruc.dbg, result.csh) when the flow diverges. A value above 1 is the state the "
             "divergence itself sets: given here it names every grid file unstruc.dbg (2 also every flow result "
             "result.csh), in a run that converges too, and the reading says so.",
    "F 273": "corrections of the wall law for the pressure gradient along a side wall, from the pressures of the "
             "two neighbours along the wall: 1 raises the friction velocity of the velocities and of k, 4 lowers "
             "the von Karman constant by it (for epsilon also 5), and 2 does so for epsilon with the coefficient "
             "of the second value, read with 2 alone. They act in the wall laws of F 15 (the standard law, 5 and "
             "19); the fast driver (F 170) applies its own rough law without them: under it (without a slide "
             "step, which runs the main driver) every value changes nothing, and the reading says so. 2 lowers "
             "the constant only where the pressure rises along the flow at the wall (only the wall laws of F 15 0 "
             "and 11 weigh it): a run in which it lowered no wall value (a uniform channel, whose pressure falls "
             "along its walls) gets a warning at its end that it changed nothing, with the number of wall values it "
             "weighed; under the hydrostatic and depth-averaged drivers (F 68 1, 3) the lowerings of the first "
             "iterations only lead them, and a steady flow that the driver runs to its steady field (every "
             "residual it judges below 1e-10) with no lowering in its last outer iteration ends as without it, and "
             "boogie says so at the end of the flow, with the count and the largest lowering",
    "F 272": "form of the production of k: 0 the plain form from the strain, 1 the Kato-Launder form from the "
             "strain and the rotation (the same in a shear flow); F 71 1 and above take the plain form whatever F 272 "
             "says, and the fast driver (F 170) has its own, the plain one: under it (without a slide step, which "
             "runs the main driver) every value changes nothing, and the reading says so. Any other value selects "
             "no form, so that the k and "
             "epsilon equations would take no production of their own: with F 71 below 1 and a model that computes "
             "k (F 24 other than 2..7) it is refused at reading (the channel with F 272 10: its centre column 23 % "
             "off the log law). Under the depth-averaged driver alone (F 68 3, no letter D) every cell of its block "
             "lies on the bed, and the wall laws give each its own production of k: F 272 1 changes nothing there "
             "(but under F 70 5, model 3 or F 305 1 and 2), and boogie says so at reading.",
    "F 275": "the constants C1 and C2 of the epsilon equation (1.44 and 1.92) of the k-epsilon models other than "
             "the RNG model (F 24 1). Under the depth-averaged driver alone (F 68 3, no letter D) every cell of its "
             "block lies on the bed, and the wall laws give each its own epsilon: other constants change nothing "
             "there (but under F 70 5, model 3 or F 305 1 and 2), and boogie says so at reading",
    "F 277": "the bed defect per bed cell of the sediment loop (variable Q of the plot files): 1 the bed change "
             "of the step less the change of the layer stack, 2 the mass defect of the profile lines of F 453, so 2 "
             "is refused at reading without F 453 above 0 when letter S runs. It only writes: the flow and the bed "
             "stay as they are. Given without letter S, or with a value other than 1 and 2, boogie says at reading "
             "that it changes nothing",
    "F 40": "factor of the forces of the density gradients of the water temperature (0..10; 0 adds none): they "
            "act only where F 67 1 makes component 0 the temperature; given without it, boogie says that it changes "
            "nothing. Every form of these forces (F 69 first and second value, F 64 0, and the column forces of the "
            "hydrostatic and depth-averaged drivers of F 68 1 and 3) weighs each cell's density against the mean "
            "density of the water, whose weight the pressure of the flow already holds: water of one temperature "
            "throughout gives the flow it has without F 40 under every driver (on the channel example with its "
            "banks within 4e-4 of the top speed, where whole densities summed along the grid lines that follow the "
            "bed moved it by up to 2.2 times the top speed)",
    "F 12": "Schmidt number of the suspended sediment (its diffusion is the eddy viscosity over it); read by a "
            "sediment computation only (letter S or I): elsewhere boogie says at reading that it changes nothing",
    "F 21": "factor of the pressure term of the face fluxes (1 the full term, 0 none); the fluxes take its "
            "absolute value, and a negative one is named at reading with the value taken",
    "F 50": "number of water-quality components (0..10): each is carried by the flow of every driver from what "
            "gives it a concentration (an inflow of M or of the grid file's discharge groups, a start profile of G "
            "41, a reaction term of Q, a surface release, a compres file). Where nothing does and no cell holds any "
            "of them at the end of the flow, boogie says that they carried nothing and that the component files hold "
            "them as zeros (not for the temperature of F 67 1, nor beside the components of F 400)",
    "F 63": "convection scheme of the water-quality components and the sediment: 1 gives the components (F 50, "
            "F 67) the second-order scheme; where an F 37 line stands before it, the suspended sediment of the "
            "sediment loop (letter S) takes the value itself (1 second order, above 1 a deferred correction). "
            "Where neither reads it, boogie says at reading that it changes nothing",
    "F 73": "drag law of the wind of F 52 (0 U^2, steeper above 5.6 m/s; 1 1.1 U^2; 2 a law in three ranges of "
            "the speed; above 2 a drag linear in the speed); "
            "without a wind speed of F 52 boogie says at reading that it changes nothing",
    "F 74": "where the time term of a transient run enters the velocity equations: 0 before their relaxation, "
            "other values after it, on one thread as on several (F 206); in a steady run boogie says at reading "
            "that it changes nothing",
    "F 76": "multipliers of the horizontal and the vertical turbulent diffusion (first and second value); the "
            "third value is read by no computation, and boogie says so when it is not 0",
    "F 81": "the records of the timei file that the series arrays hold (200 by default); without a timei file "
            "boogie says at reading that it changes nothing",
    "F 89": "the largest fraction of an edge by which a dry corner of a shoreline column slides towards the "
            "water's edge: in the cells of F 64 10, and in the shoreline step of the grid generator (F 102 above 0) "
            "by its edge moves (F 533 above 0) and the triangle algorithm of F 493 1. Elsewhere boogie says at "
            "reading that it changes nothing",
    "F 92": "thin-wall rule of the wall laws: 1 clears the cells whose half height is below F 86 and gives the "
            "columns whose half depth is below it a wall pass of their own (F 15 0 and 11); 2 and 3 (which F 95 "
            "sets) name a friction of the cells within the roughness height that no computation makes, and every "
            "value but 1 gets a warning at reading that it changes nothing",
    "F 87": "exponent of the level count of a grid line by its depth (the adaptive grid of F 64 11 and F 64 2, "
             "10, 12, 14, 15; 5, 35, 6 and 36 keep 0.6). Under the depth-averaged driver (F 68 3) of a run of "
             "letter W without components the columns of F 64 11, 8, 38, 12, 14 and 15 keep their cells whatever "
             "the exponent and the flow is the depth-averaged block's: boogie says at reading that it changes "
             "nothing",
    "F 192": "factor of the depth by which the adaptive distributions (F 64 8, 11, 13, 38 and from 100 up) count "
             "the levels of a water column outside the nested blocks; the second generator (F 488) and the sub-bed "
             "block take it too. Other distributions and the quasi-neighbour grid (F 137) count without it, and "
             "boogie says so at reading. Under the depth-averaged driver (F 68 3) of a run of letter W without "
             "components the columns of F 64 11, 8, 38 and from 100 up (not 111 to 114) keep their cells whatever "
             "the factor and the flow is the depth-averaged block's: boogie says at reading that it changes "
             "nothing",
    "F 98": "how the block correction solves its lines: 0 block by block, 1 across the blocks as one sequence "
            "(the j-lines of every block in turn, the i-lines from column 2 through every block); other values "
            "leave the block correction out. On a grid of one block whose lines start at column 2 along i and j "
            "(the straight channel's) 1 corrects as 0 does, and boogie says so once the grid is made. The drivers "
            "call the correction only for the equations whose K 5 value is 1, 2 or 3, on the blocks of the "
            "three-dimensional grid and not on the grid of F 137; the hydrostatic and the depth-averaged drivers "
            "(F 68 1 and 3) call it in the pressure correction of their depth-averaged block alone, which it does "
            "not walk: where no flow calls it boogie says at reading that F 98 changes nothing",
    "F 96": "1: the dead-end cells of the grid (cells that water enters from one side at most) get 1000 x volume "
            "added to the diagonal of their velocity and turbulence equations. Other values add nothing, and boogie "
            "says so at reading; where no grid of the run has a dead-end cell (the straight channel has none), "
            "boogie says at the end of the flow that it changed nothing",
    "F 299": "above 0: wedge cells in the cell builder: the upper corner of a vertical cell edge whose top stands "
             "less than 1e-8 m above its bottom (or below it) takes the point of its lower corner, where a surface "
             "the cell shares gives that point; each grid the run builds then ends with two lines in boogie (\"End "
             "of Unstructure\", the number of points). Where the grids of the run joined no corner, or only corners "
             "within 1e-8 m of the point they took (the straight channel's stand 1.5e-11 m from it), boogie says so "
             "at the end of the flow, with their count and the farthest",
    "F 135": "1 and above: the slope of the water surface, 9810 x the horizontal part of the normal of each "
             "column's top face, added to the u and v equations of every cell of the column. A level top face adds "
             "nothing, and beside a mud layer (F 236 above 0) only the flow of its slides takes it; where no top "
             "face of the run sloped (a surface held level under a lid, as in the examples), boogie says at the end "
             "of the flow that it changed nothing. So it does where the sloping top faces were only those of a "
             "slide flow whose columns are one cell each (the dredged trench's sub-bed block of G 1 53 14 10 1 "
             "with F 236 2): the slide flow holds the lowest cell of each column at rest after each momentum solve, "
             "and its velocities come from the pressure correction alone",
    "F 168": "the multigrid of the water columns (two-dimensional coarse levels over the columns; above 1 also the "
             "number of coarse levels used): it accelerates the equations whose K 5 value is 10, 11 or 12 (the "
             "pressure correction also where group 1 carries more than F 541), the sweeps of the surface-height "
             "equations and of the roughness interpolation of letter K, and values above 1 also choose how a "
             "flushed flow (F 219) starts again. Given where none of these runs, boogie says at reading that it "
             "changes nothing",
    "F 247": "the modulus of elasticity E (Pa) and Poisson's ratio of the soil: read by the soil stress of letter N "
             "(F 248 1) and by the slide location (letter N with F 248 2, the flow under F 289 5, the slide step "
             "under F 289 4, the slide block of F 236 3); given where none of these runs, boogie says that it "
             "changes nothing",
    "F 409": "1: the distance of a cell to a side wall (a face along j) in the wall values of epsilon is held at "
             "least at the second value (m); with another first value boogie says at reading that it changes "
             "nothing, and where no such distance lay below the second value it says so at the end of the flow",
    "F 410": "the modulus of elasticity E (Pa) and Poisson's ratio of the soil, as F 247 gives them (the later "
             "decides), and with a third value of 1 the shear modulus across the i-faces of the strain equation of "
             "the slide location (other values take E there, as 0 does): read by the soil stress of letter N (F 248 "
             "1) and by the slide location (letter N with F 248 2, the flow under F 289 5, the slide step under F "
             "289 4, the slide block of F 236 3); given where none of these runs, or with values that change "
             "nothing where they run, boogie says at reading that it changes nothing",
    "F 261": "coupling of nested blocks to the coarse cells under them, relaxed by the second value: 1..9 draw each "
             "coarse cell after its solve towards the volume mean of the fine cells in it, 11..19 add coupling terms "
             "to the coarse cells' equations before the solve (the turbulence equations take 3 and 13, the sediment "
             "loop 2 and 12); 0, 10 and above 19 couple nothing. Nested blocks come only from a grid file (letter U "
             "or B) or the refined block of F 130: given without them, or with a value that couples nothing, boogie "
             "says at reading that it changes nothing",
    "F 292": "a pseudo-time term 1000 x volume / the second value on the diagonal and, times the current value, in "
             "the source of the cell equations of a transient flow: 1 and 5 in every cell (5 also beside F 168 and "
             "F 102), 2 in the cells collapsed to triangles, 3 in every cell after the second time step, 4 and 6 "
             "only in the flow of a mud layer (F 236 above 0) or of the slide step (letter D). The second value also "
             "sets the time term of the surface-height equations under F 322 2 and 3. Other first values, 4 and 6 "
             "without a mud layer or slide step, and 1 and 5 in a run without a time step (a steady flow, without "
             "the sediment loop of letter S or the slide step of letter D), change nothing, and boogie says so at "
             "reading; 2 and 3 whose time "
             "terms gave the term to no cell (no triangle cell; no flow past its second time step or iteration: the "
             "dredged trench's sub-bed block, K 1 2) say at the end of the flow that they changed nothing, unless "
             "F 322 2 or 3 reads the second value. A second value so small that the term of a cell exceeds the "
             "1e20 that the momentum equations take (1000 x the volume / 1e20 s and below) ends the flow at the "
             "first equation that takes the term, and boogie names F 292 and the least step the grid takes",
    "F 326": "the time step (s) and the inner iterations of the slide step of letter D, and of each step of the "
             "sediment loop beside the slides of F 236 2 and above (not 3 or 100): with a second value above 0 the "
             "slide step takes them instead of the run's own. Given where no slide step runs, or with a second value "
             "of 0, boogie says at reading that it changes nothing",
    "F 269": "serial switches of two parallel stages (1, the default, runs the stage on one thread): the first "
             "value the re-attachment of the discharge groups, the second the parent-cell search of nested blocks; "
             "on one thread (F 206 0) both run serially whatever they say. They change how the grid's maps are "
             "made, not the flow",
    "F 350": "the time step of each step of the sediment loop (letter S) from the discharge of group 1: the larger "
             "of the second value and the first x (1000 x the third / the discharge in l/s) ^ the fourth. A "
             "transient flow of letter W keeps the time step of F 33: given without letter S, boogie says at "
             "reading that it changes nothing",
    "F 341": "1 and above: damping at the faces between the lowest cells of neighbouring water columns of block 1 "
             "whose depth (the mean of the face's two corner grid lines) is below half the mean height of those two "
             "cells, 1000 x (1 - ratio squared) x the normal speed added to the diagonal of each cell up both "
             "columns. Where no face of the run was that shallow (the straight channel's shallowest ratio is far "
             "above it), boogie says at the end of the flow that it changed nothing, with the shallowest ratio",
    "F 61": "Crank-Nicolson weight of a transient flow (F 33): the share of the neighbour terms of the momentum "
            "equations taken at the old time level, from 0 (implicit) to 0.5 (Crank-Nicolson); the face fluxes are "
            "those of the new level, and k, epsilon, the sediment and the water-quality components stay implicit. "
            "Weights above 0.5 (stable only below the explicit limit of the cells; 1 keeps no implicit neighbour "
            "term), and any weight beside the second-order scheme (K 6 value 1 for u, v or w), the "
            "quasi-neighbour lists (F 137) or the fast driver (F 170), are refused at reading; in a steady run boogie says it is not used. "
            "Where the flow crosses more than 1/(2 x weight) cells in one step the changes of those cells "
            "can alternate in sign from step to step, and shrink or grow as the flow has it (the channel at 0.5 "
            "with steps of 1 000 s: the largest change fell to 0.042 m/s at step 6 and grew to 0.084 by step 20, "
            "most cells flipping): at the end of the flow boogie says so once, with the largest crossing of all "
            "steps, the changes it measured (in the sediment loop, whose grid is made anew between its steps, at "
            "the first step past the limit, with its crossing), and the step and the weight "
            "that keep them of one sign, a tenth below the limit (the channel: steps up to 9.6 s at 0.5; the limit "
            "of its first step, 11.4 s, was passed again at 228 s as the flow sped up)",
    "F 62": "water-quality components in a transient run: every flow driver keeps the previous step of each "
            "component (as letter C does), so the components of a transient run travel with the flow with 0 "
            "as with 1 (a given 0 is named in boogie); the depth-averaged (F 68 3) and the modular (F 328 1) drivers "
            "carry them as the others do",
    "F 64": "grid generation algorithm of letter Y",
    "F 67": "1 makes component 0 the water temperature, named so in the outputs (and makes that component where F "
            "50 gives none). The temperature weighs only in the density forces of F 40 above 0, the reaction terms "
            "(Q), its start profile (G 40) and test patterns (F 69 seventh value 1 and 2) and the limits of its "
            "inflow values (a negative one on M, the timei file of a transient run), under the fast driver (F 170) "
            "as under the others; a component it makes is read by F 71, F 75 and its inflow on M. A run with none of "
            "them gets a warning at reading that F 67 1 changes nothing",
    "F 69": "stabilisers of the vertical flow (seiches); the fourth value chooses how the hydrostatic driver (F 68 1) "
            "sets the vertical fluxes of its columns: 0 (default) closes every cell from the top down and leaves "
            "what the column's three-dimensional cells take in through their sides and from the discharge groups "
            "beyond what its depth-averaged cell takes in at the lowest cell, so that this water (and the sediment in it) enters or leaves "
            "through the bed; 1 leaves it at the top cell, 2 and 3 in the cells; 4 first spreads it over the "
            "column's cells by their height (the depth-averaged driver of F 68 3, which gives every cell of a column "
            "the column's flow, takes no fourth value, and boogie says so at reading). When it is more than 1 % of "
            "the inflow discharge at the end of a flow "
            "computation, boogie says so once per run with the figure and the remedy, the fourth value 4. Under "
            "the main and the modular driver a fourth value of 1 to 5 acts too: the vertical momentum equation is "
            "left out and, after each pressure correction, every column's vertical fluxes and velocities are set "
            "from its cells' mass defects (1, 3 and 4 from the top cell down, 1 and 4 relaxed by 0.8/0.2; 2 each "
            "cell's velocity from its own defect; 5 from the lowest cell up; the fast driver, F 170, sets them so "
            "after its pressure corrections too). There 3, 4 and 5 are refused at reading with letters W and S: "
            "the channel example diverges (3, 5) or ends with an error in continuity (4) under the main, the "
            "modular and the fast driver and under grid sequencing, and so do the channel made transient and the "
            "dredged trench on bed layers; on a flume under the transient kinematic surface (F 36 16, 1 m3/s, "
            "steps of 0.2 s) 3 made the largest change between written steps grow from the start and dried the "
            "inflow at about 140 s. 1 does not converge on the channel: the steady flow keeps a continuity residual of "
            "2e-2 after 6 000 iterations (7e-3 after 30 000), and the reading says so; 2 diverged there after 1 565 iterations under the "
            "main driver, and made transient (steps of 10 s) its mirror-symmetric flow lost its mirror by 6 % of the "
            "largest speed, so 2 is refused at reading with letter W under the main driver, and under the modular driver and grid sequencing (F 152), where the steady channel diverged too (iterations 1 510 and 6); it runs under F 170 and the hydrostatic driver. With letter W under the main and the modular driver 1 is refused at reading beside the transient kinematic surface of F 36 1, 11 and 13..19, which moves each column by its top cell: the walk from the top cell down hands the water a column stores to the bed, and on the flume under F 36 16 the sections of the last move missed the inflow, less what the strips above them stored, by 2.95 % of the discharge (0.31 % without F 69; 1.3 to 2.3 % under 14, 15, 17 and 19; F 36 1 ended with status 1 while 7.9 % passed through its surface); F 36 12, which moves a column by what all its cells gain through their sides, keeps the water with it (0.03 %). In "
            "the sediment loop of letter S 1 and 2 are refused under the main and the modular driver too: the dredged trench's first step never "
            "settled (its unbalanced water took 30 to 54 % of the step's sediment inflow out of the books, with 200 "
            "inner iterations or 2 000); under the hydrostatic driver (F 68 1) 1 to 3 are refused there, since they leave "
            "the cells' water unbalanced (the trench's first step missed 1 559 kg under 1 and 268 kg under 2, and "
            "made 6 167 kg under 3, for 286 kg of inflow; 0 and 4 close it within 0.2 kg). The third value 2 (with F 157 0 and no F 291 third value) corrects the face "
            "fluxes and leaves the velocities uncorrected: it is refused at reading in a steady flow of letter W "
            "under the main, the fast and the modular driver (the channel example diverged at iteration 34 under the "
            "main driver, 660 under F 170 and, in one of four runs, 77 under F 328 1, the flume at 14; grid "
            "sequencing converged on the channel) and in the sediment loop under the main and the modular driver (the "
            "dredged trench diverged in its first step); a transient flow of letter W runs with it. The other "
            "values: the first selects the forms of the density force of a temperature field, which the main, the "
            "modular and the fast driver compute only with F 67 1 and components, F 40 above 0 and without F 75 "
            "(2 and 3 the column-mean form, which takes the columns beside a cell at the heights of its own cells, "
            "so that a lake stratified by height alone rests on a sloping bed, as under the hydrostatic driver's "
            "column forces; 4 and above none where 0 takes the level-wise form of F 64 0, and a "
            "value above 0 adds the damping of vertical motion where G 40 gives a start profile); the second acts as "
            "3 (the surface-following form of that force) and as 10 and above (no pressure term in the fluxes of "
            "bottom and top faces, not under F 113 8 or F 235/F 245 13, nor under the depth-averaged drivers of F 68 1 "
            "and 3, which set those fluxes from their columns); the fifth gives the pressure force of the "
            "fast driver (F 170) second-order end differences; the sixth selects the density-gradient form of the "
            "face fluxes (above 0) under F 113 0 or above 8, and no new fluxes below 0, which a run that computes a "
            "flow refuses at reading (see F 113); the seventh sets the start "
            "temperature of F 67 1 (1 and 2 test patterns, any other value leaves out the start profile of G 40). "
            "A value given where the run computes nothing that reads it, or where it selects what 0 selects (the "
            "third value under F 157 50 or 51, say, or a fourth value below 0 without the hydrostatic driver), gets "
            "a warning at reading that names what it needs",
    "F 499": "bed shear for the bed concentration: 1 the bed-form share of 300 k, 2 the log law 1000 |u|^2 "
             "(0.4 / ln(30 y / ks))^2 of the bottom cell, 3 the slope, 4..6 their mixes. The logarithm is held "
             "at 0.4 times F 139's first value (MinUPlus) as the bed friction of the flow holds it, so that where "
             "ks reaches about 20 times the centre height y the shear stays at 1000 |u|^2 / MinUPlus^2; boogie "
             "says so once per run with the number of columns",
    "F 90": "bed roughness: 1 takes ks per grid column from the bedrough file (a bedrough file without F 90 1 "
             "is not used, and boogie says so); 2..6 roughness from bed forms, which the bed concentration of the "
             "sediment computation (run letter S or I) computes: without either letter, and with 7..10 (no source), "
             "boogie says at reading that F 90 changes nothing. The roughness goes to the bottom cells of the "
             "three-dimensional grid: the depth-averaged driver (F 68 3) keeps F 16 on its own block, so where it "
             "computes every flow 1..3 change nothing (the dredged trench with F 90 2: its bed change to the last "
             "digit) unless the dune drag of F 498 1, the log-law shear of F 499 2, 4..6, F 60 1 or the shoreline "
             "step of F 102 reads them, and boogie says so at reading",
    "G 6": "reference of the free surface: the reference cell (first value), the second reference cell, the "
           "outflow group, the relaxation and the convergence limit of the moves. Under the classic update (F 36 0) "
           "the reference cell switches the moves on: with 0 there and a reference column of F 91 the surface stays "
           "at its start levels, and boogie says so at reading (the flume with G 6 0 0 0 0.1 0.01 converged unmoved "
           "in 400 iterations; with a reference cell it moves 49 times to its normal depth); without F 91 the column "
           "of the outflow group starts the moves. The reference level is the level of the reference column's top "
           "face at the first move, held through every move (with an outflow group or a second reference cell "
           "too, unless a series of timei gives it; the column of the outflow group that takes the place of a dry "
           "reference column gives it anew): read at every move, it rose by 2e-5 m a move, as the tail pins the "
           "outflow corners, half a column downstream, to it (the flume with G 6 1 0 2 under F 36 21 from 0.486 to "
           "0.501 m in 8 000 iterations); now the flume with its outflow group converges under F 36 10 and 21 in "
           "700 iterations at a mean depth within 0.7 % of its normal depth. Under a lid (K 2 with a second value "
           "of 0) the classic update moves nothing, and boogie says so at reading",
    "G 62": "reference of the free surface as G 6 gives it (reference cell, second reference cell, outflow group, "
            "relaxation, convergence limit), with a discharge group (fourth value) whose faces give the second "
            "reference; the later of G 6 and G 62 decides. Only the classic update (F 36 0) and the methods of the "
            "free-surface driver (F 36 2..10, 21, 30) read it, where K 2 lets the surface move (second value 1); a "
            "reference cell or an outflow group also has a transient run read a water level on the D and N records "
            "of timei, and where a grid file is read (letter U or B) the outflow group, and under F 36 2 and above "
            "the reference cell, give the reference column. Under a lid, or where the kinematic surface (F 36 1, "
            "11..19) or the level set (F 36 50) moves the surface, it changes nothing otherwise, and boogie says so "
            "at reading. The hydrostatic and depth-averaged drivers (F 68 1, 3) keep the start levels of the "
            "surface, and the warning at reading that says so names G 62",
    "G 7": "in or out sign of the discharge groups: a first value other than 0 counts group r (record r) as an "
           "outflow in the volume balance by which F 287 2 to 7 set the outflow discharges; without those, or with "
           "first values of 0 alone (every group an inflow, as without G 7), boogie says at reading that G 7 "
           "changes nothing",
    "F 91": "grid column (i, j) whose water level is the reference of the free surface; a column in no block of "
            "the grid gets a warning once the grid is made: with an outflow group on G 6 (third value) the column "
            "of the group's middle face takes its place (the warning names it); else it is refused when the free "
            "surface needs it (F 36 3 too: each of its moves takes the column's cell)",
    "F 221": "1: a transient flow of letter W (F 33) ends at the first time step that is solved (its residuals "
             "all below 0.001, or below F 54 where that is larger, at its end) and changed the flow by less than "
             "0.001 of the residuals' scales, under every flow driver (the main, the modular, the fast, the "
             "hydrostatic and depth-averaged drivers and grid sequencing). The change of a step is measured on the "
             "cells the step solved as its time term weighs it in the residuals: for u, v, w, k and epsilon the sum "
             "over the cells of 1000 x volume x the change over the step / F 33, over the scale of that equation's "
             "residual, the largest of the five (what the step's end field leaves unbalanced in the steady "
             "equations). The residuals at a step's end alone only say that the step was solved: grid sequencing "
             "leaves them just under F 54 in every step, and stopped the channel example from rest at its first "
             "step. That step writes the result and component files its intervals (P 10, P 15, P 9) are due, and "
             "its results besides where none is due, and boogie names it with its largest residual and its change. "
             "A flow that never settles under the bound runs all its steps and says so with the last step's "
             "largest residual and change (the hydrostatic driver's three-dimensional k and epsilon kept 0.38 on "
             "the channel example at steps of 100 s). The channel example from rest at steps of 10 s (F 489 200) "
             "stops at step 50 under the main driver and under grid sequencing (F 152 2) on one thread, at 51 on "
             "two; at steps of 100 s the fast driver's epsilon settles last (step 31). In the sediment loop it ends the flow of a step at convergence "
             "under the main and the modular drivers and grid sequencing. A steady flow, another value, or a "
             "sediment loop under F 170 or F 68 1 and 3 without a letter W: a reading warning says it changes "
             "nothing",
    "F 226": "1: the top faces of the top cells take the flux of their cells' velocity (the flux through the water "
             "surface that a moving surface takes up). With a fixed surface (F 36 0) that water would be lost: "
             "refused there when a run letter computes the flow",
    "F 234": "outlet condition of the outflow groups: 1 the hydrostatic pressure and no mass source in the outlet "
             "cells, 2 no mass source there (both with F 36 or F 181 only); 3 and 4 let each outlet face take the larger or the "
             "smaller of its local flux and its share of the discharge by a critical-depth (3) or a downstream-level "
             "test (4), so that the outflow is not the group's discharge: with a fixed surface (F 36 0) refused "
             "when a run letter computes the flow",
    "F 373": "stabiliser of the pressure correction, with F 206 above 0 and F 328 0 only (else refused): 1 raises "
             "the side coefficients of p' to at least 0.05 of the diagonal, so that the correction takes off less "
             "of the defect per iteration; 2 and above limit the mass defect each cell gives the p' equation to "
             "0.01 times the value in kg/s, so that the correction takes off at most that much per cell and "
             "iteration. Neither keeps the water as well as the correction without F 373 (cross-sections within "
             "1e-7 % of the inflow): at convergence F 373 1 leaves the channel example 0.012 % off (the flume "
             "example diverges with it), F 373 2 leaves it 0.0001 % off and a straight channel of 1 m3/s 0.16 % "
             "short; boogie says so at reading; the continuity test counts the whole defect, not the clamped one",
    "F 274": "angles of repose per grid column from the bedangle file, read after the grid is made (letters U, "
             "Y, B)",
    "F 355": "form of the correction of the pressure force of F 114 8, and the blend of F 114 9 and 10; its "
             "coefficient C; with F 114 8 or 9 a negative C is refused, and with F 114 9 a C of 0 weighs the "
             "constant-height difference 0 (a warning). Beside another F 114 it changes nothing; so does a "
             "first value other than 10 to 12 with the default C beside F 114 9, and one other than 20 to 22 beside "
             "F 114 10: boogie says so at reading. Under the fast driver (F 170), which takes a pressure force of "
             "its own, it changes nothing either, and boogie says so",
    "F 348": "joins blocks 1 and 2 along their edge where their grid lines along j do not meet (1: block 1 west "
             "of block 2, other values above 0 the other way round) and scales the fluxes through it; on a grid of "
             "one block it changes nothing, and boogie says so once the grid is made (also beside the depth-averaged "
             "block that F 68 1 and 3 append as the second block, which has no such edge)",
    "F 353": "damping of the levels at the outflow: 1 to 6 in the boundary levels of the kinematic surface "
             "routine on a block of water (F 36 1 and 11..19), 2..6 relaxing the "
             "levels of ten rows next to the boundary; 10 and 11 shape the levels behind the outflow group in the "
             "tail of a move of the free-surface driver or of the second driver of F 323, where G 6 names that "
             "group (third value). Other values select no damping; given where nothing of the run takes it, F 353 "
             "changes nothing, and boogie says so at reading. The mud surface of a slide of F 236 2 and above, which "
             "that routine moves too, takes no damping at the outflow: where it alone moved, a value other than 1, "
             "10 and 11 gets a warning at the end of the flow that it changed nothing",
    "F 360": "correction of the fluxes of the cross-sections of block 1 after the pressure correction: 1 scales "
             "the fluxes along i of a section whose discharge differs from that of group 1 by more than the factor "
             "of the second value, 2 caps the vertical fluxes of a cell at that factor of its horizontal ones, 3 "
             "evens the fluxes into and out of a section, 4 and 5 correct by rules of their own. Other first values "
             "correct nothing: given with one of them, F 360 changes nothing, and boogie says so at reading. 4 acts "
             "from the twelfth cell of a column up, the others where a section or a cell passes the factor: a run in "
             "which the correction changed no flux or velocity says at its end that F 360 changed nothing",
    "F 362": "turns the second-order scheme of u (K 6 first value 1) back to first order at the faces along i (1) "
             "or the vertical faces (3); other values, and a first order u, change nothing, and boogie says so at "
             "reading",
    "F 363": "scales the x (first value) and y (second value) of the grid lines of block 1 where letter U reads a "
             "grid file that is generated again (a file of version 4, or F 112 1); without letter U it changes nothing, "
             "and boogie says so at reading",
    "F 366": "1 leaves the momentum of the inflow out of the uniform inflow and of the first shaped inflow of F 524: "
             "the water enters at rest in the momentum equations, and the pressure accelerates it in the first cells "
             "behind the inflow faces, whose velocities swing about the section's mean there (the channel example: "
             "0.35 and 0.48 m/s in its first two columns for 0.42, 8 % more than the inflow carried by the velocities "
             "through its section at 10 m, 16 % under F 68 3, within 0.2 % from 25 m on, as without it), while the "
             "face fluxes carry the inflow exactly; boogie says so at reading. Under the fast driver of F 170, which gives every inflow "
             "its momentum, and beside the logarithmic profile of F 202 it changes nothing, and so do values other "
             "than 1; boogie says so",
    "F 367": "a source added to the w equation of the lowest cells of the columns i = 2..29 along the second grid "
             "line of j; only a value above 0 adds it: 0 and below (the default -1) change nothing, and boogie says "
             "so at reading",
    "F 374": "how many times the second level of the multigrid of the water columns (F 168) relaxes the pressure "
             "correction; that multigrid solves the pressure correction only where K 5 gives it 10, 11 or 12 "
             "(fourth value) or group 1 carries more than F 541: elsewhere F 374 changes nothing, and boogie says "
             "so at reading",
    "F 375": "the non-erodible level as a depth below the bed that grows from the sides of block 1 (0.2 x 1.414 x "
             "the spacing of its middle grid lines per grid line from the side along j, at most the value), for a "
             "grid file that letter U reads without a koomin file beside it; of F 41, F 42 and F 375 the one given "
             "last decides. A grid that letter Y generates keeps its non-erodible level at -10 m: in a run without "
             "letter U, F 375 changes nothing, and boogie says so",
    "F 377": "the step of the sediment loop (letter S) from which the inflow series of the sediment repeats, and "
             "the file outconc is written; without letter S, or with a value of 0 or below, it changes nothing, and "
             "boogie says so at reading",
    "F 380": "a stability rule of the grid at dry and shallow columns: 1, 2, 3, 4, 7 and 8 take a dry or shallow "
             "column out of the grid (1 two dry diagonal corners, 2 and 3 a depth small against the roughness, 4 a "
             "mean depth below the least vertical distance, 7 a mean depth below 0, 8 a positive mean depth below "
             "the least vertical distance), 5 levels the corners of a newly wet column, 6 raises the deep corner of "
             "a column of three shallow ones. Where it changed no column or level of any grid of the run, boogie "
             "says at the end of the flow that it changed nothing",
    "F 382": "above 0: the velocity equations of the cells with two lateral neighbours or fewer take the largest "
             "diagonal of their neighbours (scaled by the cell heights). A step of the momentum equations of the main "
             "and the modular driver only: under the hydrostatic and the depth-averaged drivers (F 68 1 and 3) and the "
             "fast driver (F 170) it changes nothing (the channel: its field to the last digit), and boogie says so "
             "at reading, as for values of 0 and below",
    "F 383": "a stability rule of the level counts of the grid lines: 1 limits the counts at dry diagonal corners, "
             "2 by the smallest counts of the columns around a line. Where it changed no count of any grid of the "
             "run, boogie says at the end of the flow that it changed nothing. The counts only divide the water "
             "columns: under the depth-averaged driver (F 68 3) of a run of letter W without components, where the "
             "distribution of F 64 gives every column its cells whatever the counts (11, 8, 38, 12, 14, 15, 100 and "
             "above but 111 to 114), the flow is the depth-averaged block's and boogie says at reading that F 383 "
             "changes nothing",
    "F 385": "cohesion of the bed in the sediment computation: the first value picks the rule (1 one start "
             "value everywhere, 2 the file cohesion, 3 and 4 cleared where the water is deep, 5 to 7 by the "
             "lowering of the bed), the second is the start value. A first value of 0 or below gives no cohesion, "
             "and a start value of 0 gives none other than 0 beside 1 and 3 to 7 (unless F 330 gives the cohesion "
             "by depth): given so, F 385 changes nothing, and boogie says so at reading. 2 with letter S and no "
             "file cohesion in the project directory is refused at reading",
    "F 386": "dredging and feeding of the bed by the schedule of the file bagger in the sediment loop (letter "
             "S): a first value of 1 to 4 picks where in each step it acts, the second is the number of dredging "
             "events the file may hold. A dredging event lowers the grid points of each of its N areas (the "
             "corners of the area's columns) to their K levels, which the bed levels are held at: the columns "
             "around an area share its edge points and are cut with them (an area of 3 x 3 columns 0.3 m deep "
             "takes 10.8 m3 from its own 36 m2 and 8.4 m3 from the sixteen columns around it), and the end of the "
             "log gives both volumes; bag_res has their sum. A first value of 0 or below, or above 4, dredges "
             "nothing: given so, F 386 changes nothing, and boogie says so at reading",
    "F 387": "the least depth of the cells of the grid under the corner-level rules 2 (the bed lowered to that "
             "depth below the water) and 8 (the water raised to that depth above the bed) of the fifth value of F "
             "159; below 0 (the default -1) the least vertical distance. Without those rules (and without the "
             "flush of F 219, which may switch to 2) it changes nothing, and boogie says so at reading",
    "F 390": "1 puts the corners of the lowest cells of the inflow columns back on the grid lines in the "
             "shoreline step of the grid generator (F 102 above 0 beside an F 64 of that step); other values, and a "
             "grid without that step, change nothing, and boogie says so at reading",
    "F 394": "takes the wet water columns of block 1 that no wet path joins to the faces of a discharge group "
             "(ponds) out of the grid, spreading from the groups as many times as the value (above 1000: the value "
             "less 1000, along the ridges of the grid). It searches the grids built after the first (on which the "
             "discharge groups list the water columns at their faces); where the run built no other, or no grid "
             "had a pond, boogie says at the end of the flow that it changed nothing (not for 2 under the second "
             "grid generator of F 488 with F 506 above 0, which runs the second stability pass of the grid again)",
    "F 392": "1 sets the summed bed change of every grid line to 0 as letter B reads the restart file alldata; "
             "other values, and a run without letter B, change nothing, and boogie says so at reading",
    "F 393": "1 sets the non-erodible level of every grid line to its first bed level as letter B reads the "
             "restart file alldata; other values, and a run without letter B, change nothing, and boogie says so at "
             "reading",
    "F 396": "values other than 0 give the four corners of a column equal shares of its bed change in the bed "
             "change of F 255 0 of the sediment loop (letter S): the four move alike, by as much as the plan areas "
             "they stand for (a quarter of each column around them) hold the column's change, so that a column on "
             "the edge of the bed, whose edge corners stand for less, moves its corners further than one inside; in "
             "a run without it (another F 255, F 68 2, no letter S) it changes nothing, and boogie says so at "
             "reading",
    "F 397": "limiters of the wall laws: the first value for the velocities (1 a brake on a column of one cell thinner "
             "than the limit times the roughness, 3 the viscous sublayer below y+ 11.63, 4 a linear u+ below the limit "
             "times the roughness, 5 laminar friction at the top where the eddy viscosity is below 0.0011, 6 a "
             "floor of u+ below half the roughness), the second for k (1, 2 a Manning floor of u+ below the limit "
             "times the roughness, 3 and 5 the viscous sublayer, 6 as for the velocities); the third and fourth "
             "values are the limits of the first and second. Other values select no limiter: given with neither "
             "value selecting one, F 397 changes nothing, and boogie says so at reading",
    "F 398": "grain roughness as a multiple of d90, in the roughness that F 90 2 to 6 take from the bed forms in a "
             "sediment computation and in the bed-form share of the bed shear of F 499 1; without either boogie says "
             "at reading that it changes nothing",
    "F 399": "above 0: the lines of a koomin file beside the grid file that letter U reads are taken without the "
             "check of their coordinates against the grid; in a run without letter U boogie says at reading that it "
             "changes nothing",
    "F 400": "above 0: one water-quality component for each sediment size (the count of components raised to the "
             "number of sizes and one); where F 50 (or F 67) gives as many components already it adds none, and "
             "boogie says at reading that it changes nothing; where no cell holds any concentration of the "
             "components it added (those beyond the ones of F 50 and F 67) at the end of a flow boogie says that they "
             "carried nothing and that the component files hold them as zeros",
    "F 401": "above 2: the slide location leaves out the widening of the slide areas that a first value of F 159 "
             "above 0 asks for (0 to 2 widen them); outside the slide location (letter N with F 248 2, F 289 5, "
             "F 289 4 in the slide step, F 236 3), without that widening, or with 0 to 2, boogie says at reading "
             "that it changes nothing",
    "F 404": "above 0: statistics of the bed changes of the sediment loop (letter S), relaxed by the second value "
             "(5 sums them), kept in levels 5 and 6 of the grid lines; no computation reads them, so they change no "
             "answer (the slides of F 236 and the sub-bed block of F 262 keep levels of their own in the same rows, "
             "which the statistics overwrite). What writes them: the output variables X, M and Z 100 of G 24 (or the "
             "letter X or M of P 4 without a G 24 list), the slide records of the file interres (F 329 eleventh value "
             "17 with an interpol file), the restart file alldata of version 4 with 1 (written by letter J, by F 389 "
             "in the sediment loop, by the free-surface driver under F 389 below 0, by a diverging flow under F 257 "
             "and at the restart times of timei; letter B reads it only with F 404), the file bedtest with 5 (after "
             "each bed-layer section along a row: F 329 seventeenth value 1, or F 449 beside the 3-D file with more "
             "than two bed layers, F 134). G 24 takes M, Z 100 and Z 101 only with F 404 or F 236. Where the run "
             "has none of these, boogie says at reading that it changes nothing, naming them; so it does with a "
             "first value of 0",
    "F 407": "1: the critical-flow levels along the deep path of the grid-split prevention of F 371 48 and above; "
             "without that path (F 371 below 48, or no move that keeps the levels), or with another value, boogie "
             "says at reading that it changes nothing",
    "F 408": "1: the slide location holds the strain of the edge columns of each slide at 0; outside the slide "
             "location (letter N with F 248 2, F 289 5, F 289 4 in the slide step, F 236 3), or with another value, "
             "boogie says at reading that it changes nothing",
    "F 415": "damping of the columns along the sides of block 1 (the two outer rows four-fold, the next ones "
             "two-fold) through the time term of a transient run: 1 in the velocity equations, 2 in the k "
             "equation (equation 5), in the main, modular and hydrostatic drivers; in a steady run, under the fast "
             "driver of F 170, with 2 beside the turbulence models of F 24 4 to 7 (which solve no k equation), or "
             "with another value, boogie says at reading that it changes nothing",
    "F 417": "above 0: the plastic deposits of the columns that fall dry, gathered in a sediment computation and "
             "written as the output variable Z 106 of G 24; without either boogie says at reading that it changes "
             "nothing",
    "F 418": "the depth factor of the slides under F 325 2 in the slide location, held within 0.01..0.5; outside "
             "the slide location (letter N with F 248 2, F 289 5, F 289 4 in the slide step, F 236 3), or without "
             "F 325 2, boogie says at reading that it changes nothing",
    "F 430": "above 0: a column of a grid made anew (after a move of the free surface or a bed change of letter S) "
             "stays dry unless a side neighbour had cells in the grid before, so that the wet area grows by one "
             "column a grid at most. The first grid of a run has no grid before it and is left as it is (the rule "
             "had emptied every column inside its block's edge there: the channel example kept its edge columns alone, "
             "414 of its 900 cells, and ran at 2.7 times its speed). A run that makes its grid once says at reading that "
             "it changes nothing, and one whose grids made anew kept no column dry says so at its end",
    "F 420": "depth (m) above which the deep path of the grid-split prevention of F 371 48 and above turns to the "
             "deepest neighbour rather than the one the flow points to (below 0: ten times the smallest cell "
             "height); without that path boogie says at reading that it changes nothing",
    "F 423": "above 0: the deep path of the grid-split prevention of F 371 48 and above raises the beds of the side "
             "neighbours of its columns (above 1 also of the diagonal ones, above 2 also the column before); "
             "without that path boogie says at reading that it changes nothing",
    "F 422": "1: the surface-height equations of F 36 4, 7 and 9 weigh each neighbour by the mean distance over its "
             "own; with another surface method, or another value, boogie says at reading that it changes nothing",
    "F 425": "smoothing of the corners of the columns that a move of the free-surface driver makes wet (1) or "
             "that lie on the border between wet and dry columns (2), in the tail of the move; where the driver "
             "moves no surface, or with another value, boogie says at reading that it changes nothing",
    "F 426": "filter of the column pressures of block 1 after the pressure correction of the main flow driver: 1 "
             "scales a slow column towards hydrostatic, 2 caps each pressure at twice the hydrostatic one, 3 caps "
             "the growth downwards; under another driver (F 328 1, F 170, F 68) it changes nothing, and above 3 it "
             "selects no filter: boogie says so at reading. The hydrostatic pressure is in the pressures only with "
             "the weight of the water (F 181 1 to 3, which the transient surface methods of F 36 set); without it "
             "the filter cuts pressures whose level is the pressure correction's (the sloping flume with F 426 2 did "
             "not converge), and boogie says so at reading. A flow whose pressures never reached the bound of the "
             "filter says at its end that F 426 changed nothing",
    "F 431": "1: the surface-height equation of F 36 4 adds to the weight of each neighbour of a shallow column "
             "up to 10, by 15 less the column's depth over the smallest cell height times the second value; with "
             "another surface method, or another first value, boogie says at reading that it changes nothing",
    "F 434": "above 0: splits a layer thicker than three active layers in the stacks of the multi-layer bed (1 the "
             "active thickness off it, other values two halves), only where the stack has room for one more layer: "
             "beside F 37 3 with two layers (F 134) it changes nothing, and boogie says so at reading; a sediment "
             "loop that split no layer says at its end that it changed nothing",
    "F 435": "1: the discharges of the groups are set from the time series of the timei file before each flow; "
             "without a timei file, or with another value, boogie says at reading that it changes nothing",
    "F 436": "above 0: the fluxes of the corner columns of block 1 (two closed sides that meet, away from the "
             "block's border) take a tenth of their own and nine tenths of the column's mean through-flow; where no "
             "grid of a flow has such a column boogie says at its end that it changed nothing",
    "F 437": "above 0: the pressure of the corner columns of block 1 (two closed sides that meet) from the mean "
             "pressures of their two open neighbours, after each pressure correction; F 258 above 0 leaves it out, "
             "and boogie says so at reading; where no grid of a flow has such a column boogie says at its end that "
             "it changed nothing",
    "F 438": "weights of the neighbours in the surface-height equation of F 36 4: 1 by the mean velocity of the "
             "top and bottom cells, 2 by the fluxes through the sides (other values by the velocity of the top "
             "cell); with another surface method, or a value other than 1 and 2, boogie says at reading that it "
             "changes nothing",
    "F 439": "deposition depths of the sediment loop at the ends of block 1 added to the boundary levels of the "
             "timei series (1 and above 4 the downstream one, 2 each its own, 3 their mean to both, 4 their sum to both) "
             "where a surface method moves the surface, and written into the dune file of F 370; under a lid (K 2 "
             "with a second value of 0) without F 370 boogie says at reading that F 439 changes nothing. Where the "
             "free-surface driver moves the surface in a flow of letter W or S, a run without that series (a steady "
             "run, which reads no timei, or no timei file) is refused at reading, and a timei that gives no record "
             "before the work of the letter",
    "F 440": "factor on the eddy viscosity of the corner columns (no neighbour east or west and none north or "
             "south), above 1e-20; a factor of 1, or 1e-20 and below, leaves it as it is, and boogie says so at "
             "reading",
    "F 443": "1: the fracres records give i, j and the fractions alone (the same for every bed layer); without "
             "it each record gives a thickness and the fractions for each bed layer. Only letter O reads fracres: "
             "without it, or with a value other than 0 and 1, boogie says at reading that F 443 changes nothing",
    "F 444": "base level of the fastest row of each cross-section in the grid-split prevention of F 371 12 to 23: "
             "1 the mean corner bed level, 2 the mean of that and the bottom of the cell, other values the bottom of "
             "the cell; without those rules, or with a value other than 1 and 2, boogie says at reading that it "
             "changes nothing",
    "F 449": "bed-layer sections written after the 3-D ParaView file (F 329 sixth value 1, or F 48 10 and 90) "
             "with more than two bed layers (F 134): a second value of 0 the middle row, -10 the whole block, -9 "
             "and -8 rows along and across the block, otherwise the rows from the first value to the second; "
             "without that file and those layers, or with a second value of 0 (or of 1 after a first of 0 or below, "
             "which writes the middle row alone: row 1 has no section), boogie says at reading that it changes "
             "nothing. -9 writes its rows only where block 1 reaches beyond column 20 along j: on a smaller block it "
             "writes the rows from the first value to -9, none, and boogie says so once the grid is made; so it does "
             "where the rows from the first value to the second hold row 1, negative rows or rows beyond the "
             "block's last (which have no section), or none (a second value below the first)",
    "F 458": "above 0: every bed layer of a stack of three layers or more (F 134) takes the fractions of the N data "
             "sets at the start of the sediment computation; the start gives them those already unless a bed file "
             "(letter O, letter B, F 306) sets others: without one boogie says at reading that F 458 changes nothing",
    "F 471": "1: before each bed change of the sediment loop (letter S) beside the mud layer of F 236, the corner "
             "bed levels are rebuilt from the first grid, the summed bed change and the change of the slides; "
             "without both, or with another value, boogie says at reading that F 471 changes nothing, and a run "
             "whose rebuilds found every corner at that level says at its end that it changed nothing",
    "F 475": "friction of the backwater curve: 0 the Strickler coefficient of W 1, 1 from the grain size d90, 2 "
             "from d90 and the bed forms; only letter Q, F 36 30, F 477 and F 36 4 with F 343 30 compute the "
             "curve: without one of them boogie says at reading that F 475 changes nothing",
    "F 476": "formula of the bed-form heights of van Rijn's bed concentration (F 10 R in the sediment loop, or "
             "letter I): 0 the height of the transport stage, limited to half the movable layer and three depths, "
             "1 that height without the limits, 2 and 3 Karim's relation with the coefficient 0.085 and 0.47; "
             "values above 3 take the formula of 0, and boogie says so. The total-load formulas of F 10 other than "
             "R take the height of 0 whatever F 476 gives. The heights act only through what reads them (F 90 3 to "
             "6, F 60 1, F 144 1 and 3, F 172 1 to 3, F 176 3 and 4, F 189 12 and 13, F 281 1 to 4, F 290, F 305 2, "
             "F 475 2 and above in a backwater curve, F 498 1, F 499 1, the plot variable b and the bedres file): "
             "in a run without van Rijn's heights or any of them F 476 changes nothing, and boogie says so. Where "
             "the heights of 1 stood within the limits of 0 at every bed cell, boogie says at the end of the run "
             "that F 476 1 changed nothing",
    "F 504": "exponent that counts the upper cells of the sub-bed block (F 236 2 and above but 3, F 262) by the "
             "thickness of the sliding layer under a slide; without that block, or beside F 289's second value "
             "above 0, boogie says so at reading, and a run whose builds of the sub-bed grid met no sliding layer "
             "(no slide reached below the bed) says at its end that the value changed nothing",
    "F 505": "slope of the constant-slope gravity that F 181 4 adds to the u equation (not beside the mud layer "
             "of F 236); without it, or with a slope of 0, boogie says at reading that F 505 changes nothing",
    "F 513": "momentum added at the inflow faces of discharge group 1 without vegetation (F 115 0), or shared out "
             "over the cells under F 115 101; beside another F 115, or at 1e-10 and below, boogie says at reading "
             "that it changes nothing. The fast driver (F 170) gives the inflow faces the momentum of their own "
             "discharge in an inflow pass of its own, without the extra: under it (without a slide step, which runs "
             "the main driver) the faces' momentum of F 115 0 changes nothing, and the reading says so",
    "F 546": "not 0: in the epsilon fixing of the wall laws of F 15 a cell at the bed and at a north or south wall "
             "sums the two wall values instead of taking their mean. The fast driver (F 170) fixes epsilon by its "
             "own rough law without a corner rule: under it (without a slide step, which runs the main driver) every "
             "value changes nothing, and the reading says so",
    "F 555": "1: in the pressure correction of the main driver a cell with a wall face doubles the coefficient on "
             "the face across it (east and west, top and bottom). Other values change nothing, and boogie says so "
             "at reading. The modular (F 328 1), fast (F 170), hydrostatic and depth-averaged (F 68 1 and 3) "
             "drivers correct the pressure without it, and so does the main driver under F 171 4 and 5: where no "
             "flow of the run is the main driver's pressure stage (grid sequencing, F 68 4 in the sediment loop and "
             "the slide steps run it) the reading says that 1 changes nothing",
    "F 532": "time steps of the sediment loop (letter S) that grow from the second value to the third over the "
             "first value's steps; an interval of 0 keeps the time step of F 33; without the loop, or with an "
             "interval of 0, boogie says at reading that F 532 changes nothing",
    "F 164": "parallel relaxation: 0 the default; 31 Gauss-Seidel along the water columns, the same bits for any "
             "thread count",
    "F 200": "normalisation of the residuals: 1 takes the scales of k and epsilon (values 2 and 3) for the inflow "
             "estimates, 2 also those of the velocities and the pressure (two further values); a scale below 1e-10 "
             "counts as not set (the flow would stop at its first iteration) and is refused at reading with that "
             "reason. Under the depth-averaged driver (F 68 3) the inflow values of k and epsilon sit on the faces "
             "of the three-dimensional grid, which its block never reads, the start values only lead the "
             "iterations and the scales end none of them: a steady flow of letter W that the driver runs to its "
             "steady field (every residual it judges below 1e-10) ends as without F 200, and boogie says so at the "
             "end of the flow; not with the first value 2, whose scales judge that field, nor in a transient or "
             "sediment run or one that K 1 stops before that field, where the start values act",
    "F 68": "flow driver: 0 the main driver; 1 the hydrostatic driver and 3 the depth-averaged one (letters W and "
            "S; both run all K 1 iterations with no convergence test and write results only every P 10 iterations, "
            "and boogie says so when a flow of letter W wrote none; the sides of each water column of the "
            "three-dimensional cells pass what its depth-averaged face passes and the vertical faces close every "
            "cell, so that every cross-section carries the inflow: the hydrostatic driver adds a pressure per column "
            "so that its own momentum carries it (in a time step it adjusts that pressure in the first half of the "
            "step's three-dimensional inner iterations, and the steps of the sediment loop carry it on from step "
            "to step, as a grid made anew by a bed change carries the depth-averaged flow: the dredged trench's "
            "first three steps erode within 3 % of the main driver's under F 68 1), and boogie names what the side "
            "correction still moved at the end of a flow of letter W; the cells beside the discharge groups take their water as in the pressure step, so that the "
            "sediment step balance closes as under the main driver: the first step of 60 s of the dredged trench "
            "is within 0.02 % of its inflow under either, as under the main driver; neither moves the water surface in a flow of letter W, which "
            "keeps the levels it starts from whatever G 6 and F 36 ask, and boogie says so at reading where the "
            "surface is free to move); in the sediment loop also "
            "2 (no flow: the sediment moves on the flow the run starts with, read by letter R or B: without "
            "a letter before S that gives one, or start velocities of G 18, it is refused at reading, and a start "
            "flow whose cross-sections miss the inflow by more than 10 % ends the run with status 2 before the "
            "first step, as nothing would carry the sediment the inflow brings; the bed "
            "moves in place, a quarter of each column's change to each of its corners, the corner levels with it, "
            "the grid not made anew; what the edge corners miss is booked as a bed-move defect) and 4 (the depth-averaged driver, then the main one), which letter W refuses at "
            "reading. No driver takes 5 to 10: with "
            "letter W or S they are refused at reading, unless F 328 1, F 170 or F 152 above 0 takes the flow (so "
            "also 2 and 4 with letter W). The driver is chosen in the order F 328 1, F 170 above 0, F 152 above 0 "
            "(grid sequencing runs the main driver on its levels), then F 68: an F 68 beside one of these is not "
            "used (the grid gets no depth-averaged block for it, so the field is that of the driver alone), and boogie "
            "says so at reading. With more than one thread "
            "(F 206) the results are the same on every run and differ from those of another thread count within "
            "what the iterations leave unsolved (F 206); F 164 31 makes them byte-identical on any thread count",
    "F 311": "shallow-water equations of letter L (1): every grid build appends their depth-averaged block, one "
             "cell per water column of block 1, unless F 68 1 or above 2 appends its own. That block takes the place "
             "of the lowest cell of each water column in the column map the three-dimensional flow computes by, so "
             "F 311 1 is refused at reading with letter W, S or D (without F 68 1 or above 2): compute the "
             "shallow-water equations in a run of their own. Values other than 1 only switch the equations on for "
             "letter L: in a run without letter L they change nothing, and boogie says so at reading; so does 1 beside "
             "F 68 1 or above 2 without letter L, whose drivers append the same block themselves",
    "F 137": "quasi-neighbour sides (above 0): each water column gets cells from its own depth, and the top cell of "
             "a shorter column faces the cells of a taller neighbour through a list of them. The pressure "
             "correction then makes no line correction (K 5), so a flow converges more slowly (the channel example "
             "in 2 500 iterations, 100 without F 137) and the inner iterations of a time step may not solve it: the "
             "channel made transient (60 steps of 10 s, 20 inner iterations) ends with its sections 25 % off the "
             "inflow and every step's continuity residual near 0.5, and the run fails at its end (a fixed surface "
             "stores nothing); boogie also says that its steps are not solved. The stepped channel of 20 columns "
             "solves its steps, and its sediment balance closes. Under the depth-averaged driver of F 68 3 every "
             "cell of a column takes the flow of the column's depth-averaged cell, which the lists do not reach: "
             "without letter S and components (F 50) boogie says at reading that it changes no velocity (the "
             "channel's field kept all its digits but the last) and only divides the columns into cells",
    "F 152": "grid sequencing: the flow of letter W and of each sediment step is solved on F 152 - 1 coarse "
             "two-dimensional levels first (level 2 one cell per water column, each further level one cell per "
             "2 x 2 cells of the level below, full groups only), then on the real grid; 1 the real grid alone. The "
             "grid allows as many levels as keep a cell at the faces of every discharge group (the channel example "
             "4, the dredged trench 3); more are refused before the work. It changes how the flow is computed, not "
             "the flow (the flume example within 0.02 % of the largest speed; the settling basin's steps as the main "
             "driver's when that driver solves each step to its end, F 33 with enough inner iterations and F 54). "
             "Each level hands its velocities and pressure to the level below as the difference between its value "
             "and the mean of the cells it stands for; k and epsilon only when the coarse levels started from the "
             "real grid's field (the first pass, and after a new grid whose levels have other cells): a column "
             "level that went on from its own field holds its own wall values, and handed down they threw the "
             "turbulence of the channel example with vegetation across three of its five columns to its floors in "
             "the second pass, which diverged. Levels made anew after a new grid of the real grid (a surface move) "
             "with the cells they had take back the fields their own solves ended with: started from the real "
             "grid's means, each level went back to its own solution and handed the real grid that whole "
             "difference in every pass, and the flume under the regression update of F 143 moved its surface by "
             "1 to 2.4 mm in every pass and never settled (now 17 passes, as without F 143, within 0.01 % of the "
             "main driver's field). "
             "A timed flow (F 33) is a series of time steps under it too: each pass of a flow of its own is one "
             "step, and each step of the sediment loop one call, which every level's solve iterates from the step's "
             "start, the clock one step on per step (the channel example started from rest is the main driver's "
             "plug flow after 1 s, within 0.06 %; each outer iteration of a level's solve was a step of its own, and "
             "the field at 1 s was the steady one); a level's solve ends once an outer iteration finds the step "
             "solved at its first inner iteration (the channel's 60 steps of 10 s: 2 s, where 300 outer iterations "
             "a level took 14 s); the result, component and time-series files are written once a step. "
             "Cost: a flow of its own makes K 1 passes of up to 300 outer "
             "iterations per level (a steady flow that converges ends after a few passes; where a warning of the "
             "reading foretells that it does not converge, a further warning gives the count it may run: the channel "
             "with F 544 0 and its K 1 6000, up to 1.8 million outer iterations of the real grid, hours where the "
             "main driver takes a minute); a step of the sediment loop makes up to 20 passes of up to 300 outer iterations of "
             "F 33's inner iterations on every level, a level's solve ending as above and the passes once the coarsest "
             "level finds the step solved at its first inner iteration (the dredged trench with its dredging "
             "base: 20 steps of 60 s in about 10 s where the main driver takes 2 s; each pass repeated the step "
             "300 times a level and 20 passes a step, 40 s a step; boogie says so once). A surface moved by the classic methods (F 36 2..10, 21, 30) moves, and the grid is "
             "made anew, at every outer iteration of the real grid's solve in a pass that is a multiple of F 105, "
             "up to 300 times a pass; the interval of K 1 (second value, with G 6) counts the outer iterations of "
             "the real grid's solves in a flow of its own, as the main driver counts its own. The transient surface "
             "methods (F 36 1, 11..19, 50), which move once a time step, are refused beside it at reading (the "
             "wave flume diverged within 8 passes). Only the main driver "
             "sequences: beside F 170 and F 328 1, which take the flow first, F 152 is not used (boogie says so at "
             "reading) and the run computes as without it",
    "F 489": "inner iterations of the first time step, when above those of F 33, in a transient flow of letter W "
             "and in the sediment loop; read by every flow driver: the main driver (also under F 152, and under "
             "F 68 4 in the sediment loop), the fast driver of F 170, the modular driver of F 328 1, and the "
             "hydrostatic and the depth-averaged driver of F 68 1 and 3, which make twenty for each on their "
             "depth-averaged block (as for each of F 33) and as many in the hydrostatic three-dimensional stage; the "
             "sediment loop of F 68 2, which computes no flow, names it as not used. The first step of a sediment "
             "loop starts the flow from the start field: with the 20 inner iterations of F 33 alone the dredged "
             "trench's first step under F 170 carried 177 kg of sediment out, with F 489 200 163 kg (the main driver 160 kg). A "
             "step that runs out of these iterations and whose sediment balance then misses more than 5 % of its "
             "inflow ends the run (F 33). A first step left above a residual of 0.01 (the settling basin with 20: "
             "a continuity residual of 0.2, its bed change a third short of the solved step's) is named at the end "
             "of the run with its residuals, in the sediment loop as in letter W",
    "F 206": "number of threads (0: one), and the number of chunks the cells are cut into. The default "
             "relaxation (F 164 0) relaxes each chunk's cells in order and reads the other chunks' cells as the pass "
             "before left them, so that every run of a control gives the flow the same results to the last digit, "
             "whatever the threads' timing (so do the sediment sizes' relaxation and the surface's level-2 "
             "relaxation, in the same chunks, and F 164 28 and 30, whose shares are the threads'); another F 206 "
             "cuts other chunks and gives results that differ within "
             "what the iterations leave unsolved (the channel example's converged steady flow under F 328 1: 7e-7 "
             "of the top speed between F 206 0 and 2; transient flows whose steps of 5 inner iterations are not "
             "solved to the end: 1.2e-4 on the channel example, 4e-3 on a channel of 1 m cells). F 164 31 makes "
             "them byte-identical on any thread count, under every flow driver (F 68, F 152, F 170, F 328)",
    "F 237": "discharge (m3/s) of a discharge group: F 237 <group> <discharge>",
    "F 314": "makes discharge groups of the ends of the grid: F 314 1 1 lets the water in over the whole west end "
             "(group 1) and out over the whole east end (group 2)",
    "F 329": "result files written at the end and with P 10: value 1 the result file, 6 the 3-D VTK file, 15 with "
             "6 the grid-line file koosurf.NNNN with the new levels",
    "F 451": "levels the humps and troughs of the layer stacks (F 37 3) beyond the slope of the second value, 1 "
             "along i, 2 along i and j. Along i each column is treated in place, as the grid lines run; along j the "
             "pass runs across the channel one way and the other from the same stack levels, and the stacks take "
             "the mean of the moves of both as one round, so that a bed that is its own mirror across the channel "
             "stays so (one way, in place, the dredged trench with both banks raised came 13.5 mm off its mirror "
             "in five steps of F 451 2 0; now within 1e-6 m). A first value of 0 levels nothing, and boogie says so at "
             "reading",
    "F 453": "writes the profiles file of the sediment loop every N steps",
    "F 308": "part of a divided grid: letter A divides block 1 into F 308 parts, and the files of a part get .mpi "
             "names; this engine is not MPI enabled, so F 308 with a run letter that computes the flow (W, S, D, L "
             "with F 311) is refused once the file is read, and so is F 308 without F 209 before letter Y",
    "F 370": "dune profile of letter S: interval (steps), first and last cross-section, grid line, cross-sections "
             "compared on either side; refused once the file is read when the profile leaves the cross-sections or "
             "grid lines of the final G 1. Dune heights are measured on the bed levels as they stand (dunes already "
             "in the bed that was read count in full), the water depth and mean velocity of a column over all its "
             "cells",
    "F 144": "bed filter of letter S (first value) and its coefficient: 1, 3 and 5 (the column changes before the "
             "corner update), 6 and 9 to 14 smooth the bed; 2, 4, 7 and 8 act in the eddy viscosity instead. What a "
             "filter adds to the bed or takes from it is booked as a bed move defect (\"BedMoveDefAbs+Move\"), and "
             "a time step in which it is more than 10 % of the step's bed change gets a warning with the figures "
             "(the dredged trench with F 144 5 0.5: 26 % to 54 % in each of 30 steps; F 144 13 0.5: 10.5 % to 19 % "
             "in 28 of them). Every filter runs twice from the same bed, its passes across the channel as stated "
             "and mirrored, and the bed takes the mean, so that a bed that is its own mirror stays so (11 on the "
             "trench with both banks raised: 135 mm off in five steps when run one way); 10, 11 and 12 treat every "
             "interior corner of a block. A filter the run's bed change does not call (5 with F 255 5; 6 and 9 to 14 with "
             "F 255 3; any under F 68 2) and a value above 14 get a warning at reading, as do a coefficient of 0, by "
             "which every filter but 6 and every viscosity term scale what they do, and a coefficient with F 144 0",
    "F 75": "thermocline temperature; giving it switches the thermocline buoyancy on: each cell's water gets "
            "the buoyancy of its density (component 0 read as a temperature) against the mean density of the "
            "water, g times the mass difference (N), on the vertical velocity. Water of one density throughout "
            "moves nothing; against water at the given temperature every cell would differ by the same weight, "
            "a hydrostatic pressure, so the value itself is not used and the reading says so",
    "F 512": "extra bed shear (Pa) for the shallow bottom cells at the outflow and the depth (m) below which a "
             "column is raised, for van Rijn's bed concentrations (F 10 R). Another formula, a depth of 0, and "
             "under F 37 1 and 2 with several grain sizes an active layer left at the largest grain size (no F "
             "106), whose sediment bounds the pick-up of a size in a step so that the raise changes nothing where "
             "the flow already picks that up, get a warning at reading",
    "F 156": "a value kept for debugging, read by no computation: given other than 0, boogie says at reading that it "
             "changes nothing",
    "F 162": "the least mean corner depth (m) of a water column in the grid rules of F 64 13 (a column that had no "
             "cells before stays dry below it) and F 64 112 (a column shallower stays dry), and of a newly wet "
             "column under F 529 1. Without one of them, boogie says at reading that it changes nothing",
    "F 172": "scales the shear of van Rijn's bed concentrations (letter I, or the sediment loop under F 10 R) by the "
             "bed forms: 1 by the ratio of the depth to the depth less half of d90 plus the bed-form height, 2 by "
             "that of half the bed-form height, each at most the second value, 3 by that ratio less 0.25 between 1 "
             "and the second value, raised to the third value. Other first values, and other formulas, change "
             "nothing, and boogie says so at reading; 3 where no bed form of the run stood higher than 0.4 of the "
             "depth gets a warning at the end of the flow",
    "F 208": "the time term of a transient run (F 33 with a time step above 1e-08 s) to second order (a value above "
             "0) where two earlier time levels are kept. In a steady run, or with 0 and below, boogie says at "
             "reading that it changes nothing",
    "F 163": "the capacities of the corners in the bed change of a column: 1 takes a deposit at a corner up to the "
             "water depth there, 2 an erosion beyond the non-erodible level; other values keep the capacity of an "
             "erosion at that level and leave a deposit unbounded",
    "F 204": "the size of the window (m) over which the bed-slope correction of F 182 1 and 2 takes the mean slope "
             "of the bed, in van Rijn's bed concentrations (letter I, or the sediment loop under F 10 R); below "
             "1e-07 it takes each cell's own slope across the flow. Without that correction, or below 1e-07, boogie "
             "says at reading that it changes nothing",
    "F 205": "skews the bed change of a column among its corners by the flow direction or the bed slope (first "
             "value 1..21, not 7, 8, 10 or 12; the second value the parameter of the variants that take one). A "
             "first value of 0 or below, 7, 8, 10 or above 21 skews nothing, and boogie says at reading that it "
             "changes nothing",
    "F 176": "an extra diffusion of the bed forms on the side faces, the second value times 1000 x face area x "
             "speed: 1 on every side face, 2 on those beside the bed, 3 and 4 (beside the bed) weighed by the "
             "bed-form height over the depth, which only a sediment computation, the bedres file of letter R and "
             "the dune search of F 552 give. Other first values, a factor of 0, and 3 and 4 without bed-form "
             "heights change nothing, and boogie says so at reading",
    "F 201": "the counts of the vegetation file vegdata of F 115: the number of variables (1..5), of levels and of "
             "time levels, which its U record must repeat (a file without one takes 1 4 1). Without the vegetation "
             "of F 115 nothing reads the file, and boogie says at reading that it changes nothing",
    "F 214": "side erosion of the bank cells (bed cells beside a dry column) in van Rijn's bed concentrations "
             "(letter I, or the sediment loop under F 10 R): a first value above 0 (2 weighed by the turn of the "
             "flow) scales the excess shear by the bank height over the angle of the second value (degrees) and by "
             "the speed ratio (third and fourth values), and the concentration by the fifth value times that ratio. "
             "Without those concentrations, with a first value of 0 or with all three coefficients 0 (beside F 90 6 "
             "without F 215 that leaves out the grain share of the shear), boogie says at reading that it changes "
             "nothing",
    "F 215": "side erosion of the bank cells in van Rijn's bed concentrations (letter I, or the sediment loop under "
             "F 10 R): 1 and 2 scale the excess shear by 1 + the second value times a factor of the turn of the flow "
             "(1) or of its angle to the bank (2). Without those concentrations, or with another first value (above 0 it "
             "acts only beside F 90 6 without F 214, leaving out the grain share of the shear), boogie says at "
             "reading that it changes nothing",
    "F 216": "side erosion of the bank cells in van Rijn's bed concentrations (letter I, or the sediment loop under "
             "F 10 R): a first value above 0 adds a concentration from the bank slope beyond the angle of the second "
             "value (degrees), 2 weighed by the turn of the flow, and 5 weighs that of F 217 so too. Without those "
             "concentrations, or with a first value of 0, boogie says at reading that it changes nothing",
    "F 514": "scour mode of the vegetation of F 115: 1 (every column) or above 30 (the columns of that j) pick the "
             "time levels of vegdata by the deepest scour beside a solid cell plus the second value (m), where F 201 "
             "gives more than one time level; the third value multiplies every number of the C and N records of "
             "vegdata; a first value above 0 also writes the file scour in the sediment loop. Without the vegetation "
             "of F 115, or with values that change nothing there, boogie says at reading that it changes nothing, "
             "or, where it writes the file scour, that it changes no result beside that file",
    "F 296": "storage terms of a moving surface in the pressure correction (1 to 4); taken only under a surface "
             "method of F 36 above 0 (2 and 3 not under F 36 1), not by the fast driver: otherwise, and for a "
             "value above 4, the reading says it changes nothing",
    "F 419": "surface damping in the pressure correction (1 every cell, 2 the top cells, 3 spread over the "
             "column); taken only under a surface method of F 36 above 0, not by the fast driver: otherwise, and for "
             "a value above 3, the reading says it changes nothing",
    "F 202": "logarithmic inflow profile over the depth (1; 2 measured from each bottom cell) with the roughness "
             "height ks; a later F 16 sets ks too. Without a ks above 0 the profile has no scale and the inflow "
             "comes in uniform, which the reading says",
    "F 189": "roughness layer: 1 a drag in the cells below the roughness height, 12 to 14 an eddy viscosity there, "
             "scaled or raised by the second value; any value above 0 also gives the bed concentrations of letter "
             "S a bed shear from the largest k below that height, which they take only beside a bed shear method "
             "of F 499. What a given value leaves without effect is named at reading, and a grid without a bottom "
             "cell whose centre lies within the roughness height (where the drag of 1 acts nowhere) or, without "
             "letter S, below the bed-form height (12 and 13), when the flow starts",
    "F 71": "stratification of the turbulence by the water's density (the suspended sediment of a "
            "time-dependent sediment computation, else the first component): 1 damps the vertical exchange of every "
            "equation by the factor (1 + beta Ri)^alpha of F 82, 2 the eddy viscosity by it (and holds the viscosity "
            "of the epsilon equation at its floor, F 72 plus F 34), 3 keeps only the molecular viscosity of F 72 on "
            "vertical faces, in every cell whatever its density (with the k and epsilon equations, every F 24 but "
            "the constant viscosities of 4 to 7, it is refused at reading where a flow is computed: their vertical "
            "exchange is molecular too and they have no one answer, the channel's transient flow from rest with "
            "every step solved settling the k of cells by the bank 14 times apart under the serial solver and "
            "the chunks of F 206, its speeds 9.4 % of the top speed apart, and a steady flow ends 6 000 iterations "
            "at a residual of 1.5; under 4 to 7 the flow is laminar in the vertical, and the reading says so; "
            "where every flow is the "
            "depth-averaged driver's, F 68 3, which has no vertical faces inside a column, it changes nothing "
            "beside the plain F 272, and the reading says that instead), 4 to 6 the buoyancy in the k and epsilon sources; any value above 0 sums the "
            "concentrations into row 0 before each flow, gives the density-current heights of model 19 of F 24 and "
            "takes the production of k in its plain form whatever F 272 says. Where nothing reads what any value "
            "above 0 gives, the reading says that a value changes nothing: 1, 4, 5 and 6 where the water has one "
            "density (F 37 0 and no component), and any value above 6; 2 where it changed no viscosity over the "
            "run (no density difference between a cell and the one above it, none below the floor: the flat flume "
            "of one density under the transient kinematic surface) says so at the end of the flow",
    "F 82": "the factor (1 + beta Ri)^alpha of the stratification damping of F 71 1 and 2: alpha and beta of the "
            "velocities, alpha and beta of k and epsilon, and the speed added to the velocity difference of the "
            "Richardson number; where F 71 is not 1 or 2, or the water has one density, the reading says they "
            "change nothing",
    "F 147": "carry-over of the fields to a changed grid: the count of sweeps (first value); the redistribution "
             "over a column whose count of cells a change alters (second: 0 by level, 1 by position, 2 by position "
             "keeping each size's sediment volume); the filling of the columns a change wets (third: 2 to 4 from "
             "the present neighbour cells, 5 also the cross-section's mean pressure, other values from the old "
             "neighbour columns); the factors of the filled velocities, k and epsilon. A run whose grid changes "
             "altered or wetted no column for the values given says at its end that they changed nothing",
    "F 209": "the largest depth the grid is built to (above 0); 0 and below leave the depth the grid finds, which "
             "the reading says (a value below 0 differs only beside the divided grid of F 308, which needs one above "
             "0)",
    "F 333": "the groundwater table of F 262 follows a moved surface of the mud layer of F 236: 1 (and above 3) by "
             "the part of the column it fills, 2 the same and at least the next bed cell's table, 3 by 0.7 of the "
             "move; without both F 262 and F 236 the reading says it changes nothing",
    "F 336": "1 changes the time step of the main driver's flow of its own (F 37 0) by the slides of F 289 5: a "
             "tenth of it while the work range lies beyond block 1; without them, and for other values, the reading "
             "says it changes nothing",
    "F 368": "braiding statistics of letter S, every 100th step into the file braided: first cross-section, the "
             "shear that ends a channel, the three activity thresholds (Pa), the least number of columns of a "
             "channel; also the sinuosity of the thalweg, the lowest column of each cross-section, where bed levels "
             "within 0.1 mm count as equal and the first of them is taken (so that the round-off of a straight "
             "channel's bed, which differs with the thread count, does not make it hop: the same figures on 1, 2 "
             "and 4 threads, and on the dredged trench 1.05, its two real hops between the walls and the middle)",
    "F 378": "1 writes the thalweg points of F 368 into the file thalweg: the vertex of the parabola through the "
             "bed-cell levels across the thalweg cell, kept inside the cell; at a wall the level of the other "
             "neighbour stands for the missing one, so the point lies at the cell's centre",
    "F 424": "only allocates the arrays of the tracer stones, whose routine no run letter calls: the file tracer is "
             "never read",
    "F 413": "continuity correction of the cross-sections of block 1: 1 scales the fluxes of each cross-section to "
             "the discharge of group 1 before the sediment loop (letter S) makes its coefficients; 2 raises u in the "
             "u equation where a first cross-section passes too little water, and 3 scales u of the first "
             "cross-sections to that discharge (up or down) after each pressure correction, in the main flow "
             "driver: a settled flow that carries it through them already keeps its answer. Where the run has no such computation, or for another value, boogie "
             "says at reading that F 413 changes nothing",
    "F 414": "smoothing of the bed change: above 0 the bed change of a column whose layer stack stands more than "
             "twice the active thickness above its grid level goes to its lowest neighbour (with 2 always, with "
             "other values where that neighbour lies more than twice the active thickness off), in each step of the "
             "sediment loop of the multi-layer bed (F 37 3), before its fractions take the change. Under F 37 1 and "
             "2 the fractions form the change after the move, and boogie says at reading that F 414 changes "
             "nothing, as it does in a run without the sediment loop",
    "F 477": "backwater scaling of the moves of the free-surface driver: above 0 the backwater curve is computed "
             "before each move, and 1 to 3 scale the level differences of the move by the ratio of its rise to the "
             "computed head difference (1 skips a move whose ratio falls below F 479). It acts only where the "
             "free-surface driver moves the surface (F 36 0 with a reference cell on G 6, 2..10, 21 and 30, K 2 "
             "second value 1); elsewhere boogie says at reading that F 477 changes nothing",
    "F 450": "1: under the grid of the file unstruc (letter U), where no koomin or koomink file gives the "
             "non-erodible level, it lies the water depth less the second value (at most F 41) below the bed; only a "
             "sediment computation (letter S or I) takes it. Without both, boogie says at reading that F 450 changes "
             "nothing, and so it does for another first value",
    "F 454": "the sediment loop (letter S) computes the flow in its first step and then every that many steps "
             "(1: every step); the steps between move the sediment on the last flow. Without the sediment loop "
             "boogie says at reading that F 454 changes nothing",
    "F 455": "above 0: the sediment inflow of each grain size of the sediment loop (letter S) enters through the "
             "lowest cells of the inflow faces instead of over the whole inflow face, in the equations of several "
             "grain sizes or of F 37 3. One size under F 37 1 and 2 solves one equation that takes the whole face, "
             "and there, as without the sediment loop, boogie says at reading that F 455 changes nothing",
    "F 457": "factor on the concentration of each grain size that the cyclic sediment inflow of F 174 feeds back "
             "from the outflow to the inflow in the sediment loop (letter S), in the equations of several grain "
             "sizes or of F 37 3. Without F 174, with one size under F 37 1 and 2, or without the sediment loop, "
             "boogie says at reading that F 457 changes nothing",
    "F 459": "smoothing of the bed shear of the bed concentration with the k of the neighbouring cells: 1 to 3 "
             "weigh it with their mean (half, two thirds, four fifths), 4 takes at least their mean, 5 at least their "
             "largest; other values smooth nothing, and boogie says so at reading",
    "F 460": "smoothing of the roughness of the bed cells that F 90 2 and above take from the bed forms (1 and 2 "
             "select two smoothings) in the bed concentration; without a roughness from the bed forms, or with "
             "another value, boogie says at reading that F 460 changes nothing",
    "F 463": "the number of grid lines at the downstream end of block 1 over which the deposition depth of F 439 is "
             "averaged in the sediment loop (letter S); 0 takes a sixth of the block. Without F 439, or without the "
             "sediment loop, boogie says at reading that F 463 changes nothing",
    "F 464": "above 0: every that many steps of the sediment loop (letter S) the mean concentration of the "
             "outflow (group 2, beside an inflow group 1) is written to the file outconc; no computation reads it",
    "F 465": "sweeps of the strain equations of the slide location: along the bed (first value) and of the levels "
             "(second value); only the slide location computes them (letter N with F 248 2, the flow under F 289 5, "
             "the slide step under F 289 4, the slide block of F 236 3): elsewhere boogie says at reading that F 465 "
             "changes nothing",
    "F 466": "relaxation of the column levels of the semi-implicit surface of F 36 9 under F 323 1 (or in the "
             "surface moves of the groundwater of F 262 1): each corner takes this share of its old level and the "
             "rest from the mean of its columns. Elsewhere (the driver's own F 36 9 under F 323 0 too) boogie says at "
             "reading that F 466 changes nothing",
    "F 467": "1: after each bed change of the sediment loop (letter S) the concentrations are scaled to the new "
             "cell volumes; other values leave them. Without the sediment loop boogie says at reading that F 467 "
             "changes nothing",
    "F 468": "the level of the multigrid step of the semi-implicit surface of F 36 9 under F 323 1 (F 168 above 0, "
             "F 343 3 and above, F 486 0, no Froude limit of F 351) above which its coarse levels drop the links "
             "along j: the levels above F 468 + 2, of the at most F 168 levels of the step. Without that step, or "
             "where F 168 gives no more than F 468 + 2 levels, boogie says at reading that F 468 changes nothing",
    "F 469": "factor on the weights of the corners at a wall in the kinematic surface routine (F 36 1 and 11..19, "
             "the mud surface of a slide of F 236 2 and above), as the sixth value of F 58; the default 2 keeps the "
             "volume of the change; any other factor damps (below 2) or swells (above) the change of the columns at "
             "a wall, so that the surface loses or gains water there and the sections miss it (the flat flume under "
             "F 36 16 with 0.9: 1.89 % off the inflow, 0.31 % with 2), and boogie says so at reading (for F 58's "
             "sixth value too). Elsewhere boogie says at reading that F 469 changes nothing",
    "F 470": "lower bound of the face velocities of the couplings of the semi-implicit surface of F 36 9 under F 323 "
             "1 (or in the surface moves of the groundwater of F 262 1): 0 takes 0.0001 m/s, 1 a fifth of the "
             "section's mean speed along i, 2 and above along j as well. Elsewhere (the driver's own F 36 9 under F "
             "323 0 too) boogie says at reading that F 470 changes nothing",
    "F 473": "above 0: the face velocities of the couplings of the semi-implicit surface of F 36 9 under F 323 1 (or "
             "in the surface moves of the groundwater of F 262 1) along i are capped at twice the wave speed of "
             "their depth. Elsewhere (the driver's own F 36 9 under F 323 0 too) boogie says at reading that F 473 "
             "changes nothing",
    "F 456": "above 0: the triangle algorithm of F 493 1 in the shoreline step of the grid generator (F 102 above "
             "0) moves the dry corner of a shoreline column between two shallow ones to their middle (1) or halfway "
             "there (other values); elsewhere boogie says at reading that F 456 changes nothing",
    "F 479": "the ratio of the backwater scaling of F 477 1 below which the free-surface driver skips a move (its "
             "level differences would shrink below this share). It acts only under F 477 1 where the free-surface "
             "driver moves the surface (F 36 0 with a reference cell on G 6, 2..10, 21 and 30, K 2 second value 1); "
             "elsewhere boogie says at reading that F 479 changes nothing",
    "F 482": "in a transient run (F 33 with a time step above 1e-08 s) outside a mud layer: 1 leaves out the time "
             "term, 2 the pseudo-time term of F 292 1 and 5. Without its time term each step of the run solves the "
             "steady flow of its boundary values, so its results are no history from the start (the channel made "
             "transient holds its steady field at its first written step), and boogie says so at reading. In a "
             "steady run, or with a value that selects neither, boogie says at reading that F 482 changes nothing",
    "F 484": "how the pick-up of each grain size takes the fractions in the suspended-load solver of several grain "
             "sizes under F 37 2 (1 times the fraction in suspension, 2 at least the share of the suspended "
             "concentration, 3 without the bed fraction); with one grain size, another solver, or another value, "
             "boogie says at reading that F 484 changes nothing",
    "F 487": "the vertical pressure term of the corrected pressure-gradient scheme of F 114 8: 1 leaves it out, 2 "
             "scales it by the vertical fraction of the top face less 0.1, other values keep it whole. Without F 114 "
             "8, or under the fast driver (F 170), which takes a pressure force of its own, boogie says at reading "
             "that F 487 changes nothing",
    "F 490": "pressure test after a grid change: 1 reports in boogie the newly wet columns whose pressure was not "
             "filled, or differs from a neighbour's by more than the factor (second value, roughly a surface slope), "
             "with the debug letter D of F 1 only; it changes no field. Without F 1 D boogie says at reading that "
             "F 490 changes nothing",
    "F 491": "share of the deepest depth of the inflow cells above which the pond removal of F 394 takes an "
             "inflow cell as a seed of the water it keeps (where that share is below 0.01 m every inflow cell is one). "
             "Without F 394 boogie says at reading that F 491 changes nothing",
    "F 492": "edge rules of the grid builds: 1 and 2 raise the dry grid lines between wet columns (each by a rule "
             "of its own); any value other than 0 also has the shoreline step of the grid generator (F 102 above 0) "
             "find a column's neighbours by the grid lines. Another value without that step says at reading that F "
             "492 changes nothing, and a flow none of whose grids had such a line, without that step, says at its "
             "end that the value changed nothing",
    "F 498": "1: the form drag of the bed forms (dunes) in the momentum equations, from the bed-form height of "
             "each column's bed cell, its depth and the speed of its top cell; other values add none. The heights "
             "come from the bed concentration of a sediment computation (letter S or I), a bedres file read by "
             "letter R or the dune search of F 552; without any of them, or with another value, boogie says at "
             "reading that F 498 changes nothing",
    "F 553": "bed-form smoothing: 1 damps the growth of steps between neighbouring columns along j, moving the "
             "difference of their bed changes times the factor (second value) from the higher column to the lower "
             "one, in the bed change from the layer stacks (F 255 5) with three bed layers or more (F 134 after F 37 "
             "3). Elsewhere, and for a first value other than 1 or a factor of 0, boogie says at reading that F 553 "
             "changes nothing",
    "F 38": "limit of the report of large residuals: a cell whose imbalance exceeds this factor times the "
            "equation's normalising residual shared over the cells is reported in boogie. Only a run with F 153 other than 1 writes the report "
            "(F 153 1, the default, keeps the residual fields instead); under F 153 1 boogie says at reading that "
            "F 38 changes nothing",
    "F 47": "the search of the terrain points in the bed interpolation of letter V: the first value a distance "
            "within which the nearest point gives the level itself (with the debug letter D of F 1 only), the "
            "second the radius of the search (m; above 10000 no radius, as the default 1e10). Without letter V, "
            "or where neither value differs from what the run takes, boogie says at reading that F 47 changes "
            "nothing",
    "F 58": "settings of the transient surface methods, ten values. Only the fourth (the corner rule of the "
            "level-set surface of F 36 50: 0 and 1 both take the plain mean of the column changes, as F 227 1 "
            "does; F 227 2 takes the Froude-weighted one) and the sixth (the factor on the weights of the corners "
            "at a wall in the kinematic surface routine, as F 469) are read. Each other value given otherwise than "
            "its default, the fourth without a level-set surface or at 0, and the sixth without the kinematic "
            "routine (F 36 1 and 11..19, the mud surface of a slide) get a warning at reading saying that they "
            "change nothing",
    "F 77": "the constant horizontal and vertical diffusivities (kg/(m s)) that turbulence model 6 (F 24 6) gives "
            "every face instead of the eddy viscosity; under another model boogie says at reading that F 77 "
            "changes nothing",
    "F 95": "gives the two coefficients of a braking of the cells within the roughness height near the bed "
            "(and sets F 92 2 where F 92 is 0), which no routine of the flow calls",
    "F 106": "thickness of the top (active) bed layer in the sediment computation (letter S or I) and in the "
             "fracres file that letter O reads (0 and below, the default -1, leave it to the grain sizes). In a "
             "run of neither, boogie says at reading that F 106 changes nothing",
    "F 113": "variant of the interpolation of the face fluxes of the flow from the cells' velocities and "
             "pressures: 0 and 1 the standard form, 2 to 8 its variants (8 without the rule of F 69's second value "
             "10 and above); above 8 the density-gradient form where F 69's sixth value is above 0. With a sixth "
             "value of 0 a value above 8, and with one below 0 any value outside 1 to 8, selects no rule: the faces "
             "would keep the fluxes they start with, which carry the inflow, while the velocities go their own way "
             "(the channel example converged so at 4.47 m/s where its flow runs at 0.46 m/s, under every driver), "
             "so a run that computes a flow (letter W, or S with a flow) refuses it at reading. F 36 11 and F 235/"
             "F 245 13 take their own rule whatever F 113 says, and 1 is the standard form of 0 beside F 69's sixth "
             "value 0 (without the flushes of F 219 4 and above, which switch 0 to 7 and 1 to 0): there boogie says "
             "at reading that F 113 changes nothing. 2 takes the flux of the side faces lower than the least "
             "vertical distance (F 86) to 0, and where no side face of the run was so low (the channel and the "
             "flume examples have none) boogie says at the end of the flow that it changed nothing",
    "F 112": "the grid of a grid file generated again: 1 where letter U reads the file unstruc (a file of version 4 "
             "is generated again anyway), 2 where letter B reads the file alldata; other values above 0 only leave "
             "out the note on a water level given in the file koordina. Without letter U or B, or with a value "
             "that neither takes, boogie says at reading that F 112 changes nothing",
    "F 126": "1 and above leave out the coupling of nested blocks to the coarse grid: no donor cells are searched "
             "and no terms from them enter the equations. Nested blocks come only from a grid file (letter U or B) "
             "or the refined block of F 130; without them boogie says at reading that F 126 changes nothing",
    "F 136": "pressure-jump limit of single cells: above 1e-20, after each pressure correction, the pressure of a "
             "cell alone in its column with one or two side neighbours is kept within 9810 Pa x the value per "
             "metre of distance from that of its closest neighbour. A flow in which it moved no pressure (no such "
             "cell, as on the straight channel, whose columns hold nine cells, or none beyond the bound) says so "
             "at its end",
    "F 153": "1 (the default) keeps the residual of each equation per cell, which the plan-view file writes "
             "(its variables R and K) and the grid lowering of F 395 reads to pick the cells it lowers; any other "
             "value keeps none (2 to 10 act as 0), lets F 38 report the large residuals in boogie, and leaves the "
             "grid lowering of F 395 without a cell to lower; the answer of a run without F 395 stays the same",
    "F 159": "stability rules of the grid generator, five values: the first, second, fourth and fifth pick the "
             "rules for the level counts and levels of shallow and dry grid lines and columns (the first also "
             "for the grids of the slides); the third is read by no computation, and given otherwise than 0 "
             "boogie says so at reading. A fourth value above 5 empties the columns without a connected side "
             "neighbour as 1 does, a fifth above 8 picks no corner rule, as 0 does: boogie says at reading that "
             "they change nothing. A first value other than 1 or a fourth value of 0 that leaves out a rule of "
             "the defaults which would have emptied no column (without slides; the sub-bed block of F 236 2 only "
             "keeps a flag of the first value that nothing reads), "
             "and a second value or a fifth value of 1 whose rules changed no grid of the run (without the flush "
             "of F 219), get a warning at the end of the flow",
    "F 182": "bed-slope correction of the critical shear in van Rijn's bed concentrations (letter I, or the "
             "sediment loop under F 10 R; F 7 B sets 1): 1 to 10 pick five formulas in pairs, the even value of "
             "each pair correcting the bank cells alone (bed cells beside a dry water column), every one only where "
             "the two top bed layers are thicker than the first grain size. A correction that met no such cell "
             "over the run gets a warning at the end of the flow",
    "F 183": "debugging of the pressure step: 1 to 99 write the cells whose pressure correction looks wrong (a "
             "correction beyond 1e5 or a diagonal below 0.001) to boogie, 1 stopping the flow at the first, 99 "
             "after the first iteration; beside them the pressure corrections are not shifted to end at -0.001 in "
             "the last cell (without the gravity term of F 181), and 2 keeps the isolated wet grid lines that the "
             "grid rules make dry. Where 1 to 98 found no such cell (and 2 no such line), boogie gets a warning at "
             "the end of the flow, as it does where 2 kept no such line beside the cells it wrote. Other values "
             "than 0 write no cell and only leave the corrections unshifted, and the end of the flow says so",
    "F 184": "variant of the coefficients of the pressure-correction equation (0 the plain one; under F 271 1, "
             "whose storage form takes the coefficients, only 4 acts, and boogie names the others at reading): 1 gives each face at least a fifth of the mean area of the side faces, 2 couples the "
             "side faces of single-cell columns at least by the speed of a shallow-water wave, 3 takes the larger "
             "inverse diagonal of the two cells, 4 raises the diagonals of the corner cells of single-cell columns "
             "to a tenth of their neighbours', 5 gives each face at least 0.3 times the top area of its second "
             "cell; other values keep the plain one, and boogie says so at reading. Where 1, 2 or 4 changed no "
             "coefficient of the run (the channel example has no single-cell column, so 2 changes nothing there), "
             "boogie gets a warning at the end of the flow",
    "F 191": "the distance (m) within which the corners of the free sides of cells of two blocks count as one "
             "where the grid joins its blocks (a grid file's block connections, the refined block of F 130); on a "
             "grid that joins no blocks boogie says that it changes nothing",
    "F 193": "the area (m2) below which a boundary face counts as tiny and takes the flow flag of the shoreline "
             "triangles in place of that of a wall or an open side (under F 159 fifth value 5 and 6 a tiny face "
             "between two cells is cut). Where no face of the run's grids lay between the value and the default "
             "with another flag or cut as the outcome, boogie says at the end of the flow that it changed nothing; "
             "so it does where every flow is the depth-averaged driver's (F 68 3, without components or a sediment "
             "loop) and every face it judged otherwise is a face of the three-dimensional grid, whose flags that "
             "driver does not read",
    "F 203": "limits the vertical velocities of the cells on both sides of a face between stacked cells, and the "
             "flux through it, after each pressure correction: 1 to a tenth of their mean horizontal speed, 2 to "
             "that speed times the ratio of the height to the width of the lower cell, 3 to that speed times the "
             "ratio of their heights to their widths where it lies below 0.01; 4 limits the fluxes alone, where "
             "that ratio lies below 0.01. Other values limit nothing, and boogie says so at reading; a limit that "
             "held no velocity or flux of the run gets a warning at the end of the flow. It steadies the iterations: "
             "a steady flow that converges ends where it would without it, wherever the limit held on the way (the "
             "straight channel under the fast driver with 1, or the modular one with 2: three faces held in the "
             "second iteration, the field within 3e-9 of the run without it)",
    "F 128": "the pressures after a move of the surface: -1 clears them, 2 raises them upstream to the critical "
             "heads, 3 makes them hydrostatic below the new surface (in the tail of the free-surface driver and of "
             "the second driver of F 323), and 1 clears them after the flow of each step of the sediment loop "
             "(letter S). Other values select no reset; a value given where nothing of the run takes it (a fixed "
             "lid, a surface that no driver moves, 1 without letter S) gets a warning at reading; where the moves "
             "of a run raised no pressure by 2 (no face supercritical, as on the flume example), boogie says at "
             "the end of the flow that it changed nothing",
    "G 50": "switches single stages of the flow back to serial execution: ten integers, each 0 (parallel), 1 "
            "(serial) or 2; a value outside 0..2, or fewer than ten values, is refused",
    "G 1": "array sizes: grid lines along i and along j plus 2, cell levels, and the number of sediment sizes "
           "(50 is refused with letter S, whose sediment loop takes at most 49; F 79 alike)",
    "G 24": "variables of the plot files: their count, then per variable its letter, level and size (z bed level, "
            "v water level, y depth, s bed change, c concentration, ...)",
    "G 28": "a weir of the semi-implicit surface method (F 36 9; records 0..NoWeirs-1): i1 i2 j1 j2, the crest "
            "level (m), the coefficient C and the exponent n. A weir lies along one line of columns: i1 = i2 is a "
            "line along j, which the water crosses along i (through the east and west faces of its columns), "
            "j1 = j2 a line along i, crossed along j; a weir of one column is crossed the way the water flows "
            "through it. Its columns are held at the level crest + (Q/C)^(1/n), Q the discharge (m3/s) that "
            "crosses the whole line, either way. C is the coefficient of the whole weir, not per metre of crest: "
            "a crest of L m with a coefficient c per metre has C = c L (a broad crest of 10 m with 1.7 has 17). "
            "A line along the flow passes little water across it and holds its columns near the crest: boogie "
            "says so",
    "K 3": "relaxation factors: the three velocities, the pressure correction, k and epsilon",
    "K 4": "solver sweeps in each iteration: the three velocities, the pressure correction, k and epsilon",
    "K 5": "block correction per equation (same order as K 3); 1 for the pressure correction: the line-sum block "
           "correction in every inner iteration",
    "K 6": "convection scheme per equation (same order as K 3): 1 second-order upwind, 0 (the default) first order. "
           "Second order for k and epsilon needs lower relaxation factors than first order: on the straight channel "
           "with its K 3 0.8 0.8 0.8 0.2 0.7 0.7, K 6 1 1 1 0 1 1 ends 6 000 iterations at an epsilon residual of "
           "6, and with K 3 0.5 0.5 0.5 0.2 0.5 0.5 converges in 300, with 0.6 for k and epsilon in 200 (K 6 1 1 1 0 "
           "0 0 converges with the example's factors); boogie gets a warning where a flow solves k or epsilon "
           "with second order under its factor of K 3 above 0.6. 10..19 keep the first-order matrix and add a limited higher-order face value as a "
           "deferred correction to u, v and w. Each velocity takes its own value under the main, the modular and "
           "the fast driver (F 170), and under the hydrostatic and depth-averaged drivers (F 68 1, 3: u and v; "
           "there v once took u's scheme and neither took the limiter values). These two solve no momentum for w: "
           "where every flow of the run is theirs, a third value other than 0 changes nothing, and boogie gets a "
           "warning saying so",
    "F 217": "bank erosion of the bed concentrations of van Rijn's formula family: a first value above 0 adds a "
             "concentration from the bank slope beyond the angle of the third value (degrees), scaled by the "
             "second, in the bank columns",
    "F 225": "scale and shift of the coordinates of the terrain points of the file geodata (each x, y and z is "
             "multiplied by the first value and the second added), which the bed interpolation of letter V and the "
             "roughness interpolation of letter K read. Given in a run without either it changes nothing, and "
             "boogie says so at reading",
    "F 229": "corner levels after the nine-point surface-height equations of F 36 7 and 9: 1 raises the levels "
             "where the flow leaves a column towards a dry one, 2 those of shallow columns. Given under another "
             "surface method, or with another value, it changes nothing, and boogie says so at reading",
    "F 231": "1 smooths the cell counts of the bed-aligned distributions of F 64 3, 33 and 4 before the grid is "
             "built. Under another distribution of F 64, or with another value, it changes nothing, and boogie "
             "says so at reading",
    "F 232": "cracks of the bed-layer distribution of F 64 9: the jump in cell count (first value) and the slope "
             "(third) that make a crack between two columns, and 1 as the second value extends the cracks to "
             "their neighbours. Under another distribution of F 64 it changes nothing, and boogie says so at "
             "reading",
    "F 236": "mud layer: a first value above 0 computes the flow of a mud layer (2 and above with the slides of "
             "the sub-bed block); the second value is its viscosity, the third its critical shear, the fourth its "
             "friction slope. These three are read as well by the slide step of letter D and the slide location "
             "(letter N with F 248 2, the flow under F 289 5, the slide step under F 289 4). Given with a first "
             "value of 0 in a run without either it changes nothing, and boogie says so at reading. With a first "
             "value above 0 the flow of letter W is that of the layer, and writes its result and component files "
             "at the intervals of P 10, P 15 and P 9 as any flow does; the flows of the slide steps write none",
    "F 244": "relaxation of the triangle cells of the shoreline: the first value blends their velocities with "
             "those of the time step before under F 235 10 (0 keeps the new ones), the second relaxes their face "
             "fluxes under F 235 8 to 23 (0 leaves them). A value whose treatment F 235 (or F 245) does not "
             "select changes nothing, and boogie says so at reading",
    "F 248": "the computation of letter N: 1 the soil stress, 2 the slide location. Given in a run without letter "
             "N, or with another value, it changes nothing, and boogie says so at reading",
    "F 249": "1 keeps the non-erodible levels of the koomin files above the bed of the grid file that letter U "
             "reads (0 lowers them to the bed). Given in a run without letter U it changes nothing, and boogie "
             "says so at reading",
    "F 251": "Shields curve of the critical shear of each size where F 11 gives no critical Shields number above "
             "0: 1 to 3 curves of their own, any other value that of 0. In a sediment computation a value that "
             "picks the curve of 0, or a curve beside a critical Shields number of F 11, changes nothing, and "
             "boogie says so at reading",
    "F 252": "relaxation of the sediment outflow of the outflow groups of update mode 1 (weighted by the "
             "velocities): the share of each face's outflow taken by its velocity, the rest by its area",
    "F 259": "the equations of the soil stress of letter N (F 248 1). Given in a run without it it changes "
             "nothing, and boogie says so at reading",
    "F 263": "update mode of a discharge group's transported quantities at its faces (0 a fixed value, 1 a zero "
             "gradient): F 263 <group> <mode> replaces the mode the grid file (letter U) or the restart file "
             "(letter B) gives the group. The groups of a generated grid keep mode 0: there it changes nothing, "
             "and boogie says so at reading",
    "F 266": "slope check of the bank columns in the bed change of F 255 0 of the sediment loop (letter S): 1 "
             "lets a slab of bed material slide where its weight down the slope passes the friction (second "
             "value, a tangent) and the cohesion (third, Pa); other values above 0 only compute the groundwater "
             "of F 262 there. A first value that checks nothing, or a run whose bed change has no check (F 255 "
             "other than 0, F 68 2), changes nothing, and boogie says so at reading; where no bank column of the "
             "run failed the check, boogie says at the end of the sediment loop that F 266 1 changed nothing, with "
             "the steepest drive it judged",
    "F 222": "bed of the outflow columns at the block edges in the bed changes of the sediment loop (letter S): 1 "
             "(the default) lowers a corner of an outflow column on an open edge that stands above the water level "
             "less the column's depth; 2 puts the corners of the inflow and outflow edges back to the levels read, "
             "3 those of every outflow column; 0 does none of it, and so does any other value, which boogie names at "
             "reading. Only the suspended load of F 37 1 marks the outflow columns (under another method 1 and 3 "
             "meet none, and 2 only the inflow columns). Where the lowering of 1 would have met no corner in the "
             "run, boogie says at the end of the sediment loop that F 222 0 (or a value naming no rule) changed "
             "nothing; where every corner that 2 or 3 put back stood at its level read, or they met no column, "
             "that they changed nothing",
    "F 242": "passes that place the bed change of a column on its corners where a corner cannot take its share "
             "(erosion down to the fixed bed, deposit up to the water): each pass spreads what is left over the "
             "corners again; what the last pass leaves is booked in the bed change's defect. Where every column of "
             "the run was placed within the passes given as with the default 100, boogie says at the end of the "
             "sediment loop that the line changed nothing",
    "F 270": "sand slides in the bed changes of the sediment loop (letter S), as F 56 with a wider angle: the first "
             "value above 0 lets the bed slide (1 to 199 sweeps of the slides of the columns, 200 to 207 the slide "
             "methods), the third is the tangent of the angle of repose, and the second the one up the flow, "
             "which only the slide method 201 blends with the third by the flow direction. The methods 202 to 205 "
             "move sediment between the layer stacks of F 37 3: without them, after the whole file, they are "
             "refused, as under F 56. Given in a run without "
             "letter S, or with a first value of 0, F 270 changes nothing, and a second value beside another "
             "method says so too: boogie names them at reading",
    "F 276": "1 (the default) sets the levels of the discharge groups of the grid file that letter U reads below "
             "the top level; other values leave them as the file gives them. Given in a run without letter U it "
             "changes nothing, and boogie says so at reading",
    "F 279": "neighbour rules of the bed shear of the bed concentrations of van Rijn's formula family: 1, 2 and "
             "4 raise a bed cell's shear to that of the cell above, of the cells beside (in a sloping bed cell) or "
             "of the surface slope along the flow; 5 and 6 lower it beside a side wall or a bank",
    "F 280": "interpolation of the fluxes at the faces of nested blocks (3 from the west only). Given without "
             "nested blocks (a grid file of letter U or B, or the refined block of F 130) it changes nothing, and "
             "boogie says so at reading",
    "S any": "a sediment size: S <size> <diameter (m)> <fall velocity (m/s)>",
    "N any": "fraction of a size in the bed sediment: N 0 <size> <fraction> for the whole bed",
    "M any": "inflow concentration of a size by volume (0..1), or of a water-quality component (0..1e6; the "
             "temperature of F 67 -1e6..1e6): M <discharge group> <size or component> <concentration>. The "
             "inflow of a size is taken by a sediment computation (run letter S or I) only: in a run without one, "
             "an entry that is no component says so in boogie",
    "T any": "title of the run: the rest of the line, at most 67 characters, written into the result files",
    "G 31": "multiplier of the inflow concentration per size that the polynomials of the inspace file give; in a "
            "sediment computation without an inspace file boogie says at reading that it changes nothing",
    "F 493": "triangle algorithm of the shoreline step of the grid generator (0 the default triangles, 1 to 6 "
             "others, 5 with F 488 only), which runs with F 102 above 0 beside an F 64 of that step; every corner "
             "is treated alike (2 weighs its own grid line 0.35, each adjacent one 0.25 and the diagonal one 0.15; "
             "a corner that 0 snaps onto one of two equally near adjacent corners takes the one across the "
             "channel), so that mirror shores get mirror corners, save that a column with dry land on both sides "
             "across the channel is treated at its southern corner; without the "
             "step boogie says at reading that F 493 changes nothing",
    "F 494": "1 scales the wall laws by the sediment concentration of the bed cells; other values select nothing, "
             "and boogie says so at reading. The fast driver (F 170) applies its own rough law, which no "
             "concentration scales, and the depth-averaged driver (F 68 3) runs its wall laws on its own block of one "
             "cell per water column, whose cells carry no sediment (it moves in the three-dimensional cells): where "
             "every flow is one of theirs (without a slide step, which runs the main driver) 1 changes nothing, and "
             "the reading says so",
    "F 496": "lateral form of the pressure force of F 114 8 (0 or 1; 2 and above are refused beside it); without "
             "F 114 8, or under the fast driver (F 170), which takes a pressure force of its own, boogie says at "
             "reading that it changes nothing",
    "F 497": "above 0 puts the sediment inflow near the bed in the equations of each grain size of the sediment "
             "loop, which several sizes or F 37 3 ask for (not beside F 455); without them boogie says at reading "
             "that it changes nothing. The sediment of an inflow group enters only through the columns whose bottom "
             "cell has its centre less than a cell height above that of the section's lowest bottom cell, each "
             "cell of such a column taking "
             "the share of its column's bottom face, scaled so that the group brings its discharge times its "
             "concentration. Where every column of every inflow section stands that low with cells of its bottom "
             "face's size (a level bed), each cell takes what the uniform inflow gives it, and boogie says at the "
             "end of the sediment loop that the line changed nothing",
    "F 500": "coefficient of the bed concentration of Engelund and Hansen (F 84 6, 8, 9, 11 and 12)",
    "F 501": "limit of the remainder of a column's bed change that its corners could not take, above which the "
             "sediment loop writes the column to boogie (with the debug letter D of F 1 also a suspended-load "
             "level change above it)",
    "F 502": "1 places the bed change of each column on its corners at once, where other values move it by the "
             "passes of F 242; other values than 1 select nothing, and boogie says so at reading",
    "F 503": "above 0 collapses the cells beside dry columns to triangles in the second grid generator (F 488); "
             "without that generator boogie says at reading that it changes nothing",
    "F 506": "order of the pond and stability steps of the columns in the second grid generator (F 488) (above 0 "
             "the stability step first); without that generator boogie says at reading that it changes nothing",
    "F 509": "thickness (m) of the bed layer of the second grid generator under F 488 1; without it boogie says at "
             "reading that F 509 changes nothing",
    "F 510": "exponent of the level table that the second grid generator computes under F 488 1 where no G 3 "
             "gives one; without them boogie says at reading that F 510 changes nothing",
    "F 511": "exponent of the levels of the bed layer in the second grid generator (F 488); without that "
             "generator boogie says at reading that it changes nothing",
    "F 516": "gives the cell counts of the blocks of an export of the grid that no run letter writes",
    "F 518": "1 scales the velocities carried to a water column that a grid change deepens by the ratio of the old "
             "depth to the new; other values select nothing, and boogie says so at reading, and a run whose grid "
             "changes deepened no column says at its end that F 518 1 changed nothing",
    "F 391": "above 0: in every grid build a wet column whose two side neighbours at one corner are empty, with "
             "that corner of more than 2 levels and its other corners of fewer than 3, has that corner cut to 2 "
             "levels and one cell; 2 also lifts such a lone deep corner of a shoreline column of the grid generator "
             "(F 102 above 0) to the least cell height below the point above it. A flow none of whose grids had such "
             "a corner says at its end that F 391 changed nothing",
    "F 411": "cohesion (Pa) added at the bank cells, the bed cells beside a dry water column of their block: to "
             "their critical shear and to the denominator of the Engelund-Hansen formulas. A sediment loop whose bed "
             "concentrations met no bank cell says at its end that F 411 changed nothing",
    "F 535": "above 0: the bed interpolation of letter V keeps the bed levels less this many metres as the "
             "non-erodible level, which the file koomin.bed then holds in place of the bed levels (the dune file of "
             "F 370 also takes the value as a threshold). Without letter V, or with a value below 1, it keeps no "
             "level, and boogie says at reading that F 535 changes nothing",
    "F 550": "1: after each pressure correction, a cell beside no discharge group from which water leaves through "
             "every face has the flux of its first face towards a neighbour (south, west, north, east, bottom, top) "
             "turned back at a hundredth of its size. Other values turn none, and boogie says so at reading; a run "
             "in which no cell had such a flow says at its end that F 550 changed nothing",
    "F 554": "passes (1 to 99) of the relaxation of the pressures of neighbouring cells whose difference exceeds "
             "twice the hydrostatic one over their distance, after a grid change has carried the fields over; a run "
             "that made its grid once says at its end that F 554 changed nothing. Other values relax nothing, and "
             "boogie says so at reading",
    "F 520": "sweeps of the coarse levels of the column multigrid of F 168 (above 0); without it boogie says at "
             "reading that F 520 changes nothing",
    "F 522": "a first value above 0 writes the cross-section of the second value (the files barcelona) every "
             "first value's steps of the sediment loop; with 0 the cross-section is taken by nothing, and boogie "
             "says so at reading",
    "F 523": "not 0 measures the geometry of the grid (volumes, areas, distances, face flags) again at every call, "
             "where the engine measures it once per grid: every grid build, and the lowering of the grid by F 395, "
             "measure it anew anyway, and only the shallow-water solver of run letter L (with F 311), which moves "
             "the top corners of its block every time step, then gets other figures. Elsewhere, and for 0, boogie "
             "says at reading that it changes nothing",
    "F 524": "shape of the inflow profile: 1 and 2 (2 a parabola across the section whose factor the second value "
             "gives); other values shape nothing, and boogie says so at reading. 2 shapes the momentum of the inflow "
             "(u), not its water: the parabola runs between the centres of the section's outermost cells and is "
             "scaled so that its mean over the section's faces is the second value over 6 of the mean velocity (the "
             "bare parabola had three-quarters of that mean on five rows of cells, half on three); where the section "
             "has two rows, each face takes that mean. The water of the edge rows enters without momentum, and the "
             "velocities of the first cells swing about the section's mean: on the straight channel they carry "
             "5.6 % more than the inflow at 10 m under F 68 3, 2 % under the main driver, within 0.6 % from 25 m on. "
             "The fast driver (F 170) gives every inflow its momentum in an inflow pass of its own: there 2 changes "
             "nothing, and the reading says so (1 acts)",
    "F 525": "bound of the buoyancy in the production of k of F 71 4 to 6, and exponent of the damping of F 71 5; "
             "where the water has one density (no F 37 above 0 and no component) or another F 71, boogie says at "
             "reading that it changes nothing",
    "F 526": "1 takes the velocity gradient of the near-bed density current in the damping of the turbulent "
             "exchange by the density stratification of F 71 1 and 2; where the water has one density or another "
             "F 71, boogie says at reading that it changes nothing",
    "F 527": "factor of epsilon as the turbulence models of F 24 18, 19 and 20 compute it from k; beside another "
             "F 24 boogie says at reading that it changes nothing",
    "F 528": "corrections of the level counts of the bed layer in the second grid generator (F 488); without that "
             "generator boogie says at reading that it changes nothing",
    "F 531": "roughness (over the depth of the bed layer) above which the bed layer of a column gets two levels"
             " in the second grid generator (F 488); without that generator boogie says at reading that it changes "
             "nothing",
    "F 533": "above 0 (the default 1) moves the corners of the shoreline columns along their edges in the "
             "shoreline step of the grid generator, which runs with F 102 above 0 beside an F 64 of that step; "
             "without the step boogie says at reading that another value changes nothing",
    "F 534": "weight of the buoyancy in the production of k of F 71 5 and of epsilon of F 71 6; where the water "
             "has one density (no F 37 above 0 and no component) or another F 71, boogie says at reading that it "
             "changes nothing",
    "F 536": "reduction of the bed concentration of Engelund and Hansen below the critical shear: 1 none, 2 by the "
             "power of the second value",
    "F 537": "1 averages the outflow concentrations of each grain size over three fixed periods of the sediment "
             "loop (file outconc)",
    "F 541": "discharge of group 1 above which the column multigrid of F 168 (above 0) accelerates the pressure "
             "correction; without F 168 boogie says at reading that it changes nothing",
    "F 542": "1 clears the pressure of the columns that the pond removal of F 394 (above 0) empties; without that "
             "removal, or with another value, boogie says at reading that it changes nothing",
    "F 543": "pressure gradient (Pa/m) above which the bed cells lose their vegetation of F 115; a value of "
             "0.0001 or below clears none, and without the vegetation boogie says at reading that it changes "
             "nothing",
    "F 547": "number of repeats of the records of the timei file after themselves; without a timei file, or at 0 "
             "and below, boogie says at reading that it changes nothing",
    "F 549": "1 makes the pressures hydrostatic below the water surface after each flush of a diverging flow "
             "(F 219 above 0); without flushes, or with another value, boogie says at reading that it changes "
             "nothing",
    "F 551": "height (m) of the porosity steps of the vegetation that letter P converts from the STL surface; "
             "without letter P boogie says at reading that it changes nothing",
}

# Data sets that report a value out of range and keep it, in place of the
# refusal line.
REPORTS = {}

# The rules a data set is held to beyond the bounds of its own values: those
# that involve other data sets (the cross rules) and those between its own
# values. A refusal names the rule after its message.
RULES = {
    "F 110": "read only after F 60 1 (the F 60 1 bed concentration it limits); before F 60, or after another F 60, "
             "it is refused",
    "F 130": "i1 <= i2 and j1 <= j2, within G 1 as it stands at the line, and again within the G 1 of the whole "
             "file; refused with run letter S, F 488, the depth-averaged drivers (F 68, F 311 1), F 170 on more than "
             "one thread, F 152 3 and more, F 234 3 and 4, and F 20 above 1 with a moving surface",
    "F 134": "more than 2 bed layers only after F 37 3",
    "F 26": "below 0.01, the loosest bed the engine was measured with, it is taken with a warning that gives the "
            "figures",
    "F 200": "with the first value 2 it reads two more values, the scales of the velocities and of the pressure, "
             "neither below 1e-10; a scale below what the example channels ran with under F 301 1e10 (k and "
             "epsilon 1e-8 under 1, 1e-7 under 2, the velocities and the pressure 1e-5; a lower F 301 raises these "
             "in proportion) is taken with a warning",
    "F 237": "the group lies in 1..9 and the discharge is above 1e-20",
    "F 263": "the group lies in 1..9 and the update mode is 0 or more",
    "F 287": "with the first value 6 it reads two limits with 0 <= first <= second",
    "F 301": "above 0.001 (the converged residual) with a steady flow of run letter W; above F 54 in a transient "
             "flow of W or S with more than one inner iteration (F 33) and F 54 above 0; below 1.06e6, the largest "
             "residual the example flows pass through, it is taken with a warning",
    "F 305": "refused after F 15 or F 120 set the walls; works only with F 15 0, 5 or 8",
    "F 350": "the smallest time step does not exceed the largest",
    "F 358": "I1 (value 1) does not exceed I2 (value 2)",
    "F 370": "I1 <= I2, J below the second value of G 1 less one, the neighbour count at least 1; I2 within the "
             "first value of G 1 of the whole file",
    "F 381": "the lower level does not exceed the upper",
    "F 416": "with the first value 3 it reads a time interval of 0 or more",
    "F 428": "only after F 36 7",
    "F 449": "J1 within -10..0, or within 1..J2",
    "F 532": "the interval is 0 or at least 2, and the time step before it does not exceed the one after it",
    "G 2": "2 <= i1 <= i2 <= the first value of G 1 and 2 <= j1 <= j2 <= the second, as G 1 stands at the line "
           "(so its defaults 0 0 0 0 are refused)",
    "G 4": "the point's indexes are 0 or more and at most the sizes of G 1 plus 4",
    "G 5": "both points as for G 4, the first not beyond the second",
    "G 9": "within 1 .. the first value of G 1 as it stands at the line (so its default 0 is refused)",
    "G 10": "the cells start at 2 or more and end at most at the sizes of G 1 plus one",
    "G 11": "the cells start at 2 or more and end at most at the sizes of G 1 plus one",
    "G 13": "the type lies in 0..4; the cells start at 2 or more and end at most at the sizes of G 1 plus one",
    "G 14": "the type lies in 1..6; the point lies in 2 .. the sizes of G 1 plus one",
    "G 25": "the number of blocks lies in 1..99 (so its default 0 is refused when the data set is given), each "
            "block value in 0..20",
    "G 26": "the number of blocks lies in 1..90 (so its default 0 is refused when the data set is given), each "
            "block value in 0..10",
    "G 28": "0 <= i1 <= i2 below the first value of G 1 less one, the same for j; i1 = i2 or j1 = j2 (one line of "
             "columns); the coefficient above 0, the exponent in 1..3",
    "G 29": "4 values; 2 <= i1 <= i2 <= the first value of G 1 and 2 <= j1 <= j2 <= the second, as G 1 stands at "
            "the line (so its defaults 0 0 0 0 are refused)",
    "G 40": "the number of profile points lies in 1..49 (so its default 0 is refused when the data set is given)",
    "G 41": "the component is 0 or more, the number of profile points lies in 1..49; at most 10 G 41 data sets",
    "W 2": "the cross-sections rise, each within 1 .. the first value of G 1, at the line and in the whole file",
    "W 4": "the direction is 1, 2 or 3, the side -1, 0 or 1, the grid line within 1 .. the G 1 size in that "
           "direction, each range starts at 1 or above, ends at or after its start and within the G 1 sizes across "
           "the direction; at the line and in the whole file",
    "W 6": "the fixed points lie within the grid of G 1 of the whole file",
    "W 7": "the points lie within the grid of G 1 of the whole file",
    "P 3": "the plane lies within the grid of G 1 (and the sizes), at the line and in the whole file",
    "P 16": "the window ends within the sizes of G 1 plus one, at the line and in the whole file",
    "P 18": "each cross-section lies below the first value of G 1 less 2, at the line and in the whole file",
}

# What a second occurrence of a data set does, where it does not replace the
# values of the first.
REPEATS = {
    "adds": "each occurrence adds a record (no warning)",
    "first": "one per first value (the entry it sets); the same first value given again replaces the earlier line, "
             "with a warning",
    "firsttwo": "one per pair of first two values; the same pair given again replaces the earlier line, with a "
                "warning",
}

DATASET_REF = re.compile(r"\b([A-Z]) (\d+)\b")


def option_comments():
    """Data set -> list of (option names, comment text) from the option
    headers: the comment after a declaration names its data sets, before a
    colon what the options hold; a comment line of its own that starts with
    data sets and a colon describes them."""
    out = {}
    declaration = re.compile(r"\s*inline\s+(?:const\s+)?[\w:<>]+\s+(.*?);\s*//\s*(.*)$")
    for path in sorted(glob.glob(os.path.join(ROOT, "src", "state", "options*.h"))):
        with open(path) as f:
            for line in f:
                m = declaration.match(line)
                if m:
                    declarators = re.sub(r"\{[^}]*\}", "", m.group(1))
                    names = [re.match(r"\s*(\w+)", d).group(1) for d in declarators.split(",")
                             if re.match(r"\s*\w+", d)]
                    comment = m.group(2).strip()
                else:
                    m = re.match(r"\s*//\s*((?:[A-Z] \d+(?:,\s*|\s+and\s+)?)+):\s*(.+)$", line)
                    if not m:
                        continue
                    names, comment = [], m.group(1) + ": " + m.group(2).strip()
                head = comment.split(":", 1)
                text = head[1].strip() if len(head) == 2 else ""
                for letter, number in DATASET_REF.findall(head[0]):
                    out.setdefault("%s %s" % (letter, number), []).append((names, text))
    return out


def read_rows(tool):
    try:
        text = subprocess.run([tool], check=True, stdout=subprocess.PIPE, universal_newlines=True).stdout
    except (OSError, subprocess.CalledProcessError) as e:
        sys.stderr.write("control_doc.py: cannot run %s (%s); build it with cmake --build build\n" % (tool, e))
        sys.exit(2)
    rows = []
    for line in text.splitlines():
        cols = line.split("\t")
        if len(cols) != 12:
            continue
        rows.append({
            "letter": cols[0], "number": cols[1], "values": cols[2].split() if cols[2] else [],
            "bounds": cols[3].split() if cols[3] else [], "required": int(cols[4]), "status": int(cols[5]),
            "message": cols[6], "countMessage": cols[7], "reader": cols[8] == "1", "repeat": cols[9],
            "unused": cols[10] == "1", "when": cols[11].split("|") if cols[11] else [],
        })
    return rows


def key_of(row):
    return "%s %s" % (row["letter"], row["number"])


def title_of(row):
    if row["number"] == "any":
        return "%s (any number)" % row["letter"]
    return key_of(row)


def group_of(row, options):
    key = key_of(row)
    if key in FIXED:
        return FIXED[key]
    if row["letter"] == "P":
        return "output"
    if row["letter"] == "K":
        return "flow"
    if row["letter"] == "W":
        return "surface"
    names = " ".join(" ".join(n) for n, _ in options.get(key, []))
    names = re.sub(r"([a-z])([A-Z])", r"\1 \2", names).replace("_", " ")
    words = (names + " " + " ".join(t for _, t in options.get(key, []))).lower()
    if row["letter"] == "G" and not words:
        return "grid"
    for group, pattern in KEYWORDS:
        if re.search(pattern, words):
            return group
    return "grid" if row["letter"] == "G" else "other"


def shown_message(text):
    text = text.replace("\\n", " ").replace("\\t", " ").strip()
    return re.sub(r"\s+", " ", text)


def exit_status(status):
    return 2 if status in (0, 1) else status


def bound_text(bound):
    index, lo, hi, flags = bound.split(":")
    absolute = "a" in flags
    v = "|value %s|" % index if absolute else "value %s" % index
    parts = []
    if lo != "*":
        parts.append("above %s" % lo if "o" in flags else "at least %s" % lo)
    if hi != "*":
        parts.append("below %s" % hi if "O" in flags else "at most %s" % hi)
    return "%s %s" % (v, " and ".join(parts) if parts else "any")


def sediment_only():
    """The data sets that the tables of options no computation takes (src/io/unused_options_<subject>.cpp) hold to
    a sediment computation: their rows name `sedimentComputed` (F 11 `grainDensityTaken`)."""
    text = ""
    for name in sorted(glob.glob(os.path.join(ROOT, "src", "io", "unused_options_*.cpp"))):
        with open(name) as f:
            text += f.read()
    return {"%s %s" % m
            for m in re.findall(r"\{\d+, '([A-Z])', (\d+),\s*(?:sedimentComputed|grainDensityTaken)\b", text)}


SEDIMENT_ONLY = sediment_only()


def entry(row, options):
    lines = ["### " + title_of(row), ""]
    sets = options.get(key_of(row), [])
    described = [t for _, t in sets if t]
    names = ", ".join("`%s`" % n for n in dict.fromkeys(n for ns, _ in sets for n in ns))
    if row["unused"]:
        lines.append("- Does: nothing. No computation uses this data set: it is read and checked, its values reach "
                     "no result, and boogie gets a warning when it is given.")
        if key_of(row) in DESCRIPTIONS:
            lines.append("- Why: it %s." % DESCRIPTIONS[key_of(row)])
    elif key_of(row) in DESCRIPTIONS:
        lines.append("- Does: %s." % DESCRIPTIONS[key_of(row)])
    elif described:
        what = "; ".join(dict.fromkeys(described))
        lines.append("- Does: %s." % what.rstrip("."))
    elif names:
        lines.append("- Does: sets %s." % names)
    else:
        lines.append("- Does: read by its own rule (records, strings or lists; see the message of a refusal).")
    if names and (described or key_of(row) in DESCRIPTIONS or row["unused"]):
        lines.append("- Sets: %s." % names)
    if row["values"]:
        shown = []
        for k, v in enumerate(row["values"], 1):
            kind, default = v.split("=", 1)
            when = row["when"][k - 1] if k <= len(row["when"]) else ""
            shown.append("%d: %s, default %s%s" % (k, kind, default, ", read " + when if when else ""))
        lines.append("- Values: " + "; ".join(shown) + ".")
    elif row["reader"]:
        lines.append("- Values: read by the data set's own rule.")
    else:
        lines.append("- Values: none.")
    if row["bounds"]:
        lines.append("- Accepted: " + "; ".join(bound_text(b) for b in row["bounds"]) + ".")
    if key_of(row) in RULES:
        lines.append("- Rule: %s." % RULES[key_of(row)])
    if key_of(row) in SEDIMENT_ONLY:
        lines.append("- Needs: a sediment computation (the time loop of run letter S, or the bed concentrations of "
                     "letter I%s); given in a run without one it changes nothing, and boogie says so at reading."
                     % (", or for the density the turbidity current of F 18" if key_of(row) == "F 11" else ""))
    if row["required"] >= 0:
        lines.append("- Count: exactly %d value%s." % (row["required"], "" if row["required"] == 1 else "s"))
    readsNothing = not row["values"] and not row["reader"]
    message = shown_message(row["message"]) if row["message"] else (
        "Error for %s in control" % key_of(row) if row["number"] != "any" and not readsNothing else "")
    if key_of(row) in REPORTS:
        lines.append("- Out of range: %s." % REPORTS[key_of(row)])
    elif message:
        lines.append("- Refused with: \"%s\", exit status %d." % (message, exit_status(row["status"])))
    if row["countMessage"]:
        lines.append("- Wrong count: \"%s\"." % shown_message(row["countMessage"]).replace("%d", "N"))
    if row["repeat"] in REPEATS:
        lines.append("- Given twice: %s." % REPEATS[row["repeat"]])
    lines.append("")
    return lines


def render(rows):
    options = option_comments()
    out = [
        "# The control file",
        "",
        "Generated by `scripts/control_doc.py` from the data-set rows of the engine's",
        "control-file reader (src/io/datasets_*.cpp, printed by `build/tovak_datasets`)",
        "and the comments of the options they set (src/state/options_*.h); do not edit",
        "by hand: run `scripts/control_doc.py` after changing a row.",
        "",
        "Each line of `control` is one data set: a letter, a number (for F, G, K, W,",
        "P) and its values, separated by blanks. A data set that is not given keeps",
        "the default below. A value outside its accepted range, or a data set that",
        "breaks its rule, ends the run before anything is computed, with the message",
        "below in `boogie`, then a line that names the rule it broke (\"F 110: its",
        "values are the reference level of the bed concentration of F 60 1, and F 60",
        "is 0 here\", \"G 9: value no. 1 is 0; it must lie within 1 .. 300\"), then",
        "the number and the text of the line that holds the data set; the exit",
        "status of a refusal is never 0 or 1 (the statuses of a normal end and of",
        "letter X). An integer beyond -2147483648 .. 2147483647 is refused, naming",
        "it. Values are numbered from 1 in reading order.",
        "",
        "How many values a data set needs: one whose entry says \"Count: exactly N",
        "values\" is refused when it gives fewer (its \"Wrong count\" message, or its",
        "refusal). Any other data set may be cut short: the values it gives are read",
        "in order, and the values after them keep their defaults (or the values of an",
        "earlier line of the same data set), without a word when the next data set or",
        "the end of the file follows: `G 1 23 8 11` keeps the default of one grain",
        "size. A word where a value belongs (`F 16 abc`) leaves that value and the",
        "ones after it as they were, with a warning naming the word; a data set that",
        "gives no value at all gets a warning too. A number with text glued to it",
        "keeps the number before the text, with a warning (`F 16 0.05m` gives",
        "0.05); a decimal comma (`F 16 0,05`), values joined by commas or",
        "semicolons (a data-set number joined to its first value too: `F 35;0.5`),",
        "and an exponent written with \"D\" (`5.0D-02`) would be read as",
        "the number before the mark, and are refused, naming the line. A file of",
        "which no line gives a data set, though a line opens with a data-set letter",
        "(in lower case, in quotes, or not followed by its number), is refused at",
        "that line; so are a spreadsheet's table (cells joined by semicolons or",
        "commas, or quoted text cells joined by tabs) and a file saved as UTF-16.",
        "Data sets checked against others",
        "(\"Rule\" below) are checked where the reader meets them, with the other",
        "data sets as they stand there: G 1 before the data sets whose windows it",
        "bounds, F 60 before F 110, F 37 before F 134, F 36 before F 428; windows",
        "are checked again against the G 1 of the whole file once it is read.",
        "",
        "Data sets that work only in some combinations, with each other or with the",
        "run letters of F 2, are checked once the whole file is read, before",
        "anything is made (\"Rule\" and \"Does\" below). Such a refusal names the",
        "rule, then the number and the text of the line of every data set it names,",
        "one line each (the later line of a data set given twice, the k-th line of",
        "the k-th record of a list), and a data set it names that the file does not",
        "give as one whose default holds.",
        "",
        "Numbers on the line after the last value a data set reads",
        "are not read, and `boogie` gets a warning naming them (words of free text",
        "there are no values). Only capital letters start data sets: a line that",
        "starts with a lower-case data-set letter and a number (\"f 16 0.05\") is free",
        "text, and gets a warning.",
        "",
        "A data set given twice keeps the later line, and `boogie` gets a warning",
        "naming both lines; data sets that add a record to a list, and those whose",
        "first values pick the entry they set (F 237 per group), say so below. A",
        "letter with a number that no data set has (F 99999, F -1, G 99, Z 1), and",
        "a data-set letter without a number (a lone F, or an F in a word of free",
        "text), start nothing and get a warning.",
        "",
        "A data set read by its own rule (records, counted lists) needs all its",
        "values: one that ends early, or holds a word where a number belongs, ends",
        "the run with \"Error for G 40 in control: the data set needs N values and",
        "gives M\" (or names the word). K 4, K 5 and K 6 may end early: the entries",
        "not given keep their values, and `boogie` gets a warning with the count.",
        "",
        "The bed files of F 90 1 (`bedrough`), F 274 (`bedangle`) and F 385 2",
        "(`cohesion`) and the bed-fraction file of F 443 and letter O (`fracres`) are",
        "read by line: each record stands on a line of its own (a long record may",
        "run on over the next lines, as an editor wraps it, but it ends at a line",
        "end; one value per line is such a wrap). Two records on one line, or all",
        "records on one line, are refused, naming the line and the count a record",
        "holds: read as a stream, a line one value short or one too long would",
        "shift every record after it into the wrong columns and layers without a",
        "word, and a decimal comma would be read as the number before it. The",
        "terrain raster `vastrin` is read by line when its first line holds its two",
        "sizes alone, and as a stream of numbers (blanks and line ends alike) when",
        "that line holds more (`11 3 0.0 5.0 10.0`, or the whole raster on one",
        "line); its records may be wrapped in any way (the x of a row alone on its",
        "line, one value per line). Sizes given swapped (`3 11` for 11 rows of 3",
        "values) are refused in every layout: read with them, the y of the columns",
        "or the x of the rows leave their order, or a row starts inside a line,",
        "where with the sizes swapped they run in order, a row a line (on one",
        "line, or wrapped at a width, the order of the y and x decides alone).",
        "",
    ]
    grouped = {g: [] for g, _, _ in GROUPS}
    for row in rows:
        grouped[group_of(row, options)].append(row)
    out.append("Groups: " + ", ".join("[%s](#%s)" % (t, t.lower().replace(" ", "-")) for _, t, _ in GROUPS) + ".")
    out.append("")
    for g, title, about in GROUPS:
        out += ["## " + title, "", "Data sets of %s (%d)." % (about, len(grouped[g])), ""]
        for row in grouped[g]:
            out += entry(row, options)
    return "\n".join(out).rstrip() + "\n"


def main(argv):
    check = "--check" in argv
    rest = [a for a in argv if a != "--check"]
    tool = rest[0] if rest else os.path.join(ROOT, "build", "tovak_datasets")
    text = render(read_rows(tool))
    if check:
        with open(DOC) as f:
            current = f.read()
        if current != text:
            sys.stderr.write("control_doc.py: docs/control.md differs from the data-set rows: run scripts/control_doc.py\n")
            return 1
        return 0
    with open(DOC, "w") as f:
        f.write(text)
    print(DOC)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
