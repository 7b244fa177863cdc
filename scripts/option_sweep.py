#!/usr/bin/python3
"""Runs every data set of the control file with its documented values on the
examples it fits, alone and with each flow driver, and sorts each run (the
engine of scripts/option-sweep.sh; see there for the usage).

The data sets and their values, types, defaults and ranges come from the
engine's own rows (build/tovak_datasets, as for docs/control.md); their group
(scripts/control_doc.py) picks the examples they fit. Per value of a data set
the sweep takes its default, the bounds of its range and a mid value, every
integer of a range of at most 12 values, the modes its description names and
the constants the engine's code compares the option with; the other values
stay at their defaults (moved into their ranges). Data sets read by their own
rule take the lines of HAND below.

Each run is a copy of an example with its iterations or time steps bounded
(a flow keeps its own K 1 up to FLOW_ITERATIONS, enough to converge, write
its result and move its surface where the example moves it; a sediment loop
runs two steps), the data set's line (replacing one of the same data set; a
value may bring the lines it needs, joined by " & "), the driver's line, and
run letter H after the others (the grid file of the answer checks). A data
set fits the examples of its group (FITS, FITS_KEY); every value runs alone
on each, and under every driver on the first (the data sets beyond FIRST
with their first --driver-values values beyond the default only). Every
example also runs under every driver with nothing added: the baselines. A
run is sorted into:
  ok        status 0 or 1, its answer within the bounds of the checks of
            scripts/sweep_answer.py, no warning beyond those of its baseline
            (the same example and driver without the data set; compared
            without figures)
  warned    status 0 or 1, its answer within the bounds, a warning of its own
  wrong     finished, wrong answer: status 0 or 1 with a figure outside its
            bound (cross-sections against the inflow, the log law of a
            straight channel, the field of a data set of SAME_ANSWER against
            its baseline, the sediment step balance and bed change), or a
            flow or sediment loop that wrote no result
  silent    changes nothing, says nothing: status 0 or 1, its answer within
            the bounds, its field that of its baseline within 1e-8 of the
            largest speed while no warning line names the data set (not at
            its default, the example's own line, an output, thread or
            method option)
  nothing   computed nothing: status 0 or 1 without an iteration or a time
            step of its letters W, S, D or L
  refused   a status other than 0 and 1 at reading (boogie names a line of the
            control file, or the run ends before the grid is made)
  before    a status other than 0 and 1 after the grid was made and before the
            first iteration or step
  failed    a status other than 0 and 1 after the work began (an iteration, a
            step, or a grid made anew after the surface moved), or results left
            under side names (.run)
  crash     a signal, a hang (no end within --timeout), a sanitizer report
            (status 77/78 or a report on stderr)
A run that fails as its baseline does is counted apart in the summary.

Every data set also runs in the context bases where it acts (BASES below:
a transient flow, components, a multi-layer bed, a transient surface, a
moving surface, a sub-bed block, slides, vegetation, wind, Coriolis,
dredging): with its values under the default driver, and under every driver
where it is a momentum source or a bed update (EVERY_DRIVER) or a time
scheme, component or stop option of a transient run (BASE_EVERY_DRIVER:
F 61, F 62, F 208, F 221). The baselines of the transient, components, layers, dredging
and the momentum source bases run under every driver; a base may name a
reference base that runs as a baseline beside it (the two-layer trench of
the layers base). Which bases a data set needs
comes from one table (bases_of: CONTEXT by hand, then the words of its rule
lines in docs/control.md and the code that reads its options beside a
base's trigger); a data set without a base says why (--list-bases). Each
base adds its answer checks (sweep_answer.context_checks). Steady flows
under the hydrostatic and depth-averaged drivers (F 68 1, 3) are cut at
HYDROSTATIC_ITERATIONS, as the others are by their convergence.
"""
import concurrent.futures
import hashlib
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import control_doc  # noqa: E402  (read_rows, group_of, option_comments, DESCRIPTIONS)
import sweep_answer  # noqa: E402  (the answer checks of a finished run)

ROOT = control_doc.ROOT

DRIVERS = ["default", "F 68 1", "F 68 3", "F 68 4", "F 170 1", "F 328 1", "F 152 2"]

# The examples a data set of each group fits: the first of each list also
# runs under every driver.
FLOW = ["channel", "flume"]
SEDIMENT = ["dredged-trench", "settling-basin"]
FITS = {
    "grid": ["channel", "flume"],
    "flow": FLOW,
    "turbulence": ["channel"],
    "surface": ["flume", "widening-reach", "channel"],
    "sediment": SEDIMENT,
    "bed": SEDIMENT,
    "output": ["channel", "dredged-trench"],
    "threads": ["channel", "dredged-trench"],
    "other": ["channel"],
}
# Data sets that fit other examples than their group's: the drivers (every
# example), those of the time loop, the grid builders and the surface methods.
FITS_KEY = {
    "F 68": ["channel", "dredged-trench", "flume", "widening-reach", "settling-basin", "rough-channel"],
    "F 152": ["channel", "dredged-trench", "flume", "widening-reach"],
    "F 170": ["channel", "dredged-trench", "flume"],
    "F 328": ["channel", "dredged-trench", "flume"],
    "F 1": ["channel", "widening-reach", "dredged-trench"],
    "F 489": SEDIMENT,
    "F 33": SEDIMENT,
    "F 37": SEDIMENT,
    "F 335": SEDIMENT,
    "F 64": ["channel", "flume", "dredged-trench"],
    "F 130": ["channel", "flume"],
    "F 488": ["channel", "flume"],
    "F 36": ["flume", "widening-reach"],
    "G 50": ["channel", "dredged-trench"],
    "G 1": ["channel"],
    "G 28": ["flume"],
}

# Lines for the data sets read by their own rule (no typed values), and
# extra lines of data sets whose useful values the rows cannot give: every
# line is the whole data set after its letter and number.
HAND = {
    "F 2": ["YW", "YWM", "YWX", "YWH"],
    "F 7": ["A", "B", "C"],
    "F 131": ["1 0.05"],
    "F 237": ["1 1.0", "1 50.0"],
    # The slide methods of the layer stacks at an angle the bank passes.
    "F 56": ["202 0.05", "203 0.05", "204 0.05"],
    "F 263": ["1 0", "2 0"],
    "F 317": ["0 1", "1 1"],
    "F 318": ["0 1"],
    "F 329": ["1 1 1 1 1 1 1", "1 0 0 0 0 1 0 0 0 0 0 0 0 0 6", "1 0 0 0 0 0 0 0 0 0 0 0 0 0 15"],
    "F 337": ["1 1 0"],
    "F 507": ["1 1 1 1 1 1 1 1 1 1 1", "1.5 2 3 4 5"],
    # " & " joins the lines a value needs with it (a refined block needs room in G 1).
    "F 130": ["10 10 4 4 & G 1 45 25 12 1", "5 15 3 5 & G 1 45 25 12 1", "2 22 2 7 & G 1 45 25 12 1",
              "10 10 4 4 & G 1 45 25 12 1 & W 1 50 1 1.5"],
    # Short runs: the hydrostatic drivers run every iteration of K 1.
    "K 1": ["0 50000", "1 50000", "5 0", "5 1", "5 2", "5 50000"],
    # The grid's size belongs to the example's koosurf (the channel's).
    "G 1": ["23 8 11 0", "23 8 11 2", "23 8 2 1", "23 8 20 1", "23 14 11 1"],
    "F 488": ["1", "1 & G 1 23 14 11 1 & F 262 1 5.3e-6 & F 289 0 1 0 0",
              "1 & G 1 23 14 11 1 & F 262 1 5.3e-6 & F 289 0 1 0 0 & F 65 1200 80000 50000 10000 1000",
              "1 & G 1 23 8 11 1 & F 262 1 5.3e-6 & F 289 0 1 0 0"],
    "G 3": ["0 0.25 0.5 0.75 1"],
    "G 7": ["1 0 0 0 0 0 0 0 0 0 0 0"],
    "G 10": ["1 1"], "G 11": ["1 1"], "G 12": ["1 1"], "G 14": ["1 1 1 1"],
    "G 13": ["0 10 14 3 5 2 11", "0 2 21 2 3 2 11"],
    "G 18": ["0 0 0 0 0 0", "0.1 0.2 0.3 4000 0.05 0.006"],
    "G 22": ["11 12 2 6 0.5 1.0 0.6"],
    "G 24": ["1 z 1 0", "3 z 1 0 v 1 0 y 1 0"],
    "G 27": ["1 2"],
    # A weir across the flume's ten columns (F 36 9 of the second driver
    # moves the surface it holds), a 10 m broad crest of 1.7 per metre: its
    # hand answer is the weir check's. (C 3 holds 1.7 m upstream, and the
    # water falls 1.2 m over the 20 m to the outlet's held level, where the
    # cell velocities carry 8 % more than the face fluxes.)
    "G 28": ["2 18 2 28 0 1 0.999", "16 16 2 11 0.3 17 1.5 & F 323 1 & F 36 9"],
    "G 30": ["0 0.2 0.4 0.6 1"],
    "G 31": ["1 0.5"],
    "G 41": ["0 0"],
    "G 42": ["1 1"],
    "G 50": ["0 0 0 0 0 0 0 0 0 0", "1 1 1 1 1 1 1 1 1 1", "2 2 2 2 2 2 2 2 2 2", "0 0 0 3 0 0 0 0 0 0"],
    "G 51": ["1 0.5"],
    "K 3": ["0.5 0.5 0.5 0.1 0.5 0.5", "1 1 1 1 1 1"],
    "K 4": ["1 1 1 1 1 1", "5 5 5 10 5 5"],
    "K 5": ["0 0 0 0 0 0", "0 0 0 1 0 0", "1 1 1 1 1 1"],
    "K 6": ["0 0 0 0 0 101", "1 1 1 0 1 1"],
    "W 2": ["1 1"],
    "W 4": ["1 1"],
    "W 6": ["1 2"],
    "W 7": ["1 1 1 1 1"],
    "P 17": ["1 1"],
    "P 18": ["1 5", "2 5 15"],
    "P 1": [""],
    "P 7": ["V", "H"],
    "Q any": ["0 0", "1 0 0.5"],
    "I any": ["0 1 0.5 10 9 0.3 0.4", "1 5"],
    "H any": ["1 1"],
    "T any": ["sweep title"],
    "S any": ["1 0.0005 0.06", "2 0.0002 0.02"],
    "N any": ["0 1 1.0", "0 1 0.5"],
    "M any": ["1 1 0.0", "1 1 0.001"],
}

# The context bases: projects in which the options that act only in a
# context act (a time-scheme option needs a transient flow, a layer option a
# multi-layer bed, a component option components). Each is an example with
# lines that replace those of the same data set (or add one), files written
# beside it, and the answer checks of scripts/sweep_answer.py it adds
# (context_checks). "reference" names the example whose field under the same
# driver the base's checks compare with (the flow without the base's source).
VEGDATA = "".join("N %d %d -1.0 0.0 0.5 2.0 0.5 0.5 0.5 0.5\n" % (i, j) for i in range(10, 13) for j in range(2, 5))
# A result every third step: a field that flips every step shows between
# two written steps (an even interval would hide it). The first step from
# rest takes 200 inner iterations (F 489): with the 20 of F 33 it ends at a
# residual of 0.9, and the channel's velocities stay 9 % off those of solved
# steps at 20 s and 11 % at 40 s; every later step solves within its 20.
TRANSIENT = ["K 1 60", "F 33 10 20", "F 489 200", "P 10 3"]
# The dredging schedule of the dredging base: one area, the level -0.3 m at
# each of its grid points, dredged in the two steps of its window (the first
# takes its share of the window, the last the rest down to the level). Over
# a window of 1 000 s (16 steps) the dredge also takes the sand that settles
# in the pit meanwhile, 0.27 m3 a step once the pit stands at its level: the
# trench's 19.2 m3 above the level become 21.8 m3, which a check against the
# volume above the level cannot tell from digging too deep.
BAGGER = "T 0 130\nN 10 13 2 5\n" + "".join("K %d %d 0 0 -0.3\n" % (i, j) for i in range(10, 14) for j in range(2, 6))
# The flume of the transient surface base: grid points 2 m apart along it
# (i = 1..61), 1 m across (j = 1..3), bed at 0, water at 1 m.
TFS_FLUME = "".join("%d %d %d %d.0 0.0 1.0\n" % (i, j, 2 * (i - 1), j - 1) for i in range(1, 62) for j in range(1, 4))
TFS_CONTROL = ("T flat flume, transient surface at the discharge groups\nF 2 YW\nG 1 64 6 12 1\nF 314 1 1\n"
               "F 237 1 1.0\nF 237 2 1.0\nF 24 6\nF 16 0.01\nK 2 0 1\nF 206 1\nF 33 0.2 10\nK 1 150\nP 10 50\n"
               "F 179 0 0\nG 18 0.5 0 0 0 0 0\nF 36 16\n")

def bank_koosurf():
    """The dredged trench's grid points with both banks raised alike (the
    outer grid lines 0.4 m, the next ones 0.1 m): a bed that is its own
    mirror across the channel, steep enough across it for every bed rule."""
    raise_by = {1: 0.4, 2: 0.1, 5: 0.1, 6: 0.4}
    out = []
    with open(os.path.join(ROOT, "examples", "dredged-trench", "koosurf")) as f:
        for line in f:
            p = line.split()
            if len(p) >= 6:
                p[4] = "%.3f" % (float(p[4]) + raise_by.get(int(p[1]), 0.0))
                out.append(" ".join(p) + "\n")
    return "".join(out)


BASES = {
    # The channel in 60 steps of 10 s with 20 inner iterations, a result
    # every third step: it approaches the steady field of the example. Its
    # water passes the 100 m in about 220 s (transit), the start-up of the
    # transient check.
    # It starts from rest and is mirror symmetric: each written step is held
    # to its mirror and to the main driver's at the same time.
    "transient": dict(example="channel", lines=TRANSIENT, checks=("transient",), transit=220.0, symmetric=True,
                      from_rest=True),
    # A component that comes in at 10 (M 1 0 10.0) in the transient channel,
    # written to the tecplot file (G 24 letter q): the water passes the
    # 100 m in about 220 s, the run lasts 600 s. The component files of P 9
    # come every third step as the results do.
    "components": dict(example="channel", lines=TRANSIENT + ["F 50 1", "M 1 0 10.0", "G 24 3 z 1 0 i 1 0 q 1 0",
                                                             "P 9 3"],
                       checks=("transient", "components"), inflow_conc=10.0, transit=220.0, symmetric=True,
                       from_rest=True),
    # The trench with four bed layers of the layer algorithm F 37 3.
    # (The layer algorithm takes the bed change of F 255 5.)
    # With its one grain size the first step's bed change is that of the
    # two-layer bed (the base "twolayer", under the same driver).
    "layers": dict(example="dredged-trench", lines=["F 37 3", "F 134 4", "F 255 5"], checks=("layers", "one size"),
                   reference_base="twolayer", bed_symmetric=True),
    # The trench with the two-layer bed and the bed change of F 255 5: the
    # reference of the layers base (no data set runs in it).
    "twolayer": dict(example="dredged-trench", lines=["F 37 2", "F 255 5"], checks=(), bed_symmetric=True),
    # Dredging (bagger action A, F 386 1 10) of the columns between grid
    # points i 10..13, j 2..5 of the trench down to -0.3 m over the first
    # 130 s (two steps of 60 s), then 18 steps without: it takes the volume
    # above the level and stops there.
    "dredging": dict(example="dredged-trench", lines=["F 386 1 10", "K 1 20"], checks=("dredging",),
                     files={"bagger": BAGGER}),
    # The transient kinematic surface at the discharge groups (F 36 16), with
    # equal corner weights: a flat flume of 60 columns 2 m long and two 1 m
    # wide, 1 m of water passing 1 m3/s (0.5 m/s, the start field), 150 steps
    # of 0.2 s, a result every 50th (three written steps). It carries its
    # inflow through every section within 0.1 % at each written step, under
    # the main and the modular driver; the others refuse F 36 16 at reading.
    # What a data set changes there may fill or drain the reach for longer
    # (a bridge's backwater, a lower outlet): its sections are held to the
    # inflow less what the strips above them stored, at the last move, as
    # the engine measures it.
    # (The channel example, cells of 5 m by 2 m, zig-zags its levels across
    # the channel under these weights, and fails.)
    "tfs": dict(example=None, lines=[], checks=("transient",), files={"koosurf": TFS_FLUME}, control=TFS_CONTROL),
    # The flume's surface moves every 100 iterations to its uniform depth;
    # F 1 C writes each move's mean depth to boogie-t.
    "moving": dict(example="flume", lines=["F 1 C"], checks=("moving",), symmetric=True),
    # The trench with the sub-bed block of the mud layer (F 236 2), which
    # needs the rows 9..13 of the block grid; its sections count the water
    # block's faces (the mud flows through the same planes). The mud surface
    # moves by the flux part of its formula alone (F 254 1): with the
    # velocity part it does not keep its volume, and the run fails at its
    # first slide step.
    "subbed": dict(example="dredged-trench", lines=["G 1 53 14 10 1", "F 236 2 1 0 0.3", "F 254 1"], checks=(),
                   water_block=True),
    # The trench with sand slides at the angle of repose (F 56).
    "slides": dict(example="dredged-trench", lines=["F 56 200 0.3"], checks=(), bed_symmetric=True),
    # The trench with both banks raised alike (bank_koosurf), two steps:
    # the slides, the bed filters and the lateral moves act across the
    # channel, and the bed after letter S is held to its mirror (the bed
    # mirror check); without a rule it is within 2e-6 m.
    "bank": dict(example="dredged-trench", lines=[], checks=(), files={"koosurf": bank_koosurf()},
                 bed_symmetric=True),
    # The same bank on the layer stacks of the multi-layer bed (F 37 3):
    # the rules that move sediment between the stacks across the channel
    # (F 451 2, the slide methods 202..204, F 553, F 78 101).
    "stackbank": dict(example="dredged-trench", lines=["F 37 3", "F 134 5", "F 255 5"], checks=(),
                      files={"koosurf": bank_koosurf()}, bed_symmetric=True),
    # Vegetation (F 115 1, drag) over a third of the channel's width for
    # 14 m: the flow there is slower than without it.
    "vegetation": dict(example="channel", lines=["F 115 1"], files={"vegdata": VEGDATA}, checks=("vegetation",),
                       zone=(10, 12, 2, 4), reference="channel"),
    # Wind on the surface and the Coriolis force: each changes the field.
    # ("on" names the values that switch the source: a data set of the
    # base's own set to 0 leaves nothing to act.)
    # The steady channel with one component, 0 everywhere and at the inlet:
    # water of one density. A buoyancy (F 75) weighs the same on every cubic
    # metre of it, a hydrostatic pressure, and leaves the field as it is.
    "uniform": dict(example="channel", lines=["F 50 1"], checks=()),
    # The same water as the temperature of F 67 1, 0 deg C everywhere,
    # under the density forces of F 40 in each form that the channel's
    # grid, which follows the bed, computes (F 69 first value 2 and 3,
    # second value 3; under the hydrostatic and depth-averaged drivers their
    # own column form): a force of water of one density must vanish, the
    # field that of the channel without it (sweep_answer.STILL_BOUND).
    "density": dict(example="channel", lines=["F 50 1", "F 67 1", "F 40 1"], checks=("still",),
                    reference="channel", source="the density forces of F 40"),
    "density-colmean": dict(example="channel", lines=["F 50 1", "F 67 1", "F 40 1", "F 69 2 0 0 0 0 0 0"],
                            checks=("still",), reference="channel",
                            source="the column-mean density forces of F 69 2"),
    "density-colmean3": dict(example="channel", lines=["F 50 1", "F 67 1", "F 40 1", "F 69 3 0 0 0 0 0 0"],
                             checks=("still",), reference="channel",
                             source="the column-mean density forces of F 69 3"),
    "density-surface": dict(example="channel", lines=["F 50 1", "F 67 1", "F 40 1", "F 69 0 3 0 0 0 0 0"],
                            checks=("still",), reference="channel",
                            source="the surface-following density forces of F 69 0 3"),
    "wind": dict(example="channel", lines=["F 52 10 1 0"], checks=("acts",), source="wind (F 52)",
                 reference="channel", on=(("F 52", 0),)),
    "coriolis": dict(example="channel", lines=["F 51 0.0001"], checks=("acts",), source="Coriolis (F 51)",
                     reference="channel", on=(("F 51", 0), ("F 80", 0))),
}
BASE_PREFIX = "base:"
# The bases whose baselines run under every driver: the momentum sources
# and the bed updates must act under each (or be refused at reading), and
# the transient surface, which only the main and the modular drivers move.
DRIVER_BASES = ("vegetation", "wind", "coriolis", "layers", "twolayer", "slides", "subbed", "tfs", "transient",
                "components", "dredging", "density", "density-colmean", "density-colmean3", "density-surface")
# The data sets that run under every driver with every value, in their
# examples and bases: the momentum sources and the bed updates.
EVERY_DRIVER = {"F 115", "F 51", "F 52", "F 80", "F 255", "F 68", "F 264"}
# The data sets that run under every driver in their bases only: the time
# scheme and the components of a transient run.
# F 221 ends a transient flow at its first settled step, which every driver
# tests at the end of its steps.
BASE_EVERY_DRIVER = {"F 61", "F 62", "F 208", "F 221"}

# Which bases a data set needs: written once here. CONTEXT names them by
# hand where the data set's words do not; the rest come from its group, the
# rule lines of docs/control.md that name a base's trigger and the code that
# reads its options beside a base's trigger option (bases_of).
CONTEXT = {
    "F 61": ("transient", "components"), "F 208": ("transient", "components"), "F 62": ("components",),
    "F 221": ("transient", "components"),
    "F 75": ("components", "uniform"),
    "F 40": ("components", "density", "density-colmean", "density-colmean3", "density-surface"),
    "F 50": ("components",), "F 67": ("components",),
    "M any": ("components",), "F 113": ("transient",), "F 17": ("transient",), "F 33": ("transient",),
    "F 37": ("layers",), "F 134": ("layers",), "F 264": ("layers",), "F 255": ("layers", "slides"),
    "F 36": ("tfs", "moving"), "F 179": ("tfs",), "F 175": ("tfs",), "F 105": ("moving",),
    "F 91": ("moving",), "G 6": ("moving",), "F 236": ("subbed",), "F 289": ("subbed",), "F 262": ("subbed",),
    "F 332": ("subbed",), "F 115": ("vegetation",), "F 52": ("wind",), "F 51": ("coriolis",),
    "F 80": ("coriolis",), "F 56": ("slides", "bank", "stackbank"), "F 270": ("slides", "bank", "stackbank"),
    "F 144": ("slides", "bank"), "F 414": ("slides", "bank", "stackbank"), "F 451": ("slides", "bank", "stackbank"),
    "F 553": ("bank", "stackbank"), "F 78": ("bank", "stackbank"),
    "F 386": ("dredging",),
}
# The triggers of each base: words of a rule line of docs/control.md, and
# the option names (or calls) the code reads beside a data set's options.
BASE_WORDS = {
    "transient": r"\bF 33\b|\bF 17\b|time step|transient run|transient flow",
    "components": r"\bF 50\b|component",
    "layers": r"\bF 37 3\b|\bF 134\b|bed layers",
    "tfs": r"F 36 1\b|F 36 11|transient kinematic|\bF 179\b",
    "moving": r"moving surface|surface (is )?free to move|K 2 0 1",
    "subbed": r"\bF 236 2\b|sub-bed|mud layer",
    "slides": r"\bF 56\b|\bF 270\b|sand slide|angle of repose",
    "vegetation": r"\bF 115\b|vegdata|vegetation",
    "wind": r"\bF 52\b|\bwind\b",
    "coriolis": r"\bF 51\b|\bF 80\b|Coriolis",
    "dredging": r"\bF 386\b|bagger|dredging",
}
BASE_CODE = {
    "transient": r"\btransientRun\(\)|\bCrankNicols\b|\bTransInnerIter\b",
    "components": r"\bNoComponents\b|\bCcomp\b|\bFlagTComp\b",
    "layers": r"\bNoBedLayers\b|\bFlagTSC\b",
    "tfs": r"\bFlagTFS\b|\bFlagSurfUpwind\b",
    "moving": r"\bFlagRoof\b|\bIterWaterUpdate\b",
    "subbed": r"\bFlagThixo\b|\bFlagThixoGrid\b",
    "slides": r"\bIterAvalanche\b|\bAngleAvalanche\b",
    "vegetation": r"\bFlagDragDLL\b|\bBveg\b",
    "wind": r"\bWind\b",
    "coriolis": r"\bCoriolis\b|\bFlagCoriolis\b",
}
# How near (lines) a base's trigger must stand to a read of a data set's
# option in the same source file to count as read beside it.
BESIDE_LINES = 6
# A data set without a base, by its group: why it needs none.
NO_BASE_WHY = {
    "grid": "it acts on the grid, which every example makes",
    "output": "it writes or prints: the examples' runs show it",
    "threads": "it changes only how the answer is computed: the examples' runs compare it",
    "turbulence": "the turbulence model acts in every flow of the examples",
    "flow": "it acts in every steady flow of the examples",
    "surface": "it acts on the surface of the flume and the widening reach, which move it",
    "sediment": "it acts in the sediment loops of the trench and the settling basin",
    "bed": "it acts in the bed changes of the trench and the settling basin",
    "other": "no rule line and no code site names a context for it",
}


def rule_lines():
    """Data set -> the text of its "Does" and "Rule" lines in docs/control.md."""
    out, key = {}, None
    try:
        with open(os.path.join(ROOT, "docs", "control.md")) as f:
            for line in f:
                m = re.match(r"^### (\S+ \S+)$", line.strip())
                if m:
                    key = m.group(1)
                elif key and line.startswith(("- Rule:", "- Does:")):
                    out[key] = out.get(key, "") + " " + line[2:].strip()
    except OSError:
        pass
    return out


_SOURCES = None


def sources():
    """The engine's source files outside state/ and io/ (the readers and the
    declarations read every option): path -> lines."""
    global _SOURCES
    if _SOURCES is None:
        _SOURCES = {}
        for d, _, fs in os.walk(os.path.join(ROOT, "src")):
            if os.sep + "state" in d or os.sep + "io" in d:
                continue
            for n in fs:
                if n.endswith((".cpp", ".h")):
                    with open(os.path.join(d, n), errors="replace") as f:
                        _SOURCES[os.path.join(d, n)] = f.read().splitlines()
    return _SOURCES


def code_bases(names):
    """The bases whose trigger the code reads within BESIDE_LINES lines of
    a read of one of the option names."""
    found = set()
    if not names:
        return found
    pat = re.compile(r"\b(%s)\b" % "|".join(re.escape(n) for n in names))
    for lines in sources().values():
        for i, l in enumerate(lines):
            if not pat.search(l.split("//")[0]):
                continue
            near = "\n".join(x.split("//")[0] for x in lines[max(0, i - BESIDE_LINES):i + BESIDE_LINES + 1])
            for b, trig in BASE_CODE.items():
                if re.search(trig, near):
                    found.add(b)
    return found


def bases_of(key, group, names, rules):
    """(the bases a data set runs in, why it has none): from CONTEXT, the
    rule lines of docs/control.md and the code that reads its options."""
    if key in CONTEXT:
        return list(CONTEXT[key]), ""
    found = set()
    text = rules.get(key, "")
    for b, words in BASE_WORDS.items():
        if re.search(words, text, re.I):
            found.add(b)
    found |= code_bases([n for n in names if len(n) > 3])
    if found:
        return sorted(found), ""
    return [], NO_BASE_WHY.get(group, NO_BASE_WHY["other"])


def base_name(example):
    """The base of a run's example field ("base:transient"), or None."""
    return example[len(BASE_PREFIX):] if example.startswith(BASE_PREFIX) else None


def example_dir(example):
    """The example whose files a run (or a base) copies; None for a base
    that brings its own control file and files."""
    b = base_name(example)
    return BASES[b]["example"] if b else example


def example_control(example):
    """The control file a run (or a base) starts from: the base's own, or
    its example's."""
    b = base_name(example)
    if b and BASES[b].get("control"):
        return BASES[b]["control"]
    with open(os.path.join(ROOT, "examples", example_dir(example), "control")) as f:
        return f.read()


CLASSES = ["ok", "warned", "wrong", "silent", "nothing", "refused", "before", "failed", "crash"]
CLASS_TITLE = {
    "ok": "converged or finished soundly",
    "wrong": "finished, wrong answer",
    "silent": "changes nothing, says nothing",
    "nothing": "computed nothing",
    "warned": "warned",
    "refused": "refused at reading",
    "before": "failed before the work, not at reading",
    "failed": "failed after the work",
    "crash": "crash, hang or sanitizer report",
}
COLUMNS = ["id", "dataset", "value", "example", "driver", "class", "status", "stage", "seconds", "last_error",
           "new_warning", "checks"]

# The data sets that change only how the answer is computed: their field is
# compared with that of the same example and driver without them (F 130 on
# the uniform channels only). The driver F 152 2 is compared with the default
# (in a sediment loop with the steps of the default converged, below).
# F 62's two values compute the same: every flow driver keeps the previous
# step of each component in a transient run. F 105, the interval of the
# surface moves, changes the way to a steady flow's settled surface, not the
# surface (the flume's moving base: within 1e-8 at 1, 2, 11 and 10 000).
# F 165 numbers the cells of the adaptive grids from the last grid line along
# j to the first: the same cells in another order, which changes the order of
# the sweeps only (the flume with F 165 1 ended 8e-9 of its largest speed
# from the flume without it).
# F 523 measures the grid again at every call of the geometry, where the
# engine measures it once per grid: every grid build clears that mark and
# the grid lowering of F 395 measures its moved corners itself, so each call
# gives the same figures again (the channel, the flume and the dredged
# trench with F 523 1 wrote the results of their runs without it to the
# last digit on one thread). Only the shallow-water solver of letter L,
# which no example runs, moves corners without either.
SAME_ANSWER = {"K 3", "K 4", "K 5", "F 152", "F 206", "F 164", "F 65", "F 130", "F 62", "F 105", "F 165",
               "F 523", "G 18"}
# The start field of G 18 changes how the channel's steady flow is reached,
# not the flow: every start converges to the baseline (under F 68 3 to 5e-17
# of the top speed, under F 68 1 within 4e-5); a cross start that the
# depth-averaged block kept in its w, 4 % out of mirror, was a fault.
SAME_ANSWER_EXAMPLES = {"F 130": ("channel", "flume"), "F 105": ("flume", "base:moving"), "G 18": ("channel",)}
SAME_ANSWER_DRIVERS = {"F 152 2"}
# Data sets that give their base's answer in the bases named, and may change
# it elsewhere: the buoyancy of F 75 on water of one density.
SAME_ANSWER_IN_BASES = {"F 75": ("base:uniform",)}
# Values that give their base's answer on its grid, under the drivers named
# (the other drivers may change it): the bed changes of F 255 1 (the columns
# placed one by one) and 3 (each corner by the mean of its columns) share
# each column's change among its corners as F 255 0 does, by the plan areas
# the corners stand for, wherever the columns around a corner have equal
# areas and no corner reaches the non-erodible level; the trench's columns
# are equal, and its two steps with the slides of F 56 200 0.3 ended 8.6e-14
# of the largest speed from F 255 0 (round-off) under these drivers, and
# those of the trench alone as close under the default driver.
SLIDES_DRIVERS = ("default", "F 68 3", "F 170 1", "F 328 1", "F 152 2")
# The number of bed layers of F 134 on the layers base, whose one grain size
# fills every layer with a fraction of 1: the layers hold the same sediment
# however many there are, and its two steps ended 8.6e-15 of the largest
# speed from the base's 4 layers with 3, and 8.6e-12 with 2501 and 5000 (the
# sums over the longer stacks' thicknesses; round-off), under the default
# driver measured there.
# The density-gradient form of the face fluxes (F 69 sixth value 1) on the
# flat flume of the transient surface base: it takes the standard form's
# pressure term where both far cells exist, and where one is missing its
# second-order end difference gives a term only in proportion to how far the
# face lies off the middle between its cells' centres (none on a face
# mid-way); its density gradients are those of a density force, which the
# flume has none of. The flume's cells are even: the faces beside its ends
# lie off the middle by 1e-9 to 2e-8 of the distance between the centres
# (the sloping surface), and its field ended 1.9e-10 of the largest speed
# from the base's under the main and the modular driver.
# The inner iterations of the suspended load of F 4 (its second value): the
# last one solves each size on until its equation holds, and under F 37 2 the
# step goes on while bed and water exchange more than 1e-5 of their turnover,
# so one iteration gives the trench the answer of 50: its two steps ended
# 8.6e-9 of the largest speed from the example's. 500 gave the settling
# basin's two steps the field of 50 within 1e-8.
# The stabilisers of the channel's first iterations: the limit of w by the
# horizontal speed of F 203 2 held three faces in its iterations 2 and 3 (w
# by up to 0.0027 m/s), the vertical cap of F 360 2 1.1 four to eight cells
# in its iterations 3 to 9 (their vertical fluxes by up to 0.0028 m/s of
# face speed), and the widening of F 360 5 1.1 two to four cells in its
# iterations 3 to 8 (up to 0.12 m/s); none held a face or a cell after
# those, so each converged to the channel's own steady flow in its 172
# iterations: 2.2e-9, 2.2e-9 and 4.3e-9 of the largest speed from it.
# The column means of F 93 on the flume example: they meet supercritical
# columns in its second iteration alone (171 columns, a Froude number of 1.25
# at most, as its flow starts), and its settled flow runs at 1.26 m/s at most
# over 0.48 m of water (0.58): its field ended 8.0e-9 of the largest speed
# from the example's, its result file within 1e-6 of each value.
# The continuity correction of F 413 3 on the flume example scales u of the
# first cross-sections by the ratio of the inflow to what each passes after
# every pressure correction: 1 + 9.3e-5 at most as its flow starts, within
# 1e-6 of 1 from its 401st iteration on and 2.4e-12 at its end, where its
# settled flow carries the inflow through every section: its field ended
# 8.1e-9 of the largest speed from the example's.
# The depth-averaged driver (F 68 3) computes each column's flow over its
# depth and gives every cell of the column that flow: the number of levels
# of the columns (the channel's 10 of G 1 as 2 or 20) and their spacing (the
# generators of F 64 3, 4 and 10) change the cells it is written on, not the
# flow: the channel's fields ended within 1e-8 of the largest speed of its
# own under that driver.
# The third value of F 69 changes how the pressure correction corrects the
# velocities (1 without w, 2 not at all), not the flow it converges to, where
# the flow converges: under the hydrostatic and the depth-averaged drivers
# the depth-averaged block, which keeps w = 0, converges with either, and the
# channel's fields ended within 2.2e-16 of the largest speed of its own
# (under the main driver 2 diverges and is refused at reading).
# The bed changes of F 255 1 and 3 give a corner the mean change of its
# columns, as 0 does where the columns around it have equal plan areas and
# none reaches the non-erodible level: the settling basin's plan is even, and
# under the hydrostatic and depth-averaged drivers its two steps ended within
# 2e-15 of the largest speed of its own (under the three-dimensional drivers
# the threads' sums part them further, and they are judged as any run).
SAME_ANSWER_ON_GRID = {("F 255", "1", "base:slides"): SLIDES_DRIVERS, ("F 255", "3", "base:slides"): SLIDES_DRIVERS,
                       ("F 134", "3", "base:layers"): ("default",), ("F 134", "2501", "base:layers"): ("default",),
                       ("F 134", "5000", "base:layers"): ("default",),
                       ("F 69", "0 0 0 0 0 1 0", "base:tfs"): ("default", "F 328 1"),
                       ("F 255", "1", "dredged-trench"): ("default",), ("F 255", "3", "dredged-trench"): ("default",),
                       ("F 4", "0.5 1 0.01", "dredged-trench"): ("default",),
                       ("F 4", "0.5 500 0.01", "settling-basin"): ("default",),
                       ("F 203", "2", "channel"): ("default",), ("F 360", "2 1.1", "channel"): ("default",),
                       ("F 360", "5 1.1", "channel"): ("default",),
                       ("F 93", "1", "flume"): ("default",), ("F 413", "3", "flume"): ("default",),
                       ("F 64", "3", "channel"): ("F 68 3",), ("F 64", "4", "channel"): ("F 68 3",),
                       ("F 64", "10", "channel"): ("F 68 3",), ("G 1", "23 8 2 1", "channel"): ("F 68 3",),
                       ("G 1", "23 8 20 1", "channel"): ("F 68 3",),
                       ("F 255", "1", "settling-basin"): ("F 68 1", "F 68 3"),
                       ("F 255", "3", "settling-basin"): ("F 68 1", "F 68 3"),
                       ("F 69", "0 0 1 0 0 0 0", "channel"): ("F 68 1", "F 68 3"),
                       ("F 69", "0 0 2 0 0 0 0", "channel"): ("F 68 1", "F 68 3")}


# Grid sequencing solves each step of a sediment loop by passes towards
# convergence whatever F 33 says, while the cut-short loop of the other
# drivers leaves each step its few inner iterations. Its reference is
# therefore a baseline of its own: the main driver with the steps converged
# (F 33 with CONVERGED_ITERATIONS inner iterations). The settling basin,
# which starts from rest, differed by 27.8 % from the cut-short loop and by
# 0.01 % from the converged one.
CONVERGED = "converged steps"
CONVERGED_ITERATIONS = 300

# A base that starts from rest is held to its main driver at the same times:
# the main driver's run that writes every step (P 10 1) is its reference, as
# the drivers write at different steps (the main one after the steps P 10 - 1,
# 2 P 10 - 1, ..., the hydrostatic ones after P 10, 2 P 10, ...).
MAIN_STEPS = "main driver, every step"
# A run from rest is held to the main driver on its own control: the base's
# run where the data set cannot change the answer, else the main driver's
# run with the data set's line, which runs beside it writing every step (a
# reference on another grid or with other physics is no comparison: F 64 9
# makes another grid, 9.8 % off the base's at 20 s and 2.0 % at its last
# step; and the main driver's 10 s steps are themselves 11.6 % off a run of
# 2 s steps at 20 s, so a time scheme is held to its own line). A run of
# the main driver itself with such a line would be held to itself: it is
# held to its own last written step instead (check_own_start).
BASE_MAIN = "base"
OWN_MAIN = "own"
ITSELF = "itself"


def main_reference(key, value, example, driver):
    """Which main driver run a run in a base from rest is held to at its
    written steps: BASE_MAIN (the base's, without the data set), OWN_MAIN
    (with the data set's line), ITSELF (the run is that run: its own start
    against its own last step), or None (not a base from rest, or a
    reference run itself)."""
    b = base_name(example)
    if not b or not BASES[b].get("from_rest") or driver == MAIN_STEPS:
        return None
    if may_change_nothing(key, value, example, driver):
        return BASE_MAIN
    return ITSELF if driver == "default" else OWN_MAIN


def checked_base(base, driver):
    """The base whose checks a run gets: none for the main driver's runs
    that write every step (the references of a base from rest; the base's
    checks judge its runs of the main driver with the base's own results,
    and a front that moves less than a column between two written steps
    would stand)."""
    return None if driver == MAIN_STEPS else base


def series_path(out, example, key, value):
    """The written steps of the main driver's run (every step) of a base,
    with a data set's line (key, value) or without one (key "(none)")."""
    if key == "(none)":
        return field_path(out, example, MAIN_STEPS, "series.json")
    return field_path(out, example, MAIN_STEPS + " " + run_id((key, value, example, MAIN_STEPS)), "series.json")


def sediment_control(text):
    """Whether the run letters of a control file hold a sediment loop (S)."""
    return re.search(r"^F 2 \S*S", text, re.M) is not None


def sediment_example(example):
    """Whether the example's run letters hold a sediment loop (S)."""
    try:
        with open(os.path.join(ROOT, "examples", example, "control")) as f:
            return sediment_control(f.read())
    except OSError:
        return False


# The drivers whose flow grid sequencing takes over: under F 68 1, 3 and 4
# a value of F 152 above 0 runs the main driver on its levels (the reading
# names F 68 as not used), so the answer is the main driver's.
SEQUENCING_TAKES_OVER = {"default", "F 68 1", "F 68 3", "F 68 4"}


def sequencing_value(value):
    """Whether a value of F 152 asks for grid sequencing (above 0)."""
    try:
        return float(str(value).split()[0]) > 0
    except (ValueError, IndexError):
        return False


def same_answer_reference(key, example, driver, value=None):
    """The (example, driver) whose baseline field a run is compared with, or
    None when its data set may change the answer."""
    takes_over = driver == "default" or (driver in SEQUENCING_TAKES_OVER and sequencing_value(value))
    sequenced = (key == "(none)" and driver in SAME_ANSWER_DRIVERS) or (key == "F 152" and takes_over)
    if sequenced and base_name(example) and sediment_control(example_control(example)):
        # A base's sediment loop has no baseline with its steps converged.
        return None
    if sequenced and sediment_example(example):
        return (example, CONVERGED)
    if sequenced and key == "F 152":
        return (example, "default")
    if key == "(none)":
        return (example, "default") if driver in SAME_ANSWER_DRIVERS else None
    if key in SAME_ANSWER and example in SAME_ANSWER_EXAMPLES.get(key, (example,)):
        return (example, driver)
    if example in SAME_ANSWER_IN_BASES.get(key, ()):
        return (example, driver)
    return None


def bed_change_compared(key, driver, ref_key):
    """Whether a run's bed change is held to that of its same-answer
    reference: grid sequencing gives the bed change of the main driver with
    its steps converged, not that of another driver's cut-short steps."""
    if not ref_key:
        return False
    sequenced = key == "F 152" or (key == "(none)" and driver in SAME_ANSWER_DRIVERS)
    return not sequenced or ref_key[1] == CONVERGED


def field_path(out, example, driver, kind="json"):
    """The file of a baseline's field (kind "json"), of its written steps
    ("series.json") or of its figures ("figures.json")."""
    return os.path.join(out, "fields", "%s__%s.%s" % (example, driver.replace(" ", "_"), kind))


def read_json(path):
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".tmp", "w") as f:
        json.dump(value, f)
    os.replace(path + ".tmp", path)


# Each data set's default line (its typed values at their defaults): a run
# of it is the example's own, and cannot change anything.
DEFAULTS = {}
# The groups of data sets that change nothing of the answer by design: what
# they write or print, and how many threads compute it.
NO_ANSWER_GROUPS = ("output", "threads")
# Debugging aids: they write lines to boogie where the grid is rebuilt and
# change no answer (a debugging aid never changes a status either). The
# pressure test of F 490 reports the newly wet columns of a new grid whose
# pressure was not filled or is steep, with the debug letter D of F 1 only,
# and changes no field.
# The coefficient trap of F 223 fills the neighbour coefficients with a
# marker before they are built and names any the build left unset (a fault
# of the build, which then ends the run with its status); every coefficient
# is built again, so the field is the run's own.
# The pressure-step debugging of F 183 (1 to 99) writes the cells whose
# correction looks wrong to boogie (the flume with 5 and 98: its lines of
# neighbour fluxes and coefficients) and leaves the corrections unshifted,
# which moves the pressure's level alone: the field is the run's own.
DEBUG_AIDS = {"F 521", "F 490", "F 223", "F 183"}
# The data sets whose line itself switches their term on, whatever its value:
# a run with the default value is not the example's own (F 75 0 turns the
# thermocline buoyancy on; the value alone is the default of the temperature;
# any line of F 93 turns the column means of supercritical columns on).
SWITCHED_ON_BY_LINE = {"F 75", "F 93"}
GROUPS = {}


# Bounds whose value binds nowhere on an example, measured: the run equals
# its baseline because no cell reaches the bound, which the run cannot know
# before it ends (a tighter value of the same data set changes the answer).
UNBOUND_LIMITS = {
    # The bounds of w by the horizontal speed S (F 203 1: 0.1 S; 2: the
    # cell's height over its length, 0.029 to 0.092 on the channel's cells
    # of 5 m) stabilise the start from rest: under the fast and the modular
    # drivers the channel's first iterations reach them (the second, whose w
    # jumps before the pressure has settled), and its converged flow, whose
    # |w| stays below 0.021 S, none: the field ends
    # within 6.4e-9 (F 170 1, F 203 1) and 2.2e-9 (F 328 1, F 203 2) of the
    # largest speed of the run without them. Where they bind nowhere at all,
    # the end of the flow says so.
    ("F 203", "1", "channel", "F 170 1"), ("F 203", "2", "channel", "F 170 1"),
    ("F 203", "1", "channel", "F 328 1"), ("F 203", "2", "channel", "F 328 1"),
    # F 273 2 lowers kappa in the wall values of epsilon at a side wall where
    # the pressure rises along the flow: under grid sequencing the channel's
    # first iteration from rest does so (by 1/(1 + 0.33) at most), and its
    # converged flow, whose pressure falls along the walls, nowhere: the
    # field ends within 2.2e-12 of the largest speed of the run without it
    # (the end of the flow counts the lowerings of a run that made none).
    ("F 273", "2 1", "channel", "F 152 2"),
    # The Froude floor binds where the depth is below u^2 / (F^2 g): 0.16 m
    # at the flume's 1.26 m/s, whose shallowest column is 0.48 m deep (F 132
    # 0.55 changes it).
    ("F 132", "1", "flume"),
    # The surface slope limit: the flume's slope is 0.00101 (F 148 0.0002
    # changes it).
    ("F 148", "1", "flume"),
    # The area below which a boundary face is tiny: 0 judges none so. The
    # flume's only boundary faces below the default 1e-8 m2 are the ten west
    # faces of the second cells of its first columns, 4.5e-12 m2 each (1e-10
    # of the 0.045 m2 faces beside them), which turn from open to walls; its
    # results on one thread equal the baseline's to the last digit. F 193 1
    # turns its side faces and changes them; the end of the flow names a
    # value that turned no face.
    ("F 193", "0", "flume"),
    # The level limits 0 and 1 m: the flume's levels stay within 0.48 and
    # 0.57 m (F 381 0 0.5 changes it).
    ("F 381", "0 1", "flume"),
    # The head slope bound of F 36 21: the widening reach's steepest slope
    # between neighbouring columns is 0.0036, far below F 246's 200 (its
    # fourth value 0.001 changes it); its sweeps of the four-neighbour
    # equation settle within 4 of them in every move, below F 239's 10 (2
    # changes it).
    ("F 246", "0 0 0 200", "widening-reach"), ("F 239", "50 10", "widening-reach"),
    # The level limits 0 and 1 m: the widening reach's levels stay within
    # 0.733 and 0.769 m (F 381 0 0.75 changes it).
    ("F 381", "0 1", "widening-reach"),
    # The first step's inner iterations: the trench's first step settles
    # after 129 of them (F 54), so every count from there on gives the
    # example's answer (F 489 33 and 68 change it).
    ("F 489", "152", "dredged-trench"), ("F 489", "160", "dredged-trench"), ("F 489", "163", "dredged-trench"),
    ("F 489", "170", "dredged-trench"),
    # Under the depth-averaged driver (F 68 3) the trench's depth-averaged
    # block settles after 77 inner iterations in every step, below the
    # twenty times F 33's 20 it may take, and under grid sequencing (F 152 2)
    # the levels solve the first step before F 33's own count runs out: any
    # F 489, even 1, gives the example's answer there.
    ("F 489", "*", "dredged-trench", "F 68 3"), ("F 489", "*", "dredged-trench", "F 152 2"),
    # The channel made transient settles its first step before 68 inner
    # iterations (F 54): 68 and above leave its field within 1e-8 of the top
    # speed of 200's (50 changes it); the trench on bed layers settles its
    # first step as the trench does.
    ("F 489", "68", "base:transient", "default"), ("F 489", "152", "base:transient", "default"),
    ("F 489", "160", "base:transient", "default"), ("F 489", "163", "base:transient", "default"),
    ("F 489", "170", "base:transient", "default"),
    ("F 489", "152", "base:layers", "default"), ("F 489", "160", "base:layers", "default"),
    ("F 489", "163", "base:layers", "default"), ("F 489", "170", "base:layers", "default"),
    # The end time of F 335 beyond the end of every run (its default is 1e50).
    ("F 335", "2e+50", "*"),
    # The limit of the eddy viscosity (1000 times the kinematic one): the
    # converged channel's largest is about 7 (0.09 k^2 / epsilon), far below
    # the default 1000, so that 2000 binds nowhere: under F 68 1, 3, F 170 1
    # and F 152 2 the field equals the baseline's; under the main and the
    # modular driver it differs by their thread timing alone (2e-7 of the
    # top speed, as a run with the default 1000 written out does).
    ("F 88", "2000", "channel"),
    # The angle of repose of the sand slides: the trench's steepest column
    # is 0.125 (7.1 degrees, tangent) in koosurf and 0.1252 after the steps
    # of the slide base, below the base's own 0.3 (F 56 200 0.3): no slide
    # moves a grain there, so neither the angle 1 of any method nor a run
    # without slides (F 56 0, F 270 0) changes its answer.
    # The deposit bound of F 163 1 (a corner's deposit up to the water depth
    # there): the settling basin's steps move its cell centres by 1 mm at
    # most, under 1 to 2 m of water (koosurf), so no corner meets it.
    ("F 163", "1", "settling-basin"),
    # The steps between grid rebuilds of F 99 above 1: in the sweep's two
    # steps of the settling basin they leave out only the rebuild after the
    # last step's flow, which no flow uses (it moves the basin's cell centres
    # by 1 mm at most): the field equals the baseline's to the last digit.
    ("F 99", "2", "settling-basin"), ("F 99", "11", "settling-basin"),
    # The least heights of F 94: a first value below its default -0.001 marks
    # no column as thin (none is thinner than 0 m), and the second 0.01 is
    # its default (the least vertical distance it sets as well binds no cell
    # of the channel or the flume, all far taller): both fields equal their
    # baselines to the last digit.
    ("F 94", "-0.002 0.01", "channel"), ("F 94", "-0.002 0.01", "flume"),
    # The same on the settling basin with the tangent 1 (45 degrees): its
    # steepest slope is 0.25 in koosurf, and two steps of deposition keep it
    # far below 1, so no slide moves a grain: the runs of 56, 200, 207 and 270
    # equal the baseline to the last digit.
    ("F 56", "56 1", "settling-basin"), ("F 56", "200 1", "settling-basin"), ("F 56", "207 1", "settling-basin"),
    ("F 56", "270 1", "settling-basin"),
    ("F 56", "0 0.01", "base:slides"), ("F 56", "0 25.005", "base:slides"), ("F 56", "0 50", "base:slides"),
    ("F 56", "1 1", "base:slides"), ("F 56", "10 1", "base:slides"), ("F 56", "200 1", "base:slides"),
    ("F 56", "207 1", "base:slides"),
    # The counts of sweeps of the classic slides (56, 199, and 270, whose
    # first value beyond the methods counts sweeps too) at the angle 1 on the
    # same base: its boogie is the same byte for byte under 270 1.
    ("F 56", "56 1", "base:slides"), ("F 56", "199 1", "base:slides"), ("F 56", "270 1", "base:slides"),
    ("F 270", "0 0.01 0.01", "base:slides"), ("F 270", "0 0.01 35.005", "base:slides"),
    ("F 270", "0 0.01 70", "base:slides"), ("F 270", "0 35.005 1", "base:slides"),
    ("F 270", "0 70 1", "base:slides"), ("F 270", "1 0.01 1", "base:slides"), ("F 270", "10 0.01 1", "base:slides"),
    ("F 270", "200 0.01 1", "base:slides"), ("F 270", "202 0.01 1", "base:slides"),
    ("F 270", "207 0.01 1", "base:slides"),
    # The trench alone (no slides of its own): over its two steps the classic
    # slides find no slope steeper than 0.1245 and the slide method 200 none
    # steeper than 0.126 (F 56 1 0.124 and F 56 200 0.1245 change its answer,
    # 0.126 neither), far below the angle 1 of any method or count of
    # sweeps (56, 199, and 270, whose first value beyond the methods counts
    # sweeps too).
    ("F 56", "1 1", "dredged-trench"), ("F 56", "10 1", "dredged-trench"), ("F 56", "200 1", "dredged-trench"),
    ("F 56", "207 1", "dredged-trench"), ("F 56", "56 1", "dredged-trench"), ("F 56", "199 1", "dredged-trench"),
    ("F 56", "270 1", "dredged-trench"),
    # The corner capacities of the bed change: F 163 1 caps a deposit at the
    # water depth and 2 lifts the cap of an erosion at the non-erodible
    # level. The trench's largest bed change in a step is 0.014 m (an
    # erosion), its water stands 1 to 1.5 m deep and its non-erodible level
    # (-10 m, the grid of letter Y) lies 9.5 m or more below its bed.
    ("F 163", "1", "dredged-trench"), ("F 163", "2", "dredged-trench"),
    # The grid regenerated after the bed changes every F 99 steps: the
    # trench's two steps regenerate it after the first step under every
    # interval, and after the second (which no flow follows) under F 99 1
    # only: the last flow's field is the example's, only the result file and
    # unstruc keep the grid of the second bed change unregenerated.
    ("F 99", "2", "dredged-trench"), ("F 99", "11", "dredged-trench"),
    # The area below which a face counts as closed (F 193, default 1e-8
    # m2): the channel's faces are either closed (0 m2, where the grid's
    # corners meet) or at least 0.144 m2 open, so every bound between the
    # two, 2e-8 among them, closes the same faces.
    ("F 193", "2e-08", "channel"),
    # The outflow lowering of F 222 1 (the default) lowers a corner of an
    # outflow column at the block edge that lies above the column's bed at
    # its centre; the trench's outflow bed is flat (level 0 in koosurf, -0.0067
    # to -0.0026 m after the slide base's steps, every result file the same
    # without it): F 222 0 changes nothing there.
    ("F 222", "0", "base:slides"),
    # The trench alone: its outflow bed is the same, level 0 in koosurf and
    # -0.0067 to -0.0026 m after its two steps.
    ("F 222", "0", "dredged-trench"),
    # The slope check of the bank columns (F 266 1) lets a slab slide where
    # the bed's slope passes the friction tangent (second value): the
    # trench's bank columns slope less than 0.125 (F 266 1 0.12 0 changes its
    # answer, 0.125 not), far below 0.65.
    ("F 266", "1 0.65 0", "dredged-trench"),
    # The passes of the bed change (F 242) hand on what a corner cannot
    # erode above the non-erodible level, which a grid of letter Y keeps at
    # -10 m: the trench's bed lies between -0.50 and 0.004 m, its boogie
    # books 0 kg of erosion under the non-movable bed, and the first pass
    # leaves nothing to hand on.
    ("F 242", "1", "dredged-trench"),
    # F 502 1 places the bed change of a column on its corners at once, where
    # the passes of F 242 hand on what a corner cannot erode above the
    # non-erodible level: on the trench (that level at -10 m) the first pass
    # hands nothing on, so both place the same change (only the column's code
    # in the debug lines of letter D differs).
    ("F 502", "1", "dredged-trench"),
    # The near-bed concentration limit of F 256 (its default 0.1): the
    # trench's largest concentration is 0.0037 (con2res.new), and 0.005
    # leaves its answer as it is (0.002 changes it).
    ("F 256", "0.2", "dredged-trench"),
    # The flush of a diverging flow (F 219) starts at a residual above 5e8;
    # the channel's largest is 3.1e4 (its second iteration), so no value
    # flushes it.
    ("F 219", "1", "channel"), ("F 219", "4", "channel"),
    # The depths of F 94 below which a column takes one or two levels
    # (computed 0.01 and 0.2 m on the trench, 0 and 0.01 m given) and is
    # thin (the second value, 0 or 0.02 m; a first value below -0.001 marks
    # none): the sub-bed trench's thinnest
    # water column is 1.0 m deep and its mud block 10 m thick, so none
    # reaches them.
    ("F 94", "-0.001 0", "base:subbed"), ("F 94", "-0.001 0.02", "base:subbed"), ("F 94", "0 0.01", "base:subbed"),
    ("F 94", "-0.002 0.01", "base:subbed"),
    # Grid sequencing makes K 1 passes (here 1, against the baseline's 1500)
    # and stops at the first whose real grid converges: the channel's first
    # does, so the cap binds in neither run; the second value is the default
    # surface interval, and the channel's lid moves no surface anyway.
    ("K 1", "1 50000", "channel", "F 152 2"),
    # The same depths on the straight channel: its columns are 1.0 m deep at
    # least and its cells 0.135 m high at least, against the computed 0.0158
    # and 0.316 m of the first value below 0 (and the 0, 0.01 and 0.02 m
    # given), so no column or cell reaches them.
    ("F 94", "-0.001 0", "channel"), ("F 94", "-0.001 0.02", "channel"), ("F 94", "0 0.01", "channel"),
    # ... and on the flume: its 200 columns hold 10 cells each, 0.048 m high
    # (a half height of 0.024 m), over 0.4805 to 0.486 m of water, against
    # the computed 0.01 and 0.2 m of a first value below 0 on its columns of
    # 4 m2 (and the 0, 0.01 and 0.02 m given): no column is dry, shallow or
    # thin, and no column is of one cell (its files are the same byte for
    # byte under each of the three).
    ("F 94", "-0.001 0", "flume"), ("F 94", "-0.001 0.02", "flume"), ("F 94", "0 0.01", "flume"),
    # The shoreline steps of F 102 (1, 2 and 10) treat the corners and
    # columns of the grid shallower than their depth limit (0.0158 m for 1,
    # half that for 2 and 10, the computed first value of F 94; 2 also raises
    # a grid point's water level to 0.0158 m above its bed): every grid point
    # of the channel stands 1.0 m deep at least, so no column is treated.
    ("F 102", "1", "channel"), ("F 102", "2", "channel"), ("F 102", "10", "channel"),
    # The floors of u+ in the wall laws (F 139, the two values 0 to 2): the
    # channel's wall cells have their centres 0.068 m from the wall at least,
    # over ks 0.05 m, a log-law u+ = ln(30 y / ks) / 0.4 of 9.3 at least.
    ("F 139", "0 1", "channel"), ("F 139", "2 1", "channel"), ("F 139", "1 0", "channel"),
    ("F 139", "1 2", "channel"),
    # The floor of k (F 138 0 and 2e-20 for the default 1e-20): the
    # channel's converged k is 2.8e-4 m2/s2 at least.
    ("F 138", "0", "channel"), ("F 138", "2e-20", "channel"),
    # The divergence bound of F 301 above its default 1e10: a run that
    # stays below the default stays below it (the largest residual the
    # transient channel logs is 223, epsilon's in its first step from rest).
    ("F 301", "2e+10", "*"),
    # The flat flume under the transient kinematic surface: no inner
    # iteration ends a time step below the largest residual of F 54's default
    # 0.002 (its first step ends at 0.0025, the steps it writes at 0.0055 and
    # above; F 54 0.004 changes it), so 0, which never ends one, gives its
    # answer.
    ("F 54", "0", "base:tfs"),
    # The column means of F 93 act in supercritical columns only: the flume
    # runs at 0.54 m/s at most over about 1 m of water, a Froude number of
    # 0.17 at most.
    ("F 93", "*", "base:tfs", "default"),
    # The bounds of w by the horizontal speed S (F 203 1: 0.1 S; 2: the
    # cell's height over its length, 0.051 S on the flume's cells of 2 x 1 x
    # 0.101 m): the flume's written steps reach |w| = 0.018 S at most. 3 and 4
    # act only at faces whose cells' height over their widths is below 0.01,
    # and the flume's is 0.034.
    ("F 203", "1", "base:tfs"), ("F 203", "2", "base:tfs"), ("F 203", "3", "base:tfs"), ("F 203", "4", "base:tfs"),
    # The filter of F 372 1 holds a cell's pressure correction within its
    # neighbours' range widened by 981 Pa times the root of the column's
    # area (1387 Pa on the flume's 2 m2 columns): the flume's corrections
    # stand at most 0.12 Pa beyond that range.
    ("F 372", "1", "base:tfs"),
    # The pressure bounds of F 372 2 in the slide flows (at least 0, at most
    # the weight of 9810 Pa per metre below the top of a column of more than
    # one cell): the sub-bed trench's 40 slide-flow calls clamped no cell
    # (its slide columns are one cell each, and no pressure fell below 0).
    ("F 372", "2", "base:subbed"),
    # The continuity correction of F 413 1 scales the fluxes of each
    # cross-section of the sediment loop to the discharge of group 1, which
    # the trench's converged flow carries already: on the layers base it
    # moves the concentrations by 2.3e-6 of their value at most and the bed
    # change of the first step by 1e-6 kg of its 2652.547807 kg (the closing
    # -3812.61 kg and the field stay).
    ("F 413", "1", "base:layers"),
    # F 497 above 0 lets the sediment of the inflow in through the columns
    # whose bottom cell lies below the lowest bottom cell of the section plus
    # two of its wall distances only: the trench's inflow bed is flat (level
    # 0 at every grid point of i = 1 in koosurf), so every column takes it,
    # as the uniform spread gives it (the field within 8.6e-14 of the largest
    # speed, the bed change -3812.61 kg both).
    ("F 497", "*", "base:layers", "default"),
    # Rules for thin or shallow columns that the flume has none of: F 157 1
    # leaves out the cells of columns of one cell below half the second value
    # of F 94 (the flume's columns hold 10 cells of 0.10 m), and 3 caps the velocity
    # change where a column's depth below its top cell is at most 0.1 times
    # the root of its bed area (the flume's: 0.91 m over 1.41 m, 0.64);
    # elsewhere both correct as 0 does with F 388 1. F 184 1 raises a side
    # face's area to a fifth of the mean of the sides (at most 0.041 m2 on
    # the flume, whose smallest face has 0.10 m2), and 4 raises the diagonal
    # of corner columns of one cell only.
    ("F 157", "1", "base:tfs"), ("F 157", "3", "base:tfs"), ("F 184", "1", "base:tfs"), ("F 184", "4", "base:tfs"),
    # The corner pressures of F 437 (every value above 0) are set in the
    # inner columns of block 1 (i1 + 1..i2 - 1 by j1 + 1..j2 - 1) that have
    # two closed sides meeting: the flume is two columns wide, so its block
    # has no inner column at all.
    ("F 437", "*", "base:tfs", "default"),
    # The pressure filter of F 426 1 scales a column down only where its
    # bottom pressure exceeds the hydrostatic pressure at the bed: on the
    # flume it stands at 0.950 of it at most (3 x the Froude number 0.49 at
    # most), and no column of the 180000 filtered was scaled.
    ("F 426", "1", "base:tfs", "default"),
    # F 426 2 caps each pressure at twice the hydrostatic one and 3 its
    # growth downwards at twice the hydrostatic increase over a cell: the
    # flume's written steps stand at 0.51 of either cap at most (near
    # hydrostatic columns of 1 m).
    ("F 426", "2", "base:tfs", "default"),
    ("F 426", "3", "base:tfs", "default"),
    # The thin-cell rule of F 92 1 clears the cells whose half height is
    # below F 86 (0.001 m) and gives the columns whose half depth is below
    # it a wall pass of their own: the channel's thinnest cell is 0.125 m
    # high, a half height of 0.0625 m (F 92 1 with F 86 0.07 changes its
    # answer).
    ("F 92", "1", "channel"),
    # The column means of 1/ap of F 327 1 act over a bottom cell whose half
    # height is below 0.01 of the root of its bed face: 0.032 m on the
    # channel's columns of 5 x 2 m, whose thinnest cell is 0.125 m high (a
    # half height of 0.0625 m).
    ("F 327", "1", "channel"),
    # The wall law of F 15 8 goes from smooth to rough by the roughness
    # Reynolds number and takes the rough law of 0 above 90: the channel's
    # is 1 378 at the bed of its centre column (u* 0.0276 m/s, ks 0.05 m);
    # with F 16 0.0001 (a Reynolds number of 3) 8 changes its answer.
    ("F 15", "8", "channel"),
    # The thin-cell limit of F 86 (a half height below it; 0.001 m by
    # default, 0 none): the channel's thinnest cell has a half height of
    # 0.0625 m, and its columns hold 8 to 10 cells, so no rule of thin cells
    # or of single-cell columns meets one (F 86 0.07 leaves its answer too).
    ("F 86", "0", "channel"),
    # The flume holds 11 cells in each column over 0.48 m of water, a half
    # height of 0.022 m, far above the default 0.001 m.
    ("F 86", "0", "flume"),
    # The column means of F 93 act in supercritical columns only: the
    # channel's columns run at 0.46 m/s at most over 1.0 m of water or more,
    # a Froude number of 0.15 at most.
    ("F 93", "*", "channel", "default"),
    # F 529 1 keeps a newly wet column empty where the mean depth of its four
    # corners is below F 162, 0 m by default: the channel's grid lines stand
    # 1.0 to 1.5 m deep (koosurf), so no column of it is kept empty (its
    # generated grid file unstruc is the same byte for byte). The flume's
    # columns are all wet from its start levels on (0.41 m at the inflow, the
    # shallowest), and its moves wet no column anew: its files are the same
    # byte for byte as well.
    ("F 529", "1", "channel"), ("F 529", "1", "flume"),
    # The counts of the grid lines beside dry lines (F 508 1 limits them by
    # their neighbours, 4 raises them to two levels): every grid line of the
    # channel's block is wet, 1.0 m deep at least, and its generated grid
    # file unstruc is the same byte for byte under either value.
    ("F 508", "1", "channel"), ("F 508", "4", "channel"),
}


# Run letters that only write what the run holds (H the grid file unstruc,
# J the file alldata, M the result file): the sweep adds H to every run, and
# an F 2 whose letters differ from the example's by these alone computes the
# example's answer.
WRITING_LETTERS = "HJM"


def writing_letters_only(value, example):
    """Whether the run letters of an F 2 value are the example's own but for
    letters that only write."""
    try:
        own = re.findall(r"^F 2 +(\S+)", example_control(example), re.M)
    except OSError:
        return False
    if not own or not value.split():
        return False
    computing = lambda letters: "".join(c for c in letters if c not in WRITING_LETTERS)
    return computing(value.split()[0]) == computing(own[-1])


def corner_weights(value):
    """F 179 as the kinematic surface takes it: a first value other than 1
    and 2 gives equal weights, as 0 does, and the diffusive part (the second
    value) is added to upwind weights only; a second value other than 1 to 4
    adds none, as 0 does."""
    parts = value.split()
    if len(parts) != 2:
        return value
    if parts[0] not in ("1", "2"):
        return "0 0"
    return parts[0] + " " + (parts[1] if parts[1] in ("1", "2", "3", "4") else "0")


# The values a data set takes as another one, documented: a run with one is
# held to the line of the value it stands for (F 179 3 0 beside the flat
# flume's own F 179 0 0 is that line).
SAME_VALUE_AS = {"F 179": corner_weights}


def unbound_limit(key, value, example, driver):
    """Whether the data set's value is a bound that binds nowhere on the
    example: an entry of UNBOUND_LIMITS for every driver (three items) or
    for the run's driver (four, with "*" for every value)."""
    if (key, value, example) in UNBOUND_LIMITS or (key, value, "*") in UNBOUND_LIMITS:
        return True
    return (key, value, example, driver) in UNBOUND_LIMITS or (key, "*", example, driver) in UNBOUND_LIMITS


def array_sizes_only(value, example):
    """Whether a G 1 line sizes the arrays only: its third value, the cell
    levels of the generated grid, is the example's own (its G 1 line's, else
    the default 11); the grid lines along i and j and the sediment sizes
    only bound the arrays, which a grid that fits them leaves as it is."""
    try:
        levels = value.split()[2]
    except IndexError:
        return False
    try:
        own = re.findall(r"^G 1 +\S+ +\S+ +(\S+)", example_control(example), re.M)
    except OSError:
        own = []
    return levels == (own[-1] if own else "11")


def may_change_nothing(key, value, example, driver="default"):
    """Whether a run may leave the answer of its baseline as it is without
    a word: the baselines, a data set's default line, the example's own
    line, the data sets that change only how the answer is computed, those
    that write or print, a bound that binds nowhere on the example."""
    if key == "(none)" or key in SAME_ANSWER:
        return True
    if value == DEFAULTS.get(key) and key not in SWITCHED_ON_BY_LINE:
        return True
    if unbound_limit(key, value, example, driver):
        return True
    if driver in SAME_ANSWER_ON_GRID.get((key, value, example), ()):
        return True
    if key == "G 1" and array_sizes_only(value, example):
        return True
    if key == "F 2" and writing_letters_only(value, example):
        return True
    if GROUPS.get(key) in NO_ANSWER_GROUPS or key in DEBUG_AIDS:
        return True
    value = value.split(" & ")[0]
    line = control_line(key, SAME_VALUE_AS.get(key, lambda v: v)(value))
    b = base_name(example)
    if b and line in BASES[b].get("lines", ()):
        return True  # the base's own line
    if b and "still" in BASES[b].get("checks", ()):
        # Water of one density: every value of a force built from its
        # densities has the answer without it, which the base holds.
        return True
    try:
        return line in example_control(example).splitlines()
    except OSError:
        return False


def answer_class(cls, checks, nothing, asked=False):
    """The class of a run after its answer checks: a run that ended 0 or 1
    (ok) and did none of its letters' work computed nothing; one with a
    figure outside its bound finished with a wrong answer. A run whose K 1
    asked for no iteration or time step (asked), and whose log says that
    nothing was computed, did what it was asked and said so: warned."""
    if cls != "ok":
        return cls
    if nothing:
        return "warned" if asked else "nothing"
    if any(not within for _, within in checks):
        return "wrong"
    return cls


def fmt(v, kind):
    if kind == "int":
        return str(int(round(v)))
    text = "%.6g" % v
    return text


def code_constants(names):
    """The integer and character constants the engine's code compares each
    option name with (the modes it tells apart)."""
    found = {}
    if not names:
        return found
    wanted = set(names)
    pattern = re.compile(r"\b([A-Za-z_]\w*)\s*(==|!=|>=|<=|>|<)\s*(-?\d+\b(?!\.)|'.')")
    for dirpath, _, files in os.walk(os.path.join(ROOT, "src")):
        for f in files:
            if not f.endswith((".cpp", ".h")):
                continue
            with open(os.path.join(dirpath, f), errors="replace") as fh:
                for m in pattern.finditer(fh.read()):
                    if m.group(1) not in wanted:
                        continue
                    c = m.group(3)
                    val = ord(c[1]) if c.startswith("'") else int(c)
                    found.setdefault(m.group(1), set()).add(val)
    return found


def slot_values(kind, default, lo, hi, lo_open, hi_open, extra):
    """The values to try in one slot."""
    vals = []
    if kind == "char":
        vals = [c for c in [default] + sorted(extra) if 32 < c < 127]
        return list(dict.fromkeys(vals))[:27]
    vals.append(default)
    flo = lo if lo is not None else None
    fhi = hi if hi is not None else None
    if kind == "int":
        if flo is not None and lo_open:
            flo = int(flo) + 1 if flo == int(flo) else int(flo) + 1
        if fhi is not None and hi_open:
            fhi = int(fhi) - 1 if fhi == int(fhi) else int(fhi)
        if flo is not None:
            flo = int(-(-flo // 1))
        if fhi is not None:
            fhi = int(fhi // 1)
    else:
        if flo is not None and lo_open:
            flo = flo + max(abs(flo) * 0.01, 1e-6)
        if fhi is not None and hi_open:
            fhi = fhi - max(abs(fhi) * 0.01, 1e-6)
    if flo is not None and fhi is not None and kind == "int" and fhi - flo <= 11:
        vals += list(range(int(flo), int(fhi) + 1))
    else:
        if flo is not None:
            vals.append(flo)
        if fhi is not None and abs(fhi) < 1e9:
            vals.append(fhi)
        if flo is not None and fhi is not None and abs(fhi) < 1e9:
            vals.append((flo + fhi) // 2 if kind == "int" else (flo + fhi) / 2)
        elif flo is not None:
            vals.append(flo + 1 if kind == "int" else (default * 2 if default > flo else flo + 1))
            if kind == "int":
                vals.append(flo + 10)
        elif fhi is not None:
            vals.append(fhi - 1 if kind == "int" else fhi / 2)
        else:
            vals += [0, 1] if kind == "int" else [0.0, default * 2 if default else 1.0]
    for e in sorted(extra):
        if (flo is None or e >= flo) and (fhi is None or e <= fhi):
            vals.append(e)
    out = []
    for v in vals:
        key = fmt(v, kind)
        if key not in out:
            out.append(key)
    return out[:14]


def dataset_lines(row, options, consts):
    """(key, list of value texts) of one data set."""
    key = control_doc.key_of(row)
    letter, number = row["letter"], row["number"]
    lines = list(HAND.get(key, []))
    if row["values"] and key not in ("F 130", "F 488", "G 1", "K 1"):
        kinds, defaults = [], []
        for v in row["values"]:
            kind, d = v.split("=", 1)
            kinds.append(kind)
            if kind == "char":
                c = d.strip("'")
                defaults.append(ord(c) if d.startswith("'") else (32 if d == "blank" else int(d.split("-")[1])))
            else:
                defaults.append(float(d) if d != "*" else 0.0)
        bounds = {}
        for b in row["bounds"]:
            idx, lo, hi, flags = b.split(":")
            i = int(idx) - 1
            blo = None if lo == "*" else float(lo)
            bhi = None if hi == "*" else float(hi)
            if "a" in flags:
                blo, bhi = (-bhi if bhi is not None else None), bhi
            plo, phi, plo_o, phi_o = bounds.get(i, (None, None, False, False))
            if blo is not None:
                plo, plo_o = blo, "o" in flags
            if bhi is not None:
                phi, phi_o = bhi, "O" in flags
            bounds[i] = (plo, phi, plo_o, phi_o)
        names = [n for ns, _ in options.get(key, []) for n in ns]
        names = list(dict.fromkeys(names))
        base = []
        for i, d in enumerate(defaults):
            lo, hi, lo_o, hi_o = bounds.get(i, (None, None, False, False))
            if lo is not None and (d < lo or (lo_o and d <= lo)):
                d = lo if not lo_o else (lo + 1 if kinds[i] == "int" else lo + max(abs(lo) * 0.01, 1e-6))
            if hi is not None and (d > hi or (hi_o and d >= hi)):
                d = hi if not hi_o else (hi - 1 if kinds[i] == "int" else hi - max(abs(hi) * 0.01, 1e-6))
            base.append(d)

        def text(vals):
            return " ".join(chr(int(v)) if kinds[i] == "char" else fmt(v, kinds[i]) for i, v in enumerate(vals))

        DEFAULTS[key] = text(base)
        for i, kind in enumerate(kinds):
            extra = set()
            if len(names) == len(kinds) and names[i] in consts:
                extra |= consts[names[i]]
            elif len(kinds) == 1:
                for n in names:
                    extra |= consts.get(n, set())
            if i == 0 and key in control_doc.DESCRIPTIONS and kind == "int":
                extra |= {int(x) for x in re.findall(r"(?<![\d.])(\d+)(?![\d.])", control_doc.DESCRIPTIONS[key])}
            lo, hi, lo_o, hi_o = bounds.get(i, (None, None, False, False))
            for v in slot_values(kind, base[i], lo, hi, lo_o, hi_o, extra):
                vals = list(base)
                vals[i] = v if kind == "char" else float(v)
                lines.append(text(vals))
    elif not lines and not row["values"]:
        lines = [""] if not row["reader"] else []
    lines = list(dict.fromkeys(lines))
    if number == "any":
        # A letter without a number: the first value of the line stands for it.
        return key, [l for l in lines]
    return key, lines


def control_line(key, value):
    letter, number = key.split(" ")
    if number == "any":
        return ("%s %s" % (letter, value)).rstrip()
    return ("%s %s %s" % (letter, number, value)).rstrip()


def fits(key, group):
    return FITS_KEY.get(key, FITS.get(group, ["channel"]))


# Data sets the sweep runs first, with every value under every driver: the
# drivers, the grid builders, the time loop and the checks that have failed
# finished runs before.
FIRST = ["F 68", "F 152", "F 170", "F 328", "F 488", "F 130", "F 1", "F 64", "G 50", "F 308", "F 370", "F 489",
         "F 424", "F 206", "F 164", "K 5", "F 65", "G 1", "F 335", "F 33", "F 37", "F 36", "F 262", "F 289",
         "F 69", "W 1", "G 6", "F 91", "F 159", "F 2", "G 13", "F 453"]


def baselines(examples, drivers, only=None, bases=()):
    """Every example under every driver with nothing added, and a sediment
    example also with its steps converged where grid sequencing runs; every
    chosen base under the default driver (those of DRIVER_BASES under every
    driver)."""
    runs = []
    for ex in examples:
        for d in drivers:
            runs.append(("(none)", "", ex, d))
        if sediment_example(ex) and ("F 152 2" in drivers or not only or "F 152" in only):
            runs.append(("(none)", "", ex, CONVERGED))
    wanted = list(bases) + [BASES[b]["reference_base"] for b in bases if BASES[b].get("reference_base")]
    for b in dict.fromkeys(wanted):
        for d in drivers:
            if d == "default" or b in DRIVER_BASES:
                runs.append(("(none)", "", BASE_PREFIX + b, d))
        if BASES[b].get("from_rest"):
            runs.append(("(none)", "", BASE_PREFIX + b, MAIN_STEPS))
    return runs


def context_table(tool):
    """Data set -> (its bases, why it has none), for every row."""
    rows = control_doc.read_rows(tool)
    options = control_doc.option_comments()
    rules = rule_lines()
    out = {}
    for row in rows:
        key = control_doc.key_of(row)
        names = list(dict.fromkeys(n for ns, _ in options.get(key, []) for n in ns))
        out[key] = bases_of(key, control_doc.group_of(row, options), names, rules)
    return out


def base_runs(key, value, bs, drivers):
    """The runs of a data set's value in the bases it needs (bs): under the
    default driver, and under every driver where it is a momentum source or
    a bed update (EVERY_DRIVER) or a time scheme or component option
    (BASE_EVERY_DRIVER); in a base from rest also under the main driver
    writing every step where a run under another driver is held to it
    (main_reference)."""
    runs = []
    every_driver = key in EVERY_DRIVER or key in BASE_EVERY_DRIVER
    for b in bs:
        here = [d for d in drivers if d == "default" or (every_driver and d.rsplit(" ", 1)[0] != key)]
        if any(main_reference(key, value, BASE_PREFIX + b, d) == OWN_MAIN for d in here):
            runs.append((key, value, BASE_PREFIX + b, MAIN_STEPS))
        runs += [(key, value, BASE_PREFIX + b, d) for d in here]
    return runs


def plan(tool, only=None, drivers=DRIVERS, examples_cap=None, driver_values=0, values_cap=0, keep_all=(),
         bases=None):
    """The runs: (data set, value, example or base:NAME, driver). bases
    names the context bases to run (None: every base)."""
    rows = control_doc.read_rows(tool)
    options = control_doc.option_comments()
    allnames = sorted({n for v in options.values() for ns, _ in v for n in ns})
    consts = code_constants(allnames)
    chosen = list(BASES) if bases is None else [b for b in bases if b in BASES]
    rules = rule_lines() if chosen else {}
    runs = []
    keyed = []
    order = {k: i for i, k in enumerate(FIRST)}
    needed = set()
    for row in rows:
        key, lines = dataset_lines(row, options, consts)
        if only and key not in only:
            continue
        group = control_doc.group_of(row, options)
        GROUPS[key] = group
        names = list(dict.fromkeys(n for ns, _ in options.get(key, []) for n in ns))
        bs = [b for b in bases_of(key, group, names, rules)[0] if b in chosen] if chosen else []
        needed |= set(bs)
        keyed.append((order.get(key, len(FIRST)), key, row, lines, group, bs))
    # Without --only every chosen base runs its baselines; with it, the
    # bases the data sets need.
    base_list = chosen if not only else [b for b in chosen if b in needed]
    runs += baselines(sorted(os.listdir(os.path.join(ROOT, "examples"))), drivers, only, base_list)
    keyed.sort(key=lambda t: t[0])
    for _, key, row, lines, group, bs in keyed:
        if values_cap and key not in keep_all and len(lines) > 1:
            lines = lines[1:1 + values_cap]
        exs = fits(key, group)
        if examples_cap:
            exs = exs[:examples_cap]
        # Under the drivers a data set outside the first ones runs with its
        # first values beyond its default (the bounds of its range) only.
        every = key in FIRST or key in EVERY_DRIVER or not driver_values
        with_drivers = lines if every else lines[1:1 + driver_values]
        for value in lines:
            for i, ex in enumerate(exs):
                for d in drivers:
                    if d != "default":
                        if i > 0 and key not in ("F 68", "F 152", "F 170", "F 328") and key not in EVERY_DRIVER:
                            continue
                        if value not in with_drivers:
                            continue
                        if d.rsplit(" ", 1)[0] == key:
                            continue
                    runs.append((key, value, ex, d))
            runs += base_runs(key, value, bs, drivers)
    # Every data set alone comes before the others under the drivers, so
    # that a sweep cut short has seen each data set once.
    def tier(r):
        if r[0] == "(none)":
            return 0 if not base_name(r[2]) else 1
        if r[0] in FIRST:
            return 2
        return 3 if r[3] == "default" else 4
    return sorted(runs, key=tier)


def run_id(r):
    return hashlib.sha1("\x1f".join(r).encode()).hexdigest()[:12]


# A flow runs at most this many iterations: the examples converge within it
# (the flume in about 4 900, moving its surface every 100), so that every
# flow writes its result and moves its surface where the example moves it.
FLOW_ITERATIONS = 6000


def short_control(text, example):
    """The example's control file with its iterations or steps cut short: a
    flow keeps its own K 1 up to FLOW_ITERATIONS (and its surface interval),
    a sediment loop runs two steps (with the example's own inner iterations
    of the first step, F 489)."""
    out = []
    sediment = sediment_control(text)
    for line in text.splitlines():
        m = re.match(r"K 1 (\d+)(?: (\d+))?", line)
        if m:
            if sediment:
                line = "K 1 2"
            else:
                line = "K 1 %d" % min(int(m.group(1)), FLOW_ITERATIONS) + (" " + m.group(2) if m.group(2) else "")
        out.append(line)
    return out


# G 6 and G 62 set the residual below which the classic update moves the
# surface: at their default 0.01 (the flume's own is 1.0) the flume moves
# less often and converges in 7 300 iterations, to the depth it reaches with
# its own (0.48267 m). F 517 1 damps each move of the classic update by the
# Froude number, so that the flume settles at the same depth in 10 900
# iterations (without it about 4 900). Without the block correction of the
# pressure (K 5 0 0 0 0 0 0, or F 98 2 and 10, which leave it out) the
# flume converges in 8 200, with an outblocked box of G 13 (i 10..14,
# j 3..5) in 6 600, with a bridge of G 22 (11 12 2 6 0.5 1.0 0.6) in 6 032.
# The clamp of the mass defect of F 373 2 and 3 slows the pressure
# correction: the flume converges with them in 11 551 and 7 704 (F 206 2).
# Their rows keep the example's K 1 up to this many.
SURFACE_LIMIT_ITERATIONS = 12000
SURFACE_LIMIT_KEYS = ("G 6", "G 62", "F 517", "K 5", "G 13", "F 98", "G 22", "F 373")


def with_surface_limit_iterations(lines, text):
    """A flow of the example's control text with its own K 1 up to
    SURFACE_LIMIT_ITERATIONS, in place of the cut of short_control."""
    own = re.findall(r"^K 1 (\d+)", text, re.M)
    if sediment_control(text) or not own:
        return lines
    out = []
    for l in lines:
        m = re.match(r"K 1 (\d+)(.*)$", l)
        if m:
            l = "K 1 %d%s" % (min(int(own[-1]), SURFACE_LIMIT_ITERATIONS), m.group(2))
        out.append(l)
    return out


def with_hydrostatic_result(lines):
    """The hydrostatic and depth-averaged drivers (F 68 1, 3) write their
    result only every P 10 iterations, never at their end: without P 10 or
    P 15 the run gets P 10 of its K 1, one result after its last iteration."""
    k1 = [l.split()[2] for l in lines if l.startswith("K 1 ") and len(l.split()) > 2]
    if hydrostatic_driver(lines) and k1 and not any(l.startswith(("P 10 ", "P 15 ")) for l in lines):
        return lines + ["P 10 %s" % k1[-1]]
    return lines


def with_grid_letter(lines):
    """The run letters of F 2 with H last: the grid file the answer checks
    read the result on (sweep_answer.py)."""
    out = []
    for l in lines:
        m = re.match(r"F 2 (\S+)(.*)$", l)
        if m and "H" not in m.group(1):
            l = "F 2 %sH%s" % (m.group(1), m.group(2))
        out.append(l)
    return out


def same_dataset(line, key, value):
    """Whether a control line of the example is replaced by the line of key."""
    letter, number = key.split(" ")
    parts = line.split()
    if not parts or parts[0] != letter:
        return False
    if number == "any":
        return False
    return len(parts) > 1 and parts[1] == number


def replace_lines(lines, add, repeat):
    """The control lines with each line of add in place of the lines of the
    same data set (of the same entry where its first values pick one; a
    data set that adds a record to a list is added)."""
    for a in add:
        akey = " ".join(a.split()[:2])
        avals = a.split()[2:]
        if repeat.get(akey) in ("first", "firsttwo"):
            n = 1 if repeat[akey] == "first" else 2
            lines = [l for l in lines if not (same_dataset(l, akey, "") and l.split()[2:2 + n] == avals[:n])]
        elif repeat.get(akey) != "adds":
            lines = [l for l in lines if not same_dataset(l, akey, "")]
    return lines + list(add)


# The hydrostatic and depth-averaged drivers (F 68 1, 3) have no end by
# convergence in a steady flow: they run every iteration of K 1, where the
# others stop at convergence (the channel within 200 iterations, the flume
# at 4 898). Their steady flows are cut at this many iterations, as the
# others' are by their convergence, so that they do not take thirty times
# the others' time; their result is written at the last iteration.
HYDROSTATIC_ITERATIONS = 1500


def hydrostatic_driver(lines):
    """Whether F 68 1 or 3 takes the flow of the lines (the modular, the fast
    driver and grid sequencing take it instead, and the run says F 68 is not
    used)."""
    return sweep_answer.hydrostatic_driver("\n".join(lines) + "\n")


def cut_hydrostatic(lines):
    """A steady flow (letter W, no time step, no sediment loop) under F 68 1
    or 3 with its K 1 cut at HYDROSTATIC_ITERATIONS."""
    text = "\n".join(lines)
    steady = not sediment_control(text) and not any(
        re.match(r"F 33 (\S+)", l) and float(re.match(r"F 33 (\S+)", l).group(1)) > 1e-8
        for l in lines if re.match(r"F 33 [-\d.eE+]+", l))
    if not hydrostatic_driver(lines) or not steady or not re.search(r"^F 2 \S*W", text, re.M):
        return lines
    out = []
    for l in lines:
        m = re.match(r"K 1 (\d+)(.*)$", l)
        if m and int(m.group(1)) > HYDROSTATIC_ITERATIONS:
            l = "K 1 %d%s" % (HYDROSTATIC_ITERATIONS, m.group(2))
        out.append(l)
    return out


def build_control(example, key, value, driver, repeat):
    b = base_name(example)
    lines = short_control(example_control(example), example_dir(example))
    if key in SURFACE_LIMIT_KEYS:
        lines = with_surface_limit_iterations(lines, example_control(example))
    if b:
        lines = replace_lines(lines, BASES[b]["lines"], repeat)
    add = []
    if key != "(none)":
        parts = value.split(" & ")
        add.append(control_line(key, parts[0]))
        add += parts[1:]
    if driver == CONVERGED:
        lines = [re.sub(r"^F 33 (\S+) \d+", r"F 33 \g<1> %d" % CONVERGED_ITERATIONS, l) for l in lines]
    elif driver == MAIN_STEPS:
        add.append("P 10 1")
    elif driver != "default":
        add.append(driver)
    lines = cut_hydrostatic(replace_lines(lines, add, repeat))
    return "\n".join(with_grid_letter(with_hydrostatic_result(lines))) + "\n"


WARN = re.compile(r"warning", re.I)
LONG_RUN_SAID = re.compile(r"^Warning for F 152 in control: grid sequencing .* letter W may run all of them, up to "
                           r"\d+ outer iterations of the real grid", re.M)


def norm(line):
    """A log line without its numbers and without what follows its first
    semicolon (the figures of a warning: its residual, equation, cell)."""
    return re.sub(r"-?\d+(\.\d+)?(e[-+]?\d+)?", "#", line.strip().split(";")[0])


def shorten(err):
    """A sanitizer report without its process id and addresses."""
    err = re.sub(r"==\d+==", "", err)
    return re.sub(r" on (unknown )?address 0x[0-9a-f]+[^@]*| at pc 0x[0-9a-f]+[^@]*", " ", err)


def sanitizer_report(stderr):
    lines = stderr.splitlines()
    for i, l in enumerate(lines):
        if "ERROR: AddressSanitizer" in l or "runtime error:" in l or "ERROR: LeakSanitizer" in l:
            frames = [x.strip() for x in lines[i:i + 40] if re.match(r"\s*#\d ", x)][:4]
            head = re.sub(r"^==\d+==", "", l.strip())
            head = re.sub(r" on address 0x[0-9a-f]+.*| at pc 0x[0-9a-f]+.*", "", head)
            return head, frames
    return None, []


def clock_fault(boogie, control):
    """For a time loop that ended: the clock against the steps it ran. The
    loop runs K 1 steps of F 33's time step; the last "Time: T seconds" of the
    log reads their sum. Returns the fault, or ""."""
    ends = re.findall(r"^Time: ([-\d.eE+]+) seconds", boogie, re.M)
    steps = re.findall(r"^Time: ([-\d.eE+]+)\. Continuity", boogie, re.M)
    k1 = re.findall(r"^K 1 (\d+)", control, re.M)
    f33 = re.findall(r"^F 33 ([-\d.eE+]+)", control, re.M)
    if not ends or not k1 or not f33:
        return ""
    try:
        end, n, dt = float(ends[-1]), int(k1[-1]), float(f33[-1])
    except ValueError:
        return ""
    if n < 1 or dt <= 0:
        return ""
    if len(steps) == n and abs(end - n * dt) > 1e-6 * max(1.0, n * dt):
        return "the clock reads %g s after %d steps of %g s (K 1, F 33): %g s expected" % (end, n, dt, n * dt)
    return ""


def classify(status, timed_out, boogie, stderr, files, control=""):
    lines = boogie.splitlines()
    # The work began with the first iteration or step, or with a grid made
    # anew after the surface moved (some surface methods move it before the
    # first iteration line).
    work = any(l.startswith("Iter:") or l.startswith("Time:") for l in lines) or \
        sum(1 for l in lines if l.startswith("Generating grid")) >= 2
    # A refusal at reading names the line of the control file, or comes
    # before the grid (the checks of the control file as a whole).
    reading = any(l.startswith("At line ") and "of the control file" in l for l in lines) or \
        not any(l.startswith("Generating grid") or l.startswith("Have read koosurf") for l in lines)
    last_error = ""
    for i, l in enumerate(lines):
        if l.startswith("The run ends with status") and i + 1 < len(lines):
            last_error = lines[i + 1].strip()
    if not last_error:
        errs = [l.strip() for l in lines if "rror" in l]
        last_error = errs[-1] if errs else ""
    if not last_error and status not in (0, 1):
        # A message of fatal() is the last text of the log.
        text = [l.strip() for l in lines if l.strip()]
        last_error = " ".join(text[-2:]) if text else ""
    report, frames = sanitizer_report(stderr)
    stage = "work" if work else ("reading" if reading else "before work")
    if timed_out:
        # Grid sequencing of a flow the reading foretold will not converge
        # runs K 1 passes of up to 300 iterations per level, as the reading
        # says with the count: a long run that was said, not a hang.
        said = LONG_RUN_SAID.search(boogie)
        if said:
            return "warned", stage, "no end within the timeout, as the reading said: " + said.group(0), []
        return "crash", stage, "hang: no end within the timeout; last line: " + (lines[-1] if lines else ""), []
    if report or status in (77, 78):
        return "crash", stage, report or ("sanitizer status %d" % status), frames
    if status < 0:
        return "crash", stage, "signal %d; %s" % (-status, last_error), []
    side = [f for f in files if f.endswith(".run") or ".run." in f]
    if status not in (0, 1):
        if work:
            return "failed", stage, last_error, []
        return ("refused" if reading else "before"), stage, last_error, []
    if side:
        return "failed", stage, "status %d with results under side names: %s" % (status, " ".join(sorted(side)[:5])), []
    clock = clock_fault(boogie, control)
    if clock:
        return "failed", stage, "status %d, %s" % (status, clock), []
    return ("ok", stage, last_error, [])


def make_run_dir(example, control_text, workroot):
    """A project directory of the example (or base) with the control text."""
    d = tempfile.mkdtemp(prefix="run-", dir=workroot)
    src = os.path.join(ROOT, "examples", example_dir(example)) if example_dir(example) else None
    base = BASES.get(base_name(example) or "")
    for name, text in (base or {}).get("files", {}).items():
        with open(os.path.join(d, name), "w") as f:
            f.write(text)
    for f in os.listdir(src) if src else ():
        if f in ("README.md", "pictures") or f.endswith(".png") or f == "control" or \
                f in (base or {}).get("files", {}):
            continue
        shutil.copy(os.path.join(src, f), d)
    with open(os.path.join(d, "control"), "w") as f:
        f.write(control_text)
    return d


def run_engine(engine, d, timeout, sanitize=False):
    """(status, timed out, stderr bytes) of the engine run in d."""
    env = dict(os.environ)
    env.setdefault("OMP_NUM_THREADS", "2")
    env["OMP_WAIT_POLICY"] = "passive"
    if sanitize:
        env["ASAN_OPTIONS"] = "detect_leaks=0:exitcode=77"
        env["UBSAN_OPTIONS"] = "exitcode=78:halt_on_error=1:print_stacktrace=1"
    timed_out = False
    p = subprocess.Popen([engine], cwd=d, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env,
                         start_new_session=True)
    try:
        _, err = p.communicate(timeout=timeout)
        status = p.returncode
    except subprocess.TimeoutExpired:
        timed_out = True
        os.killpg(p.pid, signal.SIGKILL)
        _, err = p.communicate()
        status = -9
    return status, timed_out, err


# The threads of F 206 sum in an order of their own: two runs of the same
# control differ by about 5e-7 of the largest speed on the channel example
# and 7e-5 on the dredged trench (measured over three runs each), far above
# the 1e-8 by which a data set that changes nothing is known. A threaded run
# whose field lies within SERIAL_RECHECK_SHARE of its baseline's is run
# again on one thread (F 206 0), and so is its baseline (once), and the two
# serial fields decide. (F 18 on the channel without sediment changed its
# field by 2.8e-7 on threads, and by nothing on one.)
SERIAL_RECHECK_SHARE = 1e-3


def threaded(control):
    """Whether a control runs the threaded forms of its stages (F 206 above 1)."""
    m = re.findall(r"^F 206 +(-?\d+)", control, re.M)
    return bool(m) and int(m[-1]) > 1


def needs_serial_recheck(control, key, field, reference):
    """Whether a threaded run's field lies so near its baseline's that only
    serial runs can tell whether it changed anything."""
    if key in ("(none)", "", "F 206") or not threaded(control) or not field or not reference:
        return False
    worst, top, _ = sweep_answer.field_difference(field, reference)
    return top > 0 and worst <= SERIAL_RECHECK_SHARE * top


def serial_run(engine, example, control_text, workroot, timeout):
    """The field of the control run on one thread, the figures of its bed,
    slides and components (sweep_answer.unchanged_figures) and its log, or
    (None, None, "")."""
    d = make_run_dir(example, control_text + "F 206 0\n", workroot)
    try:
        status, timed_out, _ = run_engine(engine, d, timeout)
        names = os.listdir(d)
        name = sweep_answer.result_file(names)
        if timed_out or status not in (0, 1) or not name or "unstruc" not in names:
            return None, None, ""
        with open(os.path.join(d, "unstruc"), errors="replace") as f:
            grid = sweep_answer.read_unstruc(f.read())
        with open(os.path.join(d, name), errors="replace") as f:
            result = sweep_answer.read_result(f.read())
        boogie = ""
        try:
            with open(os.path.join(d, "boogie"), errors="replace") as f:
                boogie = f.read()
            figures = sweep_answer.unchanged_figures(boogie, d)
        except OSError:
            figures = None
        if result["counts"] != grid["counts"]:
            return None, None, ""
        return sweep_answer.field_of(grid, result), figures, boogie
    finally:
        shutil.rmtree(d, ignore_errors=True)


def base_sets_dataset(example, key):
    """Whether the base of example gives a line of the data set of key: a
    row of that data set replaces the base's line, and what it says it
    changes is said against the run without any line of it (the value the
    data set's absence leaves), not against the base."""
    base = BASES.get(base_name(example) or "")
    return bool(base) and key != "(none)" and any(same_dataset(l, key, "") for l in base["lines"])


def without_dataset(control_text, key):
    """The control without the lines of the data set of key."""
    return "".join(l + "\n" for l in control_text.splitlines() if not same_dataset(l, key, ""))


ORDINALS = {"first": 1, "second": 2, "third": 3, "fourth": 4, "fifth": 5, "sixth": 6, "seventh": 7, "eighth": 8,
            "ninth": 9, "tenth": 10}


def said_value_position(said, key):
    """The position (1-based) of the value a warning says changes nothing
    ("the second value of F 80 (1) changes nothing"), or None where it says
    so of the whole data set."""
    m = re.search(r"\bthe (\w+) value of %s \(" % re.escape(key), said or "")
    return ORDINALS.get(m.group(1)) if m else None


def with_value_defaulted(control_text, key, position):
    """The control with the value at position of the last line of key set to
    the data set's default (DEFAULTS), or None where it holds it already or
    there is no such value."""
    lines = control_text.splitlines()
    default = DEFAULTS.get(key, "").split()
    for n in range(len(lines) - 1, -1, -1):
        if not same_dataset(lines[n], key, ""):
            continue
        parts = lines[n].split()
        if len(parts) < 2 + position or len(default) < position or parts[1 + position] == default[position - 1]:
            return None
        parts[1 + position] = default[position - 1]
        lines[n] = " ".join(parts)
        return "".join(l + "\n" for l in lines)
    return None


def run_files(engine, example, control_text, workroot, timeout):
    """The files the control writes (sweep_answer.written_files), or None
    where it fails or hangs."""
    d = make_run_dir(example, control_text, workroot)
    try:
        status, timed_out, _ = run_engine(engine, d, timeout)
        return None if timed_out or status not in (0, 1) else sweep_answer.written_files(d)
    finally:
        shutil.rmtree(d, ignore_errors=True)


def serial_said_unchanged(engine, example, driver, key, control_text, repeat, workroot, timeout, reference=None):
    """The check of sweep_answer.check_said_unchanged on the control and its
    baseline (or the reference control) both run on one thread (F 206 0), or
    None."""
    if reference is None:
        reference = build_control(example, "(none)", "", driver, repeat)
    dirs = [make_run_dir(example, text + "F 206 0\n", workroot) for text in (reference, control_text)]
    try:
        ends = [run_engine(engine, d, timeout) for d in dirs]
        if any(t or st not in (0, 1) for st, t, _ in ends):
            return None
        with open(os.path.join(dirs[1], "boogie"), errors="replace") as f:
            boogie = f.read()
        c = sweep_answer.check_said_unchanged(dirs[1], sweep_answer.written_files(dirs[0]), boogie, key)
        return (c[0] + " (both run again on one thread, F 206 0: the threads' sums differ from run to run)",
                c[1]) if c else None
    finally:
        for d in dirs:
            shutil.rmtree(d, ignore_errors=True)


def serial_field(engine, example, control_text, workroot, timeout):
    """The field of the control run on one thread, or None."""
    return serial_run(engine, example, control_text, workroot, timeout)[0]


def serial_baseline(engine, out, example, driver, repeat, workroot, timeout, with_figures=False):
    """The baseline's field on one thread, computed once and kept (with the
    figures of its bed and slides where with_figures asks)."""
    path = field_path(out, example, driver, "serial.json")
    figures_path = field_path(out, example, driver, "serial_figures.json")
    kept = read_json(path)
    if kept is not None:
        field = [tuple(x) for x in kept]
        return (field, read_json(figures_path)) if with_figures else field
    field, figures, _ = serial_run(engine, example, build_control(example, "(none)", "", driver, repeat), workroot,
                                   timeout)
    if field is not None:
        for p, value in ((figures_path, figures), (path, field)):
            tmp = p + ".%d" % os.getpid() + ".%d" % threading.get_ident()
            write_json(tmp, value)
            os.replace(tmp, p)
    return (field, figures) if with_figures else field


def serial_same_answer(checks, field, engine, out, ref_key, example, key, control, repeat, workroot, timeout):
    """The checks with a failed field check of a threaded run decided on one
    thread: the threads' sums move a field whose steps are not solved to
    the end (a sediment loop's few inner iterations a step) by as much as
    the convergence leaves (the dredged trench under F 68 1: 0.1 to 0.3 %
    from run to run, 0.8 % from the serial run; serial runs are equal to
    the byte)."""
    failed = [n for n, (t, ok) in enumerate(checks) if t.startswith("field ") and not ok]
    if not failed or key == "F 206" or not threaded(control):
        return checks
    serial_reference = serial_baseline(engine, out, ref_key[0], ref_key[1], repeat, workroot, timeout)
    serial = serial_field(engine, example, control, workroot, timeout) if serial_reference else None
    c = sweep_answer.check_field(serial, serial_reference, refined=key == "F 130") if serial else None
    if not c:
        return checks
    out_checks = list(checks)
    out_checks[failed[0]] = (c[0] + " on one thread (F 206 0; on its threads %s)" % checks[failed[0]][0], c[1])
    return out_checks


# The thread count and repeats: a threaded row of a flow (a flow example,
# or a base that computes a flow without the sediment loop) is run again on
# one thread (F 206 0), and its field
# must agree within THREADS_BOUND of its top speed, THREADS_CONVERGED_BOUND
# where the run converged (the chunks of F 206 read each other's cells as
# the pass before left them: a converged flow keeps what the convergence
# leaves, 7e-7 on the channel example; a flow whose steps are not solved to
# the end keeps what its iterations leave, 1.2e-4 on the channel example's
# 10 s steps of 5 inner iterations, 4e-3 on a channel of 1 m cells). A
# threaded transient row is run twice more: every run must stop at the same
# step (F 221) and write the same steps' files with the same contents.
THREADS_CONVERGED_BOUND = 1e-5
THREADS_BOUND = 1e-2
THREAD_CHECKS = os.environ.get("SWEEP_THREAD_CHECKS", "1") != "0"


def transient_control(control):
    """Whether a control computes a transient flow (F 33 or F 17 gives a time step)."""
    m = re.findall(r"^F (?:33|17) +([-+0-9.eE]+)", control, re.M)
    try:
        return bool(m) and float(m[-1]) > 1e-8
    except ValueError:
        return False


def run_signature(d, boogie):
    """What a repeat of a run must give alike: its stop step (F 221; None
    where it names none) and its written result files with their contents."""
    m = re.search(r"The transient flow stopped at time step (\d+)", boogie)
    written = {}
    for n in sorted(os.listdir(d)):
        if re.match(r"^(result\.\d+|result\.end|compres\.\d+)$", n):
            with open(os.path.join(d, n), "rb") as f:
                written[n] = hashlib.sha1(f.read()).hexdigest()
    return (int(m.group(1)) if m else None, written)


def repeat_signature(engine, example, control_text, workroot, timeout):
    """run_signature of the control run once more, or None."""
    d = make_run_dir(example, control_text, workroot)
    try:
        _, timed_out, _ = run_engine(engine, d, timeout)
        if timed_out:
            return None
        try:
            with open(os.path.join(d, "boogie"), errors="replace") as f:
                boogie = f.read()
        except OSError:
            boogie = ""
        return run_signature(d, boogie)
    finally:
        shutil.rmtree(d, ignore_errors=True)


def threads_check(field, serial, converged, remainder=None):
    """The check of a threaded run's field against the same control's on one
    thread: (text, ok). remainder is (iterations, share of the top speed)
    that the serial run's last iterations before its convergence moved its
    field, where it was measured (convergence_remainder): the chunks take
    another path to the convergence, and stop within what it leaves."""
    if not serial:
        return ("unchecked: no field of the run on one thread (F 206 0)", True)
    worst, top, _ = sweep_answer.field_difference(field, serial)[:3]
    bound = THREADS_CONVERGED_BOUND if converged else THREADS_BOUND
    share = worst / top if top > 0 else 0.0
    said = "bound %.0e%s" % (bound, ", converged" if converged else "")
    if converged and remainder and remainder[1] > bound:
        bound = remainder[1]
        said = ("bound %.2g, converged: the run on one thread moved its field by that much of the top speed in its "
                "last %d or more iterations" % (remainder[1], remainder[0]))
    return ("threads: the field on one thread (F 206 0) within %.2g of the top speed (%s)" % (share, said),
            share <= bound)


REMAINDER_ITERATIONS = 10


def last_iteration_line(boogie):
    """The number of the last iteration line of a log ("Iter: N, Resid:"),
    or None."""
    m = re.findall(r"^Iter: (\d+), Resid:", boogie, re.M)
    return int(m[-1]) if m else None


def convergence_remainder(engine, example, control, serial, serial_boogie, workroot, timeout):
    """(iterations, share of the top speed) by which a steady run on one
    thread moved its field from REMAINDER_ITERATIONS iterations before its
    last iteration line to its convergence, or None: the run cut there by
    K 1 against the converged one."""
    last = last_iteration_line(serial_boogie)
    if not serial or not last or last <= REMAINDER_ITERATIONS or transient_control(control):
        return None
    cut = last - REMAINDER_ITERATIONS
    lines = [re.sub(r"^K 1 \d+", "K 1 %d" % cut, l) for l in control.splitlines()]
    if not any(re.match(r"^K 1 %d\b" % cut, l) for l in lines):
        return None
    # A flow that ends unconverged writes its result at a P 10 interval.
    lines = [l for l in lines if not l.startswith("P 10 ")] + ["P 10 %d" % cut]
    earlier = serial_field(engine, example, "\n".join(lines) + "\n", workroot, timeout)
    if not earlier:
        return None
    worst, top = sweep_answer.field_difference(serial, earlier)[:2]
    return (REMAINDER_ITERATIONS, worst / top) if top > 0 else None


def repeats_check(signatures):
    """The check of repeated runs of one threaded transient control: the same
    stop step and the same written files and contents. (text, ok)."""
    runs = [s for s in signatures if s is not None]
    if len(runs) < 2:
        return ("unchecked: the repeats did not end", True)
    stops = [s[0] for s in runs]
    same_stop = len(set(stops)) == 1
    same_files = all(s[1] == runs[0][1] for s in runs)
    return ("repeats: %d runs on threads stopped at %s, %s" %
            (len(runs), "/".join("-" if x is None else str(x) for x in stops),
             "the same files" if same_files else "other files or contents"), same_stop and same_files)


def execute(engine, r, repeat, workroot, timeout, logdir, sanitize):
    key, value, example, driver = r
    base = BASES.get(base_name(example) or "")
    d = make_run_dir(example, build_control(example, key, value, driver, repeat), workroot)
    start = time.time()
    status, timed_out, err = run_engine(engine, d, timeout, sanitize)
    secs = time.time() - start
    stderr = err.decode(errors="replace")
    try:
        with open(os.path.join(d, "boogie"), errors="replace") as f:
            boogie = f.read()
    except OSError:
        boogie = ""
    files = os.listdir(d)
    with open(os.path.join(d, "control"), errors="replace") as f:
        control = f.read()
    cls, stage, last_error, frames = classify(status, timed_out, boogie, stderr, files, control)
    warnings = [l.strip() for l in boogie.splitlines() if WARN.search(l)]
    rid = run_id(r)
    checks = []
    if cls == "ok":
        out = os.path.dirname(logdir)
        ref_key = same_answer_reference(key, example, driver, value)
        reference = None
        if ref_key and os.path.exists(field_path(out, *ref_key)):
            with open(field_path(out, *ref_key)) as f:
                reference = [tuple(x) for x in json.load(f)]
        base_reference = None
        if base and base.get("reference"):
            path = field_path(out, base["reference"], driver)
            if os.path.exists(path):
                with open(path) as f:
                    base_reference = [tuple(x) for x in json.load(f)]
        nothing = sweep_answer.computed_nothing(boogie, control)
        # A run from rest in its base is held to the main driver on its own
        # control at the same written steps; the figures of the reference
        # runs.
        main_series = None
        kind = main_reference(key, value, example, driver)
        if kind in (BASE_MAIN, OWN_MAIN):
            main_series = read_json(series_path(out, example, *((key, value) if kind == OWN_MAIN else ("(none)", ""))))
            main_series = [(t, [tuple(x) for x in f]) for t, f in main_series] if main_series else None
        reference_figures = read_json(field_path(out, *ref_key, "figures.json")) \
            if bed_change_compared(key, driver, ref_key) else None
        base_figures = None
        if base and base.get("reference_base"):
            base_figures = read_json(field_path(out, BASE_PREFIX + base["reference_base"], driver, "figures.json"))
        try:
            checks, field = ([], None) if nothing else sweep_answer.answer_checks(
                d, example, control, boogie, reference, ref_key is not None, checked_base(base, driver),
                base_reference, key, main_series, reference_figures, base_figures, kind == ITSELF)
        except Exception as e:  # a file the checks cannot read is told, not a stop of the sweep
            checks, field = [("unchecked: %s: %s" % (type(e).__name__, e), True)], None
        if ref_key and reference is None:
            checks.append(("unchecked: no field of %s / %s to compare" % ref_key, True))
        if ref_key and reference and field:
            checks = serial_same_answer(checks, field, engine, out, ref_key, example, key, control, repeat, workroot,
                                        timeout)
        if THREAD_CHECKS and field and key != "F 206" and threaded(control):
            # Every flow row: the flow examples and the bases whose letters
            # compute a flow without the sediment loop.
            if example in FLOW or (example.startswith(BASE_PREFIX) and "W" in sweep_answer.letters(control) and
                                   "S" not in sweep_answer.letters(control)):
                serial, _, serial_boogie = serial_run(engine, example, control, workroot, timeout)
                converged = "Solution converged" in boogie
                check = threads_check(field, serial, converged)
                if converged and not check[1]:
                    remainder = convergence_remainder(engine, example, control, serial, serial_boogie, workroot,
                                                      timeout)
                    check = threads_check(field, serial, converged, remainder)
                checks.append(check)
            if transient_control(control):
                signatures = [run_signature(d, boogie)]
                signatures += [repeat_signature(engine, example, control, workroot, timeout) for _ in range(2)]
                checks.append(repeats_check(signatures))
        if key == "(none)" and field:
            write_json(field_path(out, example, driver), field)
        if key == "(none)":
            write_json(field_path(out, example, driver, "figures.json"), sweep_answer.run_figures(boogie, d))
            write_json(field_path(out, example, driver, "files.json"), sweep_answer.written_files(d))
        # A run that says its data set changes nothing leaves every file of
        # its baseline as it was (within 1e-8); a threaded one that does not
        # is judged on one thread, its baseline too (the threads' sums move
        # the channel's pressures by 3e-8 of the largest from run to run).
        if key != "(none)" and cls == "ok":
            reference, base_files = None, read_json(field_path(out, example, driver, "files.json"))
            said_line = sweep_answer.said_changes_nothing(boogie, key)
            # A warning of one value is held to the run with that value at its
            # default, the row's other values kept; a data set the base gives
            # to the run without it.
            position = said_value_position(said_line, key)
            if position:
                reference = with_value_defaulted(control, key, position)
            elif said_line and base_sets_dataset(example, key):
                reference = without_dataset(control, key)
            if reference:
                base_files = run_files(engine, example, reference, workroot, timeout)
            said = sweep_answer.check_said_unchanged(d, base_files, boogie, key)
            if said and not said[1] and threaded(control):
                said = serial_said_unchanged(engine, example, driver, key, control, repeat, workroot, timeout,
                                             reference) or said
            if said:
                checks.append(said)  # out of bounds: a wrong answer
        if base and base.get("from_rest") and driver == MAIN_STEPS:
            write_json(series_path(out, example, key, value), sweep_answer.written_fields(d, os.listdir(d)))
        # Each driver's baseline against the main driver's on the same
        # example (or base): its first sediment step and its near-bed k,
        # against the main driver's steps converged where they run.
        if key == "(none)" and driver not in ("default", CONVERGED, MAIN_STEPS) and not nothing:
            main_figures = read_json(field_path(out, example, CONVERGED, "figures.json")) or \
                read_json(field_path(out, example, "default", "figures.json"))
            checks += sweep_answer.check_against_main_driver(sweep_answer.run_figures(boogie, d), main_figures, boogie)
        cls = answer_class(cls, checks, nothing, key == "K 1" and sweep_answer.NOTHING.search(boogie) is not None)
        if cls == "ok" and field and not may_change_nothing(key, value, example, driver):
            # A data set whose answer is its baseline's, and that no warning
            # names, changes nothing and says nothing.
            reference = read_json(field_path(out, example, driver))
            reference = [tuple(x) for x in reference] if reference else None
            # A sediment run may change its bed or its slides, and a run of
            # components those, and leave the velocities of its last step as
            # they were.
            reference_figures = (read_json(field_path(out, example, driver, "figures.json")) or {}).get("unchanged")
            unchanged = sweep_answer.check_unchanged(field, reference, boogie, key,
                                                     sweep_answer.unchanged_figures(boogie, d), reference_figures)
            if not unchanged and needs_serial_recheck(control, key, field, reference):
                serial_reference, serial_reference_figures = serial_baseline(
                    engine, out, example, driver, repeat, workroot, timeout, with_figures=True)
                # The run on one thread is the one whose field decides: a
                # warning its log gives names the data set as well (the
                # hydrostatic driver's steady field on threads depends on
                # their timing by up to 1.5e-4 of the largest speed, the
                # channel's side correction moving 169.63 to 169.86 kg/s,
                # where the end tests of F 157 and F 388 need round-off).
                serial, serial_figures, serial_boogie = serial_run(engine, example, control, workroot, timeout) \
                    if serial_reference else (None, None, "")
                unchanged = sweep_answer.check_unchanged(serial, serial_reference, boogie + serial_boogie, key,
                                                         serial_figures, serial_reference_figures)
                if unchanged:
                    unchanged = (unchanged[0] + " (both run again on one thread, F 206 0: the threads' sums "
                                 "differ from run to run)", unchanged[1])
            # A data set that changed a file the run writes beyond the
            # threads' round-off (koomin.bed under F 535 with letter H)
            # changed something, whatever the field.
            base_files = read_json(field_path(out, example, driver, "files.json"))
            if unchanged and base_files is not None and sweep_answer.files_changed(d, base_files, 1e-6):
                unchanged = None
            if unchanged:
                checks.append(unchanged)
                cls = "silent"
        if cls in ("wrong", "silent"):
            last_error = "status %d, %s" % (status, "; ".join(t for t, ok in checks if not ok))
        if cls == "nothing":
            last_error = "status %d without an iteration or a time step of the letters %s" % (
                status, sweep_answer.letters(control))
    if cls in ("failed", "crash", "before", "wrong", "silent", "nothing"):
        with open(os.path.join(logdir, rid + ".txt"), "w") as f:
            f.write("data set: %s %s\nexample: %s\ndriver: %s\nstatus: %d\n\n--- control\n" %
                    (key, value, example, driver, status))
            with open(os.path.join(d, "control")) as c:
                f.write(c.read())
            f.write("\n--- checks\n" + "\n".join("%s%s" % ("" if ok else "OUT OF BOUNDS: ", t) for t, ok in checks)
                    + "\n")
            f.write("\n--- end of boogie\n" + "\n".join(boogie.splitlines()[-30:]) + "\n")
            f.write("\n--- stderr\n" + stderr[-6000:] + "\n")
    shutil.rmtree(d, ignore_errors=True)
    return dict(id=rid, dataset=key, value=value, example=example, driver=driver, cls=cls, status=status,
                stage=stage, seconds="%.1f" % secs, last_error=last_error, warnings=warnings, frames=frames,
                tail=boogie.splitlines()[-6:], checks="; ".join(t for t, _ in checks),
                wrong="; ".join(t for t, ok in checks if not ok))


def wrong_kinds(last_error):
    """The kinds of the faults of a wrong answer's text ("status 1, step
    balance 13.1 % ...; size defects: ..."): each fault's words before its
    first figure or colon."""
    text = re.sub(r"^status -?\d+, ", "", last_error)
    return {re.split(r"[:\d]", part, 1)[0].strip() for part in text.split("; ") if part.strip()}


def clean(s):
    return str(s).replace("\t", " ").replace("\n", " ").replace("|", "/")


class Results:
    def __init__(self, out):
        self.out = out
        self.rows = []
        self.baseline = {}
        self.lock = threading.Lock()
        self.table = os.path.join(out, "table.tsv")
        self.done = set()
        self.basefile = os.path.join(out, "baselines.json")
        if os.path.exists(self.basefile):
            with open(self.basefile) as f:
                self.baseline = {tuple(k.split("\t")): set(v) for k, v in json.load(f).items()}
        if os.path.exists(self.table):
            with open(self.table) as f:
                head = f.readline().rstrip("\n").split("\t")
                for line in f:
                    cols = line.rstrip("\n").split("\t")
                    if len(cols) == len(head):
                        row = dict(zip(head, cols))
                        if row["class"] == "refused" and row["stage"] != "reading":
                            row["class"] = "before"
                        if row["id"] in self.done:
                            self.rows = [x for x in self.rows if x["id"] != row["id"]]
                        self.rows.append(row)
                        self.done.add(row["id"])
        else:
            with open(self.table, "w") as f:
                f.write("\t".join(COLUMNS) + "\n")

    def add(self, res):
        with self.lock:
            if res["dataset"] == "(none)":
                self.baseline[(res["example"], res["driver"])] = set(res["warnings"])
                with open(self.basefile, "w") as f:
                    json.dump({"\t".join(k): sorted(v) for k, v in self.baseline.items()}, f)
            new = ""
            if res["cls"] == "ok" and res["dataset"] != "(none)":
                base = {norm(w) for w in self.baseline.get((res["example"], res["driver"])) or ()}
                extra = [w for w in res["warnings"] if norm(w) not in base]
                if extra:
                    res["cls"] = "warned"
                    new = extra[0]
            if res["cls"] == "crash" and res["frames"]:
                res["last_error"] = res["last_error"] + " @ " + " | ".join(
                    re.sub(r"^#\d+ 0x[0-9a-f]+ in |/\S*/src/", "", f) for f in res["frames"][:3])
            row = {c: clean(v) for c, v in dict(res, new_warning=new, **{"class": res["cls"]}).items()}
            self.rows.append(row)
            with open(self.table, "a") as f:
                f.write("\t".join(row.get(c, "") for c in COLUMNS) + "\n")

    def summary(self, title, total):
        with self.lock:
            rows = list(self.rows)
        counts = {c: 0 for c in CLASSES}
        for r in rows:
            counts[r["class"]] = counts.get(r["class"], 0) + 1
        out = ["# %s" % title, "",
               "%s; %d of %d runs done." % (time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime()), len(rows), total), "",
               "| class | runs |", "|---|---|"]
        for c in CLASSES:
            out.append("| %s | %d |" % (CLASS_TITLE[c], counts.get(c, 0)))
        out.append("")
        # The runs that ended 0 or 1 with an answer outside the bounds of
        # scripts/sweep_answer.py, and those that computed nothing. A wrong
        # answer whose faults its example or base shows under the same
        # driver alone is counted apart (with the baseline's row).
        basewrong = {(r["example"], r["driver"]): wrong_kinds(r["last_error"]) for r in rows
                     if r["dataset"] == "(none)" and r["class"] == "wrong"}
        aswrong = {}
        for r in rows:
            if r["class"] == "wrong" and r["dataset"] != "(none)":
                b = basewrong.get((r["example"], r["driver"]))
                if b is not None and wrong_kinds(r["last_error"]) <= b:
                    aswrong.setdefault((r["example"], r["driver"]), []).append(r)
        skipwrong = {r["id"] for rs in aswrong.values() for r in rs}
        if aswrong:
            out += ["## wrong answers as their example or base gives under the driver alone", "",
                    "| example / driver | runs | data sets | the baseline's faults |", "|---|---|---|---|"]
            for k, rs in sorted(aswrong.items()):
                base = next((r for r in rows if r["dataset"] == "(none)" and (r["example"], r["driver"]) == k), None)
                out.append("| %s / %s | %d | %s | %s |" % (k[0], k[1], len(rs), ", ".join(
                    sorted({r["dataset"] for r in rs}))[:200], (base or {}).get("last_error", "")[:300]))
            out.append("")
        for c in ("wrong", "silent", "nothing"):
            sel = sorted((r for r in rows if r["class"] == c and r["id"] not in skipwrong),
                         key=lambda r: (r["dataset"], r["value"], r["example"], r["driver"]))
            out += ["## %s (%d)" % (CLASS_TITLE[c], len(sel)), "",
                    "| data set | value | example | driver | status | out of bounds | every figure |",
                    "|---|---|---|---|---|---|---|"]
            for r in sel:
                out.append("| %s | %s | %s | %s | %s | %s | %s |" % (
                    r["dataset"], r["value"], r["example"], r["driver"], r["status"], r["last_error"][:300],
                    r.get("checks", "")[:400]))
            out.append("")
        # A run that fails as its example does under the same driver alone
        # says nothing of its data set: those runs are counted apart.
        basefail = {(r["example"], r["driver"]): (r["class"], norm(r["last_error"])) for r in rows
                    if r["dataset"] == "(none)" and r["class"] in ("crash", "failed", "before")}
        kinds, asbase = {}, {}
        for r in rows:
            if r["class"] in ("crash", "failed", "before"):
                b = basefail.get((r["example"], r["driver"]))
                if r["dataset"] != "(none)" and b and b[0] == r["class"] and \
                        re.sub(r"\(#\)", "", b[1]) == re.sub(r"\(#\)", "", norm(r["last_error"])):
                    asbase.setdefault((r["example"], r["driver"]), []).append(r)
                    continue
                kinds.setdefault((r["class"], r["dataset"], norm(shorten(r["last_error"]))[:120]), []).append(r)
        if asbase:
            out += ["## runs that fail as their example does under the driver alone", "",
                    "| example / driver | runs | last error |", "|---|---|---|"]
            for k, rs in sorted(asbase.items()):
                out.append("| %s / %s | %d | %s |" % (k[0], k[1], len(rs), rs[0]["last_error"][:200]))
            out.append("")
        out += ["## the failures by data set and message (%d kinds)" % len(kinds), "",
                "| class | data set | runs | values | examples / drivers | last error (first run) |",
                "|---|---|---|---|---|---|"]
        for (c, ds, _), rs in sorted(kinds.items(), key=lambda t: (CLASSES.index(t[0][0]) * -1, t[0][1])):
            vals = sorted({r["value"] for r in rs})
            where = sorted({"%s/%s" % (r["example"], r["driver"]) for r in rs})
            out.append("| %s | %s | %d | %s | %s | %s |" % (c, ds, len(rs), "; ".join(vals)[:200],
                                                           ", ".join(where)[:200], shorten(rs[0]["last_error"])[:300]))
        out.append("")
        # The end of boogie (and the top frames of a sanitizer report) of the
        # first run of each kind of failure after the work or crash.
        out += ["## the end of boogie of the first run of each kind (failed after the work, crash)", ""]
        for (c, ds, _), rs in sorted(kinds.items(), key=lambda t: (CLASSES.index(t[0][0]) * -1, t[0][1])):
            if c not in ("crash", "failed"):
                continue
            r = rs[0]
            out.append("### %s %s on %s, %s (%s, status %s; %d runs of this kind)" % (
                r["dataset"], r["value"], r["example"], r["driver"], c, r["status"], len(rs)))
            out.append("")
            out.append("```")
            try:
                with open(os.path.join(self.out, "logs", r["id"] + ".txt"), errors="replace") as f:
                    text = f.read()
                boogie = text.split("--- end of boogie\n", 1)[-1].split("\n--- stderr\n", 1)
                tail = [l for l in boogie[0].splitlines() if l.strip()][-8:]
                out += [l[:300] for l in tail]
                if len(boogie) > 1:
                    frames = [l.strip() for l in boogie[1].splitlines() if re.match(r"\s*#\d+ ", l)][:6]
                    head = [l.strip() for l in boogie[1].splitlines() if "ERROR:" in l or "runtime error" in l][:1]
                    if head or frames:
                        out.append("--- stderr")
                        out += [shorten(l)[:300] for l in head + frames]
            except OSError:
                out.append("(no log: %s)" % r["last_error"][:300])
            out += ["```", ""]
        skip = {r["id"] for rs in asbase.values() for r in rs}
        for c in ("crash", "failed", "before"):
            sel = [r for r in rows if r["class"] == c and r["id"] not in skip]
            out += ["## %s (%d)" % (CLASS_TITLE[c], len(sel)), "",
                    "| data set | value | example | driver | status | stage | last error | log |", "|---|---|---|---|---|---|---|---|"]
            for r in sorted(sel, key=lambda r: (r["dataset"], r["value"], r["example"], r["driver"])):
                out.append("| %s | %s | %s | %s | %s | %s | %s | logs/%s.txt |" % (
                    r["dataset"], r["value"], r["example"], r["driver"], r["status"], r["stage"],
                    r["last_error"][:300], r["id"]))
            out.append("")
        causes = {}
        for r in rows:
            if r["class"] == "refused":
                causes.setdefault((r["dataset"], norm(r["last_error"])), []).append(r)
        out += ["## refused at reading: the causes (%d)" % len(causes), "",
                "| data set | runs | first value | cause |", "|---|---|---|---|"]
        for (ds, _), rs in sorted(causes.items()):
            out.append("| %s | %d | %s | %s |" % (ds, len(rs), rs[0]["value"], rs[0]["last_error"][:200]))
        out.append("")
        base = [r for r in rows if r["dataset"] == "(none)"]
        out += ["## the examples under each driver alone (%d)" % len(base), "",
                "| example | driver | class | status | last error | its figures | its warnings |",
                "|---|---|---|---|---|---|---|"]
        for r in sorted(base, key=lambda r: (r["example"], r["driver"])):
            ws = sorted(self.baseline.get((r["example"], r["driver"])) or [])
            out.append("| %s | %s | %s | %s | %s | %s | %s |" % (
                r["example"], r["driver"], r["class"], r["status"], r["last_error"][:150], r.get("checks", "")[:300],
                "<br>".join(w[:160] for w in ws)))
        out.append("")
        warned = {}
        for r in rows:
            if r["class"] == "warned":
                warned.setdefault(norm(r["new_warning"]), []).append(r)
        out += ["## warnings of their own (%d kinds)" % len(warned), "", "| runs | first run | warning |", "|---|---|---|"]
        for w, rs in sorted(warned.items(), key=lambda t: -len(t[1])):
            r = rs[0]
            out.append("| %d | %s %s on %s, %s | %s |" % (len(rs), r["dataset"], r["value"], r["example"], r["driver"],
                                                       r["new_warning"][:200]))
        out.append("")
        with open(os.path.join(self.out, "summary.md.tmp"), "w") as f:
            f.write("\n".join(out) + "\n")
        os.replace(os.path.join(self.out, "summary.md.tmp"), os.path.join(self.out, "summary.md"))
        with open(os.path.join(self.out, "table.md.tmp"), "w") as f:
            f.write("| data set | value | example | driver | class | status | last error |\n|---|---|---|---|---|---|---|\n")
            for r in rows:
                f.write("| %s | %s | %s | %s | %s | %s | %s |\n" % (r["dataset"], r["value"], r["example"], r["driver"],
                                                                     r["class"], r["status"], r["last_error"][:200]))
        os.replace(os.path.join(self.out, "table.md.tmp"), os.path.join(self.out, "table.md"))


def main(argv):
    import argparse
    p = argparse.ArgumentParser(description="option sweep of the control file's data sets")
    p.add_argument("out")
    p.add_argument("--engine", default=os.path.join(ROOT, "build-sanitize", "tovak"))
    p.add_argument("--datasets-tool", default=os.path.join(ROOT, "build", "tovak_datasets"))
    p.add_argument("-P", "--jobs", type=int, default=3)
    p.add_argument("--timeout", type=float, default=180)
    p.add_argument("--only", default="", help="comma-separated data sets, e.g. 'F 68,F 130'")
    p.add_argument("--drivers", default=",".join(DRIVERS))
    p.add_argument("--examples", default="", help="comma-separated examples the runs are restricted to")
    p.add_argument("--examples-per-dataset", type=int, default=0,
                   help="at most N examples per data set (0: every example it fits)")
    p.add_argument("--driver-values", type=int, default=2,
                   help="values per data set run under the drivers, beyond the data sets run first (0: all)")
    p.add_argument("--values-per-dataset", type=int, default=0,
                   help="at most N values per data set beyond its default (0: every value), except the data sets "
                        "of --all-values")
    p.add_argument("--all-values", default="", help="comma-separated data sets that keep every value")
    p.add_argument("--bases", default="all",
                   help="comma-separated context bases to run the data sets in (%s), 'all' or 'none'" %
                        ", ".join(BASES))
    p.add_argument("--bases-only", action="store_true",
                   help="only the runs in the bases (and the baselines their checks compare with)")
    p.add_argument("--list-bases", action="store_true",
                   help="print each data set's bases (or why it has none) and stop")
    p.add_argument("--sanitize", action="store_true")
    p.add_argument("--list", action="store_true", help="print the planned runs and stop")
    p.add_argument("--summary-only", action="store_true", help="write summary.md from OUT's table and stop")
    p.add_argument("--redo", default="", help="comma-separated classes whose runs of this plan in OUT's table run again")
    p.add_argument("--summary-every", type=float, default=300, help="seconds between summaries")
    a = p.parse_args(argv)
    a.engine = os.path.abspath(a.engine)
    if a.summary_only:
        r = Results(a.out)
        r.summary("Option sweep: %s" % a.out, len(r.rows))
        return 0
    only = {s.strip() for s in a.only.split(",") if s.strip()} or None
    if a.bases.strip() == "all":
        bases = None
    elif a.bases.strip() == "none":
        bases = []
    else:
        bases = [b.strip() for b in a.bases.split(",") if b.strip()]
        unknown = [b for b in bases if b not in BASES]
        if unknown:
            p.error("unknown base(s) %s; the bases are %s" % (", ".join(unknown), ", ".join(BASES)))
    if a.list_bases:
        for key, (bs, why) in sorted(context_table(a.datasets_tool).items()):
            if only and key not in only:
                continue
            print("%s\t%s" % (key, ", ".join(bs) if bs else "none: " + why))
        return 0
    drivers = [d.strip() for d in a.drivers.split(",") if d.strip()]
    keep_all = {x.strip() for x in a.all_values.split(",") if x.strip()}
    runs = plan(a.datasets_tool, only, drivers, a.examples_per_dataset or None, a.driver_values,
                a.values_per_dataset, keep_all, bases)
    if a.bases_only:
        refs = {BASES[b].get("reference") for b in BASES}
        runs = [r for r in runs if base_name(r[2]) or (r[0] == "(none)" and r[2] in refs)]
    if a.examples:
        # A base counts as its example's, and as itself (base:NAME).
        keep = {e.strip() for e in a.examples.split(",") if e.strip()}
        runs = [r for r in runs if r[2] in keep or example_dir(r[2]) in keep]
    if a.list:
        for r in runs:
            print("\t".join(r))
        print("%d runs" % len(runs), file=sys.stderr)
        return 0
    os.makedirs(a.out, exist_ok=True)
    logdir = os.path.join(a.out, "logs")
    os.makedirs(logdir, exist_ok=True)
    repeat = {control_doc.key_of(r): r["repeat"] for r in control_doc.read_rows(a.datasets_tool)}
    # The table of the bases beside the runs: each data set's bases, or why
    # it has none.
    with open(os.path.join(a.out, "bases.tsv"), "w") as f:
        for key, (bs, why) in sorted(context_table(a.datasets_tool).items()):
            f.write("%s\t%s\n" % (key, ", ".join(bs) if bs else "none: " + why))
    res = Results(a.out)
    redo = {c.strip() for c in a.redo.split(",") if c.strip()}
    if redo:
        # Only the runs of this plan run again: the rows of another call's
        # plan keep their class.
        planned = {run_id(r) for r in runs}
        res.rows = [r for r in res.rows if r["class"] not in redo or r["id"] not in planned]
        res.done = {r["id"] for r in res.rows}
        with open(res.table, "w") as f:
            f.write("\t".join(COLUMNS) + "\n")
            for r in res.rows:
                f.write("\t".join(r.get(c, "") for c in COLUMNS) + "\n")
    todo = [r for r in runs if run_id(r) not in res.done]
    workroot = tempfile.mkdtemp(prefix="tovak-sweep-")
    title = "Option sweep: %s" % os.path.basename(a.engine.rstrip("/")) + (
        " (%s)" % os.path.basename(os.path.dirname(a.engine)))
    total = len(res.rows) + len(todo)
    last = time.time()
    try:
        # The baselines of the default driver come first: the others compare
        # their fields with them.
        # The bases' baselines come after the examples': the checks of a
        # base compare with the field of its example.
        first = ("default", CONVERGED)
        baselines = [r for r in todo if r[0] == "(none)" and r[3] in first and not base_name(r[2])]
        others = [r for r in todo if r[0] == "(none)" and r[3] not in first and not base_name(r[2])]
        # The bases' main drivers and the reference bases come before the
        # other drivers of the bases, which compare with them.
        refs = {BASES[b].get("reference_base") for b in BASES}
        based_refs = [r for r in todo if r[0] == "(none)" and base_name(r[2]) and (r[3] == MAIN_STEPS or
                                                                                  base_name(r[2]) in refs)]
        based = [r for r in todo if r[0] == "(none)" and base_name(r[2]) and r[3] == "default" and r not in based_refs]
        based_drivers = [r for r in todo if r[0] == "(none)" and base_name(r[2]) and r not in based_refs + based]
        # The main driver's runs with a data set's line come before the
        # data set's runs under the other drivers.
        rest_main = [r for r in todo if r[0] != "(none)" and r[3] == MAIN_STEPS]
        rest = [r for r in todo if r[0] != "(none)" and r[3] != MAIN_STEPS]
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            for batch in (baselines, others, based_refs, based, based_drivers, rest_main, rest):
                futs = [pool.submit(execute, a.engine, r, repeat, workroot, a.timeout, logdir, a.sanitize)
                        for r in batch]
                for fut in concurrent.futures.as_completed(futs):
                    res.add(fut.result())
                    if time.time() - last > a.summary_every:
                        res.summary(title, total)
                        last = time.time()
    finally:
        res.summary(title, total)
        shutil.rmtree(workroot, ignore_errors=True)
    counts = {}
    for r in res.rows:
        counts[r["class"]] = counts.get(r["class"], 0) + 1
    print("option sweep: " + ", ".join("%s %d" % (c, counts.get(c, 0)) for c in CLASSES))
    return 1 if any(counts.get(c) for c in ("crash", "failed", "before", "wrong", "silent", "nothing")) else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
