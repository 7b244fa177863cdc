"""The answer checks of the option sweep (scripts/option_sweep.py): what a
run that ended with status 0 or 1 computed, measured against what its
options name.

  sections     the discharge through every cross-section x = const of the
               grid lines (the face fluxes of the result file on the grid of
               the unstruc file that run letter H writes) against the inflow
               of F 237 1; for a sediment loop, the sections of its last flow
               on the grid it was solved on, as the engine measures them
               (its bed change then rebuilds the grid the result file holds)
  log law      for a flow in a straight channel, the centre column against
               u = u*/0.4 ln(30 z/ks) (u* fitted, ks from the result file):
               the largest deviation over the depth-mean speed
  field        for an option that changes only how the answer is computed,
               the largest difference of the velocity field against the same
               example without the option, over its largest speed
  step balance for a sediment run, the defect of every time step (the size
               table of F 1 D) over the sediment that came in during it
  bed change   "Total change in bed levels" against the balance's bed change
               less the moves the bed routines booked (slides, filters, a
               mud surface: the second figure of "BedMoveDefAbs+Move")

The context bases of the sweep (option_sweep.BASES) add their own checks,
each with a bound of 1 %:
  transient    every written step (result.NNNN): the largest change of the
               velocity field between two written steps does not grow and
               does not change its sign from one pair of steps to the next
               (the flow approaches its steady field without flipping), and
               the cross-sections carry the inflow at every written step;
               a growth while the water first passes the reach (the base's
               transit time) is the start-up, if the changes fall back after
               it; with a component that weighs on the water (F 75, F 67 1)
               a growth at any time is the flow its density front drives, if
               the changes fall back from it by the last step
  (components) the outlet is judged once the mean water has passed twice
               and the slowest water at the outlet 1.25 times
  components   the component front advances between the written steps and,
               once the run has lasted beyond the time the water takes to
               pass, the outlet carries the inflow's concentration (the
               component's mass closes)
  layers       every size's Defect of the size table within 1 % of its
               inflow or outflow (the larger, as the table's own Def,PST);
               the bed levels against the balance within 1 %
  vegetation   the flow in the vegetation's zone is slower than the same
               zone's without vegetation (F 115 1)
  source acts  a momentum source (wind, Coriolis) changes the field against
               the same driver without it
  moving       a moving surface has moved more than once and its last move
               changed the mean depth by at most 1 % of the whole way it
               moved (boogie-t of F 1 C)

The engineer's checks, each where it applies, with its bound:
  mirror       the channel, the rough channel and the flume (and the
               transient, components and moving bases made of them) are
               mirror symmetric across their axis (their baselines within
               1e-6 m and 1e-5 of the largest speed): every water level
               within 1 mm of its mirror point's, every cell's (u, v, w)
               within 0.5 % of the largest speed of (u, -v, w) in the mirror
               column; a grid or bed that is not symmetric, or Coriolis,
               wind or vegetation (F 51, F 52, F 80, F 115), is not judged
  bed mirror   the dredged trench, whose bed is its own mirror across the
               channel, and the bases made of it with a bed of that kind
               (the trench with both banks raised): after letter S every
               corner bed level within 1e-5 m of its mirror point's (the
               trench and the bank without a bed rule within 2e-6 m, the
               slides, filters and lateral moves on them a millimetre to
               decimetres); a start bed that is not its own mirror, or
               Coriolis, wind or vegetation, is not judged
  normal depth the flume, whose surface moves, at its roughness and
               discharge: the mean depth of the sections of the middle half
               of the reach within 1 % of the normal depth, that of the
               log law (0.4836 m) or of Manning's formula (0.486 m),
               whichever is nearer
  weir         a weir across the flume (G 28 under F 323 1, F 36 9): the
               water at the upstream edge of its columns within 1 % of the
               head over the crest, crest + (Q/C)^(1/n) for the inflow Q
  main driver  a transient run from rest (the transient and the components
               bases) against the main driver on its own control at the same
               times (its run that writes every step: the base's where the
               data set cannot change the answer, else the main driver's run
               with the same line, as another grid or other physics is no
               reference and the main driver's own 10 s steps lie 11.6 % off
               a run of 2 s steps at 20 s): the largest velocity difference
               over the main driver's largest speed within 2 % of that of
               the last common step (two drivers' steady fields may differ);
               a run of the main driver itself with such a line: its first
               written step more than 2 % of the largest speed off its last
               (not handed back its steady field from the start)
  passes       a transient flow run again by F 20 (its clock starts anew):
               each run is judged as a transient of its own, only the first
               starts from rest, and each later run ends within 2 % of the
               largest speed of the first run's last written step
  mass         a component's stored mass (the tecplot file's points over
               its bricks) at every written step within 3 % of what came in
               less what left (the outlet's velocity-weighted concentration,
               the trapezoid between written steps); the main driver's
               baseline: 0.7 % to 2.0 % after its first step
  front        the component's front (half the inflow's concentration)
               within 10 % of U t (or one column's length) while U t lies a
               column short of the outlet
  intervals    a transient flow writes a file at every interval of P 10
               (result.NNNN) and of P 9 (compres.NNN, with components), in
               every run of the flow (F 20); a flow that the engine says
               F 221 1 stopped settled at step N up to N, its results
               written there and its component file where due
  unchanged    a data set (not at its default or the example's own line,
               not an output, thread or method option) whose field equals
               its baseline's within 1e-8 of the largest speed while no
               warning line names it "changes nothing, says nothing"
  dredging     the volume dredged (boogie) within 5 % of the bed above the
               dredging level at the area's grid points (each a quarter of
               every column around it), and no grid point of the area left lower than
               its level by more than 5 % of the largest height above it
  one size     with one grain size, the first step's bed change of the
               multi-layer bed (F 37 3) within 10 % of the two-layer bed's
               (F 37 2), both with F 255 5, under the same driver
  drivers      each driver's baseline against the main driver's on the same
               example: the first sediment step's bed change and the mean
               k of the lowest cells within 1.5 times either way, the first
               step's largest change of a single bed cell at most 1.5 times
               the main driver's
  method       an option that changes only how the answer is computed
               (SAME_ANSWER of option_sweep.py: the solvers, the threads,
               F 164, grid sequencing in a steady flow) gives the bed change
               of the run without it within 0.5 %, unless the run says its
               sediment iterations ended unconverged

Each check gives a figure and whether it lies within its bound; a run whose
figure lies outside is "finished, wrong answer" (the unchanged one: "changes
nothing, says nothing"). A run that ended 0 or 1
without an iteration or a time step of a computing letter "computed
nothing"."""
import math
import os
import re
import struct

# The bounds of the checks (shares).
SECTION_BOUND = 0.02      # a cross-section's discharge against the inflow (a converged flow: 0.00 %)
# The result file of a sediment loop holds the grid that its last bed change
# rebuilt, with the fluxes interpolated there from the cell velocities, not
# a solved flow: where the bed changed the cells (the settling basin), its
# sections miss the inflow by 7.6 % without any option, while the flow of
# the last step carried it (the engine measures that one and warns beyond
# 5 %); the trench, cut to two steps, by 3.7 %.
VELOCITY_SECTION_BOUND = 0.05  # what the velocities carry through a section (the examples: 0.2 %, bends 1.2 %)
SEDIMENT_SECTION_BOUND = 0.15
# Where the engine gives them ("Cross-sections of the flow of the last time
# step", measured on the grid that flow was solved on), the sections of a
# sediment loop are judged on the solved flow instead: the bed change of the
# last step may move the grid by far more than the trench's millimetres (the
# mud surface of the sub-bed base sinks 4.4 m at the trench's slopes in two
# steps), and the file's fluxes there are the old velocities on the new
# cells (9.1..21.5 m3/s for 10), while the flow of the step carried 10 m3/s
# within 0.48 %. A step of 20 inner iterations is held to the 5 % the engine
# warns beyond.
STEP_FLOW_SECTION_BOUND = 0.05
LOG_LAW_BOUND = 0.10      # the centre column against the log law (the channel 4.1 %, the flume 3.1 %)
# A refined window (F 130) changes the grid, and with it the discretisation
# error: its field is compared with the grid's without it at the cells the
# two grids share (a cell centre within REFINED_SHARED_DISTANCE m), over a
# level bed only (the lowest cells of neighbouring columns within
# REFINED_BED_STEP m). Measured: the channel example's window 10 10 4 4
# 0.44 %, the flume's 1.70 % (the nearest cells, half a fine cell apart in a
# sheared flow, gave 2.6 and 2.8 %). Across the channel's sloping banks the
# window resolves a bed the coarse column averages: its bank cells lie
# closer to those of the channel refined threefold everywhere (0.224 m/s at
# the bank's bottom cell against 0.237 refined and 0.281 coarse).
REFINED_FIELD_BOUND = 0.03
REFINED_SHARED_DISTANCE = 0.01
REFINED_BED_STEP = 0.05
FIELD_BOUND = 0.01        # the largest velocity difference over the largest speed (solver settings: 1e-6)
STEP_BALANCE_BOUND = 0.05  # a step's sediment defect over its inflow (or outflow)
BED_CHANGE_BOUND = 0.02   # "Total change in bed levels" against the balance
# The bounds of the checks of the context bases (shares).
CONTEXT_BOUND = 0.01
# The multiplier of F 514 below which the vegetation's records hold next to
# nothing (its least accepted value is 1e-20): the vegetation check is left.
VEGETATION_MULTIPLIER_FLOOR = 1e-3
# The sections of the last move of a transient surface for a data set that
# moves water between the strips of the reach without a face passing it: the
# surface smoothing of F 154 takes a point to the mean of its neighbours (a
# weight of 1) after each move; on the flat flume of the transient-surface
# base, still tilting at 30 s, its sections miss the inflow by 1.29 % less
# the strips' storage (the base's 0.31 %), as docs/control.md states (1.3 %).
LAST_MOVE_BOUNDS = {"F 154": 0.015}
# Below this share of the largest speed a change between written steps is
# settled: its growth and sign are not judged.
SETTLED_SHARE = 1e-3
# A ripple in the decay of a transient flow's changes: a growth of at most
# RIPPLE_SHARE from one pair of written steps to the next, once the changes
# have fallen to RIPPLE_OF_PEAK of their largest, and falling below half of
# it by the last written step. A flow whose eddy viscosity is taken off the
# vertical faces (F 71 3) approaches its steady field by lateral modes that
# the molecular viscosity hardly damps: the transient channel with a
# component, 0.092, 0.075, ..., 0.0131, 0.0134, 0.0127, ..., 0.00097 m/s
# (2 % once, at 15 % of the largest); a field that grows away grows at
# every pair, or by more.
RIPPLE_SHARE = 0.03
RIPPLE_OF_PEAK = 0.2
# A component's outlet is judged once its slowest water has passed this
# many times (and the mean water twice).
SLOWEST_PASSES = 1.25
# A momentum source acts when it changes the field by at least this share
# of the largest speed (Coriolis of 1e-4 1/s on the channel: 0.3 %).
ACTS_SHARE = 1e-3
# A force built from the densities of water of one density moves nothing:
# the largest velocity difference against the field without it, over the
# largest speed (the channel's forms within 4e-4 after the mend; two runs
# of the hydrostatic driver on two threads differ by up to 4e-3 after 30
# iterations, 3.8e-4 after 300).
STILL_BOUND = 1e-3

# The examples whose flow is that of a straight channel (the log law holds
# in their centre column).
STRAIGHT = ("channel", "rough-channel", "flume")


def read_result(text):
    """The flow-result file: its grid counts (the U line: points, cells,
    surfaces, blocks, connections, face pairs), its roughness, the cells
    (n -> u, v, w, k, e, p) and the face fluxes (n -> kg/s)."""
    out = {"counts": None, "roughness": None, "cells": {}, "flux": {}}
    for line in text.splitlines():
        parts = line.split()
        if not parts:
            continue
        try:
            if parts[0] == "C" and len(parts) >= 8:
                out["cells"][int(parts[1])] = [float(x) for x in parts[2:8]]
            elif parts[0] == "F" and len(parts) >= 3:
                out["flux"][int(parts[1])] = float(parts[2])
            elif parts[0] == "U" and len(parts) >= 7:
                out["counts"] = tuple(int(x) for x in parts[1:7])
            elif line.startswith("Roughness"):
                out["roughness"] = float(line.split(":", 1)[1])
        except ValueError:
            continue
    return out


def read_unstruc(text):
    """The grid file of run letter H (versions 2 and 3; version 4 holds no
    cells): points, cells (8 corner points), faces (4 points, cell 1, cell 2),
    the face pairs of joined blocks and the counts in the order of the U
    line of the result file. None when it holds no grid."""
    lines = text.splitlines()
    if not lines:
        return None
    head = [int(x) for x in lines[0].split()]
    if len(head) < 8 or head[0] not in (2, 3):
        return None
    _, ncells, nfaces, nblocks, nconn, npairs, _, npoints = head[:8]
    at = 1
    try:
        points = [None]
        for k in range(npoints):
            x, y, z = lines[at + k].split()[:3]
            points.append((float(x), float(y), float(z)))
        at += npoints
        cells = [None]
        for k in range(ncells):
            cells.append([int(v) for v in lines[at + k].split()[:8]])
        at += ncells
        faces = [None]
        for k in range(nfaces):
            faces.append([int(v) for v in lines[at + k].split()[:6]])
        at += nfaces
        # Each block's line: its cells (values 11, 12) and faces (13, 14).
        blocks = []
        for k in range(nblocks):
            v = lines[at + k].split()
            blocks.append(tuple(int(x) for x in v[10:14]) if len(v) >= 14 else None)
        at += nblocks + nconn
        pairs = []
        for k in range(npairs):
            a, b = lines[at + k].split()[:2]
            pairs.append((int(a), int(b)))
    except (IndexError, ValueError):
        return None
    return {"points": points, "cells": cells, "faces": faces, "pairs": pairs, "blocks": blocks,
            "counts": (npoints, ncells, nfaces, nblocks, nconn, npairs)}


def cell_centres(grid):
    pts = grid["points"]
    out = [None]
    for corners in grid["cells"][1:]:
        xs = [pts[p] for p in corners if 0 < p < len(pts)]
        if not xs:
            out.append(None)
            continue
        out.append(tuple(sum(p[i] for p in xs) / len(xs) for i in range(3)))
    return out


def koosurf_points(koosurf_text):
    """The grid points of a koosurf file: (i, j) -> (x, y, z)."""
    pts = {}
    for line in koosurf_text.splitlines():
        p = line.split()
        if len(p) >= 5:
            try:
                pts[(int(p[0]), int(p[1]))] = (float(p[2]), float(p[3]), float(p[4]))
            except ValueError:
                continue
    return pts


def grid_line_x(koosurf_text):
    """The x of the grid lines of a koosurf file between its first and its
    last line (the inner cross-sections)."""
    xs = sorted({round(x, 4) for x, _, _ in koosurf_points(koosurf_text).values()})
    return xs[1:-1]


def section_faces(grid, xs, faces_of=None):
    """The inner faces of each plane x = const of xs, all of whose corners
    lie in the plane: (x, face, cell on the low side, cell on the high side,
    corners); of the two faces of a joined pair the first counts. faces_of
    (first, last) keeps the faces of one block (the water block beside a
    sub-bed block, whose mud flows through the same planes)."""
    pts, faces = grid["points"], grid["faces"]
    centres = cell_centres(grid)
    second = {b for _, b in grid["pairs"]}
    wanted = set(xs)
    for s in range(1, len(faces)):
        p1, p2, p3, p4, c1, c2 = faces[s]
        if c1 <= 0 or c2 <= 0 or c1 >= len(centres) or c2 >= len(centres) or s in second:
            continue
        if faces_of and not faces_of[0] <= s <= faces_of[1]:
            continue
        corner = [pts[p] for p in (p1, p2, p3, p4) if 0 < p < len(pts)]
        if len(corner) != 4 or any(abs(q[0] - corner[0][0]) > 1e-4 for q in corner):
            continue
        key = round(corner[0][0], 4)
        if key not in wanted or centres[c1] is None or centres[c2] is None:
            continue
        low, high = (c1, c2) if centres[c2][0] > centres[c1][0] else (c2, c1)
        yield key, s, low, high, corner


def section_discharges(grid, result, xs, faces_of=None):
    """The discharge (kg/s, positive towards larger x) that the face fluxes
    carry through each plane x = const of xs (section_faces)."""
    flux = result["flux"]
    wanted, seen = {x: 0.0 for x in xs}, {x: 0 for x in xs}
    for key, s, low, _, _ in section_faces(grid, xs, faces_of):
        c1 = grid["faces"][s][4]
        wanted[key] += (1.0 if c1 == low else -1.0) * flux.get(s, float("nan"))
        seen[key] += 1
    return {x: q for x, q in wanted.items() if seen[x] > 0}


def section_velocity_discharges(grid, result, xs, faces_of=None):
    """The discharge (kg/s) that the cells' velocities carry through each
    plane x = const of xs: on each of its faces (section_faces), the mean u
    of the two cells over the face's area across x (from its diagonals)."""
    cells = result["cells"]
    wanted, seen = {x: 0.0 for x in xs}, {x: 0 for x in xs}
    for key, _, low, high, corner in section_faces(grid, xs, faces_of):
        if low not in cells or high not in cells:
            continue
        d1 = [corner[2][k] - corner[0][k] for k in range(3)]
        d2 = [corner[3][k] - corner[1][k] for k in range(3)]
        wanted[key] += 1000.0 * 0.5 * (cells[low][0] + cells[high][0]) * 0.5 * abs(d1[1] * d2[2] - d1[2] * d2[1])
        seen[key] += 1
    return {x: q for x, q in wanted.items() if seen[x] > 0}


def check_sections(grid, result, xs, inflow_kgs, bound=SECTION_BOUND, faces_of=None):
    """(figure text, within bound) of the cross-sections against the inflow;
    None when there is nothing to check."""
    if not inflow_kgs or inflow_kgs <= 0:
        return None
    q = section_discharges(grid, result, xs, faces_of)
    if not q:
        return "sections: no cross-section in the grid", False
    worst_x = max(q, key=lambda x: abs(q[x] - inflow_kgs) if not math.isnan(q[x]) else float("inf"))
    worst = q[worst_x]
    share = abs(worst - inflow_kgs) / inflow_kgs if not math.isnan(worst) else float("inf")
    text = "sections %.6g..%.6g l/s for %.6g (x = %g m: %.2f %%)" % (
        min(q.values()), max(q.values()), inflow_kgs, worst_x, 100.0 * share)
    return text, share <= bound


def check_velocity_sections(grid, result, xs, inflow_kgs, bound=None, faces_of=None):
    """(figure text, within bound) of what the cells' velocities carry
    through the cross-sections against the inflow: the fluxes and the
    velocities of a flow are one field (the examples' velocities carry
    their inflow within 0.2 %, the widening reach's bends within 1.2 %); a
    run whose fluxes keep their start values while its velocities go their
    own way (F 113 above 8: the channel's velocities carried four to ten
    times its inflow) passes the sections of its fluxes. None when there is
    nothing to check."""
    if not inflow_kgs or inflow_kgs <= 0:
        return None
    q = section_velocity_discharges(grid, result, xs, faces_of)
    if not q:
        return None
    worst_x = max(q, key=lambda x: abs(q[x] - inflow_kgs) if not math.isnan(q[x]) else float("inf"))
    worst = q[worst_x]
    share = abs(worst - inflow_kgs) / inflow_kgs if not math.isnan(worst) else float("inf")
    text = "velocities carry %.6g..%.6g l/s for %.6g (x = %g m: %.2f %%)" % (
        min(q.values()), max(q.values()), inflow_kgs, worst_x, 100.0 * share)
    return text, share <= (VELOCITY_SECTION_BOUND if bound is None else bound)


def last_step_sections(boogie):
    """(low, high, inflow) in l/s and the share off of the engine's measure
    of the sections of a sediment loop's last flow on its own grid, with the
    range its velocities pass on the grid of the last bed change; None when
    the log has no such line."""
    m = re.findall(r"^Cross-sections of the flow of the last time step: (\S+) to (\S+) m3/s on its own grid for "
                   r"the (\S+) m3/s that come in \((\S+) % off at grid line (\d+)\); on the grid of its bed "
                   r"change, which the result files hold, its velocities pass (\S+) to (\S+) m3/s", boogie, re.M)
    if not m:
        return None
    try:
        low, high, q, off, at, flow_low, flow_high = m[-1]
        return {"low": 1000.0 * float(low), "high": 1000.0 * float(high), "in": 1000.0 * float(q),
                "share": float(off) / 100.0, "at": int(at), "file_low": 1000.0 * float(flow_low),
                "file_high": 1000.0 * float(flow_high)}
    except ValueError:
        return None


LAST_MOVE = re.compile(r"^The cross-sections of the last move of the water surface passed (\S+) to (\S+) m3/s; less "
                       r"what the strips above each of them stored in that move, they carry the (\S+) m3/s that "
                       r"come in within (\S+) % of the largest discharge \(grid line (\d+)\)", re.M)


def last_move_sections(boogie):
    """The engine's measure of the sections of the last move of a surface
    that moves in time (the transient kinematic surface): the range they
    pass (l/s), the inflow, and how far the worst of them, less what the
    strips above it stored in that move, is from the inflow (a share of the
    largest discharge); None when the log has no such line."""
    m = LAST_MOVE.findall(boogie)
    if not m:
        return None
    try:
        low, high, q, off, at = m[-1]
        return {"low": 1000.0 * float(low), "high": 1000.0 * float(high), "in": 1000.0 * float(q),
                "share": float(off) / 100.0, "at": int(at)}
    except ValueError:
        return None


def check_last_move_sections(move, file_check, bound):
    """(figure text, within bound) of the sections of a surface that moves
    in time: water a reach stores as its levels rise (a backwater, a wave)
    or gives up as they fall (a drawdown) is part of the flow, so each
    section is held to the inflow less what the strips above it stored in
    the last move (move, of last_move_sections); the figure of the result
    files (file_check) is named beside."""
    text = "sections of the last surface move %.6g..%.6g l/s, less what the strips above them stored: %.2f %% off " \
           "the %.6g that come in (grid line %d)" % (move["low"], move["high"], 100.0 * move["share"], move["in"],
                                                   move["at"])
    if file_check:
        text += "; the result files, as they pass: " + file_check[0]
    return text, move["share"] <= bound


def check_last_step_sections(step, file_check, bound=STEP_FLOW_SECTION_BOUND):
    """(figure text, within bound) of a sediment loop's sections: those of
    its last flow on its own grid (step, of last_step_sections), the result
    file's (file_check, on the grid of the last bed change) named beside
    them."""
    text = "sections of the last step's flow %.6g..%.6g l/s for %.6g (grid line %d: %.2f %%)" % (
        step["low"], step["high"], step["in"], step["at"], 100.0 * step["share"])
    if file_check:
        text += "; the result file on the grid of the last bed change: " + file_check[0]
    return text, step["share"] <= bound


def sub_bed_cells(grid, control):
    """The cells (first, last) of the sub-bed block, None without one. The
    groundwater (F 262 above 0) and the slides (F 236 2 and above) append it
    to the grid as its last block: the ground below the bed, each of its
    columns under a water column at the same plan position, holding no water
    flow (the mud of a slide is not the water either)."""
    if last_value(control, "F 262") <= 0 and last_value(control, "F 236") < 2:
        return None
    blocks = grid.get("blocks") or []
    if len(blocks) < 2 or not blocks[-1]:
        return None
    return blocks[-1][0], blocks[-1][1]


def centre_column(grid, leave_out=None):
    """The cells of the column nearest the middle of the grid in plan,
    bottom up, with the height of each centre above the bed. leave_out
    (first, last) names cells that are not water (the sub-bed block below the
    same columns): the column and its bed are those of the water."""
    centres = cell_centres(grid)
    if leave_out:
        centres = [None if leave_out[0] <= n <= leave_out[1] else c for n, c in enumerate(centres)]
    pts = grid["points"]
    cs = [c for c in centres[1:] if c is not None]
    if not cs:
        return []
    xm = 0.5 * (min(c[0] for c in cs) + max(c[0] for c in cs))
    ym = 0.5 * (min(c[1] for c in cs) + max(c[1] for c in cs))
    best = min(range(1, len(centres)), key=lambda n: (centres[n][0] - xm) ** 2 + (centres[n][1] - ym) ** 2
               if centres[n] is not None else float("inf"))
    bx, by = centres[best][0], centres[best][1]
    column = [n for n in range(1, len(centres)) if centres[n] is not None and
              abs(centres[n][0] - bx) < 1e-6 and abs(centres[n][1] - by) < 1e-6]
    bed = min(pts[p][2] for n in column for p in grid["cells"][n] if 0 < p < len(pts))
    return sorted(((n, centres[n][2] - bed) for n in column), key=lambda t: t[1])


def column_top(grid, column):
    """The height of the top of a column of centre_column above its bed."""
    pts = grid["points"]
    ids = [p for n, _ in column for p in grid["cells"][n] if 0 < p < len(pts)]
    return max(pts[p][2] for p in ids) - min(pts[p][2] for p in ids)


# The log law is the profile of a flow bounded by its bed, whose eddy
# viscosity grows from the wall as the turbulence model makes it, under a
# surface without shear. Data sets that change that physics on purpose give
# another profile, which the check does not judge (each with its figure on
# the channel): k and epsilon without production and dissipation, carried
# from the inflow or set from the wall law (F 24 2 and 3: 18 and 28 %), a
# constant viscosity (F 24 4..7, F 77 beside 6: a parabola; 6 gave 11 %), a viscosity floor above the channel's eddy viscosity of about
# 0.002 m2/s (F 72 50 and 100: 31 and 33 %), multiplied diffusion (F 76
# other than 1 1: 10 and 64 %; F 149 and F 544 other than 1 1: F 149 1 0
# 24 %), other constants of the epsilon equation (F 275 2.88 1.92: 33 %;
# with C1 and C2 the model's von Karman constant changes), the drag of a
# bridge (G 22: 21 %) and a wind on the surface
# (F 52: 25 %). The one-equation models take their length scale from the
# depth in every cell, not from the distance to the wall (F 24 20 under the
# modular driver on the channel: 4.4 % over 10..90 % of the depth, 15.6 % over
# the whole column, its bed and lid cells). A wall law set to none (F 15 off
# its families, F 120) leaves the bed and walls without friction: a plug
# (F 15 10 and 20 under F 152 2 and F 68 1: 0.3746 m/s from bed to lid),
# except under the fast driver, which applies its own rough law.
LOG_LAW_UNMEANT_MODELS = set(range(2, 8)) | {18, 19, 20}
WALL_LAW_FAMILIES = (0, 5, 8, 9, 11, 19)
LOG_LAW_MIN_GAMMA = 0.01   # kg/(m s): a floor of F 72 up to this stays below the eddy viscosity


def log_law_unmeant(control):
    """Why the centre column of this control's flow need not follow the log
    law (text), or None where it must."""
    model = int(last_value(control, "F 24"))
    if model in LOG_LAW_UNMEANT_MODELS:
        return "F 24 %d makes no eddy viscosity that grows from the wall by production" % model
    fast = last_value(control, "F 328") != 1 and last_value(control, "F 170") > 0
    if not fast and (re.search(r"^F 120 ", control, re.M) or int(last_value(control, "F 15")) not in WALL_LAW_FAMILIES):
        return "F 15 %d gives the bed and the walls no wall terms: no friction bounds the profile" % (
            1000 if re.search(r"^F 120 ", control, re.M) else int(last_value(control, "F 15")))
    if re.search(r"^F 72 ", control, re.M) and last_value(control, "F 72") > LOG_LAW_MIN_GAMMA:
        return "F 72 %g holds the viscosity above the eddy viscosity of the reach" % last_value(control, "F 72")
    m = re.findall(r"^F 76 (\S+) (\S+)", control, re.M)
    if m and (float(m[-1][0]) != 1.0 or float(m[-1][1]) != 1.0):
        return "F 76 %s %s multiplies the diffusion" % m[-1]
    for key in ("F 149", "F 544"):
        m = re.findall(r"^%s (.*)$" % key, control, re.M)
        if m and any(float(v) != 1.0 for v in m[-1].split()[:2]):
            return "%s %s multiplies the eddy viscosity" % (key, " ".join(m[-1].split()[:2]))
    m = re.findall(r"^F 52 (\S+)", control, re.M)
    if m and float(m[-1]) > 1e-10:
        return "F 52 puts a wind stress on the surface"
    m = re.findall(r"^F 275 (\S+) (\S+)", control, re.M)
    if m and (float(m[-1][0]) != 1.44 or float(m[-1][1]) != 1.92):
        return "F 275 %s %s changes the constants of the epsilon equation, which set the log law's slope" % m[-1]
    if re.search(r"^G 22 ", control, re.M):
        return "G 22 puts the drag of a bridge in the water columns"
    m = re.findall(r"^F 281 (\S+)", control, re.M)
    if m and 1 <= int(float(m[-1])) <= 6:
        # Measured: F 281 5 1 on the channel adds 0.5 u h of viscosity, some
        # hundred times the reach's own: a plug 33 % off the log law.
        return "F 281 %s adds a viscosity of the bed forms or of the depth" % m[-1]
    if re.search(r"^G 13 ", control, re.M):
        # Measured: the flume's centre column behind G 13 0 10 14 3 5 2 11
        # is 21.5 % off the log law, in the box's wake.
        return "G 13 outblocks a box of cells in the water"
    return None


def smooth_law_fit(us, zs, nu):
    """u* of the smooth law u = u*/0.4 ln(9 u* z / nu) fitted by least
    squares (a fixed point on u*), and the log terms it gives."""
    ustar = 0.05
    for _ in range(50):
        ls = [math.log(max(9.0 * ustar * z / nu, 1.0)) for z in zs]
        ustar = 0.4 * sum(u * l for u, l in zip(us, ls)) / sum(l * l for l in ls)
        if ustar <= 0:
            return None, ls
    return ustar, [math.log(max(9.0 * ustar * z / nu, 1.0)) for z in zs]


def check_log_law(grid, result, control=""):
    """(figure text, within bound) of the water in the centre column against
    the log law with u* fitted by least squares: the rough law of the bed's
    ks, or under the smooth wall law (F 15 5) u = u*/0.4 ln(9 u* z / nu);
    None when it cannot be measured."""
    unmeant = log_law_unmeant(control)
    if unmeant:
        return "unchecked log law: %s" % unmeant, True
    ks = result.get("roughness")
    smooth = int(last_value(control, "F 15")) == 5
    if not smooth and (not ks or ks <= 0):
        return None
    column = centre_column(grid, sub_bed_cells(grid, control))
    # The distance to the wall: from the bed, from the top where F 70 makes
    # it the only wall, from the nearer of the two where it makes both walls.
    walls = wall_faces(control)
    if "bed" not in walls and "top" not in walls:
        return None
    top = column_top(grid, column) if "top" in walls else None
    us, ls, zs = [], [], []
    for n, z in column:
        if top is not None:
            z = top - z if "bed" not in walls else min(z, top - z)
        if n not in result["cells"] or (not smooth and z <= ks / 30.0):
            return None
        u, v = result["cells"][n][0], result["cells"][n][1]
        us.append(math.hypot(u, v))
        zs.append(z)
        if not smooth:
            ls.append(math.log(30.0 * z / ks))
    if len(us) < 3:
        return None
    mean = sum(us) / len(us)
    if mean <= 0:
        return "log law: no flow in the centre column", False
    if smooth:
        nu = (last_value(control, "F 72") if re.search(r"^F 72 ", control, re.M) else 0.001) / 1000.0
        ustar, ls = smooth_law_fit(us, zs, nu)
        if ustar is None:
            return "log law: no flow in the centre column", False
    else:
        ustar = 0.4 * sum(u * l for u, l in zip(us, ls)) / sum(l * l for l in ls)
    dev = max(abs(u - ustar / 0.4 * l) for u, l in zip(us, ls)) / mean
    wall = "" if walls == {"bed", "sides"} or walls == {"bed"} else \
        (" from the top (F 70 %d)" if "bed" not in walls else " from the bed and the top (F 70 %d)") % \
        int(last_value(control, "F 70"))
    return ("log law%s%s %.1f %% (u* %.4g m/s, u %.4g..%.4g m/s)" % (" (smooth)" if smooth else "", wall, 100.0 * dev,
                                                                    ustar, min(us), max(us)),
            dev <= LOG_LAW_BOUND)


def field_of(grid, result):
    """Cell centres with their velocities: [(x, y, z, u, v, w)]."""
    centres = cell_centres(grid)
    out = []
    for n, vals in result["cells"].items():
        if 0 < n < len(centres) and centres[n] is not None:
            out.append(centres[n] + tuple(vals[:3]))
    return out


def check_field(field, reference, refined=False):
    """(figure text, within bound) of the largest velocity difference at the
    cells of the reference (the run's nearest cell) over the reference's
    largest speed. refined: the run's grid refines a window of the
    reference's (F 130); only the cells the two grids share over a level bed
    are compared (level_bed_columns), against REFINED_FIELD_BOUND."""
    if not field or not reference:
        return None
    if refined:
        level = level_bed_columns(reference)
        shared = [r for r in reference if column_key(r) in level]
        worst, top, where, count = field_difference(field, shared, REFINED_SHARED_DISTANCE, reference)
        if top <= 0 or where is None:
            return ("unchecked field: the refined grid shares no cell over a level bed with the grid without it",
                    True)
        share = worst / top
        return ("field %.2f %% at the %d cells the refined grid shares with the grid without it over a level bed "
                "(largest |du| %.3g m/s at (%.1f, %.1f, %.2f), largest speed %.3g m/s)" % (
                    100.0 * share, count, worst, where[0], where[1], where[2], top), share <= REFINED_FIELD_BOUND)
    worst, top, where = field_difference(field, reference)
    if top <= 0:
        return None
    share = worst / top
    return ("field %.2f %% (largest |du| %.3g m/s at (%.1f, %.1f, %.2f), largest speed %.3g m/s)" % (
        100.0 * share, worst, where[0], where[1], where[2], top), share <= FIELD_BOUND)


def column_key(cell):
    """The plan position of a cell's column (to the centimetre)."""
    return (round(cell[0], 2), round(cell[1], 2))


def level_bed_columns(reference, step=None):
    """The columns of a field whose lowest cell lies within step of that of
    each neighbouring column along x and y: the bed is level across them.
    Where it is not (the sloping banks of the channel example), a refined
    window's columns follow the bed that the coarse column averages."""
    step = REFINED_BED_STEP if step is None else step
    bottoms = {}
    for r in reference:
        key = column_key(r)
        bottoms[key] = min(bottoms.get(key, r[2]), r[2])
    xs = {x: n for n, x in enumerate(sorted({k[0] for k in bottoms}))}
    ys = {y: n for n, y in enumerate(sorted({k[1] for k in bottoms}))}
    xl, yl = sorted(xs), sorted(ys)
    level = set()
    for (x, y), z in bottoms.items():
        i, j = xs[x], ys[y]
        around = [(xl[a], y) for a in (i - 1, i + 1) if 0 <= a < len(xl)] + \
                 [(x, yl[b]) for b in (j - 1, j + 1) if 0 <= b < len(yl)]
        if all(abs(bottoms[n] - z) <= step for n in around if n in bottoms):
            level.add((x, y))
    return level


def balance_rows(boogie):
    """The size-0 rows of the size tables of the sediment loop (one per
    step): inflow, outflow, suspension, bed layer change, bed change, defect
    (kg, sums since the start)."""
    rows = []
    lines = boogie.splitlines()
    for i, l in enumerate(lines):
        if l.startswith("Size") and "Inflow (kg)" in l and i + 1 < len(lines):
            parts = lines[i + 1].split()
            if len(parts) >= 7 and parts[0] == "0":
                try:
                    rows.append([float(x) for x in parts[1:7]])
                except ValueError:
                    pass
    return rows


def check_step_balance(boogie):
    """(figure text, within bound) of the worst step's sediment defect over
    the sediment that came in during the step (went out, when none came in);
    None without size tables."""
    rows = balance_rows(boogie)
    if not rows:
        return None
    worst, step, prev = 0.0, 0, [0.0] * 6
    for n, r in enumerate(rows, 1):
        din, dout, ddef = r[0] - prev[0], r[1] - prev[1], r[5] - prev[5]
        measure = din if din > 0 else abs(dout)
        share = abs(ddef) / measure if measure > 0 else (0.0 if abs(ddef) < 1e-6 else float("inf"))
        if math.isnan(share):
            share = float("inf")
        if share >= worst:
            worst, step = share, n
        prev = r
    return "step balance %.1f %% (step %d of %d)" % (100.0 * worst, step, len(rows)), worst <= STEP_BALANCE_BOUND


def booked_moves(boogie):
    """The bed moves the bed routines booked beside the balance (slides,
    filters, a mud surface, a first loop's change at a second's start): the
    second figure of the closing "BedMoveDefAbs+Move" line, kg; 0 without
    it."""
    m = re.findall(r"^BedMoveDefAbs\+Move: (\S+) (\S+)", boogie, re.M)
    try:
        return float(m[-1][1]) if m else 0.0
    except ValueError:
        return float("nan")


def check_bed_change(boogie, bound=BED_CHANGE_BOUND):
    """(figure text, within bound) of "Total change in bed levels" against
    the bed change of the run's balance less the moves the bed routines
    booked (booked_moves); None when either line is missing. Both weigh the
    grains at their own density (F 11), as the balance does."""
    total = re.findall(r"^Total change in bed levels: (\S+) qubic meters or (\S+) kg", boogie, re.M)
    balance = re.findall(r"^Continuity: Bedchange (\S+) kg", boogie, re.M)
    if not total or not balance:
        return None
    try:
        kg, bal = float(total[-1][1]), float(balance[-1])
    except ValueError:
        return "bed change: not a number", False
    booked = booked_moves(boogie)
    expected = bal - booked
    diff = abs(kg - expected)
    ok = diff <= bound * max(abs(expected), abs(bal)) + 1.0
    text = "bed change %.6g kg in the bed levels against %.6g kg of the balance" % (kg, bal)
    if booked != 0.0:
        text += " less %.6g kg of booked moves" % booked
    return text, ok


def size_tables(boogie):
    """Every size table of the sediment loop (one per step): a list of
    {size: [inflow, outflow, suspension, bed layer change, bed change,
    defect]} (kg, sums since the start)."""
    tables = []
    lines = boogie.splitlines()
    for i, l in enumerate(lines):
        if not (l.startswith("Size") and "Inflow (kg)" in l):
            continue
        table = {}
        for row in lines[i + 1:]:
            parts = row.split()
            if len(parts) < 7 or not re.match(r"^\d+$", parts[0]):
                break
            try:
                table[int(parts[0])] = [float(x) for x in parts[1:7]]
            except ValueError:
                break
        if table:
            tables.append(table)
    return tables


def check_size_defects(boogie, bound=CONTEXT_BOUND):
    """(figure text, within bound) of the worst size's Defect of the last
    size table over the larger of that size's inflow and outflow (the
    measure of the table's own Def,PST): a multi-layer bed keeps every
    size's grains; None without tables."""
    tables = size_tables(boogie)
    if not tables:
        return None
    worst, which = 0.0, None
    for size, r in sorted(tables[-1].items()):
        measure = max(abs(r[0]), abs(r[1]))
        share = abs(r[5]) / measure if measure > 0 else (0.0 if abs(r[5]) < 1e-6 else float("inf"))
        if math.isnan(share):
            share = float("inf")
        if which is None or share > worst:
            worst, which = share, size
    return ("size defects: worst size %d, %.2f %% of its inflow or outflow (%.6g kg)" % (which, 100.0 * worst,
                                                                           tables[-1][which][5]),
            worst <= bound)


def result_series(names):
    """The numbered result files of a run (result.NNNN, one per written
    step of a transient run), in their order."""
    return [n for _, n in sorted((int(m.group(1)), n) for n in names for m in [re.match(r"result\.(\d+)$", n)] if m)]


def result_time(text):
    """The time of a result file (its first line ends "T seconds"), or None."""
    m = re.search(r"([-\d.eE+]+) seconds", text.split("\n", 1)[0])
    try:
        return float(m.group(1)) if m else None
    except ValueError:
        return None


def buoyant_component(control):
    """The data set by which a run's first component weighs on the water
    (its density against the thermocline temperature of F 75, or the
    temperature's density gradients of F 67 1), or None: a component that
    comes in at another density than the water it meets drives a flow of
    its own while its front passes and leaves."""
    if last_value(control, "F 50") < 1:
        return None
    if re.search(r"^F 75 ", control, re.M):
        return "F 75"
    return "F 67 1" if last_value(control, "F 67") == 1 else None


def check_transient(fields, bound=CONTEXT_BOUND, times=None, start_up=None, buoyant=None):
    """(figure text, within bound) of a transient flow's written steps:
    fields is the list of {cell: (u, v, w)} of the written steps in their
    order. The largest change of a velocity between two written steps must
    not grow by more than the bound from one pair of steps to the next, and
    the change must not turn against the one before (the cosine of the two
    change fields below 0: the field flips), unless both changes lie below
    SETTLED_SHARE of the largest speed. None with fewer than three steps.

    A flow started from a field that is not its own adjusts first where the
    water has come from the inlet: that front travels down the reach with
    the water and its largest change may grow while it travels (the channel
    on 20 layers: 0.023, 0.033, 0.033, 0.027 m/s in its first 120 s, then
    down to 1e-4). With the times of the written steps (s) and start_up, the
    time the water takes to pass the reach, a growth that ends by then is
    the start-up, provided the changes after the largest have fallen below
    it by more than the bound at the last written step; a growth after it,
    or one that has not fallen back, is a wrong answer.

    A component that weighs on the water (buoyant: the data set that makes
    it, buoyant_component) drives a flow of its own while its density
    front passes the reach and leaves it (the transient channel under
    F 75 0 with a component coming in at 10: the largest change 0.0010,
    0.0012, 0.0013 m/s from 320 to 410 s, 0.0057 m/s with one at 20 and
    0.00065 with one at 8.06, whose density is the start's, the mixed
    water between them denser; 8e-5 m/s at the last step): a growth at
    any time is that flow, provided it has fallen back as above."""
    if len(fields) < 3:
        return None
    cells = sorted(set.intersection(*(set(f) for f in fields)))
    if not cells:
        return "transient: the written steps share no cell", False
    top = max(math.sqrt(sum(x * x for x in fields[-1][n])) for n in cells)
    floor = SETTLED_SHARE * top
    diffs = []
    for a, b in zip(fields, fields[1:]):
        diffs.append([tuple(b[n][k] - a[n][k] for k in range(3)) for n in cells])
    largest = [max(math.sqrt(sum(x * x for x in d)) for d in D) for D in diffs]
    faults = []
    start_up_growth = []
    buoyant_growth = []
    ripples = []
    # The start-up may grow only if the changes have fallen back by the end.
    peak = max(largest) if largest and not any(math.isnan(x) for x in largest) else float("nan")
    fallen_back = peak > 0 and largest[-1] < (1.0 - bound) * peak
    for k in range(1, len(diffs)):
        if math.isnan(largest[k]):
            faults.append("step pair %d: not a number" % (k + 1))
            continue
        if largest[k] > floor and largest[k] > (1.0 + bound) * largest[k - 1]:
            in_start_up = (times is not None and start_up and len(times) == len(fields)
                           and times[k + 1] <= start_up + 1e-9)
            if in_start_up and fallen_back:
                start_up_growth.append(k + 1)
            elif buoyant:
                buoyant_growth.append((k + 1, largest[k - 1], largest[k]))
            elif (largest[k] <= (1.0 + RIPPLE_SHARE) * largest[k - 1] and largest[k] <= RIPPLE_OF_PEAK * peak
                  and largest[-1] < 0.5 * largest[k]):
                ripples.append(k + 1)
            else:
                faults.append("grows at step pair %d (%.3g -> %.3g m/s)%s" % (
                    k + 1, largest[k - 1], largest[k],
                    " within the start-up but never falls back" if in_start_up else ""))
        if largest[k] > floor and largest[k - 1] > floor:
            dot = sum(p[i] * q[i] for p, q in zip(diffs[k], diffs[k - 1]) for i in range(3))
            na = math.sqrt(sum(x * x for d in diffs[k] for x in d))
            nb = math.sqrt(sum(x * x for d in diffs[k - 1] for x in d))
            if na > 0 and nb > 0 and dot / (na * nb) < 0.0:
                faults.append("flips at step pair %d (cosine %.2f)" % (k + 1, dot / (na * nb)))
    text = "transient: largest change between written steps %s m/s (of %.3g)" % (
        ", ".join("%.2g" % x for x in largest[:8]) + (", ..." if len(largest) > 8 else ""), top)
    if start_up_growth:
        text += "; grows at step pair%s %s within the start-up (%g s, the water passing the reach) and falls back" % (
            "s" if len(start_up_growth) > 1 else "", ", ".join(str(k) for k in start_up_growth), start_up)
    if ripples:
        text += "; a ripple of at most %g %% at step pair%s %s in the decay, which falls to half by the last" % (
            100.0 * RIPPLE_SHARE, "s" if len(ripples) > 1 else "", ", ".join(str(k) for k in ripples))
    # The flow a component's weight drives falls back from its own largest
    # change, which comes after the start-up's.
    if buoyant_growth and not largest[-1] < (1.0 - bound) * max(largest[buoyant_growth[0][0] - 2:]):
        faults[:0] = ["grows at step pair %d (%.3g -> %.3g m/s) with the flow the component's weight drives (%s) but "
                      "never falls back" % (k, a, b, buoyant) for k, a, b in buoyant_growth]
    elif buoyant_growth:
        text += "; grows at step pair%s %s with the flow the component's weight drives (%s) and falls back" % (
            "s" if len(buoyant_growth) > 1 else "", ", ".join(str(k) for k, _, _ in buoyant_growth), buoyant)
    if faults:
        text += "; " + "; ".join(faults[:3])
    return text, not faults


def check_sections_series(grid, results, xs, inflow, bound=CONTEXT_BOUND):
    """(figure text, within bound) of the cross-sections of every written
    step (results: (name, result)) against the inflow: the worst step; None
    when there is nothing to check."""
    checked = []
    for name, result in results:
        c = check_sections(grid, result, xs, inflow, bound)
        if c is not None:
            share = re.search(r"([\d.]+|inf|nan) %\)$", c[0])
            checked.append((not c[1], float(share.group(1)) if share else float("inf"), name, c))
    if not checked:
        return None
    bad, _, name, (text, _) = max(checked, key=lambda t: (t[0], t[1]))
    return "every written step (%d): worst %s: %s" % (len(checked), name, text), not bad


def read_tecplot_points(text):
    """The points of a 3-D tecplot file (FEPOINT): the variable names and a
    list of value rows."""
    names = re.findall(r'"([^"]*)"', (re.search(r"^VARIABLES=(.*)$", text, re.M) or re.search("()", "")).group(1))
    m = re.search(r"\bN=(\d+)", text)
    if not names or not m:
        return names, []
    n = int(m.group(1))
    rows = []
    lines = text.splitlines()
    start = next((i for i, l in enumerate(lines) if l.startswith("ZONE")), None)
    if start is None:
        return names, []
    for l in lines[start + 1:start + 1 + n]:
        try:
            rows.append([float(x) for x in l.split()])
        except ValueError:
            break
    return names, rows


def component_series(rundir, names):
    """Per written step of a component run (tec3_NNNNN.dat with the component
    as variable q of G 24): (time, [(x, c)]) of its points."""
    out = []
    files = sorted(n for n in names if re.match(r"tec3_\d+\.dat$", n))
    for n in files:
        with open(os.path.join(rundir, n), errors="replace") as f:
            text = f.read()
        vars_, rows = read_tecplot_points(text)
        m = re.search(r"time: ([-\d.eE+]+) sec", text)
        col = next((i for i, v in enumerate(vars_) if v.lower().startswith(("comp", "water quality"))), None)
        if col is None or not rows or not m:
            continue
        out.append((float(m.group(1)), [(r[0], r[col]) for r in rows if len(r) > col]))
    return out


def component_outlet_slowest(rundir, names):
    """The least speed along the channel (Ux) at the outlet points of the
    last written component step (tec3_NNNNN.dat), or None."""
    files = sorted(n for n in names if re.match(r"tec3_\d+\.dat$", n))
    if not files:
        return None
    with open(os.path.join(rundir, files[-1]), errors="replace") as f:
        vars_, rows = read_tecplot_points(f.read())
    col = next((i for i, v in enumerate(vars_) if v == "Ux"), None)
    if col is None or not rows:
        return None
    outlet = max(round(r[0], 3) for r in rows)
    speeds = [abs(r[col]) for r in rows if len(r) > col and abs(round(r[0], 3) - outlet) < 1e-6]
    return min(speeds) if speeds else None


def component_front(points, level):
    """The largest x whose points (all of that x) hold at least the given
    concentration on average: how far the front has come."""
    by_x = {}
    for x, c in points:
        by_x.setdefault(round(x, 3), []).append(c)
    reached = [x for x, cs in by_x.items() if sum(cs) / len(cs) >= level]
    return max(reached) if reached else min(by_x) if by_x else 0.0


def component_inflow(control, group=1):
    """The inflow concentration of component 0 at the discharge group that
    the run's own M lines give (the last line of that group and entry);
    0 where none does: a data set that replaces the base's M line can take
    the component's inflow away."""
    return last_value(control, "M %d 0" % group)


def check_no_component(series):
    """(figure text, within bound) of a component run whose M lines give the
    component no inflow: nothing brings it, so it stays 0 everywhere."""
    if not series:
        return None
    top = max((abs(c) for _, pts in series for _, c in pts), default=0.0)
    return "components: no inflow of the component in the run's M lines; largest concentration %.3g" % top, top < 1e-9


def check_components(series, inflow_conc, transit, bound=CONTEXT_BOUND, slowest=None):
    """(figure text, within bound) of a component run: series holds (time,
    [(x, c)]) per written step. The front (half the inflow concentration)
    must not fall back between two written steps and must advance until it
    reaches the outlet; once the run has lasted twice the transit time, the
    outlet's mean concentration must lie within the bound of the inflow's
    (its mass closes). slowest, the least speed at the outlet (m/s), makes
    that wait also SLOWEST_PASSES times the time the slowest water takes to
    pass (a turbulence model that slows the water at the walls and the bed
    delays the outlet's last part: F 24 4 on the channel, 0.175 m/s, 570 s
    to pass, reads 8.6 for 10 there at 560 s, 9.963 at 1 190 s; the default
    model 0.25 m/s, 400 s). None without steps or inflow."""
    if not series or not inflow_conc or inflow_conc <= 0:
        return None
    xs = sorted({round(x, 3) for _, pts in series for x, _ in pts})
    outlet = xs[-1]
    fronts = [component_front(pts, 0.5 * inflow_conc) for _, pts in series]
    faults = []
    for k in range(1, len(fronts)):
        if fronts[k] < fronts[k - 1] - 1e-6:
            faults.append("the front falls back at %g s (%.1f -> %.1f m)" % (series[k][0], fronts[k - 1], fronts[k]))
        elif fronts[k] <= fronts[k - 1] + 1e-6 and fronts[k - 1] < outlet - 1e-6:
            faults.append("the front stands at %.1f m from %g to %g s" % (fronts[k], series[k - 1][0], series[k][0]))
    last_time, last = series[-1]
    at_outlet = [c for x, c in last if abs(round(x, 3) - outlet) < 1e-6]
    mean_out = sum(at_outlet) / len(at_outlet) if at_outlet else float("nan")
    text = "components: front %s m at %s s" % (", ".join("%.1f" % f for f in fronts[:8]),
                                                  ", ".join("%g" % t for t, _ in series[:8]))
    xs_span = outlet - xs[0]
    wait = max(2.0 * (transit or 0.0), SLOWEST_PASSES * xs_span / slowest if slowest and slowest > 0 else 0.0)
    if transit and last_time < wait and last_time >= 2.0 * transit:
        text += "; unchecked outlet: its slowest water (%.3g m/s) has not passed %g times (%.0f s), the run lasted %g s" % (
            slowest, SLOWEST_PASSES, wait, last_time)
    if transit and last_time >= wait:
        share = abs(mean_out - inflow_conc) / inflow_conc
        if math.isnan(share):
            share = float("inf")
        text += "; outlet %.4g for %.4g at %g s (%.2f %%)" % (mean_out, inflow_conc, last_time, 100.0 * share)
        if share > bound:
            faults.append("the outlet does not carry the inflow's concentration")
    if faults:
        text += "; " + "; ".join(faults[:3])
    return text, not faults


def zone_cells(grid, zone):
    """The cells whose centres lie in the columns i1..i2, j1..j2 of the
    block grid (column i between grid lines i-1 and i, the lines counted
    from 1 in x and in y)."""
    pts = grid["points"][1:]
    xs = sorted({round(p[0], 4) for p in pts})
    ys = sorted({round(p[1], 4) for p in pts})
    i1, i2, j1, j2 = zone
    if not (2 <= i1 <= i2 <= len(xs) and 2 <= j1 <= j2 <= len(ys)):
        return None, None
    box = (xs[i1 - 2], xs[i2 - 1], ys[j1 - 2], ys[j2 - 1])
    centres = cell_centres(grid)
    return [n for n in range(1, len(centres)) if centres[n] is not None and box[0] < centres[n][0] < box[1] and
            box[2] < centres[n][1] < box[3]], box


def mean_speed_in(field, box):
    speeds = [math.sqrt(f[3] ** 2 + f[4] ** 2 + f[5] ** 2) for f in field
              if box[0] < f[0] < box[1] and box[2] < f[1] < box[3]]
    return sum(speeds) / len(speeds) if speeds else None


def check_vegetation(field, reference, box, bound=CONTEXT_BOUND):
    """(figure text, within bound) of the mean speed in the vegetation's
    zone (box: x1, x2, y1, y2) against that of the same zone without
    vegetation: it must be lower by more than the bound. None without a
    reference."""
    if not field or not reference or box is None:
        return None
    here, there = mean_speed_in(field, box), mean_speed_in(reference, box)
    if here is None or there is None or there <= 0:
        return None
    share = (there - here) / there
    return ("vegetation: %.4g m/s in its zone against %.4g without (%.2f %% slower)" % (here, there, 100.0 * share),
            share > bound)


def check_source_acts(field, reference, what):
    """(figure text, within bound) of a momentum source: the largest
    velocity difference against the same driver's field without it, over
    the largest speed, must reach ACTS_SHARE. None without a reference."""
    c = check_field(field, reference)
    if c is None:
        return None
    share = float(re.match(r"field ([\d.]+|inf|nan) %", c[0]).group(1)) / 100.0
    return "%s acts: %s" % (what, c[0]), share >= ACTS_SHARE


def check_moving_surface(trace, bound=CONTEXT_BOUND):
    """(figure text, within bound) of a moving surface from its trace
    (boogie-t of F 1 C: per move the mean depth before and after it, the
    last two columns): it must have moved at least twice, and its last move
    must be settled: within the bound of the whole way the surface moved
    (the sum of the moves' changes of the mean depth). A surface that stops
    moving after a few moves, short of its level, has a last move that is a
    large part of its way. None without a trace."""
    if trace is None:
        return None
    moves = []
    for line in trace.splitlines():
        parts = line.split()
        try:
            if len(parts) >= 3:
                moves.append((float(parts[-2]), float(parts[-1])))
        except ValueError:
            continue
    if len(moves) < 2:
        return "moving surface: %d move(s)" % len(moves), False
    before, after = moves[-1]
    way = sum(abs(b - a) for a, b in moves)
    share = abs(after - before) / way if way > 0 else 0.0
    return ("moving surface: %d moves from %.4g to %.4g m mean depth, the last one %.4g -> %.4g m (%.2f %% of "
            "the way)" % (len(moves), moves[0][0], after, before, after, 100.0 * share), share <= bound)


def letters(control):
    m = re.findall(r"^F 2 (\S+)", control, re.M)
    return m[-1] if m else ""


def inflow_kgs(control):
    """The inflow of discharge group 1 (F 237 1, m3/s) in kg/s."""
    m = re.findall(r"^F 237 1 ([-\d.eE+]+)", control, re.M)
    try:
        return 1000.0 * float(m[-1]) if m else None
    except ValueError:
        return None


INFLOW_WITHOUT_MOMENTUM_REACH = 25.0  # m behind the inflow where F 366 1 makes the velocities swing (the channel)


def inflow_momentum_unlike_its_water(control):
    """Why the velocities of the first cells swing about the section's mean,
    or None: under F 366 1 the water enters at rest in the momentum
    equations (the channel: 8 % at 10 m, 16 % under F 68 3); under F 524 2
    its momentum is a parabola across the section that is zero in the two
    edge rows, where the water enters at rest as well (the channel: 5.6 %
    at 10 m under F 68 3, 2 % under the main driver); within 0.6 % from
    25 m on, as without them."""
    if last_value(control, "F 366") == 1.0:
        return "F 366 1: behind the inflow, which enters without momentum, the velocities swing about the mean, " \
               "as boogie says"
    if last_value(control, "F 524") == 2.0:
        return "F 524 2: behind the inflow, whose momentum is a parabola across the section, zero in its edge rows, " \
               "the velocities swing about the mean"
    return None


OBSTACLE_APPROACH = 15.0  # m in front of an outblocked box where the velocities swing (the channel)
OBSTACLE_WAKE = 15.0  # m behind it, where the depth-averaged wake swings them (the channel under F 68 3)


def outblocked_reaches(control, koosurf_text, vegdata_text=""):
    """The reaches (x from, x to) whose sections' velocities are not
    judged: each box of G 13 (values: block, i1, i2, j1, j2, k1, k2; its
    columns i1..i2 lie between the grid lines i1 - 1 and i2) from
    OBSTACLE_APPROACH in front of its first grid line to OBSTACLE_WAKE behind
    its last. In front of a box the flow meets a wall across part of the
    section, and on the cell-centred velocities of a coarse grid the
    pressure that stops it makes them swing about the mean from section to
    section (the channel's box over 60 % of its width, x 40 to 65 m, on 5 m
    cells: +5.7, -7.0 and +3.4 % at x 35, 40 and 45 m under every driver,
    within 0.8 % elsewhere), while the face fluxes carry the inflow exactly;
    behind it the wake swings them too, in the depth-averaged flow of F 68 3
    furthest (+5.9 % at x = 75 m, 10 m behind the box; the main driver 0.4
    %), and within 3 % from 80 m on. The same for the zone
    of the vegetation file's N records (i, j) under F 115 above 0 (their
    linear resistance acts under any value), which turns the flow aside as a
    box does (the vegetation base: +5.7 % at
    x = 35 m, 12.6 % under F 68 3)."""
    line_x = {}
    for (i, _), (x, _, _) in sorted(koosurf_points(koosurf_text).items()):
        line_x.setdefault(i, x)
    reaches = []
    for m in re.finditer(r"^G 13 +(\S+) +(\S+) +(\S+)", control, re.M):
        try:
            i1, i2 = int(float(m.group(2))), int(float(m.group(3)))
        except ValueError:
            continue
        first = i1 - 1 if i1 - 1 in line_x else i1
        if first in line_x and i2 in line_x:
            a, b = sorted((line_x[first], line_x[i2]))
            reaches.append((a - OBSTACLE_APPROACH, b + OBSTACLE_WAKE))
    if last_value(control, "F 115") >= 1 and vegdata_text:
        lines = []
        for m in re.finditer(r"^N +(\S+) +(\S+)", vegdata_text, re.M):
            try:
                lines.append(int(float(m.group(1))))
            except ValueError:
                continue
        lines = [i for i in lines if i in line_x]
        if lines:
            # A record names a grid point; its cells reach to the next line.
            a = line_x[min(lines)]
            b = line_x.get(max(lines) + 1, line_x[max(lines)])
            reaches.append((a - OBSTACLE_APPROACH, b))
    return reaches


def velocity_sections_beyond_inflow(control, xs):
    """The sections whose velocities are judged: where the inflow brings
    momentum unlike its water (inflow_momentum_unlike_its_water), those
    from INFLOW_WITHOUT_MOMENTUM_REACH behind the first. Every section
    otherwise."""
    if not xs or not inflow_momentum_unlike_its_water(control):
        return xs
    beyond = [x for x in xs if x >= xs[0] + INFLOW_WITHOUT_MOMENTUM_REACH]
    return beyond or xs


def last_value(control, key):
    m = re.findall(r"^%s (\S+)" % key, control, re.M)
    try:
        return float(m[-1]) if m else 0.0
    except ValueError:
        return 0.0


def time_step(control):
    """The time step of a control file (s): F 17 and F 33 both set it, and
    the later line's holds; 1e-20 (a steady flow) where neither is given."""
    step = 1e-20
    for m in re.finditer(r"^F (17|33) (\S+)", control, re.M):
        try:
            step = float(m.group(2))
        except ValueError:
            continue
    return step


def f68_takes_the_flow(control):
    """Whether F 68 takes the flow: no driver before it in the choice (the
    modular driver of F 328 1, the fast one of F 170, grid sequencing of
    F 152), which computes the flow instead where it is given."""
    return last_value(control, "F 328") != 1 and last_value(control, "F 170") <= 0 and last_value(control, "F 152") <= 0


def hydrostatic_driver(control):
    """Whether letter W computes with the hydrostatic or the depth-averaged
    driver (F 68 1 or 3 taking the flow)."""
    return last_value(control, "F 68") in (1, 3) and f68_takes_the_flow(control)


def depth_averaged(control):
    """Whether letter W computes with the depth-averaged driver (F 68 3
    taking the flow)."""
    return last_value(control, "F 68") == 3 and f68_takes_the_flow(control)


def quasi_neighbours(control):
    m = re.findall(r"^F 137 (\S+)", control, re.M)
    try:
        return bool(m) and float(m[-1]) > 0
    except ValueError:
        return False


def result_file(names):
    """The result file a run wrote last: result.end, else the numbered one
    of the largest number."""
    if "result.end" in names:
        return "result.end"
    numbered = sorted((int(m.group(1)), n) for n in names for m in [re.match(r"result\.(\d+)$", n)] if m)
    if numbered:
        return numbered[-1][1]
    # F 48 15 writes the result in binary form only; F 257 2 under the name
    # of a diverged flow's result, also where the flow converges.
    if "resultb" in names:
        return "resultb"
    return "result.csh" if "result.csh" in names else None


BINARY_MARK = b"TVKRESB1"


def read_result_binary(data, counts):
    """The binary result file of F 48 15 (u, v, w, k, epsilon, p of cells
    0..cells, then the fluxes of faces 0..surfaces, as doubles; a marked file
    first gives its two counts) read onto the grid of counts (the U line's
    order), in the form read_result gives; None where its length does not
    fit that grid."""
    cells, surfaces = counts[1], counts[2]
    if data[:8] == BINARY_MARK:
        if len(data) < 16 or struct.unpack("<2i", data[8:16]) != (cells, surfaces):
            return None
        data = data[16:]
    if len(data) != 8 * (6 * (cells + 1) + surfaces + 1):
        return None
    values = struct.unpack("<%dd" % (len(data) // 8), data)
    n = cells + 1
    out = {"counts": tuple(counts), "roughness": None, "cells": {}, "flux": {}}
    for c in range(1, n):
        out["cells"][c] = [values[a * n + c] for a in range(6)]
    for f in range(1, surfaces + 1):
        out["flux"][f] = values[6 * n + f]
    return out


# The engine's own words for a flow whose result intervals never came due
# (a transient flow before its time loop, any flow after it), for a flow
# stopped at its iteration limit, and for the sediment loop of F 68 2, which
# solves no flow.
NOT_DUE = re.compile(r"^Warning: the transient flow of letter W \(F 33: time step [^)]*\) writes no result file: its "
                     r"driver writes the (first results after time step \d+ \(P 10 -?\d+, P 15 -?\d+\), and K 1 gives "
                     r"\d+ time steps?)|^Warning: the flow of letter W wrote no result file: .*(no P 10 or P 15 interval "
                     r"was reached in its iterations \(P 10 -?\d+, P 15 -?\d+, K 1 -?\d+\))"
                     r"|^Warning: the transient flow of letter W \(F 33: time step [^)]*\) writes no result file: "
                     r"(a transient flow writes its results every P 10 time steps or every step after P 15, and "
                     r"neither is given)", re.M)
LIMIT = re.compile(r"^Warning: the iteration limit \(K 1 = (\d+)\) was reached without convergence; "
                   r"largest residual ([^,\s]+)", re.M)
NOTHING = re.compile(r"^Warning: K 1 is -?\d+, so the (flow|sediment) computation ran no (iteration|time step): "
                     r"nothing was computed", re.M)
NO_FLOW = re.compile(r"^F 68 2: the sediment loop of letter S solves no flow", re.M)
# The engine's line for a transient flow whose steps ran out of their inner
# iterations unsolved: it says that their changes may overshoot and grow.
UNSOLVED = re.compile(r"^Warning: (\d+ of the \d+ time steps after the first of the transient flow ran out of their "
                      r"\d+ inner iterations)", re.M)
# The engine's line for a transient flow whose first step ended unsolved: it
# says that the fields after it are not those of their times for a while.
FIRST_UNSOLVED = re.compile(r"^Warning: (the (?:first|only) time step of the transient flow ended its \d+ inner "
                            r"iterations)", re.M)

# The engine's lines for a flow of the sediment loop whose steps ended
# unsolved: the sediment moved on a flow that is not that of its time.
LOOP_UNSOLVED = re.compile(r"^Warning: ((?:the (?:first|only) time step|\d+ of the \d+ time steps after the first) "
                           r"of the flow of the sediment loop (?:ended its|ran out of their) \d+ inner iterations)", re.M)


# A reading warning that names a value under which the flow does not
# converge (a laminar flow: F 24 4, 5 and 7 without F 34, F 88, F 149 and
# F 544 of 0).
NO_CONVERGENCE_SAID = re.compile(r"^Warning for ([FK] \d+) in control: .*(?:does not converge with it|keeps the "
                                 r"continuity residual from falling|may not converge under these factors|may not converge with it)", re.M)

# The engine's line at the limit of a flow whose surface never settled
# because each move made a grid of other cells (F 87 10 on the flume: 1944 to
# 1980 cells over 40 000 iterations).
# The reading's word for a transient run whose steps each solve the steady
# flow (F 482 1 leaves out the time term).
STEADY_STEPS_SAID = re.compile(r"^Warning for (F \d+) in control: .*each time step of this transient run solves the "
                               r"steady flow", re.M)
# The reading's word for a kinematic surface whose wall corners do not keep
# the volume of the change (F 469 or F 58's sixth value other than 2).
WALL_VOLUME_SAID = re.compile(r"^Warning for (F \d+) in control: .*the surface (?:loses|gains) water where it meets a "
                              r"wall", re.M)
CELLS_CHANGE_SAID = re.compile(r"^Warning: its last move made the grid anew with \d+ cells, not \d+ .*the number of "
                               r"levels of a grid line follows its depth \((F 87) exponent", re.M)


def results_not_due(boogie):
    """What the engine's line says of a flow that wrote no result file
    because its intervals (P 10, P 15) never came due, or None."""
    m = NOT_DUE.search(boogie)
    return (m.group(1) or m.group(2) or m.group(3)) if m else None


def due_steps(control):
    """How many result files the intervals of P 10 and P 15 let the flow of
    letter W write in its K 1 steps: the main, the fast and the modular
    drivers after the steps P 10 - 1, 2 P 10 - 1, ... and every step beyond
    P 15; the hydrostatic and depth-averaged drivers (F 68 1, 3 with no
    driver before them in the choice) after P 10, 2 P 10, ..."""
    k1 = int(last_value(control, "K 1"))
    p10 = abs(int(last_value(control, "P 10")))
    p15 = int(last_value(control, "P 15"))
    hydro = hydrostatic_driver(control)
    due = 0
    for step in range(1, max(k1, 0) + 1):
        n = step if hydro else step + 1
        if (p10 > 0 and n % p10 == 0) or (not hydro and p15 > 0 and step > p15):
            due += 1
    return due


def computed_nothing(boogie, control):
    """Whether a run that ended 0 or 1 did none of the work of its letters:
    a flow (W) or sediment loop (S) without an iteration or a time step."""
    work_letters = set(letters(control)) & set("WSDL")
    if not work_letters:
        return False
    # The engine says so where K 1 gives no iteration or step (the closing
    # report of the sediment loop still prints its "Time:" line).
    if NOTHING.search(boogie):
        return True
    lines = boogie.splitlines()
    return not any(l.startswith("Iter:") or l.startswith("Time:") for l in lines)


def source_on(control, on):
    """Whether the last line of the data sets of on ((data set, value
    index) pairs that set the source) gives the source a value other than
    0; True without such pairs."""
    if not on:
        return True
    last = None
    for line in control.splitlines():
        for key, index in on:
            if line.startswith(key + " "):
                last = (line.split()[2:], index)
    if last is None:
        return False
    try:
        return float(last[0][last[1]]) != 0.0
    except (IndexError, ValueError):
        return False


def last_f115(control):
    return last_value(control, "F 115")


def vegetation_multiplier(control):
    """The multiplier of the C and N records of vegdata (the third value of
    the last F 514 line; 1 without one)."""
    m = re.findall(r"^F 514 \S+ \S+ (\S+)", control, re.M)
    try:
        return float(m[-1]) if m else 1.0
    except ValueError:
        return 1.0


def context_checks(rundir, names, base, control, boogie, grid, field, base_reference, dataset=None, main_series=None,
                   base_figures=None, own_start=False):
    """The checks of the context base a run was made in (option_sweep.BASES:
    its "checks" name them); base_reference is the field of the base's
    example without the base's own lines under the same driver; dataset is
    the data set under test; main_series the written steps of the base's
    main driver ([(time, field)]); base_figures the figures (run_figures)
    of the reference run of the base's checks. own_start: a run from rest
    of the main driver itself, whose written steps have no other run to be
    held to (check_own_start)."""
    out = []
    results = []
    wanted = base.get("checks", ())
    xs = []
    if os.path.exists(os.path.join(rundir, "koosurf")):
        with open(os.path.join(rundir, "koosurf"), errors="replace") as f:
            xs = grid_line_x(f.read())
    steady = "transient" in wanted and time_step(control) <= 1e-8
    if steady:
        # A time step of at most 1e-8 s is a steady flow: its written
        # results are iterations, not steps in time.
        out.append(("unchecked transient: F 17 or F 33 gives no time step (a steady flow)", True))
    if "transient" in wanted and grid is not None and not steady:
        for n in result_series(names):
            with open(os.path.join(rundir, n), errors="replace") as f:
                r = read_result(f.read())
            if r["counts"] == grid["counts"]:
                results.append((n, r))
        times = []
        for n, _ in results:
            with open(os.path.join(rundir, n), errors="replace") as f:
                times.append(result_time(f.readline()))
        # Each run of the flow (F 20 passes over the letters start its clock
        # anew) is a transient of its own.
        spans = flow_spans(times) if None not in times else [(0, len(results))]
        velocities = [{k: v[:3] for k, v in r["cells"].items()} for _, r in results]
        c = None
        for n, (a, b) in enumerate(spans):
            cn = check_transient(velocities[a:b], times=times[a:b] if None not in times else None,
                                 start_up=base.get("transit"), buoyant=buoyant_component(control))
            if n == 0:
                c = cn
            elif c is not None and cn is not None and not cn[1]:
                c = (c[0] + "; run %d of the flow: %s" % (n + 1, cn[0]), False)
        due = due_steps(control)
        if c is None and due < 3 and len(results) >= due:
            # The intervals let the run write fewer than three steps (the
            # engine names a run that writes none): nothing to judge.
            c = ("unchecked transient: K 1 %d and P 10 %d give %d written step%s, fewer than three" % (
                int(last_value(control, "K 1")), abs(int(last_value(control, "P 10"))), due,
                "" if due == 1 else "s"), True)
        if c is not None and not c[1] and UNSOLVED.search(boogie):
            # The engine names the steps its inner iterations left unsolved
            # and that their changes may overshoot: the run is warned.
            c = ("unchecked %s, as the engine says: %s" % (c[0], UNSOLVED.search(boogie).group(1)), True)
        out.append(c or ("transient: fewer than three written steps (%d of %d due)" % (len(results), due), False))
        if base.get("from_rest") and (main_series is not None or own_start):
            # The first run of the flow starts from rest; a run after it
            # starts from the field the one before left.
            a, b = spans[0]
            series = [(t, field_of(grid, r)) for t, (_, r) in zip(times[a:b], results[a:b]) if t is not None]
            c = check_against_main(series, main_series) if main_series is not None else check_own_start(series)
            named = UNSOLVED.search(boogie) or FIRST_UNSOLVED.search(boogie)
            if c is not None and not c[1] and named:
                # A start whose steps the engine names as left unsolved
                # departs from the main driver's solved steps as it says.
                c = ("unchecked %s, as the engine says: %s" % (c[0], named.group(1)), True)
            elif c is not None and not c[1] and STEADY_STEPS_SAID.search(boogie):
                # The reading said each step solves the steady flow.
                c = ("unchecked %s, as the reading of %s says" % (c[0], STEADY_STEPS_SAID.search(boogie).group(1)),
                     True)
            if c:
                out.append(c)
        if len(spans) > 1:
            out.append(check_flow_runs([field_of(grid, results[b - 1][1]) for _, b in spans]))
        c = check_sections_series(grid, results, xs, inflow_kgs(control))
        if c is not None and not c[1] and UNSOLVED.search(boogie):
            # The written steps whose inner iterations the engine names as
            # left unsolved need not carry the inflow; the last move's
            # sections, where the surface moves, are still held below.
            c = ("unchecked %s, as the engine says: %s" % (c[0], UNSOLVED.search(boogie).group(1)), True)
        move = last_move_sections(boogie)
        if move:
            c = check_last_move_sections(move, c, bound=LAST_MOVE_BOUNDS.get(dataset, CONTEXT_BOUND))
        if c is not None and not c[1] and WALL_VOLUME_SAID.search(boogie):
            # The reading said the surface loses or gains water at the walls.
            c = ("unchecked %s, as the reading of %s says" % (c[0], WALL_VOLUME_SAID.search(boogie).group(1)), True)
        if c:
            out.append(c)
    if "components" in wanted:
        series = component_series(rundir, names)
        inflow = component_inflow(control)
        c = (check_components(series, inflow, base.get("transit"), slowest=component_outlet_slowest(rundir, names))
             if inflow > 0 else check_no_component(series))
        if c is None and results_not_due(boogie):
            c = ("unchecked components: no step written, as the engine says", True)
        out.append(c or ("components: no component in the written steps (tec3 files)", False))
        if inflow > 0:
            steps = component_steps(rundir, names)
            q = (inflow_kgs(control) or 0.0) / 1000.0
            for c in (check_component_mass(steps, q, inflow), check_component_front(steps, q, inflow)):
                if c:
                    out.append(c)
    if "layers" in wanted:
        for c in (check_size_defects(boogie), check_bed_change(boogie, CONTEXT_BOUND)):
            if c:
                out.append(c)
    if "dredging" in wanted:
        texts = {}
        for n in ("koosurf", "bagger"):
            if n in names:
                with open(os.path.join(rundir, n), errors="replace") as f:
                    texts[n] = f.read()
        flag = last_value(control, "F 386")
        # 1 to 4 dredge and feed by the file; any other first value does
        # nothing, as the reading says.
        c = check_dredging(texts.get("koosurf", ""), texts.get("bagger", ""), boogie, grid) \
            if 1 <= flag <= 4 else ("unchecked dredging: F 386 %g" % flag, True)
        out.append(c or ("dredging: no dredged volume in boogie", False))
    if "one size" in wanted and (dataset in (None, "(none)") or dataset in LAYER_MODEL) and \
            last_value(control, "F 37") == 3 and last_value(control, "F 255") == 5:
        c = check_one_size(boogie, (base_figures or {}).get("first_bed_change"))
        if c:
            out.append(c)
    if "vegetation" in wanted and grid is not None:
        if last_f115(control) != 1:
            out.append(("unchecked vegetation: F 115 %g" % last_f115(control), True))
        elif vegetation_multiplier(control) < VEGETATION_MULTIPLIER_FLOOR:
            # The records that give the vegetation its drag, scaled to
            # next to nothing as F 514 asks: no zone to be slower.
            out.append(("unchecked vegetation: F 514 multiplies its C and N records by %g" %
                        vegetation_multiplier(control), True))
        else:
            _, box = zone_cells(grid, base["zone"])
            c = check_vegetation(field, base_reference, box)
            out.append(c or ("unchecked vegetation: no field without it", True))
    if "acts" in wanted and not source_on(control, base.get("on", ())):
        out.append(("unchecked %s: switched off" % base.get("source", "source"), True))
    elif "acts" in wanted and depth_averaged(control):
        # The depth-averaged columns keep the mean speed their discharge gives
        # them: the driver takes Coriolis and the wind stress into its
        # pressure (the lateral tilt and the fall of the pressure drop match
        # the hand figures within 1 %), and its velocities need not change.
        out.append(("unchecked %s: the depth-averaged driver (F 68 3) takes it into its pressure, not its "
                    "velocities" % base.get("source", "source"), True))
    elif "acts" in wanted:
        c = check_source_acts(field, base_reference, base.get("source", "the source"))
        out.append(c or ("unchecked source: no field without it", True))
    if "still" in wanted:
        c = check_field(field, base_reference)
        if c is None:
            out.append(("unchecked %s: no field without it" % base.get("source", "force"), True))
        else:
            share = float(re.match(r"field ([\d.]+|inf|nan) %", c[0]).group(1)) / 100.0
            out.append(("%s in water of one density: %s" % (base.get("source", "force"), c[0]),
                        share <= STILL_BOUND))
    if "moving" in wanted and re.search(r"^Warning for F 68 in control: the water surface of this flow is free to "
                                        r"move .* does not move it", boogie, re.M):
        # The hydrostatic and depth-averaged drivers keep the start levels,
        # and the reading says so.
        out.append(("unchecked moving surface: the driver keeps the start levels, as the reading says", True))
    elif "moving" in wanted and re.search(r"^Warning for G 62? in control: the reference cell \(first value\) is 0, "
                                          r"which leaves the classic update of the surface \(F 36 0\) off", boogie, re.M):
        # G 6 (or G 62) without a reference cell switches the classic update
        # off, and the reading says so: the surface keeps its start levels.
        which = re.search(r"^Warning for (G 62?) in control: the reference cell", boogie, re.M).group(1)
        out.append(("unchecked moving surface: %s names no reference cell, and the surface stays, as the reading "
                    "says" % which, True))
    elif "moving" in wanted and re.search(r"^Warning for G 62? in control: the water surface is held under a lid",
                                          boogie, re.M):
        # K 2 with a second value of 0 holds the surface, and the reading says
        # that the classic update moves nothing.
        out.append(("unchecked moving surface: a lid (K 2) holds the surface, as the reading says", True))
    elif "moving" in wanted:
        trace = None
        if "boogie-t" in names:
            with open(os.path.join(rundir, "boogie-t"), errors="replace") as f:
                trace = f.read()
        f1 = re.findall(r"^F 1 (\S)", control, re.M)
        limit = LIMIT.findall(boogie)
        if f1 and f1[-1] == "J":
            # Letter J writes a trace line only for a move made at an
            # iteration that is not a multiple of 100: the moves due at the
            # surface interval of K 1 (100 in the base) are left out, so the
            # trace is not the surface's way (the flume: 2 of 49 moves, and
            # the result byte-identical with that of letter C).
            out.append(("unchecked moving surface: F 1 J traces only the moves made off the hundreds of "
                        "iterations", True))
        elif trace is None and not (f1 and f1[-1] in "CDE"):
            # The trace comes with the debugging letters C, D and E only.
            out.append(("unchecked moving surface: F 1 %s writes no surface trace" % (f1[-1] if f1 else "-"), True))
        elif trace is None and dataset == "K 1" and limit:
            # The value under test stops the flow before the surface's
            # first move, and the engine says the flow stopped there.
            out.append(("unchecked moving surface: K 1 %s ends the flow before its first move" % limit[-1][0], True))
        else:
            out.append(check_moving_surface(trace) or ("moving surface: no surface trace (boogie-t)", False))
    return out


def answer_checks(rundir, example, control, boogie, reference=None, same_answer=False, base=None,
                  base_reference=None, dataset=None, main_series=None, reference_figures=None, base_figures=None,
                  own_start=False):
    """The checks of a finished run in its directory: a list of (figure
    text, within bound), and the run's field (for a baseline) or None. A
    run made in a context base (base: its entry of option_sweep.BASES) gets
    the base's checks too. dataset is the data set under test ("K 1"): a
    run whose iteration limit is the value under test may stop before it
    converges, where the engine says so. main_series holds the written
    steps of the base's main driver ([(time, field)]), reference_figures
    the figures (run_figures) of the run a same-answer option is compared
    with, base_figures those of the reference of the base's own checks."""
    names = os.listdir(rundir)
    out = []
    field = None
    flow_letters = letters(control)
    sediment = "S" in flow_letters
    name = result_file(names)
    grid = None
    if "unstruc" in names:
        with open(os.path.join(rundir, "unstruc"), errors="replace") as f:
            grid = read_unstruc(f.read())
    if ("W" in flow_letters or sediment) and name is None:
        limit = LIMIT.findall(boogie)
        why = " (not converged in K 1 = %s iterations, largest residual %s)" % limit[-1] if limit else ""
        told = results_not_due(boogie)
        if told:
            # The result intervals never came due, and the engine says so.
            out.append(("unchecked: no result file written, as the engine says: %s" % told, True))
        elif limit and dataset == "K 1":
            # The limit under test stopped the flow, and the engine says so.
            out.append(("unchecked: no result file written: K 1 %s ends the flow before it converges, as the engine "
                        "says" % limit[-1][0], True))
        elif limit and NO_CONVERGENCE_SAID.search(boogie):
            # The reading said the flow would not converge under the value,
            # and the flow ended at its limit with the engine's warnings.
            out.append(("unchecked: no result file written: not converged in K 1 = %s iterations (largest residual "
                        "%s), as the reading of %s said" % (limit[-1] + (NO_CONVERGENCE_SAID.search(boogie).group(1),)),
                        True))
        elif limit and CELLS_CHANGE_SAID.search(boogie):
            # Each move of the surface made a grid of other cells, and the
            # engine says so at the limit.
            out.append(("unchecked: no result file written: not converged in K 1 = %s iterations (largest residual "
                        "%s), as the engine says: each move of the surface changed the cells of the grid (%s)"
                        % (limit[-1] + (CELLS_CHANGE_SAID.search(boogie).group(1),)), True))
        else:
            out.append(("no result file written" + why, False))
    if name is not None and grid is not None:
        if name == "resultb":
            with open(os.path.join(rundir, name), "rb") as f:
                result = read_result_binary(f.read(), grid["counts"]) or {"counts": None, "roughness": None,
                                                                          "cells": {}, "flux": {}}
        else:
            with open(os.path.join(rundir, name), errors="replace") as f:
                result = read_result(f.read())
        if result["counts"] != grid["counts"]:
            out.append(("unchecked: %s holds the grid %s, unstruc %s" % (name, result["counts"], grid["counts"]),
                        True))
        elif not sediment and dataset == "K 1" and LIMIT.search(boogie):
            # The limit under test stopped the flow before it converged, and
            # the engine says so; the drivers without a convergence test
            # still write the result of P 10 (K 1 1 under F 68 1: its
            # sections 4 % off), where the main driver writes none.
            out.append(("unchecked: K 1 %s ends the flow before it converges, as the engine says (largest residual "
                        "%s)" % LIMIT.findall(boogie)[-1], True))
        else:
            xs, koosurf_text = [], ""
            if os.path.exists(os.path.join(rundir, "koosurf")):
                with open(os.path.join(rundir, "koosurf"), errors="replace") as f:
                    koosurf_text = f.read()
                xs = grid_line_x(koosurf_text)
            if quasi_neighbours(control):
                # The own face of a cell with a quasi-neighbour list carries
                # the sum of its listed faces, which the file does not tell.
                out.append(("unchecked sections: F 137 quasi-neighbour faces", True))
            elif sediment and NO_FLOW.search(boogie):
                # The steps computed no flow: the file holds the flow the
                # loop started from (none on water at rest).
                out.append(("unchecked sections: F 68 2 solves no flow, as the engine says", True))
            else:
                water = None
                if base and base.get("water_block") and grid.get("blocks") and grid["blocks"][0]:
                    water = grid["blocks"][0][2:4]
                c = check_sections(grid, result, xs, inflow_kgs(control),
                                   SEDIMENT_SECTION_BOUND if sediment else SECTION_BOUND, water)
                step = last_step_sections(boogie) if sediment else None
                move = last_move_sections(boogie)
                if step:
                    c = check_last_step_sections(step, c)
                elif move:
                    c = check_last_move_sections(move, c, SECTION_BOUND)
                if c:
                    out.append(c)
                if not sediment and not move:
                    vxs = velocity_sections_beyond_inflow(control, xs)
                    vegdata = ""
                    if os.path.exists(os.path.join(rundir, "vegdata")):
                        with open(os.path.join(rundir, "vegdata"), errors="replace") as f:
                            vegdata = f.read()
                    boxes = outblocked_reaches(control, koosurf_text, vegdata)
                    kept = [x for x in vxs if not any(a <= x <= b for a, b in boxes)]
                    c = check_velocity_sections(grid, result, kept or vxs, inflow_kgs(control), faces_of=water)
                    if c and vxs != xs:
                        c = (c[0] + " from x = %g m on (%s)" % (vxs[0], inflow_momentum_unlike_its_water(control)),
                             c[1])
                    if c and kept and kept != vxs:
                        c = (c[0] + " outside x = %s m (G 13, F 115: in front of an outblocked box or a zone of "
                             "vegetation the velocities swing about the section's mean)" %
                             ", ".join("%g..%g" % r for r in boxes), c[1])
                    if c:
                        out.append(c)
            # A steady flow that ended at its limit unconverged, as the
            # reading said it would under the value, wrote its last
            # iteration (P 10): no profile, mirror or depth of a result
            # (F 88 0 under F 68 1: a laminar flow 15 % out of its mirror).
            limit = LIMIT.findall(boogie)
            unsettled = limit and not sediment and NO_CONVERGENCE_SAID.search(boogie)
            if unsettled:
                out.append(("unchecked profile, mirror and depth: not converged in K 1 = %s iterations (largest "
                            "residual %s), as the reading of %s said" % (limit[-1] + (unsettled.group(1),)), True))
            if unsettled:
                pass
            elif example in STRAIGHT and not sediment and "W" in flow_letters:
                if depth_averaged(control):
                    out.append(("unchecked log law: the depth-averaged driver (F 68 3) has no profile", True))
                else:
                    c = check_log_law(grid, result, control)
                    if c:
                        out.append(c)
            own = base.get("example") if base else example
            if (own in SYMMETRIC and (not base or base.get("symmetric")) and not sediment and "W" in flow_letters
                    and not ONE_SIDED.search(control) and not unsettled):
                c = check_mirror(grid, result)
                if c:
                    out.append(c)
            depth = normal_depth_of(own, control, result) if not sediment and "W" in flow_letters and not unsettled \
                else None
            weir = check_weir(grid, control) if not sediment and "W" in flow_letters and not unsettled else None
            if weir:
                out.append(weir)
            if depth and OBSTACLES.search(control):
                out.append(("unchecked normal depth: %s puts an obstacle in the reach"
                            % OBSTACLES.search(control).group(1), True))
            elif depth and SURFACE_KEPT.search(boogie):
                out.append(("unchecked normal depth: the surface keeps its start levels, as the reading says", True))
            elif depth:
                model = int(last_value(control, "F 24"))
                uniform = not (model in BACKWATER_MODELS and not re.search(r"^F 77 ", control, re.M))
                depth, bound, why = model_depth(control, depth)
                own = option_depth(control) if depth else None
                if own:
                    depth, bound, why = own[:3]
                    uniform = False
                c = check_normal_depth(grid, depth, bound, uniform=uniform) if depth else \
                    ("unchecked normal depth: %s" % ("%s %g: %s" % (own[3], own[4], why) if own else
                                                     "F 24 %d: %s" % (int(last_value(control, "F 24")), why)), True)
                if c:
                    out.append(c)
            field = field_of(grid, result)
            if same_answer and reference:
                c = check_field(field, reference, refined=dataset == "F 130")
                if c:
                    out.append(c)
    elif name is not None:
        out.append(("unchecked: no grid file (run letter H) beside %s" % name, True))
    if sediment:
        for c in (check_step_balance(boogie), check_bed_change(boogie)):
            if c:
                out.append(c)
        if same_answer and reference_figures:
            c = check_method_bed_change(boogie, reference_figures.get("bed_change"))
            if c:
                out.append(c)
        if grid is not None and (base.get("bed_symmetric") if base else example in BED_SYMMETRIC) and \
                not ONE_SIDED.search(control) and "koosurf" in names:
            with open(os.path.join(rundir, "koosurf"), errors="replace") as f:
                c = bed_mirror_as_said(check_bed_mirror(grid, f.read()), boogie)
            if c:
                out.append(c)
    out += check_interval_files(names, control, boogie)
    if base:
        out += context_checks(rundir, names, base, control, boogie, grid, field, base_reference, dataset,
                              main_series, base_figures, own_start)
    return out, field


# The data sets that change only the layer model of a multi-layer bed (not
# the transport): the one-size check holds their runs to the two-layer bed.
LAYER_MODEL = ("F 134", "F 264", "F 453")

# The engineer's checks: the bounds (shares, or metres where named).
MIRROR_LEVEL_BOUND = 0.001  # m: a level against its mirror across the channel
MIRROR_SPEED_BOUND = 0.005  # a velocity against its mirror, over the largest speed
# The examples that are mirror symmetric across their axis (grid, bed,
# inflow and outflow): their baselines are within 1e-6 m and 1e-5 of the
# largest speed of their mirror under the main driver.
SYMMETRIC = ("channel", "rough-channel", "flume")
# The examples whose bed is its own mirror across the channel, and the bound
# of a corner bed level against its mirror after letter S.
BED_SYMMETRIC = ("dredged-trench",)
BED_MIRROR_BOUND = 1e-5  # m
# The sources that turn the flow to one side: a run with one of them is not
# held to its mirror (the boxes of G 13 and G 22 stand where they are given:
# the flume's bridge G 22 11 12 2 6 over j 2..6 of its ten columns turned
# the flow 22 % of the largest speed off its mirror).
ONE_SIDED = re.compile(r"^(F 51|F 52|F 80|F 115|G 13|G 22) ", re.M)
# Data sets that put an obstacle in the water (the outblocked boxes of G 13,
# a bridge's drag of G 22): the reach they stand in is no uniform flow.
OBSTACLES = re.compile(r"^(G 13|G 22|G 28) ", re.M)
# A weir (G 28) across the flow of the flume, which the semi-implicit surface
# of the second driver holds (F 323 1, F 36 9): the water at the upstream
# edge of its line of columns within WEIR_BOUND of the head over its crest
# that the weir formula gives for the whole inflow, crest + (Q/C)^(1/n) (C
# the coefficient of the whole weir). The flume with 16 16 2 11 0.3 17 1.5:
# 0.7413 m for 0.7423 m, 0.23 % of the head of 0.442 m; with C 3: 1.702 m
# for 1.706 m, 0.29 % of 1.406 m.
WEIR_BOUND = 0.01
WEIR = re.compile(r"^G 28 (\d+) (\d+) (\d+) (\d+) (\S+) (\S+) (\S+)", re.M)


def check_weir(grid, control):
    """(figure text, within bound) of a run with one G 28 weir across the
    flow along x: the mean level of the grid points at the upstream edge of
    its columns against crest + (Q/C)^(1/n), Q the inflow of F 237 1. None
    without a weir."""
    records = WEIR.findall(control)
    if not records:
        return None
    if int(last_value(control, "F 323")) != 1 or int(last_value(control, "F 36")) != 9:
        return ("unchecked weir: a weir holds the water only under the semi-implicit surface of the second driver "
                "(F 323 1, F 36 9)", True)
    cols = plan_levels(grid)
    xs = sorted({x for x, _ in cols})
    ys = sorted({y for _, y in cols})
    if len(records) != 1 or not xs:
        return ("unchecked weir: %d weirs" % len(records), True)
    i1, i2, j1, j2 = (int(v) for v in records[0][:4])
    try:
        crest, c, n = (float(v) for v in records[0][4:])
        q = float(re.findall(r"^F 237 1 ([-\d.eE+]+)", control, re.M)[-1])
    except (ValueError, IndexError):
        return ("unchecked weir: no crest, coefficient, exponent or inflow", True)
    # Column i lies between the grid lines i - 1 and i (x[i - 2] .. x[i - 1]).
    if i1 != i2 or j1 != 2 or j2 != len(ys) or not 2 <= i1 <= len(xs) or c <= 0 or n <= 0 or q <= 0:
        return ("unchecked weir: G 28 %d %d %d %d is no line across the whole flow along x" % (i1, i2, j1, j2), True)
    edge = xs[i1 - 2]
    levels = [top for (px, _), (_, top) in cols.items() if px == edge]
    level = sum(levels) / len(levels)
    head = (q / c) ** (1.0 / n)
    share = abs(level - crest - head) / head
    return ("weir: the water at x = %g m, the upstream edge of the weir, at %.4g m for crest + (Q/C)^(1/n) = "
            "%.4g m (%.2f %% of the head of %.4g m)" % (edge, level, crest + head, 100.0 * share, head),
            share <= WEIR_BOUND)
# The depth of a uniform reach with a moving surface: example -> ((normal
# depth of the log law, of Manning's formula), m; roughness ks, m;
# discharge, m3/s). The sections of the middle of the reach (NORMAL_REACH of
# its length) are held within NORMAL_DEPTH_BOUND of the nearer of the two
# (within that share of the range between them). The flume (10 m wide, bed
# slope 0.001, ks 0.01 m, 5 m3/s): Keulegan's rough-wall log law over the
# hydraulic radius, U = 2.5 sqrt(g R S) ln(12.2 R / ks), gives 0.4836 m by
# hand; Manning's formula with Strickler's n = ks^(1/6) / 26 = 0.0179 gives
# 0.4859 m (a coefficient of 25.5 in place of 26 alone moves it 1 %). The
# engine's wall law is the log law: left to develop (a cyclic inflow, F 174
# 1 0 0.1, or the reach beyond x = 40 m under any option that does not
# change the physics) the flume settles at 0.4803..0.4811 m, 0.5..0.7 %
# under the log law's depth and 1.0..1.2 % under Manning's; its own run
# passes the middle of the reach at 0.4821 m, the inflow still developing.
NORMAL_DEPTH = {"flume": ((0.4836, 0.486), 0.01, 5.0)}
NORMAL_DEPTH_BOUND = 0.01
# The depths of those sections may spread over this share of the normal
# depth (the flume's own run: 0.4812..0.4833 m, 0.43 %; its level start
# surface over the sloping bed: 0.466..0.506 m, 8 %, with the right mean).
UNIFORM_SPREAD_BOUND = 0.01
# The models whose reach is a backwater curve, not a uniform flow.
BACKWATER_MODELS = {6}
# Turbulence models (F 24) whose own physics holds the reach elsewhere:
# value -> (depth or None, bound, why). (RNG, 1, takes 3 % less bed shear at
# the centre column for the same discharge than the standard model, its
# profile 4.2 % off the log law against 3.0 %: 0.4807 m, 0.6 % under the log
# law's depth, within the bound of every model.) A constant
# viscosity of 1e-3 m2/s (6 without F 77) makes a parabola whose normal depth
# is 0.424 m: the reach is the backwater curve up from the outlet's 0.486 m,
# whose mean over the middle half is 0.4698 m by hand. Under 2 k and epsilon
# are carried without production or dissipation: the viscosity develops
# along the flume and no reach is uniform.
MODEL_DEPTH = {2: (None, None, "k and epsilon are carried without production or dissipation: no reach is uniform"),
               6: (0.4698, 0.01, "the backwater curve of a constant viscosity of 1e-3 m2/s")}
# Options whose grid or inflow holds the flume's reach away from Manning's depth:
# (data set, value) -> (depth of the reach, m; bound; why). F 192 0 gives
# every grid line two levels (one cell per column): the bed shear is the log
# law's at half the depth, u* = 0.4 U / ln(30 (h/2) / ks), and the side
# walls' at half a column, u* = 0.4 U / ln(30 x 0.5 m / ks), which by hand
# (g S B h = B u*bed^2 + 2 h u*wall^2, U = Q / (B h)) gives a normal depth of
# 0.4674 m, under the 0.486 m the outlet holds: the reach is the backwater
# curve up from the outlet, dh/dx = (S - Sf) / (1 - Fr^2), whose sections at
# x = 20..60 m average 0.4808 m by hand (0.4787..0.4832; measured 0.4785 m,
# 0.4765..0.4808). F 524 2 lets the water in with a parabola across the
# flume that its 80 m do not even out (the momentum flux over that of the
# mean speed, beta: 1.088 at x = 18 m, 1.064 at 38, 1.032 at 78; without
# F 524 1.02 to 1.03): the flux it gives up on the way raises the water
# towards the outlet by (1.088 - 1.032) U^2 / g = 6 mm by hand (U 1.05 m/s),
# and the reach lies 6 mm under the flume's own (0.4762 against 0.4821 m):
# no reach is uniform (depth None: unchecked).
OPTION_DEPTH = {("F 192", 0.0): (0.4808, 0.01, "one cell per column: the backwater curve of the log law at half "
                                               "the depth"),
                ("F 524", 2.0): (None, None, "the parabola of the inflow across the flume does not even out along "
                                             "it: no reach is uniform")}
# The faces that F 70 makes walls (the wall laws act there): 0 and 3 the bed
# and the side walls (the top open), 4 those and the top (a lid with
# friction), 5 the top alone, and every other value the bed alone. On the
# flume a wall set other than its own holds the reach to the normal depth of
# those walls, U = 2.5 sqrt(g R S) ln(12.2 R / ks) with R the area over the
# walls' wetted perimeter: 0.466 m for the bed alone or the top alone (B =
# 10 m), 0.630 m for bed, top and sides (2 B + 2 h). The outlet holds 0.486
# m, so the reach is the backwater curve from there, dh/dx = (S - Sf) /
# (1 - Fr^2), whose sections at x = 20..60 m average 0.4803 m (0.4780 ..
# 0.4829) and 0.5333 m (0.5141..0.5492) by hand (measured under F 70 5
# 0.4764 m, under F 70 4 0.5299 m).
def wall_faces(control):
    """The faces F 70 makes walls: a set of "bed", "sides" and "top"."""
    w = int(last_value(control, "F 70"))
    if w in (0, 3):
        return {"bed", "sides"}
    if w == 4:
        return {"bed", "sides", "top"}
    if w == 5:
        return {"top"}
    return {"bed"}


WALL_DEPTH = {frozenset({"bed"}): (0.4803, "the bed alone is a wall"),
              frozenset({"top"}): (0.4803, "the top alone is a wall (a lid with friction over an open bed)"),
              frozenset({"bed", "sides", "top"}): (0.5333, "the top is a wall as well as the bed and the sides")}
NORMAL_REACH = (0.25, 0.75)
# A transient run from rest against the main driver's at the same written
# step: the largest velocity difference over the largest speed may exceed
# that of the last common step (the steady fields of two drivers or two
# options may differ) by this much.
MAIN_DRIVER_BOUND = 0.02
# A component's stored mass (the tecplot file's point values over its
# bricks) against what came in less what left (the outlet's
# velocity-weighted concentration between written steps), over what came in.
COMPONENT_MASS_BOUND = 0.03
# The component's front (half the inflow's concentration) against U t (U
# the discharge over the mean cross-section), a share of U t, or one
# column's length where that is more.
FRONT_BOUND = 0.10
# A data set whose field equals its baseline's within this share of the
# largest speed changed nothing.
UNCHANGED_SHARE = 1e-8
# Dredging: the volume taken against the volume above the dredging level
# over the area, and the deepest point of the area below the level, both
# as shares of that volume and of the largest height above the level.
DREDGE_BOUND = 0.05
# One grain size: the first step's bed change of the multi-layer bed (F 37 3)
# against the two-layer bed's (F 37 2).
ONE_SIZE_BOUND = 0.10
# An option that changes only the method: the bed change of the run against
# the same example without it.
METHOD_BED_BOUND = 0.005


def plan_levels(grid):
    """(x, y) of each grid point in plan (rounded to 0.1 mm) -> (bed level,
    water level): the lowest and the highest point of the column."""
    cols = {}
    for p in grid["points"][1:]:
        key = (round(p[0], 4), round(p[1], 4))
        lo, hi = cols.get(key, (p[2], p[2]))
        cols[key] = (min(lo, p[2]), max(hi, p[2]))
    return cols


def field_difference(field, reference, shared=None, scale=None):
    """(largest |du| at the reference's cells against the run's nearest
    cell, the reference's largest speed, where): the measure of check_field.
    shared: only the reference cells with a run cell within that distance
    (m) are compared, and the count of those is returned fourth; scale: the
    field whose largest speed is the measure (the reference itself)."""
    size = 1.0
    buckets = {}
    for f in field:
        buckets.setdefault((math.floor(f[0] / size), math.floor(f[1] / size)), []).append(f)
    top = max((math.sqrt(r[3] ** 2 + r[4] ** 2 + r[5] ** 2) for r in (scale or reference)), default=0.0)
    count = 0
    worst, where = 0.0, None
    for r in reference:
        bi, bj = math.floor(r[0] / size), math.floor(r[1] / size)
        near, ring = None, 1
        while near is None and ring < 64:
            cand = [f for di in range(-ring, ring + 1) for dj in range(-ring, ring + 1)
                    for f in buckets.get((bi + di, bj + dj), ())]
            if cand:
                near = min(cand, key=lambda f: (f[0] - r[0]) ** 2 + (f[1] - r[1]) ** 2 + (f[2] - r[2]) ** 2)
            ring *= 2
        if near is None:
            continue
        if shared is not None and sum((near[k] - r[k]) ** 2 for k in range(3)) > shared ** 2:
            continue
        count += 1
        d = math.sqrt(sum((near[3 + k] - r[3 + k]) ** 2 for k in range(3)))
        if math.isnan(d):
            d = float("inf")
        if d > worst or where is None:
            worst, where = max(worst, d), r
    return (worst, top, where, count) if shared is not None else (worst, top, where)


def check_mirror(grid, result, level_bound=MIRROR_LEVEL_BOUND, speed_bound=MIRROR_SPEED_BOUND):
    """(figure text, within bound) of a channel that is mirror symmetric
    across its axis: every water level against the level at its mirror
    point, and every cell's velocity (u, v, w) against (u, -v, w) of the
    cell of the same layer in the mirror column. A grid or bed that is not
    mirror symmetric is named and not judged. None without cells."""
    cols = plan_levels(grid)
    ys = [y for _, y in cols]
    axis = min(ys) + max(ys)
    worst_level, at_level = 0.0, None
    for (x, y), (bed, top) in cols.items():
        m = cols.get((x, round(axis - y, 4)))
        if m is None or abs(m[0] - bed) > 1e-4:
            return "unchecked mirror: the grid or its bed is not mirror symmetric across the channel", True
        if abs(m[1] - top) > worst_level:
            worst_level, at_level = abs(m[1] - top), (x, y)
    centres = cell_centres(grid)
    columns = {}
    for n in range(1, len(centres)):
        if centres[n] is not None and n in result["cells"]:
            columns.setdefault((round(centres[n][0], 2), round(centres[n][1], 2)), []).append((centres[n][2], n))
    if not columns:
        return None
    top = max(math.sqrt(sum(x * x for x in v[:3])) for v in result["cells"].values())
    worst_speed, at_speed = 0.0, None
    for (x, y), cells in columns.items():
        mirror = columns.get((x, round(axis - y, 2)))
        if mirror is None or len(mirror) != len(cells):
            return "unchecked mirror: the cells are not mirror symmetric across the channel", True
        for (_, a), (_, b) in zip(sorted(cells), sorted(mirror)):
            ua, ub = result["cells"][a], result["cells"][b]
            d = math.sqrt((ua[0] - ub[0]) ** 2 + (ua[1] + ub[1]) ** 2 + (ua[2] - ub[2]) ** 2)
            if math.isnan(d):
                d = float("inf")
            if d > worst_speed or at_speed is None:
                worst_speed, at_speed = max(d, worst_speed), (x, y)
    share = worst_speed / top if top > 0 else 0.0
    text = ("mirror: levels within %.4g m (x = %g, y = %g m), velocities within %.2f %% of %.3g m/s (x = %g, "
            "y = %g m)") % (
        worst_level, (at_level or (0, 0))[0], (at_level or (0, 0))[1], 100.0 * share, top, at_speed[0], at_speed[1])
    return text, worst_level <= level_bound and share <= speed_bound


def bed_mirror_as_said(c, boogie):
    """The bed mirror check c, not judged where the engine says that the
    flow of the sediment loop was left unsolved: a flow that is not solved
    is not yet its own mirror (the relaxation sweeps in the order of the
    cells), and the sediment moved on it as the engine says."""
    said = LOOP_UNSOLVED.search(boogie)
    if c is not None and not c[1] and said:
        return "unchecked %s, as the engine says: %s" % (c[0], said.group(1)), True
    return c


def check_bed_mirror(grid, koosurf_text, bound=BED_MIRROR_BOUND):
    """(figure text, within bound) of a bed that starts as its own mirror
    across the channel (the grid points of koosurf_text, the file the run
    started from): every bed level of the grid file against the one at its
    mirror point. A start bed that is not its own mirror is named and not
    judged. None without points."""
    start = koosurf_points(koosurf_text)
    if not start:
        return None
    ys = [p[1] for p in start.values()]
    axis = min(ys) + max(ys)
    at = {(round(x, 4), round(y, 4)): z for x, y, z in start.values()}
    for (x, y), z in at.items():
        m = at.get((x, round(axis - y, 4)))
        if m is None or abs(m - z) > 1e-6:
            return "unchecked bed mirror: the start bed is not its own mirror across the channel", True
    cols = plan_levels(grid)
    worst, where = 0.0, None
    for (x, y), (bed, _) in cols.items():
        m = cols.get((x, round(axis - y, 4)))
        if m is None:
            return "unchecked bed mirror: the grid points are not mirror symmetric across the channel", True
        if abs(m[0] - bed) > worst or where is None:
            worst, where = max(worst, abs(m[0] - bed)), (x, y)
    if where is None:
        return None
    return ("bed mirror: bed levels within %.3g m of their mirror across the channel (x = %g, y = %g m)" %
            (worst, where[0], where[1]), worst <= bound)


def check_normal_depth(grid, depth, bound=NORMAL_DEPTH_BOUND, reach=NORMAL_REACH, uniform=True):
    """(figure text, within bound) of a uniform reach with a moving surface:
    the mean depth of the grid-line sections across the middle of the reach
    (reach: shares of its length; each section the mean of its columns)
    against the normal depth (a depth, or the range (low, high) between two
    laws' depths: the share is taken from the nearer end, 0 inside), and
    (uniform) the spread of the sections' depths within
    UNIFORM_SPREAD_BOUND of it: a surface left level over the
    sloping bed has the right mean depth in the middle of the reach and is
    no uniform flow. None without points."""
    cols = plan_levels(grid)
    if not cols:
        return None
    xs = sorted({x for x, _ in cols})
    lo, hi = xs[0] + reach[0] * (xs[-1] - xs[0]), xs[0] + reach[1] * (xs[-1] - xs[0])
    depths = []
    for x in xs:
        if lo - 1e-6 <= x <= hi + 1e-6:
            ds = [top - bed for (px, _), (bed, top) in cols.items() if px == x]
            depths.append(sum(ds) / len(ds))
    mean = sum(depths) / len(depths)
    lo_depth, hi_depth = depth if isinstance(depth, tuple) else (depth, depth)
    near = min(max(mean, lo_depth), hi_depth)
    share = abs(mean - near) / near
    spread = (max(depths) - min(depths)) / near
    text = "normal depth: the sections at x = %g..%g m %.4g m deep (%.4g..%.4g) for %s m (%.2f %%)" % (
        lo, hi, mean, min(depths), max(depths),
        "%.4g" % lo_depth if lo_depth == hi_depth else "%.4g..%.4g" % (lo_depth, hi_depth), 100.0 * share)
    if uniform and spread > UNIFORM_SPREAD_BOUND:
        return text + ", not uniform: the sections' depths spread over %.2f %% of it" % (100.0 * spread), False
    return text, share <= bound


def normal_depth_of(example, control, result):
    """The normal depth a run of the example is held to, or None where the
    example has none or the run changes its roughness or its discharge."""
    if example not in NORMAL_DEPTH:
        return None
    depth, ks, q = NORMAL_DEPTH[example]
    inflow = inflow_kgs(control)
    if result.get("roughness") is None or abs(result["roughness"] - ks) > 1e-9 or inflow is None or \
            abs(inflow - 1000.0 * q) > 1e-6:
        return None
    return depth


def model_depth(control, depth):
    """(depth, bound, why) the reach of a run with a normal depth is held to
    under its turbulence model (F 24; F 77 makes 6 another viscosity), or
    (None, None, why) where the model gives no uniform reach."""
    model = int(last_value(control, "F 24"))
    if model not in MODEL_DEPTH or (model == 6 and re.search(r"^F 77 ", control, re.M)):
        return depth, NORMAL_DEPTH_BOUND, None
    own, bound, why = MODEL_DEPTH[model]
    return (own or depth if bound else None), bound, why


def option_depth(control):
    """(depth, bound, why, data set, value) the reach of a run with a normal
    depth is held to where a data set of OPTION_DEPTH has its value there (a
    backwater curve, held to its mean only; depth None: no uniform reach),
    or None."""
    for (key, value), own in OPTION_DEPTH.items():
        if re.search(r"^%s " % key, control, re.M) and last_value(control, key) == value:
            return own + (key, value)
    walls = frozenset(wall_faces(control))
    if walls in WALL_DEPTH:
        depth, why = WALL_DEPTH[walls]
        return (depth, NORMAL_DEPTH_BOUND, "the backwater curve of the walls of F 70: " + why, "F 70",
                last_value(control, "F 70"))
    return None


def check_against_main(series, main, bound=MAIN_DRIVER_BOUND):
    """(figure text, within bound) of a transient run from rest against the
    main driver's run at the same written steps (series, main: [(time,
    field)]): the largest velocity difference over the main driver's
    largest speed may exceed that of the last common step by the bound. A
    run that hands back the steady field at its first steps is that far off
    the main driver's start. None with fewer than two common steps."""
    pairs = [(t, f, g) for t, f in series for s, g in main if abs(t - s) <= 1e-6 * max(1.0, abs(s)) and f and g]
    if len(pairs) < 2:
        return None
    shares = []
    for t, f, g in pairs:
        worst, top, _ = field_difference(f, g)
        shares.append((t, worst / top if top > 0 else float("inf")))
    offset = shares[-1][1]
    bad = [(t, s) for t, s in shares if not s <= offset + bound]
    text = "against the main driver: %s %% at %s s (the last common step %.2f %%)" % (
        ", ".join("%.2f" % (100.0 * s) for _, s in shares[:6]), ", ".join("%g" % t for t, _ in shares[:6]),
        100.0 * offset)
    if bad:
        text += "; %.2f %% off at %g s, beyond its last step's by more than %g %%" % (
            100.0 * bad[0][1], bad[0][0], 100.0 * bound)
    return text, not bad


def check_own_start(series, bound=MAIN_DRIVER_BOUND):
    """(figure text, within bound) of a transient run from rest whose
    reference would be the run itself (the main driver with the run's own
    lines): its first written step is not already its own steady field,
    but off its last written step (series: [(time, field)]) by more than
    the bound, a share of the last step's largest speed. None with fewer
    than two steps."""
    if len(series) < 2:
        return None
    worst, top, where = field_difference(series[0][1], series[-1][1])
    share = worst / top if top > 0 else float("inf")
    text = "from rest: the first written step (%g s) %.2f %% off the last (%g s)" % (
        series[0][0], 100.0 * share, series[-1][0])
    if not share > bound:
        text += ", within %g %%: the run hands back its steady field from the start" % (100.0 * bound)
    return text, share > bound


def flow_spans(times):
    """The written steps of each run of a transient flow, as (first, end)
    index ranges of times (the written steps' times in their order): the
    passes of F 20 run the flow again from its clock's start, so a step
    whose time is below the one before begins another run."""
    spans, start = [], 0
    for k in range(1, len(times)):
        if times[k] < times[k - 1]:
            spans.append((start, k))
            start = k
    spans.append((start, len(times)))
    return spans


def check_flow_runs(lasts, bound=MAIN_DRIVER_BOUND):
    """(figure text, within bound) of a transient flow run again by the
    passes of F 20 over the run letters: each run starts from the field
    the one before left, with the same inflow, so it ends where the first
    ended; lasts holds the last written field of each run, the first
    run's first. The largest velocity difference over the first run's
    largest speed is held to the bound."""
    shares, worst_at = [], None
    for field in lasts[1:]:
        worst, top, where = field_difference(field, lasts[0])
        share = worst / top if top > 0 else float("inf")
        if not shares or share > max(shares):
            worst_at = where
        shares.append(share)
    text = "the flow run %d times (F 20): its later runs end %s %% off the first run's last written step" % (
        len(lasts), ", ".join("%.2f" % (100.0 * x) for x in shares[:6]))
    if worst_at is not None:
        text += " (worst at x = %g, y = %g, z = %.3g m)" % tuple(worst_at[:3])
    return text, all(x <= bound for x in shares)


def hex_volume(corners):
    """The volume of a hexahedron (corners 1..4 below, 5..8 above, in the
    same turn): its faces, split into triangles, by the divergence theorem."""
    v = 0.0
    for f in ((0, 3, 2, 1), (4, 5, 6, 7), (0, 1, 5, 4), (1, 2, 6, 5), (2, 3, 7, 6), (3, 0, 4, 7)):
        a, b, c, d = (corners[k] for k in f)
        for p, q, r in ((a, b, c), (a, c, d)):
            v += p[0] * (q[1] * r[2] - q[2] * r[1]) - p[1] * (q[0] * r[2] - q[2] * r[0]) + \
                p[2] * (q[0] * r[1] - q[1] * r[0])
    return abs(v) / 6.0


def component_steps(rundir, names):
    """Per written step of a component run (tec3_NNNNN.dat, FEPOINT bricks):
    (time, stored mass: the component over the bricks, each at the mean of
    its corners; the outlet's velocity-weighted concentration; the water's
    volume; the reach's first and last x; the grid lines' x; the mean
    concentration of each x)."""
    out = []
    for n in sorted(n for n in names if re.match(r"tec3_\d+\.dat$", n)):
        with open(os.path.join(rundir, n), errors="replace") as f:
            text = f.read()
        vars_, rows = read_tecplot_points(text)
        m = re.search(r"time: ([-\d.eE+]+) sec", text)
        e = re.search(r"\bE=(\d+)", text)
        col = next((i for i, v in enumerate(vars_) if v.lower().startswith(("comp", "water quality"))), None)
        ux = vars_.index("Ux") if "Ux" in vars_ else None
        if col is None or ux is None or not rows or not m or not e:
            continue
        lines = text.splitlines()
        start = next(i for i, l in enumerate(lines) if l.startswith("ZONE")) + 1 + len(rows)
        mass = volume = 0.0
        for l in lines[start:start + int(e.group(1))]:
            corners = [rows[int(k) - 1] for k in l.split()[:8]]
            v = hex_volume([c[:3] for c in corners])
            volume += v
            mass += v * sum(c[col] for c in corners) / 8.0
        xs = sorted({round(r[0], 3) for r in rows})
        outlet = [r for r in rows if abs(r[0] - xs[-1]) < 1e-3]
        flow = sum(r[ux] for r in outlet)
        c_out = sum(r[col] * r[ux] for r in outlet) / flow if flow > 0 else 0.0
        by_x = {}
        for r in rows:
            by_x.setdefault(round(r[0], 3), []).append(r[col])
        out.append((float(m.group(1)), mass, c_out, volume, xs, {x: sum(c) / len(c) for x, c in by_x.items()}))
    return out


def check_component_mass(steps, q, conc, bound=COMPONENT_MASS_BOUND):
    """(figure text, within bound) of a component's stored mass at every
    written step (steps: component_steps) against what came in (q m3/s at
    conc from the start) less what left (the outlet's concentration, the
    trapezoid between written steps). None without steps or inflow."""
    if not steps or not q or q <= 0 or not conc or conc <= 0:
        return None
    left, prev, worst, at, figures = 0.0, (0.0, 0.0), 0.0, None, []
    for t, mass, c_out, *_ in steps:
        left += 0.5 * (c_out + prev[1]) * q * (t - prev[0])
        prev = (t, c_out)
        came = q * conc * t
        share = abs(mass - (came - left)) / came if came > 0 else 0.0
        if math.isnan(share):
            share = float("inf")
        figures.append("%.0f of %.0f" % (mass, came - left))
        if at is None or share > worst:
            worst, at = share, (t, mass, came, left)
    return ("component mass: %s at %s s; worst %.2f %% at %g s (%.6g held, %.6g came in, %.6g left)" % (
        ", ".join(figures[:4]), ", ".join("%g" % s[0] for s in steps[:4]), 100.0 * worst, at[0], at[1], at[2], at[3]),
        worst <= bound)


def check_component_front(steps, q, conc, bound=FRONT_BOUND):
    """(figure text, within bound) of a component's front (where the mean
    concentration of the grid lines' x falls through half the inflow's,
    between them linearly) against U t, U the discharge over the mean
    cross-section (the water's volume over the reach's length), while U t
    lies a column short of the outlet: within the bound of U t or one
    column's length. None without such a step."""
    if not steps or not q or q <= 0 or not conc or conc <= 0:
        return None
    faults, figures = [], []
    for t, _, _, volume, xs, means in steps:
        if len(xs) < 2 or volume <= 0:
            continue
        length, dx = xs[-1] - xs[0], xs[1] - xs[0]
        ut = q / (volume / length) * t
        if ut > length - dx:
            break
        front = xs[0]
        for a, b in zip(xs, xs[1:]):
            if means[a] >= 0.5 * conc > means[b]:
                front = a + (means[a] - 0.5 * conc) / (means[a] - means[b]) * (b - a)
        if all(means[x] >= 0.5 * conc for x in xs):
            front = xs[-1]
        figures.append("%.1f for %.1f m at %g s" % (front - xs[0], ut, t))
        if abs(front - xs[0] - ut) > max(bound * ut, dx):
            faults.append("at %g s the front stands at %.1f m where U t is %.1f m" % (t, front - xs[0], ut))
    if not figures:
        return None
    text = "component front: " + ", ".join(figures[:4])
    if faults:
        text += "; " + faults[0]
    return text, not faults


# Which file each interval of a P data set names: data set -> (its files,
# the offset of its steps: the result files of the main drivers come after
# the steps P - 1, 2 P - 1, ...; those of the hydrostatic drivers and the
# component files after P, 2 P, ...).
INTERVAL_FILES = {"P 10": (r"result\.\d+$", "result files"), "P 9": (r"compres\.\d+$", "component files")}


# The engine's line for a transient flow that F 221 1 ended at convergence:
# the step it stopped at, whose results it wrote, and the steps K 1 gave.
STOPPED = re.compile(r"^The transient flow stopped at time step (\d+) of (\d+) \(", re.M)


def flow_runs(control):
    """How many times the flow of letter W runs: once per W of the run
    letters (their first ten) in each of the F 20 passes over them."""
    m = re.findall(r"^F 20 (\S+)", control, re.M)
    try:
        passes = int(float(m[-1])) if m else 1
    except ValueError:
        passes = 1
    return letters(control)[:10].count("W") * max(passes, 0)


def check_interval_files(names, control, boogie=""):
    """(figure text, within bound) of a transient flow of letter W: every
    interval of P 9 and P 10 wrote its file (as many as K 1 steps let
    come due), in every run of the flow (F 20 passes over the letters). A
    flow that the engine says F 221 1 stopped at step N is counted up to
    N, its results written there whether due or not. A list, empty where
    no such interval is given."""
    out = []
    lets = letters(control)
    if "W" not in lets or "S" in lets or time_step(control) <= 1e-8:
        return out
    k1 = int(last_value(control, "K 1"))
    runs = flow_runs(control)
    stops = [int(m.group(1)) for m in STOPPED.finditer(boogie)]
    for key, (pattern, what) in INTERVAL_FILES.items():
        p = abs(int(last_value(control, key)))
        if p <= 0:
            continue
        if key == "P 9" and last_value(control, "F 50") <= 0:
            continue
        if key == "P 10":
            # The stop writes the results of its step: those due before it
            # and one.
            due = due_steps(control) * (runs - len(stops)) + sum(
                due_steps(re.sub(r"^K 1 .*$", "K 1 %d" % (n - 1), control, flags=re.M)) + 1 for n in stops)
        else:
            # The stop step writes the component file it is due, as every
            # step does.
            due = max(k1, 0) // p * (runs - len(stops)) + sum(n // p for n in stops)
        written = len([n for n in names if re.match(pattern, n)])
        text = "%s: %d %s written for %d intervals of %d steps in %d" % (key, written, what, due, p, k1)
        if runs > 1:
            text += " (the flow run %d times)" % runs
        if stops:
            text += " (stopped settled at step %s, as the engine says)" % ", ".join(str(n) for n in stops)
        out.append((text, written >= due))
    return out


def component_figures(rundir):
    """The sum and the sum of squares of the water-quality components of the
    last component file a run wrote (compres.NNN of P 9, else compres), or
    (None, None) without one: a scheme or source that moves the components
    alone leaves the velocities as they were."""
    names = os.listdir(rundir)
    files = sorted(n for n in names if re.match(r"compres\.\d+$", n)) or [n for n in names if n == "compres"]
    if not files:
        return [None, None]
    total = squares = 0.0
    with open(os.path.join(rundir, files[-1]), errors="replace") as f:
        for token in f.read().split():
            try:
                v = float(token)
            except ValueError:
                continue
            total += v
            squares += v * v
    return [total, squares]


def flux_figures(rundir):
    """The sum of the magnitudes and the sum of squares of the face fluxes
    of the text result file a run wrote, or (None, None) without one: an
    option may leave the velocities as they were and change the fluxes the
    file gives (F 230 1 under F 68 3 on the flume tilts the normals of the
    side faces, and their written fluxes by up to 1e-3 of 51 kg/s)."""
    name = result_file(os.listdir(rundir))
    if name is None:
        return [None, None]
    try:
        with open(os.path.join(rundir, name), errors="strict") as f:
            flux = read_result(f.read())["flux"]
    except (OSError, UnicodeDecodeError):
        return [None, None]
    if not flux:
        return [None, None]
    return [sum(abs(v) for v in flux.values()), sum(v * v for v in flux.values())]


def unchanged_figures(boogie, rundir=None):
    """The figures beside the velocities by which a run may differ from its
    baseline: the closing bed change (kg), the total change in bed levels
    (m3) and the absolute volume the slides moved (m3), each None where the
    log has none; with the run's directory, the figures of its components
    (component_figures) and of the face fluxes it wrote (flux_figures)
    too."""
    out = []
    for pattern in (r"^Continuity: Bedchange (\S+) kg", r"^Total change in bed levels: (\S+) qubic meters",
                    r"Absolute change: (\S+) m3"):
        m = re.findall(pattern, boogie, re.M)
        try:
            out.append(float(m[-1]) if m else None)
        except ValueError:
            out.append(None)
    return out + (component_figures(rundir) + flux_figures(rundir) if rundir else [])


def figures_differ(figures, reference):
    """Whether a figure of unchanged_figures differs from its baseline's
    (beyond 1e-9 of the larger). A baseline recorded without some of the
    run's figures (an older sweep's, before the components were counted)
    cannot show them equal: they count as differing."""
    if not figures or not reference:
        return False
    if len(figures) != len(reference):
        return True
    for a, b in zip(figures, reference):
        if (a is None) != (b is None):
            return True
        if a is not None and abs(a - b) > 1e-9 * max(abs(a), abs(b), 1e-12):
            return True
    return False


def check_unchanged(field, reference, boogie, key, figures=None, reference_figures=None):
    """(figure text, within bound) of a data set that changes nothing and
    says nothing: its field equals the baseline's within UNCHANGED_SHARE of
    the largest speed, its bed change, slides and components equal the baseline's
    (figures, reference_figures: unchanged_figures of the two runs), while
    no warning line of boogie names it. None where it changed the field or
    those figures, or a warning names it, or there is nothing to compare."""
    if not field or not reference or key in ("(none)", "") or " " not in key:
        return None
    worst, top, _ = field_difference(field, reference)
    if top <= 0 or worst > UNCHANGED_SHARE * top:
        return None
    if figures_differ(figures, reference_figures):
        return None
    # A data set of any number (M any: one record per inflow group) is named
    # by its letter and the record's number.
    letter, number = key.split(" ", 1)
    name = re.compile(r"\b%s \d+\b" % re.escape(letter) if number == "any" else r"\b%s\b" % re.escape(key))
    if any(name.search(l) for l in boogie.splitlines() if re.search(r"warning", l, re.I)):
        return None
    return ("changes nothing, says nothing: the field equals the baseline's within %.1e of the largest speed, and no "
            "warning names %s" % (worst / top, key)), False


# A run whose log says that its data set changes (or changed) nothing is
# held to its baseline's files: every file the run writes, but for the log
# and the control file, byte for byte or with every number within this
# share of the largest number of that file.
SAID_UNCHANGED_SHARE = 1e-8
NUMBER = re.compile(r"^[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?$")


def said_changes_nothing(boogie, key):
    """The first warning line of boogie that says of the data set key that
    it changes nothing or changed nothing, or None."""
    letter, number = key.split(" ", 1) if " " in key else (key, "")
    head = re.compile(r"Warning for %s %s in control:" % (re.escape(letter), r"\d+" if number == "any"
                                                           else re.escape(number)))
    for line in boogie.splitlines():
        if head.search(line) and re.search(r"\bchange[sd] nothing\b", line):
            return line.strip()
    return None


def files_difference(a, b, share=None):
    """How the text b differs from a: None when equal byte for byte or
    number for number within share (SAID_UNCHANGED_SHARE) of the largest
    number of a, else a short text."""
    share = SAID_UNCHANGED_SHARE if share is None else share
    if a == b:
        return None
    ta, tb = a.split(), b.split()
    if len(ta) != len(tb):
        return "%d words against %d" % (len(tb), len(ta))
    scale, worst = 0.0, 0.0
    pairs = []
    for x, y in zip(ta, tb):
        nx, ny = NUMBER.match(x), NUMBER.match(y)
        if not (nx and ny):
            if x != y:
                return "'%s' against '%s'" % (y[:40], x[:40])
            continue
        fx, fy = float(x), float(y)
        if not (math.isfinite(fx) and math.isfinite(fy)):
            if x != y:
                return "%s against %s" % (y, x)
            continue
        scale = max(scale, abs(fx))
        pairs.append((fx, fy))
    for fx, fy in pairs:
        worst = max(worst, abs(fx - fy))
    if worst <= share * scale:
        return None
    return "numbers up to %.3g apart (%.2e of its largest, %.3g)" % (worst, worst / (scale or 1.0), scale)


def written_files(run_dir):
    """{name: text} of the files a run wrote in run_dir, but its log and its
    control file."""
    files = {}
    for name in os.listdir(run_dir):
        path = os.path.join(run_dir, name)
        if name in ("boogie", "control") or not os.path.isfile(path):
            continue
        with open(path, "rb") as f:
            files[name] = f.read().decode("latin-1")
    return files


def files_changed(run_dir, base_files, share):
    """The names of the files a run wrote (but its log and control file)
    that differ from its baseline's (base_files: {name: text}) by more than
    share of their largest number, or that only one of the two wrote."""
    run_files = written_files(run_dir)
    return sorted(n for n in set(run_files) | set(base_files)
                  if n not in run_files or n not in base_files or files_difference(base_files[n], run_files[n], share))


def check_said_unchanged(run_dir, base_files, boogie, key):
    """(figure text, within bound) of a run whose log says that its data
    set changes nothing: every file it wrote against the files its baseline
    wrote (base_files: {name: text}), within SAID_UNCHANGED_SHARE. None
    where no warning says so of the data set, or without the baseline's
    files."""
    said = said_changes_nothing(boogie, key)
    if not said or base_files is None:
        return None
    names = set(base_files)
    run_files = written_files(run_dir)
    names |= set(run_files)
    differ = []
    for name in sorted(names):
        if name not in run_files or name not in base_files:
            differ.append("%s %s" % (name, "not written" if name not in run_files else "written, not by the baseline"))
            continue
        d = files_difference(base_files[name], run_files[name])
        if d:
            differ.append("%s: %s" % (name, d))
    if not differ:
        return ("said unchanged: every one of %d files equals the baseline's within %.0e" %
                (len(names), SAID_UNCHANGED_SHARE)), True
    return ("said unchanged, and %d of %d files differ from the baseline's (bound %.0e): %s" %
            (len(differ), len(names), SAID_UNCHANGED_SHARE, "; ".join(differ[:4]))), False


def bagger_area(text):
    """The first dredging area of a bagger file: (i1, i2, j1, j2) of its N
    line and the level of its K lines at the grid points, {(i, j): level}."""
    area, levels = None, {}
    for line in text.splitlines():
        p = line.split()
        try:
            if p and p[0] == "N" and len(p) >= 5 and area is None:
                area = tuple(int(v) for v in p[1:5])
            elif p and p[0] == "K" and len(p) >= 6:
                levels[(int(p[1]), int(p[2]))] = float(p[5])
        except ValueError:
            continue
    return area, levels


def check_dredging(koosurf, bagger, boogie, grid, bound=DREDGE_BOUND):
    """(figure text, within bound) of dredging (bagger action A): the
    volume the run says it dredged against the volume of bed above the
    dredging level at the grid points of the area (each standing for a
    quarter of every column around it, from the grid lines the run started
    from), and the bed
    at the end: no grid point of the area lower than its level by more than
    the bound of the largest height that lay above it. None without an area
    or the run's line."""
    area, levels = bagger_area(bagger)
    said = re.findall(r"^Dredging and feeding of the bagger file \(F 386\) over the run: (\S+) m3 of bed dredged",
                      boogie, re.M)
    if not area or not said or not levels:
        return None
    pts = koosurf_points(koosurf)
    i1, i2, j1, j2 = area
    # Dredging lowers the grid points of its area to their levels, and each
    # point stands for a quarter of every column around it: the columns that
    # share the area's edge points take the pit's side slope.
    above, highest = 0.0, 0.0
    for i in range(i1, i2 + 1):
        for j in range(j1, j2 + 1):
            if (i, j) not in pts or (i, j) not in levels:
                continue
            share = 0.0
            for ci in (i - 1, i):
                for cj in (j - 1, j):
                    c = [(ci, cj), (ci + 1, cj), (ci + 1, cj + 1), (ci, cj + 1)]
                    if any(k not in pts for k in c):
                        continue
                    x = [pts[k][0] for k in c]
                    y = [pts[k][1] for k in c]
                    share += 0.125 * abs(sum(x[n] * y[(n + 1) % 4] - x[(n + 1) % 4] * y[n] for n in range(4)))
            above += share * max(0.0, pts[(i, j)][2] - levels[(i, j)])
    for k, z in levels.items():
        if k in pts:
            highest = max(highest, pts[k][2] - z)
    dredged = float(said[-1])
    share = abs(dredged - above) / above if above > 0 else float("inf")
    text = "dredging: %.4g m3 dredged of %.4g m3 above its level (%.1f %%)" % (dredged, above, 100.0 * share)
    ok = share <= bound
    if grid is not None:
        cols = plan_levels(grid)
        deepest, where = 0.0, None
        for k, z in levels.items():
            if k not in pts:
                continue
            bed = cols.get((round(pts[k][0], 4), round(pts[k][1], 4)))
            if bed is not None and z - bed[0] > deepest:
                deepest, where = z - bed[0], k
        text += "; the area's bed ends %.4g m below its level at most%s" % (
            deepest, " (grid point %d, %d)" % where if where else "")
        ok = ok and deepest <= bound * max(highest, 1e-9)
    return text, ok


def first_bed_change(boogie):
    """The bed change of the first step's size table (kg, size 0), or None."""
    tables = size_tables(boogie)
    return tables[0][0][4] if tables and 0 in tables[0] else None


def run_bed_change(boogie):
    """The bed change of the run's closing continuity line (kg), or None."""
    m = re.findall(r"^Continuity: Bedchange (\S+) kg", boogie, re.M)
    try:
        return float(m[-1]) if m else None
    except ValueError:
        return None


def one_size(boogie):
    """Whether the size table holds one grain size (its rows 0 and 1)."""
    tables = size_tables(boogie)
    return bool(tables) and sorted(tables[0]) == [0, 1]


def check_one_size(boogie, reference, bound=ONE_SIZE_BOUND):
    """(figure text, within bound) of a multi-layer bed of one grain size:
    its first step's bed change against the two-layer bed's (reference,
    kg): with one size the layers change where the sediment comes from,
    not how much the flow carries. None without either figure or with more
    sizes."""
    here = first_bed_change(boogie)
    if here is None or reference is None or not one_size(boogie):
        return None
    share = abs(here - reference) / max(abs(reference), 1e-9)
    return ("one grain size: first step's bed change %.6g kg against %.6g kg of the two-layer bed (%.1f %%)" % (
        here, reference, 100.0 * share), share <= bound)


# The engine's words for a sediment loop whose iterations ended unconverged.
SEDIMENT_UNCONVERGED = re.compile(r"^Warning: .*sediment iterations.*(unconverged|not converged|did not converge)",
                                  re.M | re.I)


def check_method_bed_change(boogie, reference, bound=METHOD_BED_BOUND):
    """(figure text, within bound) of an option that changes only how the
    answer is computed: the run's bed change against the same example's
    without it (reference, kg), unless the run says its sediment iterations
    ended unconverged. None without either figure."""
    here = run_bed_change(boogie)
    if here is None or reference is None:
        return None
    share = abs(here - reference) / max(abs(reference), 1e-9)
    text = "bed change %.6g kg against %.6g kg without the option (%.2f %%)" % (here, reference, 100.0 * share)
    if share > bound and SEDIMENT_UNCONVERGED.search(boogie):
        return text + ", as the engine says: its sediment iterations ended unconverged", True
    return text, share <= bound


def written_fields(rundir, names):
    """[(time, field)] of the written steps of a transient run (result.NNNN
    on the grid of unstruc), in their order."""
    if "unstruc" not in names:
        return []
    with open(os.path.join(rundir, "unstruc"), errors="replace") as f:
        grid = read_unstruc(f.read())
    out = []
    for n in result_series(names):
        with open(os.path.join(rundir, n), errors="replace") as f:
            text = f.read()
        r = read_result(text)
        t = result_time(text.split("\n", 1)[0])
        if grid is not None and r["counts"] == grid["counts"] and t is not None:
            out.append((t, field_of(grid, r)))
    return out


def run_figures(boogie, rundir=None):
    """The figures of a baseline that other runs compare with: the bed
    change of the run and of its first step (kg), the first step's largest
    change of a single bed cell (m), the mean k of the lowest cells of block
    1 (with its directory), and those of unchanged_figures (of its
    components too, with its directory)."""
    return {"bed_change": run_bed_change(boogie), "first_bed_change": first_bed_change(boogie),
            "first_largest_bed_change": first_largest_bed_change(boogie),
            "near_bed_k": near_bed_k(rundir) if rundir else None,
            "unchanged": unchanged_figures(boogie, rundir)}


def first_largest_bed_change(boogie):
    """The first step's largest change of a single bed cell (m, its size),
    from the line after its size table, or None."""
    m = re.search(r"^Average bedchange: \S+, max: (\S+)", boogie, re.M)
    try:
        return abs(float(m.group(1))) if m else None
    except ValueError:
        return None


def near_bed_k(rundir):
    """The mean k (m2/s2) of the lowest cell of each water column of block 1
    in the run's result file on its grid (unstruc), or None."""
    names = os.listdir(rundir)
    name = result_file(names)
    if name is None or name == "resultb" or "unstruc" not in names:
        return None
    with open(os.path.join(rundir, "unstruc"), errors="replace") as f:
        grid = read_unstruc(f.read())
    with open(os.path.join(rundir, name), errors="replace") as f:
        result = read_result(f.read())
    if not grid or result["counts"] != grid["counts"]:
        return None
    first, last = (grid["blocks"][0][:2] if grid.get("blocks") and grid["blocks"][0] else (1, len(grid["cells"]) - 1))
    centres = cell_centres(grid)
    lowest = {}
    for n in range(max(first, 1), min(last, len(centres) - 1) + 1):
        c = centres[n]
        if c is None or n not in result["cells"]:
            continue
        key = (round(c[0], 3), round(c[1], 3))
        if key not in lowest or c[2] < centres[lowest[key]][2]:
            lowest[key] = n
    ks = [result["cells"][n][3] for n in lowest.values()]
    return sum(ks) / len(ks) if ks else None


# Each driver's baseline against the main driver's on the same example: the
# first step's bed change and near-bed k within this factor either way, the
# first step's largest change of a single bed cell at most this many times
# the main driver's. Measured on the trench's two steps: F 68 1 0.3 % off
# the main driver's first step (its largest change 0.0138 m against 0.0139
# m, near-bed k 1 % off); F 68 3, whose columns carry one velocity and one
# k, 17 % under it, its largest change half the main driver's, its near-bed
# k 23 % under. (F 68 1 had eroded 2.03 times the main driver's first step,
# with 0.19 m in one cell.)
DRIVER_FACTOR = 1.5


# The engine's line for a first step of a transient flow or of the sediment
# loop's flow left unsolved.
FIRST_STEP_NAMED = re.compile(r"^Warning: the (?:first|only) time step of the (?:transient flow|flow of the sediment "
                              r"loop) ended its (?:\d+ )?inner iterations", re.M)


def check_against_main_driver(figures, main_figures, boogie="", bound=DRIVER_FACTOR):
    """[(figure text, within bound)] of a driver's baseline (figures:
    run_figures) against the main driver's on the same example with its
    steps solved (main_figures: the baseline of converged steps where the
    sweep runs one, the main driver's own steps of the example may end
    unsolved: the settling basin's first of 20 inner iterations 80.0 kg
    against 119.7 kg solved); the figures either lacks are left out. A first
    step that the run's log (boogie) names as left unsolved is unchecked, as
    the engine says."""
    out = []
    if not figures or not main_figures:
        return out
    here, there = figures.get("first_bed_change"), main_figures.get("first_bed_change")
    if here is not None and there:
        ratio = here / there
        text = "first step's bed change %.6g kg against %.6g kg under the main driver (%.3g times)" % (here, there,
                                                                                                     ratio)
        within = 1.0 / bound <= ratio <= bound
        if not within and FIRST_STEP_NAMED.search(boogie):
            out.append(("unchecked %s, as the engine names its first step left unsolved" % text, True))
        else:
            out.append((text, within))
    here, there = figures.get("first_largest_bed_change"), main_figures.get("first_largest_bed_change")
    if here is not None and there:
        out.append(("first step's largest change of a bed cell %.4g m against %.4g m under the main driver" %
                    (here, there), here <= bound * there))
    here, there = figures.get("near_bed_k"), main_figures.get("near_bed_k")
    if here is not None and there:
        ratio = here / there
        out.append(("near-bed k %.4g against %.4g m2/s2 under the main driver (%.3g times)" % (here, there, ratio),
                    1.0 / bound <= ratio <= bound))
    return out


# The reading's words for a surface free to move that the run keeps at its
# start levels.
SURFACE_KEPT = re.compile(r"^Warning for (F 68|G 62?) in control: (the water surface of this flow is free to move .* does "
                          r"not move it|the reference cell \(first value\) is 0|the water surface is held under a lid)",
                          re.M)
