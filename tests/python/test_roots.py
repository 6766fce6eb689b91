"""newton3.roots against newton3-cli roots."""
import re

import pytest

import newton3

README_BOX = ["--box", "x1=0.1:6", "--box", "x2=0.005:0.2", "--box", "x3=0.1:6"]


def masked(note):
    return re.sub(r"[0-9]+[.,][0-9]+ s$", "T s", note)


@pytest.mark.parametrize("arguments, box, options", [
    (README_BOX, {"x1": (0.1, 6), "x2": (0.005, 0.2), "x3": (0.1, 6)}, {}),
    # Cut to the domain, and undecided boxes left by the budget.
    (["--box", "x1=-1:2", "--box", "x2=0:0.5", "--box", "x3=0.1:2", "--max-boxes", "50"],
     {"x1": "-1:2", "x2": (0, 0.5), "x3": ("0.1", 2)}, dict(max_boxes=50)),
    (["--b", "3", "--separator", ",", "--box", "x1=0,5:2", "--box", "x2=0,5:1", "--box", "x3=0,5:1"],
     {"x1": ("0,5", 2), "x2": "0,5:1", "x3": ("0,5", 1)}, dict(b=3, separator=",")),
    # The box down to x2 = 0.002, on one thread and on two, with a time limit it does not reach.
    (["--box", "x1=0.1:6", "--box", "x2=0.002:0.2", "--box", "x3=0.1:6", "--jobs", "1"],
     {"x1": (0.1, 6), "x2": (0.002, 0.2), "x3": (0.1, 6)}, dict(jobs=2, time_limit=1000)),
])
def test_lines_are_roots(cli, arguments, box, options):
    run = cli("roots", *arguments)
    search = newton3.roots(box, **options)
    assert search.lines == run.stdout.decode().splitlines()
    notes = [masked(line.split(": roots: ", 1)[1]) for line in run.stderr.decode().splitlines()]
    assert [masked(note) for note in search.notes] == notes
    assert search.decided == (run.returncode == 0)
    assert len(search.proven) + len(search.undecided) == len(search.lines)


def test_readme_box_roots_are_proven():
    search = newton3.roots({"x1": (0.1, 6), "x2": (0.005, 0.2), "x3": (0.1, 6)})
    assert len(search.proven) == 62 and search.decided
    assert search.proven[0][0] == "proven"


@pytest.mark.parametrize("box, options, message", [
    ({"x1": (0.1, 6), "x2": (0.005, 0.2)}, {}, "--box: x3 has no range: give --box x3=LO:HI"),
    ({"x1": (6, 0.1), "x2": (0.005, 0.2), "x3": (0.1, 6)}, {}, "--box: the range 'x1=6:0.1' is reversed: LO must be below HI"),
    ({"x1": (1, 2), "x2": (-2, 0), "x3": (1, 2)}, {},
     "--box: the box lies wholly outside the domain of the system (x2 > 0, x1*x3 > 0)"),
    ({"x1": (0.1, 6), "x2": (0.005, 0.2), "x3": (0.1, 6)}, dict(c=0), "--c: the system is not defined for c = 0"),
    ({"x1": (0.1, 6), "x2": (0.005, 0.2), "x3": (0.1, 6)}, dict(max_boxes=0), "--max-boxes: at least 1 box must be examined"),
    ({"x1": (0.1, 6), "x2": (0.005, 0.2), "x3": (0.1, 6)}, dict(time_limit=0), None),
    ({"x1": (0.1, 6), "x2": (0.005, 0.2), "x3": (0.1, 6)}, dict(jobs=0), None),
])
def test_bad_input_raises_roots_message(box, options, message):
    with pytest.raises(ValueError) as caught:
        newton3.roots(box, **options)
    if message is not None:
        assert str(caught.value) == message
