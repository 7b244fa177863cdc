"""The answer checks of the option sweep (scripts/option_sweep.py): what a
run that ended with status 0 or 1 computed, measured against what its
options name.

  sections     the discharge through every cross-section x = const of the
               grid lines (the face fluxes of the result file on the grid of
               the unstruc file that run letter H writes) against the inflow
               of F 237 1
  log law      for a flow in a straight channel, the centre column against
               u = u*/0.4 ln(30 z/ks) (u* fitted, ks from the result file):
               the largest deviation over the depth-mean speed
  field        for an option that changes only how the answer is computed,
               the largest difference of the velocity field against the same
               example without the option, over its largest speed
  step balance for a sediment run, the defect of every time step (the size
               table of F 1 D) over the sediment that came in during it
  bed change   "Total change in bed levels" against the balance's bed change

Each check gives a figure and whether it lies within its bound; a run whose
figure lies outside is "finished, wrong answer". A run that ended 0 or 1
without an iteration or a time step of a computing letter "computed
nothing"."""
import math
import os
import re

# The bounds of the checks (shares).
SECTION_BOUND = 0.02      # a cross-section's discharge against the inflow (a converged flow: 0.00 %)
# The result file of a sediment loop holds the grid that its last bed change
# rebuilt, with the fluxes interpolated there from the cell velocities, not
# a solved flow: where the bed changed the cells (the settling basin), its
# sections miss the inflow by 7.6 % without any option, while the flow of
# the last step carried it (the engine measures that one and warns beyond
# 5 %); the trench, cut to two steps, by 3.7 %.
SEDIMENT_SECTION_BOUND = 0.15
LOG_LAW_BOUND = 0.10      # the centre column against the log law (the channel 4.1 %, the flume 3.1 %)
FIELD_BOUND = 0.01        # the largest velocity difference over the largest speed (solver settings: 1e-6)
STEP_BALANCE_BOUND = 0.05  # a step's sediment defect over its inflow (or outflow)
BED_CHANGE_BOUND = 0.02   # "Total change in bed levels" against the balance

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
        at += nfaces + nblocks + nconn
        pairs = []
        for k in range(npairs):
            a, b = lines[at + k].split()[:2]
            pairs.append((int(a), int(b)))
    except (IndexError, ValueError):
        return None
    return {"points": points, "cells": cells, "faces": faces, "pairs": pairs,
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


def grid_line_x(koosurf_text):
    """The x of the grid lines of a koosurf file between its first and its
    last line (the inner cross-sections)."""
    xs = set()
    for line in koosurf_text.splitlines():
        parts = line.split()
        if len(parts) >= 5:
            try:
                xs.add(round(float(parts[2]), 4))
            except ValueError:
                pass
    xs = sorted(xs)
    return xs[1:-1]


def section_discharges(grid, result, xs):
    """The discharge (kg/s, positive towards larger x) through each plane
    x = const of xs: the inner faces all of whose corners lie in the plane;
    of the two faces of a joined pair the first counts."""
    pts, faces, flux = grid["points"], grid["faces"], result["flux"]
    centres = cell_centres(grid)
    second = {b for _, b in grid["pairs"]}
    wanted = {x: 0.0 for x in xs}
    seen = {x: 0 for x in xs}
    for s in range(1, len(faces)):
        p1, p2, p3, p4, c1, c2 = faces[s]
        if c1 <= 0 or c2 <= 0 or c1 >= len(centres) or c2 >= len(centres) or s in second:
            continue
        corner = [pts[p] for p in (p1, p2, p3, p4) if 0 < p < len(pts)]
        if len(corner) != 4:
            continue
        x = corner[0][0]
        if any(abs(q[0] - x) > 1e-4 for q in corner):
            continue
        key = round(x, 4)
        if key not in wanted or centres[c1] is None or centres[c2] is None:
            continue
        sign = 1.0 if centres[c2][0] > centres[c1][0] else -1.0
        wanted[key] += sign * flux.get(s, float("nan"))
        seen[key] += 1
    return {x: q for x, q in wanted.items() if seen[x] > 0}


def check_sections(grid, result, xs, inflow_kgs, bound=SECTION_BOUND):
    """(figure text, within bound) of the cross-sections against the inflow;
    None when there is nothing to check."""
    if not inflow_kgs or inflow_kgs <= 0:
        return None
    q = section_discharges(grid, result, xs)
    if not q:
        return "sections: no cross-section in the grid", False
    worst_x = max(q, key=lambda x: abs(q[x] - inflow_kgs) if not math.isnan(q[x]) else float("inf"))
    worst = q[worst_x]
    share = abs(worst - inflow_kgs) / inflow_kgs if not math.isnan(worst) else float("inf")
    text = "sections %.6g..%.6g l/s for %.6g (x = %g m: %.2f %%)" % (
        min(q.values()), max(q.values()), inflow_kgs, worst_x, 100.0 * share)
    return text, share <= bound


def centre_column(grid):
    """The cells of the column nearest the middle of the grid in plan,
    bottom up, with the height of each centre above the bed."""
    centres = cell_centres(grid)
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


def check_log_law(grid, result):
    """(figure text, within bound) of the centre column against the log law
    with u* fitted by least squares; None when it cannot be measured."""
    ks = result.get("roughness")
    if not ks or ks <= 0:
        return None
    column = centre_column(grid)
    us, ls = [], []
    for n, z in column:
        if n not in result["cells"] or z <= ks / 30.0:
            return None
        u, v = result["cells"][n][0], result["cells"][n][1]
        us.append(math.hypot(u, v))
        ls.append(math.log(30.0 * z / ks))
    if len(us) < 3:
        return None
    ustar = 0.4 * sum(u * l for u, l in zip(us, ls)) / sum(l * l for l in ls)
    mean = sum(us) / len(us)
    if mean <= 0:
        return "log law: no flow in the centre column", False
    dev = max(abs(u - ustar / 0.4 * l) for u, l in zip(us, ls)) / mean
    return ("log law %.1f %% (u* %.4g m/s, u %.4g..%.4g m/s)" % (100.0 * dev, ustar, min(us), max(us)),
            dev <= LOG_LAW_BOUND)


def field_of(grid, result):
    """Cell centres with their velocities: [(x, y, z, u, v, w)]."""
    centres = cell_centres(grid)
    out = []
    for n, vals in result["cells"].items():
        if 0 < n < len(centres) and centres[n] is not None:
            out.append(centres[n] + tuple(vals[:3]))
    return out


def check_field(field, reference):
    """(figure text, within bound) of the largest velocity difference at the
    cells of the reference (the run's nearest cell) over the reference's
    largest speed."""
    if not field or not reference:
        return None
    size = 1.0
    buckets = {}
    for f in field:
        buckets.setdefault((math.floor(f[0] / size), math.floor(f[1] / size)), []).append(f)
    top = max(math.sqrt(r[3] ** 2 + r[4] ** 2 + r[5] ** 2) for r in reference)
    if top <= 0:
        return None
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
        d = math.sqrt(sum((near[3 + k] - r[3 + k]) ** 2 for k in range(3)))
        if math.isnan(d):
            d = float("inf")
        if d > worst or where is None:
            worst, where = max(worst, d), r
    share = worst / top
    return ("field %.2f %% (largest |du| %.3g m/s at (%.1f, %.1f, %.2f), largest speed %.3g m/s)" % (
        100.0 * share, worst, where[0], where[1], where[2], top), share <= FIELD_BOUND)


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


def grain_density(control):
    """The relative density of the grains (F 11, first value; 2.65)."""
    m = re.findall(r"^F 11 (\S+)", control, re.M)
    try:
        return float(m[-1]) if m else 2.65
    except ValueError:
        return 2.65


def check_bed_change(boogie, density=2.65):
    """(figure text, within bound) of "Total change in bed levels" against
    the bed change of the run's balance; None when either is missing. The
    line gives the volume in kg at 2650 kg/m3 whatever the grains; the
    balance weighs them at their own density (F 11): compared at that."""
    total = re.findall(r"^Total change in bed levels: (\S+) qubic meters or (\S+) kg", boogie, re.M)
    balance = re.findall(r"^Continuity: Bedchange (\S+) kg", boogie, re.M)
    if not total or not balance:
        return None
    try:
        kg, bal = float(total[-1][1]) * density / 2.65, float(balance[-1])
    except ValueError:
        return "bed change: not a number", False
    diff = abs(kg - bal)
    ok = diff <= BED_CHANGE_BOUND * abs(bal) + 1.0
    return "bed change %.6g kg in the bed levels against %.6g kg of the balance" % (kg, bal), ok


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


def last_value(control, key):
    m = re.findall(r"^%s (\S+)" % key, control, re.M)
    try:
        return float(m[-1]) if m else 0.0
    except ValueError:
        return 0.0


def depth_averaged(control):
    """Whether letter W computes with the depth-averaged driver (F 68 3, no
    driver before it in the choice: F 328 1, F 170, F 152)."""
    return (last_value(control, "F 68") == 3 and last_value(control, "F 328") != 1 and
            last_value(control, "F 170") <= 0 and last_value(control, "F 152") <= 0)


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
    return numbered[-1][1] if numbered else None


def computed_nothing(boogie, control):
    """Whether a run that ended 0 or 1 did none of the work of its letters:
    a flow (W) or sediment loop (S) without an iteration or a time step."""
    work_letters = set(letters(control)) & set("WSDL")
    if not work_letters:
        return False
    lines = boogie.splitlines()
    return not any(l.startswith("Iter:") or l.startswith("Time:") for l in lines)


def answer_checks(rundir, example, control, boogie, reference=None, same_answer=False):
    """The checks of a finished run in its directory: a list of (figure
    text, within bound), and the run's field (for a baseline) or None."""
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
        limit = re.findall(r"^Warning: the iteration limit \(K 1 = (\d+)\) was reached without convergence; "
                           r"largest residual ([^,\s]+)", boogie, re.M)
        why = " (not converged in K 1 = %s iterations, largest residual %s)" % limit[-1] if limit else ""
        out.append(("no result file written" + why, False))
    if name is not None and grid is not None:
        with open(os.path.join(rundir, name), errors="replace") as f:
            result = read_result(f.read())
        if result["counts"] != grid["counts"]:
            out.append(("unchecked: %s holds the grid %s, unstruc %s" % (name, result["counts"], grid["counts"]),
                        True))
        else:
            xs = []
            if os.path.exists(os.path.join(rundir, "koosurf")):
                with open(os.path.join(rundir, "koosurf"), errors="replace") as f:
                    xs = grid_line_x(f.read())
            if quasi_neighbours(control):
                # The own face of a cell with a quasi-neighbour list carries
                # the sum of its listed faces, which the file does not tell.
                out.append(("unchecked sections: F 137 quasi-neighbour faces", True))
            else:
                c = check_sections(grid, result, xs, inflow_kgs(control),
                                   SEDIMENT_SECTION_BOUND if sediment else SECTION_BOUND)
                if c:
                    out.append(c)
            if example in STRAIGHT and not sediment and "W" in flow_letters:
                if depth_averaged(control):
                    out.append(("unchecked log law: the depth-averaged driver (F 68 3) has no profile", True))
                else:
                    c = check_log_law(grid, result)
                    if c:
                        out.append(c)
            field = field_of(grid, result)
            if same_answer and reference:
                c = check_field(field, reference)
                if c:
                    out.append(c)
    elif name is not None:
        out.append(("unchecked: no grid file (run letter H) beside %s" % name, True))
    if sediment:
        for c in (check_step_balance(boogie), check_bed_change(boogie, grain_density(control))):
            if c:
                out.append(c)
    return out, field
