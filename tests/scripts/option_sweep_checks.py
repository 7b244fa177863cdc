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

    def counts(self):
        return (len(self.points), len(self.cells), len(self.faces), 1, 0, len(self.pairs))

    def unstruc(self):
        out = ["3 %d %d 1 0 %d 0 %d" % (len(self.cells), len(self.faces), len(self.pairs), len(self.points))]
        out += ["%f %f %f" % p for p in self.points]
        out += [" ".join(str(v) for v in c + [0] * 12) for c in self.cells]
        out += [" ".join(str(v) for v in f) for f in self.faces]
        out.append("2 %d 2 %d 0 1 11 1 0 1 1 %d 1 %d 1 %d 0 0 0" % (self.nx + 1, self.ny + 1, len(self.cells),
                                                                 len(self.faces), len(self.points)))
        out += ["%d %d" % p for p in self.pairs]
        return "\n".join(out) + "\n"

    def result(self, velocity=None):
        velocity = velocity or (lambda i, j, k: (self.u((k + 0.5) * self.dz), 0.0, 0.0))
        out = [" box 0.000000 seconds", "Results, iter = 100", "Residuals: 0 0 0 0 0 0",
               "Roughness : %f" % KS, "U %d %d %d %d %d %d" % self.counts(), " i     u     v     w     k    e     p"]
        for (i, j, k), n in sorted(self.cell.items(), key=lambda t: t[1]):
            u, v, w = velocity(i, j, k)
            out.append("C %d %.8e %.8e %.8e 1e-3 1e-4 0" % (n, u, v, w))
        out += ["F %d %.8e" % (s, f) for s, f in sorted(self.flux.items())]
        return "\n".join(out) + "\n"

    def koosurf(self):
        return "\n".join("%d %d %.2f %.2f 0.0 %.2f" % (i + 1, j + 1, i * self.dx, j * self.dy, self.nz * self.dz)
                         for i in range(self.nx + 1) for j in range(self.ny + 1)) + "\n"


def run_dir(box, control, boogie, result=None):
    d = tempfile.mkdtemp(prefix="sweep-check-")
    files = {"control": control, "boogie": boogie, "unstruc": box.unstruc(),
             "result.end": result if result is not None else box.result(), "koosurf": box.koosurf()}
    for name, text in files.items():
        with open(os.path.join(d, name), "w") as f:
            f.write(text)
    return d


FLOW_CONTROL = "F 2 YWH\nF 237 1 %g\nF 237 2 %g\n"
FLOW_BOOGIE = "Iter: 1, Resid: 1.0\nIter: 2, Resid: 1e-4\nSolution converged\n"


def classify_run(box, example="channel", control=None, boogie=FLOW_BOOGIE, result=None, reference=None,
                 same=False):
    q = box.discharge() / 1000.0
    control = control or FLOW_CONTROL % (q, q)
    d = run_dir(box, control, boogie, result)
    checks, field = sweep_answer.answer_checks(d, example, control, boogie, reference, same)
    return option_sweep.answer_class("ok", checks, sweep_answer.computed_nothing(boogie, control)), checks, field


class Sections(unittest.TestCase):
    """A flow whose cross-sections carry the inflow is ok; one whose section
    misses a face's share of it finished with a wrong answer, and the
    figure names the section."""

    def test_sections_that_carry_the_inflow_are_ok(self):
        box = Box()
        cls, checks, _ = classify_run(box)
        self.assertEqual(cls, "ok", checks)
        self.assertIn("sections", checks[0][0])
        self.assertIn("0.00 %", checks[0][0])

    def test_a_section_short_of_the_inflow_is_a_wrong_answer(self):
        box = Box()
        # Half the discharge of the middle column's faces at x = 10 m is lost.
        for s, f in enumerate(box.faces, 1):
            xs = {box.points[p - 1][0] for p in f[:4]}
            if xs == {10.0} and f[4] and f[5]:
                box.flux[s] *= 0.5
        cls, checks, _ = classify_run(box)
        self.assertEqual(cls, "wrong", checks)
        bad = [t for t, ok in checks if not ok]
        self.assertTrue(bad and "x = 10 m" in bad[0], checks)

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

    def test_the_depth_averaged_driver_has_no_profile_to_measure(self):
        mean = sum(log_law((k + 0.5) * 0.2) for k in range(5)) / 5
        box = Box(u=lambda z: mean)
        q = box.discharge() / 1000.0
        cls, checks, _ = classify_run(box, control=FLOW_CONTROL % (q, q) + "F 68 3\n")
        self.assertEqual(cls, "ok", checks)
        cls, checks, _ = classify_run(box, control=FLOW_CONTROL % (q, q) + "F 68 3\nF 152 2\n")
        self.assertEqual(cls, "wrong", checks)

    def test_only_the_straight_channels_are_measured(self):
        mean = sum(log_law((k + 0.5) * 0.2) for k in range(5)) / 5
        box = Box(u=lambda z: mean)
        cls, checks, _ = classify_run(box, example="widening-reach")
        self.assertEqual(cls, "ok", checks)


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

    def test_which_runs_are_compared(self):
        self.assertEqual(option_sweep.same_answer_reference("K 4", "channel", "F 170 1"), ("channel", "F 170 1"))
        self.assertEqual(option_sweep.same_answer_reference("F 130", "channel", "default"), ("channel", "default"))
        self.assertIsNone(option_sweep.same_answer_reference("F 130", "dredged-trench", "default"))
        self.assertIsNone(option_sweep.same_answer_reference("F 24", "channel", "default"))
        self.assertEqual(option_sweep.same_answer_reference("(none)", "flume", "F 152 2"), ("flume", "default"))
        self.assertIsNone(option_sweep.same_answer_reference("(none)", "flume", "default"))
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

    def test_the_bed_levels_weigh_the_grains_at_2650_kg_m3(self):
        # Grains of the water's density (F 11 1): the balance weighs -100 kg
        # what the line of the bed levels gives as -265 kg.
        figure, ok = sweep_answer.check_bed_change(self.boogie(13, -265), 1.0)
        self.assertTrue(ok, figure)
        self.assertEqual(sweep_answer.grain_density("F 11 1 -0.047\n"), 1.0)
        self.assertEqual(sweep_answer.grain_density("F 2 YS\n"), 2.65)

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


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[1:], verbosity=1)
