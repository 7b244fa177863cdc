#!/usr/bin/python3
"""Pictures of a TOVAK result: a field (the velocity magnitude unless asked
otherwise) on a longitudinal section and in plan view, drawn from the
engine's 3-D VTK file without a display.

usage: scripts/render.py [--field FIELD] [--file VTK-FILE] <project-dir> [out-dir]

Reads the newest 3-D VTK file of the project directory (ParaView3U.vtk, or the
numbered paru3_NNNNN.vtk of a run that numbers its output; the sixth integer
of F 329 set to 1 writes it), or the one --file names, and writes into out-dir
(default: the project directory)

  <field>_section.png   the vertical section along the middle of the longer
                        horizontal side of the grid, vertically exaggerated
  <field>_plan.png      the grid seen from above (the water surface or lid)

then prints the paths of the two pictures. Both share one colour scale, from
the least to the largest value of the field in the whole grid.

FIELD is one of (the G 24 entry of the control file that writes it into the
VTK file in brackets):

  velocity   velocity magnitude (always in the file)
  bed        bed level (z 1 0)
  bedchange  bed change since the start of the sediment run (s 1 0)
  depth      water depth (y 1 0)
  level      water level (v 1 0)
  concN      suspended concentration of size N, e.g. conc1 (c 1 N)

The grid-line fields (bed, bedchange, depth, level) are the same at every
level of a column: the section shows them down the whole water column.

Needs VTK's Python module of the system interpreter (Debian: python3-vtk9),
whose reader and filters give the section and the top of the grid, and
matplotlib (Debian: python3-matplotlib), whose Agg backend writes the
pictures. The faces are filled pixel by pixel here, the field interpolated
linearly across each triangle of a face: no X server, no window, so any
number of drawings may run at once.
"""
import glob
import math
import os
import re
import sys

USAGE = "usage: scripts/render.py [--field FIELD] [--file VTK-FILE] <project-dir> [out-dir]"

# Field name -> (VTK array, colour-bar label, G 24 entry that writes it).
FIELDS = {
    "velocity": ("Velocity", "velocity magnitude (m/s)", None),
    "bed": ("Bed_level", "bed level (m)", "z 1 0"),
    "bedchange": ("Bed_movement", "bed change since the start (m)", "s 1 0"),
    "depth": ("Depth", "water depth (m)", "y 1 0"),
    "level": ("Water_level", "water level (m)", "v 1 0"),
}


def field_arrays(field):
    """(array name, label, G 24 entry) of a field name, or None."""
    if field in FIELDS:
        return FIELDS[field]
    match = re.fullmatch(r"conc([1-9][0-9]?)", field)
    if match:
        n = match.group(1)
        return ("Sediment_conc_size_" + n, "concentration of size %s (volume fraction)" % n, "c 1 " + n)
    return None


def parse_arguments(argv):
    """(field, file or None, project, out) from the command line; ends with
    the usage and status 2 on anything else."""
    field, chosen, rest = "velocity", None, []
    k = 0
    while k < len(argv):
        a = argv[k]
        if a in ("--field", "--file"):
            if k + 1 >= len(argv):
                fail(USAGE)
            if a == "--field":
                field = argv[k + 1]
            else:
                chosen = argv[k + 1]
            k += 2
            continue
        if a.startswith("--field="):
            field = a[len("--field="):]
        elif a.startswith("--file="):
            chosen = a[len("--file="):]
        elif a.startswith("--"):
            fail(USAGE)
        else:
            rest.append(a)
        k += 1
    if len(rest) not in (1, 2):
        fail(USAGE)
    if field_arrays(field) is None:
        fail("unknown field '%s': one of velocity, bed, bedchange, depth, level, conc1, conc2, ..." % field)
    return field, chosen, rest[0], (rest[1] if len(rest) == 2 else rest[0])


# Width of every picture in pixels; heights follow from the data.
WIDTH = 1400
# Height of the drawing at most: a grid longer across the screen than up it
# fills the width, any other fits this height.
MAX_DATA_HEIGHT = 900
# Space for the two title lines above the data and the colour bar below it.
TOP, BOTTOM, SIDE = 80, 110, 40
# The colours of the bar fill the columns BAR_LEFT to BAR_RIGHT and the rows
# BAR_LOW to BAR_HIGH from the bottom (the last of each not), its label left
# of it, its five numbers below it.
BAR_LEFT, BAR_RIGHT = 420, 1356
BAR_LOW, BAR_HIGH = 52, 78
# Font sizes in pixels (the pictures are written at 72 dots per inch, so a
# point is a pixel) and the base lines of the texts, counted from the top of
# the picture (the titles) or from its bottom (the colour bar's texts).
TITLE_SIZE, SUBTITLE_SIZE, BAR_LABEL_SIZE, BAR_NUMBER_SIZE = 20, 15, 16, 15
TITLE_LINE, SUBTITLE_LINE, BAR_LABEL_LINE, BAR_NUMBER_LINE = 28, 56, 49, 41
DPI = 72
# The outline of the section: dark grey, two pixels wide.
OUTLINE_GREY, OUTLINE_PIXELS = 0.25, 2
# Colours of the table: 256 steps over the range of the field; the bar shows
# 64 bands, band k the colour of the value k / 64 of the way up the range.
TABLE_SIZE, BAR_BANDS = 256, 64
# Triangle and pixel pairs looked at in one pass of the filling.
BATCH = 1 << 20

# The perceptually uniform "viridis" colours at 0, 1/10, ..., 1.
VIRIDIS = [
    (0.267, 0.005, 0.329),
    (0.283, 0.141, 0.458),
    (0.254, 0.265, 0.530),
    (0.207, 0.372, 0.553),
    (0.164, 0.471, 0.558),
    (0.128, 0.567, 0.551),
    (0.135, 0.659, 0.518),
    (0.267, 0.749, 0.441),
    (0.478, 0.821, 0.318),
    (0.741, 0.873, 0.150),
    (0.993, 0.906, 0.144),
]


def fail(message, status=2):
    sys.stderr.write("render.py: " + message + "\n")
    sys.exit(status)


def ensure_module(name, missing, stop=None):
    """Imports a module; when this interpreter has none, runs the script (the
    one started, sys.argv[0]) again under the system interpreter, and where
    that one lacks it too ends with the message `missing` (through `stop`,
    by default this script's fail)."""
    import importlib

    try:
        return importlib.import_module(name)
    except ImportError:
        system = "/usr/bin/python3"
        if os.path.exists(system) and os.path.realpath(sys.executable) != os.path.realpath(system):
            os.execv(system, [system, os.path.abspath(sys.argv[0])] + sys.argv[1:])
        (stop or fail)(missing)


def find_result(project):
    """The newest 3-D VTK file of the project directory, or None."""
    names = glob.glob(os.path.join(project, "paru3_*.vtk"))
    single = os.path.join(project, "ParaView3U.vtk")
    if os.path.isfile(single):
        names.append(single)
    if not names:
        return None
    # Newest first; among files of one time the highest counter.
    return max(names, key=lambda n: (os.path.getmtime(n), os.path.basename(n)))


def nice_factor(ratio):
    """The least of 1, 2, 5, 10, 20, 50, ... that is at least ratio."""
    if ratio <= 1:
        return 1
    decade = 10 ** int(math.floor(math.log10(ratio)))
    for step in (1, 2, 5):
        if step * decade >= ratio:
            return step * decade
    return 10 * decade


def describe_run(header):
    """The run title and time of the VTK file's second line ("TOVAK 2 <title>
    <time> seconds"): the title alone at time 0, else with its time."""
    match = re.match(r"\s*TOVAK \d+\s*(.*?)\s*(\S+) seconds\s*$", header)
    if not match:
        return header.strip()
    title, time = match.group(1), match.group(2)
    try:
        if float(time) == 0.0:
            return title
    except ValueError:
        pass
    return "%s, at %s s" % (title, time)


def ensure_modules():
    ensure_module("vtkmodules", "VTK's Python module is missing (Debian: apt-get install python3-vtk9)")
    ensure_module("matplotlib", "matplotlib is missing (Debian: apt-get install python3-matplotlib)")


def colour_table():
    """TABLE_SIZE colours, row k the viridis colour at k / (TABLE_SIZE - 1),
    interpolated linearly between its eleven anchors."""
    import numpy as np

    anchors = np.linspace(0.0, 1.0, len(VIRIDIS))
    at = np.linspace(0.0, 1.0, TABLE_SIZE)
    rgb = np.array(VIRIDIS)
    return np.stack([np.interp(at, anchors, rgb[:, c]) for c in range(3)], axis=1)


def table_rows(values, low, high):
    """The row of the colour table of each value: the range low..high cut into
    TABLE_SIZE equal steps, values outside it on the end rows."""
    import numpy as np

    rows = np.floor((values - low) * (TABLE_SIZE / (high - low)))
    return np.clip(np.nan_to_num(rows, nan=0.0), 0, TABLE_SIZE - 1).astype(int)


def fill_triangles(x, y, value, depth, triangles, width, height):
    """The field on a width x height raster (row 0 at the bottom): each
    triangle (three point indices) covers the pixels whose centres lie in it,
    x and y the points' pixel coordinates, the value interpolated linearly
    from its corners; where triangles overlap, the one of the larger depth
    (interpolated the same way) is seen. NaN where no triangle is."""
    import numpy as np

    image = np.full(height * width, np.nan)
    seen = np.full(height * width, -np.inf)
    if len(triangles) == 0:
        return image.reshape(height, width)
    tx, ty, tv, td = x[triangles], y[triangles], value[triangles], depth[triangles]
    area = (tx[:, 1] - tx[:, 0]) * (ty[:, 2] - ty[:, 0]) - (tx[:, 2] - tx[:, 0]) * (ty[:, 1] - ty[:, 0])
    # Pixel (c, r) has its centre at (c + 0.5, r + 0.5).
    c0 = np.maximum(np.ceil(tx.min(axis=1) - 0.5), 0).astype(np.int64)
    c1 = np.minimum(np.floor(tx.max(axis=1) - 0.5), width - 1).astype(np.int64)
    r0 = np.maximum(np.ceil(ty.min(axis=1) - 0.5), 0).astype(np.int64)
    r1 = np.minimum(np.floor(ty.max(axis=1) - 0.5), height - 1).astype(np.int64)
    # A face seen edge-on (a side wall from above) covers nothing.
    keep = (np.abs(area) > 1e-9) & (c1 >= c0) & (r1 >= r0)
    tx, ty, tv, td, area = tx[keep], ty[keep], tv[keep], td[keep], area[keep]
    c0, r0 = c0[keep], r0[keep]
    across, up = c1[keep] - c0 + 1, r1[keep] - r0 + 1
    pixels = across * up
    first = 0
    while first < len(pixels):
        # As many triangles as fit into one pass, at least one.
        last = first + max(int(np.searchsorted(np.cumsum(pixels[first:]), BATCH, side="right")), 1)
        t = np.repeat(np.arange(first, last), pixels[first:last])
        k = np.arange(len(t)) - np.repeat(np.cumsum(pixels[first:last]) - pixels[first:last], pixels[first:last])
        col = c0[t] + k % across[t]
        row = r0[t] + k // across[t]
        px, py = col + 0.5, row + 0.5
        dx, dy = px - tx[t, 0], py - ty[t, 0]
        b1 = (dx * (ty[t, 2] - ty[t, 0]) - (tx[t, 2] - tx[t, 0]) * dy) / area[t]
        b2 = ((tx[t, 1] - tx[t, 0]) * dy - dx * (ty[t, 1] - ty[t, 0])) / area[t]
        b0 = 1.0 - b1 - b2
        inside = (b0 >= -1e-9) & (b1 >= -1e-9) & (b2 >= -1e-9)
        t, b0, b1, b2 = t[inside], b0[inside], b1[inside], b2[inside]
        where = row[inside] * width + col[inside]
        d = b0 * td[t, 0] + b1 * td[t, 1] + b2 * td[t, 2]
        v = b0 * tv[t, 0] + b1 * tv[t, 1] + b2 * tv[t, 2]
        # Of the candidates of one pixel the deepest, if deeper than the
        # pixel holds from an earlier pass.
        order = np.lexsort((d, where))
        where, d, v = where[order], d[order], v[order]
        top = np.ones(len(where), dtype=bool)
        top[:-1] = where[1:] != where[:-1]
        where, d, v = where[top], d[top], v[top]
        better = d > seen[where]
        seen[where[better]] = d[better]
        image[where[better]] = v[better]
        first = last
    return image.reshape(height, width)


def polygons_of(poly):
    """(points (n x 3), the field "shown" at them, triangles (m x 3)) of a
    polygonal data set, each polygon cut into a fan from its first point."""
    import numpy as np
    from vtkmodules.util.numpy_support import vtk_to_numpy

    points = vtk_to_numpy(poly.GetPoints().GetData()).astype(float)
    shown = vtk_to_numpy(poly.GetPointData().GetArray("shown")).astype(float)
    triangles = []
    polys = poly.GetPolys()
    ids = vtk_to_numpy(polys.GetConnectivityArray()).astype(np.int64)
    offsets = vtk_to_numpy(polys.GetOffsetsArray()).astype(np.int64)
    for n in range(len(offsets) - 1):
        corner = ids[offsets[n]:offsets[n + 1]]
        for m in range(1, len(corner) - 1):
            triangles.append((corner[0], corner[m], corner[m + 1]))
    return points, shown, np.array(triangles, dtype=np.int64).reshape(-1, 3)


def boundary_segments(poly):
    """The boundary edges of a surface, each as its two points (n x 2 x 3)."""
    import numpy as np
    from vtkmodules.vtkFiltersCore import vtkFeatureEdges
    from vtkmodules.util.numpy_support import vtk_to_numpy

    edges = vtkFeatureEdges()
    edges.SetInputData(poly)
    edges.BoundaryEdgesOn()
    edges.FeatureEdgesOff()
    edges.ManifoldEdgesOff()
    edges.NonManifoldEdgesOff()
    edges.ColoringOff()
    edges.Update()
    out = edges.GetOutput()
    if out.GetNumberOfPoints() == 0:
        return np.zeros((0, 2, 3))
    points = vtk_to_numpy(out.GetPoints().GetData()).astype(float)
    lines = out.GetLines()
    ids = vtk_to_numpy(lines.GetConnectivityArray()).astype(np.int64)
    offsets = vtk_to_numpy(lines.GetOffsetsArray()).astype(np.int64)
    segments = []
    for n in range(len(offsets) - 1):
        line = ids[offsets[n]:offsets[n + 1]]
        for m in range(len(line) - 1):
            segments.append((points[line[m]], points[line[m + 1]]))
    return np.array(segments).reshape(-1, 2, 3)


def draw_lines(canvas, x, y, colour):
    """Draws segments (x and y: n x 2, pixel coordinates of their ends) into
    the canvas (rows from the bottom), OUTLINE_PIXELS wide: at each pixel
    centre along the segment's longer direction, the pixels across whose
    centres are nearest to it."""
    import numpy as np

    height, width = canvas.shape[:2]
    for (a0, a1), (b0, b1) in zip(x, y):
        # Along the longer direction u, across it v; swapped back at the end.
        steep = abs(b1 - b0) > abs(a1 - a0)
        u0, u1, v0, v1 = (b0, b1, a0, a1) if steep else (a0, a1, b0, b1)
        if u1 < u0:
            u0, u1, v0, v1 = u1, u0, v1, v0
        u = np.arange(math.ceil(u0 - 0.5), math.floor(u1 - 0.5) + 1)
        if len(u) == 0:
            continue
        v = v0 + (u + 0.5 - u0) * ((v1 - v0) / (u1 - u0))
        first = np.floor(v - OUTLINE_PIXELS / 2.0 + 0.5).astype(int)
        for k in range(OUTLINE_PIXELS):
            cols, rows = (first + k, u) if steep else (u, first + k)
            inside = (cols >= 0) & (cols < width) & (rows >= 0) & (rows < height)
            canvas[rows[inside], cols[inside]] = colour


class View:
    """How the data's world coordinates go onto the picture: `right` and `up`
    (functions of the points, n x 3) the screen coordinates in m, their
    extents across and up, the centre of the data, and the depth that
    decides which of two faces over one pixel is seen."""

    def __init__(self, right, up, depth, extent_right, extent_up, centre_right, centre_up):
        self.right, self.up, self.depth = right, up, depth
        self.per_pixel = max(extent_right / (WIDTH - 2 * SIDE), extent_up / MAX_DATA_HEIGHT)
        self.data_height = max(int(round(extent_up / self.per_pixel)), 40)
        self.height = self.data_height + TOP + BOTTOM
        self.centre = (centre_right, centre_up)

    def pixels(self, points):
        """Pixel coordinates (x from the left, y from the bottom) of points:
        the centre of the data in the middle of the width and of the rows
        between the colour bar and the titles."""
        x = WIDTH / 2.0 + (self.right(points) - self.centre[0]) / self.per_pixel
        y = BOTTOM + self.data_height / 2.0 + (self.up(points) - self.centre[1]) / self.per_pixel
        return x, y


def save(poly, outline, view, title, subtitle, low, high, path, bar_label):
    """Draws the faces of poly coloured by their field "shown" on the scale
    low..high (outline: boundary segments, n x 2 x 3, drawn over them, or
    None), the two
    title lines above and the colour bar with its label below, and writes the
    PNG."""
    import numpy as np
    import matplotlib

    matplotlib.use("Agg")
    from matplotlib.backends.backend_agg import FigureCanvasAgg
    from matplotlib.figure import Figure

    table = colour_table()
    height = view.height
    points, shown, triangles = polygons_of(poly)
    x, y = view.pixels(points)
    field = fill_triangles(x, y, shown, view.depth(points), triangles, WIDTH, height)

    canvas = np.ones((height, WIDTH, 3))
    drawn = ~np.isnan(field)
    canvas[drawn] = table[table_rows(field[drawn], low, high)]
    # The colour bar: the table from left to right in its bands.
    band = np.floor((np.arange(BAR_RIGHT - BAR_LEFT) + 0.5) * (BAR_BANDS / (BAR_RIGHT - BAR_LEFT)))
    canvas[BAR_LOW:BAR_HIGH, BAR_LEFT:BAR_RIGHT] = table[table_rows(low + (high - low) * band / BAR_BANDS, low, high)]

    if outline is not None:
        ox, oy = view.pixels(outline.reshape(-1, 3))
        draw_lines(canvas, ox.reshape(-1, 2), oy.reshape(-1, 2), (OUTLINE_GREY,) * 3)

    figure = Figure(figsize=(WIDTH / DPI, height / DPI), dpi=DPI)
    FigureCanvasAgg(figure)
    # Colour channels rounded to the nearest of 0..255.
    figure.figimage(np.round(canvas * 255).astype(np.uint8), 0, 0, origin="lower", zorder=-1)
    axes = figure.add_axes((0, 0, 1, 1))
    axes.set_xlim(0, WIDTH)
    axes.set_ylim(0, height)
    axes.set_axis_off()

    def text(words, size, left, line, **where):
        axes.text(left, line, words, fontsize=size, color="black", va="baseline", **where)

    text(title, TITLE_SIZE, SIDE, height - TITLE_LINE)
    text(subtitle, SUBTITLE_SIZE, SIDE, height - SUBTITLE_LINE)
    text(bar_label, BAR_LABEL_SIZE, SIDE, BAR_LABEL_LINE)
    for k in range(5):
        text("%.3g" % (low + (high - low) * k / 4.0), BAR_NUMBER_SIZE, BAR_LEFT + (BAR_RIGHT - BAR_LEFT) * k / 4.0,
             BAR_NUMBER_LINE, ha="center")
    figure.savefig(path, dpi=DPI, facecolor="white")


def read_grid(result):
    """The grid of a legacy VTK file with all its arrays, and its header."""
    from vtkmodules.vtkIOLegacy import vtkUnstructuredGridReader

    reader = vtkUnstructuredGridReader()
    reader.SetFileName(result)
    reader.ReadAllVectorsOn()
    reader.ReadAllScalarsOn()
    reader.Update()
    return reader.GetOutput(), reader.GetHeader() or ""


def main():
    field, chosen, project, out = parse_arguments(sys.argv[1:])
    array, label, entry = field_arrays(field)
    if not os.path.isdir(project):
        fail("no project directory " + project)
    if chosen is not None:
        result = chosen if os.path.isabs(chosen) or os.path.isfile(chosen) else os.path.join(project, chosen)
        if not os.path.isfile(result):
            fail("no file " + chosen)
    else:
        result = find_result(project)
    if result is None:
        fail(
            "no 3-D VTK file (ParaView3U.vtk or paru3_*.vtk) in " + project +
            ": set the sixth integer of F 329 in the control file to 1 and run the engine"
        )
    ensure_modules()
    import numpy as np
    from vtkmodules.vtkCommonCore import vtkObject
    from vtkmodules.vtkCommonDataModel import vtkPlane
    from vtkmodules.vtkFiltersCore import vtkCleanPolyData, vtkCutter
    from vtkmodules.vtkFiltersGeometry import vtkDataSetSurfaceFilter
    from vtkmodules.util.numpy_support import numpy_to_vtk, vtk_to_numpy

    vtkObject.GlobalWarningDisplayOff()
    grid, header = read_grid(result)
    if grid.GetNumberOfCells() < 1 or grid.GetPointData().GetArray("Velocity") is None:
        fail(result + " holds no cells with velocities")
    run_title = describe_run(header)

    if field == "velocity":
        values = np.linalg.norm(vtk_to_numpy(grid.GetPointData().GetArray("Velocity")).astype(float).reshape(
            grid.GetNumberOfPoints(), -1), axis=1)
    else:
        source = grid.GetPointData().GetArray(array)
        if source is None:
            fail("%s holds no %s (%s): add the entry '%s' to the G 24 data set of the control file and run the engine"
                 % (result, label, array, entry))
        values = vtk_to_numpy(source).astype(float).reshape(grid.GetNumberOfPoints(), -1)[:, 0]
    shown = numpy_to_vtk(np.ascontiguousarray(values), deep=True)
    shown.SetName("shown")
    grid.GetPointData().AddArray(shown)
    low, high = float(np.nanmin(values)), float(np.nanmax(values))
    if high <= low:
        high = low + 1e-6
    what = label[:label.rfind(" (")] if label.endswith(")") else label

    x0, x1, y0, y1, z0, z1 = grid.GetBounds()
    along_x = (x1 - x0) >= (y1 - y0)
    length = (x1 - x0) if along_x else (y1 - y0)
    depth = max(z1 - z0, 1e-9)
    centre = ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2)
    name = os.path.basename(os.path.normpath(os.path.abspath(project)))
    os.makedirs(out, exist_ok=True)
    written = []

    # Longitudinal section through the middle of the grid, the vertical
    # exaggerated so that the depth shows as about an eighth of the length,
    # seen so that the flow direction runs to the right.
    plane = vtkPlane()
    plane.SetOrigin(*centre)
    plane.SetNormal(*((0, 1, 0) if along_x else (1, 0, 0)))
    cutter = vtkCutter()
    cutter.SetInputData(grid)
    cutter.SetCutFunction(plane)
    cutter.GenerateTrianglesOff()
    clean = vtkCleanPolyData()
    clean.SetInputConnection(cutter.GetOutputPort())
    clean.Update()
    section = clean.GetOutput()
    if section.GetNumberOfCells() < 1:
        fail("the section through the middle of the grid cuts no cell")
    scale = nice_factor(length / 8.0 / depth)
    axis = 0 if along_x else 1
    view = View(lambda p: p[:, axis], lambda p: centre[2] + (p[:, 2] - centre[2]) * scale, lambda p: np.zeros(len(p)),
                length, depth * scale, centre[axis], centre[2])
    where = ("y = %.2f m" % centre[1]) if along_x else ("x = %.2f m" % centre[0])
    lo_axis, hi_axis = (x0, x1) if along_x else (y0, y1)
    path = os.path.join(out, field + "_section.png")
    save(
        section,
        boundary_segments(section),
        view,
        "%s: %s on the longitudinal section %s" % (name, what, where),
        "%s from %.4g to %.4g m (to the right), z from %.4g to %.4g m, vertical scale x %s   %s"
        % ("xy"[axis], lo_axis, hi_axis, z0, z1, scale, run_title),
        low,
        high,
        path,
        label,
    )
    written.append(path)

    # Plan view: the grid from above shows its top faces, the highest face
    # over a point the one seen.
    surface = vtkDataSetSurfaceFilter()
    surface.SetInputData(grid)
    surface.Update()
    view = View(lambda p: p[:, 0], lambda p: p[:, 1], lambda p: p[:, 2], max(x1 - x0, 1e-9), max(y1 - y0, 1e-9),
                centre[0], centre[1])
    path = os.path.join(out, field + "_plan.png")
    save(
        surface.GetOutput(),
        None,
        view,
        "%s: %s at the top of the grid, seen from above" % (name, what),
        "x from %.4g to %.4g m (to the right), y from %.4g to %.4g m (up)   %s" % (x0, x1, y0, y1, run_title),
        low,
        high,
        path,
        label,
    )
    written.append(path)

    print("read " + result)
    for p in written:
        print(p)


if __name__ == "__main__":
    main()
