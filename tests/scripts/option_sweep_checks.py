"""The answer checks of the option sweep (scripts/sweep_answer.py and their
use in scripts/option_sweep.py) on small made-up runs: a box-shaped grid
written as run letter H writes it, a result file on it, the log lines of the
sediment loop. tests/scripts/option_sweep_test.cpp runs each class below as
a test of its own: python3 option_sweep_checks.py CLASS."""
import math
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import option_sweep  # noqa: E402
import sweep_answer  # noqa: E402

KS = 0.05
USTAR = 0.05


def log_law(z):
    return USTAR / 0.4 * math.log(30.0 * z / KS)


class Box:
    """A straight channel of nx x ny x nz cells of dx x dy x dz (x along),
    bed at z = 0, with the velocity profile u(z) in every column. Its face
    fluxes are u at the face's height times its area (kg/s), so that every
    cross-section carries the same discharge."""

    def __init__(self, nx=4, ny=3, nz=5, dx=5.0, dy=2.0, dz=0.2, u=log_law):
        self.nx, self.ny, self.nz, self.dx, self.dy, self.dz, self.u = nx, ny, nz, dx, dy, dz, u
        self.points = []
        index = {}
        for k in range(nz + 1):
            for j in range(ny + 1):
                for i in range(nx + 1):
                    self.points.append((i * dx, j * dy, k * dz))
                    index[(i, j, k)] = len(self.points)
        self.cells, cell = [], {}
        for i in range(nx):
            for j in range(ny):
                for k in range(nz):
                    p = lambda a, b, c: index[(i + a, j + b, k + c)]  # noqa: E731
                    self.cells.append([p(0, 0, 0), p(1, 0, 0), p(1, 1, 0), p(0, 1, 0),
                                       p(0, 0, 1), p(1, 0, 1), p(1, 1, 1), p(0, 1, 1)])
                    cell[(i, j, k)] = len(self.cells)
        self.cell = cell
        # The faces x = const between two cells (and the inflow and outflow
        # faces with one cell), then the others (y and z faces) with no flux.
        self.faces, self.flux, self.pairs = [], {}, []
        for i in range(nx + 1):
            for j in range(ny):
                for k in range(nz):
                    c1 = cell.get((i - 1, j, k), 0)
                    c2 = cell.get((i, j, k), 0)
                    self.faces.append([index[(i, j, k)], index[(i, j + 1, k)], index[(i, j + 1, k + 1)],
                                       index[(i, j, k + 1)], c1, c2])
                    self.flux[len(self.faces)] = 1000.0 * u((k + 0.5) * dz) * dy * dz
        for i in range(nx):
            for j in range(ny - 1):
                for k in range(nz):
                    self.faces.append([index[(i, j + 1, k)], index[(i + 1, j + 1, k)], index[(i + 1, j + 1, k + 1)],
                                       index[(i, j + 1, k + 1)], cell[(i, j, k)], cell[(i, j + 1, k)]])
                    self.flux[len(self.faces)] = 0.0

    def discharge(self):
        return sum(1000.0 * self.u((k + 0.5) * self.dz) * self.dy * self.dz
                   for j in range(self.ny) for k in range(self.nz))

    def join(self, i):
        """Each face of the plane x = i dx between two cells becomes a joined
        pair, as at the edge of a refined window: a second face in the same
        place, with the same cells and flux."""
        for s, f in list(enumerate(self.faces, 1)):
            if {self.points[p - 1][0] for p in f[:4]} == {i * self.dx} and f[4] and f[5]:
                self.faces.append(list(f))
                self.flux[len(self.faces)] = self.flux[s]
                self.pairs.append((s, len(self.faces)))

    def add_ground(self, ng):
        """A sub-bed block below the box, as the groundwater grid of F 262
        appends it: ng cells of dz under each water column (its own points,
        at the column's plan position), numbered after the water's cells as
        the grid's second block; no velocity in them."""
        first, index = len(self.cells) + 1, {}
        for k in range(ng + 1):
            for j in range(self.ny + 1):
                for i in range(self.nx + 1):
                    self.points.append((i * self.dx, j * self.dy, -k * self.dz))
                    index[(i, j, k)] = len(self.points)
        for i in range(self.nx):
            for j in range(self.ny):
                for k in reversed(range(ng)):
                    p = lambda a, b, c: index[(i + a, j + b, k + c)]  # noqa: E731
                    self.cells.append([p(0, 0, 1), p(1, 0, 1), p(1, 1, 1), p(0, 1, 1),
                                       p(0, 0, 0), p(1, 0, 0), p(1, 1, 0), p(0, 1, 0)])
        self.ground = (first, len(self.cells))

    def blocks(self):
        water = self.ground[0] - 1 if getattr(self, "ground", None) else len(self.cells)
        out = ["2 %d 2 %d 0 1 11 1 0 1 1 %d 1 %d 1 %d 0 0 0" % (self.nx + 1, self.ny + 1, water, len(self.faces),
                                                              len(self.points))]
        if getattr(self, "ground", None):
            out.append("2 %d %d %d 0 0 0 0 0 0 %d %d 0 0 1 %d 0 0 0" % (
                self.nx + 1, self.ny + 4, 2 * self.ny + 3, self.ground[0], self.ground[1], len(self.points)))
        return out

    def counts(self):
        return (len(self.points), len(self.cells), len(self.faces), len(self.blocks()), 0, len(self.pairs))

    def unstruc(self):
        out = ["3 %d %d %d 0 %d 0 %d" % (len(self.cells), len(self.faces), len(self.blocks()), len(self.pairs),
                                         len(self.points))]
        out += ["%f %f %f" % p for p in self.points]
        out += [" ".join(str(v) for v in c + [0] * 12) for c in self.cells]
        out += [" ".join(str(v) for v in f) for f in self.faces]
        out += self.blocks()
        out += ["%d %d" % p for p in self.pairs]
        return "\n".join(out) + "\n"

    def result(self, velocity=None):
        velocity = velocity or (lambda i, j, k: (self.u((k + 0.5) * self.dz), 0.0, 0.0))
        out = [" box 0.000000 seconds", "Results, iter = 100", "Residuals: 0 0 0 0 0 0",
               "Roughness : %f" % KS, "U %d %d %d %d %d %d" % self.counts(), " i     u     v     w     k    e     p"]
        for (i, j, k), n in sorted(self.cell.items(), key=lambda t: t[1]):
            u, v, w = velocity(i, j, k)
            out.append("C %d %.8e %.8e %.8e 1e-3 1e-4 0" % (n, u, v, w))
        if getattr(self, "ground", None):
            out += ["C %d 0 0 0 1e-3 1e-4 0" % n for n in range(self.ground[0], self.ground[1] + 1)]
        out += ["F %d %.8e" % (s, f) for s, f in sorted(self.flux.items())]
        return "\n".join(out) + "\n"

    def koosurf(self):
        return "\n".join("%d %d %.2f %.2f 0.0 %.2f" % (i + 1, j + 1, i * self.dx, j * self.dy, self.nz * self.dz)
                         for i in range(self.nx + 1) for j in range(self.ny + 1)) + "\n"


def run_dir(box, control, boogie, result=None, extra=None):
    d = tempfile.mkdtemp(prefix="sweep-check-")
    files = {"control": control, "boogie": boogie, "unstruc": box.unstruc(),
             "result.end": result if result is not None else box.result(), "koosurf": box.koosurf()}
    files.update(extra or {})
    for name, text in files.items():
        with open(os.path.join(d, name), "w") as f:
            f.write(text)
    return d


FLOW_CONTROL = "F 2 YWH\nF 237 1 %g\nF 237 2 %g\n"
FLOW_BOOGIE = "Iter: 1, Resid: 1.0\nIter: 2, Resid: 1e-4\nSolution converged\n"


def classify_run(box, example="channel", control=None, boogie=FLOW_BOOGIE, result=None, reference=None,
                 same=False, extra=None):
    q = box.discharge() / 1000.0
    control = control or FLOW_CONTROL % (q, q)
    d = run_dir(box, control, boogie, result, extra)
    checks, field = sweep_answer.answer_checks(d, example, control, boogie, reference, same)
    return option_sweep.answer_class("ok", checks, sweep_answer.computed_nothing(boogie, control)), checks, field


def scale_section(box, x, factor):
    """Scales the flux of the inner faces of the cross-section at x."""
    for s, f in enumerate(box.faces, 1):
        if {box.points[p - 1][0] for p in f[:4]} == {x} and f[4] and f[5]:
            box.flux[s] *= factor


class Sections(unittest.TestCase):
    """A flow whose cross-sections carry the inflow is ok; one whose section
    misses a face's share of it finished with a wrong answer, and the
    figure names the section."""

    def test_velocities_that_do_not_carry_the_fluxes_are_a_wrong_answer(self):
        # F 113 100 leaves the fluxes at their start values (they carry the
        # inflow) while the velocities go their own way: the channel's
        # carried four to ten times the inflow. 4 % more is within the bound,
        # 6 % is not; the figure names the sections of the velocities.
        for factor, ok in ((1.0, True), (1.04, True), (1.06, False), (9.5, False)):
            box = Box()
            result = box.result(lambda i, j, k, f=factor: (f * log_law((k + 0.5) * 0.2), 0.0, 0.0))
            cls, checks, _ = classify_run(box, result=result)
            text = [(t, o) for t, o in checks if t.startswith("velocities carry")]
            self.assertEqual(len(text), 1, checks)
            self.assertEqual(text[0][1], ok, (factor, checks))
            self.assertEqual(cls, "ok" if ok else "wrong", (factor, checks))
            self.assertTrue(checks[0][1], checks)  # the fluxes still carry the inflow

    def test_velocities_that_swing_behind_an_inflow_without_momentum_are_judged_beyond_it(self):
        # F 366 1: the water enters at rest in the momentum equations, and
        # the velocities of the first columns swing about the mean (0.85,
        # 1.15): 7.5 % more at x = 10 m. Under F 366 1 the sections from
        # 25 m behind the first are judged, and the swing passes; without
        # it, and where the swing reaches those sections, it is wrong.
        swing = {0: 0.85, 1: 1.15}
        far = {0: 0.85, 1: 1.15, 6: 1.15, 7: 0.85}
        # F 524 2 makes the water of the edge rows enter at rest as well;
        # F 524 1 shapes the inflow's water with its momentum.
        for factors, given, ok in ((swing, "F 366 1\n", True), (swing, "", False), (swing, "F 366 2\n", False),
                                   (far, "F 366 1\n", False), (swing, "F 524 2 6\n", True),
                                   (swing, "F 524 1 6\n", False), (far, "F 524 2 6\n", False)):
            text = self.swinging_velocities(factors, given, ok)
            self.assertEqual("from x = 30 m on (F 366 1" in text, given == "F 366 1\n", text)
            self.assertEqual("from x = 30 m on (F 524 2" in text, given == "F 524 2 6\n", text)

    def swinging_velocities(self, factors, given, ok, extra=None):
        """The class of a run on the long box whose columns' velocities are
        scaled by factors (column -> factor) with the control lines given
        (and the files of extra), checked against ok; the figure text of its
        velocity sections."""
        box = Box(nx=8)
        result = box.result(lambda i, j, k, f=factors: (f.get(i, 1.0) * log_law((k + 0.5) * 0.2), 0.0, 0.0))
        q = box.discharge() / 1000.0
        cls, checks, _ = classify_run(box, control=FLOW_CONTROL % (q, q) + given, result=result, extra=extra)
        text = [t for t, o in checks if t.startswith("velocities carry")]
        self.assertEqual(len(text), 1, checks)
        self.assertEqual(cls, "ok" if ok else "wrong", (given, checks))
        return text[0]

    def test_velocities_that_swing_in_front_of_an_outblocked_box_are_judged_beside_it(self):
        # G 13 outblocks the cells of column 3, between the grid lines 2 and 3
        # (x 5 to 10 m): the sections from 15 m in front of it to 15 m behind
        # it are not judged, so a swing at x = 10 m passes; a swing beyond
        # that reach (x 30 and 35 m), or without the box, is wrong.
        swing = {0: 0.85, 1: 1.15}
        far = {6: 1.15, 7: 0.85}
        box_line = "G 13 0 3 3 1 2 1 5\n"
        for factors, given, ok in ((swing, box_line, True), (swing, "", False), (far, box_line, False)):
            text = self.swinging_velocities(factors, given, ok)
            self.assertEqual("outside x = -10..25 m (G 13" in text, given == box_line, text)
        # A zone of vegetation (F 115 1, the N records of vegdata at the grid
        # points 4 and 5, cells to line 6: x 15 to 25 m) turns the flow aside
        # as a box does; without F 115 1 or the file, or beyond its reach, the
        # swing is wrong.
        veg = {"vegdata": "N 4 1 -1.0 0.0 0.5 2.0 0.5 0.5 0.5 0.5\nN 5 1 -1.0 0.0 0.5 2.0 0.5 0.5 0.5 0.5\n"}
        for factors, given, files, ok in ((swing, "F 115 1\n", veg, True), (swing, "F 115 500\n", veg, True),
                                          (swing, "", veg, False),
                                          (swing, "F 115 1\n", None, False), (far, "F 115 1\n", veg, False)):
            text = self.swinging_velocities(factors, given, ok, files)
            self.assertEqual("outside x = 0..25 m (G 13, F 115" in text, bool(given and files), text)

    def test_sections_that_carry_the_inflow_are_ok(self):
        box = Box()
        cls, checks, _ = classify_run(box)
        self.assertEqual(cls, "ok", checks)
        self.assertIn("sections", checks[0][0])
        self.assertIn("0.00 %", checks[0][0])

    def test_a_section_short_of_the_inflow_is_a_wrong_answer(self):
        box = Box()
        # Half the discharge of the middle column's faces at x = 10 m is lost.
        scale_section(box, 10.0, 0.5)
        cls, checks, _ = classify_run(box)
        self.assertEqual(cls, "wrong", checks)
        bad = [t for t, ok in checks if not ok]
        self.assertTrue(bad and "x = 10 m" in bad[0], checks)

    def test_a_surface_that_moves_in_time_is_held_to_the_inflow_less_what_it_stored(self):
        # A drawdown: the reach gives up 4 % of the inflow as its levels
        # fall, so a section passes 4 % more; less what the strips above it
        # stored in the last move, it carries the inflow within 0.25 % (ok),
        # or 1.5 % off it (wrong: past the 1 % bound of the context bases,
        # and the 2 % of a flow within 1.5 %).
        box = Box()
        scale_section(box, 10.0, 1.04)
        line = ("The cross-sections of the last move of the water surface passed 1 to 1.04 m3/s; less what the "
                "strips above each of them stored in that move, they carry the 1 m3/s that come in within %s %% of "
                "the largest discharge (grid line 3)\n")
        cls, checks, _ = classify_run(box)
        self.assertEqual(cls, "wrong", checks)
        cls, checks, _ = classify_run(box, boogie=FLOW_BOOGIE + line % "0.25")
        self.assertEqual(cls, "ok", checks)
        self.assertIn("less what the strips above them stored: 0.25 % off", checks[0][0])
        self.assertIn("x = 10 m", checks[0][0])
        for off, expected in (("1.50", True), ("2.50", False)):
            _, checks, _ = classify_run(box, boogie=FLOW_BOOGIE + line % off)
            self.assertEqual(checks[0][1], expected, checks)
        base = option_sweep.BASES["tfs"]
        d = run_dir(box, FLOW_CONTROL % (1.0, 1.0), FLOW_BOOGIE + line % "1.50")
        checks = sweep_answer.context_checks(d, [], base, "F 2 YW\nF 33 0.2 10\n", FLOW_BOOGIE + line % "1.50",
                                             sweep_answer.read_unstruc(box.unstruc()), None, None)
        move = [c for c in checks if "last surface move" in c[0]]
        self.assertTrue(move and not move[0][1], checks)
        # The surface smoothing moves water between strips that no face
        # passes: its own bound of 1.5 %.
        for dataset, expected in (("F 154", True), ("F 181", False)):
            checks = sweep_answer.context_checks(d, [], base, "F 2 YW\nF 33 0.2 10\n", FLOW_BOOGIE + line % "1.29",
                                                 sweep_answer.read_unstruc(box.unstruc()), None, None,
                                                 dataset=dataset)
            move = [c for c in checks if "last surface move" in c[0]]
            self.assertTrue(move and move[0][1] == expected, (dataset, checks))
        # The wall weights of F 469 other than 2 lose or gain water at the
        # walls, as the reading says (the flat flume with 0.9: 1.89 %).
        said = ("Warning for F 469 in control: the factor 0.9 on the weights of the corners at a wall (F 469) keeps "
                "the volume of a column's level change at 2 alone: the change of a column at a wall is damped there, "
                "so the surface loses water where it meets a wall and the sections of the reach miss it\n")
        for words, expected in ((said, True), ("", False)):
            checks = sweep_answer.context_checks(d, [], base, "F 2 YW\nF 33 0.2 10\nF 469 0.9\n",
                                                 FLOW_BOOGIE + words + line % "1.89",
                                                 sweep_answer.read_unstruc(box.unstruc()), None, None, dataset="F 469")
            move = [c for c in checks if "last surface move" in c[0]]
            self.assertTrue(move and move[0][1] == expected, (words, checks))

    def test_of_a_joined_pair_the_first_face_counts(self):
        box = Box()
        box.join(2)
        cls, checks, _ = classify_run(box)
        self.assertEqual(cls, "ok", checks)

    def test_quasi_neighbour_faces_leave_the_sections_unchecked(self):
        box = Box()
        box.join(2)
        box.pairs = []  # the faces of x = 10 m counted twice, as the own faces of F 137 would be
        cls, checks, _ = classify_run(box)
        self.assertEqual(cls, "wrong", checks)
        q = box.discharge() / 1000.0
        cls, checks, _ = classify_run(box, control=FLOW_CONTROL % (q, q) + "F 137 1\n")
        self.assertEqual(cls, "ok", checks)
        self.assertIn("unchecked sections: F 137", checks[0][0])

    def test_the_inflow_is_that_of_f_237_1(self):
        box = Box()
        q = box.discharge() / 1000.0
        cls, checks, _ = classify_run(box, control=FLOW_CONTROL % (1.1 * q, q))
        self.assertEqual(cls, "wrong", checks)

    def test_a_sediment_loop_cut_short_keeps_its_own_bound(self):
        box = Box()
        for s in box.flux:
            box.flux[s] *= 1.05
        q = box.discharge() / 1000.0
        control = "F 2 YSH\nF 237 1 %g\n" % q
        cls, checks, _ = classify_run(box, example="dredged-trench", control=control,
                                      boogie="Iter: 1, Resid: 1\nTime: 60.0. Continuity: x\n")
        self.assertEqual(cls, "ok", checks)
        cls, checks, _ = classify_run(box, control=FLOW_CONTROL % (q, q))
        self.assertEqual(cls, "wrong", checks)

    def test_no_result_file_is_a_wrong_answer(self):
        box = Box()
        q = box.discharge() / 1000.0
        control = FLOW_CONTROL % (q, q)
        d = run_dir(box, control, FLOW_BOOGIE)
        os.remove(os.path.join(d, "result.end"))
        checks, _ = sweep_answer.answer_checks(d, "channel", control, FLOW_BOOGIE)
        self.assertEqual(option_sweep.answer_class("ok", checks, False), "wrong")
        limit = ("Warning: the iteration limit (K 1 = 6000) was reached without convergence; largest residual "
                 "1.11e-01, equation 4 (continuity)\n")
        checks, _ = sweep_answer.answer_checks(d, "channel", control, FLOW_BOOGIE + limit)
        self.assertIn("not converged in K 1 = 6000 iterations, largest residual 1.11e-01", checks[0][0])


class EngineSays(unittest.TestCase):
    """What the engine's log says of a run decides the checks it has no
    answer for: a flow whose result intervals never came due, a flow that
    the iteration limit under test stopped, a sediment loop of F 68 2, which
    solves no flow."""

    def no_result(self, boogie, dataset=None, control=None):
        box = Box()
        q = box.discharge() / 1000.0
        control = control or FLOW_CONTROL % (q, q) + "F 33 10 20\nK 1 1\nP 10 3\n"
        d = run_dir(box, control, boogie)
        os.remove(os.path.join(d, "result.end"))
        checks, _ = sweep_answer.answer_checks(d, "channel", control, boogie, dataset=dataset)
        return option_sweep.answer_class("ok", checks, False), checks

    def test_a_result_the_limit_under_test_stopped_is_not_judged(self):
        # The drivers without a convergence test write the result of P 10
        # after the limit under test: K 1 1 with the engine's word is not
        # judged; beside another data set, or without the word, a section
        # half short is wrong.
        limit = ("Iter: 1, Resid: 1\nWarning: the iteration limit (K 1 = 1) was reached without convergence; "
                 "largest residual 1.80e+01, equation 5 (k)\n")
        for dataset, boogie, ok in (("K 1", limit, True), ("F 68", limit, False), ("K 1", FLOW_BOOGIE, False)):
            box = Box()
            scale_section(box, 10.0, 0.5)
            q = box.discharge() / 1000.0
            control = FLOW_CONTROL % (q, q) + "K 1 1\nF 68 1\nP 10 1\n"
            d = run_dir(box, control, boogie)
            checks, _ = sweep_answer.answer_checks(d, "channel", control, boogie, dataset=dataset)
            cls = option_sweep.answer_class("ok", checks, False)
            self.assertEqual(cls, "ok" if ok else "wrong", (dataset, checks))
            self.assertEqual(any(t.startswith("unchecked: K 1 1 ends the flow") for t, _ in checks), ok, checks)

    def test_intervals_that_never_came_due_are_named_not_wrong(self):
        before = ("Iter: 1, Resid: 1\nWarning: the transient flow of letter W (F 33: time step 10 s) writes no result "
                  "file: its driver writes the first results after time step 2 (P 10 3, P 15 0), and K 1 gives 1 "
                  "time step, nor does a letter M or J follow the flow; what it computes will not be kept.\n")
        after = ("Iter: 1, Resid: 1\nWarning: the flow of letter W wrote no result file: the flow writes its results "
                 "every P 10 iterations, after P 15, and at the end of a steady flow only when it converges, and no P "
                 "10 or P 15 interval was reached in its iterations (P 10 3, P 15 0, K 1 1); what it computed is not "
                 "kept.\n")
        neither = ("Iter: 1, Resid: 1\nWarning: the transient flow of letter W (F 33: time step 10 s) writes no "
                   "result file: a transient flow writes its results every P 10 time steps or every step after P 15, "
                   "and neither is given, nor a letter M or J after the flow; the run will end without results unless "
                   "it converges\n")
        for boogie in (before, after, neither):
            cls, checks = self.no_result(boogie)
            self.assertEqual(cls, "ok", checks)
            self.assertIn("unchecked: no result file written, as the engine says", checks[0][0])
            self.assertIn("(P 10 3, P 15 0" if boogie is not neither else "neither is given", checks[0][0])
        # Without the engine's word the missing result is a wrong answer.
        cls, checks = self.no_result("Iter: 1, Resid: 1\n")
        self.assertEqual(cls, "wrong", checks)

    def test_a_flow_the_reading_said_would_not_converge_is_named_not_wrong(self):
        # F 24 4 without F 34 in the moving flume: residual 0.13 to 0.16
        # from iteration 4 000 to 40 000, as the reading warned.
        said = ("Warning for F 24 in control: F 24 4 takes the constant eddy viscosity F 72 plus F 34, and F 34 is not "
                "given: the flow is laminar (viscosity 0.001). A river's flow does not converge with it; give F 34 the "
                "eddy viscosity of the reach\n")
        limit = ("Iter: 6000, Resid: 1\nWarning: the iteration limit (K 1 = 6000) was reached without convergence; "
                 "largest residual 1.32e-01, equation 4 (continuity)\n")
        control = FLOW_CONTROL % (5.0, 5.0) + "K 1 6000\nF 24 4\n"
        cls, checks = self.no_result(said + limit, control=control)
        self.assertEqual(cls, "ok", checks)
        self.assertIn("not converged in K 1 = 6000 iterations (largest residual 1.32e-01), as the reading of F 24 said",
                      checks[0][0])
        # Without the reading's word the same end is a wrong answer.
        cls, checks = self.no_result(limit, control=control)
        self.assertEqual(cls, "wrong", checks)
        # The engine's other words for a flow that will not converge: the
        # wall law of none, the pressure filter beside the block correction.
        for data, words in (("F 120", "F 120 sets the wall law to none (F 15 1000): the cells at the bed and the walls "
                                      "get no wall terms, so the flow feels no friction there, and a river's flow "
                                      "does not converge with it"),
                            ("F 372", "the pressure filter of F 372 1 beside the block correction of the pressure "
                                      "correction (K 5, fourth value 1) keeps the continuity residual from falling"),
                            ("K 6", "second-order convection of epsilon (value 6 of K 6) with its relaxation factor "
                                    "0.7 (value 6 of K 3), above 0.6: the flow may not converge under these factors "
                                    "(the straight channel ...)"),
                            ("F 426", "F 426 2 caps each pressure at twice the hydrostatic one, and the pressures of "
                                      "this flow hold no weight of the water (F 181 0): ... a flow whose surface moves "
                                      "by them may not converge with it (the sloping flume ...)")):
            cls, checks = self.no_result("Warning for %s in control: %s\n" % (data, words) + limit, control=control)
            self.assertEqual(cls, "ok", (data, checks))
            self.assertIn("as the reading of %s said" % data, checks[0][0])
        cls, checks = self.no_result("Warning for F 372 in control: the pressure filter keeps the levels\n" + limit,
                                     control=control)
        self.assertEqual(cls, "wrong", checks)

    def test_a_surface_whose_moves_change_the_cells_is_named_not_wrong(self):
        # F 87 10 in the flume: every move makes a grid of other cells, and
        # the flow ends at its limit with the engine's line that says so.
        limit = ("Iter: 6000, Resid: 1\nWarning: the iteration limit (K 1 = 6000) was reached without convergence; "
                 "largest residual 2.99e-03, equation 6 (epsilon)\n")
        said = ("Warning: its last move made the grid anew with 1976 cells, not 1980 (44 of the flow's 62 moves "
                "changed the number of cells): the number of levels of a grid line follows its depth (F 87 exponent "
                "10), and a grid whose cells change with each move keeps the flow and its surface from settling\n")
        control = FLOW_CONTROL % (5.0, 5.0) + "K 1 6000\nF 87 10\n"
        cls, checks = self.no_result(limit + said, control=control)
        self.assertEqual(cls, "ok", checks)
        self.assertIn("as the engine says: each move of the surface changed the cells of the grid (F 87)", checks[0][0])
        cls, checks = self.no_result(limit, control=control)
        self.assertEqual(cls, "wrong", checks)

    def test_the_iteration_limit_under_test_is_named_not_wrong(self):
        limit = ("Iter: 1, Resid: 1\nWarning: the iteration limit (K 1 = 1) was reached without convergence; largest "
                 "residual 1.52e+04, equation 4 (continuity)\n")
        box = Box()
        q = box.discharge() / 1000.0
        control = FLOW_CONTROL % (q, q) + "K 1 1 50000\n"
        cls, checks = self.no_result(limit, "K 1", control)
        self.assertEqual(cls, "ok", checks)
        self.assertIn("K 1 1 ends the flow before it converges", checks[0][0])
        # The limit of the sweep's own runs (another data set under test) is a wrong answer.
        cls, checks = self.no_result(limit, "F 36", control)
        self.assertEqual(cls, "wrong", checks)
        self.assertIn("not converged in K 1 = 1 iterations", checks[0][0])

    def test_the_sections_of_a_loop_that_solves_no_flow_are_not_measured(self):
        box = Box()
        q = box.discharge() / 1000.0
        for s in box.flux:
            box.flux[s] = 0.0  # water at rest
        control = "F 2 YSH\nF 237 1 %g\nF 68 2\n" % q
        boogie = "Time: 60.0. Continuity: x\n"
        told = ("F 68 2: the sediment loop of letter S solves no flow: each step moves the sediment and the bed on the "
                "flow the loop starts from, and the cross-sections of the steps are not measured against the "
                "inflow\n")
        cls, checks, _ = classify_run(box, example="dredged-trench", control=control, boogie=told + boogie)
        self.assertEqual(cls, "ok", checks)
        self.assertIn("unchecked sections: F 68 2 solves no flow", checks[0][0])
        cls, checks, _ = classify_run(box, example="dredged-trench", control=control, boogie=boogie)
        self.assertEqual(cls, "wrong", checks)

    def test_a_run_of_no_step_the_engine_names_computed_nothing(self):
        boogie = ("Warning: K 1 is 0, so the sediment computation ran no time step: nothing was computed\n"
                  "Time: 0.000000 seconds\nContinuity: Bedchange 0 kg, Inflow 0 kg, Outflow 0 kg\n")
        self.assertTrue(sweep_answer.computed_nothing(boogie, "F 2 YSH\n"))
        self.assertFalse(sweep_answer.computed_nothing(boogie.split("\n", 1)[1], "F 2 YSH\n"))


class Hangs(unittest.TestCase):
    def test_a_timeout_is_a_hang_unless_the_reading_said_how_long_the_run_may_take(self):
        said = ("Warning for F 152 in control: grid sequencing (F 152 2) makes K 1 = 6000 passes of up to 300 outer "
                "iterations on each of its levels, and the reading foretells above (F 544) that this flow does not "
                "converge: letter W may run all of them, up to 1800000 outer iterations of the real grid, where the "
                "main driver stops at 6000. Give K 1 the passes the run may take, or leave out F 152\n")
        work = "Have read koosurf file\nGenerating grid\nIter: 1, Resid: 1\n"
        for boogie, cls in ((said + work, "warned"), (work, "crash"), (work + said.replace("F 152", "F 153"), "crash")):
            got = option_sweep.classify(None, True, boogie, "", [], "")
            self.assertEqual(got[0], cls, boogie)
        # Said, and ended within the time: judged as every run is.
        self.assertEqual(option_sweep.classify(1, False, said + work, "", [], "")[0], "ok")


class LogLaw(unittest.TestCase):
    """The centre column of a straight channel against the log law: a log
    profile (known from outside the code) gives its u* back and a deviation
    of nothing; a plug flow with the same discharge is a wrong answer."""

    def test_a_log_profile_gives_its_friction_velocity(self):
        box = Box()
        cls, checks, _ = classify_run(box)
        self.assertEqual(cls, "ok", checks)
        text = [t for t, _ in checks if t.startswith("log law")][0]
        self.assertIn("log law 0.0 %", text)
        self.assertIn("u* 0.05 m/s", text)

    def test_a_plug_flow_is_a_wrong_answer(self):
        mean = sum(log_law((k + 0.5) * 0.2) for k in range(5)) / 5
        box = Box(u=lambda z: mean)
        cls, checks, _ = classify_run(box)
        self.assertEqual(cls, "wrong", checks)
        self.assertTrue(any(t.startswith("log law") and not ok for t, ok in checks), checks)

    def test_the_profile_is_measured_from_the_walls_of_f_70(self):
        # F 70 5 makes the top the only wall (a lid with friction over an
        # open bed): the profile is the log law down from the top. F 70 4
        # makes bed and top walls: the log law from the nearer of the two.
        # Each is 0.0 % off under its own value and a wrong answer under the
        # bed's law (F 70 0, or no F 70).
        depth = 1.0
        for lines, u in (("F 70 5\n", lambda z: log_law(depth - z)),
                         ("F 70 4\n", lambda z: log_law(min(z, depth - z)))):
            box = Box(u=u)
            q = box.discharge() / 1000.0
            with self.subTest(lines=lines):
                cls, checks, _ = classify_run(box, control=FLOW_CONTROL % (q, q) + lines)
                self.assertEqual(cls, "ok", checks)
                text = [t for t, _ in checks if t.startswith("log law")][0]
                self.assertIn("(%s) 0.0 %%" % lines.strip(), text)
                self.assertIn("u* 0.05 m/s", text)
                for other in ("", "F 70 0\n"):
                    cls, checks, _ = classify_run(box, control=FLOW_CONTROL % (q, q) + other)
                    self.assertEqual(cls, "wrong", checks)
        # The bed alone is a wall under the other values: the bed's law.
        box = Box()
        q = box.discharge() / 1000.0
        for lines in ("F 70 3\n", "F 70 1\n", "F 70 50\n"):
            with self.subTest(lines=lines):
                cls, checks, _ = classify_run(box, control=FLOW_CONTROL % (q, q) + lines)
                self.assertEqual(cls, "ok", checks)
                self.assertIn("log law 0.0 %", [t for t, _ in checks if t.startswith("log law")][0])

    def test_the_depth_averaged_driver_has_no_profile_to_measure(self):
        mean = sum(log_law((k + 0.5) * 0.2) for k in range(5)) / 5
        box = Box(u=lambda z: mean)
        q = box.discharge() / 1000.0
        cls, checks, _ = classify_run(box, control=FLOW_CONTROL % (q, q) + "F 68 3\n")
        self.assertEqual(cls, "ok", checks)
        cls, checks, _ = classify_run(box, control=FLOW_CONTROL % (q, q) + "F 68 3\nF 152 2\n")
        self.assertEqual(cls, "wrong", checks)

    def test_a_flow_the_reading_said_would_not_converge_is_not_judged_at_its_limit(self):
        # F 88 0 under the hydrostatic driver: a laminar flow that ended at its
        # limit unconverged, its last iteration written by P 10.
        mean = sum(log_law((k + 0.5) * 0.2) for k in range(5)) / 5
        box = Box(u=lambda z: mean)
        limit = ("Warning: the iteration limit (K 1 = 1500) was reached without convergence; largest residual "
                 "2.44e+00, equation 5 (k)\n")
        said = ("Warning for F 88 in control: F 88 0 takes the eddy viscosity away: the flow is laminar, and a "
                "river's flow does not converge with it\n")
        q = box.discharge() / 1000.0
        control = FLOW_CONTROL % (q, q) + "F 88 0\nF 68 1\n"
        cls, checks, _ = classify_run(box, control=control, boogie=FLOW_BOOGIE + said + limit)
        self.assertEqual(cls, "ok", checks)
        self.assertTrue(any(t.startswith("unchecked profile, mirror and depth") and "F 88" in t for t, _ in checks),
                        checks)
        cls, checks, _ = classify_run(box, control=control, boogie=FLOW_BOOGIE + limit)
        self.assertEqual(cls, "wrong", checks)

    def test_the_ground_of_a_sub_bed_block_is_left_out(self):
        # The groundwater grid (F 262) and the slides (F 236 2) put a block
        # of ground, without velocity, under the same columns: the column
        # measured is the water's, from its own bed. Without either data set
        # the last block is water, and its cells at rest spoil the profile.
        box = Box()
        box.add_ground(4)
        q = box.discharge() / 1000.0
        for extra in ("F 262 1 5.3e-6\n", "F 236 2\n"):
            cls, checks, _ = classify_run(box, control=FLOW_CONTROL % (q, q) + extra)
            self.assertEqual(cls, "ok", checks)
            text = [t for t, _ in checks if t.startswith("log law")][0]
            self.assertIn("log law 0.0 %", text)
        cls, checks, _ = classify_run(box, control=FLOW_CONTROL % (q, q) + "F 262 0 5.3e-6\n")
        self.assertEqual(cls, "wrong", checks)
        self.assertTrue(any(t.startswith("log law") and "u 0.." in t and not ok for t, ok in checks), checks)

    def test_only_the_straight_channels_are_measured(self):
        mean = sum(log_law((k + 0.5) * 0.2) for k in range(5)) / 5
        box = Box(u=lambda z: mean)
        cls, checks, _ = classify_run(box, example="widening-reach")
        self.assertEqual(cls, "ok", checks)

    def test_the_smooth_wall_law_is_held_to_its_own_profile(self):
        # u = u*/0.4 ln(9 u* z / nu), u* 0.014 m/s, nu 1e-6 m2/s: the
        # channel's profile under F 15 5, which the rough law of its ks
        # misses by 16 %.
        smooth = lambda z: 0.014 / 0.4 * math.log(9.0 * 0.014 * z / 1e-6)  # noqa: E731
        box = Box(u=smooth)
        q = box.discharge() / 1000.0
        cls, checks, _ = classify_run(box, control=FLOW_CONTROL % (q, q) + "F 15 5\n")
        self.assertEqual(cls, "ok", checks)
        text = [t for t, _ in checks if t.startswith("log law")][0]
        self.assertIn("log law (smooth) 0.0 %", text)
        self.assertIn("u* 0.014 m/s", text)
        mean = sum(smooth((k + 0.5) * 0.2) for k in range(5)) / 5
        box = Box(u=lambda z: mean)
        cls, checks, _ = classify_run(box, control=FLOW_CONTROL % (q, q) + "F 15 5\n")
        self.assertEqual(cls, "wrong", checks)

    def test_options_that_change_the_profile_on_purpose_are_not_judged(self):
        # A plug flow: wrong under the k-epsilon models and the rough law,
        # unjudged where the data set makes another profile on purpose.
        mean = sum(log_law((k + 0.5) * 0.2) for k in range(5)) / 5
        box = Box(u=lambda z: mean)
        q = box.discharge() / 1000.0
        rows = [("F 24 2\n", "F 24 2"), ("F 24 3\n", "F 24 3"), ("F 24 6\n", "F 24 6"), ("F 24 7\n", "F 24 7"),
                ("F 72 50\n", "F 72 50"), ("F 76 1000 1 0\n", "F 76 1000 1"), ("F 76 1 0 0\n", "F 76 1 0"),
                ("F 149 0.5 1\n", "F 149 0.5 1"), ("F 149 1 0\n", "F 149 1 0"), ("F 544 2 1\n", "F 544 2 1"), ("F 52 10 1 0\n", "wind stress"),
                ("F 275 2.88 1.92\n", "F 275 2.88 1.92"), ("G 22 11 12 2 6 0.5 1.0 0.6\n", "bridge"),
                ("G 13 0 2 3 1 2 1 5\n", "outblocks a box"), ("F 281 5 1\n", "F 281 5 adds a viscosity"),
                ("F 24 20\nF 328 1\n", "F 24 20"), ("F 15 10\n", "F 15 10 gives the bed"),
                ("F 15 20\nF 152 2\n", "F 15 20 gives the bed"), ("F 120 1\n", "F 15 1000 gives the bed"),
                ("F 15 20\nF 170 1\n", None), ("F 15 11\n", None), ("F 15 19\n", None),
                ("F 275 1.44 1.92\n", None),
                ("F 24 0\n", None), ("F 24 1\n", None), ("F 24 8\n", None), ("F 72 0.002\n", None),
                ("F 76 1 1 0.5\n", None), ("F 281 0 1\n", None), ("F 149 1 1\n", None), ("F 544 1 1\n", None), ("F 52 0 0 0\n", None)]
        for extra, named in rows:
            cls, checks, _ = classify_run(box, control=FLOW_CONTROL % (q, q) + extra)
            if named:
                self.assertEqual(cls, "ok", (extra, checks))
                self.assertTrue(any(t.startswith("unchecked log law") and named in t for t, _ in checks),
                                (extra, checks))
            else:
                self.assertEqual(cls, "wrong", (extra, checks))


class BinaryResult(unittest.TestCase):
    """F 48 15 writes the result in binary form only (resultb: u, v, w, k,
    epsilon, p of cells 0..n, then the face fluxes, as doubles): its sections
    are measured as the text file's are."""

    @staticmethod
    def classify_binary(box, mark=False, cut=0):
        import struct
        result = sweep_answer.read_result(box.result())
        cells, faces = box.counts()[1], box.counts()[2]
        values = [0.0] * (6 * (cells + 1) + faces + 1)
        for c, row in result["cells"].items():
            for a in range(6):
                values[a * (cells + 1) + c] = row[a]
        for f, q in result["flux"].items():
            values[6 * (cells + 1) + f] = q
        data = struct.pack("<%dd" % len(values), *values)
        if mark:
            data = sweep_answer.BINARY_MARK + struct.pack("<2i", cells, faces) + data
        q = box.discharge() / 1000.0
        control = FLOW_CONTROL % (q, q) + "F 48 15\n"
        d = run_dir(box, control, FLOW_BOOGIE)
        os.remove(os.path.join(d, "result.end"))
        with open(os.path.join(d, "resultb"), "wb") as f:
            f.write(data[:len(data) - cut])
        checks, _ = sweep_answer.answer_checks(d, "channel", control, FLOW_BOOGIE)
        return option_sweep.answer_class("ok", checks, False), checks

    def test_sections_are_measured_in_the_binary_file(self):
        for mark in (False, True):
            cls, checks = self.classify_binary(Box(), mark)
            self.assertEqual(cls, "ok", checks)
            self.assertTrue(checks[0][0].startswith("sections"), checks)
        box = Box()
        scale_section(box, 10.0, 0.9)
        cls, checks = self.classify_binary(box)
        self.assertEqual(cls, "wrong", checks)

    def test_the_result_of_f_257_2_is_measured_under_its_name(self):
        box = Box()
        q = box.discharge() / 1000.0
        control = FLOW_CONTROL % (q, q) + "F 257 2\n"
        d = run_dir(box, control, FLOW_BOOGIE)
        os.rename(os.path.join(d, "result.end"), os.path.join(d, "result.csh"))
        checks, _ = sweep_answer.answer_checks(d, "channel", control, FLOW_BOOGIE)
        self.assertEqual(option_sweep.answer_class("ok", checks, False), "ok", checks)
        self.assertTrue(checks[0][0].startswith("sections"), checks)
        os.remove(os.path.join(d, "result.csh"))
        checks, _ = sweep_answer.answer_checks(d, "channel", control, FLOW_BOOGIE)
        self.assertEqual(option_sweep.answer_class("ok", checks, False), "wrong", checks)

    def test_a_file_that_does_not_fit_the_grid_is_not_read(self):
        cls, checks = self.classify_binary(Box(), cut=8)
        self.assertEqual(cls, "ok", checks)
        self.assertTrue(any(t.startswith("unchecked: resultb holds the grid None") for t, _ in checks), checks)


class Field(unittest.TestCase):
    """An option that changes only how the answer is computed: its field
    against that of the same example without it."""

    def test_the_same_field_is_ok_and_a_changed_one_is_wrong(self):
        box = Box()
        _, _, reference = classify_run(box)
        cls, checks, _ = classify_run(box, reference=reference, same=True)
        self.assertEqual(cls, "ok", checks)
        self.assertTrue(any(t.startswith("field 0.00 %") for t, _ in checks), checks)
        # One cell 2 % of the largest speed off.
        top = log_law(0.9)
        changed = box.result(lambda i, j, k: (log_law((k + 0.5) * 0.2) + (0.02 * top if (i, j, k) == (2, 1, 2)
                                                                          else 0.0), 0.0, 0.0))
        cls, checks, _ = classify_run(box, result=changed, reference=reference, same=True)
        self.assertEqual(cls, "wrong", checks)
        self.assertTrue(any(t.startswith("field 2.00 %") and not ok for t, ok in checks), checks)

    def test_a_finer_grid_is_compared_at_the_nearest_cells(self):
        coarse = Box()
        _, _, reference = classify_run(coarse)
        fine = Box(nx=8, ny=3, nz=5, dx=2.5)
        cls, checks, _ = classify_run(fine, reference=reference, same=True)
        self.assertEqual(cls, "ok", checks)

    def test_a_refined_window_is_compared_at_the_cells_both_grids_share(self):
        # A grid three times finer along x: every third cell centre (i = 1,
        # 4, 7, ...) is a coarse one. The cells between them, half a fine
        # cell away from the coarse centres, may differ by 5 % (a sheared
        # flow seen at another place); a shared cell may differ by less
        # than 3 %, not by more.
        coarse = Box()
        _, _, reference = classify_run(coarse)
        fine = Box(nx=12, ny=3, nz=5, dx=5.0 / 3.0)
        top = log_law(0.9)

        def result(shared_off):
            return fine.result(lambda i, j, k: (log_law((k + 0.5) * 0.2) + top * (
                shared_off if (i % 3 == 1 and (i, j, k) == (7, 1, 2)) else 0.0 if i % 3 == 1 else 0.05), 0.0, 0.0))

        def checks_of(shared_off):
            q = fine.discharge() / 1000.0
            control = FLOW_CONTROL % (q, q)
            d = run_dir(fine, control, FLOW_BOOGIE, result(shared_off))
            checks, _ = sweep_answer.answer_checks(d, "channel", control, FLOW_BOOGIE, reference, True,
                                                   dataset="F 130")
            return [(t, ok) for t, ok in checks if t.startswith("field")]

        within = checks_of(0.02)
        self.assertEqual(len(within), 1, within)
        self.assertTrue(within[0][1], within)
        self.assertIn("field 2.00 % at the 60 cells the refined grid shares", within[0][0])
        beyond = checks_of(0.04)
        self.assertFalse(beyond[0][1], beyond)
        # A grid whose cell centres all lie between the coarse ones (twice as
        # fine) shares none: nothing to compare, and the check says so.
        half = Box(nx=8, ny=3, nz=5, dx=2.5)
        q = half.discharge() / 1000.0
        d = run_dir(half, FLOW_CONTROL % (q, q), FLOW_BOOGIE)
        checks, _ = sweep_answer.answer_checks(d, "channel", FLOW_CONTROL % (q, q), FLOW_BOOGIE, reference, True,
                                               dataset="F 130")
        self.assertIn(("unchecked field: the refined grid shares no cell over a level bed with the grid without "
                       "it", True), checks)

    def test_columns_beside_a_sloping_bank_are_left_out_of_a_refined_comparison(self):
        # Three columns across (y 1, 3, 5), two along; the column at y = 1
        # stands 0.15 m higher (a bank), so it and its neighbour at y = 3
        # are not level with the columns around them; y = 5 is.
        cells = [(x, y, z0 + dz, 1.0, 0.0, 0.0) for x in (2.5, 7.5) for y, z0 in ((1.0, 0.15), (3.0, 0.0),
                                                                                   (5.0, 0.0))
                 for dz in (0.1, 0.3)]
        self.assertEqual(sweep_answer.level_bed_columns(cells), {(2.5, 5.0), (7.5, 5.0)})
        # The channel's fall along x (1 cm a column) is level.
        sloping = [(x, y, 0.01 * n + dz, 1.0, 0.0, 0.0) for n, x in enumerate((2.5, 7.5, 12.5))
                   for y in (1.0, 3.0) for dz in (0.1, 0.3)]
        self.assertEqual(len(sweep_answer.level_bed_columns(sloping)), 6)

    def test_a_threaded_run_near_its_baseline_is_decided_on_one_thread(self):
        # The threads' sums differ from run to run by about 5e-7 of the
        # largest speed on the channel: a field that near its baseline's is
        # run again serially; a field 1 % off, a serial control and F 206
        # itself are not.
        field = [(0.0, 0.0, 0.5, 1.0, 0.0, 0.0), (5.0, 0.0, 0.5, 0.5, 0.0, 0.0)]
        near = [(x, y, z, u + 5e-7, v, w) for x, y, z, u, v, w in field]
        off = [(x, y, z, u + 0.01, v, w) for x, y, z, u, v, w in field]
        threads = "F 2 YWH\nF 206 2\n"
        self.assertTrue(option_sweep.needs_serial_recheck(threads, "F 18", near, field))
        self.assertFalse(option_sweep.needs_serial_recheck(threads, "F 18", off, field))
        self.assertFalse(option_sweep.needs_serial_recheck("F 2 YWH\n", "F 18", near, field))
        self.assertFalse(option_sweep.needs_serial_recheck(threads + "F 206 0\n", "F 18", near, field))
        self.assertFalse(option_sweep.needs_serial_recheck(threads, "F 206", near, field))

    def test_the_serial_run_hands_back_its_log_whose_warning_names_the_data_set(self):
        # The run on one thread decides whether the field changed: its log
        # comes back with its field, and a warning there names the data set
        # (a threaded log without it does not make the row silent). A stand-in
        # engine writes the grid, a result and the log.
        box = Box()
        with tempfile.TemporaryDirectory() as work:
            engine = os.path.join(work, "engine")
            said = "Warning for F 388 in control: F 388 2 changed nothing: the hydrostatic driver\n"
            with open(engine, "w") as f:
                f.write("#!/usr/bin/env python3\n"
                        "open('unstruc', 'w').write(%r)\nopen('result.end', 'w').write(%r)\n"
                        "open('boogie', 'w').write(%r)\n" % (box.unstruc(), box.result(), FLOW_BOOGIE + said))
            os.chmod(engine, 0o755)
            field, _, log = option_sweep.serial_run(engine, "channel", "F 2 YWH\nF 388 2\n", work, 60)
            self.assertTrue(field)
            self.assertIn(said, log)
            self.assertIsNone(sweep_answer.check_unchanged(field, field, FLOW_BOOGIE + log, "F 388"))
            self.assertFalse(sweep_answer.check_unchanged(field, field, FLOW_BOOGIE, "F 388")[1])

    def test_which_runs_are_compared(self):
        self.assertEqual(option_sweep.same_answer_reference("K 4", "channel", "F 170 1"), ("channel", "F 170 1"))
        self.assertEqual(option_sweep.same_answer_reference("F 130", "channel", "default"), ("channel", "default"))
        self.assertIsNone(option_sweep.same_answer_reference("F 130", "dredged-trench", "default"))
        # A start field: the channel's steady flow, under every driver; not
        # a run whose start is a step of its answer.
        self.assertEqual(option_sweep.same_answer_reference("G 18", "channel", "F 68 1"), ("channel", "F 68 1"))
        self.assertIsNone(option_sweep.same_answer_reference("G 18", "dredged-trench", "default"))
        self.assertIsNone(option_sweep.same_answer_reference("G 18", "base:transient", "default"))
        self.assertIsNone(option_sweep.same_answer_reference("F 24", "channel", "default"))
        # The order of the cell numbers is held to the answer without it.
        self.assertEqual(option_sweep.same_answer_reference("F 165", "flume", "default"), ("flume", "default"))
        # The grid measured again at every call gives the same figures.
        self.assertEqual(option_sweep.same_answer_reference("F 523", "channel", "default"), ("channel", "default"))
        self.assertTrue(option_sweep.may_change_nothing("F 523", "1", "channel"))
        # The buoyancy of F 75 on water of one density gives its base's field;
        # where a component comes in at another temperature it acts.
        self.assertEqual(option_sweep.same_answer_reference("F 75", "base:uniform", "default"),
                         ("base:uniform", "default"))
        self.assertIsNone(option_sweep.same_answer_reference("F 75", "base:components", "default"))
        self.assertEqual(option_sweep.same_answer_reference("(none)", "flume", "F 152 2"), ("flume", "default"))
        self.assertIsNone(option_sweep.same_answer_reference("(none)", "flume", "default"))
        # Under the hydrostatic and depth-averaged drivers grid sequencing runs
        # the main driver on its levels: its answer is the main driver's.
        for d in ("F 68 1", "F 68 3", "F 68 4"):
            self.assertEqual(option_sweep.same_answer_reference("F 152", "channel", d, "2"), ("channel", "default"))
            self.assertEqual(option_sweep.same_answer_reference("F 152", "dredged-trench", d, "1"),
                             ("dredged-trench", option_sweep.CONVERGED))
            self.assertEqual(option_sweep.same_answer_reference("F 152", "channel", d, "0"), ("channel", d))
        self.assertEqual(option_sweep.same_answer_reference("F 152", "channel", "F 170 1", "2"), ("channel", "F 170 1"))
        # Grid sequencing converges each step of a sediment loop: its
        # reference converges them as well.
        converged = option_sweep.CONVERGED
        self.assertEqual(option_sweep.same_answer_reference("(none)", "settling-basin", "F 152 2"),
                         ("settling-basin", converged))
        self.assertEqual(option_sweep.same_answer_reference("F 152", "dredged-trench", "default"),
                         ("dredged-trench", converged))
        self.assertEqual(option_sweep.same_answer_reference("F 152", "dredged-trench", "F 170 1"),
                         ("dredged-trench", "F 170 1"))
        self.assertEqual(option_sweep.same_answer_reference("F 152", "channel", "default"), ("channel", "default"))
        # A base's sediment loop has no converged baseline to compare with.
        self.assertIsNone(option_sweep.same_answer_reference("(none)", "base:layers", "F 152 2"))
        self.assertEqual(option_sweep.same_answer_reference("(none)", "base:vegetation", "F 152 2"),
                         ("base:vegetation", "default"))

    def test_the_converged_reference_runs_the_steps_to_convergence(self):
        text = option_sweep.build_control("settling-basin", "(none)", "", option_sweep.CONVERGED, {})
        steps = [l for l in text.splitlines() if l.startswith("F 33 ")]
        self.assertEqual(steps, ["F 33 60.0 %d" % option_sweep.CONVERGED_ITERATIONS], text)
        self.assertIn("K 1 2", text.splitlines())
        runs = option_sweep.baselines(["channel", "settling-basin"], ["default"], only={"F 152"})
        self.assertIn(("(none)", "", "settling-basin", option_sweep.CONVERGED), runs)
        self.assertNotIn(("(none)", "", "channel", option_sweep.CONVERGED), runs)
        self.assertNotIn(("(none)", "", "settling-basin", option_sweep.CONVERGED),
                         option_sweep.baselines(["settling-basin"], ["default"], only={"F 24"}))


def size_table(inflow, outflow, susp, bed, defect):
    return ("Size   Inflow (kg)     Outflow (kg)    Suspension      BedLayerCh      Bedchange  Defect     Defect2\n"
            "   0 %g %g %g %g %g %g %g\n" % (inflow, outflow, susp, bed, bed, defect, defect))


class SedimentBalance(unittest.TestCase):
    """The step balance of the size tables and the bed change of the bed
    levels against that of the balance."""

    def boogie(self, defect2, total_kg):
        return ("Iter: 1, Resid: 1\nTime: 60.000000. Continuity: Bedchange -100 kg\n" +
                size_table(300, 100, 290, -100, 10) + "Iter: 2, Resid: 1\n" +
                size_table(600, 250, 440, -100, defect2) +
                "Continuity: Bedchange -100 kg, Inflow 600 kg, Outflow 250 kg\n"
                "Total change in bed levels: -7.5e-02 qubic meters or %g kg\n" % total_kg)

    def test_a_closed_balance_is_ok(self):
        figure, ok = sweep_answer.check_step_balance(self.boogie(13, -100))
        self.assertTrue(ok, figure)
        self.assertIn("step balance 3.3 %", figure)
        figure, ok = sweep_answer.check_bed_change(self.boogie(13, -100))
        self.assertTrue(ok, figure)

    def test_a_step_that_loses_sediment_is_a_wrong_answer(self):
        # Step 2: 300 kg came in, and the defect grew by 60 kg (20 %).
        figure, ok = sweep_answer.check_step_balance(self.boogie(70, -100))
        self.assertFalse(ok, figure)
        self.assertIn("step balance 20.0 % (step 2 of 2)", figure)

    def test_bed_levels_that_disagree_with_the_balance_are_a_wrong_answer(self):
        figure, ok = sweep_answer.check_bed_change(self.boogie(13, -150))
        self.assertFalse(ok, figure)

    def test_the_bed_levels_weigh_the_grains_at_the_run_s_density(self):
        # Heavy grains (F 11 5.505): the line of the bed levels and the
        # balance weigh them alike, so -100 kg against -100 kg is closed and
        # the 2650 kg/m3 figure of -48 kg is not.
        self.assertTrue(sweep_answer.check_bed_change(self.boogie(13, -100))[1])
        figure, ok = sweep_answer.check_bed_change(self.boogie(13, -100 * 2.65 / 5.505))
        self.assertFalse(ok, figure)

    def test_the_checks_reach_the_class_of_a_sediment_run(self):
        box = Box()
        q = box.discharge() / 1000.0
        control = "F 2 YSH\nF 237 1 %g\n" % q
        cls, checks, _ = classify_run(box, example="dredged-trench", control=control, boogie=self.boogie(70, -100))
        self.assertEqual(cls, "wrong", checks)
        cls, checks, _ = classify_run(box, example="dredged-trench", control=control, boogie=self.boogie(13, -100))
        self.assertEqual(cls, "ok", checks)


class ComputedNothing(unittest.TestCase):
    """A run that ended 0 or 1 without an iteration or a time step of its
    computing letters computed nothing; one without such letters did not
    have to."""

    def test_no_iteration_of_a_flow_is_nothing(self):
        boogie = "Generating grid with F 64 11 algorithm.\nEnd Unstructure 900 cells\n"
        self.assertTrue(sweep_answer.computed_nothing(boogie, "F 2 YWH\nF 68 4\n"))
        self.assertEqual(option_sweep.answer_class("ok", [], True), "nothing")
        self.assertFalse(sweep_answer.computed_nothing(boogie + "Iter: 1, Resid: 1\n", "F 2 YWH\n"))
        self.assertFalse(sweep_answer.computed_nothing(boogie, "F 2 YH\n"))

    def test_k1_that_asks_for_no_iteration_and_is_told_so_is_warned(self):
        self.assertEqual(option_sweep.answer_class("ok", [], True, asked=True), "warned")
        self.assertEqual(option_sweep.answer_class("ok", [], True, asked=False), "nothing")
        said = "Warning: K 1 is 0, so the flow computation ran no iteration: nothing was computed\n"
        self.assertIsNotNone(sweep_answer.NOTHING.search(said))

    def test_the_other_classes_stay(self):
        self.assertEqual(option_sweep.answer_class("warned", [("x", False)], True), "warned")
        self.assertEqual(option_sweep.answer_class("failed", [], True), "failed")


class Runs(unittest.TestCase):
    """Each flow runs far enough to write a result and move its surface, a
    sediment loop two steps with the example's own first-step iterations,
    and every run writes the grid file the checks read."""

    def test_flows_keep_their_iterations_up_to_the_cap(self):
        self.assertEqual(option_sweep.short_control("F 2 YW\nK 1 40000 100\n", "flume"),
                         ["F 2 YW", "K 1 %d 100" % option_sweep.FLOW_ITERATIONS])
        self.assertEqual(option_sweep.short_control("F 2 YW\nK 1 300\n", "channel"), ["F 2 YW", "K 1 300"])
        self.assertGreater(option_sweep.FLOW_ITERATIONS, 4898)  # the flume converges at iteration 4 898

    def test_a_sediment_loop_runs_two_steps(self):
        self.assertEqual(option_sweep.short_control("F 2 YS\nK 1 360\nF 489 200\n", "dredged-trench"),
                         ["F 2 YS", "K 1 2", "F 489 200"])

    def test_the_hydrostatic_drivers_write_a_result_at_their_last_iteration(self):
        self.assertEqual(option_sweep.with_hydrostatic_result(["K 1 6000", "F 68 1"]), ["K 1 6000", "F 68 1", "P 10 6000"])
        self.assertEqual(option_sweep.with_hydrostatic_result(["K 1 6000", "F 68 3", "P 10 60"]),
                         ["K 1 6000", "F 68 3", "P 10 60"])
        self.assertEqual(option_sweep.with_hydrostatic_result(["K 1 6000", "F 68 4"]), ["K 1 6000", "F 68 4"])

    def test_every_run_writes_the_grid_file(self):
        self.assertEqual(option_sweep.with_grid_letter(["F 2 YW", "K 1 5"]), ["F 2 YWH", "K 1 5"])
        self.assertEqual(option_sweep.with_grid_letter(["F 2 YWH"]), ["F 2 YWH"])
        self.assertIn("F 2 YSH\n", option_sweep.build_control("dredged-trench", "(none)", "", "default", {}))

def steps_of(values):
    """Written steps of one cell each: [{1: (u, 0, 0)}, ...]."""
    return [{1: (u, 0.0, 0.0), 2: (0.5 * u, 0.0, 0.0)} for u in values]


class Transient(unittest.TestCase):
    """A transient flow approaches its steady field without flipping, and
    its cross-sections carry the inflow at every written step."""

    def test_a_field_that_approaches_its_steady_value_is_ok(self):
        figure, ok = sweep_answer.check_transient(steps_of([0.0, 0.2, 0.3, 0.35, 0.375]))
        self.assertTrue(ok, figure)

    def test_a_growing_change_is_a_wrong_answer(self):
        # The changes 0.1, 0.102, 0.104: 2 % more each pair, beyond the 1 %.
        figure, ok = sweep_answer.check_transient(steps_of([0.0, 0.1, 0.202, 0.306]))
        self.assertFalse(ok, figure)
        self.assertIn("grows at step pair 2", figure)
        # 0.5 % more each pair lies within it.
        figure, ok = sweep_answer.check_transient(steps_of([0.0, 0.1, 0.2005, 0.3015]))
        self.assertTrue(ok, figure)

    def test_a_growth_while_the_water_first_passes_is_the_start_up(self):
        # The channel on 20 layers: its largest change 0.023, 0.033, 0.033,
        # 0.027 ... m/s in the first 120 s, then down; the water passes the
        # reach in 220 s.
        steps = steps_of([0.0, 0.023, 0.056, 0.0889, 0.1159, 0.1359, 0.1499])
        times = [30.0 * (k + 1) for k in range(len(steps))]
        figure, ok = sweep_answer.check_transient(steps, times=times, start_up=220.0)
        self.assertTrue(ok, figure)
        self.assertIn("grows at step pair 2 within the start-up", figure)
        # Without the start-up, or with one shorter than the growth, it is a
        # wrong answer.
        self.assertFalse(sweep_answer.check_transient(steps)[1])
        figure, ok = sweep_answer.check_transient(steps, times=times, start_up=50.0)
        self.assertFalse(ok, figure)
        self.assertIn("grows at step pair 2 (", figure)

    def test_a_start_up_growth_that_never_falls_back_is_a_wrong_answer(self):
        # F 69 0 0 0 3 on the transient-surface flume: 0.017 then 0.020 m/s
        # (the run, made longer, dries its inlet at 140 s).
        steps = steps_of([0.0, 0.017, 0.037])
        figure, ok = sweep_answer.check_transient(steps, times=[10.0, 20.0, 30.0], start_up=240.0)
        self.assertFalse(ok, figure)
        self.assertIn("within the start-up but never falls back", figure)

    def test_a_growth_the_components_weight_drives_falls_back(self):
        # Measured: F 75 0 on the components base, the component coming in
        # at 10 where the water is at 0: the largest change 0.0015, 0.0012,
        # 0.0010, 0.0012, 0.0013 m/s from 290 to 410 s, then down to 8e-5.
        changes = [0.039, 0.019, 0.017, 0.014, 0.0084, 0.0039, 0.0022, 0.0016, 0.0015, 0.0012, 0.001, 0.0012,
                   0.0013, 0.0011, 0.00077, 0.00049, 0.00029, 0.00016, 8.2e-05]
        values = [0.0]
        for c in changes:
            values.append(values[-1] + c)
        times = [20.0 + 30.0 * k for k in range(len(values))]
        steps = steps_of(values)
        figure, ok = sweep_answer.check_transient(steps, times=times, start_up=220.0, buoyant="F 75")
        self.assertTrue(ok, figure)
        self.assertIn("grows at step pairs 12, 13 with the flow the component's weight drives (F 75) and falls back",
                      figure)
        figure, ok = sweep_answer.check_transient(steps, times=times, start_up=220.0)
        self.assertFalse(ok, figure)
        self.assertIn("grows at step pair 12 (0.001 -> 0.0012 m/s)", figure)
        # A growth to the end is wrong, however the component weighs.
        rising = values[:14]
        for k in range(1, 7):
            rising.append(rising[-1] + 0.0013 * 1.1 ** k)
        figure, ok = sweep_answer.check_transient(steps_of(rising), times=times, start_up=220.0, buoyant="F 75")
        self.assertFalse(ok, figure)
        for control, expected in (("F 50 1\nF 75 0\n", "F 75"), ("F 50 1\nF 75 40\n", "F 75"),
                                  ("F 50 1\nF 67 1\n", "F 67 1"), ("F 75 0\n", None), ("F 50 1\n", None),
                                  ("F 50 1\nF 67 0\n", None)):
            self.assertEqual(sweep_answer.buoyant_component(control), expected, control)

    def test_a_ripple_in_the_decay_of_the_changes_is_no_growth(self):
        # F 71 3 on the components base (one thread): the changes fall from
        # 0.092 to 0.013 m/s, rise by 2 % once, and fall to 0.00097.
        changes = [0.09178, 0.07493, 0.04742, 0.02149, 0.01776, 0.01706, 0.01616, 0.01511, 0.01386, 0.01309,
                   0.01336, 0.01265, 0.008607, 0.005755, 0.004736, 0.003367, 0.003448, 0.002652, 0.0009666]

        def figure_of(series):
            values = [0.0]
            for c in series:
                values.append(values[-1] + c)
            return sweep_answer.check_transient(steps_of(values))

        figure, ok = figure_of(changes)
        self.assertTrue(ok, figure)
        self.assertIn("a ripple of at most 3 % at step pairs 11, 17 in the decay", figure)
        rows = (
            ("a rise of 4 %", changes[:10] + [0.01361] + changes[11:]),
            ("a rise at half the largest change", [0.09, 0.05, 0.046, 0.047, 0.02, 0.001]),
            ("a rise that does not fall to half", changes[:12] + [0.0127, 0.0126, 0.0125]),
        )
        for name, series in rows:
            figure, ok = figure_of(series)
            self.assertFalse(ok, (name, figure))

    def test_a_field_that_flips_is_a_wrong_answer(self):
        # The plug flow under F 61 0.5: 0.774, 0.023, 0.787, 0.033, ...
        # with shrinking changes, but every change turned against the last.
        figure, ok = sweep_answer.check_transient(steps_of([0.774, 0.023, 0.6, 0.2, 0.5]))
        self.assertFalse(ok, figure)
        self.assertIn("flips at step pair 2", figure)

    def test_a_settled_field_is_not_judged(self):
        # Changes below a thousandth of the largest speed, of either sign.
        figure, ok = sweep_answer.check_transient(steps_of([0.4, 0.4 + 1e-5, 0.4 - 1e-5, 0.4 + 2e-5]))
        self.assertTrue(ok, figure)
        self.assertIsNone(sweep_answer.check_transient(steps_of([0.1, 0.2])))

    def test_a_flow_without_a_time_step_is_not_judged(self):
        d = tempfile.mkdtemp(prefix="sweep-check-")
        checks = sweep_answer.context_checks(d, [], option_sweep.BASES["transient"], "F 2 YW\nF 33 1e-20 10\n", "",
                                             None, None, None)
        self.assertEqual(checks, [("unchecked transient: F 17 or F 33 gives no time step (a steady flow)", True)])
        # F 17 and F 33 both set the time step, the later line's holding.
        for control, steady in (("F 2 YW\nF 33 10 20\nF 17 1e-10\n", True), ("F 2 YW\nF 17 1e-10\nF 33 10 20\n", False)):
            self.assertEqual(sweep_answer.time_step(control) <= 1e-8, steady, control)

    def test_the_steps_the_intervals_let_a_flow_write(self):
        # The main driver after the steps P 10 - 1, 2 P 10 - 1, ... and every
        # step beyond P 15; the hydrostatic one after P 10, 2 P 10, ...
        self.assertEqual(sweep_answer.due_steps("K 1 60\nP 10 3\n"), 20)
        self.assertEqual(sweep_answer.due_steps("K 1 5\nP 10 3\n"), 2)
        self.assertEqual(sweep_answer.due_steps("K 1 5\nP 10 3\nF 68 1\n"), 1)
        self.assertEqual(sweep_answer.due_steps("K 1 5\nP 10 3\nF 68 1\nF 328 1\n"), 2)
        self.assertEqual(sweep_answer.due_steps("K 1 5\nP 10 50\nP 15 2\n"), 3)
        self.assertEqual(sweep_answer.due_steps("K 1 1 50000\nP 10 3\n"), 0)

    @staticmethod
    def written_steps(count):
        """A run directory with count written steps of the box, their
        names and the box's grid."""
        box = Box()
        d = run_dir(box, "", FLOW_BOOGIE)
        names = []
        for k in range(count):
            with open(os.path.join(d, "result.%04d" % k), "w") as out:
                out.write(box.result())
            names.append("result.%04d" % k)
        return d, names, sweep_answer.read_unstruc(box.unstruc())

    def test_fewer_than_three_due_steps_are_not_judged(self):
        base = option_sweep.BASES["transient"]
        d, names, grid = self.written_steps(2)
        short = "F 2 YWH\nF 33 10 20\nK 1 5\nP 10 3\n"
        checks = sweep_answer.context_checks(d, names, base, short, FLOW_BOOGIE, grid, None, None)
        self.assertTrue(all(ok for _, ok in checks), checks)
        self.assertIn("unchecked transient: K 1 5 and P 10 3 give 2 written steps", checks[0][0])
        long = "F 2 YWH\nF 33 10 20\nK 1 60\nP 10 3\n"
        checks = sweep_answer.context_checks(d, names, base, long, FLOW_BOOGIE, grid, None, None)
        self.assertIn(("transient: fewer than three written steps (2 of 20 due)", False), checks)

    def test_a_growth_the_engine_names_as_steps_left_unsolved_is_warned(self):
        base = option_sweep.BASES["transient"]
        d, names, grid = self.written_steps(3)
        control = "F 2 YWH\nF 33 10 1\nK 1 9\nP 10 3\n"
        grows = ("transient: largest change between written steps 0.1, 0.2 m/s (of 0.4); grows at step pair 2", False)
        unsolved = ("Warning: 8 of the 8 time steps after the first of the transient flow ran out of their 1 inner "
                    "iterations (F 33 second value) with a velocity or continuity residual above 0.01\n")
        saved = sweep_answer.check_transient
        sweep_answer.check_transient = lambda fields, bound=None, times=None, start_up=None, buoyant=None: grows
        try:
            plain = sweep_answer.context_checks(d, names, base, control, FLOW_BOOGIE, grid, None, None)
            named = sweep_answer.context_checks(d, names, base, control, FLOW_BOOGIE + unsolved, grid, None, None)
        finally:
            sweep_answer.check_transient = saved
        self.assertIn(grows, plain)
        self.assertTrue(named[0][1], named)
        self.assertIn("as the engine says: 8 of the 8 time steps", named[0][0])

    def test_every_written_step_carries_the_inflow(self):
        box = Box()
        q = box.discharge() / 1000.0
        control = "F 2 YWH\nF 237 1 %g\nF 33 10 20\nK 1 60\n" % q
        d = run_dir(box, control, FLOW_BOOGIE)
        os.remove(os.path.join(d, "result.end"))
        scale = {0: 1.0, 1: 0.98, 2: 1.0, 3: 1.0}  # the second written step carries 2 % too little
        for k, f in scale.items():
            lost = Box()
            for s in lost.flux:
                lost.flux[s] *= f
            # a plug that grows into the log profile, carrying the discharge
            mean = sum(log_law((kk + 0.5) * 0.2) for kk in range(5)) / 5
            u = lambda i, j, kk, k=k, mean=mean: (mean + (log_law((kk + 0.5) * 0.2) - mean) * (1.0 - 0.5 ** (k + 1)),
                                                  0.0, 0.0)
            with open(os.path.join(d, "result.%04d" % k), "w") as out:
                out.write(lost.result(u).replace(" box 0.000000 seconds", " box %d.000000 seconds" % (10 * k)))
        base = option_sweep.BASES["transient"]
        checks, _ = sweep_answer.answer_checks(d, option_sweep.BASE_PREFIX + "transient", control, FLOW_BOOGIE,
                                               base=base)
        bad = [t for t, ok in checks if not ok]
        self.assertEqual(len(bad), 1, checks)
        self.assertIn("every written step (4): worst result.0001", bad[0])
        self.assertTrue(any(t.startswith("transient:") and ok for t, ok in checks), checks)
        # The last step alone carries the inflow: the check of every step
        # finds what the check of the last one cannot.
        self.assertTrue(all(ok for t, ok in checks if t.startswith("sections")), checks)
        # Steps the engine names as left unsolved need not carry the inflow.
        unsolved = ("Warning: 5 of the 5 time steps after the first of the transient flow ran out of their 20 inner "
                    "iterations (F 33 second value) with a velocity or continuity residual above 0.01\n")
        named, _ = sweep_answer.answer_checks(d, option_sweep.BASE_PREFIX + "transient", control,
                                              FLOW_BOOGIE + unsolved, base=base)
        step = [(t, ok) for t, ok in named if "every written step" in t]
        self.assertEqual(len(step), 1, named)
        self.assertTrue(step[0][1], named)
        self.assertIn("unchecked every written step (4): worst result.0001", step[0][0])


def component_steps(fronts, outlet_conc=10.0, length=100.0):
    """(time, [(x, c)]) per step: 10 up to the front, 0 beyond, and the
    outlet's points at outlet_conc once the front has reached it."""
    out = []
    for k, front in enumerate(fronts):
        pts = []
        for x in range(0, int(length) + 1, 5):
            c = 10.0 if x <= front else 0.0
            if x == length and front >= length:
                c = outlet_conc
            pts += [(float(x), c), (float(x), c)]
        out.append((100.0 * (k + 1), pts))
    return out


class Components(unittest.TestCase):
    """A component front advances and, after the water has passed twice,
    the outlet carries the inflow's concentration (its mass closes)."""

    def test_a_front_that_passes_is_ok(self):
        figure, ok = sweep_answer.check_components(component_steps([40, 85, 100, 100, 100, 100]), 10.0, 220.0)
        self.assertTrue(ok, figure)

    def test_a_front_that_stands_is_a_wrong_answer(self):
        # Measured: the component reads the same after every step.
        figure, ok = sweep_answer.check_components(component_steps([10, 10, 10, 10]), 10.0, 220.0)
        self.assertFalse(ok, figure)
        self.assertIn("the front stands at 10.0 m", figure)

    def test_an_outlet_off_the_inflow_is_a_wrong_answer(self):
        figure, ok = sweep_answer.check_components(component_steps([40, 85, 100, 100, 100], 9.8), 10.0, 220.0)
        self.assertFalse(ok, figure)
        self.assertIn("(2.00 %)", figure)
        figure, ok = sweep_answer.check_components(component_steps([40, 85, 100, 100, 100], 9.95), 10.0, 220.0)
        self.assertTrue(ok, figure)

    def test_the_inflow_is_that_of_the_runs_own_m_lines(self):
        # The base's M 1 0 10.0 replaced by a line of another entry: no
        # component comes in, and one that stays 0 is the right answer.
        base = "F 50 1\nM 1 0 10.0\n"
        self.assertEqual(sweep_answer.component_inflow(base), 10.0)
        self.assertEqual(sweep_answer.component_inflow(base + "M 1 0 4.0\n"), 4.0)
        self.assertEqual(sweep_answer.component_inflow("F 50 1\nM 1 1 0.001\n"), 0.0)
        figure, ok = sweep_answer.check_no_component([(100.0 * k, [(0.0, 0.0), (5.0, 0.0)]) for k in (1, 2, 3)])
        self.assertTrue(ok, figure)
        figure, ok = sweep_answer.check_no_component(component_steps([40, 85, 100]))
        self.assertFalse(ok, figure)

    def test_the_outlet_waits_for_its_slowest_water(self):
        # F 24 4 on the channel: 9.79 for 10 at 590 s, where its slowest
        # water (0.171 m/s) has only just passed the 100 m once.
        steps = component_steps([40, 85, 100, 100, 100], 9.79)
        figure, ok = sweep_answer.check_components(steps, 10.0, 220.0, slowest=0.171)
        self.assertTrue(ok, figure)
        self.assertIn("unchecked outlet: its slowest water (0.171 m/s)", figure)
        # Water that passes the outlet fast enough is judged.
        figure, ok = sweep_answer.check_components(steps, 10.0, 220.0, slowest=0.5)
        self.assertFalse(ok, figure)
        self.assertIn("(2.10 %)", figure)

    def test_the_component_is_read_from_the_tecplot_file(self):
        d = tempfile.mkdtemp(prefix="sweep-check-")
        with open(os.path.join(d, "tec3_00001.dat"), "w") as f:
            f.write('TITLE = "FE_ c 90.000000 sec. "\nVARIABLES="X1","X2","X3","Ux","Uy","No","Water Quality 1 "\n'
                    'ZONE T="Discharge: 5000.000000 l/s, time: 90.000000 sec" N=2,E=1,F=FEPOINT, ET=BRICK\n'
                    '0 0 0 0.4 0 0 4.5\n5 0 0 0.4 0 0 3.2\n')
        self.assertEqual(sweep_answer.component_series(d, os.listdir(d)), [(90.0, [(0.0, 4.5), (5.0, 3.2)])])


class Layers(unittest.TestCase):
    """A multi-layer bed keeps every size's grains: each size's Defect
    within 1 % of its inflow or outflow (the larger); the bed levels within
    1 % of the balance."""

    @staticmethod
    def tables(defect1):
        head = "Size   Inflow (kg)     Outflow (kg)    Suspension      BedLayerCh      Bedchange  Defect     Defect2\n"
        return (head + "   0 1000 500 300 190 190 %g %g\n   1 600 300 200 96 96 %g %g\n   2 400 200 100 96 96 4 4\n"
                % (10 + defect1 - 4, 10 + defect1 - 4, defect1, defect1))

    def test_sizes_within_their_bound_are_ok(self):
        figure, ok = sweep_answer.check_size_defects(self.tables(3.0))
        self.assertTrue(ok, figure)
        self.assertIn("worst size 2, 1.00 %", figure)

    def test_a_size_that_loses_grains_is_a_wrong_answer(self):
        # Size 1 loses 2 % of its inflow while the total keeps within 1.4 %.
        figure, ok = sweep_answer.check_size_defects(self.tables(12.0))
        self.assertFalse(ok, figure)
        self.assertIn("worst size 1, 2.00 %", figure)

    def test_an_eroding_size_is_measured_by_its_outflow(self):
        # Measured: 11 375 kg of 33 927 kg out (33.5 %), with little coming in.
        head = "Size   Inflow (kg)     Outflow (kg)    Suspension      BedLayerCh      Bedchange  Defect     Defect2\n"
        figure, ok = sweep_answer.check_size_defects(head + "   0 1000 33927 300 -10 -10 11375 11375\n")
        self.assertFalse(ok, figure)
        self.assertIn("33.53 %", figure)
        figure, ok = sweep_answer.check_size_defects(head + "   0 1000 33927 300 -10 -10 300 300\n")
        self.assertTrue(ok, figure)

    def test_the_bed_levels_of_a_layered_bed_keep_to_1_percent(self):
        boogie = ("Continuity: Bedchange -1000 kg, Inflow 1 kg, Outflow 1 kg\n"
                  "Total change in bed levels: -1 qubic meters or -1015 kg\n")
        self.assertTrue(sweep_answer.check_bed_change(boogie)[1])
        figure, ok = sweep_answer.check_bed_change(boogie, sweep_answer.CONTEXT_BOUND)
        self.assertFalse(ok, figure)
        # The layer base judges its bed levels at 1 %.
        d = tempfile.mkdtemp(prefix="sweep-check-")
        checks = sweep_answer.context_checks(d, [], option_sweep.BASES["layers"], "F 2 YS\n",
                                             self.tables(3.0) + boogie, None, None, None)
        self.assertEqual([ok for _, ok in checks], [True, False], checks)


class BookedMoves(unittest.TestCase):
    """The bed levels' total equals the balance's bed change less the moves
    the bed routines booked (slides, filters, a mud surface)."""

    def test_the_booked_moves_are_counted(self):
        boogie = ("Continuity: Bedchange -371.168 kg, Inflow 572.4 kg, Outflow 418.021 kg\n"
                  "BedMoveDefAbs+Move: 120 -200 (kg)\n"
                  "Total change in bed levels: -0.13 qubic meters or -171.168 kg\n")
        figure, ok = sweep_answer.check_bed_change(boogie)
        self.assertTrue(ok, figure)
        self.assertIn("less -200 kg of booked moves", figure)
        self.assertEqual(sweep_answer.booked_moves(boogie), -200.0)
        # The same total without the booked moves does not close.
        figure, ok = sweep_answer.check_bed_change(boogie.replace("120 -200", "0 0"))
        self.assertFalse(ok, figure)


def shifted(field, share, box=None):
    """The field with the speed of its cells (those in box only) scaled."""
    out = []
    for f in field:
        inside = box is None or (box[0] < f[0] < box[1] and box[2] < f[1] < box[3])
        k = 1.0 + share if inside else 1.0
        out.append(f[:3] + (f[3] * k, f[4] * k, f[5] * k))
    return out


class Sources(unittest.TestCase):
    """Vegetation slows the flow in its zone; wind and Coriolis change the
    field against the same driver without them."""

    def setUp(self):
        self.box = Box(nx=6, ny=4)
        _, _, self.field = classify_run(self.box)
        grid = sweep_answer.read_unstruc(self.box.unstruc())
        self.cells, self.zone = sweep_answer.zone_cells(grid, (3, 4, 2, 3))

    def test_the_zone_is_the_columns_between_their_grid_lines(self):
        # Column i lies between the grid lines i - 1 and i (x 5..15 m for
        # i 3..4), j the same (y 0..4 m for j 2..3).
        self.assertEqual(self.zone, (5.0, 15.0, 0.0, 4.0))
        self.assertEqual(len(self.cells), 2 * 2 * 5)

    def test_vegetation_that_slows_its_zone_is_ok(self):
        figure, ok = sweep_answer.check_vegetation(shifted(self.field, -0.05, self.zone), self.field, self.zone)
        self.assertTrue(ok, figure)
        self.assertIn("5.00 % slower", figure)

    def test_vegetation_that_does_not_slow_its_zone_is_a_wrong_answer(self):
        # Measured: the fast driver drops the vegetation (4e-6 m/s of change).
        figure, ok = sweep_answer.check_vegetation(shifted(self.field, -0.005, self.zone), self.field, self.zone)
        self.assertFalse(ok, figure)
        # Measured: F 115 2 with a positive value speeds the zone up.
        figure, ok = sweep_answer.check_vegetation(shifted(self.field, 0.14, self.zone), self.field, self.zone)
        self.assertFalse(ok, figure)

    def test_a_source_that_changes_nothing_is_a_wrong_answer(self):
        figure, ok = sweep_answer.check_source_acts(shifted(self.field, 0.003), self.field, "Coriolis (F 51)")
        self.assertTrue(ok, figure)
        figure, ok = sweep_answer.check_source_acts(shifted(self.field, 1e-5), self.field, "Coriolis (F 51)")
        self.assertFalse(ok, figure)
        self.assertTrue(figure.startswith("Coriolis (F 51) acts: field 0.00 %"), figure)

    def test_a_source_switched_off_is_not_judged(self):
        base = option_sweep.BASES["coriolis"]
        self.assertTrue(sweep_answer.source_on("F 51 0.0001\n", base["on"]))
        self.assertFalse(sweep_answer.source_on("F 51 0.0001\nF 51 0\n", base["on"]))
        self.assertFalse(sweep_answer.source_on("F 51 0.0001\nF 80 0 0\n", base["on"]))
        self.assertTrue(sweep_answer.source_on("F 51 0\nF 80 0.0001 1\n", base["on"]))
        d = tempfile.mkdtemp(prefix="sweep-check-")
        checks = sweep_answer.context_checks(d, [], base, "F 2 YW\nF 51 0\n", "", None, self.field, self.field)
        self.assertEqual(checks, [("unchecked Coriolis (F 51): switched off", True)])
        checks = sweep_answer.context_checks(d, [], base, "F 2 YW\nF 51 1e-4\n", "", None, self.field, self.field)
        self.assertEqual([ok for _, ok in checks], [False], checks)

    def test_a_density_force_that_moves_water_of_one_density_is_a_wrong_answer(self):
        # Measured on the channel with its banks, 0 deg C throughout: the
        # column-mean form of F 69 2 moved the field by 2.18 times the top
        # speed; mended, every form and driver stays within 4e-4.
        d = tempfile.mkdtemp(prefix="sweep-check-")
        for name in ("density", "density-colmean", "density-colmean3", "density-surface"):
            base = option_sweep.BASES[name]
            self.assertIn(name, option_sweep.DRIVER_BASES)
            self.assertIn(name, option_sweep.CONTEXT["F 40"])
            for moved, ok in ((2e-4, True), (3e-3, False), (2.18, False)):
                checks = sweep_answer.context_checks(d, [], base, "F 2 YW\nF 67 1\nF 40 1\n", "", None,
                                                     shifted(self.field, moved), self.field)
                self.assertEqual([k for _, k in checks], [ok], (name, moved, checks))
                self.assertIn("in water of one density: field", checks[0][0])
            checks = sweep_answer.context_checks(d, [], base, "F 2 YW\n", "", None, self.field, None)
            self.assertEqual(checks, [("unchecked %s: no field without it" % base["source"], True)])
            # There the answer of every value is the one without the force:
            # a run that leaves it as it is says nothing wrong.
            self.assertTrue(option_sweep.may_change_nothing("F 40", "5", "base:" + name))
        self.assertFalse(option_sweep.may_change_nothing("F 40", "5", "base:components"))

    def test_the_depth_averaged_driver_takes_a_source_into_its_pressure(self):
        base = option_sweep.BASES["coriolis"]
        d = tempfile.mkdtemp(prefix="sweep-check-")
        for driver, judged in (("F 68 3\n", False), ("F 68 3\nF 328 1\n", True), ("F 68 1\n", True)):
            checks = sweep_answer.context_checks(d, [], base, "F 2 YW\nF 51 1e-4\n" + driver, "", None, self.field,
                                                 self.field)
            self.assertEqual(checks[0][0].startswith("Coriolis (F 51) acts"), judged, (driver, checks))
            self.assertEqual(checks[0][1], not judged, (driver, checks))

    def test_the_vegetation_base_checks_only_the_drag(self):
        control = FLOW_CONTROL % (self.box.discharge() / 1000.0, self.box.discharge() / 1000.0)
        base = dict(option_sweep.BASES["vegetation"], zone=(3, 4, 2, 3))
        d = run_dir(self.box, control + "F 115 1\n", FLOW_BOOGIE)
        checks, _ = sweep_answer.answer_checks(d, "base:vegetation", control + "F 115 1\n", FLOW_BOOGIE,
                                               base=base, base_reference=self.field)
        self.assertTrue(any(t.startswith("vegetation:") and not ok for t, ok in checks), checks)
        checks, _ = sweep_answer.answer_checks(d, "base:vegetation", control + "F 115 2\n", FLOW_BOOGIE,
                                               base=base, base_reference=self.field)
        self.assertTrue(any(t.startswith("unchecked vegetation: F 115 2") for t, _ in checks), checks)
        # Records scaled to next to nothing by F 514 leave no drag to judge;
        # a multiplier that keeps them is judged.
        for line, unchecked in (("F 514 0 0 1e-20\n", True), ("F 514 0 0 0.5\n", False)):
            checks, _ = sweep_answer.answer_checks(d, "base:vegetation", control + "F 115 1\n" + line, FLOW_BOOGIE,
                                                   base=base, base_reference=self.field)
            self.assertEqual(any(t.startswith("unchecked vegetation: F 514 multiplies its C and N records by 1e-20")
                                 and ok for t, ok in checks), unchecked, checks)
            self.assertEqual(any(t.startswith("vegetation:") and not ok for t, ok in checks), not unchecked, checks)


def trace(depths):
    head = "Time   dh  Czcenter  Ckdist  iSurfLocal  iPres  jPres   zval   GlobZRef GlobPresRef residualP BI1 dep1 dep2\n"
    return head + "".join("0 0 0.0262 0.0242 991 21 6 0.486 0.486 37.2 0.001 1.0 %f %f\n" % (a, b)
                          for a, b in zip(depths, depths[1:]))


class MovingSurface(unittest.TestCase):
    """A moving surface has moved and settled: more than one move, the last
    one within 1 % of the mean depth."""

    def test_a_surface_that_settles_is_ok(self):
        # The flume: 0.446 m to 0.4826 m, the last move 0.01 mm.
        figure, ok = sweep_answer.check_moving_surface(trace([0.446, 0.47, 0.48, 0.4825, 0.48255]))
        self.assertTrue(ok, figure)
        self.assertIn("4 moves", figure)
        self.assertIn("(0.14 % of the way)", figure)

    def test_a_surface_that_stops_short_is_a_wrong_answer(self):
        # Measured: the fast driver moved the flume's surface at iterations
        # 100 and 200 only, 0.446 -> 0.4495 -> 0.4523 m, where the others
        # reach 0.4826 m: its last move changed the depth by 0.6 % only, but
        # it was 44 % of the way it moved.
        figure, ok = sweep_answer.check_moving_surface(trace([0.446, 0.4495, 0.4523]))
        self.assertFalse(ok, figure)
        self.assertIn("(44.44 % of the way)", figure)

    def test_a_surface_that_never_moved_is_a_wrong_answer(self):
        # One move that changed nearly nothing has not settled anything.
        figure, ok = sweep_answer.check_moving_surface(trace([0.446, 0.4461]))
        self.assertFalse(ok, figure)
        self.assertEqual(figure, "moving surface: 1 move(s)")
        d = tempfile.mkdtemp(prefix="sweep-check-")
        checks = sweep_answer.context_checks(d, [], option_sweep.BASES["moving"], "F 2 YW\nF 1 C\n", "", None, None,
                                             None)
        self.assertEqual(checks, [("moving surface: no surface trace (boogie-t)", False)])
        # The trace comes with F 1 C, D and E: another debugging letter
        # leaves the surface unjudged.
        checks = sweep_answer.context_checks(d, [], option_sweep.BASES["moving"], "F 2 YW\nF 1 C\nF 1 A\n", "", None,
                                             None, None)
        self.assertEqual(checks, [("unchecked moving surface: F 1 A writes no surface trace", True)])
        # Letter J traces only the moves off the hundreds of iterations: two
        # lines of a surface that moved 49 times (the flume) judge nothing.
        with open(os.path.join(d, "boogie-t"), "w") as f:
            f.write(trace([0.48256, 0.4826, 0.482635]))
        checks = sweep_answer.context_checks(d, ["boogie-t"], option_sweep.BASES["moving"], "F 2 YW\nF 1 C\nF 1 J\n",
                                             "", None, None, None)
        self.assertEqual([ok for _, ok in checks], [True], checks)
        self.assertIn("F 1 J traces only the moves made off the hundreds", checks[0][0])
        # The same trace under letter C is judged, and stopped short.
        checks = sweep_answer.context_checks(d, ["boogie-t"], option_sweep.BASES["moving"], "F 2 YW\nF 1 C\n", "",
                                             None, None, None)
        self.assertEqual([ok for _, ok in checks], [False], checks)
        os.remove(os.path.join(d, "boogie-t"))
        # Where the reading says the driver keeps the start levels, there is
        # no move to judge.
        said = ("Warning for F 68 in control: the water surface of this flow is free to move (K 2 second value 1, "
                "the classic update of G 6), and the hydrostatic driver of F 68 1 does not move it: run letter W\n")
        checks = sweep_answer.context_checks(d, [], option_sweep.BASES["moving"], "F 2 YW\n", said, None, None, None)
        self.assertEqual([ok for _, ok in checks], [True], checks)
        # G 6 with no reference cell leaves the classic update off, and the
        # reading says so: no trace, nothing to judge.
        said = ("Warning for G 6 in control: the reference cell (first value) is 0, which leaves the classic update of "
                "the surface (F 36 0) off: the water surface stays at its start levels, and the relaxation 0.1 and "
                "the convergence limit 0.01 of G 6 are not used; give G 6 a reference cell above 0 to move it\n")
        checks = sweep_answer.context_checks(d, [], option_sweep.BASES["moving"], "F 2 YW\nF 1 C\nG 6 0 0 0 0.1 0.01\n",
                                             said, None, None, None)
        self.assertEqual([ok for _, ok in checks], [True], checks)
        checks = sweep_answer.context_checks(d, [], option_sweep.BASES["moving"], "F 2 YW\nF 1 C\nG 62 0 0 0 0 0.1 0.01\n",
                                             said.replace("G 6 ", "G 62 "), None, None, None)
        self.assertEqual([ok for _, ok in checks], [True], checks)
        self.assertIn("G 62 names no reference cell", checks[0][0])
        # Under a lid the reading says the classic update moves nothing.
        said = ("Warning for G 6 in control: the water surface is held under a lid (K 2 with a second value of 0), "
                "so the classic update of the surface moves nothing: the water surface stays at its start levels\n")
        checks = sweep_answer.context_checks(d, [], option_sweep.BASES["moving"], "F 2 YW\nF 1 C\nK 2 0 0\n", said,
                                             None, None, None)
        self.assertEqual(checks, [("unchecked moving surface: a lid (K 2) holds the surface, as the reading says", True)])


class SurfaceLimitRows(unittest.TestCase):
    """The rows of G 6, G 62, F 517, K 5, G 22 and F 373 keep the example's
    own K 1 up to SURFACE_LIMIT_ITERATIONS: at their default limit 0.01 the
    flume's surface converges in 7 300 iterations, under F 517 1 in 10 900,
    without the block correction in 8 200, with a bridge in 6 032, under
    F 373 2 in 11 551, beyond the cut of the others."""

    def k1(self, key, value, example="base:moving"):
        text = option_sweep.build_control(example, key, value, "default", {})
        return [l for l in text.splitlines() if l.startswith("K 1 ")]

    def test_the_surface_limit_rows_run_longer(self):
        self.assertEqual(self.k1("G 6", "1 0 0 0.1 0.01"), ["K 1 12000 100"])
        self.assertEqual(self.k1("G 62", "1 0 0 0 0.1 0.01"), ["K 1 12000 100"])
        self.assertEqual(self.k1("F 517", "1", "flume"), ["K 1 12000 100"])
        self.assertEqual(self.k1("K 5", "0 0 0 0 0 0", "flume"), ["K 1 12000 100"])
        self.assertEqual(self.k1("G 13", "0 10 14 3 5 2 11", "flume"), ["K 1 12000 100"])
        self.assertEqual(self.k1("F 98", "10", "flume"), ["K 1 12000 100"])
        self.assertEqual(self.k1("G 22", "11 12 2 6 0.5 1.0 0.6", "flume"), ["K 1 12000 100"])
        self.assertEqual(self.k1("F 373", "2", "flume"), ["K 1 12000 100"])
        self.assertGreater(option_sweep.SURFACE_LIMIT_ITERATIONS, 11551)
        # The other rows keep the cut, and a sediment loop its two steps.
        self.assertEqual(self.k1("F 24", "4"), ["K 1 %d 100" % option_sweep.FLOW_ITERATIONS])
        self.assertEqual(self.k1("G 62", "1 0 0 0 0.1 0.01", "base:layers"), ["K 1 2"])


class Bases(unittest.TestCase):
    """The table of the context bases: a data set's bases come from the
    hand table, its rule lines and the code that reads its options beside a
    base's trigger; one without says why. Each base's control file."""

    def test_the_bases_of_a_data_set(self):
        self.assertEqual(option_sweep.bases_of("F 61", "flow", ["CrankNicols"], {}), (["transient", "components"], ""))
        rules = {"F 999": "Does: sets `X`. Rule: only with a time step (F 33) and components (F 50)."}
        self.assertEqual(option_sweep.bases_of("F 999", "other", [], rules)[0], ["components", "transient"])
        bs, why = option_sweep.bases_of("F 998", "grid", [], {})
        self.assertEqual(bs, [])
        self.assertEqual(why, option_sweep.NO_BASE_WHY["grid"])

    def test_the_code_read_beside_a_trigger_gives_a_base(self):
        # CrankNicols is read in the transient terms beside transientRun().
        self.assertIn("transient", option_sweep.code_bases(["CrankNicols"]))
        self.assertEqual(option_sweep.code_bases(["NoSuchOptionAnywhere"]), set())

    def test_every_base_names_an_example_and_checks_that_exist(self):
        known = {"transient", "components", "layers", "vegetation", "acts", "moving", "one size", "dredging", "still"}
        for name, base in option_sweep.BASES.items():
            if base["example"] is None:
                # A base of its own brings its control file and its grid lines.
                self.assertIn("koosurf", base["files"], name)
                self.assertTrue(base["control"].startswith("T "), name)
            else:
                self.assertTrue(os.path.isdir(os.path.join(option_sweep.ROOT, "examples", base["example"])), name)
            self.assertTrue(set(base["checks"]) <= known, name)
        for key, bs in option_sweep.CONTEXT.items():
            self.assertTrue(set(bs) <= set(option_sweep.BASES), key)

    def test_a_base_control_file(self):
        text = option_sweep.build_control("base:transient", "F 33", "5 10", "default", {})
        lines = text.splitlines()
        self.assertEqual([l for l in lines if l.startswith("F 33 ")], ["F 33 5 10"])
        self.assertIn("K 1 60", lines)
        self.assertIn("P 10 3", lines)
        self.assertNotIn("K 1 6000", lines)
        text = option_sweep.build_control("base:layers", "(none)", "", "F 170 1", {})
        self.assertTrue({"F 37 3", "F 134 4", "K 1 2", "F 170 1", "F 2 YSH"} <= set(text.splitlines()), text)
        self.assertNotIn("F 37 2", text.splitlines())

    def test_the_transient_surface_base_is_the_flume_of_its_own(self):
        text = option_sweep.build_control("base:tfs", "F 175", "1", "default", {})
        lines = text.splitlines()
        self.assertTrue({"F 36 16", "F 179 0 0", "F 2 YWH", "K 1 150", "P 10 50", "F 175 1"} <= set(lines), text)
        self.assertIsNone(option_sweep.example_dir("base:tfs"))
        # 61 by 3 grid points 2 m by 1 m, 1 m of water over a flat bed.
        points = [l.split() for l in option_sweep.TFS_FLUME.splitlines()]
        self.assertEqual(len(points), 183)
        self.assertEqual(points[-1], ["61", "3", "120", "2.0", "0.0", "1.0"])
        # The flume's result intervals write three steps.
        self.assertEqual(sweep_answer.due_steps(text), 3)

    def test_the_base_baselines(self):
        runs = option_sweep.baselines([], ["default", "F 170 1"], None, ["transient", "vegetation"])
        self.assertEqual(runs, [("(none)", "", "base:transient", "default"), ("(none)", "", "base:transient", "F 170 1"),
                                ("(none)", "", "base:transient", option_sweep.MAIN_STEPS),
                                ("(none)", "", "base:vegetation", "default"),
                                ("(none)", "", "base:vegetation", "F 170 1")])

    def test_a_wrong_answer_as_its_base_gives_is_told_by_its_faults(self):
        base = option_sweep.wrong_kinds("status 1, step balance 13.1 % (step 1 of 2); size defects: worst size 0, 7 %")
        self.assertEqual(base, {"step balance", "size defects"})
        self.assertTrue(option_sweep.wrong_kinds("status 1, size defects: worst size 2, 9 %") <= base)
        self.assertFalse(option_sweep.wrong_kinds("status 1, bed change -1 kg in the bed levels") <= base)

    def test_the_hydrostatic_drivers_are_cut_as_the_others(self):
        cut = option_sweep.HYDROSTATIC_ITERATIONS
        text = option_sweep.build_control("channel", "(none)", "", "F 68 1", {})
        self.assertIn("K 1 %d" % cut, text.splitlines())
        self.assertIn("P 10 %d" % cut, text.splitlines())
        self.assertIn("K 1 6000", option_sweep.build_control("channel", "(none)", "", "F 68 4", {}).splitlines())
        self.assertIn("K 1 60", option_sweep.build_control("base:transient", "(none)", "", "F 68 3", {}).splitlines())
        self.assertIn("K 1 2", option_sweep.build_control("dredged-trench", "(none)", "", "F 68 1", {}).splitlines())
        # beside a driver that takes the flow F 68 is not used: no cut, no added P 10
        for other in ("F 328 1", "F 170 1", "F 152 2"):
            lines = option_sweep.build_control("flume", "F 68", "1", other, {}).splitlines()
            self.assertIn("K 1 6000 100", lines, other)
            self.assertFalse([l for l in lines if l.startswith("P 10 ")], other)



class Mirror(unittest.TestCase):
    """A channel that is mirror symmetric across its axis keeps its levels
    and velocities mirrored (1 mm, 0.5 % of the largest speed)."""

    def mirror(self, box, velocity=None):
        grid = sweep_answer.read_unstruc(box.unstruc())
        return sweep_answer.check_mirror(grid, sweep_answer.read_result(box.result(velocity)))

    def test_a_symmetric_channel_is_ok_and_a_side_flow_is_wrong(self):
        box = Box()
        figure, ok = self.mirror(box)
        self.assertTrue(ok, figure)
        self.assertIn("levels within 0 m", figure)
        top = log_law(0.9)
        # 1 % of the largest speed more along the channel at one wall only.
        figure, ok = self.mirror(box, lambda i, j, k: (log_law((k + 0.5) * 0.2) * (1.01 if j == 0 else 1.0), 0.0, 0.0))
        self.assertFalse(ok, figure)
        # A cross flow of one sign on both sides turns; one of each sign
        # (towards the axis from both walls) is the mirror's.
        turn = lambda s: lambda i, j, k: (log_law((k + 0.5) * 0.2), s(j) * 0.01 * top, 0.0)  # noqa: E731
        self.assertFalse(self.mirror(box, turn(lambda j: 1.0))[1])
        self.assertTrue(self.mirror(box, turn(lambda j: {0: 1.0, 1: 0.0, 2: -1.0}[j]))[1])

    def test_a_level_off_its_mirror_is_wrong(self):
        # Measured: the south wall's grid line never moved (7.3 cm below the
        # north's); here 2 mm.
        box = Box()
        box.points = [(x, y, z + 0.002 if y == 0.0 and z > 0.9 else z) for x, y, z in box.points]
        figure, ok = self.mirror(box)
        self.assertFalse(ok, figure)
        self.assertIn("levels within 0.002 m", figure)
        box.points = [(x, y, z - 0.0015 if y == 0.0 and z > 0.9 else z) for x, y, z in box.points]
        self.assertTrue(self.mirror(box)[1])

    def test_a_bed_that_is_not_symmetric_is_not_judged(self):
        box = Box()
        box.points = [(x, y, z - 0.1 if y == 0.0 and z == 0.0 else z) for x, y, z in box.points]
        self.assertEqual(self.mirror(box), ("unchecked mirror: the grid or its bed is not mirror symmetric across the "
                                            "channel", True))

    def test_a_bed_off_its_mirror_after_the_sediment_steps_is_wrong(self):
        # Measured on the trench with both banks raised: a slide run one way
        # across the channel left the banks 33 mm apart in five steps, the
        # trench without a rule within 2e-6 m; here the south bank 0.1 mm
        # lower than the north one, and the same bed mirrored.
        box = Box()
        grid = lambda: sweep_answer.read_unstruc(box.unstruc())  # noqa: E731
        figure, ok = sweep_answer.check_bed_mirror(grid(), box.koosurf())
        self.assertTrue(ok, figure)
        box.points = [(x, y, z - 1e-4 if y == 0.0 and z == 0.0 else z) for x, y, z in box.points]
        figure, ok = sweep_answer.check_bed_mirror(grid(), box.koosurf())
        self.assertFalse(ok, figure)
        self.assertIn("within 0.0001 m", figure)
        box.points = [(x, y, z - 1e-4 if y == 3 * box.dy and z == 0.0 else z) for x, y, z in box.points]
        self.assertTrue(sweep_answer.check_bed_mirror(grid(), box.koosurf())[1])
        # A start bed that is not its own mirror is not judged.
        start = box.koosurf().replace("1 1 0.00 0.00 0.0 ", "1 1 0.00 0.00 0.3 ")
        self.assertEqual(sweep_answer.check_bed_mirror(grid(), start),
                         ("unchecked bed mirror: the start bed is not its own mirror across the channel", True))

    def test_a_bed_off_its_mirror_on_a_flow_the_engine_names_unsolved_is_not_judged(self):
        # Measured: the layered trench whose first step ran 20 iterations
        # from rest (F 489 0) ended its bed 2.5e-5 m off its mirror, with the
        # engine's warnings that the steps' flow was left unsolved.
        off = ("bed mirror: bed levels within 2.5e-05 m of their mirror across the channel (x = 34, y = 0 m)", False)
        first = ("Warning: the first time step of the flow of the sediment loop ended its 20 inner iterations "
                 "(F 33 second value, or F 489 for the first step) with a velocity or continuity residual of 0.124\n")
        later = ("Warning: 1 of the 1 time steps after the first of the flow of the sediment loop ran out of their 20 "
                 "inner iterations (F 33 second value) with a velocity or continuity residual above 0.01\n")
        for said in (first, later):
            figure, ok = sweep_answer.bed_mirror_as_said(off, "Iter: 2\n" + said)
            self.assertTrue(ok)
            self.assertTrue(figure.startswith("unchecked bed mirror: bed levels within 2.5e-05 m"), figure)
            self.assertIn("inner iterations", figure)
        self.assertEqual(sweep_answer.bed_mirror_as_said(off, "Iter: 2\n"), off)
        # The transient flow's own warning names no sediment step.
        transient = first.replace("flow of the sediment loop", "transient flow")
        self.assertEqual(sweep_answer.bed_mirror_as_said(off, transient), off)

    def test_the_trench_and_its_bank_are_held_to_the_bed_mirror(self):
        self.assertIn("dredged-trench", sweep_answer.BED_SYMMETRIC)
        for name in ("bank", "stackbank", "slides", "layers", "twolayer"):
            self.assertTrue(option_sweep.BASES[name].get("bed_symmetric"), name)
        bank = sweep_answer.koosurf_points(option_sweep.BASES["bank"]["files"]["koosurf"])
        self.assertEqual(bank[(26, 1)][2], bank[(26, 6)][2])
        self.assertGreater(bank[(26, 1)][2] - bank[(26, 3)][2], 0.3)
        for name in ("F 56", "F 144", "F 451", "F 78"):
            self.assertIn("bank", option_sweep.CONTEXT[name], name)
        # The rules that move sediment between the layer stacks across the
        # channel run on the bank of the multi-layer bed.
        self.assertIn("F 37 3", option_sweep.BASES["stackbank"]["lines"])
        for name in ("F 56", "F 451", "F 553", "F 78"):
            self.assertIn("stackbank", option_sweep.CONTEXT[name], name)

    def test_the_symmetric_examples_and_bases_are_held_to_it(self):
        box = Box()
        bad = box.result(lambda i, j, k: (log_law((k + 0.5) * 0.2) * (1.02 if j == 0 else 1.0), 0.0, 0.0))
        self.assertEqual(classify_run(box, result=bad)[0], "wrong")
        self.assertEqual(classify_run(box, example="widening-reach", result=bad)[0], "ok")
        q = box.discharge() / 1000.0
        self.assertEqual(classify_run(box, result=bad, control=FLOW_CONTROL % (q, q) + "F 51 0.0001\n")[0], "ok")
        self.assertTrue(option_sweep.BASES["transient"]["symmetric"] and option_sweep.BASES["moving"]["symmetric"])
        self.assertFalse(option_sweep.BASES["wind"].get("symmetric"))


class NormalDepth(unittest.TestCase):
    """A uniform reach with a moving surface runs at its normal depth (1 %)."""

    def test_the_middle_of_the_reach_against_the_normal_depth(self):
        box = Box(nx=8)
        grid = sweep_answer.read_unstruc(box.unstruc())
        figure, ok = sweep_answer.check_normal_depth(grid, 1.0)
        self.assertTrue(ok, figure)
        self.assertIn("x = 10..30 m 1 m deep", figure)
        self.assertFalse(sweep_answer.check_normal_depth(grid, 1.0 / 0.985)[1])
        # Measured: a surface that stops short in the middle of the reach.
        box.points = [(x, y, z - 0.02 if z > 0.9 and 10.0 <= x <= 30.0 else z) for x, y, z in box.points]
        figure, ok = sweep_answer.check_normal_depth(sweep_answer.read_unstruc(box.unstruc()), 1.0)
        self.assertFalse(ok, figure)
        self.assertIn("(2.00 %)", figure)

    def test_a_weir_across_the_flow_holds_the_head_of_its_formula(self):
        # The box 1 m deep, the weir on column 5 (x 15..20 m) across its
        # three columns: 0.7071 m3/s over C 2, n 1.5 is a head of 0.5 m,
        # over a crest of 0.5 m the box's level at x = 15 m.
        grid = sweep_answer.read_unstruc(Box(nx=8).unstruc())
        weir = "F 323 1\nF 36 9\nF 237 1 0.70710678\nG 28 5 5 2 4 %s 2 1.5\n"
        figure, ok = sweep_answer.check_weir(grid, weir % "0.5")
        self.assertTrue(ok, figure)
        self.assertIn("at x = 15 m, the upstream edge of the weir, at 1 m for crest + (Q/C)^(1/n) = 1 m (0.00 %", figure)
        figure, ok = sweep_answer.check_weir(grid, weir % "0.52")
        self.assertFalse(ok, figure)
        self.assertIn("(4.00 % of the head of 0.5 m)", figure)
        self.assertIsNone(sweep_answer.check_weir(grid, "F 36 9\n"))
        self.assertTrue(sweep_answer.check_weir(grid, (weir % "0.52").replace("F 36 9", "F 36 4"))[0]
                        .startswith("unchecked weir: a weir holds the water only"))
        self.assertTrue(sweep_answer.check_weir(grid, (weir % "0.52").replace("5 5 2 4", "5 7 2 2"))[0]
                        .startswith("unchecked weir: G 28 5 7 2 2 is no line across"))

    def test_a_level_surface_over_the_sloping_bed_is_no_uniform_reach(self):
        # The bed falls 0.05 m over the 40 m box and the surface stays level
        # at 1 m: the middle sections have the right mean depth (1 m at x =
        # 20) and spread over 2.5 % of it.
        box = Box(nx=8)
        box.points = [(x, y, z - 0.05 * (1.0 - x / 40.0) if z < 0.1 else z) for x, y, z in box.points]
        box.points = [(x, y, z + 0.025 if z < 0.1 else z) for x, y, z in box.points]
        grid = sweep_answer.read_unstruc(box.unstruc())
        figure, ok = sweep_answer.check_normal_depth(grid, 1.0)
        self.assertFalse(ok, figure)
        self.assertIn("not uniform: the sections' depths spread over 2.50 %", figure)
        # A backwater curve is held to its mean only.
        figure, ok = sweep_answer.check_normal_depth(grid, 1.0, uniform=False)
        self.assertTrue(ok, figure)

    def test_the_flume_runs_are_held_to_it(self):
        # The box 1 m deep as the flume (0.486 m): wrong, unless the reading
        # says the surface keeps its start levels.
        box = Box()
        result = box.result().replace("Roughness : %f" % KS, "Roughness : 0.010000")
        control = "F 2 YWH\nF 237 1 5.0\n"
        d = run_dir(box, control, FLOW_BOOGIE, result)
        checks, _ = sweep_answer.answer_checks(d, "flume", control, FLOW_BOOGIE)
        self.assertTrue([c for c in checks if c[0].startswith("normal depth") and not c[1]], checks)
        kept = ("Warning for F 68 in control: the water surface of this flow is free to move (K 2), and the hydrostatic "
                "driver of F 68 1 does not move it\n")
        checks, _ = sweep_answer.answer_checks(d, "flume", control, FLOW_BOOGIE + kept)
        self.assertIn(("unchecked normal depth: the surface keeps its start levels, as the reading says", True), checks)
        # An obstacle in the reach (G 13's outblocked boxes, measured on the
        # flume: 0.5093 m with a box over 10 of its 12 levels; G 22's bridge)
        # makes no uniform flow: unchecked, and no mirror either for G 13.
        for line in ("G 13 0 2 21 2 3 2 11\n", "G 22 1 2 3\n"):
            blocked = control + line
            d = run_dir(box, blocked, FLOW_BOOGIE, result)
            checks, _ = sweep_answer.answer_checks(d, "flume", blocked, FLOW_BOOGIE)
            self.assertIn(("unchecked normal depth: %s puts an obstacle in the reach" % line[:4], True), checks)
            self.assertFalse([c for c in checks if c[0].startswith("normal depth")], checks)
        self.assertTrue(sweep_answer.ONE_SIDED.search("G 13 0 2 21 2 3 2 11\n"))
        self.assertTrue(sweep_answer.ONE_SIDED.search("G 22 11 12 2 6 0.5 1.0 0.6\n"))

    def test_the_flume_at_its_own_roughness_and_discharge(self):
        control = "F 2 YWH\nF 237 1 5.0\n"
        self.assertEqual(sweep_answer.normal_depth_of("flume", control, {"roughness": 0.01}), (0.4836, 0.486))
        self.assertIsNone(sweep_answer.normal_depth_of("flume", control, {"roughness": 0.02}))
        self.assertIsNone(sweep_answer.normal_depth_of("flume", "F 2 YWH\nF 237 1 6.0\n", {"roughness": 0.01}))
        self.assertIsNone(sweep_answer.normal_depth_of("channel", control, {"roughness": 0.01}))

    def test_each_turbulence_model_is_held_where_its_physics_puts_the_reach(self):
        # (control lines, depth, bound): the standard model and the RNG model
        # between the log law's depth and Manning's; a constant viscosity at
        # its backwater curve unless F 77 gives another; no uniform reach
        # under the model without production and dissipation.
        laws = (0.4836, 0.486)
        for lines, depth, bound in (("", laws, 0.01), ("F 24 0\n", laws, 0.01), ("F 24 1\n", laws, 0.01),
                                    ("F 24 6\n", 0.4698, 0.01), ("F 24 6\nF 77 2.24 2.24\n", laws, 0.01),
                                    ("F 24 2\n", None, None), ("F 24 3\n", laws, 0.01)):
            with self.subTest(lines=lines):
                got = sweep_answer.model_depth("F 2 YWH\n" + lines, laws)
                self.assertEqual(got[:2], (depth, bound))

    def test_between_two_laws_the_nearer_one_holds(self):
        # The box is 1 m deep: inside the range it is 0 % off; below or above
        # it the share is taken from the nearer end (1.0 against 1.02: 1.96 %;
        # against 0.99: 1.01 %; against 1.005: 0.50 %).
        grid = sweep_answer.read_unstruc(Box(nx=8).unstruc())
        for laws, share, ok in (((0.995, 1.01), "0.00", True), ((1.005, 1.03), "0.50", True),
                                ((1.02, 1.03), "1.96", False), ((0.98, 0.99), "1.01", False)):
            with self.subTest(laws=laws):
                figure, got = sweep_answer.check_normal_depth(grid, laws)
                self.assertEqual(got, ok, figure)
                self.assertIn("for %.4g..%.4g m (%s %%)" % (laws + (share,)), figure)

    def test_options_that_put_the_reach_elsewhere_are_held_there(self):
        # F 192 0 (one cell per column): the backwater curve by hand, 0.4808
        # m over the middle of the reach; other values of F 192 keep
        # Manning's depth.
        # F 524 2 (a parabola across the inflow that the flume does not even
        # out): no uniform reach, unchecked; F 524 1 is held.
        # F 70 other than 0 and 3 changes the walls: the backwater curves by
        # hand of the bed alone or the top alone (0.4803 m) and of bed, top
        # and sides (0.5333 m).
        for lines, want in (("F 192 0\n", (0.4808, 0.01)), ("F 192 1\n", None), ("F 192 0.5\n", None), ("", None),
                            ("F 524 2 6\n", (None, None)), ("F 524 1 6\n", None), ("F 70 0\n", None),
                            ("F 70 3\n", None), ("F 70 5\n", (0.4803, 0.01)), ("F 70 1\n", (0.4803, 0.01)),
                            ("F 70 100\n", (0.4803, 0.01)), ("F 70 4\n", (0.5333, 0.01))):
            with self.subTest(lines=lines):
                got = sweep_answer.option_depth("F 2 YWH\n" + lines)
                self.assertEqual(got[:2] if got else None, want)
        # The flume's run with it: a box 0.4775 m deep passes (0.69 % under
        # its 0.4808 m); without it, 1.26 % under the log law's 0.4836 m, it
        # fails.
        box = Box(nz=4, dz=0.119375)
        result = box.result().replace("Roughness : %f" % KS, "Roughness : 0.010000")
        for lines, ok in (("F 192 0\n", True), ("", False)):
            control = "F 2 YWH\nF 237 1 5.0\n" + lines
            checks, _ = sweep_answer.answer_checks(run_dir(box, control, FLOW_BOOGIE, result), "flume", control,
                                                   FLOW_BOOGIE)
            depth = [c for c in checks if c[0].startswith("normal depth")]
            with self.subTest(lines=lines):
                self.assertEqual([c[1] for c in depth], [ok], depth)
                self.assertIn("0.4775 m deep", depth[0][0])
        control = "F 2 YWH\nF 237 1 5.0\nF 524 2 6\n"
        checks, _ = sweep_answer.answer_checks(run_dir(box, control, FLOW_BOOGIE, result), "flume", control,
                                               FLOW_BOOGIE)
        self.assertIn(("unchecked normal depth: F 524 2: the parabola of the inflow across the flume does not even "
                       "out along it: no reach is uniform", True), checks)
        self.assertFalse([c for c in checks if c[0].startswith("normal depth")], checks)


def plug(u):
    """A field of two cells moving at u along x."""
    return [(0.0, 0.0, 0.5, u, 0.0, 0.0), (5.0, 0.0, 0.5, 0.5 * u, 0.0, 0.0)]


class AgainstMain(unittest.TestCase):
    """A transient run from rest against the main driver's at the same
    written steps (2 % beyond their last step's difference)."""

    main = [(20.0, plug(0.37)), (50.0, plug(0.42)), (80.0, plug(0.46))]

    def test_the_steady_field_at_the_first_step_is_wrong(self):
        # Measured: grid sequencing hands back the steady field 20 s after
        # the start, where the main driver gives the plug of the start.
        steady = [(t, plug(0.46)) for t, _ in self.main]
        figure, ok = sweep_answer.check_against_main(steady, self.main)
        self.assertFalse(ok, figure)
        self.assertIn("24.32 % off at 20 s", figure)

    def test_the_same_start_or_a_steady_offset_is_ok(self):
        self.assertTrue(sweep_answer.check_against_main(self.main, self.main)[1])
        # Another driver whose steady field is 3 % off the main's, and so
        # at each step.
        off = [(t, plug(1.03 * f[0][3])) for t, f in self.main]
        figure, ok = sweep_answer.check_against_main(off, self.main)
        self.assertTrue(ok, figure)
        # Other times than the main driver's: nothing to compare.
        self.assertIsNone(sweep_answer.check_against_main([(25.0, plug(0.4)), (55.0, plug(0.4))], self.main))

    def test_the_transient_base_holds_its_written_steps_to_the_main_driver(self):
        box = Box()
        grid = sweep_answer.read_unstruc(box.unstruc())
        d = run_dir(box, "F 2 YWH\n", "")
        for n, t in enumerate((20.0, 50.0, 80.0)):
            with open(os.path.join(d, "result.%04d" % n), "w") as f:
                f.write(box.result().replace(" box 0.000000 seconds", " box %f seconds" % t))
        field = sweep_answer.field_of(grid, sweep_answer.read_result(box.result()))
        slow = [f[:3] + (0.8 * f[3],) + f[4:] for f in field]
        control = "F 2 YWH\nF 33 10 20\nK 1 9\nP 10 3\nF 237 1 %g\n" % (box.discharge() / 1000.0)
        base = option_sweep.BASES["transient"]
        main = [(20.0, slow), (50.0, field), (80.0, field)]
        checks = sweep_answer.context_checks(d, os.listdir(d), base, control, "", grid, field, None, None, main)
        against = [c for c in checks if c[0].startswith("against the main driver")]
        self.assertTrue(against and not against[0][1], checks)
        # A first step the engine names as left unsolved departs as it says
        # (the run is warned, not wrong); a later step's line names it too.
        for line in ("Warning: the first time step of the transient flow ended its 20 inner iterations (F 33 second "
                     "value, or F 489 for the first step) with a velocity or continuity residual of 0.894\n",
                     "Warning: 5 of the 8 time steps after the first of the transient flow ran out of their 20 inner "
                     "iterations\n"):
            checks = sweep_answer.context_checks(d, os.listdir(d), base, control, line, grid, field, None, None, main)
            named = [c for c in checks if "against the main driver" in c[0]]
            self.assertTrue(named and named[0][1] and named[0][0].startswith("unchecked against"), checks)
            self.assertIn("as the engine says: ", named[0][0])
        checks = sweep_answer.context_checks(d, os.listdir(d), base, control, "", grid, field, None, None,
                                             [(t, field) for t, _ in main])
        self.assertTrue([c for c in checks if c[0].startswith("against the main driver") and c[1]], checks)

    def test_the_bases_from_rest_compare_with_their_main_driver(self):
        self.assertTrue(option_sweep.BASES["transient"]["from_rest"] and option_sweep.BASES["components"]["from_rest"])
        self.assertFalse(option_sweep.BASES["tfs"].get("from_rest"))
        # The main driver's reference writes every step: the hydrostatic
        # drivers write after other steps than the main one.
        text = option_sweep.build_control("base:transient", "(none)", "", option_sweep.MAIN_STEPS, {})
        self.assertEqual([l for l in text.splitlines() if l.startswith("P 10 ")], ["P 10 1"])
        self.assertIn(("(none)", "", "base:components", option_sweep.MAIN_STEPS),
                      option_sweep.baselines([], ["default"], None, ["components"]))
        # The reference runs are not judged by the base's checks.
        self.assertIsNone(option_sweep.checked_base(option_sweep.BASES["components"], option_sweep.MAIN_STEPS))
        self.assertIs(option_sweep.checked_base(option_sweep.BASES["components"], "F 68 1"),
                      option_sweep.BASES["components"])
        # A data set's line is held to the main driver with its own line.
        out = "/sweep"
        own = option_sweep.series_path(out, "base:transient", "F 61", "0.5")
        self.assertNotEqual(own, option_sweep.series_path(out, "base:transient", "(none)", ""))
        self.assertNotEqual(own, option_sweep.series_path(out, "base:transient", "F 61", "1"))
        runs = option_sweep.base_runs("F 61", "0.5", ["transient"], ["default", "F 170 1"])
        self.assertEqual(runs, [("F 61", "0.5", "base:transient", option_sweep.MAIN_STEPS),
                                ("F 61", "0.5", "base:transient", "default"),
                                ("F 61", "0.5", "base:transient", "F 170 1")])
        # Under the main driver alone the run would be its own reference.
        self.assertEqual(option_sweep.base_runs("F 24", "4", ["transient"], ["default", "F 170 1"]),
                         [("F 24", "4", "base:transient", "default")])
        self.assertEqual(option_sweep.base_runs("F 64", "9", ["components"], ["default", "F 170 1"]),
                         [("F 64", "9", "base:components", "default")])

    def test_the_reference_is_the_main_driver_on_the_runs_own_control(self):
        # Measured: F 64 9 (another grid) 9.83 % off the base's main driver
        # at 20 s and 1.96 % at its last step; G 1 23 8 20 1 (20 levels)
        # 14.87 % and 12.54 %.
        own, base, itself = option_sweep.OWN_MAIN, option_sweep.BASE_MAIN, option_sweep.ITSELF
        for key, value, example, driver, expected in (
                ("(none)", "", "base:transient", "F 170 1", base),
                ("(none)", "", "base:transient", "default", base),
                ("F 62", "1", "base:components", "F 68 1", base),  # changes only how the answer is computed
                ("P 10", "3", "base:transient", "default", base),  # the base's own line
                ("F 64", "9", "base:components", "default", itself),
                ("G 1", "23 8 20 1", "base:transient", "default", itself),
                ("F 61", "0.5", "base:transient", "F 170 1", own),
                ("F 61", "0.5", "base:transient", option_sweep.MAIN_STEPS, None),
                ("F 64", "9", "channel", "default", None),
                ("F 105", "2", "base:moving", "default", None)):
            self.assertEqual(option_sweep.main_reference(key, value, example, driver), expected, (key, value, driver))


class OwnStart(unittest.TestCase):
    """A run of the main driver from rest whose data set may change the
    answer is held to its own last written step: its first written step
    is not already its steady field."""

    def test_the_steady_field_from_the_start_is_wrong(self):
        start = [(20.0, plug(0.37)), (50.0, plug(0.42)), (590.0, plug(0.46))]
        figure, ok = sweep_answer.check_own_start(start)
        self.assertTrue(ok, figure)
        self.assertIn("the first written step (20 s) 19.57 % off the last (590 s)", figure)
        figure, ok = sweep_answer.check_own_start([(t, plug(0.455)) for t, _ in start[:2]] + start[2:])
        self.assertFalse(ok, figure)
        self.assertIn("1.09 % off the last (590 s), within 2 %: the run hands back its steady field", figure)
        self.assertIsNone(sweep_answer.check_own_start(start[:1]))

    def test_a_run_on_its_own_grid_is_held_to_itself(self):
        box = Box()
        grid = sweep_answer.read_unstruc(box.unstruc())
        d = run_dir(box, "F 2 YWH\n", "")
        field = sweep_answer.field_of(grid, sweep_answer.read_result(box.result()))
        for n, t in enumerate((20.0, 50.0, 80.0)):
            with open(os.path.join(d, "result.%04d" % n), "w") as f:
                f.write(box.result().replace(" box 0.000000 seconds", " box %f seconds" % t))
        control = "F 2 YWH\nF 33 10 20\nK 1 9\nP 10 3\nF 237 1 %g\n" % (box.discharge() / 1000.0)
        base = option_sweep.BASES["transient"]
        # Every written step holds the steady field: there is no other run
        # to compare with, and its own start is wrong.
        checks = sweep_answer.context_checks(d, os.listdir(d), base, control, "", grid, field, None, None, None,
                                             None, True)
        own = [c for c in checks if c[0].startswith("from rest")]
        self.assertTrue(own and not own[0][1], checks)
        self.assertFalse([c for c in checks if c[0].startswith("against the main driver")], checks)
        self.assertFalse([c for c in sweep_answer.context_checks(d, os.listdir(d), base, control, "", grid, field,
                                                                 None, None, None) if c[0].startswith("from rest")])
        # Unless the reading said that each step solves the steady flow
        # (F 482 1, which leaves out the time term).
        said = ("Warning for F 482 in control: F 482 1 leaves out the time term: each time step of this transient "
                "run solves the steady flow of its boundary values, so its results are no history from the start\n")
        checks = sweep_answer.context_checks(d, os.listdir(d), base, control + "F 482 1\n", said, grid, field, None,
                                             None, None, None, True)
        own = [c for c in checks if "from rest" in c[0]]
        self.assertTrue(own and own[0][1] and "as the reading of F 482 says" in own[0][0], checks)


class FlowRuns(unittest.TestCase):
    """The passes of F 20 over the run letters run a transient flow again,
    its clock from the start, from the field the run before left."""

    def test_the_runs_of_the_flow_by_their_clock(self):
        self.assertEqual(sweep_answer.flow_spans([20.0, 50.0, 80.0, 20.0, 50.0, 80.0]), [(0, 3), (3, 6)])
        self.assertEqual(sweep_answer.flow_spans([20.0, 50.0, 80.0]), [(0, 3)])
        self.assertEqual(sweep_answer.flow_spans([0.0, 0.0]), [(0, 2)])
        self.assertEqual(sweep_answer.flow_runs("F 2 YWH\nF 20 11\n"), 11)
        self.assertEqual(sweep_answer.flow_runs("F 2 YWH\n"), 1)

    def run_of(self, second_last):
        """A run of the box's flow from rest, run twice (F 20 2): its
        second run starts from the steady field and ends at second_last
        times it."""
        box = Box()
        grid = sweep_answer.read_unstruc(box.unstruc())
        d = run_dir(box, "F 2 YWH\n", "")
        field = sweep_answer.field_of(grid, sweep_answer.read_result(box.result()))
        os.remove(os.path.join(d, "result.end"))
        steps = [(20.0, 0.8), (50.0, 0.95), (80.0, 1.0), (20.0, 1.0), (50.0, 1.0), (80.0, second_last)]
        for n, (t, share) in enumerate(steps):
            text = box.result(lambda i, j, k: (share * box.u((k + 0.5) * box.dz), 0.0, 0.0))
            with open(os.path.join(d, "result.%04d" % n), "w") as f:
                f.write(text.replace(" box 0.000000 seconds", " box %f seconds" % t))
        control = "F 2 YWH\nF 20 2\nF 33 10 20\nK 1 9\nP 10 3\nF 237 1 %g\n" % (box.discharge() / 1000.0)
        main = [(t, [f[:3] + (share * f[3],) + f[4:] for f in field]) for t, share in steps[:3]]
        return sweep_answer.answer_checks(d, "channel", control, "", base=option_sweep.BASES["transient"],
                                          main_series=main)[0]

    def test_the_first_run_is_held_to_the_main_driver_and_the_others_to_the_first(self):
        # Measured: F 20 2 on the transient channel, 0.00 % off the main
        # driver at each step of its first run; its second run's 20 s (the
        # steady field) was compared with the main driver's from rest.
        checks = self.run_of(1.0)
        self.assertTrue(all(ok for _, ok in checks), checks)
        against = [t for t, _ in checks if t.startswith("against the main driver")]
        self.assertEqual(len(against), 1, checks)
        self.assertIn("0.00, 0.00, 0.00 % at 20, 50, 80 s", against[0])
        self.assertIn(("P 10: 6 result files written for 6 intervals of 3 steps in 9 (the flow run 2 times)", True),
                      checks)
        # Measured: its second run ends 14.79 % off the first's at the
        # outlet.
        checks = self.run_of(0.85)
        runs = [c for c in checks if c[0].startswith("the flow run 2 times")]
        self.assertTrue(runs and not runs[0][1], checks)
        self.assertIn("later runs end 15.00 % off the first run's last written step", runs[0][0])


class StoppedSettled(unittest.TestCase):
    """A transient flow that F 221 1 stops at convergence is counted up to
    the step the engine names."""

    control = "F 2 YWH\nF 33 10 20\nK 1 60\nP 10 3\nF 221 1\n"
    line = ("The transient flow stopped at time step 53 of 60 (530 s): its residuals fell below 0.001 and F 221 1 "
            "ends a transient flow that has settled; this step's results are written, the steps after it are not "
            "computed\n")

    def test_the_stop_the_engine_names_shortens_the_run(self):
        # Measured: 18 result files, the last at 530 s.
        results = ["result.%04d" % n for n in range(18)]
        text, ok = sweep_answer.check_interval_files(results, self.control, "Solution converged\n" + self.line)[0]
        self.assertTrue(ok, text)
        self.assertIn("18 result files written for 18 intervals", text)
        self.assertIn("stopped settled at step 53, as the engine says", text)
        self.assertFalse(sweep_answer.check_interval_files(results[:17], self.control, self.line)[0][1])
        # A stop at a step that is not due writes its results too.
        text, ok = sweep_answer.check_interval_files(results, self.control, self.line.replace("step 53", "step 52"))[0]
        self.assertTrue(ok and "for 18 intervals" in text, text)
        # Without the engine's word the missing files are wrong.
        self.assertFalse(sweep_answer.check_interval_files(results, self.control, "Solution converged\n")[0][1])

    def test_the_stop_step_writes_its_component_file(self):
        # P 9 1 with a component, stopped at step 16 of 40: 16 component
        # files, the last that of the stop step.
        control = "F 2 YW\nF 33 100 20\nK 1 40\nP 9 1\nF 50 1\nF 221 1\n"
        line = self.line.replace("step 53 of 60 (530 s)", "step 16 of 40 (1600 s)")
        files = ["compres.%03d" % n for n in range(16)]
        text, ok = sweep_answer.check_interval_files(files, control, line)[0]
        self.assertTrue(ok, text)
        self.assertIn("16 component files written for 16 intervals", text)
        self.assertFalse(sweep_answer.check_interval_files(files[:15], control, line)[0][1])


def tec3(t, conc, q=5.0, nx=20, dx=5.0, width=10.0, depth=1.0):
    """A tecplot file of a reach nx bricks long, one brick across and one
    deep, the component conc(x) at its points, moving at q over the
    section."""
    pts, els = [], []
    for i in range(nx + 1):
        for y in (0.0, width):
            for z in (0.0, depth):
                pts.append("%g %g %g %g 0 0 %g" % (i * dx, y, z, q / (width * depth), conc(i * dx)))
    at = lambda i, a, b: 4 * i + 2 * a + b + 1  # noqa: E731
    for i in range(nx):
        els.append(" ".join(str(at(i + di, a, b)) for b, (di, a) in
                            [(0, (0, 0)), (0, (1, 0)), (0, (1, 1)), (0, (0, 1)),
                             (1, (0, 0)), (1, (1, 0)), (1, (1, 1)), (1, (0, 1))]))
    return ('TITLE = "FE_ c"\nVARIABLES="X1","X2","X3","Ux","Uy","No","Water Quality 1 "\n'
            'ZONE T="Discharge: %g l/s, time: %f sec" N=%d,E=%d,F=FEPOINT, ET=BRICK\n' % (1000 * q, t, len(pts), nx)
            + "\n".join(pts + els) + "\n")


def component_run(conc_at):
    """The component steps of a run whose component is conc_at(t)(x) at 20,
    40 and 60 s."""
    d = tempfile.mkdtemp(prefix="sweep-check-")
    for n, t in enumerate((20.0, 40.0, 60.0)):
        with open(os.path.join(d, "tec3_%05d.dat" % n), "w") as f:
            f.write(tec3(t, conc_at(t)))
    return sweep_answer.component_steps(d, os.listdir(d))


def ramp(share=1.0):
    """10 behind U t (0.5 m/s), 0 a column ahead, linear between."""
    return lambda t: lambda x: share * 10.0 * min(1.0, max(0.0, (0.5 * t + 5.0 - x) / 10.0))


class ComponentMass(unittest.TestCase):
    """A component's stored mass is what came in less what left, and its
    front stands at U t, at every written step."""

    def test_a_front_at_u_t_with_its_mass_is_ok(self):
        steps = component_run(ramp())
        self.assertEqual([round(s[1], 6) for s in steps], [1000.0, 2000.0, 3000.0])
        for check in (sweep_answer.check_component_mass, sweep_answer.check_component_front):
            figure, ok = check(steps, 5.0, 10.0)
            self.assertTrue(ok, figure)

    def test_a_lost_share_of_the_mass_is_wrong(self):
        # Measured: the hydrostatic driver keeps 3 685 of 5 000.
        figure, ok = sweep_answer.check_component_mass(component_run(ramp(0.96)), 5.0, 10.0)
        self.assertFalse(ok, figure)
        self.assertIn("worst 4.00 %", figure)
        self.assertTrue(sweep_answer.check_component_mass(component_run(ramp(0.98)), 5.0, 10.0)[1])

    def test_what_left_at_the_outlet_is_counted(self):
        # A reach 10 m long, full at 10 from 40 s on: half of what came in
        # by 40 s has left (the outlet's 10 from 0 s on, as the trapezoid
        # between written steps has it), two thirds by 60 s.
        d = tempfile.mkdtemp(prefix="sweep-check-")
        for n, t in enumerate((40.0, 60.0)):
            with open(os.path.join(d, "tec3_%05d.dat" % n), "w") as f:
                f.write(tec3(t, lambda x: 10.0, nx=2))
        figure, ok = sweep_answer.check_component_mass(sweep_answer.component_steps(d, os.listdir(d)), 5.0, 10.0)
        self.assertTrue(ok, figure)
        self.assertIn("worst 0.00 % at 40 s (1000 held, 2000 came in, 1000 left)", figure)
        # The reach full from the first written step on holds more than came in.
        steps = component_run(lambda t: lambda x: 10.0)
        self.assertFalse(sweep_answer.check_component_mass(steps, 5.0, 10.0)[1])

    def test_the_components_base_holds_every_written_step(self):
        d = tempfile.mkdtemp(prefix="sweep-check-")
        for n, t in enumerate((20.0, 40.0, 60.0)):
            with open(os.path.join(d, "tec3_%05d.dat" % n), "w") as f:
                f.write(tec3(t, ramp(0.9)(t)))
        control = "F 2 YWH\nF 33 0\nF 50 1\nM 1 0 10.0\nF 237 1 5.0\n"
        checks = sweep_answer.context_checks(d, os.listdir(d), {"checks": ("components",)}, control, "", None, None,
                                             None)
        self.assertEqual([ok for t, ok in checks if t.startswith(("component mass", "component front"))], [False, True],
                         checks)

    def test_a_front_already_at_the_outlet_is_wrong(self):
        # Measured: grid sequencing: 10 over the whole reach at 20 s, where
        # the water has come 10 m.
        figure, ok = sweep_answer.check_component_front(component_run(lambda t: lambda x: 10.0), 5.0, 10.0)
        self.assertFalse(ok, figure)
        self.assertIn("at 20 s the front stands at 100.0 m where U t is 10.0 m", figure)
        # A front 8 m behind at 40 s (measured: 26.7 m for 37.3 m).
        late = component_run(lambda t: ramp()(t - 16.0 if t == 40.0 else t))
        figure, ok = sweep_answer.check_component_front(late, 5.0, 10.0)
        self.assertFalse(ok, figure)


class IntervalFiles(unittest.TestCase):
    """Every interval of P 9 and P 10 writes its file."""

    control = "F 2 YWH\nF 33 10 20\nK 1 60\nP 10 3\nP 9 3\nF 50 1\n"

    def test_a_missing_component_file_is_wrong(self):
        results = ["result.%04d" % n for n in range(20)]
        comps = ["compres.%03d" % n for n in range(20)]
        self.assertEqual([ok for _, ok in sweep_answer.check_interval_files(results + comps, self.control)],
                         [True, True])
        # Measured: the files of the steps that did not use all their inner
        # iterations are missing.
        checks = sweep_answer.check_interval_files(results + comps[:8], self.control)
        self.assertEqual(checks[1], ("P 9: 8 component files written for 20 intervals of 3 steps in 60", False))
        self.assertFalse(sweep_answer.check_interval_files(results[:19] + comps, self.control)[0][1])

    def test_every_run_is_counted(self):
        box = Box()
        control = self.control + "F 237 1 %g\n" % (box.discharge() / 1000.0)
        checks, _ = sweep_answer.answer_checks(run_dir(box, control, FLOW_BOOGIE), "channel", control, FLOW_BOOGIE)
        self.assertIn(("P 9: 0 component files written for 20 intervals of 3 steps in 60", False), checks)

    def test_a_steady_flow_or_a_run_without_components_is_not_counted(self):
        self.assertEqual(sweep_answer.check_interval_files([], "F 2 YWH\nK 1 60\nP 10 3\n"), [])
        self.assertEqual(sweep_answer.check_interval_files([], self.control + "F 17 1e-10\n"), [])
        self.assertEqual(len(sweep_answer.check_interval_files([], self.control.replace("F 50 1\n", ""))), 1)


class ChangesNothing(unittest.TestCase):
    """A data set whose answer is its baseline's while no warning names it
    changes nothing and says nothing."""

    def test_a_run_said_to_change_nothing_is_held_to_every_file_of_its_baseline(self):
        base = {"result.0000": "1 2 0.5 3.25e+02\n", "koomin.bed": "1 1 0.0 0.0 -1.000000\n"}
        said = "Warning for F 394 in control: F 394 3 takes ..., and no grid of this run had one: it changed nothing\n"
        said_now = "Warning for F 535 in control: F 535 3 changes nothing: it keeps the bed levels\n"

        def run(files, boogie, key):
            d = tempfile.mkdtemp(prefix="sweep-check-")
            for name, text in dict(files, boogie=boogie, control="F 2 YWH\n").items():
                with open(os.path.join(d, name), "w") as f:
                    f.write(text)
            return sweep_answer.check_said_unchanged(d, base, boogie, key)

        figure, ok = run(base, said, "F 394")
        self.assertTrue(ok, figure)
        self.assertIn("every one of 2 files", figure)
        # Round-off within 1e-8 of the file's largest number passes, more
        # does not; a file of other words, one the baseline did not write
        # and one not written differ.
        near = dict(base, **{"result.0000": "1 2 0.500000001 3.25e+02\n"})
        self.assertTrue(run(near, said, "F 394")[1])
        far = dict(base, **{"koomin.bed": "1 1 0.0 0.0 -10.000000\n"})
        figure, ok = run(far, said_now, "F 535")
        self.assertFalse(ok, figure)
        self.assertIn("koomin.bed: numbers up to 9 apart", figure)
        self.assertFalse(run(dict(base, **{"result.0000": "1 2 x 3.25e+02\n"}), said, "F 394")[1])
        self.assertIn("written, not by the baseline", run(dict(base, timeo="0\n"), said, "F 394")[0])
        self.assertIn("result.0000 not written", run({"koomin.bed": base["koomin.bed"]}, said, "F 394")[0])
        # A warning that does not say so, or says so of another data set,
        # asks for no check; without the baseline's files there is none.
        self.assertIsNone(run(far, "Warning for F 535 in control: it needs letter V\n", "F 535"))
        self.assertIsNone(run(far, said_now, "F 53"))
        self.assertIsNone(sweep_answer.check_said_unchanged(tempfile.mkdtemp(), None, said, "F 394"))
        # The files that changed beyond a share of their largest number: the
        # round-off of threads stays, a written level that moves does not.
        d = tempfile.mkdtemp(prefix="sweep-check-")
        for name, text in dict(far, boogie=said_now, control="F 2 YWH\n").items():
            with open(os.path.join(d, name), "w") as f:
                f.write(text)
        self.assertEqual(sweep_answer.files_changed(d, base, 1e-6), ["koomin.bed"])
        self.assertEqual(sweep_answer.files_changed(d, dict(far), 1e-6), [])

    def test_a_value_said_unchanged_is_held_to_the_run_with_that_value_at_its_default(self):
        said = ("Warning for F 80 in control: the second value of F 80 (1) changes nothing: it weighs the "
                "stabiliser ...")
        self.assertEqual(option_sweep.said_value_position(said, "F 80"), 2)
        self.assertIsNone(option_sweep.said_value_position("Warning for F 80 in control: F 80 0 1 changes "
                                                           "nothing: ...", "F 80"))
        self.assertIsNone(option_sweep.said_value_position(said, "F 8"))
        kept = dict(option_sweep.DEFAULTS)
        try:
            option_sweep.DEFAULTS["F 80"] = "0 0"
            control = "F 2 YWH\nF 51 0.0001\nF 80 0 1\n"
            # The first value 0 switches the Coriolis force off: only the
            # second goes back to its default.
            self.assertEqual(option_sweep.with_value_defaulted(control, "F 80", 2), "F 2 YWH\nF 51 0.0001\nF 80 0 0\n")
            self.assertIsNone(option_sweep.with_value_defaulted("F 80 0 0\n", "F 80", 2))
            self.assertIsNone(option_sweep.with_value_defaulted("F 80 0\n", "F 80", 2))
        finally:
            option_sweep.DEFAULTS.clear()
            option_sweep.DEFAULTS.update(kept)

    def test_a_data_set_the_base_gives_is_said_unchanged_against_the_run_without_it(self):
        # The sub-bed base gives F 236 2 ...: a row of F 236 0 replaces it,
        # and says it changes nothing against the run without F 236.
        self.assertTrue(option_sweep.base_sets_dataset("base:subbed", "F 236"))
        self.assertFalse(option_sweep.base_sets_dataset("base:subbed", "F 56"))
        self.assertFalse(option_sweep.base_sets_dataset("channel", "F 236"))
        self.assertFalse(option_sweep.base_sets_dataset("base:subbed", "(none)"))
        control = "F 2 YSH\nF 236 2 1 0 0.3\nF 254 1\nF 236 0 0 0 0\nF 2360 1\n"
        self.assertEqual(option_sweep.without_dataset(control, "F 236"), "F 2 YSH\nF 254 1\nF 2360 1\n")

    def test_an_unchanged_field_no_warning_names_is_silent(self):
        box = Box()
        _, _, field = classify_run(box)
        figure, ok = sweep_answer.check_unchanged(field, field, FLOW_BOOGIE, "F 419")
        self.assertFalse(ok)
        self.assertIn("no warning names F 419", figure)
        said = FLOW_BOOGIE + "Warning for F 419 in control: it needs the transient surface\n"
        self.assertIsNone(sweep_answer.check_unchanged(field, field, said, "F 419"))
        # A warning of another data set does not name it.
        said = FLOW_BOOGIE + "Warning for F 4190 in control: x\n"
        self.assertIsNotNone(sweep_answer.check_unchanged(field, field, said, "F 419"))
        # An M record of any group is named by its letter and its number.
        said = FLOW_BOOGIE + "Warning for M 1 1 in control: it is a grain size\n"
        self.assertIsNone(sweep_answer.check_unchanged(field, field, said, "M any"))
        self.assertIsNotNone(sweep_answer.check_unchanged(field, field, FLOW_BOOGIE, "M any"))
        self.assertIsNotNone(sweep_answer.check_unchanged(field, field, said.replace("M 1 1", "MM"), "M any"))
        moved = [f[:3] + (f[3] * (1 + 1e-6),) + f[4:] for f in field]
        self.assertIsNone(sweep_answer.check_unchanged(moved, field, FLOW_BOOGIE, "F 419"))
        # A sediment run whose bed or slides moved otherwise than its
        # baseline's changed something, whatever its velocities.
        bed = "Continuity: Bedchange -3829.37 kg, Inflow 572.4 kg, Outflow 2452.1 kg\n" \
              "Total change in bed levels: -2.890091e+00 qubic meters or -3.829370e+03 kg\n"
        slid = bed + "Total volume change due to slides: 0.000000e+00 m3. Absolute change: 1.080000e-01 m3\n"
        same = sweep_answer.unchanged_figures(bed)
        self.assertEqual(same, [-3829.37, -2.890091, None])
        self.assertIsNotNone(sweep_answer.check_unchanged(field, field, bed, "F 78", same, same))
        other = sweep_answer.unchanged_figures(bed.replace("-2.890091e+00", "-2.890095e+00"))
        self.assertIsNone(sweep_answer.check_unchanged(field, field, bed, "F 78", other, same))
        self.assertIsNone(sweep_answer.check_unchanged(field, field, slid, "F 325",
                                                       sweep_answer.unchanged_figures(slid), same))
        # A run whose components moved otherwise than its baseline's (the
        # last component file it wrote) changed something, whatever its
        # velocities; a first component file that differs does not count.
        runs = {}
        for name, last in (("base", "1.0 2.0\n3.0 4.0\n"), ("same", "1.0 2.0\n3.0 4.0\n"),
                           ("moved", "1.0 2.5\n2.5 4.0\n"), ("none", None)):
            d = tempfile.mkdtemp(prefix="sweep-check-")
            if last is not None:
                with open(os.path.join(d, "compres.000"), "w") as f:
                    f.write("0.0 0.0\n0.0 %s\n" % ("0.0" if name == "base" else "9.0"))
                with open(os.path.join(d, "compres.001"), "w") as f:
                    f.write(last)
            runs[name] = sweep_answer.unchanged_figures(bed, d)
        self.assertEqual(runs["base"], [-3829.37, -2.890091, None, 10.0, 30.0, None, None])
        self.assertIsNotNone(sweep_answer.check_unchanged(field, field, bed, "F 63", runs["same"], runs["base"]))
        for name in ("moved", "none"):
            self.assertIsNone(sweep_answer.check_unchanged(field, field, bed, "F 63", runs[name], runs["base"]), name)
        # A baseline recorded before the components were counted cannot
        # show the run's components equal.
        self.assertIsNone(sweep_answer.check_unchanged(field, field, bed, "F 63", runs["same"], runs["base"][:3]))
        # A run whose result file gives other face fluxes (F 230 1 tilts the
        # side faces' normals, and their fluxes by 2e-5 of the largest)
        # changed something, whatever its velocities.
        box = Box()
        fluxes = {}
        for name, scale in (("base", 1.0), ("same", 1.0), ("tilted", 1.0 + 2e-5)):
            if name == "tilted":
                first = min(box.flux)
                box.flux[first] *= scale
            d = run_dir(box, FLOW_CONTROL % (1.0, 1.0), FLOW_BOOGIE)
            fluxes[name] = sweep_answer.unchanged_figures(FLOW_BOOGIE, d)
        self.assertAlmostEqual(fluxes["base"][-2] / sum(abs(v) for v in Box().flux.values()), 1.0, places=8)
        self.assertIsNotNone(sweep_answer.check_unchanged(field, field, FLOW_BOOGIE, "F 230", fluxes["same"],
                                                          fluxes["base"]))
        self.assertIsNone(sweep_answer.check_unchanged(field, field, FLOW_BOOGIE, "F 230", fluxes["tilted"],
                                                       fluxes["base"]))

    def test_which_runs_may_change_nothing(self):
        option_sweep.DEFAULTS["F 419"] = "0"
        option_sweep.GROUPS.update({"F 419": "surface", "P 10": "output"})
        self.assertTrue(option_sweep.may_change_nothing("F 419", "0", "flume"))
        self.assertFalse(option_sweep.may_change_nothing("F 419", "1", "flume"))
        # F 75 0 gives the temperature's default, and its line switches the
        # thermocline buoyancy on: not the example's own run.
        option_sweep.DEFAULTS["F 75"] = "0"
        self.assertFalse(option_sweep.may_change_nothing("F 75", "0", "base:components"))
        self.assertFalse(option_sweep.may_change_nothing("F 75", "40", "base:components"))
        self.assertTrue(option_sweep.may_change_nothing("F 16", "0.01", "flume"))  # the example's own line
        self.assertTrue(option_sweep.may_change_nothing("K 4", "1 1 1 1 1 1", "flume"))
        self.assertTrue(option_sweep.may_change_nothing("P 10", "5", "flume"))
        # A bound that binds nowhere on the example, at the value measured
        # there only.
        self.assertTrue(option_sweep.may_change_nothing("F 132", "1", "flume"))
        self.assertFalse(option_sweep.may_change_nothing("F 132", "0.55", "flume"))
        self.assertFalse(option_sweep.may_change_nothing("F 132", "1", "channel"))
        # The reach's head slopes and sweeps stay within the bounds measured.
        self.assertTrue(option_sweep.may_change_nothing("F 246", "0 0 0 200", "widening-reach"))
        self.assertFalse(option_sweep.may_change_nothing("F 246", "0 0 0 0.001", "widening-reach"))
        self.assertFalse(option_sweep.may_change_nothing("F 246", "0 0 0 200", "flume"))
        self.assertTrue(option_sweep.may_change_nothing("F 239", "50 10", "widening-reach"))
        self.assertFalse(option_sweep.may_change_nothing("F 239", "50 2", "widening-reach"))
        # F 193 0 turns the flume's ten faces of 4.5e-12 m2 alone.
        self.assertTrue(option_sweep.may_change_nothing("F 193", "0", "flume"))
        self.assertFalse(option_sweep.may_change_nothing("F 193", "0", "channel"))
        self.assertFalse(option_sweep.may_change_nothing("F 193", "1", "flume"))
        self.assertTrue(option_sweep.may_change_nothing("F 381", "0 1", "widening-reach"))
        self.assertFalse(option_sweep.may_change_nothing("F 381", "0 0.75", "widening-reach"))
        # The angle of repose 1 on the trench alone, whose slopes stay below
        # 0.126, and the regeneration interval over its two steps.
        for value in ("1 1", "200 1", "199 1", "270 1"):
            self.assertTrue(option_sweep.may_change_nothing("F 56", value, "dredged-trench"), value)
        # The slide base's slopes after its steps: no sweep count at the angle 1
        # moves a grain there either.
        for value in ("56 1", "199 1", "270 1"):
            self.assertTrue(option_sweep.may_change_nothing("F 56", value, "base:slides"), value)
        self.assertFalse(option_sweep.may_change_nothing("F 56", "56 0.1", "base:slides"))
        self.assertFalse(option_sweep.may_change_nothing("F 56", "270 0.1", "dredged-trench"))
        for value in ("1", "2"):
            self.assertTrue(option_sweep.may_change_nothing("F 163", value, "dredged-trench"), value)
            self.assertFalse(option_sweep.may_change_nothing("F 163", value, "base:layers"), value)
        self.assertFalse(option_sweep.may_change_nothing("F 56", "200 0.1", "dredged-trench"))
        self.assertFalse(option_sweep.may_change_nothing("F 56", "1 1", "channel"))
        self.assertTrue(option_sweep.may_change_nothing("F 99", "11", "dredged-trench"))
        # The trench's bank slopes, erosion depths and concentrations, and the
        # channel's residuals, at the values measured there only.
        for key, value, example, same in (("F 266", "1 0.65 0", "dredged-trench", True),
                                          ("F 266", "1 0.12 0", "dredged-trench", False),
                                          ("F 266", "1 0.65 0", "base:layers", False),
                                          ("F 242", "1", "dredged-trench", True),
                                          ("F 242", "1", "base:subbed", False),
                                          ("F 502", "1", "dredged-trench", True),
                                          ("F 502", "1", "base:subbed", False),
                                          ("F 256", "0.2", "dredged-trench", True),
                                          ("F 256", "0.002", "dredged-trench", False),
                                          ("F 222", "0", "dredged-trench", True),
                                          ("F 222", "2", "dredged-trench", False),
                                          ("F 219", "1", "channel", True),
                                          ("F 219", "4", "channel", True),
                                          ("F 219", "1", "flume", False),
                                          ("F 193", "2e-08", "channel", True),
                                          ("F 193", "2e-08", "flume", False),
                                          ("F 193", "0.2", "channel", False),
                                          ("F 327", "1", "channel", True),
                                          ("F 327", "1", "flume", False)):
            self.assertEqual(option_sweep.may_change_nothing(key, value, example), same, (key, value, example))
        self.assertFalse(option_sweep.may_change_nothing("F 99", "11", "base:layers"))
        # One inner iteration of the suspended load on the trench, whose steps
        # solve on until the exchange settles, under the driver measured.
        self.assertTrue(option_sweep.may_change_nothing("F 4", "0.5 1 0.01", "dredged-trench"))
        self.assertTrue(option_sweep.may_change_nothing("F 4", "0.5 500 0.01", "settling-basin"))
        self.assertFalse(option_sweep.may_change_nothing("F 4", "0.5 500 0.01", "settling-basin", "F 68 3"))
        self.assertFalse(option_sweep.may_change_nothing("F 4", "0.5 1 0.01", "dredged-trench", "F 68 3"))
        self.assertFalse(option_sweep.may_change_nothing("F 4", "0.5 1 0.01", "base:layers"))
        # The stabilisers that hold the channel's first iterations only, on
        # the channel under the default driver, at the values measured.
        for key, value, example, driver, same in (("F 203", "2", "channel", "default", True),
                                                  ("F 203", "2", "channel", "F 68 3", False),
                                                  ("F 203", "2", "flume", "default", False),
                                                  ("F 203", "1", "channel", "default", False),
                                                  ("F 360", "2 1.1", "channel", "default", True),
                                                  ("F 360", "5 1.1", "channel", "default", True),
                                                  ("F 360", "5 1.1", "flume", "default", False),
                                                  ("F 360", "1 1.1", "channel", "default", False)):
            self.assertEqual(option_sweep.may_change_nothing(key, value, example, driver), same,
                             (key, value, example, driver))
        # G 1 sizes the arrays, except its third value, the generated grid's
        # cell levels (the channel's default 11, the trench's own 10).
        self.assertTrue(option_sweep.may_change_nothing("G 1", "23 14 11 1", "base:transient"))
        self.assertTrue(option_sweep.may_change_nothing("G 1", "23 8 11 2", "channel"))
        self.assertFalse(option_sweep.may_change_nothing("G 1", "23 8 2 1", "base:components"))
        self.assertFalse(option_sweep.may_change_nothing("G 1", "53 14 11 1", "dredged-trench"))
        self.assertTrue(option_sweep.may_change_nothing("G 1", "53 14 10 1", "dredged-trench"))
        # A debugging aid, which only writes lines to boogie.
        self.assertTrue(option_sweep.may_change_nothing("F 521", "1", "base:subbed"))
        # The coefficient trap of F 223, which only names coefficients the
        # build left unset.
        self.assertTrue(option_sweep.may_change_nothing("F 223", "2", "channel"))
        # ... and the pressure test of F 490, whatever its values.
        for value in ("0 0.2", "1 0", "10 0.2"):
            self.assertTrue(option_sweep.may_change_nothing("F 490", value, "base:subbed"), value)
        # The bed changes of F 255 1 and 3 on the trench's columns of equal
        # areas give that of F 255 0, under the drivers measured there only.
        for value, example, driver, same in (("1", "base:slides", "default", True),
                                             ("3", "base:slides", "F 170 1", True),
                                             ("1", "base:slides", "F 68 1", False),
                                             ("3", "base:slides", "F 68 4", False),
                                             ("1", "dredged-trench", "default", True),
                                             ("3", "dredged-trench", "F 68 1", False),
                                             ("1", "settling-basin", "default", False),
                                             ("4", "base:slides", "default", False)):
            self.assertEqual(option_sweep.may_change_nothing("F 255", value, example, driver), same,
                             (value, example, driver))
        # The layer counts of F 134 on the layers base's one grain size, at
        # the values and under the driver measured there only.
        for value, example, driver, same in (("3", "base:layers", "default", True),
                                             ("5000", "base:layers", "default", True),
                                             ("3", "base:layers", "F 68 3", False),
                                             ("3", "base:subbed", "default", False),
                                             ("20", "base:layers", "default", False)):
            self.assertEqual(option_sweep.may_change_nothing("F 134", value, example, driver), same,
                             (value, example, driver))
        # The density-gradient form of the face fluxes (F 69's sixth value 1)
        # on the flat flume's even cells, under the drivers measured there
        # only.
        for value, example, driver, same in (("0 0 0 0 0 1 0", "base:tfs", "default", True),
                                             ("0 0 0 0 0 1 0", "base:tfs", "F 328 1", True),
                                             ("0 0 0 0 0 1 0", "base:tfs", "F 68 1", False),
                                             ("0 0 0 0 0 1 0", "base:transient", "default", False),
                                             ("0 0 0 0 0 2 0", "base:tfs", "default", False)):
            self.assertEqual(option_sweep.may_change_nothing("F 69", value, example, driver), same,
                             (value, example, driver))
        # The level depths of F 94 that no column of the sub-bed trench
        # reaches, there only.
        self.assertTrue(option_sweep.may_change_nothing("F 94", "0 0.01", "base:subbed"))
        self.assertTrue(option_sweep.may_change_nothing("F 94", "-0.001 0.02", "base:subbed"))
        self.assertFalse(option_sweep.may_change_nothing("F 94", "0 0.01", "widening-reach"))
        self.assertFalse(option_sweep.may_change_nothing("F 94", "-0.001 0.5", "base:subbed"))
        # ... and none of the straight channel or the flume, nor a wall cell of it the
        # floors of u+ of F 139, nor a cell of it the floor of k of F 138,
        # nor a grid point of it the shoreline depths of F 102, at the values
        # measured there only.
        for key, value, example, same in (("F 94", "0 0.01", "channel", True),
                                          ("F 94", "-0.001 0", "channel", True),
                                          ("F 94", "-0.001 0.5", "channel", False),
                                          ("F 94", "-0.001 0", "flume", True),
                                          ("F 94", "-0.001 0.02", "flume", True),
                                          ("F 94", "0 0.01", "flume", True),
                                          ("F 94", "-0.001 0.5", "flume", False),
                                          ("F 139", "2 1", "channel", True),
                                          ("F 139", "1 0", "channel", True),
                                          ("F 139", "20 1", "channel", False),
                                          ("F 139", "2 1", "flume", False),
                                          ("F 138", "2e-20", "channel", True),
                                          ("F 138", "0.001", "channel", False),
                                          ("F 102", "2", "channel", True),
                                          ("F 102", "2", "base:transient", False)):
            self.assertEqual(option_sweep.may_change_nothing(key, value, example), same, (key, value, example))
        # An end time beyond every run, in any example.
        self.assertTrue(option_sweep.may_change_nothing("F 335", "2e+50", "base:layers"))
        self.assertFalse(option_sweep.may_change_nothing("F 335", "5", "base:layers"))
        # A divergence bound above the default, in any example.
        self.assertTrue(option_sweep.may_change_nothing("F 301", "2e+10", "base:transient"))
        self.assertFalse(option_sweep.may_change_nothing("F 301", "1e+06", "base:transient"))
        # ... and under the driver measured there only.
        self.assertTrue(option_sweep.may_change_nothing("F 489", "33", "dredged-trench", "F 68 3"))
        self.assertTrue(option_sweep.may_change_nothing("F 489", "68", "dredged-trench", "F 152 2"))
        self.assertFalse(option_sweep.may_change_nothing("F 489", "33", "dredged-trench"))
        self.assertFalse(option_sweep.may_change_nothing("F 489", "33", "dredged-trench", "F 68 1"))
        self.assertTrue(option_sweep.may_change_nothing("F 489", "68", "base:transient", "default"))
        self.assertFalse(option_sweep.may_change_nothing("F 489", "50", "base:transient", "default"))
        # The slides bind nowhere on the trench's slopes (at most 0.125),
        # at the values measured there only.
        self.assertTrue(option_sweep.may_change_nothing("F 56", "200 1", "base:slides"))
        self.assertTrue(option_sweep.may_change_nothing("F 270", "0 70 1", "base:slides"))
        self.assertFalse(option_sweep.may_change_nothing("F 56", "200 0.05", "base:slides"))
        self.assertFalse(option_sweep.may_change_nothing("F 56", "200 1", "base:layers"))
        self.assertTrue(option_sweep.may_change_nothing("F 222", "0", "base:slides"))
        self.assertFalse(option_sweep.may_change_nothing("F 222", "3", "base:slides"))
        # The cross-sections of the trench's converged flow carry the
        # discharge that F 413 1 scales them to.
        self.assertTrue(option_sweep.may_change_nothing("F 413", "1", "base:layers"))
        self.assertFalse(option_sweep.may_change_nothing("F 413", "1", "base:tfs"))
        # ... and F 413 3 on the flume, whose settled flow carries the inflow
        # through its first cross-sections, under its default driver only.
        for value, example, driver, same in (("3", "flume", "default", True), ("3", "flume", "F 170 1", False),
                                             ("2", "flume", "default", False), ("3", "channel", "default", False)):
            self.assertEqual(option_sweep.may_change_nothing("F 413", value, example, driver), same,
                             (value, example, driver))
        # The levels of the channel's columns under the depth-averaged
        # driver, which gives every cell of a column its flow: under that
        # driver alone.
        for key, value, driver, same in (("F 64", "3", "F 68 3", True), ("G 1", "23 8 20 1", "F 68 3", True),
                                         ("F 64", "3", "F 68 1", False), ("G 1", "23 8 20 1", "default", False),
                                         ("G 1", "23 8 20 2", "F 68 3", False)):
            self.assertEqual(option_sweep.may_change_nothing(key, value, "channel", driver), same, (key, value, driver))
        # F 255 1 and 3 on the even plan of the settling basin, under the
        # drivers whose fields ended within round-off of its own.
        for value, driver, same in (("1", "F 68 1", True), ("3", "F 68 3", True), ("1", "F 170 1", False),
                                    ("4", "F 68 1", False)):
            self.assertEqual(option_sweep.may_change_nothing("F 255", value, "settling-basin", driver), same,
                             (value, driver))
        # The trench's flat inflow bed: F 497 takes every column of it, at
        # every value, on the layers base and its default driver only.
        for value in ("1", "455"):
            self.assertTrue(option_sweep.may_change_nothing("F 497", value, "base:layers"), value)
        self.assertFalse(option_sweep.may_change_nothing("F 497", "1", "base:layers", "F 68 3"))
        self.assertFalse(option_sweep.may_change_nothing("F 497", "1", "settling-basin"))
        # The corner pressures of F 437 find no inner column on the flume two
        # columns wide, at every value there only.
        self.assertTrue(option_sweep.may_change_nothing("F 437", "10", "base:tfs"))
        self.assertFalse(option_sweep.may_change_nothing("F 437", "1", "base:transient"))
        # The pressure filter of F 426 1 binds nowhere on the flume, at that
        # value there only (2 and 3 cap the pressures otherwise).
        self.assertTrue(option_sweep.may_change_nothing("F 426", "1", "base:tfs"))
        # ... and its caps of 2 and 3, which the flume's pressures stay at
        # half of; elsewhere each is judged.
        self.assertTrue(option_sweep.may_change_nothing("F 426", "2", "base:tfs"))
        self.assertTrue(option_sweep.may_change_nothing("F 426", "3", "base:tfs"))
        self.assertFalse(option_sweep.may_change_nothing("F 426", "2", "base:transient"))
        self.assertFalse(option_sweep.may_change_nothing("F 426", "4", "base:tfs"))
        # The base's own line, and F 62, whose two values compute the same.
        self.assertTrue(option_sweep.may_change_nothing("F 255", "5", "base:layers"))
        self.assertFalse(option_sweep.may_change_nothing("F 255", "3", "base:layers"))
        self.assertTrue(option_sweep.may_change_nothing("F 62", "1", "base:components"))
        # F 48 picks the extra result files: it writes only, whatever its
        # value (its option's name alone would put it with the flow).
        row48 = {"letter": "F", "number": "48"}
        self.assertEqual(option_sweep.control_doc.group_of(row48, {"F 48": [(["FlagInterpolVal"], "")]}), "output")
        option_sweep.GROUPS["F 48"] = "output"
        self.assertTrue(option_sweep.may_change_nothing("F 48", "50", "base:layers"))
        # The flat flume of the transient kinematic surface: bounds measured
        # there, and F 93, whose line alone switches its term on.
        option_sweep.DEFAULTS["F 93"] = "1"
        self.assertTrue(option_sweep.may_change_nothing("F 54", "0", "base:tfs"))
        self.assertFalse(option_sweep.may_change_nothing("F 54", "0.004", "base:tfs"))
        self.assertFalse(option_sweep.may_change_nothing("F 54", "0", "base:transient"))
        self.assertTrue(option_sweep.may_change_nothing("F 93", "1", "base:tfs"))
        self.assertTrue(option_sweep.may_change_nothing("F 93", "500", "base:tfs"))
        self.assertFalse(option_sweep.may_change_nothing("F 93", "1", "widening-reach"))
        self.assertFalse(option_sweep.may_change_nothing("F 93", "1", "base:tfs", "F 328 1"))
        # Run letters that only write (the grid file, alldata, the result
        # file) beside the example's own; a letter that computes or ends the
        # run otherwise is judged.
        for value, same in (("YWH", True), ("YWM", True), ("YWJH", True), ("YWX", False), ("YSH", False),
                            ("YH", False)):
            self.assertEqual(option_sweep.may_change_nothing("F 2", value, "channel"), same, value)
        # The shallow new columns of F 529 1 (below F 162 0 m), which the
        # channel and the flume have none of, there only.
        self.assertTrue(option_sweep.may_change_nothing("F 529", "1", "channel"))
        self.assertTrue(option_sweep.may_change_nothing("F 529", "1", "flume"))
        self.assertFalse(option_sweep.may_change_nothing("F 529", "1", "widening-reach"))
        self.assertFalse(option_sweep.may_change_nothing("F 529", "1", "base:transient"))
        # The counts beside dry lines of F 508 1 and 4, measured on the
        # channel's grid only.
        for value, same in (("1", True), ("4", True), ("2", False), ("3", False)):
            self.assertEqual(option_sweep.may_change_nothing("F 508", value, "channel"), same, value)
        self.assertFalse(option_sweep.may_change_nothing("F 508", "1", "flume"))
        # The thin cells of F 92 1, which the channel has none of, there only.
        self.assertTrue(option_sweep.may_change_nothing("F 92", "1", "channel"))
        self.assertFalse(option_sweep.may_change_nothing("F 92", "1", "flume"))
        # The rough end of the wall law of F 15 8, the thin cells of F 86 and
        # the supercritical columns of F 93, which the channel does not
        # reach, there only; those of F 93 on the flume, met as its flow
        # starts, under its default driver.
        for key, value, example, driver, same in (("F 15", "8", "channel", "default", True),
                                                  ("F 15", "5", "channel", "default", False),
                                                  ("F 15", "8", "flume", "default", False),
                                                  ("F 86", "0", "channel", "default", True),
                                                  ("F 86", "0", "flume", "default", True),
                                                  ("F 86", "0.07", "channel", "default", False),
                                                  ("F 93", "1", "channel", "default", True),
                                                  ("F 93", "1", "channel", "F 68 1", False),
                                                  ("F 93", "1", "flume", "default", True),
                                                  ("F 93", "1", "flume", "F 68 1", False),
                                                  ("F 93", "1", "dredged-trench", "default", False)):
            self.assertEqual(option_sweep.may_change_nothing(key, value, example, driver), same,
                             (key, value, example, driver))
        for value in ("1", "2", "3", "4"):
            self.assertTrue(option_sweep.may_change_nothing("F 203", value, "base:tfs"))
        self.assertFalse(option_sweep.may_change_nothing("F 203", "1", "base:vegetation"))
        self.assertTrue(option_sweep.may_change_nothing("F 372", "1", "base:tfs"))
        self.assertFalse(option_sweep.may_change_nothing("F 372", "1", "channel"))
        self.assertTrue(option_sweep.may_change_nothing("F 372", "2", "base:subbed"))
        self.assertFalse(option_sweep.may_change_nothing("F 372", "2", "base:slides"))
        for key, value in (("F 157", "1"), ("F 157", "3"), ("F 184", "1"), ("F 184", "4")):
            self.assertTrue(option_sweep.may_change_nothing(key, value, "base:tfs"), key)
            self.assertFalse(option_sweep.may_change_nothing(key, value, "flume"), key)
        self.assertFalse(option_sweep.may_change_nothing("F 157", "2", "base:tfs"))
        # F 179 with a first value other than 1 and 2 gives equal weights,
        # which take no diffusive part: beside the flat flume's own F 179 0 0
        # it is that line.
        for value in ("3 0", "4 0", "36 0", "0 0", "0 5", "0 1", "3 3"):
            self.assertTrue(option_sweep.may_change_nothing("F 179", value, "base:tfs"), value)
        for value in ("1 1", "1 3", "2 1", "2 0"):
            self.assertFalse(option_sweep.may_change_nothing("F 179", value, "base:tfs"), value)
        self.assertIn("silent", option_sweep.CLASSES)
        # The serial switches of F 269 change only how the grid's maps are
        # made, and F 277 only writes the bed defect: their groups say so.
        for key, group in (("F 269", "threads"), ("F 277", "output")):
            row = {"letter": key[0], "number": key.split()[1]}
            self.assertEqual(option_sweep.control_doc.group_of(row, {}), group)
            option_sweep.GROUPS[key] = option_sweep.control_doc.group_of(row, {})
            self.assertTrue(option_sweep.may_change_nothing(key, "2", "base:transient"))

    def test_outputs_are_grouped_as_output(self):
        # The braiding statistics of F 368, the thalweg of F 378, the level
        # checks of F 369, the residual history of F 293, the results at the
        # interpolation points of F 309, the sides of the OpenFOAM export of
        # F 298, the outflow concentrations of F 464, the statistics of the
        # bed changes of F 404 and the bed-layer sections of F 449 only
        # write: the sweep takes them as output (their option names alone
        # would put them among the grid, sediment and other).
        options = option_sweep.control_doc.option_comments()
        for key in ("F 368", "F 378", "F 369", "F 293", "F 309", "F 298", "F 464", "F 404", "F 449"):
            row = {"letter": "F", "number": key.split()[1]}
            self.assertEqual(option_sweep.control_doc.group_of(row, options), "output", key)
        self.assertEqual(option_sweep.control_doc.group_of({"letter": "F", "number": "56"}, options), "bed")


def bagger_run(dredged, deepest=None):
    """The box's grid lines, a bagger area over its grid points 1..3 x 1..3
    (2 x 2 columns of 5 m x 2 m) with the level -0.3 m at each, and the
    run's line of what it dredged. Above the level lie 18.75 m3: the points
    stand for 4 whole columns, 4 halves beside the area's far edges and a
    quarter at its far corner (62.5 m2 at 0.3 m)."""
    box = Box()
    if deepest is not None:
        box.points = [(x, y, deepest if (x, y, z) == (5.0, 2.0, 0.0) else z) for x, y, z in box.points]
    bagger = "T 0 1000\nN 1 3 1 3\n" + "".join("K %d %d 0 0 -0.3\n" % (i, j) for i in range(1, 4) for j in range(1, 4))
    boogie = ("Dredging and feeding of the bagger file (F 386) over the run: %g m3 of bed dredged and 0 m3 fed in 16 "
              "actions (bag_res)\n" % dredged)
    return sweep_answer.check_dredging(box.koosurf().replace(" 0.0 ", " 0.0 ", 1), bagger, boogie,
                                       sweep_answer.read_unstruc(box.unstruc()))


class Dredging(unittest.TestCase):
    """Dredging takes the volume above its level (5 %) and stops there."""

    def test_the_volume_above_the_level(self):
        figure, ok = bagger_run(19.3)
        self.assertTrue(ok, figure)
        self.assertIn("19.3 m3 dredged of 18.75 m3 above its level (2.9 %)", figure)
        # Measured: 18.4 m3 where 10.6 lay above the level.
        self.assertFalse(bagger_run(19.8)[1])
        # The columns' means alone (12 m3) leave out the pit's side slope.
        self.assertFalse(bagger_run(12.0)[1])

    def test_a_bed_dug_below_the_level_is_wrong(self):
        figure, ok = bagger_run(18.75, deepest=-0.4)
        self.assertFalse(ok, figure)
        self.assertIn("18.75 m3 dredged of 18.75 m3 above its level (0.0 %)", figure)
        self.assertIn("0.1 m below its level at most (grid point 2, 2)", figure)
        self.assertTrue(bagger_run(18.75, deepest=-0.31)[1])

    def test_the_dredging_base_judges_its_runs(self):
        box = Box()
        d = run_dir(box, "F 2 YSH\nF 386 1 10\n", "")
        with open(os.path.join(d, "bagger"), "w") as f:
            f.write("T 0 1000\nN 1 3 1 3\n" + "".join("K %d %d 0 0 -0.3\n" % (i, j) for i in range(1, 4)
                                                      for j in range(1, 4)))
        said = "Dredging and feeding of the bagger file (F 386) over the run: 20 m3 of bed dredged and 0 m3 fed\n"
        grid = sweep_answer.read_unstruc(box.unstruc())
        base = option_sweep.BASES["dredging"]
        checks = sweep_answer.context_checks(d, os.listdir(d), base, "F 2 YSH\nF 386 1 10\n", said, grid, None, None)
        self.assertEqual([ok for _, ok in checks], [False], checks)
        self.assertIn("20 m3 dredged of 18.75 m3", checks[0][0])
        for flag in ("0", "386", "5"):
            control = "F 2 YSH\nF 386 %s 0\n" % flag
            checks = sweep_answer.context_checks(d, os.listdir(d), base, control, "", grid, None, None)
            self.assertEqual(checks, [("unchecked dredging: F 386 %s" % flag, True)])

    def test_the_dredging_base(self):
        text = option_sweep.build_control("base:dredging", "(none)", "", "default", {})
        self.assertTrue({"F 386 1 10", "K 1 20", "F 2 YSH"} <= set(text.splitlines()), text)
        self.assertIn("N 10 13 2 5\n", option_sweep.BASES["dredging"]["files"]["bagger"])
        self.assertEqual(option_sweep.CONTEXT["F 386"], ("dredging",))


def one_size_boogie(bed, sizes=(0, 1)):
    return "".join(size_table(286.2, 992.5, 1211.3, bed, 0.0).replace("   0 ", "   %d " % s).split("\n", 1)[1]
                   if s else size_table(286.2, 992.5, 1211.3, bed, 0.0) for s in sizes)


class OneSize(unittest.TestCase):
    """One grain size: the multi-layer bed's first step changes the bed as
    the two-layer bed's does (10 %)."""

    def test_the_first_step_against_the_two_layer_bed(self):
        # Measured: -1 917.6 kg against -264.5 kg.
        figure, ok = sweep_answer.check_one_size(one_size_boogie(-1917.6), -264.5)
        self.assertFalse(ok, figure)
        self.assertIn("625.0 %", figure)
        self.assertTrue(sweep_answer.check_one_size(one_size_boogie(-280.0), -264.5)[1])
        self.assertIsNone(sweep_answer.check_one_size(one_size_boogie(-1917.6, (0, 1, 2)), -264.5))

    def test_the_layers_base_compares_with_the_two_layer_base(self):
        self.assertEqual(option_sweep.BASES["layers"]["reference_base"], "twolayer")
        runs = option_sweep.baselines([], ["default", "F 170 1"], None, ["layers"])
        self.assertIn(("(none)", "", "base:twolayer", "F 170 1"), runs)
        text = option_sweep.build_control("base:twolayer", "(none)", "", "default", {})
        self.assertTrue({"F 37 2", "F 255 5"} <= set(text.splitlines()), text)


class MethodBedChange(unittest.TestCase):
    """An option that changes only the method gives the same bed change
    (0.5 %), or the run says its sediment iterations ended unconverged."""

    def test_the_bed_change_against_the_run_without_it(self):
        # Measured: F 164 31 gives -686.0 kg where the default gives -699.5.
        boogie = "Continuity: Bedchange -686.0 kg, Inflow 1 kg, Outflow 1 kg\n"
        figure, ok = sweep_answer.check_method_bed_change(boogie, -699.5)
        self.assertFalse(ok, figure)
        self.assertIn("(1.93 %)", figure)
        self.assertTrue(sweep_answer.check_method_bed_change(boogie.replace("686.0", "697.0"), -699.5)[1])
        said = "Warning: 3 of the sediment iterations of the steps ended unconverged\n"
        self.assertTrue(sweep_answer.check_method_bed_change(said + boogie, -699.5)[1])

    def test_it_reaches_the_class_of_a_sediment_run(self):
        box = Box()
        q = box.discharge() / 1000.0
        control = "F 2 YSH\nF 237 1 %g\n" % q
        boogie = "Iter: 1, Resid: 1\nTime: 60.0. Continuity: x\nContinuity: Bedchange -686.0 kg\n"
        d = run_dir(box, control, boogie)
        checks, _ = sweep_answer.answer_checks(d, "dredged-trench", control, boogie, None, True,
                                               reference_figures={"bed_change": -699.5})
        self.assertEqual(option_sweep.answer_class("ok", checks, False), "wrong", checks)
        self.assertEqual(sweep_answer.run_figures(boogie)["bed_change"], -686.0)

    def test_grid_sequencing_is_held_to_the_converged_steps_only(self):
        converged = ("dredged-trench", option_sweep.CONVERGED)
        self.assertTrue(option_sweep.bed_change_compared("F 164", "default", ("dredged-trench", "default")))
        self.assertTrue(option_sweep.bed_change_compared("F 152", "default", converged))
        self.assertTrue(option_sweep.bed_change_compared("(none)", "F 152 2", converged))
        self.assertFalse(option_sweep.bed_change_compared("F 152", "F 68 1", ("dredged-trench", "F 68 1")))
        self.assertFalse(option_sweep.bed_change_compared("F 24", "default", None))


class EveryDriver(unittest.TestCase):
    """The transient and the components bases run under every driver, and
    F 61, F 62 and F 208 run there under every driver."""

    def test_the_bases_and_their_data_sets_under_every_driver(self):
        runs = option_sweep.baselines([], option_sweep.DRIVERS, None, ["transient", "components"])
        self.assertEqual(len(runs), 2 * (len(option_sweep.DRIVERS) + 1))
        for key in ("F 61", "F 62", "F 208", "F 221"):
            self.assertIn(key, option_sweep.BASE_EVERY_DRIVER)
            self.assertIn("components", option_sweep.CONTEXT[key])
        # The stop of F 221 1 runs in the transient base under every driver.
        runs = option_sweep.base_runs("F 221", "F 221 1", ["transient"], option_sweep.DRIVERS)
        self.assertEqual({d for _, _, _, d in runs} - {option_sweep.MAIN_STEPS}, set(option_sweep.DRIVERS))
        self.assertIn("P 9 3", option_sweep.BASES["components"]["lines"])


class Threads(unittest.TestCase):
    """A threaded row against the same control on one thread, and a
    threaded transient row against its repeats."""

    @staticmethod
    def field(du=0.0):
        return [(5.0 * i, 1.0, 0.5, 1.0 + (du if i == 2 else 0.0), 0.0, 0.0) for i in range(5)]

    def test_a_threaded_field_is_held_to_the_field_on_one_thread(self):
        serial = self.field()
        cases = [(1e-6, True, True), (1e-4, True, False), (1e-4, False, True), (5e-2, False, False)]
        for du, converged, ok in cases:
            text, passed = option_sweep.threads_check(self.field(du), serial, converged)
            self.assertEqual(passed, ok, text)
            self.assertTrue(text.startswith("threads: "), text)
        text, passed = option_sweep.threads_check(self.field(), None, True)
        self.assertTrue(passed and text.startswith("unchecked"), text)

    def test_a_converged_field_is_held_to_what_its_last_iterations_moved(self):
        # A converged steady flow stops where its residuals fall below their
        # bound: the chunks take another path there, and may stop as far
        # apart as the last iterations still moved the field.
        serial = self.field()
        cases = [(1e-3, (10, 2e-3), True), (1e-3, (10, 5e-4), False), (1e-3, None, False), (1e-6, None, True)]
        for du, remainder, ok in cases:
            text, passed = option_sweep.threads_check(self.field(du), serial, True, remainder)
            self.assertEqual(passed, ok, text)
        text, _ = option_sweep.threads_check(self.field(1e-3), serial, True, (10, 2e-3))
        self.assertIn("bound 0.002, converged: the run on one thread moved its field", text)
        self.assertEqual(option_sweep.last_iteration_line("Iter: 10, Resid: 1\nIter: 20, Resid: 1e-3\n"
                                                          "Solution converged\n"), 20)
        self.assertIsNone(option_sweep.last_iteration_line("Solution converged\n"))

    def test_repeats_stop_at_one_step_and_write_the_same_files(self):
        files = {"result.0001": "a", "compres.001": "b"}
        other = {"result.0001": "c", "compres.001": "b"}
        cases = [([(29, files), (29, files), (29, files)], True),
                 ([(1, files), (29, files), (40, files)], False),
                 ([(None, files), (None, files)], True),
                 ([(29, files), (29, other)], False),
                 ([(29, files), (29, dict(files, **{"result.0002": "d"}))], False)]
        for signatures, ok in cases:
            text, passed = option_sweep.repeats_check(signatures)
            self.assertEqual(passed, ok, text)
        text, passed = option_sweep.repeats_check([(29, files), None, None])
        self.assertTrue(passed and text.startswith("unchecked"), text)

    def test_the_signature_of_a_run(self):
        with tempfile.TemporaryDirectory() as d:
            for name, text in (("result.0001", "x"), ("compres.003", "y"), ("boogie", "z"), ("result.end", "w")):
                with open(os.path.join(d, name), "w") as f:
                    f.write(text)
            stop, written = option_sweep.run_signature(
                d, "Solution converged\nThe transient flow stopped at time step 12 of 60 (120 s): ...\n")
            self.assertEqual(stop, 12)
            self.assertEqual(sorted(written), ["compres.003", "result.0001", "result.end"])
            self.assertEqual(option_sweep.run_signature(d, "")[0], None)

    def test_a_transient_control(self):
        for control, transient in (("F 33 10 20\n", True), ("F 33 0 1\n", False), ("K 1 30\n", False),
                                   ("F 17 2.5\n", True)):
            self.assertEqual(option_sweep.transient_control(control), transient, control)


class SubBedBlock(Box):
    """The box with a second block below it, whose faces at x = 10 m carry
    mud (a flux of their own) through the same plane."""

    def __init__(self):
        Box.__init__(self)
        self.water_faces = len(self.faces)
        for s, f in list(enumerate(self.faces, 1)):
            if {self.points[p - 1][0] for p in f[:4]} == {10.0} and f[4] and f[5]:
                self.faces.append(list(f))
                self.flux[len(self.faces)] = 300.0

    def counts(self):
        return (len(self.points), len(self.cells), len(self.faces), 2, 0, len(self.pairs))

    def unstruc(self):
        text = Box.unstruc(self).replace(" 1 0 %d 0 %d\n" % (len(self.pairs), len(self.points)),
                                         " 2 0 %d 0 %d\n" % (len(self.pairs), len(self.points)), 1)
        head, rest = text.split("\n2 %d 2 %d 0 1 11 1 0 1 1 " % (self.nx + 1, self.ny + 1), 1)
        line, tail = rest.split("\n", 1)
        first = "2 %d 2 %d 0 1 11 1 0 1 1 %d 1 %d 1 %d 0 0 0" % (self.nx + 1, self.ny + 1, len(self.cells),
                                                              self.water_faces, len(self.points))
        second = "2 %d 9 13 0 0 0 0 0 0 1 %d %d %d 1 %d 0 0 0" % (self.nx + 1, len(self.cells), self.water_faces + 1,
                                                               len(self.faces), len(self.points))
        return head + "\n" + first + "\n" + second + "\n" + tail


class SubBed(unittest.TestCase):
    """The sections of the sub-bed base count the water block's faces only."""

    def test_the_mud_block_does_not_count_in_the_sections(self):
        box = SubBedBlock()
        q = box.discharge() / 1000.0
        control = FLOW_CONTROL % (q, q)
        d = run_dir(box, control, FLOW_BOOGIE)
        checks, _ = sweep_answer.answer_checks(d, "channel", control, FLOW_BOOGIE)
        self.assertFalse(checks[0][1], checks)
        checks, _ = sweep_answer.answer_checks(d, "base:subbed", control, FLOW_BOOGIE,
                                               base=option_sweep.BASES["subbed"])
        self.assertTrue(checks[0][1], checks)
        self.assertIn("0.00 %", checks[0][0])

    def test_a_sediment_loop_is_judged_on_the_flow_of_its_last_step(self):
        # The result file holds the last step's velocities on the grid its
        # bed change made anew: twice the inflow at every section. The
        # engine's measure of the flow on its own grid decides.
        box = Box()
        for s in box.flux:
            box.flux[s] *= 2.0
        q = box.discharge() / 2000.0
        control = "F 2 YSH\nF 237 1 %g\n" % q
        boogie = "Iter: 1, Resid: 1\nTime: 60.0. Continuity: x\n"
        line = ("Cross-sections of the flow of the last time step: %g to %g m3/s on its own grid for the %g m3/s "
                "that come in (%.2f %% off at grid line 3); on the grid of its bed change, which the result files "
                "hold, its velocities pass %g to %g m3/s\n")
        cls, checks, _ = classify_run(box, example="dredged-trench", control=control, boogie=boogie)
        self.assertEqual(cls, "wrong", checks)
        ok = line % (0.999 * q, 1.0048 * q, q, 0.48, 2 * q, 2 * q)
        cls, checks, _ = classify_run(box, example="dredged-trench", control=control, boogie=boogie + ok)
        self.assertEqual(cls, "ok", checks)
        self.assertIn("last step's flow", checks[0][0])
        self.assertIn("0.48 %", checks[0][0])
        self.assertIn("result file on the grid of the last bed change", checks[0][0])
        lost = line % (0.93 * q, q, q, 7.0, 2 * q, 2 * q)
        cls, checks, _ = classify_run(box, example="dredged-trench", control=control, boogie=boogie + lost)
        self.assertEqual(cls, "wrong", checks)
        self.assertIn("7.00 %", checks[0][0])
        # A flow of letter W is judged on its result file, whatever the log.
        cls, checks, _ = classify_run(box, control=FLOW_CONTROL % (q, q), boogie=FLOW_BOOGIE + ok)
        self.assertEqual(cls, "wrong", checks)


class DriverBaselines(unittest.TestCase):
    """Each driver's baseline is held to the main driver's on the same
    example: its first sediment step's bed change and near-bed k within 1.5
    times either way, its largest change of a single bed cell at most 1.5
    times the main driver's."""

    MAIN = {"first_bed_change": -2652.5, "first_largest_bed_change": 0.0139, "near_bed_k": 0.0106}

    def test_the_trench_under_f68_1_before_and_after_its_mend(self):
        # The hydrostatic driver's first step of the trench before its mend:
        # 2.03 times the bed change, 0.205 m in one cell, near-bed k 0.0198.
        before = {"first_bed_change": -5385.8, "first_largest_bed_change": 0.205, "near_bed_k": 0.0198}
        checks = sweep_answer.check_against_main_driver(before, self.MAIN)
        self.assertEqual([ok for _, ok in checks], [False, False, False], checks)
        self.assertIn("(2.03 times)", checks[0][0])
        self.assertEqual(option_sweep.answer_class("ok", checks, False), "wrong")
        after = {"first_bed_change": -2724.1, "first_largest_bed_change": 0.0138, "near_bed_k": 0.0106}
        self.assertTrue(all(ok for _, ok in sweep_answer.check_against_main_driver(after, self.MAIN)))
        # The depth-averaged driver: 17 % less, half the largest change.
        twod = {"first_bed_change": -2198.4, "first_largest_bed_change": 0.0070, "near_bed_k": 0.0085}
        self.assertTrue(all(ok for _, ok in sweep_answer.check_against_main_driver(twod, self.MAIN)))
        # The bounds either way, and a figure either run lacks left out.
        self.assertFalse(sweep_answer.check_against_main_driver({"first_bed_change": -1700.0}, self.MAIN)[0][1])
        self.assertTrue(sweep_answer.check_against_main_driver({"first_bed_change": -1800.0}, self.MAIN)[0][1])
        self.assertEqual(sweep_answer.check_against_main_driver({"near_bed_k": None}, self.MAIN), [])
        self.assertEqual(sweep_answer.check_against_main_driver(before, None), [])
        # A first step the engine names as left unsolved is unchecked: the
        # modular driver's first step of the settling basin, 77.8 kg against
        # the main driver's 119.7 kg with its steps converged.
        basin = {"first_bed_change": 119.65}
        unsolved = {"first_bed_change": 77.76}
        self.assertFalse(sweep_answer.check_against_main_driver(unsolved, basin)[0][1])
        said = ("Warning: the first time step of the flow of the sediment loop ended its 20 inner iterations (F 33 "
                "second value, or F 489 for the first step) with a velocity or continuity residual of 0.201\n")
        figure, ok = sweep_answer.check_against_main_driver(unsolved, basin, said)[0]
        self.assertTrue(ok and figure.startswith("unchecked first step's bed change"), figure)

    def test_the_figures_of_a_run(self):
        box = Box()
        boogie = ("Time: 60.000000. Continuity: Bedchange -2652.5 kg\nAverage bedchange: -0.002002, max: -0.013883\n"
                  "Average bedchange: -0.000888, max: -0.012908\n")
        d = run_dir(box, "F 2 YSH\n", boogie)
        figures = sweep_answer.run_figures(boogie, d)
        self.assertEqual(figures["first_largest_bed_change"], 0.013883)
        # The made-up result gives every cell k = 1e-3.
        self.assertAlmostEqual(figures["near_bed_k"], 1e-3)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[1:], verbosity=1)
