"""newton3.solve against newton3-cli: the same runs, the same faults."""
import ctypes
import ctypes.util
import random

import numpy as np
import pytest

import newton3
from conftest import extended_bytes, extended_from_hex

FAULTS = {
    "Floating point division by zero": newton3.ZeroDivide,
    "Floating point overflow": newton3.Overflow,
    "Invalid floating point operation": newton3.InvalidOperation,
}


def random_problems(count, seed=25):
    """Texts of a, b, c, x1, x2, x3, limit, places: converging, singular,
    limited and faulting runs, and now and then a bad text."""
    rng = random.Random(seed)

    def real(lo, hi):
        return rng.choice(["{:.6g}", "{:.17g}", "{:.3e}"]).format(rng.uniform(lo, hi))

    problems = []
    for _ in range(count):
        texts = [real(-2, 8), real(-4, 4), real(-3, 3), real(-1, 6), real(-0.5, 2), real(-1, 6),
                 str(rng.randint(0, 60)), str(rng.randint(1, 18))]
        if rng.random() < 0.03:
            texts[rng.randrange(6)] = rng.choice(["x", "1..2", ""])
        if rng.random() < 0.05:
            texts[rng.choice([1, 4])] = "0"
        problems.append(texts)
    return problems


def test_random_problems_agree_with_batch(cli):
    problems = random_problems(400)
    batch = cli("batch", "--jobs", "1", input="".join("\t".join(p) + "\n" for p in problems).encode())
    assert batch.returncode == 0
    answers = batch.stdout.decode().splitlines()
    assert len(answers) == len(problems)
    kinds = set()
    for texts, answer in zip(problems, answers):
        a, b, c, x1, x2, x3, limit, places = texts
        fields = answer.split("\t")
        try:
            result = newton3.solve(a, b, c, (x1, x2, x3), limit, int(places))
        except (ArithmeticError, ValueError) as error:
            assert fields[0] == "error", (texts, answer)
            assert str(error) == fields[1]
            if isinstance(error, ArithmeticError):
                assert type(error) is FAULTS[fields[1]]
            kinds.add(type(error).__name__)
            continue
        kinds.add(result.status.name)
        texts_written = [line.split("=", 1)[1] for line in result.lines()[-3:]]
        assert fields == [str(result.iterations), str(int(result.status)), *texts_written], texts
        assert result.x.dtype == np.longdouble
    # The table reaches every way a run can end.
    assert kinds >= {"converged", "limit", "limit_below_one", "ZeroDivide", "InvalidOperation", "ValueError"}


def test_texts_and_their_values_give_the_same_bits(cli):
    """A longdouble enters bit for bit: read-real's bits of each text solve
    exactly as the texts do."""
    for texts in random_problems(60, seed=7):
        values = []
        for text in texts[:6]:
            read = cli("read-real", input=(text + "\n").encode()).stdout.decode().strip()
            if read.startswith("error"):
                break
            values.append(extended_from_hex(read))
        else:
            try:
                by_text = newton3.solve(*texts[:3], texts[3:6], texts[6], int(texts[7]))
            except ArithmeticError as error:
                with pytest.raises(type(error)):
                    newton3.solve(*values[:3], values[3:6], texts[6], int(texts[7]))
                continue
            by_value = newton3.solve(*values[:3], values[3:6], texts[6], int(texts[7]))
            assert extended_bytes(by_value.x) == extended_bytes(by_text.x)
            assert by_value.iterations == by_text.iterations


def test_a_float_enters_exactly():
    as_float = newton3.solve(x=(1.7, 0.88, 0.72))
    as_longdouble = newton3.solve(x=[np.longdouble(v) for v in (1.7, 0.88, 0.72)])
    as_text = newton3.solve(x=("1.7", "0.88", "0.72"))
    assert extended_bytes(as_float.x) == extended_bytes(as_longdouble.x)
    # The text's value is the extended real nearest 1.7, not the double's.
    assert newton3.solve(x=(1.7, 1, 1), iterations=0).x[0] != newton3.solve(x=("1.7", 1, 1), iterations=0).x[0]
    assert as_text.status == newton3.Status.converged


@pytest.mark.parametrize("arguments, solve", [
    (["--b", "3", "--x2=.5", "--places", "15", "--trace"], dict(b="3", x=(1, ".5", 1), places=15, trace=True)),
    (["--x1", "1,5", "--iterations", "4", "--trace", "--separator", ","],
     dict(x=("1,5", 1, 1), iterations=4, trace=True, separator=",")),
    (["--iterations", "0"], dict(iterations=0)),
    (["--x2", "0.01", "--iterations", "3"], dict(x=(1, "0.01", 1), iterations="3")),
])
def test_result_and_trace_lines_are_solves(cli, arguments, solve):
    run = cli("solve", *arguments)
    result = newton3.solve(**solve)
    assert result.lines() == run.stdout.decode().splitlines()
    if solve.get("trace"):
        assert result.trace_lines() == run.stderr.decode().splitlines()
        assert result.trace.shape == (result.iterations, 3)
        assert extended_bytes(result.trace[-1]) == extended_bytes(result.x)
    else:
        assert result.trace is None


@pytest.mark.parametrize("arguments, raised, message", [
    (dict(x=(1, 0, 1)), newton3.ZeroDivide, "Floating point division by zero"),
    (dict(b=0), newton3.ZeroDivide, "Floating point division by zero"),
    (dict(a="1e4000"), newton3.Overflow, "Floating point overflow"),
    (dict(c="1e5000"), ValueError, "'1e5000' is not a valid floating point value"),
    (dict(x=("1e4900", "1e4900", 1)), newton3.Overflow, "Floating point overflow"),
    (dict(x=(-1, 1, 1)), newton3.InvalidOperation, "Invalid floating point operation"),
    (dict(x=("1", "one", "1")), ValueError, "'one' is not a valid floating point value"),
    (dict(iterations="1.5"), ValueError, "'1.5' is not a valid integer value"),
    (dict(iterations=2**31), ValueError, "'2147483648' is not a valid integer value"),
    (dict(places=19), ValueError, "places must be a whole number from 1 to 18"),
    (dict(places="0"), ValueError, "places must be a whole number from 1 to 18"),
    (dict(separator="e"), ValueError, None),
    (dict(x=(1, 1)), TypeError, None),
    (dict(a=None), TypeError, None),
    (dict(a=True), TypeError, None),
])
def test_faults_and_bad_input_raise(arguments, raised, message):
    with pytest.raises(raised) as caught:
        newton3.solve(**arguments)
    if message is not None:
        assert str(caught.value) == message
    if raised in FAULTS.values():
        assert isinstance(caught.value, ArithmeticError)


def test_a_fault_leaves_the_callers_unit_alone():
    """After a fault the next run is as the first: the unit is set up anew
    for each call and given back."""
    first = newton3.solve(x=("1.5", "0.5", "1"))
    with pytest.raises(newton3.ZeroDivide):
        newton3.solve(x=(1, 0, 1))
    assert np.float64(1.0) / np.float64(3.0) == 1.0 / 3.0
    assert extended_bytes(newton3.solve(x=("1.5", "0.5", "1")).x) == extended_bytes(first.x)


def test_the_callers_rounding_neither_counts_nor_changes():
    """Python may leave the unit rounding otherwise: the solve is the
    command line's all the same, and the caller's rounding stays."""
    libm = ctypes.CDLL(ctypes.util.find_library("m"))
    nearest = newton3.solve(x=("1.5", "0.5", "1"), trace=True)
    to_zero = 0xC00  # FE_TOWARDZERO on x86-64
    before = libm.fegetround()
    libm.fesetround(to_zero)
    try:
        under_zero = newton3.solve(x=("1.5", "0.5", "1"), trace=True)
        with pytest.raises(newton3.ZeroDivide):
            newton3.solve(x=(1, 0, 1))
        assert libm.fegetround() == to_zero
    finally:
        libm.fesetround(before)
    assert extended_bytes(under_zero.trace) == extended_bytes(nearest.trace)
