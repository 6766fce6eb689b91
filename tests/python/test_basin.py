"""newton3.basin against newton3-cli basin: the same files, byte for byte."""
import os
import signal
import struct
import subprocess
import sys
import textwrap
import time
import zlib

import numpy as np
import pytest

import newton3


def png_rgb(data):
    """The pixels of an 8-bit RGB PNG without interlacing, (H, W, 3)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert (depth, colour) == (8, 2)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw, stride = zlib.decompress(idat), 3 * width
    rows, before = [], bytearray(stride)
    for j in range(height):
        kind, line = raw[j * (stride + 1)], bytearray(raw[j * (stride + 1) + 1:(j + 1) * (stride + 1)])
        for k in range(stride):
            left = line[k - 3] if k >= 3 else 0
            up, corner = before[k], before[k - 3] if k >= 3 else 0
            if kind == 1:
                line[k] = (line[k] + left) & 255
            elif kind == 2:
                line[k] = (line[k] + up) & 255
            elif kind == 3:
                line[k] = (line[k] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[k] = (line[k] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        before = line
    return np.frombuffer(b"".join(rows), dtype=np.uint8).reshape(height, width, 3)


VIEWS = [
    (["--x", "x1=0:6", "--y", "x3=0:6", "--fix", "x2=0.15", "--size", "90x60"],
     dict(x=("x1", 0, 6), y=("x3", 0, 6), fix={"x2": 0.15}, size=(90, 60))),
    (["--x", "x2=0,05:1", "--y", "x1=0,5:3", "--size", "40x30", "--b", "3", "--limit", "20", "--places", "12",
      "--separator", ",", "--verify"],
     dict(x="x2=0,05:1", y=("x1", "0,5", 3), size="40x30", b=3, limit=20, places=12, separator=",", verify=True)),
    (["--x", "x3=-1:1", "--y", "x2=-1:1", "--fix", "x1=2", "--size", "33x17", "--jobs", "3"],
     dict(x=("x3", -1, 1), y=("x2", -1, 1), fix="x1=2", size=(33, 17), jobs=3)),
    (["--x", "a=0:10", "--y", "c=-0.5:3", "--fix", "x1=1", "--fix", "b=1.5", "--fix", "x2=1", "--size", "24x13"],
     dict(x=("a", 0, 10), y=("c", -0.5, 3), fix={"x1": 1, "b": 1.5, "x2": 1}, size=(24, 13))),
    (["--x", "a=0:10", "--y", "c=0.5:3", "--fix", "x1=1", "--fix", "x2=1", "--fix", "x3=1", "--size", "30x20"],
     dict(x=("a", 0, 10), y=("c", 0.5, 3), fix={"x1": 1, "x2": 1, "x3": 1}, size=(30, 20))),
    # Each colour rule: the same map, other colours.
    (["--x", "x1=0:6", "--y", "x3=0:6", "--fix", "x2=0.15", "--size", "45x30", "--colours", "root"],
     dict(x=("x1", 0, 6), y=("x3", 0, 6), fix={"x2": 0.15}, size=(45, 30), colours="root")),
    (["--x", "x1=0:6", "--y", "x3=0:6", "--fix", "x2=0.15", "--size", "45x30", "--colours", "iterations"],
     dict(x=("x1", 0, 6), y=("x3", 0, 6), fix={"x2": 0.15}, size=(45, 30), colours="iterations")),
    (["--x", "a=0:10", "--y", "c=0.5:3", "--size", "30x20", "--colours", "root"],
     dict(x=("a", 0, 10), y=("c", 0.5, 3), size=(30, 20), colours="root")),
    (["--x", "a=-4:8", "--y", "c=0,01:3", "--size", "30x20", "--colours", "value:x1", "--separator", ","],
     dict(x=("a", -4, 8), y=("c", "0,01", 3), size=(30, 20), colours="value:x1", separator=",")),
    (["--x", "x1=0:6", "--y", "x3=0:6", "--fix", "x2=0.15", "--size", "45x30", "--colours", "value:x3"],
     dict(x=("x1", 0, 6), y=("x3", 0, 6), fix={"x2": 0.15}, size=(45, 30), colours="value:x3")),
]


@pytest.mark.parametrize("arguments, view", VIEWS)
def test_saved_files_are_basins(cli, tmp_path, arguments, view):
    run = cli("basin", *arguments, "--png", "cli.png", "--tsv", "cli.tsv", cwd=tmp_path)
    assert run.returncode == 0, run.stderr
    made = newton3.basin(**view)
    made.save(png=tmp_path / "py.png", tsv=str(tmp_path / "py.tsv"), legend=tmp_path / "py.legend")
    for kind in ("png", "tsv"):
        assert (tmp_path / f"py.{kind}").read_bytes() == (tmp_path / f"cli.{kind}").read_bytes(), kind
    assert (tmp_path / "py.legend").read_bytes() == run.stdout
    assert made.legend().encode() == run.stdout
    assert np.array_equal(made.rgb(), png_rgb((tmp_path / "cli.png").read_bytes()))
    assert sorted(os.listdir(tmp_path)) == ["cli.png", "cli.tsv", "py.legend", "py.png", "py.tsv"]


def test_value_colours_are_those_of_the_parts_merged(cli, tmp_path):
    """Coloured by a root's value, the module's picture is that of basin's
    parts merged, and it numbers no roots."""
    view = ["--x", "a=-4:8", "--y", "c=0.01:3", "--size", "36x24", "--colours", "value:x2"]
    for part in (1, 2):
        run = cli("basin", *view, "--part", f"{part}/2", "--out", f"part{part}.part", cwd=tmp_path)
        assert run.returncode == 0, run.stderr
    merged = cli("basin", "--merge", "part2.part", "part1.part", "--png", "merged.png", cwd=tmp_path)
    assert merged.returncode == 0, merged.stderr
    made = newton3.basin(x=("a", -4, 8), y=("c", 0.01, 3), size=(36, 24), colours="value:x2")
    made.save(png=tmp_path / "py.png")
    assert (tmp_path / "py.png").read_bytes() == (tmp_path / "merged.png").read_bytes()
    assert made.legend().encode() == merged.stdout
    assert made.roots == [] and (made.root == -1).all() and made.counts[newton3.Outcome.converged] > 0
    with pytest.raises(ValueError, match="coloured by value"):
        newton3.basin(x=("x1", 0, 6), y=("x3", 0, 6), size=(8, 8), colours="value:x1", verify=True)


def test_arrays_are_the_tables_pixels(cli, tmp_path):
    arguments, view = VIEWS[0]
    run = cli("basin", *arguments, "--tsv", "/dev/stdout")
    made = newton3.basin(**view)
    height, width = made.shape
    starts = made.start_points()
    assert starts.dtype == np.longdouble and starts.shape == (height, width, 3)
    names = {int(outcome): name.replace("_", "-") for name, outcome in newton3.Outcome.__members__.items()}
    lines = run.stdout.decode().splitlines()[:height * width]
    for line in lines:
        fields = line.split("\t")
        i, j = int(fields[0]), int(fields[1])
        for k in range(3):
            sign_exponent, significand = fields[2 + k].split()
            raw = int(significand, 16).to_bytes(8, "little") + int(sign_exponent, 16).to_bytes(2, "little")
            assert starts[j, i, k].tobytes()[:10] == raw
        assert int(fields[5]) == made.iterations[j, i]
        assert fields[6] == names[made.outcome[j, i]]
        root = made.root[j, i]
        assert (root >= 0) == (fields[6] == "converged")
        if root >= 0:
            assert tuple(fields[7:10]) == made.roots[root][:3]
    assert sum(made.counts.values()) == height * width


@pytest.mark.parametrize("view, message", [
    (dict(x=("x1", 1, 1), y=("x3", 0, 6)), "--x: the range '1:1' is empty"),
    (dict(x=("x1", 0, 6), y=("x1", 0, 6)), "--y: x1 is already varied by --x"),
    (dict(x=("x4", 0, 6), y=("x3", 0, 6)), "--x: 'x4' is not a coordinate or a parameter; one of x1, x2, x3, a, b, c is"),
    (dict(x=("a", 0, 6), y=("x3", 0, 6), fix={"a": 1}), "--fix: a is already varied by --x"),
    (dict(x=("a", 0, 10), y=("c", -0.5, 3), verify=True),
     "verify: the roots of a map that varies a parameter are not proven; map the start points of one set of "
     "parameters to prove their roots"),
    (dict(x=("x1", 0, 6), y=("x3", 0, 6), size=(0, 5)), "--size: '0x5' has no pixels: W and H must be at least 1"),
    (dict(x=("x1", 0, 6), y=("x3", 0, 6), a="five"), "--a: 'five' is not a valid floating point value"),
    (dict(x=("x1", 0, 6), y=("x3", 0, 6), jobs=0), "jobs must be a whole number from 1 to 256"),
    (dict(x=("x1", 0, 6), y=("x3", 0, 6), places=0), "places must be a whole number from 1 to 18"),
    (dict(x=("x1", 0, 6), y=("x3", 0, 6), colours="rainbow"),
     "--colours: 'rainbow' is not a colour rule; one of first-met, root, iterations, value:x1, value:x2, value:x3 is"),
    (dict(x=("x1", 0, 6), y=("x3", 0, 6), colours="Root"),
     "--colours: 'Root' is not a colour rule; one of first-met, root, iterations, value:x1, value:x2, value:x3 is"),
])
def test_a_view_that_makes_no_map_raises(view, message):
    with pytest.raises(ValueError) as caught:
        newton3.basin(**view)
    assert str(caught.value) == message


def test_a_failed_save_leaves_no_file(tmp_path):
    made = newton3.basin(("x1", 0, 6), ("x3", 0, 6), size=(8, 8))
    with pytest.raises(OSError) as caught:
        made.save(png=tmp_path / "map.png", tsv=tmp_path / "missing" / "map.tsv")
    assert caught.value.filename == str(tmp_path / "missing" / "map.tsv")
    with pytest.raises(ValueError):
        made.save(png=tmp_path / "same", legend=tmp_path / "same")
    assert os.listdir(tmp_path) == []


def test_progress_is_told_and_its_exception_stops_the_map():
    told = []
    newton3.basin(("x1", 0, 6), ("x3", 0, 6), size=(300, 300), jobs=1, progress=lambda d, t: told.append((d, t)))
    assert told and told[-1] == (90000, 90000)

    def refuse(done, total):
        raise RuntimeError("enough")

    with pytest.raises(RuntimeError, match="enough"):
        newton3.basin(("x1", 0, 6), ("x3", 0, 6), size=(2000, 2000), jobs=1, progress=refuse)


def test_ctrl_c_stops_a_large_map_within_a_second():
    child = subprocess.Popen([sys.executable, "-c", textwrap.dedent("""
        import sys, time, newton3
        started = []
        def progress(done, total):
            if not started:
                started.append(1)
                print("solving", flush=True)
        try:
            newton3.basin(("x1", 0, 6), ("x3", 0, 6), size=(3000, 3000), jobs=1, progress=progress)
        except KeyboardInterrupt:
            print("interrupted", flush=True)
        print(newton3.solve().iterations, flush=True)
    """)], stdout=subprocess.PIPE, text=True, env=os.environ)
    try:
        assert child.stdout.readline() == "solving\n"
        sent = time.monotonic()
        child.send_signal(signal.SIGINT)
        assert child.stdout.readline() == "interrupted\n"
        assert time.monotonic() - sent < 1.0
        assert child.stdout.readline() == "6\n"
        assert child.wait(timeout=10) == 0
    finally:
        child.kill()
        child.wait()
